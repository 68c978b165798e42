#include "model/Reminders.h"

#include "calendar/FloorDiv.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zelvo::model {

namespace {

constexpr std::int64_t kDay = 86400;

// When a reminder of the occurrence on `day` comes due; nothing when there is
// none or it cannot be (an evening before a day with a time).
std::optional<std::int64_t> dueAt(const Reminder& reminder, std::optional<std::int32_t> minutes, DaySerial day,
                                  const ReminderSources& sources)
{
    using When = Reminder::When;
    const std::int32_t time = minutes.value_or(0); // an all-day day's time is its midnight
    switch (reminder.when) {
    case When::None: return std::nullopt;
    case When::AtTime: return sources.localToUtc(day, time);
    case When::Before:
        if (reminder.minutesBefore < 1)
            return std::nullopt;
        return sources.localToUtc(day, time) - std::int64_t{reminder.minutesBefore} * 60;
    case When::EveningBefore: {
        if (minutes)
            return std::nullopt;
        const DaySerial eve(day.days() - 1);
        if (reminder.eveningAt)
            return sources.localToUtc(eve, *reminder.eveningAt);
        if (const auto sunset = sky::sunset(sources.place, eve))
            return static_cast<std::int64_t>(std::llround(*sunset));
        return sources.localToUtc(eve, kEveningWithoutSunset);
    }
    }
    return std::nullopt;
}

// How far ahead of its day's midnight a reminder may come, in whole days.
std::int64_t leadDays(const Reminder& reminder)
{
    switch (reminder.when) {
    case Reminder::When::Before: return floorDiv(std::int64_t{reminder.minutesBefore} * 60 + kDay - 1, kDay);
    case Reminder::When::EveningBefore: return 1;
    default: return 0;
    }
}

// The days whose reminders, `lead` days ahead at most, may fall within
// (after, upto]: two days of margin either side for the zone's offset (at
// most 14 hours) and the place's own day, within the calendar's days.
struct DayRange {
    DaySerial from, to;
    bool empty() const { return to < from; }
};
DayRange daysFor(std::int64_t after, std::int64_t upto, std::int64_t lead, const Calendar& calendar)
{
    const std::int64_t lo = std::max<std::int64_t>(floorDiv(after, kDay) - 2, calendar.firstDay().days());
    const std::int64_t hi = std::min<std::int64_t>(floorDiv(upto, kDay) + 2 + lead, calendar.lastDay().days());
    if (hi < lo)
        return {DaySerial(1), DaySerial(0)};
    return {DaySerial(static_cast<std::int32_t>(lo)), DaySerial(static_cast<std::int32_t>(hi))};
}

void addEvents(const ReminderSources& sources, std::int64_t after, std::int64_t upto, std::vector<Due>& due)
{
    for (const Event& event : sources.events) {
        if (event.reminder.when == Reminder::When::None || EventProblem(event))
            continue;
        const DayRange days = daysFor(after, upto, leadDays(event.reminder), sources.calendars.gregorian);
        if (days.empty())
            continue;
        std::vector<DaySerial> on;
        try {
            on = Occurrences(event, sources.calendars, days.from, days.to);
        } catch (const CalendarError&) {
            continue; // past the end of a calendar: nothing to remind of there
        }
        for (DaySerial day : on)
            if (const auto at = dueAt(event.reminder, event.minutes, day, sources); at && *at > after && *at <= upto)
                due.push_back({event.uid, event.title, nullptr, day, *at});
    }
}

void addObservances(const ReminderSources& sources, std::int64_t after, std::int64_t upto, std::vector<Due>& due)
{
    for (const ObservanceAlarm& alarm : sources.observances) {
        const Observance* observance = FindObservance(alarm.id);
        if (!observance || !sources.on.contains(alarm.id) || alarm.reminder.when == Reminder::When::None)
            continue;
        const Calendar& hijri = sources.calendars.hijri;
        DayRange days = daysFor(after, upto, leadDays(alarm.reminder), hijri);
        if (days.empty())
            continue;
        const ObservanceSet only{alarm.id};
        const std::int32_t firstYear = hijri.fields(days.from).year;
        const std::int32_t lastYear = hijri.fields(days.to).year;
        for (std::int32_t year = firstYear; year <= lastYear; ++year)
            for (const Occurrence& o : ObservancesOfYear(hijri, year, only)) {
                if (o.serial < days.from || o.serial > days.to)
                    continue;
                // An observance's days are all-day days.
                if (const auto at = dueAt(alarm.reminder, std::nullopt, o.serial, sources);
                    at && *at > after && *at <= upto)
                    due.push_back({alarm.id, std::string(observance->english), observance, o.serial, *at});
            }
    }
}

} // namespace

std::vector<Due> RemindersBetween(const ReminderSources& sources, std::int64_t afterExclusive,
                                  std::int64_t uptoInclusive)
{
    std::vector<Due> due;
    if (uptoInclusive <= afterExclusive)
        return due;
    addEvents(sources, afterExclusive, uptoInclusive, due);
    addObservances(sources, afterExclusive, uptoInclusive, due);
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    return due;
}

std::optional<Due> NextReminder(const ReminderSources& sources, std::int64_t after)
{
    if (!AnyReminderSet(sources))
        return std::nullopt;
    // Windows that grow, so the usual case (something within weeks) costs a
    // few weeks of occurrences; a reminder years away, or none, costs one look
    // up to the calendar's end, where only sparse repeats remain.
    const std::int64_t end = (std::int64_t{sources.calendars.gregorian.lastDay().days()} + 2) * kDay;
    for (const std::int64_t span : {40 * kDay, 400 * kDay, 4000 * kDay}) {
        if (after + span >= end)
            break;
        if (auto due = RemindersBetween(sources, after, after + span); !due.empty())
            return due.front();
    }
    if (auto due = RemindersBetween(sources, after, end); !due.empty())
        return due.front();
    return std::nullopt;
}

bool AnyReminderSet(const ReminderSources& sources)
{
    for (const Event& event : sources.events)
        if (event.reminder.when != Reminder::When::None)
            return true;
    for (const ObservanceAlarm& alarm : sources.observances)
        if (alarm.reminder.when != Reminder::When::None && sources.on.contains(alarm.id) && FindObservance(alarm.id))
            return true;
    return false;
}

} // namespace zelvo::model
