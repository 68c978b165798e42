#!/usr/bin/env bash
# The desktop entry and the AppStream data pass their validators, and name
# each other, the command and the icon consistently.
# Usage: desktop_files.sh <packaging folder>
set -euo pipefail
dir=$1
desktop=$dir/zelvo-calendar.desktop
metainfo=$dir/org.zelvo.Calendar.metainfo.xml

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"

fail() { echo "FAIL: $*" >&2; exit 1; }
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = zelvo-calendar ] || fail "Exec is '$(key Exec)', not the installed command zelvo-calendar"
[ "$(key Icon)" = zelvo-calendar ] || fail "Icon is '$(key Icon)', not the installed icon name zelvo-calendar"
grep -q '<launchable type="desktop-id">zelvo-calendar.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch zelvo-calendar.desktop"
grep -q '<binary>zelvo-calendar</binary>' "$metainfo" || fail "the metainfo does not provide the zelvo-calendar command"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no default screenshot"
echo "desktop entry and metainfo: valid and consistent"
