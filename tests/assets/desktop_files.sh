#!/usr/bin/env bash
# The desktop entry and the AppStream data (as generated for the build) pass
# their validators, name each other, the command and the icon consistently,
# and the newest release is the program's version.
# Usage: desktop_files.sh <desktop entry> <generated metainfo> <project version>
set -euo pipefail
desktop=$1
metainfo=$2
version=$3

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"

fail() { echo "FAIL: $*" >&2; exit 1; }
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = zelvo-calendar ] || fail "Exec is '$(key Exec)', not the installed command zelvo-calendar"
[ "$(key Icon)" = zelvo-calendar ] || fail "Icon is '$(key Icon)', not the installed icon name zelvo-calendar"
grep -q '<launchable type="desktop-id">zelvo-calendar.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch zelvo-calendar.desktop"
grep -q '<binary>zelvo-calendar</binary>' "$metainfo" || fail "the metainfo does not provide the zelvo-calendar command"
# Nothing that cannot be true: no placeholder addresses, no fixed first day of the week.
! grep -q 'example' "$metainfo" || fail "the metainfo names a placeholder address"
! grep -qi 'start on saturday' "$metainfo" || fail "the metainfo says weeks start on Saturday; the user chooses"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', not the program's version $version"
echo "desktop entry and metainfo: valid and consistent"
