#include "model/DateConversion.h"

#include "calendar/Names.h"
#include "calendar/NumberText.h"

#include <charconv>
#include <optional>

namespace zelvo::model {
namespace {

struct Typed {
    Fields date;
    CalendarKind kind = CalendarKind::Gregorian;
};

// The form alone: digits and dashes in their places, nothing before or after.
std::optional<Typed> readForm(std::string_view text)
{
    std::size_t i = 0;
    const auto number = [&](std::size_t maxDigits, std::int32_t& out) {
        const std::size_t start = i;
        while (i < text.size() && i - start < maxDigits && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start && std::from_chars(text.data() + start, text.data() + i, out).ec == std::errc();
    };
    const auto dash = [&] { return i < text.size() && text[i++] == '-'; };
    Typed typed;
    if (!number(4, typed.date.year) || !dash() || !number(2, typed.date.month) || !dash() || !number(2, typed.date.day))
        return std::nullopt;
    if (i < text.size() && (text[i] == 'h' || text[i] == 'H')) {
        typed.kind = CalendarKind::Hijri;
        ++i;
    }
    if (i != text.size())
        return std::nullopt;
    return typed;
}

std::string calendarName(CalendarKind kind) { return kind == CalendarKind::Hijri ? "Hijri" : "Gregorian"; }

} // namespace

std::string EnglishDate(CalendarKind kind, const Fields& date)
{
    return std::to_string(date.day) + " " + std::string(EnglishMonthName(kind, date.month)) + " " +
           std::to_string(date.year);
}

std::string ArabicDate(CalendarKind kind, const Fields& date)
{
    return ArabicIndicDigits(std::to_string(date.day)) + " " + std::string(ArabicMonthName(kind, date.month)) + " " +
           ArabicIndicDigits(std::to_string(date.year));
}

Outcome<Conversion> ConvertDate(std::string_view text, const Calendars& calendars)
{
    // Digits typed on an Arabic keyboard read as the go-to-date dialog reads them.
    const std::optional<Typed> typed = readForm(WesternDigits(text));
    if (!typed) {
        // Appended rather than "\"" + text: GCC 12 at -O3 warns falsely about
        // a literal of one character followed by a string (-Wrestrict).
        std::string why(1, '"');
        why.append(text).append("\" is not a date: write YEAR-MONTH-DAY, such as 2025-03-01, or 1446-09-01h for a "
                                "Hijri date.");
        return Outcome<Conversion>::refused(why);
    }
    const Fields& d = typed->date;
    const Calendar& calendar = calendars.of(typed->kind);
    const Calendar& other = calendars.of(otherKind(typed->kind));
    if (d.year < Calendar::kFirstYear || d.year > Calendar::kLastYear) {
        return Outcome<Conversion>::refused("There is no " + calendarName(typed->kind) + " year " +
                                            std::to_string(d.year) + " here: years run from 1 to 9999.");
    }
    if (d.month < 1 || d.month > 12) {
        return Outcome<Conversion>::refused("There is no month " + std::to_string(d.month) +
                                            ": months run from 1 to 12.");
    }
    const std::int32_t length = calendar.monthLength(d.year, d.month);
    if (d.day < 1 || d.day > length) {
        const std::string month = std::string(EnglishMonthName(typed->kind, d.month)) + " " + std::to_string(d.year);
        return Outcome<Conversion>::refused(month + " has " + std::to_string(length) + " days: there is no day " +
                                            std::to_string(d.day) + ".");
    }

    Conversion c;
    c.input = typed->kind;
    c.serial = calendar.serial(d);
    try {
        other.checkShowable(c.serial);
    } catch (const RangeError& beyond) {
        return Outcome<Conversion>::refused(EnglishDate(typed->kind, d) + " has no " +
                                            calendarName(otherKind(typed->kind)) + " date that can be shown. " +
                                            beyond.what());
    }
    c.weekday = weekdayOf(c.serial);
    c.gregorian = calendars.gregorian.fields(c.serial);
    c.hijri = calendars.hijri.fields(c.serial);
    return c;
}

std::string EnglishLine(const Conversion& date)
{
    return std::string(EnglishWeekdayName(date.weekday)) + " " + EnglishDate(CalendarKind::Hijri, date.hijri) + " / " +
           EnglishDate(CalendarKind::Gregorian, date.gregorian);
}

std::string ArabicLine(const Conversion& date)
{
    return std::string(ArabicWeekdayName(date.weekday)) + " " + ArabicDate(CalendarKind::Hijri, date.hijri) + " / " +
           ArabicDate(CalendarKind::Gregorian, date.gregorian);
}

} // namespace zelvo::model
