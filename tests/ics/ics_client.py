#!/usr/bin/env python3
"""The iCalendar export read by an independent client, python3-icalendar.

Usage: ics_client.py CALENDAR_BINARY

The expected dates are worked out here from scratch: the civil tabular Hijri
calendar by its textbook formula, and the holiday rule in terms of weekdays,
so neither the program's arithmetic nor its rules are reused.
"""
import datetime
import math
import os
import subprocess
import sys
import tempfile
import unittest

import icalendar

CALENDAR = None

# 1 Muharram AH 1 in the civil calendar: Friday 16 July 622 (Julian), which
# is 19 July 622 in the proleptic Gregorian calendar that Python uses.
CIVIL_EPOCH = datetime.date(622, 7, 19).toordinal()

OBSERVED = {  # the observances on by default: Hijri month and day
    "islamic-new-year": (1, 1, "Islamic New Year"),
    "ashura": (1, 10, "Ashura"),
    "ramadan-start": (9, 1, "First day of Ramadan"),
    "laylat-al-qadr": (9, 27, "Laylat al-Qadr"),
    "eid-al-fitr": (10, 1, "Eid al-Fitr"),
    "arafah": (12, 9, "Day of Arafah"),
    "eid-al-adha": (12, 10, "Eid al-Adha"),
}
MONTHS = ["Muharram", "Safar", "Rabi al-Awwal", "Rabi al-Thani", "Jumada al-Awwal", "Jumada al-Thani",
          "Rajab", "Shaban", "Ramadan", "Shawwal", "Dhu al-Qadah", "Dhu al-Hijjah"]


def civil(year, month, day, shift=0):
    """The Gregorian date of a civil Hijri date; a shift of +1 shows every
    day as the next Hijri date, so each Hijri date comes a day earlier."""
    days = (year - 1) * 354 + (3 + 11 * year) // 30 + math.ceil(29.5 * (month - 1)) + day - 1
    return datetime.date.fromordinal(CIVIL_EPOCH + days - shift)


def holiday(first, last):
    """A period with its stretches: from the Thursday before when it starts
    on a Friday, Saturday or Sunday; to the Friday when the day after it is a
    Wednesday, Thursday or Friday. Returns the first day and the exclusive end."""
    thursday, friday = 3, 4  # Python: Monday is 0
    if first.weekday() in (4, 5, 6):
        while first.weekday() != thursday:
            first -= datetime.timedelta(days=1)
    after = last + datetime.timedelta(days=1)
    if after.weekday() in (2, 3, 4):
        last = after
        while last.weekday() != friday:
            last += datetime.timedelta(days=1)
    return first, last + datetime.timedelta(days=1)


def expected(years, shift=0):
    events = {}
    for y in years:
        for ident, (m, d, english) in OBSERVED.items():
            day = civil(y, m, d, shift)
            events[f"{ident}-{y}@zelvo-calendar"] = (day, day + datetime.timedelta(days=1), english,
                                                     f"{d} {MONTHS[m - 1]} {y} AH")
        fitr = holiday(civil(y, 9, 25, shift), civil(y, 10, 5, shift))
        events[f"eid-al-fitr-holiday-{y}@zelvo-calendar"] = fitr + ("Eid al-Fitr holiday", f"Shawwal {y} AH")
        adha = holiday(civil(y, 12, 5, shift), civil(y, 12, 15, shift))
        events[f"eid-al-adha-holiday-{y}@zelvo-calendar"] = adha + ("Eid al-Adha holiday", f"Dhu al-Hijjah {y} AH")
    return events


def export(folder, name, *options):
    path = os.path.join(folder, name)
    # No display to be had, and the sanitizers' settings when the suite runs under them.
    env = {"PATH": os.environ.get("PATH", ""), "LC_ALL": "C.UTF-8", "QT_QPA_PLATFORM": "xcb", "DISPLAY": ":987"}
    for keep in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "ASAN_SYMBOLIZER_PATH"):
        if keep in os.environ:
            env[keep] = os.environ[keep]
    run = subprocess.run([CALENDAR, "--ics=" + path, *options], env=env, capture_output=True, text=True)
    if run.returncode != 0:
        raise AssertionError(f"export failed with status {run.returncode}: {run.stderr}")
    with open(path, "rb") as f:
        return f.read()


