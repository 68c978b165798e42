#!/usr/bin/env bash
# The settings window end to end, with real clicks and keys under Xvfb: open
# it from the context menu, add a correction for the shown Hijri month a day
# later than computed, OK: the grid changes; start the program again: the
# correction is kept; Esc in the settings window changes nothing.
set -euo pipefail
calendar=$1
source "$(dirname "$0")/xserver.sh"
export XDG_CONFIG_HOME=$work/config
conf=$XDG_CONFIG_HOME/Zelvo/"Zelvo Calendar.conf"

start() {
  QT_QPA_PLATFORM=xcb "$calendar" >>"$work/app.log" 2>&1 &
  app=$!
  main=""
  for _ in $(seq 100); do main=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$main" ] && break; sleep 0.1; done
  [ -n "$main" ] || fail "the main window did not appear"
  sleep 0.5
}
stop() {
  click "$main" 38 306 # Exit
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "Exit did not end the program"
  wait "$app" || fail "the program ended with an error"
  app=""
}
# Right click on the grid, then the menu's Settings... (its key: S)
open_settings() {
  xdotool mousemove --window "$main" 400 200 click 3
  sleep 0.4
  menu=$(new_window "$main") || fail "the context menu did not open"
  xdotool key s
  sleep 0.4
  gone "$menu" || fail "the context menu stayed open"
  settings=$(new_window "$main") || fail "the settings window did not open"
  sleep 0.3
}

start
shot "$main" before

open_settings
# Add... (Alt+A): the month window opens on the shown month and its computed first day.
xdotool key alt+a
sleep 0.3
editor=$(new_window "$main $settings") || fail "the month window did not open"
# Month, year, then the date: Up moves its day on by one; Enter is OK.
xdotool key Tab Tab Up Return
sleep 0.3
gone "$editor" || fail "the month window stayed open"
xdotool key alt+o # OK of the settings window
sleep 0.5
gone "$settings" || fail "the settings window stayed open after OK"
shot "$main" corrected
differs before corrected || fail "a correction of the shown month changed nothing on screen"
grep -q '^corrections=' "$conf" || fail "the correction was not saved"
echo "saved: $(grep '^corrections=' "$conf")"
stop

start
shot "$main" again
# The grid and the headings: the buttons may show the focus or the mouse over them.
grid=345x285+214+35
headings=210x90+5+190
same_part corrected again $grid && same_part corrected again $headings ||
  fail "after a restart the window is not as the correction left it"

# Esc discards: change the method, Esc, nothing changes.
cp "$conf" "$work/conf.before"
open_settings
xdotool key Down
xdotool key Escape
sleep 0.4
gone "$settings" || fail "Esc did not close the settings window"
shot "$main" escaped
same_part corrected escaped $grid && same_part corrected escaped $headings ||
  fail "Esc in the settings window changed the month"
cmp -s "$conf" "$work/conf.before" || fail "Esc in the settings window changed the saved settings"
stop
[ -z "${ZELVO_E2E_SHOTS:-}" ] || cp "$work"/*.png "$ZELVO_E2E_SHOTS"/
echo "1 passed, 0 failed"
