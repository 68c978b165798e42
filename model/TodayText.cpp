#include "model/TodayText.h"

#include "calendar/Names.h"

namespace zelvo::model {

namespace {

// Sunday first, as Weekday counts.
constexpr std::string_view kArabicWeekdays[7] = {"الأحد",  "الاثنين", "الثلاثاء", "الأربعاء",
                                                 "الخميس", "الجمعة",  "السبت"};

} // namespace

std::string ArabicIndicDigits(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // U+0660 + digit, in UTF-8: D9 A0 to D9 A9.
            out += '\xD9';
            out += static_cast<char>(0xA0 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string BothDates(const Calendars& calendars, DaySerial day)
{
    const Weekday weekday = weekdayOf(day);
    const Fields h = calendars.hijri.fields(day);
    const Fields g = calendars.gregorian.fields(day);
    std::string text;
    text.append(kArabicWeekdays[static_cast<int>(weekday) - 1])
        .append(" ")
        .append(ArabicIndicDigits(std::to_string(h.day)))
        .append(" ")
        .append(MonthName(CalendarKind::Hijri, h.month))
        .append(" ")
        .append(ArabicIndicDigits(std::to_string(h.year)))
        .append(" - ")
        .append(EnglishWeekdayName(weekday))
        .append(" ")
        .append(std::to_string(g.day))
        .append(" ")
        .append(EnglishMonthName(CalendarKind::Gregorian, g.month))
        .append(" ")
        .append(std::to_string(g.year));
    return text;
}

std::string ComingText(const ComingObservance& coming)
{
    if (coming.days <= 0)
        return coming.name + " today";
    if (coming.days == 1)
        return coming.name + " begins tomorrow";
    return coming.name + " begins in " + std::to_string(coming.days) + " days";
}

std::string TodayToolTip(const Calendars& calendars, DaySerial today, const NextObservance& next)
{
    std::string text = BothDates(calendars, today);
    if (next) {
        if (const std::optional<ComingObservance> coming = next(today))
            text.append("\n").append(ComingText(*coming));
    }
    return text;
}

} // namespace zelvo::model
