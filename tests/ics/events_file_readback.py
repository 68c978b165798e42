#!/usr/bin/env python3
"""The events file read by an independent client, python3-icalendar.

Usage: events_file_readback.py EVENTS_FILE_WRITER

The writer saves a fixed book of events under the civil tabular calendar.
Here the rules are read back as other programs read them, and the days of
the expanded file are worked out again: the Hijri ones by the civil
calendar's textbook formula, the Gregorian ones by dateutil's rrule.
"""
import datetime
import math
import subprocess
import sys
import tempfile
import unittest

import icalendar
from dateutil import rrule

WRITER = None
FIRST, LAST = datetime.date(2026, 1, 1), datetime.date(2030, 12, 31)

# 1 Muharram AH 1 in the civil calendar: Friday 16 July 622 (Julian), which
# is 19 July 622 in the proleptic Gregorian calendar that Python uses.
CIVIL_EPOCH = datetime.date(622, 7, 19).toordinal()


def civil(year, month, day):
    days = (year - 1) * 354 + (3 + 11 * year) // 30 + math.ceil(29.5 * (month - 1)) + day - 1
    return datetime.date.fromordinal(CIVIL_EPOCH + days)


def civil_leap(year):
    return (14 + 11 * year) % 30 < 11


class Readback(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        subprocess.run([WRITER, cls.folder.name], check=True)
        with open(f"{cls.folder.name}/events.ics", "rb") as f:
            cls.raw = f.read()
        cls.calendar = icalendar.Calendar.from_ical(cls.raw)
        with open(f"{cls.folder.name}/expanded.ics", "rb") as f:
            cls.expanded = icalendar.Calendar.from_ical(f.read())
        cls.events = {str(e["UID"]): e for e in cls.calendar.walk("VEVENT")}

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_head_and_lines(self):
        self.assertEqual(str(self.calendar["VERSION"]), "2.0")
        self.assertEqual(str(self.calendar["PRODID"]), "-//Zelvo//Zelvo Calendar//EN")
        for line in self.raw.split(b"\r\n"):
            self.assertLessEqual(len(line), 75)
            self.assertNotIn(b"\n", line)
        self.assertEqual(sorted(self.events),
                         ["dhu-al-hijjah-30", "fortnight", "leap", "monthly-15", "ramadan", "yearly"])

    def test_hijri_rule(self):
        e = self.events["ramadan"]
        self.assertEqual(str(e["SUMMARY"]), "رمضان — Ramadan")
        self.assertEqual(e.decoded("DTSTART"), civil(1447, 9, 1))
        self.assertEqual(str(e["X-ZELVO-HIJRI-START"]), "1447-09-01")
        rule = e["RRULE"]
        self.assertEqual([str(v) for v in rule["RSCALE"]], ["ISLAMIC-CIVIL"])
        self.assertEqual(rule["FREQ"], ["YEARLY"])
        self.assertEqual(rule["BYMONTH"], [9])
        self.assertEqual(rule["BYMONTHDAY"], [1])
        self.assertEqual([str(v) for v in rule["SKIP"]], ["BACKWARD"])
        self.assertNotIn("X-ZELVO-METHOD", e)  # the civil calendar has an RSCALE of its own
        alarms = e.walk("VALARM")
        self.assertEqual(len(alarms), 1)
        self.assertEqual(alarms[0].decoded("TRIGGER"), -datetime.timedelta(hours=4))
        self.assertEqual(str(alarms[0]["X-ZELVO-EVENING"]), "20:00")
        self.assertEqual(str(alarms[0]["ACTION"]), "DISPLAY")

        skip = self.events["dhu-al-hijjah-30"]["RRULE"]
        self.assertEqual([str(v) for v in skip["SKIP"]], ["OMIT"])
        self.assertEqual(skip["BYMONTHDAY"], [30])

    def test_gregorian_rules(self):
        e = self.events["fortnight"]
        start = e.decoded("DTSTART")
        self.assertEqual(start, datetime.datetime(2026, 3, 2, 8, 5))
        self.assertIsNone(start.tzinfo)  # floating local time
        self.assertEqual(e["RRULE"]["FREQ"], ["WEEKLY"])
        self.assertEqual(e["RRULE"]["INTERVAL"], [2])
        self.assertEqual(e["RRULE"]["COUNT"], [5])
        self.assertNotIn("RSCALE", e["RRULE"])
        self.assertEqual(e.walk("VALARM")[0].decoded("TRIGGER"), -datetime.timedelta(minutes=15))
        self.assertEqual(str(self.events["yearly"]["DESCRIPTION"]), "A note, with a comma; a semicolon\nand a second line")
        leap = self.events["leap"]["RRULE"]
        self.assertEqual([str(v) for v in leap["RSCALE"]], ["GREGORIAN"])
        self.assertEqual([str(v) for v in leap["SKIP"]], ["BACKWARD"])

    def test_observance_reminder(self):
        blocks = [c for c in self.calendar.walk() if c.name == "X-ZELVO-OBSERVANCE"]
        self.assertEqual([str(b["X-ZELVO-ID"]) for b in blocks], ["ashura"])
        self.assertEqual(blocks[0].walk("VALARM")[0].decoded("TRIGGER"), datetime.timedelta(0))

    def expanded_days(self, uid):
        days = []
        for e in self.expanded.walk("VEVENT"):
            name = str(e["UID"])
            if name.rsplit("-", 1)[0] == uid:
                start = e.decoded("DTSTART")
                day = start.date() if isinstance(start, datetime.datetime) else start
                self.assertEqual(name, f"{uid}-{day:%Y%m%d}")
                self.assertNotIn("RRULE", e)
                days.append(day)
        return days

    def test_expanded_hijri_days(self):
        ramadan = [civil(y, 9, 1) for y in range(1447, 1453)]
        self.assertEqual(self.expanded_days("ramadan"), [d for d in ramadan if FIRST <= d <= LAST])
        # The 30th of Dhu al-Hijjah only in the civil calendar's leap years.
        thirtieths = [civil(y, 12, 30) for y in range(1447, 1453) if civil_leap(y)]
        self.assertEqual(self.expanded_days("dhu-al-hijjah-30"), [d for d in thirtieths if FIRST <= d <= LAST])
        self.assertTrue(thirtieths)

    def test_expanded_gregorian_days(self):
        for uid in ("fortnight", "monthly-15", "yearly"):
            e = self.events[uid]
            start = e.decoded("DTSTART")
            if not isinstance(start, datetime.datetime):
                start = datetime.datetime.combine(start, datetime.time())
            rule = rrule.rrulestr(e["RRULE"].to_ical().decode(), dtstart=start)
            want = [d.date() for d in rule.between(datetime.datetime.combine(FIRST, datetime.time()),
                                                   datetime.datetime.combine(LAST, datetime.time(23, 59)), inc=True)]
            self.assertEqual(self.expanded_days(uid), want, uid)
            self.assertTrue(want)
        # 29 February, on the 28th in common years.
        leap = [datetime.date(y, 2, 29) if y % 4 == 0 else datetime.date(y, 2, 28) for y in range(2026, 2031)]
        self.assertEqual(self.expanded_days("leap"), leap)


if __name__ == "__main__":
    WRITER = sys.argv.pop(1)
    unittest.main(verbosity=2)
