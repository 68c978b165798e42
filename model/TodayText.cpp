#include "model/TodayText.h"

#include "calendar/Names.h"
#include "calendar/NumberText.h"

#include "calendar/Names.h"

namespace zelvo::model {

namespace {

// Sunday first, as Weekday counts.

} // namespace

std::string BothDates(const Calendars& calendars, DaySerial day)
{
    const Weekday weekday = weekdayOf(day);
    const Fields h = calendars.hijri.fields(day);
    const Fields g = calendars.gregorian.fields(day);
    std::string text;
    text.append(ArabicWeekdayName(weekday))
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

std::string TodayToolTip(const Calendars& calendars, DaySerial today, const NextObservanceSource& next)
{
    std::string text = BothDates(calendars, today);
    if (next) {
        if (const std::optional<ComingObservance> coming = next(today))
            text.append("\n").append(ComingText(*coming));
    }
    return text;
}

} // namespace zelvo::model
