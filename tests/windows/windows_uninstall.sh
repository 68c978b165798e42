#!/usr/bin/env bash
# Uninstalls silently, as the user's installed-programs list would: the
# user's own files in the program's folder stay, and otherwise no file,
# shortcut, Run entry or uninstall entry is left, and the user's settings are
# kept; then installs and uninstalls once more with /REMOVESETTINGS, which
# takes the settings too.
#   windows_uninstall.sh <state folder>
set -euo pipefail
state=$1
source "$(dirname "$0")/wine.sh"
needs_install
settings_key='HKCU\Software\Zelvo\Zelvo Calendar'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZelvoCalendar'
setup=$(ls "$state"/out/ZelvoCalendar-*-setup.exe)

# What a user leaves: files of their own in the program's folder, a setting,
# and the program started with the desktop.
mkdir -p "$install_dir/mine"
printf 'photo' > "$install_dir/my holiday photo.bmp"
printf 'plugin' > "$install_dir/someplugin.dll"
printf 'notes' > "$install_dir/mine/notes.txt"
printf 'style' > "$install_dir/styles/my style.dll"
"$WINE" reg add "$settings_key\\display" /v digits /d arabic-indic /f > /dev/null 2>&1
"$WINE" reg add "$run_key" /v "Zelvo Calendar" /d "\"C:\\x\\Calendar.exe\" --tray" /f > /dev/null 2>&1

left_behind() {
  local found=""
  [ -e "$install_dir" ] && found+="the folder $(find "$install_dir" | head -n 5 | tr '\n' ' ');"
  [ -e "$start_menu/Zelvo Calendar.lnk" ] && found+=" the shortcut;"
  reg_query "$uninstall_key" | grep -q DisplayName && found+=" the uninstall entry;"
  reg_query "$run_key" /v "Zelvo Calendar" | grep -q "Zelvo Calendar" && found+=" the Run entry;"
  printf '%s' "$found"
}

"$WINE" "$install_dir/Uninstall.exe" /S
wineserver -w
rm -f "$state/installed"
# The user's files stay, with the folders that hold them; nothing of the program's does.
for f in "my holiday photo.bmp" someplugin.dll mine/notes.txt "styles/my style.dll"; do
  [ -f "$install_dir/$f" ] || fail "the uninstaller removed the user's $f"
done
theirs=$(cd "$install_dir" && find . -type f | sort | tr '\n' ' ')
[ "$theirs" = "./mine/notes.txt ./my holiday photo.bmp ./someplugin.dll ./styles/my style.dll " ] ||
  fail "the uninstaller left more than the user's files: $theirs"
echo "uninstalled beside the user's own files: they and their folders stay, the program's files went"
rm -rf "$install_dir"
left=$(left_behind)
[ -z "$left" ] || fail "the uninstaller left$left"
reg_query "$settings_key\\display" | grep -q arabic-indic || fail "the uninstaller removed the user's settings"
echo "uninstalled: nothing left but the user's settings"

"$WINE" "$setup" /S
wineserver -w
[ -f "$exe" ] || fail "the second install did not install"
"$WINE" "$install_dir/Uninstall.exe" /S /REMOVESETTINGS
wineserver -w
left=$(left_behind)
[ -z "$left" ] || fail "the second uninstall left$left"
reg_query "$settings_key" | grep -q . && fail "/REMOVESETTINGS kept the settings"
echo "uninstalled with /REMOVESETTINGS: the settings went too"
