#!/usr/bin/env bash
# Compiles Calendar.rc with MinGW's windres, as a Windows build would, and
# reads the result back: the version resource carries the program's identity
# and the icon group holds the drawn icon.
# Usage: windows_resources.sh <Calendar.rc> <folder holding icon.ico>
set -euo pipefail
rc=$1
art=$2
windres=x86_64-w64-mingw32-windres
if ! command -v "$windres" >/dev/null; then
  echo "SKIP: $windres is not installed (package binutils-mingw-w64-x86-64)"
  exit 77
fi
args=()
# windres preprocesses with MinGW's gcc when there is one, else the host's cpp will do.
command -v x86_64-w64-mingw32-gcc >/dev/null || args+=(--preprocessor=cpp)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$windres" "${args[@]}" -I "$art" "$rc" -O coff -o "$work/Calendar.res.o"
"$windres" -J coff -i "$work/Calendar.res.o" -O rc -o "$work/back.rc"

fail() { echo "FAIL: $*" >&2; exit 1; }
grep -Eq 'FILEVERSION +1, *0, *0, *0' "$work/back.rc" || fail "file version is not 1.0.0.0"
grep -Eq 'PRODUCTVERSION +1, *0, *0, *0' "$work/back.rc" || fail "product version is not 1.0.0.0"
for pair in 'FileVersion|1.00' 'ProductVersion|1.00' 'InternalName|Calendar' \
            'OriginalFilename|Calendar.exe' 'ProductName|Zelvo Calendar' 'CompanyName|Zelvo Software'; do
  name=${pair%%|*}
  value=${pair#*|}
  grep -Fq "VALUE \"$name\", \"$value\"" "$work/back.rc" || fail "$name is not \"$value\""
done
# The icon group lists a 32 x 32 image in 16 colours at 4 bits per pixel.
grep -Eq '"\\040\\040\\020\\000", 1, 4,' "$work/back.rc" || fail "no 32 x 32, 16-colour icon in the resources"
echo "Calendar.rc: compiled; version 1.0.0.0 / 1.00, names and 16-colour icon present"
