#!/usr/bin/env python3
"""The user's events from the real binary's command line, without a window.

Usage: events_cli.py CALENDAR_BINARY

Each test has its own data and settings folders, so the events file is the one
the window would use (XDG_DATA_HOME/Zelvo/Zelvo Calendar/events.ics). The
listing is checked against --convert of the same days, and the exports are
read back by python3-icalendar, another program's reader.
"""
import datetime
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

import icalendar

CALENDAR = None

# A Hijri yearly event on 1 Ramadan 1447 (18 February 2026 in Umm al-Qura), a
# weekly class at a time with an Arabic title, and a one-off day.
IMPORTED = "\r\n".join([
    "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Another calendar//EN",
    "BEGIN:VEVENT", "UID:ramadan-first", "SUMMARY:First of Ramadan", "DTSTART;VALUE=DATE:20260218",
    "RRULE:RSCALE=ISLAMIC-UMALQURA;FREQ=YEARLY", "END:VEVENT",
    "BEGIN:VEVENT", "UID:class", "SUMMARY:درس التجويد", "DTSTART:20260301T183000",
    "RRULE:FREQ=WEEKLY;COUNT=3", "END:VEVENT",
    "BEGIN:VEVENT", "UID:once", "SUMMARY:Once", "DTSTART;VALUE=DATE:20260510", "END:VEVENT",
    "END:VCALENDAR", ""])


