// The local date of an instant and the time to the next one, in zones chosen
// by TZ: days of 23 and 25 hours, zones whose clocks skip midnight, and a zone
// changed while the program runs.
#include "calendar/Today.h"
#include "calendar/GregorianDays.h"

#include "support/ZoneTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using testsupport::Date;
using testsupport::Utc;

using Zone = testsupport::ZoneTest;

struct TurnCase {
    const char* zone;
    system_clock::time_point instant;
    zelvo::DaySerial day;   // its local date
    milliseconds untilNext; // to the first instant of the next local date
};

TEST_F(Zone, DaysAndTheTimeToTheNextOneFollowTheZone)
{
    const TurnCase cases[] = {
        {"UTC", Utc(2026, 12, 12, 23, 59, 58), Date(2026, 12, 12), seconds(2)},
        {"UTC", Utc(2026, 12, 31, 12), Date(2026, 12, 31), hours(12)},
        // East of UTC the local date turns before UTC's.
        {"Asia/Riyadh", Utc(2026, 12, 12, 21, 30), Date(2026, 12, 13), hours(23) + minutes(30)},
        {"Asia/Riyadh", Utc(2026, 12, 12, 20, 59, 59), Date(2026, 12, 12), seconds(1)},
        // West of UTC, after it.
        {"America/New_York", Utc(2027, 1, 1, 3), Date(2026, 12, 31), hours(2)},
        // Clocks go forward at 01:00 UTC: the day has 23 hours.
        {"Europe/London", Utc(2026, 3, 29, 0), Date(2026, 3, 29), hours(23)},
        // and back: 25 hours.
        {"Europe/London", Utc(2026, 10, 24, 23), Date(2026, 10, 25), hours(25)},
        // Zones whose clocks jump from 23:59:59 to 01:00: the next day begins
        // at the jump, not an hour before it nor after.
        {"America/Santiago", Utc(2026, 9, 5, 16), Date(2026, 9, 5), hours(12)},
        {"America/Havana", Utc(2026, 3, 7, 17), Date(2026, 3, 7), hours(12)},
        {"Asia/Beirut", Utc(2026, 3, 28, 10), Date(2026, 3, 28), hours(12)},
        // The hour 23:00 comes twice on 24 October; midnight once.
        {"Asia/Beirut", Utc(2026, 10, 24, 9), Date(2026, 10, 24), hours(13)},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " +
                     std::to_string(duration_cast<seconds>(c.instant.time_since_epoch()).count()));
        Use(c.zone);
        EXPECT_EQ(zelvo::LocalDayOf(c.instant), c.day);
        const milliseconds left = zelvo::TimeToNextLocalDay(c.instant);
        EXPECT_EQ(left.count(), c.untilNext.count());
        // One millisecond before that the date is still the same; at it, the next.
        EXPECT_EQ(zelvo::LocalDayOf(c.instant + left - milliseconds(1)), c.day);
        EXPECT_EQ(zelvo::LocalDayOf(c.instant + left), c.day + 1);
    }
}

TEST_F(Zone, PartsOfASecondCount)
{
    Use("UTC");
    const auto instant = Utc(2026, 12, 12, 23, 59, 59) + milliseconds(250);
    EXPECT_EQ(zelvo::TimeToNextLocalDay(instant), milliseconds(750));
    EXPECT_EQ(zelvo::LocalDayOf(instant), Date(2026, 12, 12));
    // Before 1970 the second is still taken downwards.
    EXPECT_EQ(zelvo::LocalDayOf(Utc(1969, 12, 31, 23, 59, 59) + milliseconds(500)), Date(1969, 12, 31));
}

TEST_F(Zone, AZoneChangedWhileRunningIsSeen)
{
    const auto instant = Utc(2026, 12, 12, 22);
    Use("UTC");
    EXPECT_EQ(zelvo::LocalDayOf(instant), Date(2026, 12, 12));
    EXPECT_EQ(zelvo::TimeToNextLocalDay(instant), hours(2));
    Use("Asia/Tokyo");
    EXPECT_EQ(zelvo::LocalDayOf(instant), Date(2026, 12, 13));
    EXPECT_EQ(zelvo::TimeToNextLocalDay(instant), hours(17));
}

// system_clock's nanoseconds in 64 bits run out at 2262-04-11 23:47:16 UTC;
// instants in seconds, and the clock read in seconds, go on past it.
TEST_F(Zone, DaysGoOnPastTheYear2262)
{
    const sys_seconds lastNanosecondSecond = sys_days{year{2262} / April / 11} + 23h + 47min + 16s;
    const struct {
        const char* zone;
        sys_seconds instant;
        zelvo::DaySerial day;
    } cases[] = {
        {"UTC", lastNanosecondSecond, Date(2262, 4, 11)},
        {"UTC", lastNanosecondSecond + 1s, Date(2262, 4, 11)},
        {"UTC", lastNanosecondSecond + 13min, Date(2262, 4, 12)},
        {"Asia/Riyadh", lastNanosecondSecond + 1s, Date(2262, 4, 12)},
        {"America/New_York", sys_seconds{sys_days{year{2263} / March / 1} + 3h}, Date(2263, 2, 28)},
        {"UTC", sys_seconds{sys_days{year{9999} / December / 31} + 23h}, Date(9999, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.instant.time_since_epoch().count()));
        Use(c.zone);
        EXPECT_EQ(zelvo::LocalDayOf(c.instant), c.day);
    }
    // Where both can say it, seconds and nanoseconds agree.
    Use("Asia/Riyadh");
    const auto before = Utc(2262, 4, 11, 20, 59, 59);
    EXPECT_EQ(zelvo::LocalDayOf(floor<seconds>(before)), zelvo::LocalDayOf(before));
    EXPECT_EQ(zelvo::LocalDayOf(floor<seconds>(before) + 1s), zelvo::LocalDayOf(before) + 1);
}

TEST(Today, TheClockInSecondsIsTheSystemsClock)
{
    // Read between two readings of time(): a slow machine may cross a second.
    const std::time_t first = std::time(nullptr);
    const sys_seconds now = zelvo::SystemNow();
    const std::time_t last = std::time(nullptr);
    EXPECT_GE(now.time_since_epoch().count(), first);
    EXPECT_LE(now.time_since_epoch().count(), last);
}

} // namespace
