#!/usr/bin/env bash
# One calendar per user session, with the real binary under Xvfb and openbox.
#  1. A second `Calendar` and `Calendar --tray` (the autostart entry's command)
#     next to a running copy end with status 0, open no window of their own,
#     and bring the running copy's minimised window back.
#  2. The windowless commands (--convert, --ics, --pdf, --screenshot) run
#     on their own beside it.
#  3. After the running copy is killed (kill -9: its lock stays behind), a new
#     start opens its own window, and a start after that comes back to it.
#  4. 1,200 idle connections to the doorbell: the running copy (under a
#     desktop's usual limit of 1024 files) does not spin, and still answers.
#  5. A running copy that is stopped (kill -STOP) with its queue of callers
#     full: a new start gives up on it within its 5 s and opens a window of
#     its own, saying why.
# Other users' locks and sockets: e2e_single_instance_users.sh.
set -euo pipefail
calendar=$1
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
export XDG_CONFIG_HOME="$work/config" TZ=UTC
start_openbox "$work"

start_first() {
  # A desktop session's usual soft limit of open files.
  (ulimit -n 1024 && exec "$calendar") >"$work/app.log" 2>&1 &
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
  # Asked again once: a copy just woken from a stop may still be catching up
  # with the window manager when the first request comes.
  for _ in 1 2; do
    xdotool windowminimize "$main"
    for _ in $(seq 50); do viewable "$main" || break; sleep 0.1; done
    viewable "$main" || break
  done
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
echo "3. a lock left by a crash is taken over"

callers=$(dirname "${BASH_SOURCE[0]}")/e2e_single_instance_callers.py
socket=$(ls "$XDG_RUNTIME_DIR"/zelvo-calendar-*.socket)
# cpu PID: the process's user and system time so far, in clock ticks.
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# A helper's first line of output, once it has one.
first_line() { for _ in $(seq 200); do [ -s "$1" ] && { head -n 1 "$1"; return 0; }; sleep 0.1; done; return 1; }

python3 "$callers" flood "$socket" 1200 >"$work/flood.out" 2>&1 &
flood=$!
made=$(first_line "$work/flood.out") || fail "the flood helper said nothing: $(cat "$work/flood.out")"
sleep 1
before=$(cpu "$app")
sleep 4
ratio=$(awk -v t="$(($(cpu "$app") - before))" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f", t / hz / 4 }')
files=$(ls "/proc/$app/fd" | wc -l)
echo "flood: $made of 1200 idle connections made; the running copy used $ratio s of CPU a second over 4 s, and holds $files files"
[ "$made" -eq 1200 ] || fail "only $made of 1200 connections were taken"
# A copy that spins uses the whole of a core (ratio 1); an idle one almost none.
awk -v r="$ratio" 'BEGIN { exit !(r < 0.2) }' || fail "the running copy spins after the flood: $ratio s of CPU a second"
second
kill "$flood"
wait "$flood" 2>/dev/null || true
echo "4. 1,200 idle callers: no spinning, and a ring is still answered"

kill -STOP "$app"
python3 "$callers" fill "$socket" >"$work/fill.out" 2>&1 &
filler=$!
queued=$(first_line "$work/fill.out") || fail "the queue helper said nothing: $(cat "$work/fill.out")"
started=$(date +%s%N)
"$calendar" >"$work/frozen.log" 2>&1 &
frozen_start=$!
own=""
for _ in $(seq 300); do
  own=$(xdotool search --onlyvisible --pid "$frozen_start" 2>/dev/null | head -n 1) && [ -n "$own" ] && break
  kill -0 "$frozen_start" 2>/dev/null || break
  sleep 0.1
done
took=$((($(date +%s%N) - started) / 1000000))
kill -CONT "$app"
kill "$filler" "$frozen_start" 2>/dev/null || true
wait "$filler" "$frozen_start" 2>/dev/null || true
sleep 1
echo "stopped copy, $queued callers queued: the new start showed its window after $took ms"
[ -n "$own" ] || fail "beside a stopped copy a new start showed no window within 30 s: $(cat "$work/frozen.log")"
# Its 5 s, and the time to show a window, with room for a slow machine.
[ "$took" -lt 15000 ] || fail "beside a stopped copy a new start took $took ms to show its window"
grep -q "does not answer within 5 s" "$work/frozen.log" || fail "the new start did not say why: $(cat "$work/frozen.log")"
kill -0 "$app" || fail "the first copy ended"
second
kill "$app"
echo "5. a stopped copy does not hold a new start"
echo "5 passed, 0 failed"
