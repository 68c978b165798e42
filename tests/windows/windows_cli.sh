#!/usr/bin/env bash
# The installed Windows program's windowless answers against the Linux
# program's, under Wine: --version; --convert and --convert --json for a table
# of dates in every method, byte for byte, errors and status included; --ics
# with the same events and UIDs, written to a file whose name is Arabic; the
# windowless modes with no display at all (--pdf, a .jpg screenshot, Qt's
# offscreen platform), with the fonts they are meant to have; Arabic in the
# console of cmd; a copied Calendar.exe without its folder.
#   windows_cli.sh <state folder> <Linux Calendar>
set -euo pipefail
state=$1 linux=$2
source "$(dirname "$0")/wine.sh"
needs_install
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same settings on both sides: none.
export XDG_CONFIG_HOME=$work/config

version=$(calendar --version)
[ "$version" = "$("$linux" --version)" ] || fail "--version says '$version'"
echo "$version"

# The Windows program once, into win.out and win.err. Under a loaded machine
# Wine has once started a program that answered nothing at all, neither
# output nor error; such a start is tried again, and said so, while any
# answer, right or wrong, counts as it is.
windows() {
  local status
  for attempt in 1 2 3; do
    "$WINE" "$exe" "$@" > "$work/win.out" 2> "$work/win.err"
    status=$?
    if [ -s "$work/win.out" ] || [ -s "$work/win.err" ]; then
      return "$status"
    fi
    echo "note: $* under Wine answered nothing (status $status), attempt $attempt" >&2
  done
  return "$status"
}

methods=(umalqura umalqura-computed civil tabular unified mabims fcna khgt jakim ecfr)
dates=(2026-03-20 1447-09-01h 1446-12-10h 2024-02-29 622-07-19 1-01-01h 9999-12-31 9666-04-01h
       2025-02-30 1447-13-01h 10000-01-01 ١٤٤٧-٠٩-٠١h)
compared=0
for method in "${methods[@]}"; do
  for date in "${dates[@]}"; do
    for json in "" --json; do
      args=(--hijri="$method" --convert="$date" $json)
      set +e
      "$linux" "${args[@]}" > "$work/linux.out" 2> "$work/linux.err"; linux_status=$?
      windows "${args[@]}"; win_status=$?
      set -e
      cmp -s "$work/linux.out" "$work/win.out" ||
        fail "${args[*]}: the answers differ (status $win_status on Windows)"$'\n'"$(diff "$work/linux.out" "$work/win.out" | head -n 20)"
      cmp -s "$work/linux.err" "$work/win.err" ||
        fail "${args[*]}: the errors differ"$'\n'"$(diff "$work/linux.err" "$work/win.err" | head -n 20)"
      [ "$linux_status" = "$win_status" ] || fail "${args[*]}: status $win_status on Windows, $linux_status on Linux"
      compared=$((compared + 1))
    done
  done
done
echo "--convert: $compared answers the same, byte for byte"

# The crescent and today, at a place given for the run; today under a clock
# set by libfaketime ($at), on either side of Makkah's sunset.
both() {
  local clock=()
  [ -z "${at:-}" ] || clock=(at_clock "$at")
  set +e
  "${clock[@]}" "$linux" "$@" > "$work/linux.out" 2>&1; local a=$?
  local b
  for attempt in 1 2 3; do
    "${clock[@]}" "$WINE" "$exe" "$@" > "$work/win.out" 2>&1
    b=$?
    [ -s "$work/win.out" ] && break
    echo "note: $* under Wine answered nothing (status $b), attempt $attempt" >&2
  done
  set -e
  cmp -s "$work/linux.out" "$work/win.out" && [ "$a" = "$b" ] ||
    fail "$* ${at:-} differs (status $a on Linux, $b on Windows):"$'\n'"$(diff "$work/linux.out" "$work/win.out" | head -n 20)"
}
for month in 1447-09 1447-10 1446-12; do
  both --crescent="$month" --location=21.4225,39.8262 --json
done
echo "--crescent: the same reports"
for at in '2026-03-19 12:00:00' '2026-03-19 16:30:00' '2026-03-19 21:00:00'; do
  both --today --json --sunset --location=21.4225,39.8262
done
# The last answer is the evening's: the clock was set on both sides.
grep -q '"english": "1 Shawwal 1447 from sunset / Thursday 19 March 2026"' "$work/win.out" ||
  fail "--today did not answer for the clock set: $(head -n 5 "$work/win.out")"
echo "--today: the same answers either side of sunset"

