// The holiday periods as runs of days: known years with and without weekday
// stretches, and over many years exactly the days the independent reference
// marks, with unmarked days on both sides.
#include "model/HolidayPeriods.h"

#include "support/HolidayReference.h"

#include <gtest/gtest.h>

namespace {

using zelvo::Calendar;
using zelvo::DaySerial;
using zelvo::Fields;
using zelvo::HijriMethod;
using zelvo::model::HolidayPeriodsOfYear;

DaySerial Gregorian(int year, int month, int day) { return Calendar::gregorian().serial(year, month, day); }

TEST(HolidayPeriods, KnownYears)
{
    const struct {
        int year;
        Fields fitrFirst, fitrLast, adhaFirst, adhaLast; // Gregorian, Umm al-Qura
    } cases[] = {
        // Fitr: 25 Ramadan a Tuesday, 6 Shawwal a Friday: one day on.
        // Adha: 5 Dhu al-Hijjah a Sunday: from the Thursday; 16th a Thursday: to the Friday.
        {1446, {2025, 3, 25}, {2025, 4, 4}, {2025, 5, 29}, {2025, 6, 13}},
        // Fitr: 25 Ramadan a Saturday, 6 Shawwal a Wednesday: both ways.
        // Adha: 5 Dhu al-Hijjah a Friday: from Thursday; 16th a Tuesday: no stretch.
        {1447, {2026, 3, 12}, {2026, 3, 27}, {2026, 5, 21}, {2026, 6, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const auto periods = HolidayPeriodsOfYear(Calendar::hijri(), c.year);
        EXPECT_EQ(periods[0].id, "eid-al-fitr-holiday");
        EXPECT_EQ(periods[0].coreFirst, (Fields{c.year, 9, 25}));
        EXPECT_EQ(periods[0].coreLast, (Fields{c.year, 10, 5}));
        EXPECT_EQ(periods[0].first, Gregorian(c.fitrFirst.year, c.fitrFirst.month, c.fitrFirst.day));
        EXPECT_EQ(periods[0].last, Gregorian(c.fitrLast.year, c.fitrLast.month, c.fitrLast.day));
        EXPECT_EQ(periods[1].id, "eid-al-adha-holiday");
        EXPECT_EQ(periods[1].coreFirst, (Fields{c.year, 12, 5}));
        EXPECT_EQ(periods[1].coreLast, (Fields{c.year, 12, 15}));
        EXPECT_EQ(periods[1].first, Gregorian(c.adhaFirst.year, c.adhaFirst.month, c.adhaFirst.day));
        EXPECT_EQ(periods[1].last, Gregorian(c.adhaLast.year, c.adhaLast.month, c.adhaLast.day));
    }
}

TEST(HolidayPeriods, AgreeWithTheReferenceEveryYear)
{
    // Enough years for every weekday at both ends of both periods, in three
    // calendars, and the first and last years.
    for (const Calendar& hijri : {Calendar::hijri(), Calendar::hijri(HijriMethod::TabularFriday, 2),
                                  Calendar::hijri(HijriMethod::TabularThursday, -1)}) {
        for (int year : {1, 2, 3, 9998, 9999}) {
            for (const auto& p : HolidayPeriodsOfYear(hijri, year))
                EXPECT_LE(p.first, hijri.serial(p.coreFirst));
        }
        for (int year = 1400; year <= 1480; ++year) {
            for (const auto& p : HolidayPeriodsOfYear(hijri, year)) {
                SCOPED_TRACE(std::string(p.id) + " " + std::to_string(year));
                EXPECT_LE(p.first, hijri.serial(p.coreFirst));
                EXPECT_GE(p.last, hijri.serial(p.coreLast));
                EXPECT_FALSE(testsupport::IsHolidayReference(hijri, p.first - 1));
                EXPECT_FALSE(testsupport::IsHolidayReference(hijri, p.last + 1));
                for (DaySerial d = p.first; d <= p.last; ++d)
                    EXPECT_TRUE(testsupport::IsHolidayReference(hijri, d)) << d;
            }
        }
    }
}

} // namespace
