#!/usr/bin/env bash
# Compiles the generated Calendar.rc with MinGW's windres, as a Windows build
# would, and reads the result back: the version resource carries the
# program's identity and the icon group holds the drawn icon. The same
# template is then made for other versions, to check how a version becomes the
# four resource numbers and the "MAJOR.MM" text, and which versions are refused.
# Usage: windows_resources.sh <cmake> <VersionedFiles.cmake> <build's Calendar.rc> <project version> <folder holding icon.ico>
set -euo pipefail
cmake=$1
generator=$2
built_rc=$3
project_version=$4
art=$5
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
fail() { echo "FAIL: $*" >&2; exit 1; }

# compile <rc> <folder>: <folder>/back.rc is the compiled resource read back as text.
compile() {
  mkdir -p "$2"
  "$windres" "${args[@]}" -I "$art" "$1" -O coff -o "$2/res.o" || fail "windres could not compile $1"
  "$windres" -J coff -i "$2/res.o" -O rc -o "$2/back.rc"
}

# check <back.rc> <what> <numbers a,b,c,d> <text>
check() {
  local back=$1 what=$2 numbers=$3 text=$4
  local pattern=${numbers//,/, *}
  grep -Eq "^ *FILEVERSION +$pattern *\$" "$back" || fail "$what: file version is not $numbers"
  grep -Eq "^ *PRODUCTVERSION +$pattern *\$" "$back" || fail "$what: product version is not $numbers"
  for pair in "FileVersion|$text" "ProductVersion|$text" 'InternalName|Calendar' \
              'OriginalFilename|Calendar.exe' 'ProductName|Zelvo Calendar' 'CompanyName|Zelvo Software'; do
    local name=${pair%%|*} value=${pair#*|}
    grep -Fq "VALUE \"$name\", \"$value\"" "$back" || fail "$what: $name is not \"$value\""
  done
}

# The build's own resource script is the template made for the project's version.
"$cmake" -DVERSION="$project_version" -DOUT="$work/project" -P "$generator" ||
  fail "the template cannot be made for the project's version $project_version"
cmp -s "$built_rc" "$work/project/Calendar.rc" ||
  fail "$built_rc differs from the template made for version $project_version"
compile "$built_rc" "$work/built"
# The icon group lists a 32 x 32 image in 16 colours at 4 bits per pixel.
grep -Eq '"\\040\\040\\020\\000", 1, 4,' "$work/built/back.rc" || fail "no 32 x 32, 16-colour icon in the resources"

# version -> resource numbers and the text of FileVersion and ProductVersion.
cases=(
  "1.0.0     1,0,0,0    1.00"
  "2.5.3     2,5,3,0    2.05"
  "3.4       3,4,0,0    3.04"
  "10.12.7.9 10,12,7,9  10.12"
  "1.07.0    1,7,0,0    1.07"
)
for row in "${cases[@]}"; do
  read -r version numbers text <<<"$row"
  "$cmake" -DVERSION="$version" -DOUT="$work/$version" -P "$generator" >/dev/null ||
    fail "the template cannot be made for version $version"
  compile "$work/$version/Calendar.rc" "$work/$version"
  check "$work/$version/back.rc" "version $version" "$numbers" "$text"
  grep -Fq "<release version=\"$version\"" "$work/$version/org.zelvo.Calendar.metainfo.xml" ||
    fail "version $version: the metainfo's release is not $version"
done

# Versions a Windows version resource cannot carry are refused at configure time.
refused=(
  "1.100.0|two digits"
  "1.2.70000|65535"
  "70000.0.0|65535"
  "1|MAJOR.MINOR"
  "1.0-beta|MAJOR.MINOR"
)
for row in "${refused[@]}"; do
  version=${row%%|*}
  reason=${row#*|}
  if "$cmake" -DVERSION="$version" -DOUT="$work/refused" -P "$generator" >"$work/log" 2>&1; then
    fail "version $version was accepted"
  fi
  tr -s ' \n' ' ' <"$work/log" | grep -Fq "$reason" || { cat "$work/log" >&2; fail "version $version: no '$reason' in the message"; }
done
echo "Calendar.rc: the build's resources compile, with the version of project $project_version, names and 16-colour icon;" \
  "${#cases[@]} versions made and read back, ${#refused[@]} refused"
