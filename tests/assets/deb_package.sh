#!/usr/bin/env bash
# Makes the Debian package with CPack and goes through its life on this
# machine: install it as a user would, check that the program, its pictures,
# its menu entry and its icons are in place and that the menu entry starts the
# program with its month picture showing, then remove it and check that
# nothing of it is left. Needs root (dpkg); skipped otherwise.
# Usage: deb_package.sh <cpack> <build folder>
set -euo pipefail
cpack=$1
build=$2
pkg=zelvo-calendar
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
  echo "SKIP: installing a package needs root and apt-get"
  exit 77
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 "$@"; }
installed() { dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; }

work=$(mktemp -d)
chmod 755 "$work" # apt's download user must be able to read the package
cleanup() {
  if dpkg-query -W "$pkg" >/dev/null 2>&1; then apt_get purge -y "$pkg" >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
if dpkg-query -W "$pkg" >/dev/null 2>&1; then
  echo "note: purging an earlier $pkg first"
  apt_get purge -y "$pkg" >/dev/null
fi

echo "== building the package"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/${pkg}_1.0.0_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no ${pkg}_1.0.0_<arch>.deb"
deb=${debs[0]}
chmod 644 "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$pkg" ] || fail "package name is $(field Package)"
[ "$(field Version)" = 1.0.0 ] || fail "version is $(field Version)"
[ "$(field Section)" = utils ] || fail "section is $(field Section)"
field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries: $(field Depends)"
field Depends | grep -q 'qt6-qpa-plugins' || fail "Depends lacks Qt's platform plugins: $(field Depends)"

echo "== installing $(basename "$deb")"
apt_get install -y --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "installing the package failed"; }
installed || fail "dpkg does not list $pkg as installed"
dpkg-query -L "$pkg" >"$work/files"

program=/usr/lib/zelvo-calendar/Calendar
desktop=/usr/share/applications/zelvo-calendar.desktop
expected=("$program" "$desktop" /usr/share/metainfo/org.zelvo.Calendar.metainfo.xml
          /usr/share/icons/hicolor/scalable/apps/zelvo-calendar.svg)
for m in $(seq 1 12); do expected+=("/usr/lib/zelvo-calendar/image$m.bmp"); done
for s in 16 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${s}x${s}/apps/zelvo-calendar.png"); done
for f in "${expected[@]}"; do [ -f "$f" ] || fail "$f was not installed"; done
[ -x "$program" ] || fail "$program is not executable"
[ -L /usr/bin/zelvo-calendar ] || fail "/usr/bin/zelvo-calendar is not a link to the program"
[ "$(readlink -f /usr/bin/zelvo-calendar)" = "$program" ] || fail "/usr/bin/zelvo-calendar points elsewhere"

version=$(zelvo-calendar --version)
[ "$version" = "Zelvo Calendar 1.0.0" ] || fail "zelvo-calendar --version said '$version'"

echo "== starting the program from its menu entry"
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[a-zA-Z]//g')
[ -n "$exec_line" ] || fail "the menu entry has no Exec line"
# From another folder and with a bare environment, as a menu would start it.
(cd / && env -i PATH=/usr/bin:/bin HOME="$work" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
   $exec_line --screenshot="$work/window.png") || fail "the menu entry's command failed"
[ -s "$work/window.png" ] || fail "the program wrote no screenshot"
# The month picture box (left of the grid) shows a picture, not an empty frame.
convert=$(command -v /usr/bin/convert || command -v convert || true)
if [ -n "$convert" ]; then
  colours=$("$convert" "$work/window.png" -crop 180x100+20+85 +repage -format %k info:)
  [ "$colours" -gt 50 ] || fail "the month picture box shows only $colours colours: no picture was loaded"
  echo "month picture box: $colours colours"
fi

echo "== removing the package"
apt_get purge -y "$pkg" >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "removing the package failed"; }
dpkg-query -W "$pkg" >/dev/null 2>&1 && fail "dpkg still knows $pkg after purging it"
left=0
while read -r f; do
  if [ -L "$f" ] || { [ -e "$f" ] && [ ! -d "$f" ]; }; then echo "left behind: $f" >&2; left=1; fi
done <"$work/files"
[ -e /usr/lib/zelvo-calendar ] && { echo "left behind: /usr/lib/zelvo-calendar" >&2; left=1; }
[ "$left" = 0 ] || fail "files of the package remain after removing it"
echo "package: built, installed, started from its menu entry and removed cleanly"
