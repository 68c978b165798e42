#!/usr/bin/env bash
# Builds the Windows program from this tree (the cached Qt and libraries,
# MinGW-w64, NSIS), then installs it silently into a new Wine prefix as a user
# would: the program, its Start-menu shortcut and its entry among the user's
# installed programs.
#   windows_install.sh <source tree> <state folder> <Linux build folder>
set -euo pipefail
top=$1 state=$2 linux_build=$3
source "$(dirname "$0")/wine.sh"
rm -rf "$state/prefix" "$state/installed"
mkdir -p "$state"

# The artwork tool of the Linux build draws the pictures for Windows too.
ZELVO_WINDOWS_OUT=$state/out ZELVO_HOST_ARTGEN=$linux_build/assets/artgen "$top/packaging/windows/build" \
  > "$state/build.log" 2>&1 || { tail -n 40 "$state/build.log"; fail "packaging/windows/build failed"; }
setup=$(ls "$state"/out/ZelvoCalendar-*-setup.exe)
version=$(basename "$setup" | sed -E 's/ZelvoCalendar-(.*)-setup.exe/\1/')
echo "built $(basename "$setup"): $(du -h "$setup" | cut -f1)"

wineboot -i > /dev/null 2>&1
wineserver -w
# Without Wine's 32-bit half, every later start would find the prefix out of
# date and begin to update it again, in the middle of the tests.
echo disable > "$WINEPREFIX/.update-timestamp"
"$WINE" "$setup" /S
wineserver -w

[ -f "$exe" ] || fail "no Calendar.exe in $install_dir"
for f in Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll image1.bmp fonts/NotoNaskhArabicUI-Regular.ttf \
         licenses/README.txt licenses/Qt-LGPL-3.txt Uninstall.exe; do
  [ -f "$install_dir/$f" ] || fail "the setup did not install $f"
done
[ -f "$start_menu/Zelvo Calendar.lnk" ] || fail "no Start-menu shortcut"
entry=$(reg_query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZelvoCalendar')
for value in "DisplayName    REG_SZ    Zelvo Calendar" "DisplayVersion    REG_SZ    $version" \
             "Publisher    REG_SZ    Zelvo Software" "UninstallString    REG_SZ" "DisplayIcon    REG_SZ"; do
  grep -q -F "$value" <<<"$entry" || fail "the uninstall entry lacks '$value':"$'\n'"$entry"
done
echo "installed into $install_dir ($(du -sh "$install_dir" | cut -f1))"

# The setup's pages show the program's pictures, not NSIS's own.
mkdir -p "$state/setup-files"
7z x -y -o"$state/setup-files" "$setup" '$PLUGINSDIR/modern-wizard.bmp' '$PLUGINSDIR/modern-header.bmp' > /dev/null ||
  fail "7z could not open the setup program"
art=$state/out/build/assets/generated
cmp -s "$state/setup-files/\$PLUGINSDIR/modern-wizard.bmp" "$art/setup-side.bmp" ||
  fail "the welcome page's picture is not the program's setup-side.bmp"
cmp -s "$state/setup-files/\$PLUGINSDIR/modern-header.bmp" "$art/setup-header.bmp" ||
  fail "the pages' header picture is not the program's setup-header.bmp"
# What the windowless modes and a .jpg screenshot need.
for f in platforms/qoffscreen.dll imageformats/qjpeg.dll; do
  [ -f "$install_dir/$f" ] || fail "the setup did not install $f"
done
echo "the setup shows the program's pictures and installs the offscreen platform and the JPEG plugin"
touch "$state/installed"
