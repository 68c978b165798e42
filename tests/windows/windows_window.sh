#!/usr/bin/env bash
# The installed Windows program's window under Wine against the Linux
# program's: the same size in pixels at 96 dpi, scaled at 120 and 144 dpi, and
# the holiday green, the selection frame and today's mark in the same cells,
# on a holiday and on a plain day (the clock set by libfaketime). Pixels are
# sampled cell by cell rather than the pictures compared whole: the two
# systems rasterise type differently.
#   windows_window.sh <state folder> <Linux Calendar>
set -euo pipefail
state=$1 linux=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
needs_install
start_x
export XDG_CONFIG_HOME=$work/config
dpi_key='HKCU\Control Panel\Desktop'
set_dpi() {
  "$WINE" reg add "$dpi_key" /v LogPixels /t REG_DWORD /d "$1" /f > /dev/null 2>&1 || fail "could not set LogPixels to $1"
  wineserver -w
}
trap 'set_dpi 96; cleanup' EXIT

size() { identify -format '%w %h\n' "$1" 2>/dev/null || echo "none"; }
for when in '2026-03-20 12:00:00' '2026-12-13 12:00:00' '2025-06-06 12:00:00'; do
  tag=${when%% *}
  QT_QPA_PLATFORM=offscreen at_clock "$when" "$linux" --screenshot="$work/linux-$tag.png" 2>"$work/linux.err" ||
    fail "$tag: the Linux program ended with status $?: $(cat "$work/linux.err")"
  at_clock "$when" "$WINE" "$exe" --screenshot="$(winpath "$work/windows-$tag.png")" ||
    fail "$tag: the Windows program ended with status $?"
  [ -f "$work/windows-$tag.png" ] || fail "$tag: the Windows program wrote no screenshot"
  [ "$(size "$work/windows-$tag.png")" = "$(size "$work/linux-$tag.png")" ] ||
    fail "$tag: the window is $(size "$work/windows-$tag.png") on Windows, $(size "$work/linux-$tag.png") on Linux"
  python3 "$here/cells.py" "$work/linux-$tag.png" > "$work/linux-$tag.cells"
  python3 "$here/cells.py" "$work/windows-$tag.png" > "$work/windows-$tag.cells"
  diff "$work/linux-$tag.cells" "$work/windows-$tag.cells" > "$work/diff" ||
    fail "$tag: the cells differ (Linux <, Windows >):"$'\n'"$(cat "$work/diff")"
  green=$(grep -c green "$work/linux-$tag.cells" || true)
  echo "$tag: $(size "$work/linux-$tag.png" | tr ' ' x) on both, 42 cells alike ($green green)"
  [ -z "${ZELVO_WINDOWS_SHOTS:-}" ] || cp "$work/windows-$tag.png" "$ZELVO_WINDOWS_SHOTS/"
done
grep -q green "$work/linux-2026-03-20.cells" || fail "the holiday month showed no green: the test saw nothing"

# Larger type settings: the window grows with the screen's logical dpi.
read -r width height < <(size "$work/linux-2026-03-20.png")
for dpi in 120 144; do
  set_dpi "$dpi"
  at_clock '2026-03-20 12:00:00' "$WINE" "$exe" --screenshot="$(winpath "$work/windows-$dpi.png")" ||
    fail "at $dpi dpi the Windows program ended with status $?"
  [ -f "$work/windows-$dpi.png" ] || fail "at $dpi dpi the Windows program wrote no screenshot"
  read -r w h < <(size "$work/windows-$dpi.png")
  scale=$(python3 -c "print($dpi / 96)")
  python3 - "$w" "$h" "$width" "$height" "$scale" <<'PY' || fail "at $dpi dpi the window is ${w}x$h"
import sys
w, h, width, height, scale = map(float, sys.argv[1:])
sys.exit(0 if abs(w - width * scale) <= 2 and abs(h - height * scale) <= 2 else 1)
PY
  python3 "$here/cells.py" "$work/windows-$dpi.png" "$scale" > "$work/windows-$dpi.cells"
  diff "$work/linux-2026-03-20.cells" "$work/windows-$dpi.cells" > "$work/diff" ||
    fail "at $dpi dpi the cells differ:"$'\n'"$(cat "$work/diff")"
  echo "$dpi dpi: ${w}x$h, the cells alike"
  [ -z "${ZELVO_WINDOWS_SHOTS:-}" ] || cp "$work/windows-$dpi.png" "$ZELVO_WINDOWS_SHOTS/"
done
