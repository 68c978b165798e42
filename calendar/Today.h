// Today's local date from the system clock, and when it next changes. Code
// that shows "today" takes it as a parameter (a clock function), so that tests
// choose the day.
#pragma once

#include "calendar/DaySerial.h"

#include <chrono>

namespace zelvo {

// The system clock in whole seconds, read without system_clock::now(): that
// one counts nanoseconds in 64 bits and runs out on 11 April 2262 (libstdc++),
// after which today would be a day of 1677. Good for as long as time_t is
// (64 bits: for ever, for a calendar).
std::chrono::sys_seconds SystemNow();

// The local date of an instant, in the machine's time zone as it is now (a
// zone changed since the program started counts).
DaySerial LocalDayOf(std::chrono::system_clock::time_point instant);
DaySerial LocalDayOf(std::chrono::sys_seconds instant);
DaySerial LocalToday();

// How long after `instant` the local date changes: to the next local midnight,
// or to the hour the next day begins where a zone skips midnight. A day of 23
// or 25 hours is counted as it is.
std::chrono::milliseconds TimeToNextLocalDay(std::chrono::system_clock::time_point instant);
std::chrono::milliseconds TimeToNextLocalDay();

} // namespace zelvo
