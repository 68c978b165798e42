// The shared date: always a date of the primary calendar. Written by start-up,
// the navigation commands, the go-to-date dialog, day selection and the
// month fill's year clamp.
#pragma once

#include <cstdint>

namespace Module1 {
extern std::int16_t CurrentYear;
extern std::int16_t CurrentMonth;
extern std::int16_t CurrentDay;
} // namespace Module1
