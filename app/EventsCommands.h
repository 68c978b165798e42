// The user's events from the command line, without a window: --events lists
// the days they fall on, --import-events adds another calendar's file to
// them, --export-events writes them out, each day an event of its own with
// --expanded. The events file is the window's (EventStore), changed whole or
// not at all.
#pragma once

#include "app/Options.h"
#include "calendar/DaySerial.h"
#include "model/MonthModel.h"

#include <cstdint>

namespace zelvo::app {

// Whether the options ask for one of these runs.
bool IsEventsCommand(const Options& options);

// Runs it with the calendars of the run: the answer on stdout, problems on
// stderr, one sentence a line. Returns the exit status, 0 or 1. `today` is the
// default range's first day; `now` (seconds since 1970) stamps what is written.
int RunEventsCommand(const Options& options, const zelvo::model::Calendars& calendars, zelvo::DaySerial today,
                     std::int64_t now);

} // namespace zelvo::app
