#!/usr/bin/env bash
# The windowless modes, each against a baseline measured in the same run:
#   - `Calendar --convert=2025-03-01` against a bare QCoreApplication program
#     (bare_core) that prints one line: wall time from launch to exit and
#     peak memory, medians of alternating runs; the same bare program linked
#     with Qt Widgets too (bare_core_widgets) shows what loading the libraries
#     alone costs;
#   - `Calendar --ics` of 100 Hijri years (AH 1447-1546), the same way;
#   - in process (ics_bench): the export of 100 years with every observance
#     on against the same events written as plain text lines, medians of
#     Google Benchmark repetitions.
#
#   bench/headless/run.sh [--callgrind] [BUILD_DIR] [RUNS] [REPETITIONS]
#
# With --callgrind, one run of each program under callgrind instead:
# instructions from exec to exit, the dynamic loader's work included.
#
# BUILD_DIR defaults to ../build-bench beside the source tree and must hold
# Calendar, bench/headless/bare_core and bench/headless/ics_bench (configured
# with -DZELVO_BENCHMARKS=ON). RUNS (default 31) runs of each program after
# one unmeasured run of each; REPETITIONS (default 15) of each benchmark.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
callgrind=0
if [[ ${1:-} == --callgrind ]]; then
    callgrind=1
    shift
fi
build=$(cd "${1:-$here/../../../build-bench}" && pwd)
runs=${2:-31}
reps=${3:-15}
program=$build/Calendar
bare=$build/bench/headless/bare_core
widgets=$build/bench/headless/bare_core_widgets
bench=$build/bench/headless/ics_bench
for f in "$program" "$bare" "$widgets" "$bench"; do
    [[ -x $f ]] || { echo "no $f: build Calendar bare_core bare_core_widgets ics_bench with -DZELVO_BENCHMARKS=ON" >&2; exit 1; }
done
command -v idate >/dev/null || { echo "idate is missing (apt-get install itools)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display at all: the windowless modes must not need one.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# One run: prints "milliseconds max-rss-KiB".
measure() {
    local start end rss
    start=${EPOCHREALTIME/./}
    /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; return 1; }
    end=${EPOCHREALTIME/./}
    rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time")
    echo "$(( (end - start) / 1000 )).$(printf '%03d' $(( (end - start) % 1000 ))) $rss"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

convert=("$program" --convert=2025-03-01)
export_ics=("$program" "--ics=$work/holidays.ics" --from=1447 --to=1546)
baseline=("$bare" 2025-03-01)
linked=("$widgets" 2025-03-01)

if ((callgrind)); then
    command -v valgrind >/dev/null || { echo "valgrind is missing (apt-get install valgrind)" >&2; exit 1; }
    instructions() {
        valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >/dev/null 2>"$work/err" ||
            { cat "$work/err" >&2; return 1; }
        awk '/^(summary|totals):/ { print $2; exit }' "$work/out"
    }
    b_ir=$(instructions "${baseline[@]}")
    echo "instructions from exec to exit (callgrind), no display"
    printf '%-44s %14s %8s\n' "" "millions" "ratio"
    i_ir=$(instructions idate --umm_alqura)
    c_ir=$(instructions "${convert[@]}")
    printf '%-44s %14.3f\n' "idate --umm_alqura" "$(awk -v v="$i_ir" 'BEGIN { print v / 1e6 }')"
    printf '%-44s %14.3f %8.2f   (ratio to idate)\n' "Calendar --convert=2025-03-01" \
        "$(awk -v v="$c_ir" 'BEGIN { print v / 1e6 }')" "$(awk -v a="$c_ir" -v b="$i_ir" 'BEGIN { print a / b }')"
    for n in bare linked convert ics; do
        case $n in
        bare) label="bare_core (QCoreApplication, one line)"; ir=$b_ir ;;
        linked) label="bare_core_widgets (the same, Widgets linked)"; ir=$(instructions "${linked[@]}") ;;
        convert) label="Calendar --convert=2025-03-01"; ir=$(instructions "${convert[@]}") ;;
        ics) label="Calendar --ics, AH 1447-1546"; ir=$(instructions "${export_ics[@]}") ;;
        esac
        printf '%-44s %14.1f %8.2f\n' "$label" "$(awk -v v="$ir" 'BEGIN { print v / 1e6 }')" \
            "$(awk -v a="$ir" -v b="$b_ir" 'BEGIN { print a / b }')"
    done
    exit
fi

