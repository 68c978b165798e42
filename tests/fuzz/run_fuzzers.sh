#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), replays the kept regression inputs, then fuzzes
# each target for a bounded time from its seeds.
#
# Usage: run_fuzzers.sh SOURCE_DIR WORK_DIR [SECONDS]
#   SECONDS per target, default 30; ZELVO_FUZZ_SECONDS overrides it.
#   ZELVO_FUZZ_TARGETS="number_text goto_date" runs only those.
#
# A crash leaves its input in WORK_DIR/artifacts/TARGET/. Once the program is
# mended, copy the input into tests/fuzz/regressions/TARGET/ so that every
# later run replays it first.
set -euo pipefail

src=$(cd "${1:?usage: run_fuzzers.sh SOURCE_DIR WORK_DIR [SECONDS]}" && pwd)
work=${2:?usage: run_fuzzers.sh SOURCE_DIR WORK_DIR [SECONDS]}
seconds=${ZELVO_FUZZ_SECONDS:-${3:-30}}
cxx=${ZELVO_FUZZ_CXX:-clang++}
here=$src/tests/fuzz

if ! command -v "$cxx" >/dev/null; then
    echo "$cxx not found: install clang and libclang-rt-14-dev (listed in deps/reliability.txt)" >&2
    exit 1
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$cxx" -x c++ -fsanitize=fuzzer,address,undefined - -o /dev/null 2>/dev/null; then
    echo "$cxx cannot link libFuzzer: install libclang-rt-14-dev (listed in deps/reliability.txt)" >&2
    exit 1
fi

mkdir -p "$work/obj"
work=$(cd "$work" && pwd)
common=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fno-sanitize-recover=undefined -Wall -Wextra -Werror -I"$src")

# The program's own sources, instrumented for coverage and both sanitizers.
library=("$src"/calendar/*.cpp "$src/dialogs/GetKeyValue.cpp" "$src/dialogs/Registry_posix.cpp")
pids=()
for source in "${library[@]}"; do
    object=$work/obj/$(basename "$source" .cpp).o
    "$cxx" "${common[@]}" -fsanitize=fuzzer-no-link,address,undefined -c "$source" -o "$object" &
    pids+=($!)
    if [ ${#pids[@]} -ge 2 ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
for pid in "${pids[@]}"; do wait "$pid"; done

calendar_objects=()
for source in "$src"/calendar/*.cpp; do calendar_objects+=("$work/obj/$(basename "$source" .cpp).o"); done

# TARGET and the longest input worth trying.
declare -A max_len=([number_text]=64 [make_day_serial]=32 [goto_date]=64 [get_key_value]=1200 [month_starts]=2048)
targets=${ZELVO_FUZZ_TARGETS:-number_text make_day_serial goto_date get_key_value month_starts}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
if command -v llvm-symbolizer >/dev/null; then export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer); fi

for target in $targets; do
    objects=("${calendar_objects[@]}")
    if [ "$target" = get_key_value ]; then
        objects+=("$work/obj/GetKeyValue.o" "$work/obj/Registry_posix.o")
    fi
    binary=$work/fuzz_$target
    # The calendar's sky (calendar/Sky.cpp) links libnova.
    "$cxx" "${common[@]}" -fsanitize=fuzzer,address,undefined "$here/fuzz_$target.cpp" "${objects[@]}" -lnova \
        -o "$binary"

    regressions=$here/regressions/$target
    mkdir -p "$work/corpus/$target" "$work/artifacts/$target"
    shopt -s nullglob
    kept=("$regressions"/*)
    shopt -u nullglob
    if [ ${#kept[@]} -gt 0 ]; then
        echo "== $target: replaying ${#kept[@]} kept inputs"
        "$binary" "${kept[@]}" >"$work/$target.replay.log" 2>&1 || {
            cat "$work/$target.replay.log"
            echo "FAILED: $target fails on a kept regression input" >&2
            exit 1
        }
    fi

    echo "== $target: fuzzing for ${seconds}s"
    corpora=("$work/corpus/$target" "$here/seeds/$target")
    [ -d "$regressions" ] && corpora+=("$regressions")
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${max_len[$target]}" \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/$target/" "${corpora[@]}" \
        >"$work/$target.log" 2>&1; then
        tail -n 60 "$work/$target.log"
        echo "FAILED: $target: input kept in $work/artifacts/$target/;" \
            "replay with $binary FILE, and once mended copy it to tests/fuzz/regressions/$target/" >&2
        exit 1
    fi
    grep -E 'stat::number_of_executed_units|stat::new_units_added' "$work/$target.log" | sed "s/^/   /"
    grep -E '^Done|#[0-9]+.*DONE' "$work/$target.log" | tail -n 1 | sed "s/^/   /" || true
done
echo "All fuzz targets ran clean."
