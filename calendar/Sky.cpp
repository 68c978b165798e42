// The Sun and the Moon from libnova. libnova's position functions take a
// Julian day in Terrestrial Time; its sidereal time takes one in UT. Each is
// given its own here.
#include "calendar/Sky.h"

#include <libnova/aberration.h>
#include <libnova/angular_separation.h>
#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/parallax.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>
#include <numbers>

namespace zelvo::sky {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kUnixEpochJd = 2440587.5;
constexpr double kAuKm = 149597870.7;
constexpr double kSunsetAltitude = -50.0 / 60.0; // 34' refraction + 16' semi-diameter
constexpr double kRefraction = 34.0 / 60.0;
constexpr double kMoonRadiusKm = 1737.4;
constexpr double kSynodicDays = 29.530588861;
// libnova's ELP 2000-82B drops terms smaller than this many radians; the
// positions stay within 0.001 degrees of the full series at a tenth of its cost.
constexpr double kLunarPrecision = 1e-6;

double julianDay(UtcSeconds at) { return kUnixEpochJd + at / 86400.0; }

double altitudeOf(double ra, double dec, double siderealDegrees, Place place)
{
    const double hourAngle = (siderealDegrees + place.longitude - ra) * kDegree;
    const double phi = place.latitude * kDegree;
    return std::asin(std::sin(phi) * std::sin(dec * kDegree) +
                     std::cos(phi) * std::cos(dec * kDegree) * std::cos(hourAngle)) /
           kDegree;
}

// libnova gives both bodies on the mean equator and equinox of J2000: they
// are precessed to the date and nutation is added, so that sidereal time and
// positions share one frame (23 years of precession alone are 0.3 degrees).
ln_equ_posn ofDate(ln_equ_posn j2000, double jde)
{
    ln_equ_posn mean{};
    ln_get_equ_prec(&j2000, jde, &mean);
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    // Nutation in right ascension and declination from the nutation in
    // longitude and obliquity (Meeus, Astronomical Algorithms, 23.1).
    const double e = nutation.ecliptic * kDegree;
    const double a = mean.ra * kDegree;
    const double tanD = std::tan(mean.dec * kDegree);
    ln_equ_posn apparent = mean;
    apparent.ra +=
        (std::cos(e) + std::sin(e) * std::sin(a) * tanD) * nutation.longitude - std::cos(a) * tanD * nutation.obliquity;
    apparent.dec += std::sin(e) * std::cos(a) * nutation.longitude + std::sin(a) * nutation.obliquity;
    return apparent;
}

// libnova's Sun is geometric: the annual aberration (20.5 arc seconds
// behind, 40 seconds of the Moon's motion at a conjunction) makes it apparent.
ln_equ_posn withAberration(ln_equ_posn sun, double jde)
{
    ln_equ_posn apparent{};
    ln_get_equ_aber(&sun, jde, &apparent);
    return apparent;
}

// The Moon's apparent longitude minus the Sun's, degrees in (-180, 180], both
// on the ecliptic of date.
double longitudeGap(UtcSeconds at)
{
    const Geocentric g = geocentric(at);
    const double jde = julianDay(at) + deltaT(at) / 86400.0;
    ln_equ_posn sun{g.sunRa, g.sunDec};
    ln_equ_posn moon{g.moonRa, g.moonDec};
    ln_lnlat_posn sunEcliptic{};
    ln_lnlat_posn moonEcliptic{};
    ln_get_ecl_from_equ(&sun, jde, &sunEcliptic);
    ln_get_ecl_from_equ(&moon, jde, &moonEcliptic);
    return normalise180(moonEcliptic.lng - sunEcliptic.lng);
}

// Secant steps on the longitude gap from a first guess; the gap grows by
// 10 to 15 degrees a day, so a handful of steps reach a tenth of a second.
UtcSeconds refineConjunction(UtcSeconds t)
{
    constexpr double kMeanRate = (360.0 / kSynodicDays) / 86400.0; // degrees per second
    double f = longitudeGap(t);
    double t1 = t - f / kMeanRate;
    for (int i = 0; i < 12; ++i) {
        const double f1 = longitudeGap(t1);
        if (std::abs(f1) < 1e-6)
            return t1;
        const double rate = (f1 - f) / (t1 - t);
        t = t1;
        f = f1;
        t1 = t - f / (std::abs(rate) > kMeanRate * 0.5 ? rate : kMeanRate);
    }
    return t1;
}

} // namespace

