#!/usr/bin/env bash
# Makes the Debian package with CPack and checks it without installing it:
# its control data, its file list, its checksums, lintian's verdict, and the
# program run from the unpacked tree through its menu entry's command. Only
# with CI=true (CI runs as root on a throwaway clone) does it also install the
# package as a user would, check it in place and purge it again; anywhere else
# this machine's packages are left alone.
# Usage: deb_package.sh <cpack> <build folder> <project version>
set -euo pipefail
cpack=$1
build=$2
version=$3
pkg=zelvo-calendar

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is not installed (it is in deps/test.txt, which ./test installs)"

work=$(mktemp -d)
chmod 755 "$work" # apt's download user must be able to read the package
# shellcheck disable=SC2317 # run by the trap
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

echo "== building the package"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$work/${pkg}_${version}_$arch.deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(cd "$work" && echo *.deb)"
chmod 644 "$deb"

echo "== control data"
field() { dpkg-deb -f "$deb" "$1"; }
for pair in "Package|$pkg" "Version|$version" "Architecture|$arch" 'Section|utils' 'Priority|optional' \
            'Maintainer|Zelvo Calendar developers <calendar@zelvo.example>'; do
  name=${pair%%|*}
  value=${pair#*|}
  [ "$(field "$name")" = "$value" ] || fail "$name is '$(field "$name")', not '$value'"
done
depends=$(field Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
  grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
# Nothing runs at install or removal: the package holds no maintainer scripts.
members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$members" = "control md5sums " ] || fail "control members are '$members', not just control and md5sums"
# apt can satisfy the dependencies from what this machine knows, without
# installing anything or writing its caches.
if command -v apt-get >/dev/null; then
  apt-get -s -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= install "$deb" >"$work/simulate.log" 2>&1 ||
    { cat "$work/simulate.log"; fail "apt cannot satisfy the package's dependencies"; }
fi

echo "== file list"
dpkg-deb -c "$deb" >"$work/contents"
# Every entry belongs to root, lies under /usr, and has the modes dpkg expects.
awk '$2 != "root/root" { print "owner " $2 ": " $6 }
     $6 !~ /^\.\/usr(\/|$)/ && $6 != "./" { print "outside /usr: " $6 }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "directory mode " $1 ": " $6 }' "$work/contents" >"$work/bad"
[ -s "$work/bad" ] && { cat "$work/bad" >&2; fail "entries with the wrong owner, place or mode"; }

program=usr/lib/zelvo-calendar/Calendar
expected=("$program" usr/share/applications/zelvo-calendar.desktop usr/share/metainfo/org.zelvo.Calendar.metainfo.xml
          usr/share/icons/hicolor/scalable/apps/zelvo-calendar.svg
          "usr/share/doc/$pkg/copyright" "usr/share/doc/$pkg/changelog.gz")
for m in $(seq 1 12); do expected+=("usr/lib/zelvo-calendar/image$m.bmp"); done
# The program library in a folder beside the program, which loads it from there.
expected+=(usr/lib/zelvo-calendar/lib/zelvo-calendar.so)
for s in 16 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${s}x${s}/apps/zelvo-calendar.png"); done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort >"$work/files"
if ! diff -u "$work/expected" "$work/files" >"$work/diff"; then
  cat "$work/diff" >&2
  fail "the package's files differ from the expected list (- missing, + unexpected; a new file that belongs goes into the list above)"
fi
awk -v p="./$program" '$1 ~ /^-/ { want = ($6 == p) ? "-rwxr-xr-x" : "-rw-r--r--"; if ($1 != want) print $1 " " $6 }' \
  "$work/contents" >"$work/bad"
[ -s "$work/bad" ] && { cat "$work/bad" >&2; fail "files with the wrong mode (the program 755, everything else 644)"; }
links=$(awk '$1 ~ /^l/ { print $6 " -> " $8 }' "$work/contents")
[ "$links" = "./usr/bin/zelvo-calendar -> ../lib/zelvo-calendar/Calendar" ] ||
  fail "links are '$links', not just usr/bin/zelvo-calendar -> ../lib/zelvo-calendar/Calendar"

echo "== unpacked tree"
root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"
(cd "$root" && md5sum --quiet -c "$work/control/md5sums") || fail "the files do not match the package's md5sums"
[ "$(awk '{ print $2 }' "$work/control/md5sums" | sort)" = "$(cat "$work/files")" ] ||
  fail "md5sums does not list exactly the package's files"
grep -Fq "<release version=\"$version\"" "$root/usr/share/metainfo/org.zelvo.Calendar.metainfo.xml" ||
  fail "the packaged metainfo's release is not $version: the generated file was not packaged"
head -n1 < <(gzip -dc "$root/usr/share/doc/$pkg/changelog.gz") | grep -Fq "$pkg ($version)" ||
  fail "the changelog's newest entry is not $pkg ($version)"
# as_menu <PATH> <command...>: runs a command as a menu would start it, from
# another folder and with a bare environment whose files all stay in $work.
mkdir -m 700 "$work/runtime" # else Qt makes /tmp/runtime-<user>
as_menu() {
  local path=$1
  shift
  (cd / && env -i PATH="$path" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@")
}
unpacked_path=$root/usr/bin:/usr/bin:/bin # the unpacked usr/bin stands in for the installed one
said=$(as_menu "$unpacked_path" zelvo-calendar --version)
[ "$said" = "Zelvo Calendar $version" ] || fail "zelvo-calendar --version said '$said'"

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/zelvo-calendar.desktop" | sed 's/ *%[a-zA-Z]//g')
[ -n "$exec_line" ] || fail "the menu entry has no Exec line"
read -ra exec_words <<<"$exec_line"
as_menu "$unpacked_path" "${exec_words[@]}" --screenshot="$work/window.png" || fail "the menu entry's command failed"
[ -s "$work/window.png" ] || fail "the program wrote no screenshot"
# The month picture box (left of the grid) shows a picture, not an empty frame:
# the program found the pictures beside itself through the link.
picture_box_colours() { convert "$1" -crop 180x100+20+85 +repage -format %k info:; }
if command -v convert >/dev/null; then
  colours=$(picture_box_colours "$work/window.png")
  [ "$colours" -gt 50 ] || fail "the month picture box shows only $colours colours: no picture was loaded"
  echo "month picture box: $colours colours"
fi

echo "== lintian"
# Errors are real problems and fail the test. Warnings fail too, but for
# these, which a locally built package may carry:
#   no-manual-page   the program is a window; --help and the README give its options
accepted_warnings=" no-manual-page "
lintian --fail-on none --display-info "$deb" 2>&1 | grep -v '^running with root privileges' | tee "$work/lintian"
bad=0
while read -r level _ tag _; do
  case $level in
    E:) echo "lintian error: $tag" >&2; bad=1 ;;
    W:) [[ $accepted_warnings == *" $tag "* ]] || { echo "lintian warning: $tag" >&2; bad=1; } ;;
  esac
