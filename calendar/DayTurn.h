// The day the program calls today. Normally the local date. Where the Hijri
// date turns at sunset, from the local sunset to midnight it is the next day:
// the Islamic day begins at sunset, so that evening already belongs to the
// next Hijri date.
#pragma once

#include "calendar/DaySerial.h"
#include "calendar/Sky.h"

#include <chrono>
#include <optional>

namespace zelvo {

struct TodayInForce {
    DaySerial day;
    bool fromSunset = false; // the local date is the day before: the sun has set
    friend constexpr bool operator==(const TodayInForce& a, const TodayInForce& b)
    {
        return a.day == b.day && a.fromSunset == b.fromSunset;
    }
};

class DayTurn {
public:
    // At midnight only.
    DayTurn() = default;
    // At midnight and at the sunset of this place.
    explicit DayTurn(sky::Place sunsetAt) : place_(sunsetAt) {}

    // Today at an instant, in the machine's time zone as it is then. Where the
    // Sun does not set that day, the date turns at midnight only.
    TodayInForce at(std::chrono::system_clock::time_point instant) const;
    // The same to the second, for any year: system_clock's nanoseconds end in 2262.
    TodayInForce at(std::chrono::sys_seconds instant) const;
    TodayInForce now() const;
    // How long after the instant today next changes: at the sunset or the
    // midnight, whichever comes first.
    std::chrono::milliseconds untilNextTurn(std::chrono::system_clock::time_point instant) const;
    std::chrono::milliseconds untilNextTurn() const { return untilNextTurn(std::chrono::system_clock::now()); }

    const std::optional<sky::Place>& sunsetPlace() const { return place_; }

private:
    std::optional<sky::Place> place_;
};

} // namespace zelvo
