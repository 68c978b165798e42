# Sourced by the end-to-end scripts: a private Xvfb on a display it picks
# itself, a work folder, and cleanup of both on exit. Sets DISPLAY and $work;
# kills $app on exit when the script sets it, and the window manager that
# start_openbox starts.
work=$(mktemp -d)
# The X server is waited for as it ends: one still shutting down removes the
# socket of the next run's server on the same display.
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  kill "${wm:-}" 2>/dev/null || true
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Qt's runtime files stay in the work folder, not in a folder of their own in /tmp.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# Xvfb writes its display number once it accepts clients, so parallel runs
# and stale locks cannot collide. -noreset: by default the server resets when
# its last client leaves, and refuses connections while it does, which a
# quick xdpyinfo probe would trigger.
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

fail() { [ -z "${ZELVO_E2E_SHOTS:-}" ] || cp "$work"/*.png "$ZELVO_E2E_SHOTS"/ 2>/dev/null || true; echo "FAIL: $*"; echo "--- program output:"; cat "$work/app.log" 2>/dev/null || true; echo "--- X server ($DISPLAY):"; cat "$work/xvfb.log"; exit 1; }
shot() { import -window "$1" "$work/$2.png"; }
differs() { ! cmp -s "$work/$1.png" "$work/$2.png"; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.4; }
# The program's newest visible window other than the ones named.
new_window() {
  local others=$1 w=""
  for _ in $(seq 50); do
    w=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -v -x -F -f <(tr ' ' '\n' <<<"$others") | tail -n 1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() { for _ in $(seq 50); do xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0; sleep 0.1; done; return 1; }
# Whether two screenshots are alike within a part of them (WxH+X+Y), so that
# a focus mark elsewhere does not count.
same_part() {
  convert "$work/$1.png" -crop "$3" +repage "$work/part1.png"
  convert "$work/$2.png" -crop "$3" +repage "$work/part2.png"
  [ "$(compare -metric AE "$work/part1.png" "$work/part2.png" null: 2>&1)" = "0" ]
}
# openbox, for the scripts where focus and repaints matter; it ends with the script.
start_openbox() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  # openbox names itself before it takes its first windows: a window mapped in
  # between can stay unmapped.
  sleep 1
}
