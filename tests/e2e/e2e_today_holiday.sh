#!/usr/bin/env bash
# Today on a holiday, as the screen shows it: the real binary under Xvfb with
# openbox, its clock set by libfaketime to 10 Dhu al-Hijjah 1447 and to
# 30 Ramadan 1447, both holidays. The whole screen is read (import -window
# root), not a grab of the window, so that what partial repaints leave behind
# counts. Today's cell must be green with white numbers: at start, with the
# grid's focus ring on it, after the selection left it, and after Home
# brought the selection back. Its neighbour, a holiday too, stays green when
# the selection and the ring sit on it.
set -euo pipefail
calendar=$1
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/faketime.sh"
faketime_preload "$calendar"
export XDG_CONFIG_HOME="$work/config" TZ=UTC
start_openbox "$work"

# The colours of a cell, most frequent first, inside its 1-pixel frame, read
# from the screen: cell ROW COLUMN NAME (the place on screen, in the Hijri
# layout: column 0 is Saturday, at the right).
cell() {
  import -window root "$work/$3.png"
  local x=$((ox + 512 - 48 * $2 + 2)) y=$((oy + 80 + 40 * $1 + 2))
  convert "$work/$3.png" -crop "41x33+$x+$y" +repage -format %c histogram:info: | sort -rn
}
# green ROW COLUMN NAME: the cell shows the holiday's colours: no light yellow
# of an ordinary day, green its main colour, white numbers on it.
green() {
  local colours
  colours=$(cell "$@")
  grep -qi "#FFFFC0" <<<"$colours" && fail "$3: today's cell shows an ordinary day's yellow: $(head -n 3 <<<"$colours" | tr '\n' ' ')"
  head -n 1 <<<"$colours" | grep -qi "#00C000" || fail "$3: the cell is not green: $(head -n 3 <<<"$colours" | tr '\n' ' ')"
  grep -qi "#FFFFFF" <<<"$colours" || fail "$3: no white numbers on the green"
  true
}

passed=0
# run CLOCK ROW COLUMN KEY OTHER-COLUMN: today's place, and the arrow key that
# moves the selection to a holiday neighbour in the same row, at OTHER-COLUMN.
run() {
  local clock=$1 row=$2 col=$3 key=$4 next=$5
  LD_PRELOAD=$preload FAKETIME="@$clock 12:00:00" QT_QPA_PLATFORM=xcb "$calendar" >"$work/app.log" 2>&1 &
  app=$!
  main=""
  for _ in $(seq 300); do main=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$main" ] && break; sleep 0.1; done
  [ -n "$main" ] || fail "$clock: no window"
  for _ in $(seq 50); do xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break; sleep 0.1; done
  sleep 1
  read -r ox oy < <(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
  # A slow start (under the sanitizers, on a loaded machine) maps the window
  # before it paints it: wait for the first paint, up to 15 s, not for a colour.
  for _ in $(seq 150); do
    cell "$row" "$col" "$clock-first-paint" | head -n 1 | grep -qi "#000000" || break
    sleep 0.1
  done
  green "$row" "$col" "$clock-start"
  # A click on today: the frame and the grid's focus ring on it.
  xdotool mousemove --window "$main" $((512 - 48 * col + 22)) $((80 + 40 * row + 18)) click 1
  sleep 0.5
  green "$row" "$col" "$clock-focus-ring"
  # The selection and the ring leave today.
  xdotool key "$key"
  sleep 0.5
  green "$row" "$col" "$clock-selection-gone"
  green "$row" "$next" "$clock-selection-on-next"
  xdotool key Home
  sleep 0.5
  green "$row" "$col" "$clock-home"
  # Away and back: a window over it, then the calendar raised again.
  xdotool windowminimize "$main"
  sleep 0.5
  xdotool windowactivate "$main" 2>/dev/null || xdotool windowmap "$main"
  sleep 0.7
  green "$row" "$col" "$clock-raised"
  kill "$app"
  wait "$app" 2>/dev/null || true
  passed=$((passed + 1))
  echo "$clock: today's cell green on the screen in every state"
}

# 10 Dhu al-Hijjah 1447 is Wednesday 27 May 2026, second row; Left is the
# 11th, on its left (the Hijri layout runs right to left).
run 2026-05-27 1 4 Left 5
# 30 Ramadan 1447 is Thursday 19 March 2026, fifth row, the month's last day;
# Right is the 29th, on its right.
run 2026-03-19 4 5 Right 4
echo "$passed passed, 0 failed"
