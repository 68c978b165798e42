#include "model/TodayText.h"

#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "model/DateConversion.h"

namespace zelvo::model {

namespace {

constexpr const char* kArabicFromSunset = " من الغروب";

} // namespace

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

std::string BothDates(const Calendars& calendars, TodayInForce today, Digits digits)
{
    if (!today.fromSunset)
        return BothDates(calendars, today.day, digits);
    const DaySerial civil = today.day - 1;
    const Weekday weekday = weekdayOf(civil);
    const Fields g = calendars.gregorian.fields(civil);
    return ArabicDate(CalendarKind::Hijri, calendars.hijri.fields(today.day)) + kArabicFromSunset + " - " +
           std::string(EnglishWeekdayName(weekday)) + " " + WithDigits(std::to_string(g.day), digits) + " " +
           std::string(EnglishMonthName(CalendarKind::Gregorian, g.month)) + " " +
           WithDigits(std::to_string(g.year), digits) + " (Hijri date from sunset)";
}

std::string SunsetHijriNote(const Calendars& calendars, TodayInForce today, Language language)
{
    if (!today.fromSunset)
        return {};
    const Fields hijri = calendars.hijri.fields(today.day);
    if (language == Language::Arabic)
        return "التاريخ الهجري من الغروب: " + ArabicDate(CalendarKind::Hijri, hijri);
    return "Hijri date from sunset: " + EnglishDate(CalendarKind::Hijri, hijri);
}

std::string EnglishTodayLine(const Calendars& calendars, TodayInForce today)
{
    const DaySerial civil = today.fromSunset ? today.day - 1 : today.day;
    const std::string hijri = EnglishDate(CalendarKind::Hijri, calendars.hijri.fields(today.day));
    const std::string gregorian = EnglishDate(CalendarKind::Gregorian, calendars.gregorian.fields(civil));
    const std::string weekday(EnglishWeekdayName(weekdayOf(civil)));
    if (today.fromSunset)
        return hijri + " from sunset / " + weekday + " " + gregorian;
    return weekday + " " + hijri + " / " + gregorian;
}

std::string ArabicTodayLine(const Calendars& calendars, TodayInForce today)
{
    const DaySerial civil = today.fromSunset ? today.day - 1 : today.day;
    const std::string hijri = ArabicDate(CalendarKind::Hijri, calendars.hijri.fields(today.day));
    const std::string gregorian = ArabicDate(CalendarKind::Gregorian, calendars.gregorian.fields(civil));
    const std::string weekday(ArabicWeekdayName(weekdayOf(civil)));
    if (today.fromSunset)
        return hijri + kArabicFromSunset + " / " + weekday + " " + gregorian;
    return weekday + " " + hijri + " / " + gregorian;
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
    return TodayToolTip(calendars, TodayInForce{today, false}, next, digits);
}

std::string TodayToolTip(const Calendars& calendars, TodayInForce today, const NextObservanceSource& next,
                         Digits digits)
{
    std::string text = BothDates(calendars, today, digits);
    if (!next)
        return text;
    // Today's observance is the next one after yesterday, when that is one day on.
    if (const std::optional<ComingObservance> observed = next(today.day - 1); observed && observed->days == 1)
        text = "Today: " + (observed->onTheDay.empty() ? observed->name : observed->onTheDay) + "\n" + text;
    if (const std::optional<ComingObservance> coming = next(today.day))
        text.append("\n").append(ComingText(*coming, digits));
    return text;
}

} // namespace zelvo::model
