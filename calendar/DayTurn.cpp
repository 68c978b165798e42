#include "calendar/DayTurn.h"

#include "calendar/Today.h"

#include <algorithm>

namespace zelvo {

namespace {

using std::chrono::system_clock;

system_clock::time_point instantOf(sky::UtcSeconds seconds)
{
    return system_clock::time_point(
        std::chrono::duration_cast<system_clock::duration>(std::chrono::duration<double>(seconds)));
}

} // namespace

TodayInForce DayTurn::at(system_clock::time_point instant) const
{
    const DaySerial local = LocalDayOf(instant);
    if (place_) {
        if (const auto set = sky::sunset(*place_, local); set && instant >= instantOf(*set))
            return {local + 1, true};
    }
    return {local, false};
}

TodayInForce DayTurn::at(std::chrono::sys_seconds instant) const
{
    const DaySerial local = LocalDayOf(instant);
    if (place_) {
        const auto seconds = static_cast<double>(instant.time_since_epoch().count());
        if (const auto set = sky::sunset(*place_, local); set && seconds >= *set)
            return {local + 1, true};
    }
    return {local, false};
}

TodayInForce DayTurn::now() const { return at(SystemNow()); }

std::chrono::milliseconds DayTurn::untilNextTurn(system_clock::time_point instant) const
{
    const std::chrono::milliseconds midnight = TimeToNextLocalDay(instant);
    if (!place_)
        return midnight;
    const auto set = sky::sunset(*place_, LocalDayOf(instant));
    if (!set || instantOf(*set) <= instant)
        return midnight;
    // Rounded up, so that a timer set for it finds the sun gone.
    const auto toSunset = std::chrono::ceil<std::chrono::milliseconds>(instantOf(*set) - instant);
    return std::min(midnight, toSunset);
}

} // namespace zelvo
