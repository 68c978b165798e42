#!/usr/bin/env bash
# Builds the executable's start for Windows with MinGW-w64: the Qt-free
# converter and the seam that loads the program library with LoadLibraryW.
# A stand-in library that only prints its arguments takes the program's
# place. Under Wine, when there is one, a conversion must be answered by the
# executable itself with the settings QSettings keeps in the registry, and any
# other run, or one with settings it cannot be sure of, must reach the library.
# Skipped (77) where the Windows build's cache holds no libnova for MinGW.
# Usage: mingw_start.sh SOURCE_DIR
set -euo pipefail

src=${1:?usage: mingw_start.sh SOURCE_DIR}
cxx=${MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
command -v "$cxx" >/dev/null || { echo "$cxx not found: install g++-mingw-w64-x86-64-posix (deps/windows.txt)" >&2; exit 1; }

# The calendar works the Sun and the Moon out with libnova, which the Windows
# build makes for MinGW into its cache (packaging/windows/build).
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zelvo-windows
nova=$(sed -n 's/^LIBNOVA=//p' "$cache/current" 2>/dev/null || true)
[[ -n $nova && -f $nova/include/libnova/libnova.h ]] ||
    { echo "SKIP: libnova for Windows is not in $cache: packaging/windows/build makes it"; exit 77; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
[[ -n ${KEEP:-} ]] && trap - EXIT && echo "kept $out"
mkdir -p "$out/include"
for layer in calendar model cli app; do
    mkdir -p "$out/include/$layer"
    ln -s "$src/$layer" "$out/include/$layer/$layer"
done
flags=(-std=c++20 -O1 -Wall -Wextra -Werror -I"$out/include/calendar" -I"$out/include/model" -I"$out/include/cli"
       -isystem "$nova/include" -DNOMINMAX -DUNICODE -D_UNICODE)
objects=()
for f in "$src"/calendar/*.cpp "$src"/model/*.cpp "$src"/cli/Conversion.cpp "$src"/cli/QuickStart.cpp \
    "$src"/cli/SavedSettings.cpp "$src"/cli/Platform_win.cpp "$src"/app/Start.cpp; do
    o="$out/$(basename "$(dirname "$f")")_$(basename "$f" .cpp).o"
    "$cxx" "${flags[@]}" -DZELVO_PROGRAM_LIBRARY='"zelvo-calendar.dll"' -c "$f" -o "$o" &
    objects+=("$o")
    (( $(jobs -r | wc -l) < 2 )) || wait -n
done
wait
# Fully static here so that Wine needs no MinGW DLLs beside it; the real
# program links the C++ runtime in the same way (CMakeLists.txt).
"$cxx" -static "${objects[@]}" "$nova/lib/libnova.a" -lshell32 -ladvapi32 -o "$out/Calendar.exe"

cat >"$out/stand_in.cpp" <<'CPP'
#include <cstdio>
extern "C" __declspec(dllexport) int zelvo_program_main(int argc, char** argv)
{
    std::printf("program library:");
    for (int i = 1; i < argc; ++i)
        std::printf(" %s", argv[i]);
    std::printf("\n");
    return 3;
}
CPP
"$cxx" -shared -static "$out/stand_in.cpp" -o "$out/zelvo-calendar.dll"

imports=$(x86_64-w64-mingw32-objdump -p "$out/Calendar.exe")
for import in LoadLibraryW GetProcAddress GetModuleFileNameW; do
    grep -qw "$import" <<<"$imports" || { echo "Calendar.exe does not import $import" >&2; exit 1; }
done
if grep -qi 'qt6' <<<"$imports"; then
    echo "Calendar.exe imports Qt" >&2
    exit 1
fi
echo "Calendar.exe builds for Windows without Qt and imports LoadLibraryW, GetProcAddress, GetModuleFileNameW"

if ! command -v wine >/dev/null; then
    echo "no wine: the Windows program was built, not run"
    exit 0
fi
export WINEPREFIX="$out/wine" WINEDEBUG=-all DISPLAY=
# The first line of the answer, whatever the status.
run() { (wine "$out/Calendar.exe" "$@" 2>/dev/null || true) | tr -d '\r' | head -1; }
answer=$(run --convert=2025-03-01)
[[ $answer == "Saturday 1 Ramadan 1446 / 1 March 2025" ]] || { echo "--convert answered: $answer" >&2; exit 1; }
set +e
other=$(wine "$out/Calendar.exe" --help 2>/dev/null | tr -d '\r')
status=${PIPESTATUS[0]}
set -e
[[ $other == "program library: --help" && $status == 3 ]] ||
    { echo "--help gave \"$other\" and status $status, not the library's answer" >&2; exit 1; }
# Saved settings in the registry, as QSettings writes them: civil, shifted by one.
key='HKCU\Software\Zelvo\Zelvo Calendar\hijri'
wine reg add "$key" /v method /t REG_SZ /d civil /f >/dev/null 2>&1
wine reg add "$key" /v shift /t REG_DWORD /d 1 /f >/dev/null 2>&1
answer=$(run --convert=2025-03-29)
[[ $answer == "Saturday 30 Ramadan 1446 / 29 March 2025" ]] ||
    { echo "--convert with civil and a shift of 1 saved answered: $answer" >&2; exit 1; }
wine reg add "$key" /v method /t REG_SZ /d bogus /f >/dev/null 2>&1
answer=$(run --convert=2025-03-29)
[[ $answer == "program library: --convert=2025-03-29" ]] ||
    { echo "a bad saved method was not left to the program library: $answer" >&2; exit 1; }
echo "under Wine: --convert answered by Calendar.exe with the registry's settings; --help and bad settings by the program library"
