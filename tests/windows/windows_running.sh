#!/usr/bin/env bash
# The installed Windows program while it runs, under Wine:
#  - one copy a session survives a crash: after kill -9, the next start takes
#    the lock and opens its window, and the start after it hands over to that
#    one, however the process numbers fall;
#  - the setup and the uninstaller do not go ahead while it runs: silent ones
#    end with status 3 and change nothing;
#  - the uninstaller opens in the setup's language without asking for one;
#  - a copied Calendar.exe without its folder, started with nowhere to write,
#    says why in a message box.
#   windows_running.sh <state folder>
set -euo pipefail
state=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
needs_install
start_x
export XDG_CONFIG_HOME=$work/config
setup=$(ls "$state"/out/ZelvoCalendar-*-setup.exe)
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZelvoCalendar'

windows() { xdotool search --onlyvisible --class calendar.exe 2>/dev/null | sort -u || true; }
wait_windows() { # until there are N windows of the program; a first start of Wine is slow
  for _ in $(seq 300); do
    [ "$(windows | wc -l)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
start() {
  "$WINE" "$exe" > "$work/app.log" 2>&1 &
  app=$!
  wait_windows 1 || fail "the window did not appear: $(windows | wc -l) windows"
}

# --- One copy a session, crash after crash ---------------------------------------
start
for round in 1 2 3; do
  kill -9 "$app"
  wait "$app" 2>/dev/null || true
  wait_windows 0 || fail "round $round: the killed copy's window stayed"
  start
  # The next start hands over to this one and ends, with no window of its own.
  timeout 60 "$WINE" "$exe" > "$work/second.log" 2>&1 ||
    fail "round $round: the second start ended with status $?: $(cat "$work/second.log")"
  sleep 1
  [ "$(windows | wc -l)" = 1 ] ||
    fail "round $round: the second start opened a window beside the first: $(cat "$work/second.log")"
done
echo "after kill -9, three times: the next start took over, the one after handed over to it"

# --- Setup and uninstall while it runs ---------------------------------------
stamp=$(stat -c %Y "$exe")
set +e
"$WINE" "$setup" /S
status=$?
set -e
wineserver_wait() { timeout 30 bash -c 'while pgrep -f "setup.exe|Au_.exe|Uninstall.exe" > /dev/null; do sleep 0.2; done' || true; }
wineserver_wait
[ "$status" = 3 ] || fail "the silent setup ended with status $status while the program ran"
[ "$(stat -c %Y "$exe")" = "$stamp" ] || fail "the silent setup replaced Calendar.exe while the program ran"
# _?= runs the uninstaller in place, so that its status is its own; it must
# come last and unquoted, which only a command line written out gives.
folder="C:\\users\\$user\\AppData\\Local\\Programs\\Zelvo Calendar"
printf '@"%s\\Uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$folder" "$folder" > "$work/uninstall.bat"
set +e
"$WINE" cmd /c "$(winpath "$work/uninstall.bat")"
status=$?
set -e
wineserver_wait
[ "$status" = 3 ] || fail "the silent uninstaller ended with status $status while the program ran"
[ -f "$exe" ] && [ -f "$install_dir/Qt6Core.dll" ] || fail "the uninstaller removed files while the program ran"
reg_query "$uninstall_key" | grep -q DisplayName || fail "the uninstaller removed its entry while the program ran"
echo "while it runs: the silent setup and uninstaller end with status 3 and change nothing"
kill "$app"
wait "$app" 2>/dev/null || true
wait_windows 0 || fail "the program did not end"

# --- The uninstaller opens in the setup's language, without asking again --------
reg_query "$uninstall_key" | grep -q "InstallerLanguage    REG_SZ    " ||
  fail "the setup kept no language for the uninstaller"
"$WINE" "$install_dir/Uninstall.exe" > /dev/null 2>&1
first=$(window_named 'Uninstall|Installer Language') || fail "the uninstaller showed no window"
title=$(xdotool getwindowname "$first" | sed 's/ *$//') # NSIS's caption ends in a space
# Closed unanswered: nothing was asked of it yet.
pkill -f "Au_.exe" || true
timeout 30 wineserver -w || true
[ "$title" = "Zelvo Calendar Uninstall" ] || fail "the uninstaller opened with '$title'"
[ -f "$exe" ] || fail "the uninstaller, closed unanswered, removed the program"
echo "the uninstaller opens in the setup's language: '$title'"

# --- A copied Calendar.exe, nowhere to write ----------------------------------
mkdir -p "$work/copied"
cp "$exe" "$work/copied/"
# Started by the shell, as a double-click starts it: no console and no
# standard handles of its own. start /wait gives back its status.
"$WINE" start /wait /unix "$work/copied/Calendar.exe" > /dev/null 2>&1 &
copied=$!
box=$(window_named '^Zelvo Calendar$') || { kill "$copied" 2>/dev/null; fail "a copied Calendar.exe alone showed no message box"; }
# No window manager here: Wine's own focus, asked for directly.
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
set +e
timeout 30 tail --pid="$copied" -f /dev/null
wait "$copied"
status=$?
set -e
[ "$status" = 1 ] || fail "a copied Calendar.exe alone ended with status $status after its box"
echo "a copied Calendar.exe started with nowhere to write: a message box, then status 1"
