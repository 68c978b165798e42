#!/usr/bin/env bash
# The installed Windows program driven with real keys and clicks under Wine:
#  - a setting changed in the settings window lands in the registry
#    (HKEY_CURRENT_USER\Software\Zelvo\Zelvo Calendar) and holds after a restart;
#  - "Start with the desktop" writes the current user's Run key, and switching
#    it off removes it;
#  - System Info in the About box starts the program the registry names (a
#    small test program, in a folder whose name has a space), and says it is
#    unavailable when the key, or the file it names, is missing.
#   windows_gui.sh <state folder> <source tree>
set -euo pipefail
state=$1 top=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
needs_install
start_x
settings_key='HKCU\Software\Zelvo\Zelvo Calendar'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
msinfo_key='HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO'
location_key='HKLM\SOFTWARE\Microsoft\Shared Tools Location'
"$WINE" reg delete "$settings_key" /f > /dev/null 2>&1 || true
trap '"$WINE" reg delete "$settings_key" /f > /dev/null 2>&1 || true; "$WINE" reg delete "$run_key" /v "Zelvo Calendar" /f > /dev/null 2>&1 || true; cleanup' EXIT

window_of() { # the newest visible window of the program other than those named
  local others=${1:-} w=""
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --class calendar.exe 2>/dev/null | grep -v -x -F -f <(tr ' ' '\n' <<<"$others") | tail -n 1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}
start() {
  "$WINE" "$exe" > "$work/app.log" 2>&1 &
  app=$!
  main=$(window_of) || fail "the main window did not appear"
  sleep 1
  # No window manager here: Wine's own focus, asked for directly.
  xdotool windowfocus --sync "$main" 2>/dev/null || true
}
stop() {
  xdotool mousemove --window "$main" 38 306 click 1 # Exit
  # Every process of the prefix has ended once Exit has ended the program.
  timeout 30 wineserver -w || fail "Exit did not end the program"
  wait "$app" 2>/dev/null || true
  app=""
}
# The settings window's OK, and the window gone before anything else.
settings_ok() {
  xdotool key alt+o
  gone "$settings" || fail "the settings window stayed open after OK"
  sleep 0.5
}
method() { calendar --convert=2026-03-20 --json | python3 -c 'import json,sys; print(json.load(sys.stdin)["hijri"]["method"])'; }

# --- A setting, through the settings window, into the registry -----------
before=$(method)
start
xdotool key ctrl+comma
settings=$(window_of "$main") || fail "Ctrl+Comma opened no settings window"
sleep 0.5
xdotool key Down # the method list has the focus: the next method
settings_ok
stop
stored=$(reg_query "$settings_key\\hijri")
grep -q 'method' <<<"$stored" || fail "no method in the registry after OK:"$'\n'"$(reg_query "$settings_key" /s)"
after=$(method)
[ "$after" != "$before" ] || fail "the method is still $before after a restart"
echo "settings: the method went from $before to $after, kept in the registry: $(grep method <<<"$stored" | xargs)"

# --- Start with the desktop: the Run key ----------------------------------
toggle_autostart() {
  start
  xdotool key ctrl+comma
  settings=$(window_of "$main") || fail "Ctrl+Comma opened no settings window"
  sleep 0.5
  for _ in $(seq "$TRAY_PAGE"); do xdotool key ctrl+Tab; sleep 0.2; done
  xdotool key alt+d # "Start with the desktop"
  settings_ok
  stop
}
TRAY_PAGE=${TRAY_PAGE:-3}
toggle_autostart
run=$(reg_query "$run_key" /v "Zelvo Calendar")
grep -q -i 'Calendar.exe" --tray' <<<"$run" || fail "Start with the desktop wrote no Run entry:"$'\n'"$run"
echo "autostart: $(grep 'Zelvo Calendar' <<<"$run" | xargs)"
toggle_autostart
reg_query "$run_key" /v "Zelvo Calendar" | grep -q 'Zelvo Calendar' && fail "switched off, the Run entry stayed"
echo "autostart: switched off, the Run entry is gone"

# --- System Info ----------------------------------------------------------
probe_dir="$work/system tools"
mkdir -p "$probe_dir"
x86_64-w64-mingw32-gcc -O2 -mwindows -o "$probe_dir/probe.exe" "$here/sysinfo_probe.c"
about_sysinfo() { # opens the About box by the banner, presses System Info
  start
  xdotool mousemove --window "$main" 300 370 click --repeat 2 --delay 80 1
  about=$(window_of "$main") || fail "a double click on the banner opened no About box"
  sleep 0.5
  xdotool key alt+s
  sleep 2
}
"$WINE" reg delete "$location_key" /f > /dev/null 2>&1 || true
"$WINE" reg add "$msinfo_key" /v PATH /d "$(winpath "$probe_dir/probe.exe")" /f > /dev/null 2>&1
about_sysinfo
[ -f "$probe_dir/ran.txt" ] || fail "System Info did not start the program the registry names"
message=$(xdotool search --onlyvisible --class calendar.exe | grep -v -x -e "$main" -e "$about" || true)
[ -z "$message" ] || fail "System Info started the program and still showed a message"
xdotool key Escape; gone "$about" || fail "Esc left the About box open"; stop
echo "System Info: started $(winpath "$probe_dir/probe.exe")"

for case in missing-key missing-file; do
  rm -f "$probe_dir/ran.txt"
  if [ "$case" = missing-key ]; then
    "$WINE" reg delete "$msinfo_key" /f > /dev/null 2>&1 || true
  else
    "$WINE" reg add "$msinfo_key" /v PATH /d "$(winpath "$probe_dir/gone.exe")" /f > /dev/null 2>&1
  fi
  about_sysinfo
  box=$(window_of "$main $about") || fail "$case: System Info said nothing"
  [ -f "$probe_dir/ran.txt" ] && fail "$case: a program ran"
  xdotool key Return; gone "$box" || fail "$case: the message stayed open"
  xdotool key Escape; gone "$about" || fail "$case: Esc left the About box open"; stop
  echo "System Info, $case: a message, nothing started"
done
