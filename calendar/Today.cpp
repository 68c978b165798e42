#include "calendar/Today.h"

#include "calendar/GregorianDays.h"

#include <ctime>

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

} // namespace

DaySerial LocalDayOf(system_clock::time_point instant)
{
    refreshZone();
    const std::tm local = localFields(floorSeconds(instant));
    return DaySerial(
        static_cast<std::int32_t>(gregorian::daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)));
}

DaySerial LocalToday() { return LocalDayOf(system_clock::now()); }

std::chrono::milliseconds TimeToNextLocalDay(system_clock::time_point instant)
{
    refreshZone();
    const std::time_t now = floorSeconds(instant);
    std::tm midnight = localFields(now);
    midnight.tm_mday += 1; // mktime carries into the month and the year
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    midnight.tm_isdst = -1; // the offset the zone has then
    std::time_t start = std::mktime(&midnight);
    // Where the clocks skip midnight (23:59:59, then 01:00) mktime reads the
    // missing hour as the one after the jump, the first of the new day.
    // Should it fail, look again a second later.
    if (start == static_cast<std::time_t>(-1) || start <= now)
        start = now + 1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(system_clock::from_time_t(start) - instant);
}

std::chrono::milliseconds TimeToNextLocalDay() { return TimeToNextLocalDay(system_clock::now()); }

} // namespace zelvo
