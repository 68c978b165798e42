#!/usr/bin/env bash
# Reminders as the desktop shows them: the real program under Xvfb, Debian's
# dunst as the notification service on a session bus of the test's own, and
# the program's clock set by libfaketime (running six times fast, so that a
# minute of the program's takes ten seconds). The zone is UTC+3 without
# summer time, written as a POSIX rule so that no zone data is needed.
#  1. First run: a reminder due an hour before the start is not "missed" (there
#     was no run before); one due a minute after the start comes then, not before.
#  2. Two reminders due while the program was off come at the next start, once,
#     as one notice naming both; a start after that shows nothing again.
#  3. The evening before an all-day day, at the sunset of the place in the
#     settings: PyEphem's sunset for that place and evening, not before it. A
#     click on the notice (dunstctl's default action) shows the window on
#     that day, so the window's picture changes.
set -euo pipefail
calendar=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${ZELVO_E2E_SESSION:-}" ]; then
  exec env ZELVO_E2E_SESSION=1 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi
command -v dunst >/dev/null && command -v dunstctl >/dev/null || { echo "FAIL: dunst is missing (apt-get install dunst)"; exit 1; }
source "$here/faketime.sh"
faketime_preload "$calendar"
source "$here/../../scripts/xserver.sh"
work=$(mktemp -d)
cleanup() {
  for p in "${app:-}" "${daemon:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT
start_xserver "$work" || exit 1
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config TZ='<+03>-3' ZELVO_EVENTS_FILE=$work/events.ics

fail() {
  echo "FAIL: $*"
  echo "--- program output:"; cat "$work/app.log" 2>/dev/null || true
  echo "--- dunst:"; cat "$work/dunst.log" 2>/dev/null || true
  echo "--- notices:"; notices || true
  echo "--- reminded up to:"; cat "$work/events.ics.reminded" 2>/dev/null || true
  exit 1
}

# dunst keeping every notice until closed, so that none goes unseen.
mkdir -p "$work/dunst" "$work/config/Zelvo"
printf '[global]\n    history_length = 50\n[urgency_normal]\n    timeout = 0\n' >"$work/dunst/dunstrc"
dunst -config "$work/dunst/dunstrc" >"$work/dunst.log" 2>&1 &
daemon=$!
# Waited for by name, as a call would start another dunst through the bus.
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 50); do owned && break; sleep 0.1; done
owned || fail "dunst did not take the bus"

# Every notice the program sent, as "app|summary|body" lines, oldest first.
notices() {
  dunstctl close-all
  sleep 0.3
  dunstctl history | /usr/bin/python3 -c '
import json, sys
shown = json.load(sys.stdin)["data"][0]
for n in sorted(shown, key=lambda n: n["id"]["data"]):
    print(n["appname"]["data"] + "|" + n["summary"]["data"] + "|" + n["body"]["data"].replace("\n", " / "))'
}
count() { notices | wc -l; }

# start CLOCK: the program with its clock from CLOCK (local time), six times fast.
start() {
  QT_LOGGING_RULES="zelvo.reminders=true" LD_PRELOAD=$preload FAKETIME="@$1 x6" QT_QPA_PLATFORM=xcb "$calendar" >"$work/app.log" 2>&1 &
  app=$!
  for _ in $(seq 100); do xdotool search --onlyvisible --pid "$app" >/dev/null 2>&1 && return; sleep 0.1; done
  fail "the window did not come at $1"
}
stop() {
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
}

# The place in the settings: Riyadh.
cat >"$work/config/Zelvo/Zelvo Calendar.conf" <<'INI'
[General]
format=1

[location]
latitude=24.7136
longitude=46.6753
INI

# The events, as another calendar program would write them (CRLF lines).
sed 's/$/\r/' >"$work/events.ics" <<'ICS'
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//test//reminders//EN
BEGIN:VEVENT
UID:breakfast
DTSTAMP:20260101T000000Z
SUMMARY:Breakfast
DTSTART:20260310T090000
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Breakfast
TRIGGER:PT0S
END:VALARM
END:VEVENT
BEGIN:VEVENT
UID:dentist
DTSTAMP:20260101T000000Z
SUMMARY:Dentist
DTSTART:20260310T100000
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Dentist
TRIGGER:PT0S
END:VALARM
END:VEVENT
BEGIN:VEVENT
UID:meeting
DTSTAMP:20260101T000000Z
SUMMARY:Meeting
DTSTART:20260310T110000
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Meeting
TRIGGER:-PT30M
END:VALARM
END:VEVENT
BEGIN:VEVENT
UID:lunch
DTSTAMP:20260101T000000Z
SUMMARY:غداء
DTSTART:20260310T110000
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Lunch
TRIGGER:PT0S
END:VALARM
END:VEVENT
BEGIN:VEVENT
UID:eid
DTSTAMP:20260101T000000Z
SUMMARY:Family dinner عشاء العائلة
DTSTART;VALUE=DATE:20260311
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Family dinner
TRIGGER:-PT6H
X-ZELVO-EVENING:SUNSET
END:VALARM
END:VEVENT
END:VCALENDAR
ICS

