// --pdf: the month or year written to a PDF file without a window, on
// machines with no display.
#pragma once

#include "app/Options.h"
#include "model/MonthModel.h"
#include "model/Settings.h"
#include "print/PrintJob.h"

namespace zelvo::app {

// What --pdf asks for: --month or --year in the primary calendar (Hijri, or
// Gregorian with --gregorian), else the month of `today`; refused with the
// calendar's sentence for a month or year it cannot show. The pages follow
// the display settings, as the window does: the first day of the week and
// the digits.
zelvo::model::Outcome<print::Job> HeadlessJob(const Options& options, const zelvo::model::Calendars& calendars,
                                              zelvo::DaySerial today,
                                              const zelvo::model::ObservanceSet& observances = {},
                                              zelvo::Digits digits = zelvo::Digits::Western,
                                              zelvo::Weekday firstDay = zelvo::Weekday::Saturday);

// Writes the PDF and gives the program's exit status: 0 written; 2 a month
// or year the calendar cannot show; 1 the file could not be written (nothing
// is left at its name) or there is no display for a platform the user chose.
// The reason goes to stderr.
// `settings` give the observances noted and the display (digits, first day
// of the week).
int RunHeadlessPdf(const char* program, const Options& options, const zelvo::model::Calendars& calendars,
                   const zelvo::model::Settings& settings);

} // namespace zelvo::app