#!/usr/bin/env bash
# Start-up with the user's events against start-up without, in the same run:
# the program from launch to its first painted frame (ZELVO_FIRST_PAINT_MARKER,
# the offscreen platform), alternately with an events file of N events and
# with an empty one, RUNS times each after one unmeasured run of each; then
# once each under callgrind, instructions to that frame, which other work on
# the machine does not disturb. Prints the medians and the ratios.
#
#   bench/events/run.sh [BUILD_DIR] [RUNS] [N]
#
# BUILD_DIR defaults to build-test; RUNS to 21; N to 1000. valgrind is needed
# for the instruction counts (apt-get install valgrind); without it they are
# left out.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../../build-test}" && pwd)
runs=${2:-21}
count=${3:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ZELVO_FIRST_PAINT_MARKER=1 ZELVO_EXIT_AFTER_PAINT=1
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
"$here/make_events.py" "$count" "$work/many.ics"
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Zelvo//benchmark//EN\r\nEND:VCALENDAR\r\n' >"$work/none.ics"

# Milliseconds from launch to the first painted frame.
run() {
    local start=${EPOCHREALTIME/./} painted
    ZELVO_EVENTS_FILE=$work/$1.ics "$build/Calendar" >/dev/null 2>"$work/err"
    painted=$(awk '$1 == "first-paint-us" { print $2; exit }' "$work/err")
    [[ -n $painted ]] || { echo "no first-paint marker:" >&2; cat "$work/err" >&2; return 1; }
    awk -v us=$((painted - start)) 'BEGIN { printf "%.1f\n", us / 1000 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

run many >/dev/null
run none >/dev/null
: >"$work/many.ms"
: >"$work/none.ms"
for _ in $(seq "$runs"); do
    run many >>"$work/many.ms"
    run none >>"$work/none.ms"
done
many=$(median <"$work/many.ms")
none=$(median <"$work/none.ms")
echo "first painted frame, medians of $runs: $count events $many ms, none $none ms, ratio $(ratio "$many" "$none")"

if command -v valgrind >/dev/null; then
    instructions() {
        ZELVO_EVENTS_FILE=$work/$1.ics valgrind --tool=callgrind --callgrind-out-file="$work/out" \
            "$build/Calendar" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; return 1; }
        awk '/^(summary|totals):/ { print $2 / 1e6; exit }' "$work/out"
    }
    many=$(instructions many)
    none=$(instructions none)
    echo "instructions to the first frame (millions): $count events $many, none $none, ratio $(ratio "$many" "$none")"
fi