# 1. First run at 09:59:00 local: Breakfast (09:00) is not missed; Dentist at 10:00.
start "2026-03-10 09:59:00"
sleep 6 # about 09:59:36
[ "$(count)" -eq 0 ] || fail "a notice before 10:00 or a first run's 'missed' one"
for _ in $(seq 50); do [ "$(count)" -ge 1 ] && break; sleep 0.2; done # by 10:00:36
got=$(notices)
[ "$(wc -l <<<"$got")" -eq 1 ] && grep -q "^Zelvo Calendar|Dentist|" <<<"$got" || fail "not the dentist alone: $got"
grep -q "Breakfast" <<<"$got" && fail "a reminder from before the first run came"
grep -q "March 2026" <<<"$got" || fail "the notice does not give the day: $got"
stop
echo "ok 1 - the first run misses nothing, and the reminder comes at its minute"

# 2. Off until 12:00: the meeting (10:30) and lunch (11:00) come once, together.
start "2026-03-10 12:00:00"
for _ in $(seq 50); do [ "$(count)" -ge 2 ] && break; sleep 0.2; done
sleep 1
got=$(notices)
[ "$(wc -l <<<"$got")" -eq 2 ] || fail "not one notice for the two missed: $got"
last=$(tail -n 1 <<<"$got")
grep -q "^Zelvo Calendar|2 reminders|" <<<"$last" || fail "the missed ones not gathered: $last"
grep -q "Meeting" <<<"$last" && grep -q "غداء" <<<"$last" || fail "the gathered notice does not name both: $last"
grep -q "Dentist" <<<"$last" && fail "the dentist came twice: $last"
stop
start "2026-03-10 12:05:00"
sleep 3
[ "$(count)" -eq 2 ] || fail "a restart showed a reminder again: $(notices)"
stop
echo "ok 2 - missed reminders come once at the next start, gathered, and never again"

# 3. The evening before the family dinner at Riyadh's sunset on 10 March, by PyEphem.
sunset=$(/usr/bin/python3 - <<'PY'
import ephem
o = ephem.Observer(); o.lat, o.lon = "24.7136", "46.6753"; o.pressure = 0; o.horizon = "-0:50"
o.date = ephem.Date("2026/3/10 12:00") - 46.6753 / 360
print(int(round(ephem.localtime(o.next_setting(ephem.Sun(), use_center=True)).timestamp())))
PY
)
local_start=$(TZ='<+03>-3' date -d "@$((sunset - 30))" '+%Y-%m-%d %H:%M:%S')
start "$local_start"
sleep 3 # 18 s of the program's clock: 12 s before the sunset
[ "$(count)" -eq 2 ] || fail "the evening's reminder before the sunset ($local_start + 30 s): $(notices)"
for _ in $(seq 60); do [ "$(dunstctl count displayed)" -ge 1 ] && break; sleep 0.2; done
[ "$(dunstctl count displayed)" -eq 1 ] || fail "no reminder on screen at the sunset"
# The README's picture of a notice: dunst's corner of the screen.
if [ -n "${ZELVO_NOTICE_PICTURE:-}" ]; then
  sleep 0.5
  import -window root -crop 420x160+860+0 +repage "$ZELVO_NOTICE_PICTURE"
fi
# A click on the notice opens the window on the day it reminds of: the dinner, tomorrow.
window=$(xdotool search --onlyvisible --pid "$app" | head -n 1)
import -window "$window" "$work/before.png"
dunstctl action 0
sleep 1.5
import -window "$window" "$work/after.png"
cmp -s "$work/before.png" "$work/after.png" && fail "a click on the notice did not move the window to its day"
last=$(notices | tail -n 1)
grep -q "^Zelvo Calendar|Family dinner عشاء العائلة|" <<<"$last" || fail "no reminder at the sunset: $last"
grep -q "11 March 2026" <<<"$last" || fail "the evening's notice is not of the day after: $last"
stop
echo "ok 3 - the evening before comes at the place's sunset, and its notice opens that day"
