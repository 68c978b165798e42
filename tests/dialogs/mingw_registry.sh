#!/usr/bin/env bash
# Builds the Windows registry backend and the lookup with MinGW-w64 and links
# them against advapi32, so the Windows-only code is checked on every system.
# Usage: mingw_registry.sh SOURCE_DIR
set -euo pipefail

src=${1:?usage: mingw_registry.sh SOURCE_DIR}
cxx=${MINGW_CXX:-x86_64-w64-mingw32-g++}

if ! command -v "$cxx" >/dev/null; then
    echo "$cxx not found: install g++-mingw-w64-x86-64 (listed in deps/about.txt)" >&2
    exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

flags=(-std=c++20 -Wall -Wextra -Werror -I"$src")
"$cxx" "${flags[@]}" -c "$src/dialogs/Registry_win.cpp" -o "$out/Registry_win.o"
"$cxx" "${flags[@]}" -c "$src/dialogs/GetKeyValue.cpp" -o "$out/GetKeyValue.o"

# A caller of the lookup, so that linking proves every registry call resolves.
cat > "$out/main.cpp" <<'CPP'
#include "dialogs/SysInfo.h"
#include <cstdio>
using namespace zelvo::dialogs;
int main()
{
    std::string path;
    const bool found = GetKeyValue(registry::LocalMachine, SysInfoKey, SysInfoValue, path);
    std::printf("%d %s\n", found ? 1 : 0, path.c_str());
}
CPP
"$cxx" "${flags[@]}" -c "$out/main.cpp" -o "$out/main.o"
"$cxx" -static "$out/main.o" "$out/Registry_win.o" "$out/GetKeyValue.o" -ladvapi32 -o "$out/lookup.exe"

imports=$(x86_64-w64-mingw32-objdump -p "$out/lookup.exe")
for import in RegOpenKeyExA RegQueryValueExA RegCloseKey; do
    if ! grep -qw "$import" <<<"$imports"; then
        echo "lookup.exe does not import $import" >&2
        exit 1
    fi
done
echo "Windows registry backend compiles and links: imports RegOpenKeyExA, RegQueryValueExA, RegCloseKey"
