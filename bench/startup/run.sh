#!/usr/bin/env bash
# Start-up of the program against a bare Qt window with the same labels, run
# alternately in the same session: time from launch to the first painted frame
# and peak memory (maximum resident set size), medians and ratios.
#
#   bench/startup/run.sh [--xvfb] [--callgrind] [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to ../build-bench beside the source tree and must hold
# Calendar and bench/startup/bare_window (configured with -DZELVO_BENCHMARKS=ON).
# RUNS (default 21) runs of each, after one unmeasured warm-up run of each.
# Without --xvfb both run on the offscreen platform; with it, on a real X
# server (Xvfb) through the xcb platform. With --callgrind, one run of each
# under callgrind instead: instructions from exec to the first frame (loading
# and start-up code included, waiting on the disk and the kernel not).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
platform=${QT_QPA_PLATFORM:-offscreen}
if [[ ${1:-} == --xvfb ]]; then
    shift
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
    exec env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$here/run.sh" "$@"
fi
callgrind=0
if [[ ${1:-} == --callgrind ]]; then
    callgrind=1
    shift
fi
build=$(cd "${1:-$here/../../../build-bench}" && pwd)
runs=${2:-21}
program=$build/Calendar
bare=$build/bench/startup/bare_window
[[ -x $program && -x $bare ]] || { echo "build $build has no Calendar or bench/startup/bare_window" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

if ((callgrind)); then
    command -v valgrind >/dev/null || { echo "valgrind is missing (apt-get install valgrind)" >&2; exit 1; }
    instructions() {
        QT_QPA_PLATFORM=$platform ZELVO_FIRST_PAINT_MARKER=1 ZELVO_EXIT_AFTER_PAINT=1 \
            valgrind --tool=callgrind --callgrind-out-file="$work/out" "$1" >/dev/null 2>"$work/err" ||
            { cat "$work/err" >&2; return 1; }
        awk '/^(summary|totals):/ { print $2; exit }' "$work/out"
    }
    p_ir=$(instructions "$program")
    b_ir=$(instructions "$bare")
    echo "platform: $platform, instructions to the first frame (callgrind)"
    printf '%-28s %12s %12s %8s\n' "" "Calendar" "bare window" "ratio"
    printf '%-28s %12.1f %12.1f %8.2f\n' "instructions (millions)" "$(awk -v v="$p_ir" 'BEGIN { print v / 1e6 }')" \
        "$(awk -v v="$b_ir" 'BEGIN { print v / 1e6 }')" "$(awk -v a="$p_ir" -v b="$b_ir" 'BEGIN { print a / b }')"
    exit
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure "$program" >/dev/null
measure "$bare" >/dev/null
: >"$work/program"
: >"$work/bare"
for ((i = 0; i < runs; ++i)); do
    # Alternate which goes first, so neither always follows the other.
    if ((i % 2)); then
        measure "$bare" >>"$work/bare"
        measure "$program" >>"$work/program"
    else
        measure "$program" >>"$work/program"
        measure "$bare" >>"$work/bare"
    fi
done

p_ms=$(cut -d' ' -f1 "$work/program" | median)
b_ms=$(cut -d' ' -f1 "$work/bare" | median)
p_kb=$(cut -d' ' -f2 "$work/program" | median)
b_kb=$(cut -d' ' -f2 "$work/bare" | median)
echo "platform: $platform, $runs runs of each, medians"
printf '%-28s %12s %12s %8s\n' "" "Calendar" "bare window" "ratio"
printf '%-28s %12.1f %12.1f %8.2f\n' "first painted frame (ms)" "$p_ms" "$b_ms" "$(echo "$p_ms $b_ms" | awk '{ print $1 / $2 }')"
printf '%-28s %12.0f %12.0f %8.2f\n' "peak memory (max RSS, KiB)" "$p_kb" "$b_kb" "$(echo "$p_kb $b_kb" | awk '{ print $1 / $2 }')"
