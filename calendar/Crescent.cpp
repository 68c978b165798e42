// The crescent criteria. The global ones ask the whole Earth about one evening:
// the Moon stands higher and farther from the Sun the later the sunset, so the
// best place of each latitude is the westernmost one the rule allows; those
// places are scanned with the Sun and the Moon worked out a few times and
// interpolated in between.
#include "calendar/Crescent.h"

#include <cmath>
#include <numbers>

namespace zelvo::crescent {
namespace {

using sky::Geocentric;
using sky::normalise180;
using sky::Place;
using sky::UtcSeconds;

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kSunset = -50.0 / 60.0;
constexpr double kSiderealPerSecond = 360.98564736629 / 86400.0;

// Positions at three instants h apart, interpolated by a parabola: over 9
// hours the Moon's path bends so little that this stays within 0.001 degrees.
class Window {
public:
    Window(UtcSeconds first, double h) : t0_(first), h_(h)
    {
        for (int i = 0; i < 3; ++i)
            g_[i] = sky::geocentric(first + i * h);
    }
    UtcSeconds first() const { return t0_; }
    UtcSeconds last() const { return t0_ + 2 * h_; }
    Geocentric at(UtcSeconds t) const
    {
        const double n = (t - t0_) / h_ - 1.0; // -1, 0, 1 at the samples
        const auto q = [n](double a, double b, double c) {
            return b + n * (c - a) / 2.0 + n * n * (a + c - 2.0 * b) / 2.0;
        };
        const auto angle = [&](double a, double b, double c) {
            return q(b + normalise180(a - b), b, b + normalise180(c - b));
        };
        Geocentric g;
        g.sunRa = angle(g_[0].sunRa, g_[1].sunRa, g_[2].sunRa);
        g.sunDec = q(g_[0].sunDec, g_[1].sunDec, g_[2].sunDec);
        g.moonRa = angle(g_[0].moonRa, g_[1].moonRa, g_[2].moonRa);
        g.moonDec = q(g_[0].moonDec, g_[1].moonDec, g_[2].moonDec);
        g.moonDistanceKm = q(g_[0].moonDistanceKm, g_[1].moonDistanceKm, g_[2].moonDistanceKm);
        g.siderealDegrees = g_[1].siderealDegrees + kSiderealPerSecond * (t - (t0_ + h_));
        return g;
    }
    // The sunset of the local day `day` at the place, from the window's Sun.
    std::optional<UtcSeconds> sunset(Place place, DaySerial day) const
    {
        UtcSeconds t = sky::startOf(day) + 43200.0 - place.longitude * 240.0 + 6 * 3600.0;
        const double phi = place.latitude * kDegree;
        for (int i = 0; i < 6; ++i) {
            const Geocentric g = at(t);
            const double dec = g.sunDec * kDegree;
            const double cosH =
                (std::sin(kSunset * kDegree) - std::sin(phi) * std::sin(dec)) / (std::cos(phi) * std::cos(dec));
            if (cosH < -1.0 || cosH > 1.0)
                return std::nullopt;
            const double step =
                normalise180(std::acos(cosH) / kDegree - (g.siderealDegrees + place.longitude - g.sunRa)) * 240.0;
            t += step;
            if (std::abs(step) < 1.0)
                break;
        }
        if (t < first() || t > last())
            return std::nullopt;
        return t;
    }

private:
    UtcSeconds t0_;
    double h_;
    Geocentric g_[3];
};

// The shores the criteria evaluate over a territory: for every tenth of a
// degree of latitude, the territory's westernmost point (kIndonesiaCoast,
// kMalaysiaCoast, kAmericasCoast, kNorthAmericaPacificCoast), reduced from
// GSHHG by tools/coast/coast_table, which says why that point is the best of
// its band; tools/coast/coast_verdicts checks it against the whole shore.
#include "calendar/CoastTable.inc"

constexpr Place kWellington{-41.2865, 174.7762};

bool meets(const Evening& e, double altitude, double elongation)
{
    return e.altitude >= altitude && e.elongation >= elongation;
}

// Keeps the better of two looks: a met criterion first, then the higher Moon.
void keep(Evening& best, const Evening& candidate, bool met)
{
    if (met && !best.begins) {
        best = candidate;
        best.begins = true;
    } else if (met == best.begins && candidate.altitude > best.altitude) {
        const bool begins = best.begins;
        best = candidate;
        best.begins = begins;
    }
}

// At 00:00 UTC after the evening: every latitude up to `latitudes` degrees
// either side where the Sun is setting just then, the Moon's altitude there
// as `altitudeAt` gives it. Places east of them had their sunset earlier.
template <class AltitudeAt>
Evening atMidnight(DaySerial evening, UtcSeconds conjunction, int latitudes, AltitudeAt altitudeAt, double altitude,
                   double elongation)
{
    Evening best;
    const UtcSeconds midnight = sky::startOf(evening + 1);
    if (midnight <= conjunction)
        return best;
    const Geocentric g = sky::geocentric(midnight);
    const double dec = g.sunDec * kDegree;
    const double e = sky::elongation(g);
    for (int lat = -latitudes; lat <= latitudes; ++lat) {
        const double phi = lat * kDegree;
        const double cosH =
            (std::sin(kSunset * kDegree) - std::sin(phi) * std::sin(dec)) / (std::cos(phi) * std::cos(dec));
        if (cosH < -1.0 || cosH > 1.0)
            continue;
        const Place place{double(lat), normalise180(std::acos(cosH) / kDegree + g.sunRa - g.siderealDegrees)};
        Evening here{false, altitudeAt(g, place), e, place};
        keep(best, here, meets(here, altitude, elongation));
    }
    return best;
}

// The global rules' "anywhere": 60 S to 60 N, the Moon topocentric.
Evening beforeMidnight(DaySerial evening, UtcSeconds conjunction, double altitude, double elongation)
{
    const auto topocentric = [](const Geocentric& g, Place p) { return sky::moonAltitude(g, p); };
    return atMidnight(evening, conjunction, 60, topocentric, altitude, elongation);
}

// The sunsets of the evening's local day along a shore, the Sun and the Moon
// interpolated over the window of hours those sunsets fall in.
template <std::size_t N, class Met>
Evening alongShore(const Place (&shore)[N], const Window& w, DaySerial evening, UtcSeconds conjunction, Met met)
{
    Evening best;
    for (const Place& place : shore) {
        const auto set = w.sunset(place, evening);
        if (!set || *set <= conjunction)
            continue;
        const Geocentric g = w.at(*set);
        Evening here{false, sky::moonAltitude(g, place), sky::elongation(g), place};
        keep(best, here, met(here, *set));
    }
    return best;
}

// The Americas' evening: from 18:00 UTC of the day to 12:00 UTC of the next
// covers Tierra del Fuego's sunsets to Attu's (kept at 187 W).
template <std::size_t N>
Evening americas(const Place (&shore)[N], DaySerial evening, UtcSeconds conjunction, double altitude, double elongation)
{
    const Window w(sky::startOf(evening) + 18 * 3600.0, 9 * 3600.0);
    return alongShore(shore, w, evening, conjunction,
                      [&](const Evening& e, UtcSeconds) { return meets(e, altitude, elongation); });
}

// MABIMS over a territory's shore. From AH 1443 altitude >= 3 and elongation
// >= 6.4; before, altitude >= 2 and either elongation >= 3 or the Moon 8 hours
// old. Sunsets from 07:00 UTC (Papua, 141 E) to 14:00 UTC (Rondo, 95 E).
template <std::size_t N>
Evening mabims(const Place (&shore)[N], DaySerial evening, UtcSeconds conjunction, std::int32_t year)
{
    const Window w(sky::startOf(evening) + 7 * 3600.0, 3.5 * 3600.0);
    return alongShore(shore, w, evening, conjunction, [&](const Evening& e, UtcSeconds set) {
        return year >= kNewMabimsYear ? meets(e, 3.0, 6.4)
                                      : e.altitude >= 2.0 && (e.elongation >= 3.0 || set - conjunction >= 8 * 3600.0);
    });
}

// The European Council's and the Fiqh Council's reading of the 5 and 8
// degrees: met anywhere on Earth before 00:00 UTC, or after it at a sunset on
// the given shore of the Americas.
template <std::size_t N>
Evening anywhereThenAmericas(const Place (&shore)[N], DaySerial evening, UtcSeconds conjunction)
{
    Evening e = beforeMidnight(evening, conjunction, 5.0, 8.0);
    if (!e.begins) {
        const Evening west = americas(shore, evening, conjunction, 5.0, 8.0);
        keep(e, west, west.begins);
    }
    return e;
}

// Muhammadiyah's global calendar (Kalender Hijriah Global Tunggal), its rule
// from AH 1447 as the Majelis Tarjih states it (https://en.muhammadiyah.or.id/?p=69422):
// "the new month starts if, before 24:00 GMT, any location on Earth meets the
// criteria: an elongation of 8° or more and a hilal (crescent) altitude of at
// least 5° above the horizon at sunset"; after 24:00 GMT, if "ijtima' has
// occurred in New Zealand before dawn" and the criteria "are met within the
// continental landmass of the Americas".
// Its altitude is geocentric: for Ramadan 1447 it gave the Moon at 56°48'49" N,
// 158°51'44" W on 17 February 2026 as 5°23'35" high, elongation 8°00'11"
// (maklumat 2/MLM/I.0/E/2025,
// https://medantalk.com/muhammadiyah-tetapkan-awal-puasa-ramadan-2026-pada-18-februari-berdasarkan-maklumat-pimpinan);
// there the geocentric altitude is 5°23'32" and the topocentric one 4°26'.
// Its dawn in New Zealand that day, 16:06:13 UTC, is Wellington's Sun at -18°.
// It bounds no latitude: for Shawwal 1447 it found the criteria met first
// "di lintang 64° LU dan bujur 42° BT"
// (https://balikpapan.inews.id/read/647211/breaking-news-muhammadiyah-tetapkan-awal-ramadan-18-februari-2026), so every
// latitude where the Sun sets is asked.
constexpr double kKhgtAltitude = 5.0;
constexpr double kKhgtElongation = 8.0;

// The evening's sunsets before 00:00 UTC at every latitude the Sun sets at,
// with the Moon's geocentric altitude.
Evening khgtBeforeMidnight(DaySerial evening, UtcSeconds conjunction)
{
    const auto geocentric = [](const Geocentric& g, Place p) { return sky::moonGeocentricAltitude(g, p); };
    return atMidnight(evening, conjunction, 89, geocentric, kKhgtAltitude, kKhgtElongation);
}

// The sunsets of the evening's local day along the Americas' mainland shore
// (kAmericasCoast, as unified and ecfr use it: "daratan Amerika"), with the
// geocentric altitude.
Evening khgtAmericas(DaySerial evening, UtcSeconds conjunction)
{
    Evening best;
    const Window w(sky::startOf(evening) + 18 * 3600.0, 9 * 3600.0);
    for (const Place& place : kAmericasCoast) {
        const auto set = w.sunset(place, evening);
        if (!set || *set <= conjunction)
            continue;
        const Geocentric g = w.at(*set);
        Evening here{false, sky::moonGeocentricAltitude(g, place), sky::elongation(g), place};
        keep(best, here, meets(here, kKhgtAltitude, kKhgtElongation));
    }
    return best;
}

Evening khgt(DaySerial evening, UtcSeconds conjunction)
{
    Evening e = khgtBeforeMidnight(evening, conjunction);
    if (e.begins)
        return e;
    const auto dawn = sky::sunCrossing(kWellington, evening + 1, -18.0, true);
    Evening west = khgtAmericas(evening, conjunction);
    west.begins = west.begins && dawn && conjunction < *dawn;
    keep(e, west, west.begins);
    return e;
}

// Muhammadiyah before AH 1447: hisab hakiki wujudul hilal, as its Pedoman Hisab
// states it (quoted at https://pwmu.co/71841/08/12/diputuskan-sejak-9-maret-idul-adha-jatuh-pada-22-agustus-2018):
// "telah terjadi ijtima'; Ijtima' terjadi sebelum matahari terbenam; dan
// Piringan/hilal berada di atas ufuk" - the Moon's disc over the horizon at
// sunset, so the Moon sets after the Sun. Each maklumat measures it at one
// place, Yogyakarta (07°48' S, 110°21' E), and that place decides: for Dhu
// al-Hijjah 1439 the Moon stood over Aceh's horizon on 11 August 2018 but not
// Yogyakarta's ("-00°37'58" (hilal belum wujud)"), and the month began on the
// 13th. The disc is its upper limb, over a horizon with refraction: the
// maklumat's heights well above the horizon are that limb's (+03°15'41" on
// 1 August 2019, +05°48'20" on 5 May 2019, within 0.01° of it). Close to the
// horizon its own figures run about 0.2° lower than the standard 34' of
// refraction gives (-00°09'22" on 3 June 2019, where the limb here is +0°03'):
// the rule keeps the standard horizon, and the announcements list that month
// as differing.
constexpr Place kYogyakarta{-7.8, 110.35};

Evening wujudulHilal(DaySerial evening, UtcSeconds conjunction)
{
    Evening here;
    here.where = kYogyakarta;
    const auto set = sky::sunset(kYogyakarta, evening);
    if (!set || *set <= conjunction)
        return here;
    const Geocentric g = sky::geocentric(*set);
    here.altitude = sky::moonUpperLimb(g, kYogyakarta);
    here.elongation = sky::elongation(g);
    here.begins = here.altitude > 0.0;
    return here;
}

} // namespace

UtcSeconds conjunctionOf(std::int32_t year, std::int32_t month)
{
    // The mean new moon of the month (Meeus's lunation 0 is 6 January 2000;
    // Muharram 1447's is lunation 315), then the true conjunction nearest it.
    const double lunation = 12.0 * (year - 1) + (month - 1) - 17037.0;
    const double jde = 2451550.09766 + 29.530588861 * lunation;
    return sky::conjunctionNear((jde - 2440587.5) * 86400.0);
}

Evening look(Method method, DaySerial evening, UtcSeconds conjunction, std::int32_t year)
{
    switch (method) {
    case Method::Mabims: return mabims(kIndonesiaCoast, evening, conjunction, year);
    case Method::Jakim: return mabims(kMalaysiaCoast, evening, conjunction, year);
    case Method::Khgt: return year >= kKhgtFirstYear ? khgt(evening, conjunction) : wujudulHilal(evening, conjunction);
    case Method::Unified: {
        Evening e = beforeMidnight(evening, conjunction, 5.0, 8.0);
        if (e.begins)
            return e;
        const auto dawn = sky::sunCrossing(kWellington, evening + 1, -18.0, true);
        Evening west = americas(kAmericasCoast, evening, conjunction, 5.0, 8.0);
        west.begins = west.begins && dawn && conjunction < *dawn;
        keep(e, west, west.begins);
        return e;
    }
    case Method::Fcna: return anywhereThenAmericas(kNorthAmericaPacificCoast, evening, conjunction);
    case Method::Ecfr: return anywhereThenAmericas(kAmericasCoast, evening, conjunction);
    }
    return {};
}

DaySerial monthStart(Method method, std::int32_t year, std::int32_t month)
{
    const UtcSeconds conjunction = conjunctionOf(year, month);
    const DaySerial day(static_cast<std::int32_t>(std::floor(conjunction / 86400.0)));
    // The conjunction's own evening at the earliest; by the third evening
    // after it every criterion here is met (the Moon is 30 degrees out).
    for (DaySerial evening = day - 1;; ++evening) {
        if (look(method, evening, conjunction, year).begins || evening - day >= 3)
            return evening + 1;
    }
}

} // namespace zelvo::crescent
