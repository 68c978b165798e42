#!/usr/bin/env bash
# Starts the Calendar binary under Xvfb, checks its window, steps a month,
# goes to a date through the dialog, switches the calendar and exits, with
# real clicks and key presses. Screenshots must change after each command.
set -euo pipefail
calendar=$1
source "$(dirname "$0")/xserver.sh"
export XDG_CONFIG_HOME=$work/config

QT_QPA_PLATFORM=xcb "$calendar" >"$work/app.log" 2>&1 &
app=$!
main=""
for _ in $(seq 100); do main=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$main" ] && break; sleep 0.1; done
[ -n "$main" ] || fail "the main window did not appear"
sleep 0.5

size=$(xwininfo -id "$main" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$size" = "559x405" ] || fail "client size is $size, expected 559x405 (8385 x 6075 twips)"
echo "main window $main, client size $size"
# What the window manager is told: no maximize (Motif functions and
# decorations), and a fixed size, which window managers that ignore the Motif
# hints read as "cannot be maximised".
hints=$(xprop -id "$main" WM_NORMAL_HINTS _MOTIF_WM_HINTS)
grep -q "minimum size: 559 by 405" <<<"$hints" || fail "no fixed minimum size: $hints"
grep -q "maximum size: 559 by 405" <<<"$hints" || fail "no fixed maximum size: $hints"
read -r functions decorations < <(sed -n 's/^_MOTIF_WM_HINTS.* = [^,]*, \([^,]*\), \([^,]*\),.*/\1 \2/p' <<<"$hints")
[ -n "$functions" ] || fail "no Motif hints: $hints"
(( (functions & 0x10) == 0 && (decorations & 0x40) == 0 )) || fail "maximize offered: $hints"
(( (functions & 0x08) != 0 && (functions & 0x20) != 0 )) || fail "minimize or close missing: $hints"
shot "$main" start

# Next month: cmdMonth(1) at (2940, 3360) twips, 315 square.
click "$main" 206 234
shot "$main" next
differs start next || fail "the next-month button changed nothing"

# Go to Date at (2220, 4440), 1035 x 315: the modal dialog opens over the window.
click "$main" 182 306
dialog=""
for _ in $(seq 50); do
  dialog=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -v "^$main\$" | tail -n 1 || true)
  [ -n "$dialog" ] && break; sleep 0.1
done
[ -n "$dialog" ] || fail "the go-to-date dialog did not open"
dsize=$(xwininfo -id "$dialog" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$dsize" = "217x97" ] || fail "dialog size is $dsize, expected 217x97 (3255 x 1455 twips)"
# While it is open the main window takes no clicks.
shot "$main" opened
click "$main" 206 234
shot "$main" blocked
differs opened blocked && fail "the main window took a click while the dialog was open"
# Day box has the focus with its text selected: typing replaces it.
xdotool mousemove --window "$dialog" 100 50
xdotool key --window "$dialog" --clearmodifiers 0 1 Tab 0 9 Tab 2 0 2 4
click "$dialog" 162 81   # OK at (1680, 1020), 1515 x 375
for _ in $(seq 30); do xwininfo -id "$dialog" >/dev/null 2>&1 && xwininfo -id "$dialog" | grep -q IsViewable || break; sleep 0.1; done
shot "$main" dated
differs next dated || fail "going to 1 September 2024 changed nothing"

# The Gregorian option at (120, 600), 1575 x 435.
click "$main" 60 54
shot "$main" gregorian
differs dated gregorian || fail "switching to the Gregorian calendar changed nothing"

# Exit at (60, 4440), 1035 x 315 ends the program.
click "$main" 38 306
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "Exit did not end the program"; fi
wait "$app" && code=0 || code=$?
[ "$code" -eq 0 ] || fail "the program ended with status $code"
# ZELVO_E2E_SHOTS=DIR keeps the screenshots for a look.
[ -z "${ZELVO_E2E_SHOTS:-}" ] || cp "$work"/*.png "$ZELVO_E2E_SHOTS"/
echo "1 passed, 0 failed"
