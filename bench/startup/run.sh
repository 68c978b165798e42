#!/usr/bin/env bash
# Start-up of the program against two baselines, run alternately in the same
# session: a bare Qt window with the same labels, and Qt's own month widget
# (QCalendarWidget) showing the Hijri calendar in Arabic. Time from launch to
# the first painted frame and peak memory (maximum resident set size), medians
# and the program's ratio to each baseline.
#
#   bench/startup/run.sh [--xvfb] [--callgrind] [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to ../build-bench beside the source tree and must hold
# Calendar, bench/startup/bare_window and bench/startup/qt_calendar_widget
# (configured with -DZELVO_BENCHMARKS=ON). RUNS (default 21) runs of each,
# after one unmeasured warm-up run of each. Without --xvfb all run on the
# offscreen platform; with it, on a real X server (Xvfb) through the xcb
# platform. With --callgrind, one run of each under callgrind instead:
# instructions from exec to the first frame (loading and start-up code
# included, waiting on the disk and the kernel not).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
platform=${QT_QPA_PLATFORM:-offscreen}
xserver=0
if [[ ${1:-} == --xvfb ]]; then
    xserver=1
    platform=xcb
    shift
    for tool in Xvfb xdpyinfo; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (deps/test.txt)" >&2; exit 1; }
    done
fi
callgrind=0
if [[ ${1:-} == --callgrind ]]; then
    callgrind=1
    shift
fi
build=$(cd "${1:-$here/../../../build-bench}" && pwd)
runs=${2:-21}
# The program first; the ratios are its figures over each baseline's.
names=("Calendar" "bare window" "QCalendarWidget")
programs=("$build/Calendar" "$build/bench/startup/bare_window" "$build/bench/startup/qt_calendar_widget")
for p in "${programs[@]}"; do
    [[ -x $p ]] || { echo "build $build has no $p (configure with -DZELVO_BENCHMARKS=ON and build it)" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

source "$here/../../scripts/xserver.sh"
work=$(mktemp -d)
trap 'stop_xserver; rm -rf "$work"' EXIT
if ((xserver)); then start_xserver "$work" || exit 1; fi

# One run: prints "milliseconds-to-first-paint max-rss-KiB".
measure() {
    local start=${EPOCHREALTIME/./}
    QT_QPA_PLATFORM=$platform ZELVO_FIRST_PAINT_MARKER=1 ZELVO_EXIT_AFTER_PAINT=1 \
        /usr/bin/time -v -o "$work/time" "$1" 2>"$work/err" >/dev/null || { cat "$work/err" >&2; return 1; }
    local painted rss
    painted=$(awk '$1 == "first-paint-us" { print $2; exit }' "$work/err")
    rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
    [[ -n $painted && -n $rss ]] || { echo "no first-paint marker from $1" >&2; cat "$work/err" >&2; return 1; }
    echo "$(( (painted - start) / 1000 )).$(printf '%03d' $(( (painted - start) % 1000 ))) $rss"
}

# The table: one row of figures for the three programs and the two ratios.
header() {
    printf '%-28s %10s %12s %16s %10s %16s\n' "" "${names[0]}" "${names[1]}" "${names[2]}" "Cal/bare" "Cal/QCalWidget"
}
row() { # label format a b c
    printf "%-28s %10$2 %12$2 %16$2 %10.2f %16.2f\n" "$1" "$3" "$4" "$5" \
        "$(awk -v a="$3" -v b="$4" 'BEGIN { print a / b }')" "$(awk -v a="$3" -v b="$5" 'BEGIN { print a / b }')"
}

if ((callgrind)); then
    command -v valgrind >/dev/null || { echo "valgrind is missing (apt-get install valgrind)" >&2; exit 1; }
    instructions() {
        QT_QPA_PLATFORM=$platform ZELVO_FIRST_PAINT_MARKER=1 ZELVO_EXIT_AFTER_PAINT=1 \
            valgrind --tool=callgrind --callgrind-out-file="$work/out" "$1" >/dev/null 2>"$work/err" ||
            { cat "$work/err" >&2; return 1; }
        awk '/^(summary|totals):/ { print $2 / 1e6; exit }' "$work/out"
    }
    ir=()
    for p in "${programs[@]}"; do ir+=("$(instructions "$p")"); done
    echo "platform: $platform, instructions to the first frame (callgrind)"
    header
    row "instructions (millions)" .1f "${ir[@]}"
    exit
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for p in "${programs[@]}"; do measure "$p" >/dev/null; done
for k in 0 1 2; do : >"$work/runs$k"; done
for ((i = 0; i < runs; ++i)); do
    # Rotate which goes first, so that none always follows the same one.
    for ((j = 0; j < 3; ++j)); do
        k=$(((i + j) % 3))
        measure "${programs[k]}" >>"$work/runs$k"
    done
done

ms=() kb=()
for k in 0 1 2; do
    ms+=("$(cut -d' ' -f1 "$work/runs$k" | median)")
    kb+=("$(cut -d' ' -f2 "$work/runs$k" | median)")
done
echo "platform: $platform, $runs runs of each, medians"
header
row "first painted frame (ms)" .1f "${ms[@]}"
row "peak memory (max RSS, KiB)" .0f "${kb[@]}"