# Events: the same file taken on both sides, kept in each platform's own data
# folder, and the same days listed, byte for byte.
printf '%s\r\n' "BEGIN:VCALENDAR" "VERSION:2.0" "PRODID:-//Another calendar//EN" \
  "BEGIN:VEVENT" "UID:ashura" "SUMMARY:عاشوراء Ashura" "DTSTART;VALUE=DATE:20250705" \
  "RRULE:RSCALE=ISLAMIC-UMALQURA;FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=10" "END:VEVENT" \
  "BEGIN:VEVENT" "UID:white" "SUMMARY:White days" "DTSTART;VALUE=DATE:20250812" \
  "RRULE:RSCALE=ISLAMIC-UMALQURA;FREQ=MONTHLY;BYMONTHDAY=13;COUNT=5" "END:VEVENT" \
  "BEGIN:VEVENT" "UID:class" "SUMMARY:Class" "DTSTART:20260301T183000" "RRULE:FREQ=WEEKLY;COUNT=3" "END:VEVENT" \
  "END:VCALENDAR" > "$work/events-in.ics"
export XDG_DATA_HOME=$work/data
"$linux" --import-events="$work/events-in.ics" > /dev/null
calendar --import-events="$(winpath "$work/events-in.ics")" > /dev/null
kept=$WINEPREFIX/drive_c/users/$user/AppData/Local/Zelvo/"Zelvo Calendar"/events.ics
[ -f "$kept" ] || fail "--import-events kept no events.ics in %LOCALAPPDATA%\\Zelvo\\Zelvo Calendar"
for json in "" --json; do
  for method in umalqura civil; do
    args=(--hijri="$method" --events=2026-01-01,2027-12-31 $json)
    "$linux" "${args[@]}" > "$work/linux.out"
    windows "${args[@]}" || fail "${args[*]}: status $? on Windows: $(cat "$work/win.err")"
    cmp -s "$work/linux.out" "$work/win.out" ||
      fail "${args[*]}: the days differ"$'\n'"$(diff "$work/linux.out" "$work/win.out" | head -n 20)"
  done
done
echo "--events: the file kept in %LOCALAPPDATA%; the days listed as on Linux, as text and as JSON"

# An Arabic file name survives the command line (wide arguments).
name="تقويم.ics"
"$linux" --ics="$work/linux.ics" --from=1446 --to=1448
calendar --ics="$(winpath "$work/$name")" --from=1446 --to=1448
[ -f "$work/$name" ] || fail "--ics did not write the Arabic-named file: $(ls "$work")"
# Debian's python3, which has python3-icalendar, ahead of any other on the PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" - "$work/linux.ics" "$work/$name" <<'PY'
import sys
from icalendar import Calendar
def events(path):
    cal = Calendar.from_ical(open(path, 'rb').read())
    return sorted((str(e['UID']), e['DTSTART'].to_ical().decode(), e['DTEND'].to_ical().decode(), str(e['SUMMARY']))
                  for e in cal.walk('VEVENT'))
linux, windows = events(sys.argv[1]), events(sys.argv[2])
if linux != windows:
    print('FAIL: the events differ:', set(linux) ^ set(windows))
    sys.exit(1)
print(f'--ics: the same {len(linux)} events and UIDs')
PY

# A setting that cannot be read, in the registry: reported once, repaired in
# the registry, and no word of a copy, as there is no file to keep one of.
settings_key='HKCU\Software\Zelvo\Zelvo Calendar'
"$WINE" reg add "$settings_key\\hijri" /v method /d bogus /f > /dev/null 2>&1
first=$(calendar --convert=2025-03-01 2>&1 > /dev/null)
grep -q "Hijri method" <<<"$first" || fail "a bad method in the registry was not reported: '$first'"
grep -q -i "kept as" <<<"$first" && fail "the report speaks of a copy: '$first'"
second=$(calendar --convert=2025-03-01 2>&1 > /dev/null)
[ -z "$second" ] || fail "reported again at the next start: '$second'"
reg_query "$settings_key\\hijri" | grep -q "method    REG_SZ    umalqura" ||
  fail "the registry was not repaired:"$'\n'"$(reg_query "$settings_key" /s)"
"$WINE" reg delete "$settings_key" /f > /dev/null 2>&1
echo "a bad setting in the registry: reported once, repaired, no copy"

# --- No display at all: --pdf, a .jpg screenshot, Qt's offscreen platform ---
# Nothing may wait for a click here: each run has a deadline.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 "$WINE" "$exe" "$@"; }
nodisplay --pdf="$(winpath "$work/month.pdf")" --month=1447-09 > "$work/pdf.out" 2>&1 ||
  fail "--pdf with no display ended with status $?: $(cat "$work/pdf.out")"
