// Today where the Hijri date turns at sunset: the next day from the local
// sunset to midnight, and the timer's wait to whichever comes first, in zones
// chosen by TZ; where the Sun does not set, midnight alone.
#include "calendar/DayTurn.h"
#include "calendar/GregorianDays.h"

#include "support/ZoneTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using testsupport::Date;
using testsupport::Utc;
using zelvo::DayTurn;
using zelvo::TodayInForce;

constexpr zelvo::sky::Place kRiyadh{24.6333, 46.7167};
constexpr zelvo::sky::Place kLondon{51.5083, -0.1253};
constexpr zelvo::sky::Place kLongyearbyen{78.2232, 15.6267};

using SunsetTurn = testsupport::ZoneTest;

struct TurnCase {
    const char* what;
    const char* zone;
    std::optional<zelvo::sky::Place> place; // none: the date turns at midnight only
    system_clock::time_point instant;
    TodayInForce today;
    // The wait to the next turn lies in [least, most].
    milliseconds least, most;
};

TEST_F(SunsetTurn, TodayIsTheNextDayFromSunsetToMidnightAndTheTimerWaitsForTheFirst)
{
    const zelvo::DaySerial d = Date(2026, 3, 10);
    // Riyadh (UTC+3) sets at about 17:59 local time on 10 March 2026, 14:59 UTC.
    const TurnCase cases[] = {
        {"noon: the sunset comes first",
         "Asia/Riyadh",
         kRiyadh,
         Utc(2026, 3, 10, 9),
         {d, false},
         hours(5) + minutes(45),
         hours(6) + minutes(15)},
        {"ten minutes before sunset",
         "Asia/Riyadh",
         kRiyadh,
         Utc(2026, 3, 10, 14, 49),
         {d, false},
         minutes(0),
         minutes(20)},
        {"ten minutes after sunset: midnight next",
         "Asia/Riyadh",
         kRiyadh,
         Utc(2026, 3, 10, 15, 10),
         {d + 1, true},
         hours(5) + minutes(50),
         hours(5) + minutes(50)},
        {"a second before midnight",
         "Asia/Riyadh",
         kRiyadh,
         Utc(2026, 3, 10, 20, 59, 59),
         {d + 1, true},
         seconds(1),
         seconds(1)},
        {"after midnight the same day, no longer from sunset",
         "Asia/Riyadh",
         kRiyadh,
         Utc(2026, 3, 10, 21, 0, 1),
         {d + 1, false},
         hours(17) + minutes(45),
         hours(18) + minutes(15)},
        {"without the setting, midnight only",
         "Asia/Riyadh",
         std::nullopt,
         Utc(2026, 3, 10, 15, 10),
         {d, false},
         hours(5) + minutes(50),
         hours(5) + minutes(50)},
        // In summer time, where the sun sets late.
        {"London after sunset, summer time",
         "Europe/London",
         kLondon,
         Utc(2026, 6, 21, 20, 30),
         {Date(2026, 6, 22), true},
         hours(2) + minutes(30),
         hours(2) + minutes(30)},
        {"London before its summer sunset at about 21:21",
         "Europe/London",
         kLondon,
         Utc(2026, 6, 21, 19),
         {Date(2026, 6, 21), false},
         hours(1) + minutes(10),
         hours(1) + minutes(30)},
        // The midnight sun: no sunset, so the date turns at midnight.
        {"the midnight sun",
         "Arctic/Longyearbyen",
         kLongyearbyen,
         Utc(2026, 6, 21, 21),
         {Date(2026, 6, 21), false},
         hours(1),
         hours(1)},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        Use(c.zone);
        const DayTurn turn = c.place ? DayTurn(*c.place) : DayTurn();
        const TodayInForce today = turn.at(c.instant);
        EXPECT_EQ(today.day, c.today.day);
        EXPECT_EQ(today.fromSunset, c.today.fromSunset);
        const milliseconds wait = turn.untilNextTurn(c.instant);
        EXPECT_GE(wait, c.least);
        EXPECT_LE(wait, c.most);
    }
}

TEST_F(SunsetTurn, TodayChangesExactlyWhereTheWaitEnds)
{
    // Over three days, from many instants: just before the end of the wait
    // today is as it was, at its end it has changed. A timer armed for the
    // wait neither fires early nor misses a turn.
    for (const char* zone : {"Asia/Riyadh", "America/New_York", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        Use(zone);
        const DayTurn turn(std::string(zone) == "Asia/Riyadh"        ? kRiyadh
                           : std::string(zone) == "America/New_York" ? zelvo::sky::Place{40.7142, -74.0064}
                                                                     : zelvo::sky::Place{-36.8667, 174.7667});
        int sunsets = 0, midnights = 0;
        for (auto t = Utc(2026, 3, 9, 0); t < Utc(2026, 3, 12, 0); t += minutes(7)) {
            const TodayInForce now = turn.at(t);
            const milliseconds wait = turn.untilNextTurn(t);
            ASSERT_GT(wait, milliseconds(0));
            ASSERT_LE(wait, hours(25));
            const TodayInForce before = turn.at(t + wait - milliseconds(1));
            const TodayInForce after = turn.at(t + wait);
            EXPECT_TRUE(before == now);
            EXPECT_FALSE(after == now);
            if (after.fromSunset) {
                ++sunsets;
                EXPECT_EQ(after.day, now.day + 1); // the sunset: the next day
            } else {
                ++midnights;
                EXPECT_EQ(after.day, now.fromSunset ? now.day : now.day + 1); // midnight
            }
        }
        EXPECT_GT(sunsets, 0);
        EXPECT_GT(midnights, 0);
    }
}

// Past 2262, where system_clock's nanoseconds have run out, today and its
// sunset are taken to the second: Riyadh sets at about 15:20 UTC in April.
TEST_F(SunsetTurn, TheSunsetTurnsTheDayPastTheYear2262)
{
    Use("Asia/Riyadh");
    const DayTurn turn(kRiyadh);
    const sys_days day{year{2262} / April / 12};
    const zelvo::DaySerial d = Date(2262, 4, 12);
    EXPECT_EQ(turn.at(sys_seconds{day + 12h}), (TodayInForce{d, false}));
    EXPECT_EQ(turn.at(sys_seconds{day + 18h}), (TodayInForce{d + 1, true}));
    EXPECT_EQ(turn.at(sys_seconds{day + 21h + 1s}), (TodayInForce{d + 1, false}));
    EXPECT_EQ(turn.at(sys_seconds{sys_days{year{2263} / March / 1} + 9h}), (TodayInForce{Date(2263, 3, 1), false}));
    // Before it, the two readings agree.
    for (const auto instant : {Utc(2262, 4, 11, 9), Utc(2262, 4, 11, 18)})
        EXPECT_EQ(turn.at(floor<seconds>(instant)), turn.at(instant));
}

} // namespace
