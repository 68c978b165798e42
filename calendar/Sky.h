// The Sun and the Moon as seen from a place on Earth, worked out by libnova
// (VSOP87 for the Sun, ELP 2000-82B for the Moon). Pure C++, no Qt.
// Instants are seconds since 1970-01-01 00:00 UTC.
#pragma once

#include "calendar/DaySerial.h"

#include <optional>

namespace zelvo::sky {

using UtcSeconds = double;

// Degrees: latitude north positive, longitude east positive.
struct Place {
    double latitude = 0;
    double longitude = 0;
    friend constexpr bool operator==(const Place&, const Place&) = default;
};

// The sunset at the place on the local day `day`, the day whose mean noon at
// the place's longitude falls on that serial. Empty where the Sun does not set.
std::optional<UtcSeconds> sunset(Place place, DaySerial day);

} // namespace zelvo::sky
