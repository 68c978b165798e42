#include "model/Events.h"

#include "calendar/FloorDiv.h"

#include <algorithm>

namespace zelvo::model {
namespace {

// The longest a Hijri month ran: the published Umm al-Qura record has months
// of 31 days (Jumada al-Awwal 1345 among them).
constexpr std::int32_t kLongestHijriMonth = 31;

bool isLeap(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t gregorianMonthLength(std::int32_t year, std::int32_t month)
{
    constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// The day of `year`/`month` the rule's day gives: that day, the month's last
// when it lacks the day and MissingDay says so, or nothing.
std::optional<DaySerial> dayOfMonth(const Calendar& calendar, std::int32_t year, std::int32_t month, std::int32_t day,
                                    MissingDay missing)
{
    const std::int32_t length = calendar.monthLength(year, month);
    if (day > length) {
        if (missing == MissingDay::Skip)
            return std::nullopt;
        day = length;
    }
    return calendar.serial(year, month, day);
}

struct Window {
    DaySerial lo;
    DaySerial hi;
    bool empty() const { return hi < lo; }
};

// Every `weeks` weeks from `first`.
std::vector<DaySerial> weekly(DaySerial first, std::int32_t weeks, std::optional<std::int32_t> count, Window w)
{
    std::vector<DaySerial> days;
    const std::int64_t step = 7 * std::int64_t{weeks};
    std::int64_t k = w.lo > first ? (std::int64_t{w.lo - first} + step - 1) / step : 0;
    for (; !count || k < *count; ++k) {
        const std::int64_t day = first.days() + k * step;
        if (day > w.hi.days())
            break;
        days.push_back(DaySerial(static_cast<std::int32_t>(day)));
    }
    return days;
}

// Every `months` months of `calendar` from the month of `anchor`, on its day.
std::vector<DaySerial> monthly(const Calendar& calendar, const Fields& anchor, std::int64_t months,
                               const RepeatRule& rule, Window w)
{
    std::vector<DaySerial> days;
    const std::int64_t anchorIndex = std::int64_t{anchor.year} * 12 + (anchor.month - 1);
    // Every month has a 28th, so only a later day can be skipped; a count with
    // skipped months must count them from the start, otherwise the walk
    // begins at the period that holds the window's first day.
    const bool skips = rule.missingDay == MissingDay::Skip && anchor.day > 28;
    const bool countFromStart = rule.count && skips;
    std::int64_t k = 0;
    if (!countFromStart) {
        const Fields lo = calendar.fields(w.lo);
        const std::int64_t loIndex = std::int64_t{lo.year} * 12 + (lo.month - 1);
        k = std::max<std::int64_t>(0, floorDiv(loIndex - anchorIndex, months));
    }
    std::int64_t counted = countFromStart ? 0 : k;
    for (;; ++k) {
        if (rule.count && counted >= *rule.count)
            break;
        const std::int64_t index = anchorIndex + k * months;
        const std::int64_t year = floorDiv(index, 12);
        if (year > Calendar::kLastYear)
            break;
        if (year < Calendar::kFirstYear) { // a start before AH 1 read as Hijri: counted, not shown
            ++counted;
            continue;
        }
        const auto y = static_cast<std::int32_t>(year);
        const auto m = static_cast<std::int32_t>(floorMod(index, 12)) + 1;
        const std::optional<DaySerial> day = dayOfMonth(calendar, y, m, anchor.day, rule.missingDay);
        if (!day) {
            if (calendar.serial(y, m, 1) > w.hi)
                break;
            continue;
        }
        if (*day > w.hi)
            break;
        ++counted;
        if (*day >= w.lo)
            days.push_back(*day);
    }
    return days;
}

} // namespace

std::optional<std::string> EventProblem(const Event& event)
{
    const Fields& s = event.start;
    const bool hijri = event.calendar == CalendarKind::Hijri;
    if (s.year < Calendar::kFirstYear || s.year > Calendar::kLastYear)
        return "The event's year " + std::to_string(s.year) + " lies outside years 1 to 9999.";
    if (s.month < 1 || s.month > 12)
        return "The event's month " + std::to_string(s.month) + " is not a month from 1 to 12.";
    const std::int32_t longest = hijri ? kLongestHijriMonth : gregorianMonthLength(s.year, s.month);
    if (s.day < 1 || s.day > longest)
        return "The event's day " + std::to_string(s.day) + " is not a day of month " + std::to_string(s.month) +
               (hijri ? " of any Hijri year." : " of " + std::to_string(s.year) + ".");
    if (event.minutes && (*event.minutes < 0 || *event.minutes >= 24 * 60))
        return "The event's time of day, " + std::to_string(*event.minutes) + " minutes, is not within a day.";
    if (event.repeat.interval < 1)
        return "The event repeats every " + std::to_string(event.repeat.interval) + ": it must be 1 or more.";
    if (event.repeat.count && *event.repeat.count < 1)
        return "The event repeats " + std::to_string(*event.repeat.count) + " times: it must be 1 or more.";
    return ReminderProblem(event.reminder, !event.minutes);
}

std::optional<std::string> ReminderProblem(const Reminder& reminder, bool allDay)
{
    using When = Reminder::When;
    if (reminder.when == When::Before && reminder.minutesBefore < 1)
        return "A reminder " + std::to_string(reminder.minutesBefore) +
               " minutes before must be 1 or more minutes before.";
    if (reminder.when == When::EveningBefore && !allDay)
        return "Only an all-day event can be reminded the evening before.";
    if (reminder.when == When::EveningBefore && reminder.eveningAt &&
        (*reminder.eveningAt < 0 || *reminder.eveningAt >= 24 * 60))
        return "The reminder's time of day, " + std::to_string(*reminder.eveningAt) + " minutes, is not within a day.";
    return std::nullopt;
}

std::vector<DaySerial> Occurrences(const Event& event, const Calendars& calendars, DaySerial from, DaySerial to)
{
    if (const auto problem = EventProblem(event))
        throw CalendarError(*problem);
    const RepeatRule& rule = event.repeat;
    const Calendar& given = calendars.of(event.calendar);

    // The start read in its own calendar, by the rule's MissingDay when the
    // month lacks its day there.
    const std::optional<DaySerial> start =
        dayOfMonth(given, event.start.year, event.start.month, event.start.day, rule.missingDay);

    Window w{from, to};
    if (rule.until)
        w.hi = std::min(w.hi, *rule.until);

    switch (rule.every) {
    case Repeat::None:
        if (start && *start >= w.lo && *start <= w.hi)
            return {*start};
        return {};
    case Repeat::Weekly:
        if (!start)
            return {};
        w.lo = std::max(w.lo, *start);
        w.hi = std::min(w.hi, given.lastDay());
        return w.empty() ? std::vector<DaySerial>{} : weekly(*start, rule.interval, rule.count, w);
    case Repeat::HijriYearly:
    case Repeat::HijriMonthly:
    case Repeat::GregorianYearly:
    case Repeat::GregorianMonthly: {
        const bool byHijri = rule.every == Repeat::HijriYearly || rule.every == Repeat::HijriMonthly;
        const bool yearly = rule.every == Repeat::HijriYearly || rule.every == Repeat::GregorianYearly;
        const CalendarKind kind = byHijri ? CalendarKind::Hijri : CalendarKind::Gregorian;
        const Calendar& calendar = calendars.of(kind);
        // A start given in the other calendar repeats on its day in this one.
        Fields anchor = event.start;
        if (kind != event.calendar) {
            if (!start)
                return {};
            anchor = calendar.fields(*start);
        }
        w.lo = std::max(w.lo, calendar.firstDay());
        if (start)
            w.lo = std::max(w.lo, *start);
        w.hi = std::min(w.hi, calendar.lastDay());
        if (w.empty())
            return {};
        const std::int64_t months = (yearly ? 12 : 1) * std::int64_t{rule.interval};
        return monthly(calendar, anchor, months, rule, w);
    }
    }
    return {};
}

} // namespace zelvo::model