pdftotext "$work/month.pdf" "$work/month.txt"
# The Arabic comes out of the PDF in presentation forms: NFKC gives the letters.
python3 - "$work/month.txt" <<'PY' || fail "--pdf with no display wrote a page without the month: $(head -n 5 "$work/month.txt")"
import sys, unicodedata
text = unicodedata.normalize("NFKC", open(sys.argv[1], encoding="utf-8").read())
sys.exit(0 if "February / March 2026" in text and "رمضان" in text and "1447" in text else 1)
PY
# The page's Latin text is set in the regular face, with the bold one kept for
# what is bold: both are embedded, as the Linux program embeds them.
pdffonts "$work/month.pdf" > "$work/fonts.txt"
"$linux" --pdf="$work/linux.pdf" --month=1447-09 > /dev/null 2>&1
pdffonts "$work/linux.pdf" > "$work/linux-fonts.txt"
faces() { awk 'NR > 2 { sub(/^[A-Z]+\+/, "", $1); print $1 }' "$1" | sort -u | tr '\n' ' '; }
[ "$(faces "$work/fonts.txt")" = "$(faces "$work/linux-fonts.txt")" ] ||
  fail "the PDF's faces differ: Windows $(faces "$work/fonts.txt"), Linux $(faces "$work/linux-fonts.txt")"
faces "$work/fonts.txt" | grep -q -E "LiberationSans( |$)" || fail "no regular Latin face in the PDF: $(faces "$work/fonts.txt")"
echo "--pdf with no display: the month, in $(faces "$work/fonts.txt")"

nodisplay --screenshot="$(winpath "$work/month.jpg")" > "$work/jpg.out" 2>&1 ||
  fail "--screenshot=.jpg ended with status $?: $(cat "$work/jpg.out")"
file "$work/month.jpg" | grep -q "JPEG image data" || fail "--screenshot=.jpg wrote $(file -b "$work/month.jpg")"
nodisplay -platform offscreen --screenshot="$(winpath "$work/month.png")" > "$work/png.out" 2>&1 ||
  fail "-platform offscreen ended with status $?: $(cat "$work/png.out")"
file "$work/month.png" | grep -q "PNG image data" || fail "-platform offscreen wrote $(file -b "$work/month.png")"
echo "--screenshot with no display: .jpg and, under -platform offscreen, .png"

# A folder that is not there: the reason in the middle of the sentence, with
# no full stop of its own.
set +e
nodisplay --pdf='Z:\no\such\folder\month.pdf' > /dev/null 2> "$work/nofolder.err"
status=$?
set -e
[ "$status" != 0 ] || fail "--pdf into a missing folder reported success"
grep -q "Could not write" "$work/nofolder.err" || fail "--pdf into a missing folder said: $(cat "$work/nofolder.err")"
grep -q '\.\.\|\.;' "$work/nofolder.err" && fail "a doubled full stop: $(cat "$work/nofolder.err")"
echo "--pdf into a missing folder: $(head -n 1 "$work/nofolder.err")"

# --- Arabic in the console of cmd, not in its code page 437 ---------------------
# Wine's console draws on the terminal it runs in; script gives it one.
console_exe=$(winpath "$exe")
LANG=C.UTF-8 timeout 120 script -qec "$WINE cmd /c \"$console_exe\" --convert=2026-03-20" /dev/null |
  sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' | tr -d '\r' > "$work/console.txt" || true
grep -q "شوال" "$work/console.txt" || fail "the console did not show the Arabic answer:"$'\n'"$(cat "$work/console.txt")"
grep -q "╪" "$work/console.txt" && fail "the console showed UTF-8 in code page 437:"$'\n'"$(cat "$work/console.txt")"
echo "cmd's console: the Arabic answer in Arabic"

# --- A copied Calendar.exe without the rest of its folder -----------------------
mkdir -p "$work/copied"
cp "$exe" "$work/copied/"
set +e
env -u DISPLAY timeout 60 "$WINE" "$work/copied/Calendar.exe" > /dev/null 2> "$work/copied.err"
status=$?
set -e
[ "$status" = 1 ] || fail "a copied Calendar.exe alone ended with status $status"
grep -q "cannot start: .*zelvo-calendar.dll cannot be loaded" "$work/copied.err" &&
  grep -q "copy the whole folder" "$work/copied.err" || fail "a copied Calendar.exe alone said: $(cat "$work/copied.err")"
echo "a copied Calendar.exe alone: says what it lacks (a message box when there is nowhere to write)"
