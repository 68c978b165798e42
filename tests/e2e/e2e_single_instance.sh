#!/usr/bin/env bash
# One calendar per user session, with the real binary under Xvfb and openbox.
#  1. A second `Calendar` and `Calendar --tray` (the autostart entry's command)
#     next to a running copy end with status 0, open no window of their own,
#     and bring the running copy's minimised window back.
#  2. The windowless commands (--convert, --ics, --pdf, --screenshot) run
#     on their own beside it.
#  3. After the running copy is killed (kill -9: its lock stays behind), a new
#     start opens its own window, and a start after that comes back to it.
set -euo pipefail
calendar=$1
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
export XDG_CONFIG_HOME="$work/config" TZ=UTC
start_openbox

start_first() {
  "$calendar" >"$work/app.log" 2>&1 &
  app=$!
  main=""
  for _ in $(seq 300); do main=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$main" ] && break; sleep 0.1; done
  [ -n "$main" ] || fail "a first start showed no window: $(ps -o stat=,args= -p "$app" 2>&1) $(xdotool search --pid "$app" 2>&1 | tr '\n' ' ')"
  # Managed by the window manager once it has framed the window.
  for _ in $(seq 50); do xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break; sleep 0.1; done
  sleep 0.3
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
# second ARGS...: a second start; it must end at once with status 0 and no
# window of its own, and the first copy's window must come back.
second() {
  xdotool windowminimize "$main"
  for _ in $(seq 50); do viewable "$main" || break; sleep 0.1; done
  viewable "$main" && fail "the window could not be minimised"
  local code=0
  timeout 20 "$calendar" "$@" >"$work/second.log" 2>&1 || code=$?
  [ "$code" -eq 0 ] || fail "a second start ($*) ended with status $code: $(cat "$work/second.log")"
  for _ in $(seq 30); do viewable "$main" && break; sleep 0.1; done
  viewable "$main" || fail "a second start ($*) did not bring the window back"
  # Only the first copy's window is on the screen: the second start has ended.
  [ "$(xdotool search --onlyvisible --class Calendar 2>/dev/null | wc -l)" -eq "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" ] ||
    fail "a second start ($*) left a window of its own"
  kill -0 "$app" || fail "the first copy ended"
  echo "second start ($*): status 0, the first copy's window back"
}

start_first
second
# --tray is also what the autostart entry starts.
second --tray
echo "1. second starts come back to the first"

out=$("$calendar" --convert=2025-03-01) || fail "--convert failed beside a running copy"
[ "$(head -n 1 <<<"$out")" = "Saturday 1 Ramadan 1446 / 1 March 2025" ] || fail "--convert said \"$out\""
"$calendar" --ics="$work/h.ics" --from=1447 --to=1447 || fail "--ics failed beside a running copy"
grep -q "BEGIN:VEVENT" "$work/h.ics" || fail "--ics wrote no events"
"$calendar" --pdf="$work/m.pdf" --month=1447-09 || fail "--pdf failed beside a running copy"
[ -s "$work/m.pdf" ] || fail "--pdf wrote nothing"
"$calendar" --screenshot="$work/shot.png" || fail "--screenshot failed beside a running copy"
[ "$(identify -format %wx%h "$work/shot.png")" = 559x405 ] || fail "--screenshot wrote no window picture"
echo "2. --convert, --ics, --pdf and --screenshot run on their own"

kill -9 "$app"
wait "$app" 2>/dev/null || true
start_first
[ "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" -ge 1 ] || fail "no window after a crash"
second
kill "$app"
echo "3. a lock left by a crash is taken over"
echo "3 passed, 0 failed"
