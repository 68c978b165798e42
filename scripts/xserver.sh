# Sourced by the end-to-end tests and the benchmarks that need a real X
# server: a private Xvfb on a display it picks itself and, where focus and
# repaints matter, openbox. The caller owns the folder the logs go to and
# calls stop_xserver from its own exit trap.
#
#   start_xserver DIR   Xvfb, 1280x1024 at 96 dpi, its log in DIR/xvfb.log;
#                       sets $xvfb and exports DISPLAY. Returns 1, with the
#                       log on standard error, when no server came up.
#   start_openbox DIR   openbox on that display, its log in DIR/openbox.log;
#                       sets $wm. Returns once openbox manages windows.
#   stop_xserver        openbox (if started), then the X server; safe to call
#                       when neither was started.

start_xserver() {
  local dir=$1
  # Xvfb writes its display number once it accepts clients, so parallel runs
  # and stale locks cannot collide. -noreset: by default the server resets
  # when its last client leaves, and refuses connections while it does, which
  # a quick xdpyinfo probe would trigger.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$dir/display")"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  return 0
}

start_openbox() {
  openbox --sm-disable >"$1/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  # openbox names itself before it takes its first windows: a window mapped in
  # between can stay unmapped.
  sleep 1
}

# The X server is waited for as it ends: one still shutting down removes the
# socket of the next run's server on the same display.
stop_xserver() {
  if [ -n "${wm:-}" ]; then kill "$wm" 2>/dev/null || true; fi
  wm=""
  if [ -n "${xvfb:-}" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  xvfb=""
}
