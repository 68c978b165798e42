# Sourced by the end-to-end scripts: a private X server (scripts/xserver.sh),
# a work folder, and cleanup of both on exit. Sets DISPLAY and $work; kills
# $app on exit when the script sets it, and the window manager that
# start_openbox starts.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xserver.sh"
work=$(mktemp -d)
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT
# Qt's runtime files stay in the work folder, not in a folder of their own in /tmp.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
start_xserver "$work" || exit 1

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
