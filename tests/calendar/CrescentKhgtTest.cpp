// Muhammadiyah's two rules, evening by evening, against the figures its own
// maklumat published: from AH 1447 the global calendar (KHGT) on the Moon's
// geocentric altitude, before it wujudul hilal at Yogyakarta.
#include "calendar/Crescent.h"
#include "calendar/GregorianDays.h"
#include "calendar/Sky.h"

#include <gtest/gtest.h>

#include <cctype>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using zelvo::DaySerial;
using zelvo::crescent::conjunctionOf;
using zelvo::crescent::look;
using zelvo::crescent::Method;
namespace sky = zelvo::sky;

DaySerial day(int y, int m, int d) { return DaySerial(zelvo::gregorian::daysFromCivil(y, m, d)); }
constexpr double dms(double d, double m, double s) { return d + m / 60.0 + s / 3600.0; }

// Maklumat 2/MLM/I.0/E/2025: on 17 February 2026 the criteria were met at
// 56°48'49" N, 158°51'44" W with the Moon 5°23'35" high and 8°00'11" from the
// Sun. That height is the geocentric one; the topocentric one is a degree lower.
TEST(CrescentKhgt, GeocentricAltitudeIsTheOneMuhammadiyahGives)
{
    const sky::Place place{dms(56, 48, 49), -dms(158, 51, 44)};
    const auto set = sky::sunset(place, day(2026, 2, 17));
    ASSERT_TRUE(set);
    const sky::Geocentric g = sky::geocentric(*set);
    EXPECT_NEAR(sky::moonGeocentricAltitude(g, place), dms(5, 23, 35), 0.01);
    EXPECT_NEAR(sky::moonGeocentricAltitude(place, *set), dms(5, 23, 35), 0.01);
    EXPECT_NEAR(sky::elongation(g), dms(8, 0, 11), 0.01);
    EXPECT_LT(sky::moonAltitude(g, place), 5.0);
    EXPECT_NEAR(sky::moonGeocentricAltitude(g, place) - sky::moonAltitude(g, place), 0.95, 0.05);
}

// The heights wujudul hilal's maklumat gave at Yogyakarta well above the
// horizon are those of the Moon's upper limb, refracted by its height
// (Bennett's formula): moonUpperLimb's limb, with the horizon's 34' replaced.
TEST(CrescentKhgt, UpperLimbIsTheHeightOfTheMaklumat)
{
    struct Case {
        int y, m, d;
        double published;
    };
    const Case cases[] = {
        {2019, 5, 5, dms(5, 48, 20)}, // maklumat 01/MLM/I.0/E/2019
        {2019, 8, 1, dms(3, 15, 41)}, // maklumat 01/MLM/I.0/E/2019
        {2016, 6, 5, dms(4, 1, 58)},  // maklumat 01/MLM/I.0/E/2016
        {2025, 2, 28, dms(4, 11, 8)}, // maklumat 1/MLM/I.0/E/2025
    };
    const sky::Place yogyakarta{-7.8, 110.35};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        const auto set = sky::sunset(yogyakarta, day(c.y, c.m, c.d));
        ASSERT_TRUE(set);
        const double airless = sky::moonUpperLimb(sky::geocentric(*set), yogyakarta) - 34.0 / 60.0;
        double apparent = airless;
        for (int i = 0; i < 5; ++i)
            apparent = airless + 1.0 / 60.0 / std::tan((apparent + 7.31 / (apparent + 4.4)) * std::numbers::pi / 180.0);
        EXPECT_NEAR(apparent, c.published, 0.02);
    }
}

struct Evening {
    const char* what;
    std::int32_t year, month; // the Hijri month the evening may open
    DaySerial evening;
    double conjunctionShift; // seconds added to the true conjunction
    bool khgt;               // does the month begin the next day under khgt
    bool unified;            // and under unified (Diyanet)
};

class CrescentKhgtEvening : public ::testing::TestWithParam<Evening> {};

TEST_P(CrescentKhgtEvening, BeginsAsMuhammadiyahSaid)
{
    const Evening& e = GetParam();
    const sky::UtcSeconds conjunction = conjunctionOf(e.year, e.month) + e.conjunctionShift;
    const auto k = look(Method::Khgt, e.evening, conjunction, e.year);
    EXPECT_EQ(k.begins, e.khgt);
    EXPECT_EQ(look(Method::Unified, e.evening, conjunction, e.year).begins, e.unified);
    if (k.begins && e.year >= zelvo::crescent::kKhgtFirstYear) {
        EXPECT_GE(k.altitude, 5.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Evenings, CrescentKhgtEvening,
    ::testing::Values(
        // Ramadan 1447: met only after 00:00 UTC, on the Americas' mainland, by
        // the geocentric altitude; the conjunction (12:01 UTC) before dawn in
        // Wellington (16:06 UTC). Diyanet's topocentric Moon stays under 5.
        Evening{"Ramadan 1447", 1447, 9, day(2026, 2, 17), 0, true, false},
        // The same sky with the conjunction put after Wellington's dawn: the
        // rule after 00:00 UTC no longer opens the month.
        Evening{"conjunction after dawn in New Zealand", 1447, 9, day(2026, 2, 17), 4.5 * 3600, false, false},
        // The same evening in a year before AH 1447 is asked by wujudul hilal:
        // the conjunction came after sunset at Yogyakarta.
        Evening{"Ramadan 1447's sky under wujudul hilal", 1446, 9, day(2026, 2, 17), 0, false, false},
        // Shawwal 1447: met before 00:00 UTC.
        Evening{"Shawwal 1447", 1447, 10, day(2026, 3, 19), 0, true, true},
        Evening{"the evening before Shawwal 1447", 1447, 10, day(2026, 3, 18), 0, false, false},
        // Dhu al-Hijjah 1447: neither rule met on 16 May (maklumat), so the 18th.
        Evening{"Dhu al-Hijjah 1447", 1447, 12, day(2026, 5, 16), 0, false, false},
        // Shawwal 1446 under wujudul hilal: the conjunction at 17:59 WIB, after
        // Yogyakarta's sunset; Diyanet's 5 and 8 were met that night.
        Evening{"Shawwal 1446", 1446, 10, day(2025, 3, 29), 0, false, true},
        // Dhu al-Hijjah 1439: the Moon over Aceh's horizon but not over
        // Yogyakarta's, and Muhammadiyah waited a day (Diyanet did not).
        Evening{"Dhu al-Hijjah 1439", 1439, 12, day(2018, 8, 11), 0, false, true},
        // Ramadan 1445: up at Yogyakarta (+00°56'28"), though under 5 degrees.
        Evening{"Ramadan 1445", 1445, 9, day(2024, 3, 10), 0, true, true}),
    [](const ::testing::TestParamInfo<Evening>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
