#!/usr/bin/env bash
# Wake-ups of the idle program against an idle bare Qt window: each started
# in turn on a real X server (Xvfb, xcb platform), left alone to settle, then
# its voluntary context switches (each one a wait for something: a timer, a
# socket, the X server) counted over SECONDS of idleness. The program runs as a
# window and, under trayer, in the tray. Figures for the main thread (the one
# /proc/PID/status reports) and for all threads together.
#
#   bench/idle/run.sh [BUILD_DIR] [SECONDS] [ROUNDS] [SETTLE]
#
# BUILD_DIR defaults to ../build-bench beside the source tree and must hold
# Calendar and bench/startup/bare_window (configured with
# -DZELVO_BENCHMARKS=ON). SECONDS defaults to 60, ROUNDS (each program once
# per round, in rotation) to 3, SETTLE (seconds between start and counting)
# to 10.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../../../build-bench}" && pwd)
seconds=${2:-60}
rounds=${3:-3}
settle=${4:-10}
for tool in Xvfb xdpyinfo xdotool trayer; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (deps/test.txt)" >&2; exit 1; }
done
names=("Calendar, window" "Calendar --tray, under trayer" "bare window")
commands=("$build/Calendar" "$build/Calendar --tray" "$build/bench/startup/bare_window")
for c in "${commands[@]}"; do
    [[ -x ${c%% *} ]] || { echo "build $build has no ${c%% *} (configure with -DZELVO_BENCHMARKS=ON)" >&2; exit 1; }
done

source "$here/../../scripts/xserver.sh"
work=$(mktemp -d)
cleanup() {
    for p in "${program:-}" "${tray:-}"; do [[ -n $p ]] && kill "$p" 2>/dev/null || true; done
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT

start_xserver "$work" || exit 1
trayer --edge top --align right --widthtype request --height 24 --SetDockType false --SetPartialStrut false \
    >"$work/trayer.log" 2>&1 &
tray=$!
# The pointer in a corner, away from every window: nothing to hover.
sleep 1
xdotool mousemove 1279 1023

# Voluntary context switches of each thread: "thread-id count" lines.
switches() {
    local t
    for t in /proc/"$1"/task/*; do
        echo "${t##*/} $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status" 2>/dev/null)"
    done
}

measure() { # command; prints "main-thread all-threads" switches over the idle time
    XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb $1 >"$work/out" 2>&1 &
    program=$!
    sleep "$settle"
    kill -0 "$program" 2>/dev/null || { cat "$work/out" >&2; return 1; }
    switches "$program" >"$work/before"
    sleep "$seconds"
    switches "$program" >"$work/after"
    kill "$program"
    wait "$program" 2>/dev/null || true
    # The main thread's id is the process's; a thread started meanwhile counts
    # whole; one that ended meanwhile is lost, so those are counted too.
    awk -v main="$program" 'NR == FNR { was[$1] = $2; n++; next }
        { d = $2 - was[$1]; all += d; if ($1 == main) m = d; if ($1 in was) kept++ }
        END { print m, all, n - kept }' "$work/before" "$work/after"
    program=""
}

for k in 0 1 2; do : >"$work/runs$k"; done
for ((i = 0; i < rounds; ++i)); do
    for ((j = 0; j < 3; ++j)); do
        k=$(((i + j) % 3))
        measure "${commands[k]}" >>"$work/runs$k"
    done
done

echo "voluntary context switches over $seconds idle seconds, after $settle to settle; $rounds runs of each"
printf '%-32s %-24s %-24s %s\n' "" "main thread, each run" "all threads, each run" "threads that ended"
for k in 0 1 2; do
    printf '%-32s %-24s %-24s %s\n' "${names[k]}" "$(cut -d' ' -f1 "$work/runs$k" | paste -sd' ')" \
        "$(cut -d' ' -f2 "$work/runs$k" | paste -sd' ')" "$(cut -d' ' -f3 "$work/runs$k" | paste -sd' ')"
done
