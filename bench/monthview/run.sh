#!/usr/bin/env bash
# FillMonth against its floor, both layouts, with and without event processing
# inside the loop: medians of CPU time per fill and the ratios FillMonth/floor.
#
#   bench/monthview/run.sh [--callgrind] [BUILD_DIR] [REPETITIONS]
#
# BUILD_DIR defaults to ../build-bench beside the source tree (configured with
# -DZELVO_BENCHMARKS=ON). Google Benchmark runs the repetitions (default 15)
# of all eight cases interleaved in random order. With --callgrind, each case
# instead runs 200 fills (100 with events) under callgrind and the ratios are
# of instruction counts, which other work on the machine does not disturb.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
callgrind=0
if [[ ${1:-} == --callgrind ]]; then
    callgrind=1
    shift
fi
build=$(cd "${1:-$here/../../../build-bench}" && pwd)
reps=${2:-15}
bench=$build/bench/monthview/fillmonth_bench
[[ -x $bench ]] || { echo "no $bench: build the target fillmonth_bench" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

table() { # lines "layout events fill floor" -> table with ratios
    awk -v unit="$1" 'BEGIN {
            split("Hijri Gregorian", name, " ")
            printf "%-10s %-7s %14s %14s %7s\n", "layout", "events", "FillMonth " unit, "floor " unit, "ratio"
        }
        $3 + 0 > 0 && $4 + 0 > 0 { printf "%-10s %-7s %14.1f %14.1f %7.2f\n", name[$1 + 1], ($2 ? "yes" : "no"), $3, $4, $3 / $4; next }
        { printf "%-10s %-7s  no result (see the benchmark output)\n", name[$1 + 1], ($2 ? "yes" : "no") }'
}

if ((callgrind)); then
    command -v valgrind >/dev/null || { echo "valgrind is missing (apt-get install valgrind)" >&2; exit 1; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    count() { # who layout events iterations -> instructions per fill
        valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/out" \
            "$bench" "--count=$1,$2,$3,$4" >/dev/null 2>"$work/log" || { cat "$work/log" >&2; return 1; }
        awk -v n="$4" '/^(summary|totals):/ { print $2 / n; exit }' "$work/out"
    }
    echo "instructions per fill (callgrind), $QT_QPA_PLATFORM platform"
    for layout in 0 1; do
        for events in 0 1; do
            n=$((events ? 100 : 200))
            echo "$layout $events $(count subject $layout $events $n) $(count floor $layout $events $n)"
        done
    done | table "(Ir)"
    exit
fi

"$bench" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 2>/dev/null >"${TMPDIR:-/tmp}/fillmonth_bench.$$"
trap 'rm -f "${TMPDIR:-/tmp}/fillmonth_bench.$$"' EXIT
echo "CPU time per fill, median of $reps interleaved repetitions, $QT_QPA_PLATFORM platform"
# Lines such as "FillMonth/layout:0/events:1_median  812 us  810 us  ..."
awk '$1 ~ /_median$/ {
        split($1, part, /[\/:_]/)   # name, "layout", L, "events", E, "median"
        t[part[1], part[3], part[5]] = $4
    }
    END {
        for (l = 0; l < 2; ++l) for (e = 0; e < 2; ++e)
            print l, e, t["FillMonth", l, e], t["Floor", l, e]
    }' "${TMPDIR:-/tmp}/fillmonth_bench.$$" | table "(us)"
