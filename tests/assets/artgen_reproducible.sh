#!/usr/bin/env bash
# Drawing the artwork again gives the same files, byte for byte: the pictures
# come from the source alone, not from chance or the order of a hash.
# Usage: artgen_reproducible.sh <artgen> <icon svg> <folder of the build's pictures>
set -euo pipefail
artgen=$1
svg=$2
built=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$artgen" --svg "$svg" --out "$work"
count=0
for f in "$built"/*; do
  cmp "$f" "$work/$(basename "$f")" || { echo "FAIL: $(basename "$f") differs when drawn again" >&2; exit 1; }
  count=$((count + 1))
done
[ "$count" -ge 21 ] || { echo "FAIL: only $count files in $built" >&2; exit 1; }
[ "$(ls "$work" | wc -l)" -eq "$count" ] || { echo "FAIL: the drawings differ in number" >&2; exit 1; }
echo "artgen: all $count files drawn again identically"
