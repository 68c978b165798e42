// Checks the reduction of tools/coast/coast_table: over many months, the
// criterion evaluated at the few places of calendar/CoastTable.inc must give
// the verdict it gives at every point of the territory's shore.
//   coast_table --all kIndonesiaCoast GSHHS_FILE > points
//   coast_verdicts kIndonesiaCoast points
// Each month of AH 1440-1480 is asked on the evening of its conjunction's day
// and the one after (the evenings where the verdict can go either way); the
// Indonesian and Malaysian shores under 3 degrees of altitude and 6.4 of
// elongation, the Americas' under 5 and 8. Prints the evenings asked, the
// verdicts that differ, and how near the reduced places came to the best
// shore point; exits 1 if any verdict differs.
#include "calendar/Crescent.h"
#include "calendar/Sky.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

using zelvo::DaySerial;
using zelvo::sky::Place;

namespace sky = zelvo::sky;

#include "calendar/CoastTable.inc"

constexpr double kDegree = std::numbers::pi / 180.0;

struct Rule {
    const char* territory;
    const Place* places;
    std::size_t count;
    double altitude;
    double elongation;
};

constexpr Rule kRules[] = {
    {"kIndonesiaCoast", kIndonesiaCoast, std::size(kIndonesiaCoast), 3.0, 6.4},
    {"kMalaysiaCoast", kMalaysiaCoast, std::size(kMalaysiaCoast), 3.0, 6.4},
    {"kAmericasCoast", kAmericasCoast, std::size(kAmericasCoast), 5.0, 8.0},
    {"kNorthAmericaPacificCoast", kNorthAmericaPacificCoast, std::size(kNorthAmericaPacificCoast), 5.0, 8.0},
};

// The Sun and the Moon over one evening, sampled every hour and interpolated
// linearly in between (the check asks tens of thousands of places).
class Evening {
public:
    Evening(sky::UtcSeconds first, int hours) : first_(first)
    {
        for (int i = 0; i <= hours; ++i)
            samples_.push_back(sky::geocentric(first + 3600.0 * i));
    }
    sky::Geocentric at(sky::UtcSeconds t) const
    {
        const double x = (t - first_) / 3600.0;
        const auto i = static_cast<std::size_t>(std::clamp(std::floor(x), 0.0, double(samples_.size() - 2)));
        const double f = x - double(i);
        const sky::Geocentric& a = samples_[i];
        const sky::Geocentric& b = samples_[i + 1];
        const auto mix = [f](double p, double q) { return p + f * (q - p); };
        const auto angle = [f](double p, double q) { return p + f * sky::normalise180(q - p); };
        sky::Geocentric g;
        g.sunRa = angle(a.sunRa, b.sunRa);
        g.sunDec = mix(a.sunDec, b.sunDec);
        g.moonRa = angle(a.moonRa, b.moonRa);
        g.moonDec = mix(a.moonDec, b.moonDec);
        g.moonDistanceKm = mix(a.moonDistanceKm, b.moonDistanceKm);
        g.siderealDegrees = a.siderealDegrees + f * (360.98564736629 / 24.0);
        return g;
    }
    // The sunset of the local day `day` at the place (longitudes west of -180
    // belong to the same evening as the Americas').
    bool sunset(Place place, DaySerial day, sky::UtcSeconds& t) const
    {
        t = sky::startOf(day) + 43200.0 - place.longitude * 240.0 + 6 * 3600.0;
        for (int i = 0; i < 5; ++i) {
            const sky::Geocentric g = at(t);
            const double dec = g.sunDec * kDegree;
            const double phi = place.latitude * kDegree;
            const double cosH =
                (std::sin(-50.0 / 60.0 * kDegree) - std::sin(phi) * std::sin(dec)) / (std::cos(phi) * std::cos(dec));
            if (std::abs(cosH) > 1.0)
                return false;
            t += sky::normalise180(std::acos(cosH) / kDegree - (g.siderealDegrees + place.longitude - g.sunRa)) * 240.0;
        }
        return true;
    }

private:
    sky::UtcSeconds first_;
    std::vector<sky::Geocentric> samples_;
};

// The best the places give on the evening: whether the rule is met, and the
// highest Moon among the places where it is met (or, if nowhere, anywhere).
struct Best {
    bool met = false;
    double altitude = -90;
};

Best best(const Rule& rule, const Evening& sky, DaySerial day, double conjunction, const Place* places,
          std::size_t count)
{
    Best out;
    for (std::size_t i = 0; i < count; ++i) {
        sky::UtcSeconds t = 0;
        if (!sky.sunset(places[i], day, t) || t <= conjunction)
            continue;
        const sky::Geocentric g = sky.at(t);
        const double altitude = sky::moonAltitude(g, places[i]);
        const bool met = altitude >= rule.altitude && sky::elongation(g) >= rule.elongation;
        if ((met && !out.met) || (met == out.met && altitude > out.altitude))
            out = {met, altitude};
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: coast_verdicts TERRITORY POINTS\n", stderr);
        return 2;
    }
    const Rule* rule = nullptr;
    for (const Rule& r : kRules) {
        if (std::string(argv[1]) == r.territory)
            rule = &r;
    }
    // Along one latitude the westernmost place is the best (coast_table says
    // why); what the check asks is whether a band as wide as the table's holds
    // places whose latitude makes the difference. So the shore is taken as its
    // westernmost point of every hundredth of a degree of latitude.
    std::ifstream in(argv[2]);
    std::map<long, Place> west;
    std::size_t points = 0;
    for (Place p; in >> p.latitude >> p.longitude; ++points) {
        const long band = std::lround(std::floor(p.latitude * 100.0));
        const auto it = west.find(band);
        if (it == west.end() || p.longitude < it->second.longitude)
            west[band] = p;
    }
    std::vector<Place> shore;
    for (const auto& [band, p] : west)
        shore.push_back(p);
    if (!rule || shore.size() < rule->count) {
        std::fprintf(stderr, "coast_verdicts: no territory %s or too few points in %s\n", argv[1], argv[2]);
        return 2;
    }
    int evenings = 0, differ = 0, met = 0;
    double worst = 0; // the most the shore's best Moon stood above the places' best
    for (std::int32_t year = 1440; year <= 1480; ++year) {
        for (std::int32_t month = 1; month <= 12; ++month) {
            const double conjunction = zelvo::crescent::conjunctionOf(year, month);
            const DaySerial day(static_cast<std::int32_t>(std::floor(conjunction / 86400.0)));
            for (DaySerial evening = day; evening <= day + 1; ++evening) {
                // Sunsets from Indonesia's (about 10 UTC) to the Aleutians' (next day's 9 UTC).
                const Evening sky(sky::startOf(evening) + 6 * 3600.0, 30);
                const Best reduced = best(*rule, sky, evening, conjunction, rule->places, rule->count);
                const Best all = best(*rule, sky, evening, conjunction, shore.data(), shore.size());
                ++evenings;
                met += all.met;
                if (reduced.met != all.met) {
                    ++differ;
                    std::printf("AH %d-%02d, evening of day %d: the places say %d, the shore %d\n", year, month,
                                evening.days(), reduced.met, all.met);
                }
                if (reduced.met == all.met)
                    worst = std::max(worst, all.altitude - reduced.altitude);
            }
        }
    }
    std::printf(
        "%s: %zu places for %zu shore points (%zu read); %d evenings, the rule met on %d, verdicts differ on %d; "
        "the shore's best Moon at most %.3f degrees above the places'\n",
        rule->territory, rule->count, shore.size(), points, evenings, met, differ, worst);
    return differ == 0 ? 0 : 1;
}