double deltaT(UtcSeconds at)
{
    const double y = 1970.0 + at / (365.2425 * 86400.0);
    const auto longTerm = [](double year) {
        const double u = (year - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    };
    if (y < -500)
        return longTerm(y);
    if (y < 500) {
        const double u = y / 100.0;
        return 10583.6 +
               u * (-1014.41 +
                    u * (33.78311 + u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
    }
    if (y < 1600) {
        const double u = (y - 1000.0) / 100.0;
        return 1574.2 + u * (-556.01 + u * (71.23472 +
                                            u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
    }
    if (y < 1700) {
        const double t = y - 1600.0;
        return 120.0 + t * (-0.9808 + t * (-0.01532 + t / 7129.0));
    }
    if (y < 1800) {
        const double t = y - 1700.0;
        return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000.0)));
    }
    if (y < 1860) {
        const double t = y - 1800.0;
        return 13.72 + t * (-0.332447 +
                            t * (0.0068612 +
                                 t * (0.0041116 + t * (-0.00037436 + t * (0.0000121272 +
                                                                          t * (-0.0000001699 + t * 0.000000000875))))));
    }
    if (y < 1900) {
        const double t = y - 1860.0;
        return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
    }
    if (y < 1920) {
        const double t = y - 1900.0;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y < 1941) {
        const double t = y - 1920.0;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y < 1961) {
        const double t = y - 1950.0;
        return 29.07 + t * (0.407 + t * (-1.0 / 233.0 + t / 2547.0));
    }
    if (y < 1986) {
        const double t = y - 1975.0;
        return 45.45 + t * (1.067 + t * (-1.0 / 260.0 - t / 718.0));
    }
    if (y < 2005) {
        const double t = y - 2000.0;
        return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (y < 2050) {
        const double t = y - 2000.0;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    if (y < 2150)
        return longTerm(y) - 0.5628 * (2150.0 - y);
    return longTerm(y);
}

Geocentric geocentric(UtcSeconds at)
{
    const double jd = julianDay(at);
    const double jde = jd + deltaT(at) / 86400.0;
    ln_equ_posn sun{};
    ln_equ_posn moon{};
    ln_get_solar_equ_coords(jde, &sun);
    ln_get_lunar_equ_coords_prec(jde, &moon, kLunarPrecision);
    sun = ofDate(withAberration(sun, jde), jde);
    moon = ofDate(moon, jde);
    Geocentric g;
    g.sunRa = sun.ra;
    g.sunDec = sun.dec;
    g.moonRa = moon.ra;
    g.moonDec = moon.dec;
    g.moonDistanceKm = ln_get_lunar_earth_dist(jde);
    g.siderealDegrees = ln_get_apparent_sidereal_time(jd) * 15.0;
    return g;
}

double moonAltitude(const Geocentric& g, Place place)
{
    // libnova moves the geocentric position to the observer's (sea level).
    ln_equ_posn moon{g.moonRa, g.moonDec};
    ln_lnlat_posn observer{place.longitude, place.latitude};
    const double hourAngle = normalise180(g.siderealDegrees + place.longitude - g.moonRa) / 15.0;
    ln_equ_posn shift{};
    ln_get_parallax_ha(&moon, g.moonDistanceKm / kAuKm, &observer, 0.0, hourAngle, &shift);
    return altitudeOf(g.moonRa + shift.ra, g.moonDec + shift.dec, g.siderealDegrees, place);
}

double moonGeocentricAltitude(const Geocentric& g, Place place)
{
    return altitudeOf(g.moonRa, g.moonDec, g.siderealDegrees, place);
}

double moonUpperLimb(const Geocentric& g, Place place)
{
    return moonAltitude(g, place) + kRefraction + std::asin(kMoonRadiusKm / g.moonDistanceKm) / kDegree;
}

double sunAltitude(const Geocentric& g, Place place) { return altitudeOf(g.sunRa, g.sunDec, g.siderealDegrees, place); }

double elongation(const Geocentric& g)
{
    ln_equ_posn sun{g.sunRa, g.sunDec};
    ln_equ_posn moon{g.moonRa, g.moonDec};
    return ln_get_angular_separation(&moon, &sun);
}

double moonAltitude(Place place, UtcSeconds at) { return moonAltitude(geocentric(at), place); }
double moonGeocentricAltitude(Place place, UtcSeconds at) { return moonGeocentricAltitude(geocentric(at), place); }
double sunAltitude(Place place, UtcSeconds at) { return sunAltitude(geocentric(at), place); }
double elongation(UtcSeconds at) { return elongation(geocentric(at)); }

std::optional<UtcSeconds> sunCrossing(Place place, DaySerial day, double altitude, bool rising)
{
    // From local mean noon, the hour angle that puts the Sun's centre at the
    // altitude; the Sun's own motion is taken up by solving again at the new
    // instant until it moves by less than a second.
    const UtcSeconds noon = startOf(day) + 43200.0 - place.longitude * 240.0;
    UtcSeconds t = noon + (rising ? -6.0 : 6.0) * 3600.0;
    const double phi = place.latitude * kDegree;
    for (int i = 0; i < 8; ++i) {
        const double jd = julianDay(t);
        ln_equ_posn sun{};
        ln_get_solar_equ_coords(jd + deltaT(t) / 86400.0, &sun);
        sun = ofDate(withAberration(sun, jd + deltaT(t) / 86400.0), jd + deltaT(t) / 86400.0);
        const double dec = sun.dec * kDegree;
        const double cosH =
            (std::sin(altitude * kDegree) - std::sin(phi) * std::sin(dec)) / (std::cos(phi) * std::cos(dec));
        if (cosH < -1.0 || cosH > 1.0)
            return std::nullopt;
        const double wanted = (rising ? -1.0 : 1.0) * std::acos(cosH) / kDegree;
        const double now = normalise180(ln_get_apparent_sidereal_time(jd) * 15.0 + place.longitude - sun.ra);
        // The hour angle turns 360 degrees in a solar day.
        const double step = normalise180(wanted - now) * 240.0;
        t += step;
        if (std::abs(step) < 0.5)
            break;
    }
    // A crossing that wandered off to a neighbouring day is not this day's.
    if (std::abs(t - noon) > 43200.0)
        return std::nullopt;
    return t;
}

std::optional<UtcSeconds> sunset(Place place, DaySerial day) { return sunCrossing(place, day, kSunsetAltitude, false); }

std::optional<UtcSeconds> moonset(Place place, UtcSeconds near)
{
    // Upper limb on the horizon: the centre's topocentric airless altitude is
    // minus the refraction and the semi-diameter.
    const auto above = [place](UtcSeconds t) {
        const Geocentric g = geocentric(t);
        return moonAltitude(g, place) + kRefraction + std::asin(kMoonRadiusKm / g.moonDistanceKm) / kDegree;
    };
    constexpr double kStep = 3600.0;
    std::optional<UtcSeconds> best;
    double before = above(near - 43200.0);
    for (double t = near - 43200.0 + kStep; t <= near + 43200.0; t += kStep) {
        const double now = above(t);
        if (before >= 0 && now < 0) {
            double lo = t - kStep;
            double hi = t;
            double flo = before;
            double fhi = now;
            for (int i = 0; i < 30 && hi - lo > 0.5; ++i) {
                // Regula falsi, halved when it stalls on one side.
                double mid = lo + (hi - lo) * flo / (flo - fhi);
                if (mid - lo < 1.0 || hi - mid < 1.0)
                    mid = 0.5 * (lo + hi);
                const double fm = above(mid);
                if (fm >= 0) {
                    lo = mid;
                    flo = fm;
                } else {
                    hi = mid;
                    fhi = fm;
                }
            }
            const UtcSeconds found = 0.5 * (lo + hi);
            if (!best || std::abs(found - near) < std::abs(*best - near))
                best = found;
        }
        before = now;
    }
    return best;
}

UtcSeconds conjunctionNear(UtcSeconds near) { return refineConjunction(near); }

UtcSeconds conjunctionAfter(UtcSeconds after)
{
    UtcSeconds c = conjunctionNear(after);
    if (c < after)
        c = conjunctionNear(c + kSynodicDays * 86400.0);
    return c;
}

UtcSeconds conjunctionBefore(UtcSeconds at)
{
    UtcSeconds c = conjunctionNear(at);
    if (c > at)
        c = conjunctionNear(c - kSynodicDays * 86400.0);
    return c;
}

double moonAge(UtcSeconds at) { return at - conjunctionBefore(at); }

double normalise180(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    return d;
}

} // namespace zelvo::sky
