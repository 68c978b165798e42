#!/usr/bin/env bash
# Builds the program and all its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own, then runs the
# whole suite there but for the stages (this one, the fuzzers, the package),
# which carry the ctest label "stage", and the Windows program's tests (label
# "windows"), which build with MinGW and run under Wine, where no sanitizer is.
#
# Usage: run_sanitized.sh SOURCE_DIR BUILD_DIR [ctest arguments...]
# Leaks count as failures; lsan.supp beside this script silences leaks that
# third-party libraries keep for the process's lifetime, and nothing else.
set -euo pipefail

src=$(cd "${1:?usage: run_sanitized.sh SOURCE_DIR BUILD_DIR}" && pwd)
build=${2:?usage: run_sanitized.sh SOURCE_DIR BUILD_DIR}
shift 2
here=$src/tests/sanitizers
jobs=${ZELVO_SANITIZE_JOBS:-2}

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVO_SANITIZE=ON \
    -DZELVO_TESTS=ON -DZELVO_BENCHMARKS=OFF >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log"
    exit 1
}
start=$(date +%s)
cmake --build "$build" -j"$jobs" >"$build.build.log" 2>&1 || {
    tail -n 80 "$build.build.log"
    exit 1
}
echo "Sanitized build: $(($(date +%s) - start)) s"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:check_initialization_order=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
if command -v llvm-symbolizer >/dev/null; then export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer); fi

cd "$build"
ctest --output-on-failure -j"$jobs" -LE "stage|windows" "$@"