def vevents(data):
    calendar = icalendar.Calendar.from_ical(data)
    return [e for e in calendar.walk("VEVENT")]


class IcsClient(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="zelvo-ics-client-")

    def tearDown(self):
        for name in os.listdir(self.folder):
            os.remove(os.path.join(self.folder, name))
        os.rmdir(self.folder)

    def test_every_event_on_the_expected_days(self):
        years = range(1440, 1461)
        for shift in (0, 1, -2):
            with self.subTest(shift=shift):
                data = export(self.folder, "civil.ics", "--hijri=civil", f"--hijri-adjust={shift}",
                              "--from=1440", "--to=1460")
                calendar = icalendar.Calendar.from_ical(data)
                self.assertEqual(str(calendar["VERSION"]), "2.0")
                self.assertIn("Zelvo Calendar", str(calendar["PRODID"]))
                want = expected(years, shift)
                seen = set()
                for e in calendar.walk("VEVENT"):
                    uid = str(e["UID"])
                    self.assertNotIn(uid, seen)
                    seen.add(uid)
                    self.assertIn(uid, want)
                    first, end, english, hijri = want[uid]
                    start, stop = e["DTSTART"].dt, e["DTEND"].dt
                    # All-day: dates, not date-times.
                    self.assertIs(type(start), datetime.date, uid)
                    self.assertIs(type(stop), datetime.date, uid)
                    self.assertEqual((start, stop), (first, end), uid)
                    summary = str(e["SUMMARY"])
                    self.assertTrue(summary.startswith(english + " — "), summary)
                    description = str(e["DESCRIPTION"])
                    self.assertIn(hijri, description)
                    self.assertIn("sighting of the moon", description)
                    self.assertIn("civil tabular calendar", description)
                    self.assertIsNotNone(e.get("DTSTAMP"))
                    self.assertNotIn("RRULE", e)
                self.assertEqual(seen, set(want))

    def test_umm_al_qura_dates_as_published(self):
        events = {str(e["UID"]): e["DTSTART"].dt for e in
                  vevents(export(self.folder, "uq.ics", "--from=1446", "--to=1447"))}
        self.assertEqual(events["ramadan-start-1446@zelvo-calendar"], datetime.date(2025, 3, 1))
        self.assertEqual(events["eid-al-fitr-1446@zelvo-calendar"], datetime.date(2025, 3, 30))
        self.assertEqual(events["eid-al-adha-1446@zelvo-calendar"], datetime.date(2025, 6, 6))
        self.assertEqual(events["islamic-new-year-1447@zelvo-calendar"], datetime.date(2025, 6, 26))

    def test_importing_again_updates_instead_of_duplicating(self):
        # A client's store of events, keyed by UID as RFC 5545 asks.
        store = {}

        def import_file(data):
            for e in vevents(data):
                store[str(e["UID"])] = (e["DTSTART"].dt, e["DTEND"].dt)

        first = export(self.folder, "a.ics", "--from=1446", "--to=1448")
        again = export(self.folder, "b.ics", "--from=1446", "--to=1448")
        self.assertEqual([str(e["UID"]) for e in vevents(first)], [str(e["UID"]) for e in vevents(again)])
        import_file(first)
        count = len(store)
        self.assertEqual(count, 3 * 9)
        import_file(again)
        self.assertEqual(len(store), count)

        # A calendar moved by a day: the same events, a day earlier.
        before = dict(store)
        import_file(export(self.folder, "c.ics", "--hijri-adjust=1", "--from=1446", "--to=1448"))
        self.assertEqual(len(store), count)
        self.assertEqual(set(store), set(before))
        one = datetime.timedelta(days=1)
        self.assertEqual(store["eid-al-fitr-1446@zelvo-calendar"][0], before["eid-al-fitr-1446@zelvo-calendar"][0] - one)


if __name__ == "__main__":
    CALENDAR = sys.argv.pop(1)
    unittest.main()
