#!/usr/bin/env bash
# Runs the Calendar binary under Xvfb with its own D-Bus session and
# accessibility bus, and reads it with a real AT-SPI client (pyatspi), once in
# English and once under an Arabic locale with Arabic-Indic digits saved.
# Needs no display and no desktop session: everything it starts, it stops.
set -euo pipefail
calendar=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xserver.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  # Last started, first stopped; each waited for, so that nothing outlives the test.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  stop_xserver
  if [ -s "$work/bus.pid" ]; then kill "$(cat "$work/bus.pid")" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done; exit 1; }

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || fail "at-spi-bus-launcher not found (Debian package at-spi2-core)"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || fail "pyatspi not found (Debian package python3-pyatspi)"

start_xserver "$work" || exit 1

# A private session bus and, on it, the accessibility bus with its registry.
mkdir -m 700 "$work/run" "$work/config"
export XDG_RUNTIME_DIR="$work/run"
dbus-daemon --session --fork --print-address=4 --print-pid=5 4>"$work/bus.address" 5>"$work/bus.pid"
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
run() {
  local language=$1
  shift
  echo "--- $language"
  env "$@" XDG_CONFIG_HOME="$work/config/$language" "$calendar" >"$work/app-$language.log" 2>&1 &
  local app=$!
  pids+=("$app")
  local main=""
  for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1) && [ -n "$main" ] && break
    sleep 0.1
  done
  [ -n "$main" ] || fail "the main window did not appear"
  /usr/bin/python3 "$here/atspi_check.py" "$language" "$main" || fail "the accessibility client's view ($language)"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

run english LC_ALL=C.UTF-8
# Saved settings: Arabic-Indic digits, weeks from Monday.
mkdir -p "$work/config/arabic/Zelvo"
printf '[display]\ndigits=arabic-indic\nfirstDay=monday\n' >"$work/config/arabic/Zelvo/Zelvo Calendar.conf"
run arabic LC_ALL=ar_SA.UTF-8
echo "2 passed, 0 failed"
