// What the program does without a window: --convert prints a date, or each
// date of standard input, in both calendars; --today prints today as the
// window shows it; --crescent the crescent of a month; --ics exports the
// holidays and observances; --events, --import-events and --export-events
// list, import and export the user's events. None needs a display or makes a
// QApplication, so all work on a machine without one.
#pragma once

#include "app/Options.h"
#include "calendar/DaySerial.h"
#include "model/Settings.h"

#include <cstdint>

namespace zelvo::app {

// Whether the options ask for one of the windowless modes.
bool IsHeadless(const Options& options);

// Runs it with the settings of the run (the saved ones, the command line over
// them): the answer on stdout, a problem as one line on stderr. Returns the
// exit status, 0 or 1. `today` chooses --ics's default years; `now` (seconds
// since 1970) is the instant --today reads and stamps the exported events.
int RunHeadless(const Options& options, const zelvo::model::Settings& settings, zelvo::DaySerial today,
                std::int64_t now);

} // namespace zelvo::app