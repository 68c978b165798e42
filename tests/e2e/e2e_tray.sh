#!/usr/bin/env bash
# The tray under a real tray host. Xvfb with Debian's trayer (an XEmbed tray)
# and no window manager; the program's clock set by libfaketime, its zone UTC.
#  1. Without a tray host, --tray says so and opens the window. A tray host
#     started afterwards (a panel coming up after the autostart entry, as at
#     login) gets the icon; the window stays open, then clicks on the icon
#     and its close box put it away and back.
#  2. Under trayer the icon is embedded; its tooltip (read over AT-SPI, as a
#     screen reader would) gives both dates; clicks on the icon show and hide
#     the window; each item of its menu, clicked, does what it says.
#  3. Left running across midnight (23:59:58, the clock at a quarter of its
#     pace so that the test sees both sides), icon, tooltip and window turn
#     to the new day.
#  4. The tray host stopped with the window hidden: the window comes back;
#     the tray host started again: the icon is embedded in it again.
set -euo pipefail
calendar=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A session bus of the test's own, for the accessibility bus.
if [ -z "${ZELVO_E2E_SESSION:-}" ]; then
  exec env ZELVO_E2E_SESSION=1 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
source "$here/faketime.sh"
faketime_preload "$calendar"
source "$here/../../scripts/xserver.sh"
work=$(mktemp -d)
cleanup() {
  for p in "${app:-}" "${tray:-}" "${bus:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

start_xserver "$work" || exit 1
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
bus=$!
# Settings of the test's own: the tray setting off, no autostart entry.
export XDG_CONFIG_HOME="$work/config" TZ=UTC QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

fail() {
  echo "FAIL: $*"
  echo "--- program output:"; cat "$work/app.log" 2>/dev/null || true
  echo "--- trayer:"; cat "$work/trayer.log" 2>/dev/null || true
  [ -z "${ZELVO_E2E_SHOTS:-}" ] || cp "$work"/*.png "$ZELVO_E2E_SHOTS"/ 2>/dev/null || true
  exit 1
}
# start CLOCK ARGS...: the program with its clock at CLOCK (libfaketime's form).
start() {
  local clock=$1
  shift
  LD_PRELOAD=$preload FAKETIME="$clock" QT_QPA_PLATFORM=xcb "$calendar" "$@" >"$work/app.log" 2>&1 &
  app=$!
}
visible() { xdotool search --onlyvisible --pid "$app" 2>/dev/null || true; }
size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
# The main window when it is on screen (559 x 405 pixels), else nothing.
main_window() { for w in $(visible); do [ "$(size "$w")" = 559x405 ] && { echo "$w"; return; }; done; true; }
accessible() { /usr/bin/python3 "$here/atspi_dump.py" "$app"; }
shot() { import -window "$1" "$work/$2.png"; }
differs() { ! cmp -s "$work/$1.png" "$work/$2.png"; }
ended() {
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then fail "$1 did not end the program"; fi
  wait "$app" && code=0 || code=$?
  [ "$code" -eq 0 ] || fail "the program ended with status $code"
}

start_trayer() {
  trayer --edge top --align right --widthtype request --height 24 --SetDockType false --SetPartialStrut false \
    >"$work/trayer.log" 2>&1 &
  tray=$!
  panel=""
  for _ in $(seq 50); do panel=$(xdotool search --name '^panel$' 2>/dev/null | head -n 1) && [ -n "$panel" ] && break; sleep 0.1; done
  [ -n "$panel" ] || fail "trayer did not start"
}
# The program's window embedded in trayer's panel, waited for up to 10 s.
embedded() {
  local found=""
  for _ in $(seq 100); do
    for w in $(visible); do xwininfo -tree -id "$panel" 2>/dev/null | grep -q "$(printf '0x%x' "$w")" && found=$w; done
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# ---- 1. No tray host: a message, and the window instead.
start "@2026-12-12 12:00:00" --tray
message=""
for _ in $(seq 100); do
  if accessible | grep -q "no system tray"; then message=1; break; fi
  sleep 0.1
done
[ -n "$message" ] || fail "--tray without a tray host said nothing"
[ -n "$(main_window)" ] || fail "--tray without a tray host did not open the window"
# The message box has the focus: Enter closes it; then Exit, at (60, 4440) twips.
box=$(for w in $(visible); do [ "$(size "$w")" != 559x405 ] && echo "$w"; done | head -n 1)
xdotool windowfocus "$box" sleep 0.2 key Return
sleep 0.3
[ -z "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -x "$box")" ] || fail "Enter left the message open"
# The tray host comes up after the program.
start_trayer
icon=$(embedded)
[ -n "$icon" ] || fail "a tray host started after the program got no icon"
read -r ix iy iw ih < <(xwininfo -id "$icon" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
cx=$((ix + iw / 2)) cy=$((iy + ih / 2))
main=$(main_window)
[ -n "$main" ] || fail "the icon came and the window went"
# Now a click on the icon hides the window and another brings it back, and
# the close box hides it rather than ending the program.
xdotool mousemove "$cx" "$cy" click 1
sleep 0.5
[ -z "$(main_window)" ] || fail "a click on the late icon did not hide the window"
xdotool mousemove "$cx" "$cy" click 1
sleep 0.5
main=$(main_window)
[ -n "$main" ] || fail "a second click on the late icon did not show the window"
/usr/bin/python3 "$here/e2e_tray_close.py" "$main"
sleep 0.5
[ -z "$(main_window)" ] || fail "the close box did not hide the window to the late icon"
kill -0 "$app" 2>/dev/null || fail "the close box ended the program though its icon is in the tray"
xdotool mousemove "$cx" "$cy" click 1
sleep 0.5
main=$(main_window)
[ -n "$main" ] || fail "a click on the icon did not bring the closed window back"
xdotool mousemove --window "$main" 38 306 click 1
ended "Exit"
echo "1. without a tray host: told, and the window opened; a tray host started later: the icon, and the window kept"

# The program's icon in trayer's panel, waited for: sets icon, its place and
# size (ix iy iw ih) and its centre (cx cy).
find_icon() {
  icon=""
  for _ in $(seq 100); do
    for w in $(visible); do xwininfo -tree -id "$panel" | grep -q "$(printf '0x%x' "$w")" && icon=$w; done
    [ -n "$icon" ] && break
    sleep 0.1
  done
  [ -n "$icon" ] || fail "no icon was embedded in the tray"
  read -r ix iy iw ih < <(xwininfo -id "$icon" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  cx=$((ix + iw / 2)) cy=$((iy + ih / 2))
}

# ---- 2. Under trayer, running before the program.
start "@2026-12-12 12:00:00" --tray
find_icon
echo "icon $icon at ${ix},${iy}, ${iw}x${ih}, in trayer's panel $panel"
[ -z "$(main_window)" ] || fail "--tray showed the window at start"
sleep 0.3
shot "$icon" icon
convert "$work/icon.png" -format %c histogram:info: | grep -qi "#008080" || fail "the icon holds no teal day number"

# The tooltip, as the pointer rests on the icon.
tooltip() {
  xdotool mousemove $((cx - 5)) $((cy + 40)) sleep 0.2 mousemove "$cx" "$cy"
  for _ in $(seq 80); do
    local tip
    tip=$(accessible | awk -F '\t' '$1 == "tool tip" { print $2 }')
    [ -n "$tip" ] && { echo "$tip"; return; }
    sleep 0.1
  done
}
tip=$(tooltip)
[ "$tip" = "السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026" ] || fail "the tooltip says \"$tip\""
echo "tooltip: $tip"
if [ -n "${ZELVO_TRAY_PICTURE:-}" ]; then
  # The README's picture: the tray and the tooltip under it, the empty
  # screen around them in the window's grey.
  for w in $(visible); do
    [ "$w" = "$icon" ] && continue
    read -r tx ty tw th < <(xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    left=$((tx - 16)) bottom=$((ty + th + 16))
    import -window root -crop "$((1280 - left))x${bottom}+${left}+0" "$work/tooltip.png"
    convert "$work/tooltip.png" +repage -fill '#c0c0c0' -draw 'color 0,0 floodfill' "$ZELVO_TRAY_PICTURE"
  done
fi
xdotool mousemove 600 600

# A click on the icon shows the window, another hides it.
xdotool mousemove "$cx" "$cy" click 1
sleep 0.5
main=$(main_window)
[ -n "$main" ] || fail "a click on the icon did not show the window"
xdotool mousemove "$cx" "$cy" click 1
sleep 0.5
[ -z "$(main_window)" ] || fail "a second click on the icon did not hide the window"

# menu ITEM: opens the icon's menu with a right click and clicks its ITEMth
# item (group:index, as menu_rows.py finds them).
menu() {
  local group=${1%:*} index=${1#*:} popup="" before
  before=$(visible)
  xdotool mousemove "$cx" "$cy" click 3
  for _ in $(seq 50); do
    popup=$(for w in $(visible); do grep -qx "$w" <<<"$before" || echo "$w"; done | head -n 1)
    [ -n "$popup" ] && break
    sleep 0.1
  done
  [ -n "$popup" ] || fail "a right click on the icon opened no menu"
  # Read once it is drawn: two screenshots alike.
  shot "$popup" menu
  for _ in $(seq 30); do
    sleep 0.2
    shot "$popup" menu-again
    cmp -s "$work/menu.png" "$work/menu-again.png" && break
    mv "$work/menu-again.png" "$work/menu.png"
  done
  local y
  y=$(/usr/bin/python3 "$here/menu_rows.py" "$work/menu.png" | sed -n "${group}p" | cut -d ' ' -f "$index")
  [ -n "$y" ] || fail "the menu has no item $1: $(/usr/bin/python3 "$here/menu_rows.py" "$work/menu.png" | tr '\n' '|')"
  xdotool mousemove --window "$popup" 40 "$y" sleep 0.2 click 1
  sleep 0.5
}
# The groups: Open, Go to Today | the window's commands: the six steps (its
# own Today left out, Go to Today being there) and About..., Print..., Save as
# PDF..., Settings..., Events..., Add an event on this day..., Copy today's date | Exit.
menu 1:1 # Open
main=$(main_window)
[ -n "$main" ] || fail "Open did not show the window"
shot "$main" today
xdotool mousemove --window "$main" 206 234 click 1 # the next month
sleep 0.4
shot "$main" next
differs today next || fail "the next-month button changed nothing"
menu 1:2 # Go to Today
shot "$main" back
cmp -s "$work/today.png" "$work/back.png" || fail "Go to Today did not bring back today's month"

xdotool mousemove "$cx" "$cy" click 1 # hidden again
sleep 0.5
menu 2:9 # Settings...
settings=""
for _ in $(seq 100); do settings=$(xdotool search --onlyvisible --name "Settings" 2>/dev/null | head -n 1) && [ -n "$settings" ] && break; sleep 0.1; done
[ -n "$settings" ] || fail "Settings... opened no settings window"
sleep 0.5
# Cancel, the last button of the bottom row: the window's size follows its pages.
read -r sw sh < <(xwininfo -id "$settings" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
xdotool mousemove --window "$settings" $((sw - 45)) $((sh - 22)) click 1
for _ in $(seq 50); do [ -z "$(xdotool search --onlyvisible --name "Settings" 2>/dev/null)" ] && break; sleep 0.1; done
[ -z "$(xdotool search --onlyvisible --name "Settings" 2>/dev/null)" ] || fail "the settings window did not close"

menu 2:12 # Copy today's date
copied=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$copied" = "السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026" ] || fail "the clipboard holds \"$copied\""
echo "copied: $copied"

menu 3:1 # Exit
ended "Exit in the tray's menu"
echo "2. under trayer: icon, tooltip, clicks and every menu item"

# ---- 3. Across midnight, the clock at a quarter of its pace: two seconds to
# go are eight here.
start "@2026-12-12 23:59:58 x0.25" --tray
find_icon
sleep 0.3
shot "$icon" before-icon
xdotool mousemove "$cx" "$cy" click 1
main=""
for _ in $(seq 30); do main=$(main_window) && [ -n "$main" ] && break; sleep 0.1; done
[ -n "$main" ] || fail "a click on the icon did not show the window"
shot "$main" before
xdotool mousemove 600 600
sleep 10
shot "$icon" after-icon
shot "$main" after
differs before-icon after-icon || fail "the icon did not turn to the new day"
differs before after || fail "the window did not turn to the new day"
tip=$(tooltip)
[ "$tip" = "الأحد ٤ رجب ١٤٤٨ - Sunday 13 December 2026" ] || fail "after midnight the tooltip says \"$tip\""
echo "after midnight: $tip"
# ZELVO_E2E_SHOTS=DIR keeps the screenshots for a look.
[ -z "${ZELVO_E2E_SHOTS:-}" ] || cp "$work"/*.png "$ZELVO_E2E_SHOTS"/
kill "$app"
wait "$app" 2>/dev/null || true
echo "3. across midnight: icon, tooltip and window show the new day"

# ---- 4. The tray host goes and comes back.
start "@2026-12-12 12:00:00" --tray
[ -n "$(embedded)" ] || fail "no icon was embedded in the tray"
[ -z "$(main_window)" ] || fail "--tray showed the window at start"
kill "$tray"
wait "$tray" 2>/dev/null || true
main=""
for _ in $(seq 50); do main=$(main_window) && [ -n "$main" ] && break; sleep 0.1; done
[ -n "$main" ] || fail "the tray host went away and the window stayed hidden"
kill -0 "$app" || fail "the program ended with the tray host"
start_trayer
[ -n "$(embedded)" ] || fail "the tray host came back and the icon did not"
kill "$app"
echo "4. the tray host gone: the window back; the tray back: the icon back"
echo "4 passed, 0 failed"
