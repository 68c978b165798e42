#include "model/TodayText.h"

#include "calendar/Names.h"
#include "calendar/NumberText.h"

namespace zelvo::model {

std::string BothDates(const Calendars& calendars, DaySerial day, Digits digits)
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
        .append(WithDigits(std::to_string(g.day), digits))
        .append(" ")
        .append(EnglishMonthName(CalendarKind::Gregorian, g.month))
        .append(" ")
        .append(WithDigits(std::to_string(g.year), digits));
    return text;
}

std::string ComingText(const ComingObservance& coming, Digits digits)
{
    if (coming.days <= 0)
        return coming.name + " today";
    if (coming.days == 1)
        return coming.name + " begins tomorrow";
    return coming.name + " begins in " + WithDigits(std::to_string(coming.days), digits) + " days";
}

std::string TodayToolTip(const Calendars& calendars, DaySerial today, const NextObservanceSource& next, Digits digits)
{
    std::string text = BothDates(calendars, today, digits);
    if (!next)
        return text;
    // Today's observance is the next one after yesterday, when that is one day on.
    if (const std::optional<ComingObservance> observed = next(today - 1); observed && observed->days == 1)
        text = "Today: " + (observed->onTheDay.empty() ? observed->name : observed->onTheDay) + "\n" + text;
    if (const std::optional<ComingObservance> coming = next(today))
        text.append("\n").append(ComingText(*coming, digits));
    return text;
}

} // namespace zelvo::model
