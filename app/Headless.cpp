/*
 * Runs the windowless modes from the settings' calendars. The settings build the calendars once,
 * and a calendar they refuse ends the run with status 1 before any mode starts. The modes are
 * checked in a fixed order: --convert, --crescent, --today, then the events commands, and
 * otherwise the holiday export. Each mode prints plain text, or indented JSON with --json, through
 * Print. Each turns a CalendarError or IcsError into a one-line complaint and status 1.
 */
#include "app/Headless.h"

#include "app/EventsCommands.h"

#include "calendar/Names.h"
#include "cli/Conversion.h"
#include "ics/IcsExport.h"
#include "model/CrescentReport.h"
#include "model/DateConversion.h"
#include "model/MonthModel.h"
#include "model/Observances.h"
#include "model/TodayText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace zelvo::app {
namespace {

// Writes the sentence to stderr and gives exit status 1.
int Fail(const std::string& why)
{
    cli::Complain(why);
    return 1;
}

// Checked: the run's caller ends it with cli::FinishOutput, which turns a
// lost answer into a failing status.
void Print(const std::string& text) { cli::WriteOut(text); }

// Builds a QString from the bytes as UTF-8, so Arabic names and digits come through intact.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A date as --today's JSON gives it, the members --convert's JSON has too.
QJsonObject DateObject(zelvo::CalendarKind kind, const zelvo::Fields& date)
{
    // Month names and the full date lines come from the calendar kind, so the same month number
    // gives different names for Gregorian and Hijri.
    return {
        {"year", date.year},
        {"month", date.month},
        {"day", date.day},
        {"monthEnglish", Utf8(zelvo::EnglishMonthName(kind, date.month))},
        {"monthArabic", Utf8(zelvo::ArabicMonthName(kind, date.month))},
        {"english", Utf8(zelvo::model::EnglishDate(kind, date))},
        {"arabic", Utf8(zelvo::model::ArabicDate(kind, date))},
    };
}

int Convert(const Options& options, const zelvo::model::Calendars& calendars)
{
    const std::string input = options.convert->toStdString();
    // A lone "-" means each line of standard input is converted in turn, and that loop decides the
    // status itself.
    if (input == "-")
        return cli::ConvertStandardInput(calendars, options.json);
    const cli::Answer answer = cli::ConvertOne(input, calendars, options.json);
    if (!answer.converted)
        return Fail(answer.text);
    Print(answer.text);
    return 0;
}

// Today as the window shows it: the Hijri date of its mark (from sunset the
// next day's, where the settings turn the date then) and the local date.
int PrintToday(const Options& options, const zelvo::model::Settings& settings, const zelvo::model::Calendars& calendars,
               std::int64_t now)
{
    // Asks the settings' day turn which Hijri day is in force at the instant now, and whether it
    // began at the last sunset.
    const zelvo::TodayInForce today = settings.dayTurn().at(std::chrono::sys_seconds(std::chrono::seconds(now)));
    // After sunset, the Hijri day has already moved on while the local date has not. With
    // today.day at serial 1000 and fromSunset true, the Gregorian date and weekday are read from
    // serial 999.
    const zelvo::DaySerial civil = today.fromSunset ? today.day - 1 : today.day;
    try {
        const std::string english = zelvo::model::EnglishTodayLine(calendars, today);
        const std::string arabic = zelvo::model::ArabicTodayLine(calendars, today);
        if (!options.json) {
            Print(english + "\n" + arabic + "\n");
            return 0;
        }
        const zelvo::Fields g = calendars.gregorian.fields(civil);
        const zelvo::Fields h = calendars.hijri.fields(today.day);
        // Only the dayShown members follow the digit setting. Every other number in the JSON stays
        // a plain number.
        const bool arabicDigits = settings.digits == zelvo::Digits::ArabicIndic;
        // Each day number as the window's cells show it, in the digits of the settings.
        const auto shown = [arabicDigits](int n) {
            const std::string text = std::to_string(n);
            return Utf8(arabicDigits ? zelvo::ArabicIndicDigits(text) : text);
        };
        QJsonObject gregorian = DateObject(zelvo::CalendarKind::Gregorian, g);
        gregorian.insert("iso", QString::asprintf("%04d-%02d-%02d", g.year, g.month, g.day));
        gregorian.insert("dayShown", shown(g.day));
        QJsonObject hijri = DateObject(zelvo::CalendarKind::Hijri, h);
        hijri.insert("method", HijriMethodKeyword(calendars.hijri.method()));
        hijri.insert("adjust", calendars.hijri.shift());
        hijri.insert("corrections", static_cast<int>(calendars.hijri.corrections().size()));
        hijri.insert("confirmed", calendars.hijri.confirmedStart(h.year, h.month).has_value());
        hijri.insert("dayShown", shown(h.day));
        const zelvo::Weekday weekday = zelvo::weekdayOf(civil);
        // The ISO weekday is (weekday + 5) % 7 + 1, which always falls between 1 and 7.
        const QJsonObject answer{
            {"weekday", QJsonObject{{"english", Utf8(zelvo::EnglishWeekdayName(weekday))},
                                    {"arabic", Utf8(zelvo::ArabicWeekdayName(weekday))},
                                    {"iso", (static_cast<int>(weekday) + 5) % 7 + 1}}},
            {"gregorian", gregorian},
            {"hijri", hijri},
            {"digits", arabicDigits ? "arabic-indic" : "western"},
            {"turnsAtSunset", settings.turnAtSunset},
            {"fromSunset", today.fromSunset},
            {"location", QJsonObject{{"latitude", settings.place.latitude}, {"longitude", settings.place.longitude}}},
            {"english", Utf8(english)},
            {"arabic", Utf8(arabic)},
        };
        Print(QJsonDocument(answer).toJson(QJsonDocument::Indented).toStdString());
        return 0;
    } catch (const zelvo::CalendarError& refused) {
        return Fail(refused.what());
    }
}

int ExportIcs(const Options& options, const zelvo::Calendar& hijri, const zelvo::model::ObservanceSet& on,
              zelvo::DaySerial today, std::int64_t now)
{
    const std::string file = options.ics->toStdString();
    try {
        // This Hijri year and the next two, unless the options say otherwise.
        const int thisYear = hijri.fields(today).year;
        // With thisYear 1447 and no options, the years are 1447 to 1449. With only --to-year 1440,
        // from becomes the smaller, 1440, so the range never runs backwards from the default. With
        // only --from-year 1450, the years are 1450 to 1452.
        const int from = options.fromYear.value_or(options.toYear ? std::min(thisYear, *options.toYear) : thisYear);
        const int to = options.toYear.value_or(from + 2);
        // The switched-on observances: the defaults until settings hold a choice.
        const auto events = zelvo::ics::HolidayEvents(hijri, from, to, on);
        // The whole iCalendar text is built first and then written in one call, stamped with now.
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

// A missing instant becomes JSON null rather than an absent member, so the keys are the same every
// time.
QJsonValue TimeOrNull(const std::optional<zelvo::sky::UtcSeconds>& at)
{
    return at ? QJsonValue(Utf8(zelvo::model::IsoUtc(*at))) : QJsonValue();
}

QString IsoDate(zelvo::DaySerial day)
{
    const auto g = zelvo::Calendar::gregorian().fields(day);
    // Builds the same zero-padded YYYY-MM-DD as the events commands, through QString's padding
    // arguments.
    return QStringLiteral("%1-%2-%3")
        .arg(g.year, 4, 10, QLatin1Char('0'))
        .arg(g.month, 2, 10, QLatin1Char('0'))
        .arg(g.day, 2, 10, QLatin1Char('0'));
}

// The crescent is the sky's: the user's calendar, its shift and its
// corrections have no part in it.
int Crescent(const Options& options, const zelvo::model::Settings& settings)
{
    const zelvo::model::CrescentReport r =
        zelvo::model::MakeCrescentReport(options.crescent->year, options.crescent->month, settings.place);
    if (!options.json) {
        Print(zelvo::model::CrescentText(r) + "\n");
        return 0;
    }
    QJsonObject verdicts;
    QJsonObject firstDays;
    // Each method's verdict and first day go under that method's keyword, one pair per verdict in
    // the report.
    for (const zelvo::model::CrescentVerdict& v : r.verdicts) {
        verdicts.insert(HijriMethodKeyword(v.method), v.beginsNextDay);
        firstDays.insert(HijriMethodKeyword(v.method), IsoDate(v.first));
    }
    // ageHours divides the report's seconds by 3600.0, so the result keeps its fraction: 5400
    // seconds gives 1.5.
    const QJsonObject root{
        {"year", r.year},
        {"month", r.month},
        {"place", QJsonObject{{"latitude", r.place.latitude}, {"longitude", r.place.longitude}}},
        {"conjunction", Utf8(zelvo::model::IsoUtc(r.conjunction))},
        {"evening",
         QJsonObject{
             {"date", IsoDate(r.evening)},
             {"sunset", TimeOrNull(r.sunset)},
             // Without a sunset, whether the Sun stays up or stays down.
             {"sun", r.sunset  ? QStringLiteral("sets")
                     : r.sunUp ? QStringLiteral("up")
                               : QStringLiteral("down")},
             {"moonset", TimeOrNull(r.moonset)},
             {"altitude", r.altitude},
             {"elongation", r.elongation},
             {"ageHours", r.ageSeconds / 3600.0},
         }},
        {"beginsNextDay", verdicts},
        {"firstDay", firstDays},
    };
    Print(QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString());
    return 0;
}

} // namespace

bool IsHeadless(const Options& options)
{
    // The events check is delegated, so the events options stay listed only in EventsCommands.
    return options.convert || options.ics || options.crescent || options.today || IsEventsCommand(options);
}

int RunHeadless(const Options& options, const zelvo::model::Settings& settings, zelvo::DaySerial today,
                std::int64_t now)
{
    // Built once here and shared by every mode below. A refusal ends the run before any mode
    // starts.
    zelvo::model::Calendars calendars;
    try {
        calendars = settings.calendars();
    } catch (const zelvo::CalendarError& error) {
        return Fail(error.what());
    }
    if (options.convert)
        return Convert(options, calendars);
    // The crescent uses only the month asked for and the place. A CalendarError from making or
    // printing its report becomes status 1.
    if (options.crescent) {
        try {
            return Crescent(options, settings);
        } catch (const zelvo::CalendarError& refused) {
            return Fail(refused.what());
        }
    }
    if (options.today)
        return PrintToday(options, settings, calendars, now);
    if (IsEventsCommand(options))
        return RunEventsCommand(options, calendars, today, now);
    // The last mode IsHeadless accepts. It exports the Hijri holidays of the observances switched
    // on in the settings.
    return ExportIcs(options, calendars.hijri, settings.observancesOn(), today, now);
}

} // namespace zelvo::app
