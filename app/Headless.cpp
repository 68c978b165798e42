#include "app/Headless.h"

#include "cli/Conversion.h"
#include "ics/IcsExport.h"
#include "model/MonthModel.h"
#include "model/Observances.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace app {
namespace {

int Fail(const std::string& why)
{
    std::fprintf(stderr, "Calendar: %s\n", why.c_str());
    return 1;
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int Convert(const Options& options, const zelvo::model::Calendars& calendars)
{
    const std::string input = options.convert->toStdString();
    if (input == "-")
        return cli::ConvertStandardInput(calendars, options.json);
    const cli::Answer answer = cli::ConvertOne(input, calendars, options.json);
    if (!answer.converted)
        return Fail(answer.text);
    Print(answer.text);
    return 0;
}

int ExportIcs(const Options& options, const zelvo::Calendar& hijri, const zelvo::model::ObservanceSet& on,
              zelvo::DaySerial today, std::int64_t now)
{
    const std::string file = options.ics->toStdString();
    try {
        // This Hijri year and the next two, unless the options say otherwise.
        const int thisYear = hijri.fields(today).year;
        const int from = options.fromYear.value_or(options.toYear ? std::min(thisYear, *options.toYear) : thisYear);
        const int to = options.toYear.value_or(from + 2);
        // The switched-on observances: the defaults until settings hold a choice.
        const auto events = zelvo::ics::HolidayEvents(hijri, from, to, on);
        zelvo::ics::SaveAtomically(file, zelvo::ics::ToICalendar(events, now));
        Print(std::to_string(events.size()) + " events of AH " + std::to_string(from) + " to " + std::to_string(to) +
              " written to " + file + "\n");
        return 0;
    } catch (const zelvo::CalendarError& refused) {
        return Fail(refused.what());
    } catch (const zelvo::ics::IcsError& failed) {
        return Fail(failed.what());
    }
}

} // namespace

bool IsHeadless(const Options& options) { return options.convert || options.ics; }

int RunHeadless(const Options& options, const zelvo::model::Settings& settings, zelvo::DaySerial today,
                std::int64_t now)
{
    zelvo::model::Calendars calendars;
    try {
        calendars = settings.calendars();
    } catch (const zelvo::CalendarError& error) {
        return Fail(error.what());
    }
    if (options.convert)
        return Convert(options, calendars);
    return ExportIcs(options, calendars.hijri, settings.observancesOn(), today, now);
}

} // namespace app
