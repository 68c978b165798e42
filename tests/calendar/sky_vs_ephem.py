#!/usr/bin/env python3
"""The astronomy of calendar/Sky.h against PyEphem, an independent library.

Over the years of the computed Hijri methods (AH 1300 to 1600, 1882 to 2174)
and latitudes from the equator to 60 degrees on both sides: conjunctions
within a minute, sunsets within a minute, the Moon's altitude and elongation
at sunset within 0.05 degrees, and so the Moon's geocentric altitude and its
upper limb over the refracted horizon. PyEphem is set to the same conventions: no
refraction in altitudes, the Sun's centre at -50' for sunset, the Moon's
altitude topocentric, the elongation between geocentric apparent positions.

Usage: sky_vs_ephem.py PATH_TO_sky_values
"""
import math
import subprocess
import sys

import ephem

UNIX_EPOCH = ephem.Date("1970/1/1 00:00:00")


def to_unix(d):
    return (float(d) - float(UNIX_EPOCH)) * 86400.0


def to_ephem(unix):
    return ephem.Date(float(UNIX_EPOCH) + unix / 86400.0)


# Every 7th lunation from the first of AH 1300 (November 1882) to the last of
# AH 1600 (2174): 516 months, each with a place from a cycle of latitudes
# (0 to 60 north and south) and longitudes all round the Earth.
LATITUDES = [0.0, 12.5, -21.4, 33.3, -41.3, 51.5, -55.0, 60.0, 6.9, -33.9, 45.0, 24.5]
LONGITUDES = [39.83, -0.13, 106.8, -74.0, 151.2, 28.98, -122.4, 174.8, 77.2, -58.4, 3.4, -157.9]


def cases():
    first = ephem.next_new_moon("1882/11/10")
    last = ephem.Date("2174/12/1")
    d = first
    i = 0
    while d < last:
        yield i, d
        d = ephem.Date(d + 7 * 29.530588861)
        i += 1


def main():
    tool = sys.argv[1]
    questions = []
    expected = []
    for i, guess in cases():
        truth = ephem.next_new_moon(ephem.Date(guess - 10))
        questions.append("conj %.1f" % to_unix(guess))
        expected.append(("conj", i, to_unix(truth)))
        lat = LATITUDES[i % len(LATITUDES)]
        lon = LONGITUDES[(i * 5) % len(LONGITUDES)]
        # The evening a day after the conjunction, the one the criteria ask about.
        serial = math.floor(to_unix(truth) / 86400.0) + 1
        obs = ephem.Observer()
        obs.lat = str(lat)
        obs.lon = str(lon)
        obs.elevation = 0
        obs.pressure = 0
        obs.horizon = "-0:50"
        noon = to_ephem(serial * 86400.0 + 43200.0 - lon * 240.0)
        obs.date = noon
        sun = ephem.Sun()
        try:
            setting = obs.next_setting(sun, use_center=True)
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            continue
        if float(setting) - float(noon) > 0.5:
            continue  # the Sun sets on the next day here: nothing to compare
        questions.append("sunset %.4f %.4f %d" % (lat, lon, serial))
        expected.append(("sunset", i, to_unix(setting)))
        obs.date = setting
        moon = ephem.Moon(obs)
        sun = ephem.Sun(obs)
        elong = math.degrees(ephem.separation((moon.g_ra, moon.g_dec), (sun.g_ra, sun.g_dec)))
        questions.append("moon %.4f %.4f %.1f" % (lat, lon, to_unix(setting)))
        expected.append(("moon", i, (math.degrees(moon.alt), elong)))
        # The geocentric altitude from PyEphem's geocentric apparent place and
        # the observer's sidereal time; the limb from its topocentric altitude
        # and the Moon's apparent radius, over a horizon raised 34' by refraction.
        lst = float(obs.sidereal_time())
        phi = math.radians(lat)
        geo = math.asin(math.sin(phi) * math.sin(moon.g_dec) +
                        math.cos(phi) * math.cos(moon.g_dec) * math.cos(lst - moon.g_ra))
        limb = math.degrees(moon.alt) + math.degrees(moon.radius) + 34.0 / 60.0
        questions.append("geo %.4f %.4f %.1f" % (lat, lon, to_unix(setting)))
        expected.append(("geo", i, (math.degrees(geo), limb)))

    out = subprocess.run([tool], input="\n".join(questions) + "\n", capture_output=True, text=True, check=True)
    answers = out.stdout.split("\n")
    worst = {"conj": 0.0, "sunset": 0.0, "alt": 0.0, "elong": 0.0, "geo": 0.0, "limb": 0.0}
    limits = {"conj": 60.0, "sunset": 60.0, "alt": 0.05, "elong": 0.05, "geo": 0.05, "limb": 0.05}
    failures = []
    for q, (kind, i, want), got in zip(questions, expected, answers):
        if kind == "moon":
            alt, elong = (float(x) for x in got.split())
            errs = {"alt": abs(alt - want[0]), "elong": abs(elong - want[1])}
        elif kind == "geo":
            geo, limb = (float(x) for x in got.split())
            errs = {"geo": abs(geo - want[0]), "limb": abs(limb - want[1])}
        elif got == "none":
            failures.append("%s: no sunset, PyEphem has one" % q)
            continue
        else:
            errs = {kind: abs(float(got) - want)}
        for k, e in errs.items():
            worst[k] = max(worst[k], e)
            if e > limits[k]:
                failures.append("%s: %s off by %.4f" % (q, k, e))
    print("%d questions over %d lunations" % (len(questions), sum(1 for _ in cases())))
    print("largest differences: conjunction %.1f s, sunset %.1f s, altitude %.4f deg, elongation %.4f deg,"
          " geocentric altitude %.4f deg, upper limb %.4f deg"
          % (worst["conj"], worst["sunset"], worst["alt"], worst["elong"], worst["geo"], worst["limb"]))
    for f in failures:
        print("FAIL", f)
    return 1 if failures or len(answers) < len(questions) else 0


if __name__ == "__main__":
    sys.exit(main())