measure "${convert[@]}" >/dev/null
measure "${export_ics[@]}" >/dev/null
measure "${baseline[@]}" >/dev/null
measure "${linked[@]}" >/dev/null
names=(convert ics bare linked)
for n in "${names[@]}"; do : >"$work/$n"; done
for ((i = 0; i < runs; ++i)); do
    # Rotate the order, so that none always follows another.
    for ((k = 0; k < 4; ++k)); do
        n=${names[(i + k) % 4]}
        case $n in
        convert) measure "${convert[@]}" >>"$work/convert" ;;
        ics) measure "${export_ics[@]}" >>"$work/ics" ;;
        bare) measure "${baseline[@]}" >>"$work/bare" ;;
        linked) measure "${linked[@]}" >>"$work/linked" ;;
        esac
    done
done
events=$(grep -c '^BEGIN:VEVENT' "$work/holidays.ics")

b_ms=$(cut -d' ' -f1 "$work/bare" | median)
b_kb=$(cut -d' ' -f2 "$work/bare" | median)
echo "processes: $runs runs of each, medians, no display"
printf '%-44s %10s %10s %10s %10s\n' "" "ms" "ratio" "max RSS KiB" "ratio"
row() {
    local ms kb
    ms=$(cut -d' ' -f1 "$work/$2" | median)
    kb=$(cut -d' ' -f2 "$work/$2" | median)
    printf '%-44s %10.2f %10.2f %10.0f %10.2f\n' "$1" "$ms" "$(awk -v a="$ms" -v b="$b_ms" 'BEGIN { print a / b }')" \
        "$kb" "$(awk -v a="$kb" -v b="$b_kb" 'BEGIN { print a / b }')"
}
row "bare_core (QCoreApplication, one line)" bare
row "bare_core_widgets (the same, Widgets linked)" linked
row "Calendar --convert=2025-03-01" convert
row "Calendar --ics, AH 1447-1546 ($events events)" ics

echo
echo "one conversion against idate: $runs runs of each in rotation, medians, launch to exit"
"$here/interleave.py" "$runs" idate --umm_alqura -- "${convert[@]}" >"$work/idate"
i_ms=$(awk 'NR == 1 { print $1 }' "$work/idate")
c_ms=$(awk 'NR == 2 { print $1 }' "$work/idate")
printf '%-44s %10.3f ms\n' "idate --umm_alqura" "$i_ms"
printf '%-44s %10.3f ms   ratio %.2f\n' "Calendar --convert=2025-03-01" "$c_ms" \
    "$(awk -v a="$c_ms" -v b="$i_ms" 'BEGIN { print a / b }')"

# 200,000 dates, half Gregorian and half Hijri, a few of them impossible.
dates=200000
awk -v n=$dates 'BEGIN { srand(1); for (i = 0; i < n; ++i) {
    if (i % 2) printf "%04d-%02d-%02d\n", 1900 + int(rand() * 200), 1 + int(rand() * 12), 1 + int(rand() * 28)
    else printf "%04d-%02d-%02dh\n", 1320 + int(rand() * 240), 1 + int(rand() * 12), 1 + int(rand() * 30) } }' >"$work/dates"
batch_runs=$(( runs < 11 ? runs : 11 ))
echo
echo "the batch: $dates dates on standard input, $batch_runs runs of each in rotation, medians"
"$here/interleave.py" "$batch_runs" --stdin "$work/dates" "$program" --convert=- -- "$program" --convert=- --json \
    >"$work/batch"
for k in 1 2; do
    ms=$(awk -v k=$k 'NR == k { print $1 }' "$work/batch")
    label=$([[ $k == 1 ]] && echo "Calendar --convert=- (lines)" || echo "Calendar --convert=- --json")
    printf '%-44s %10.1f ms   %9.0f dates/s   %6.0f x one idate a date\n' "$label" "$ms" \
        "$(awk -v n=$dates -v t="$ms" 'BEGIN { print n / (t / 1000) }')" \
        "$(awk -v n=$dates -v t="$ms" -v i="$i_ms" 'BEGIN { print (n / (t / 1000)) / (1000 / i) }')"
done

echo
echo "in process: $reps repetitions, medians (real time)"
"$bench" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { n = $1; gsub(/"/, "", n); sub(/_median$/, "", n); sub(/\/real_time$/, "", n); t[n] = $3; e[n] = $NF }
        END {
            printf "%-52s %10.2f ms   (%d events)\n", "events of 100 years (model)", t["Events"], e["Events"]
            printf "%-52s %10.2f ms\n", "iCalendar text (libical, refolded)", t["ICalendarText"]
            printf "%-52s %10.2f ms   ratio %.2f\n", "plain text lines of the same events", t["PlainTextLines"], t["ICalendarText"] / t["PlainTextLines"]
            printf "%-52s %10.2f ms\n", "whole export: events, iCalendar text, atomic save", t["WholeExport"]
            printf "%-52s %10.2f ms   ratio %.2f\n", "the same as plain text, same save", t["WholePlainText"], t["WholeExport"] / t["WholePlainText"]
        }'
