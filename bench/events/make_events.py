#!/usr/bin/python3
"""Writes an events file of N events for the benchmarks: a mix of what users
keep (Hijri yearly and monthly days, Gregorian birthdays, weekly meetings),
half of them all day, one in ten with a reminder. The same N gives the same
file.

    bench/events/make_events.py N FILE
"""
import random
import sys


def main():
    count, path = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(count)
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Zelvo//benchmark//EN"]
    for i in range(count):
        kind = i % 5
        year = 2020 + rng.randrange(6)
        month = 1 + rng.randrange(12)
        day = 1 + rng.randrange(28)
        hijri_month, hijri_day = 1 + rng.randrange(12), 1 + rng.randrange(30)
        lines += ["BEGIN:VEVENT", f"UID:bench-{i}@zelvo-calendar", "DTSTAMP:20261213T000000Z",
                  f"SUMMARY:Event {i} مناسبة"]
        timed = i % 2 == 1
        start = f"{year:04}{month:02}{day:02}"
        lines.append(f"DTSTART:{start}T{9 + i % 10:02}3000" if timed else f"DTSTART;VALUE=DATE:{start}")
        if kind == 0:
            lines.append(f"RRULE:RSCALE=ISLAMIC-UMALQURA;FREQ=YEARLY;BYMONTH={hijri_month};"
                         f"BYMONTHDAY={hijri_day};SKIP=BACKWARD")
            lines.append(f"X-ZELVO-HIJRI-START:{1441 + rng.randrange(6)}-{hijri_month:02}-{hijri_day:02}")
        elif kind == 1:
            lines.append(f"RRULE:RSCALE=ISLAMIC-UMALQURA;FREQ=MONTHLY;BYMONTHDAY={hijri_day};SKIP=BACKWARD")
            lines.append(f"X-ZELVO-HIJRI-START:{1441 + rng.randrange(6)}-{hijri_month:02}-{hijri_day:02}")
        elif kind == 2:
            lines.append("RRULE:FREQ=YEARLY")
        elif kind == 3:
            lines.append(f"RRULE:FREQ=WEEKLY;INTERVAL={1 + rng.randrange(3)}")
        if i % 10 == 0:
            lines += ["BEGIN:VALARM", "ACTION:DISPLAY", f"DESCRIPTION:Event {i}",
                      "TRIGGER:-PT30M" if timed else "TRIGGER:-PT6H", "END:VALARM"]
        lines.append("END:VEVENT")
    lines.append("END:VCALENDAR")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
