#!/usr/bin/env bash
# Every tracked C++ source and header is formatted as the checked-in
# .clang-format says. Generated tables (*.inc) are left as their generator
# writes them. Fix what this reports with: clang-format -i FILE...
# Usage: clang_format.sh <clang-format> <source folder>
set -euo pipefail
clang_format=$1
src=$2
# The style is written for clang-format 14; other versions lay out some code
# differently, so their verdict would not be this project's.
major=$("$clang_format" --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
if [ "$major" != 14 ]; then
  echo "SKIP: $("$clang_format" --version) is not clang-format 14, which the style is written for"
  exit 77
fi
if ! git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIP: $src is not a git checkout, so there is no list of tracked files"
  exit 77
fi

cd "$src"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | grep -Ev '\.inc(\.|$)')
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: git lists no C++ files in $src" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# --Werror makes every place that would change an error; the file names are
# what comes before the first colon of each.
if "$clang_format" --dry-run --Werror --style=file "${files[@]}" 2>"$work/errors"; then
  echo "clang-format: all ${#files[@]} C++ files are formatted"
  exit 0
fi
sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' "$work/errors" | sort -u >"$work/unformatted"
count=$(wc -l <"$work/unformatted")
head -n 60 "$work/errors" >&2
[ "$(wc -l <"$work/errors")" -le 60 ] || echo "..." >&2
echo "FAIL: $count of ${#files[@]} C++ files are not formatted; clang-format -i them:" >&2
sed 's/^/  /' "$work/unformatted" >&2
exit 1
