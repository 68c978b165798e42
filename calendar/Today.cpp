#include "calendar/Today.h"

#include "calendar/GregorianDays.h"

#include <cstdint>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zelvo {

namespace {

using std::chrono::system_clock;

// Reads the zone again: glibc's localtime_r keeps the zone it first read, so a
// zone changed while the program runs would go unseen. Cheap when unchanged
// (one stat of /etc/localtime).
void refreshZone()
{
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
}

std::tm localFields(std::time_t t)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return local;
}

// Whole seconds at or before the instant, also for instants before 1970.
std::time_t floorSeconds(system_clock::time_point instant)
{
    return static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch()).count());
}

// The clock as seconds and the nanoseconds into the second, counted apart so
// that neither runs out.
struct ClockReading {
    std::time_t seconds = 0;
    long nanoseconds = 0;
};

ClockReading readClock()
{
#ifdef _WIN32
    // 100-nanosecond ticks since 1601 in 64 bits unsigned: good until 30828.
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    const std::uint64_t ticks = (std::uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime;
    constexpr std::uint64_t kTicksTo1970 = 116444736000000000ULL;
    const std::int64_t since1970 = static_cast<std::int64_t>(ticks - kTicksTo1970);
    return {static_cast<std::time_t>(since1970 / 10000000), static_cast<long>(since1970 % 10000000) * 100};
#else
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec, now.tv_nsec};
#endif
}

DaySerial localDayOfSeconds(std::time_t t)
{
    refreshZone();
    const std::tm local = localFields(t);
    return DaySerial(
        static_cast<std::int32_t>(gregorian::daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)));
}

// Seconds from `now` to the start of the next local day.
std::time_t secondsToNextLocalDay(std::time_t now)
{
    refreshZone();
    std::tm midnight = localFields(now);
    midnight.tm_mday += 1; // mktime carries into the month and the year
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    midnight.tm_isdst = -1; // the offset the zone has then
    const std::time_t start = std::mktime(&midnight);
    // Where the clocks skip midnight (23:59:59, then 01:00) mktime reads the
    // missing hour as the one after the jump, the first of the new day.
    // Should it fail, look again a second later.
    if (start == static_cast<std::time_t>(-1) || start <= now)
        return 1;
    return start - now;
}

} // namespace

std::chrono::sys_seconds SystemNow() { return std::chrono::sys_seconds(std::chrono::seconds(readClock().seconds)); }

DaySerial LocalDayOf(system_clock::time_point instant) { return localDayOfSeconds(floorSeconds(instant)); }

DaySerial LocalDayOf(std::chrono::sys_seconds instant)
{
    return localDayOfSeconds(static_cast<std::time_t>(instant.time_since_epoch().count()));
}

DaySerial LocalToday() { return localDayOfSeconds(readClock().seconds); }

std::chrono::milliseconds TimeToNextLocalDay(system_clock::time_point instant)
{
    const std::time_t now = floorSeconds(instant);
    const auto intoSecond = instant - system_clock::from_time_t(now);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(secondsToNextLocalDay(now)) -
                                                                 intoSecond);
}

std::chrono::milliseconds TimeToNextLocalDay()
{
    const ClockReading now = readClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::seconds(secondsToNextLocalDay(now.seconds)) - std::chrono::nanoseconds(now.nanoseconds));
}

} // namespace zelvo
