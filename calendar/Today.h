// Today's local date from the system clock, and when it next changes. Code
// that shows "today" takes it as a parameter (a clock function), so that tests
// choose the day.
#pragma once

#include "calendar/DaySerial.h"

#include <chrono>

namespace zelvo {

// The local date of an instant, in the machine's time zone as it is now (a
// zone changed since the program started counts).
DaySerial LocalDayOf(std::chrono::system_clock::time_point instant);
DaySerial LocalToday();

// How long after `instant` the local date changes: to the next local midnight,
// or to the hour the next day begins where a zone skips midnight. A day of 23
// or 25 hours is counted as it is.
std::chrono::milliseconds TimeToNextLocalDay(std::chrono::system_clock::time_point instant);
std::chrono::milliseconds TimeToNextLocalDay();

} // namespace zelvo