class EventsCommandLine(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, HOME=self.work.name, XDG_CONFIG_HOME=os.path.join(self.work.name, "config"),
                        XDG_DATA_HOME=os.path.join(self.work.name, "data"), TZ="UTC", LC_ALL="C.UTF-8")
        self.env.pop("ZELVO_EVENTS_FILE", None)
        self.events_file = os.path.join(self.work.name, "data", "Zelvo", "Zelvo Calendar", "events.ics")

    def tearDown(self):
        self.work.cleanup()

    def run_calendar(self, *args):
        return subprocess.run([CALENDAR, *args], env=self.env, capture_output=True, text=True, timeout=60)

    def write(self, name, text):
        path = os.path.join(self.work.name, name)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        return path

    def import_fixture(self):
        done = self.run_calendar("--import-events=" + self.write("in.ics", IMPORTED))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("3 events imported", done.stdout)
        self.assertTrue(os.path.isfile(self.events_file))

    def listing(self, *args):
        done = self.run_calendar("--events=2026-01-01,2028-12-31", "--json", *args)
        self.assertEqual(done.returncode, 0, done.stderr)
        return json.loads(done.stdout)

    def convert(self, date, *args):
        done = self.run_calendar("--convert=" + date, "--json", *args)
        self.assertEqual(done.returncode, 0, done.stderr)
        return json.loads(done.stdout)

    def test_hijri_yearly_days_are_the_days_convert_calls_1_ramadan(self):
        self.import_fixture()
        # Each method and shift moves the event to its own 1 Ramadan.
        for options in [(), ("--hijri=civil",), ("--hijri=tabular",), ("--hijri-adjust=1",),
                        ("--hijri=civil", "--hijri-adjust=-2")]:
            with self.subTest(options=options):
                listed = [o for o in self.listing(*options)["occurrences"] if o["uid"] == "ramadan-first"]
                expected = [self.convert("%d-09-01h" % year, *options) for year in (1447, 1448, 1449)]
                self.assertEqual([o["gregorian"]["iso"] for o in listed],
                                 [e["gregorian"]["iso"] for e in expected])
                for occurrence in listed:
                    # The whole date objects, as --convert --json gives them for that day.
                    same_day = self.convert(occurrence["gregorian"]["iso"], *options)
                    self.assertEqual(occurrence["gregorian"], same_day["gregorian"])
                    self.assertEqual(occurrence["hijri"], same_day["hijri"])
                    self.assertEqual((occurrence["hijri"]["month"], occurrence["hijri"]["day"]), (9, 1))
                    self.assertEqual(occurrence["title"], "First of Ramadan")
                    self.assertIsNone(occurrence["time"])

    def test_listing_in_order_as_text_and_json(self):
        self.import_fixture()
        doc = self.listing()
        self.assertEqual((doc["from"], doc["to"]), ("2026-01-01", "2028-12-31"))
        days = [(o["gregorian"]["iso"], o["uid"], o["time"]) for o in doc["occurrences"]]
        self.assertEqual(days, sorted(days, key=lambda d: (d[0], d[2] or "")))
        self.assertEqual([d for d in days if d[1] == "class"],
                         [("2026-03-01", "class", "18:30"), ("2026-03-08", "class", "18:30"),
                          ("2026-03-15", "class", "18:30")])
        self.assertIn(("2026-05-10", "once", None), days)
        self.assertEqual(len(days), 3 + 3 + 1)

        text = self.run_calendar("--events=2026-03-01,2026-03-08")
        self.assertEqual(text.returncode, 0, text.stderr)
        march_1 = self.convert("2026-03-01")["hijri"]["english"]
        march_8 = self.convert("2026-03-08")["hijri"]["english"]
        self.assertEqual(text.stdout, "2026-03-01 18:30 (%s): درس التجويد\n2026-03-08 18:30 (%s): درس التجويد\n"
                         % (march_1, march_8))
        # Hijri ends, as --convert takes them: the same days.
        hijri_ends = self.run_calendar("--events=%s,%s" % ("1447-09-12h", "1447-09-19h"))
        self.assertEqual(hijri_ends.stdout, text.stdout)

    def test_default_range_is_today_and_a_year_on(self):
        doc = json.loads(self.run_calendar("--events", "--json").stdout)
        today = datetime.date.fromisoformat(doc["from"])
        self.assertLessEqual(abs((today - datetime.date.today()).days), 1)
        a_year_on = datetime.date.fromisoformat(doc["to"])
        self.assertEqual((a_year_on.year, a_year_on.month), (today.year + 1, today.month))
        self.assertEqual(a_year_on.day, today.day if (today.month, today.day) != (2, 29) else 28)
        self.assertEqual(doc["occurrences"], [])

    def test_export_read_back_by_icalendar(self):
        self.import_fixture()
        out = os.path.join(self.work.name, "out.ics")
        done = self.run_calendar("--export-events=" + out)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(out, "rb") as f:
            cal = icalendar.Calendar.from_ical(f.read())
        events = {str(e["UID"]): e for e in cal.walk("VEVENT")}
        self.assertEqual(set(events), {"ramadan-first", "class", "once"})
        self.assertEqual(str(events["class"]["SUMMARY"]), "درس التجويد")
        self.assertEqual(events["class"].decoded("DTSTART"), datetime.datetime(2026, 3, 1, 18, 30))
        self.assertEqual(events["once"].decoded("DTSTART"), datetime.date(2026, 5, 10))
        rule = events["ramadan-first"]["RRULE"]
        self.assertEqual(([str(v).upper() for v in rule["RSCALE"]], rule["FREQ"]), (["ISLAMIC-UMALQURA"], ["YEARLY"]))
        self.assertEqual(events["class"]["RRULE"]["COUNT"], [3])
        self.assertNotIn("RRULE", events["once"])

    def test_expanded_export_has_each_listed_day_with_a_stable_uid(self):
        self.import_fixture()
        listed = self.listing("--hijri=civil")["occurrences"]
        uids = []
        for attempt in ("first.ics", "second.ics"):
            out = os.path.join(self.work.name, attempt)
            done = self.run_calendar("--export-events=" + out, "--expanded=2026-01-01,2028-12-31", "--hijri=civil")
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(out, "rb") as f:
                cal = icalendar.Calendar.from_ical(f.read())
            events = cal.walk("VEVENT")
            for e in events:
                self.assertNotIn("RRULE", e)
            uids.append(sorted(str(e["UID"]) for e in events))
            days = sorted((str(e["UID"]), e.decoded("DTSTART")) for e in events)
            expected = []
            for o in listed:
                day = datetime.date.fromisoformat(o["gregorian"]["iso"])
                start = day if o["time"] is None else datetime.datetime.combine(
                    day, datetime.time.fromisoformat(o["time"]))
                expected.append(("%s-%s" % (o["uid"], day.strftime("%Y%m%d")), start))
            self.assertEqual(days, sorted(expected))
        self.assertEqual(uids[0], uids[1])
        self.assertEqual(len(set(uids[0])), len(uids[0]))

    def test_a_file_it_cannot_take_changes_nothing(self):
        self.import_fixture()
        with open(self.events_file, "rb") as f:
            before = f.read()
        cases = [
            ("not a calendar", "Dear diary,\nnothing today.\n", "Line 1"),
            ("a Hebrew repeat beside a good event",
             IMPORTED.replace("UID:once", "UID:pesach\r\nRRULE:RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=15"),
             "Line 18: the event \"Once\" repeats by the Hebrew calendar"),
            ("an event without a start",
             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nSUMMARY:No start\r\nEND:VEVENT\r\n"
             "END:VCALENDAR\r\n", "Line 3"),
            ("no such file", None, "No such file"),
        ]
        for what, text, said in cases:
            with self.subTest(what):
                path = self.write("bad.ics", text) if text is not None else os.path.join(self.work.name, "none.ics")
                done = self.run_calendar("--import-events=" + path)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(said, done.stderr)
                self.assertIn("Nothing was imported", done.stderr)
                with open(self.events_file, "rb") as f:
                    self.assertEqual(f.read(), before)

    def test_importing_again_replaces_by_uid(self):
        self.import_fixture()
        again = self.run_calendar("--import-events=" + self.write(
            "renamed.ics", IMPORTED.replace("SUMMARY:Once", "SUMMARY:Once, renamed")))
        self.assertEqual(again.returncode, 0, again.stderr)
        titles = sorted({(o["uid"], o["title"]) for o in self.listing()["occurrences"]})
        self.assertEqual(titles, [("class", "درس التجويد"), ("once", "Once, renamed"),
                                  ("ramadan-first", "First of Ramadan")])

    def test_refused_combinations(self):
        for args, said in [
            (("--expanded",), "--expanded goes with --export-events"),
            (("--events", "--today"), "--events lists your events"),
            (("--import-events=a.ics", "--export-events=b.ics"), "--import-events opens no window"),
            (("--export-events=b.ics", "--json"), "--json goes with"),
            (("--events=2026-01-01",), "--events takes two dates"),
            (("--events=",), "needs its value"),
        ]:
            with self.subTest(args=args):
                done = self.run_calendar(*args)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(said, done.stderr)
        for args, said in [
            (("--events=2026-02-30,2027-01-01",), "there is no day 30"),
            (("--events=2027-01-01,2026-01-01",), "2027-01-01 comes after 2026-01-01"),
        ]:
            with self.subTest(args=args):
                done = self.run_calendar(*args)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(said, done.stderr)
        self.assertFalse(os.path.exists(self.events_file))


if __name__ == "__main__":
    CALENDAR = sys.argv.pop(1)
    unittest.main()