done <"$work/lintian"
[ "$bad" = 0 ] || fail "lintian found problems in the package"

if [ "${CI:-}" != true ]; then
  echo "SKIP install and purge round trip: it changes this machine's packages, so it runs only with CI=true"
  echo "package: built and checked without installing it"
  exit 0
fi

echo "== install and purge round trip (CI=true)"
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
  fail "CI=true, but installing a package needs root and apt-get"
fi
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 "$@"; }
installed() { dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; }
cleanup() {
  if dpkg-query -W "$pkg" >/dev/null 2>&1; then apt_get purge -y "$pkg" >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
if dpkg-query -W "$pkg" >/dev/null 2>&1; then
  echo "note: purging an earlier $pkg first"
  apt_get purge -y "$pkg" >/dev/null
fi

apt_get install -y --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "installing the package failed"; }
installed || fail "dpkg does not list $pkg as installed"
dpkg-query -L "$pkg" >"$work/installed"
while read -r f; do
  [ -f "/$f" ] || fail "/$f was not installed"
done <"$work/files"
[ -x "/$program" ] || fail "/$program is not executable"
[ "$(readlink -f /usr/bin/zelvo-calendar)" = "/$program" ] || fail "/usr/bin/zelvo-calendar does not lead to /$program"
said=$(as_menu /usr/bin:/bin zelvo-calendar --version)
[ "$said" = "Zelvo Calendar $version" ] || fail "the installed zelvo-calendar --version said '$said'"
as_menu /usr/bin:/bin "${exec_words[@]}" --screenshot="$work/installed.png" ||
  fail "the installed menu entry's command failed"
if command -v convert >/dev/null; then
  colours=$(picture_box_colours "$work/installed.png")
  [ "$colours" -gt 50 ] || fail "installed: the month picture box shows only $colours colours"
fi

apt_get purge -y "$pkg" >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "removing the package failed"; }
dpkg-query -W "$pkg" >/dev/null 2>&1 && fail "dpkg still knows $pkg after purging it"
left=0
while read -r f; do
  if [ -L "$f" ] || { [ -e "$f" ] && [ ! -d "$f" ]; }; then echo "left behind: $f" >&2; left=1; fi
done <"$work/installed"
[ -e /usr/lib/zelvo-calendar ] && { echo "left behind: /usr/lib/zelvo-calendar" >&2; left=1; }
[ "$left" = 0 ] || fail "files of the package remain after removing it"
echo "package: built, checked, installed, started from its menu entry and removed cleanly"
