// The user's own events and the days they fall on. An event is given on a day
// of either calendar and may repeat by the Hijri or the Gregorian calendar:
// a Hijri repeat follows the Hijri calendar value passed in, so its days move
// with the method, the day shift and the month corrections in force. Pure
// C++20, no Qt.
#pragma once

#include "calendar/Calendar.h"
#include "model/MonthModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelvo::model {

enum class Repeat : std::int8_t {
    None,
    HijriYearly,      // on the start's Hijri month and day
    HijriMonthly,     // on the start's Hijri day
    GregorianYearly,  // on the start's Gregorian month and day
    GregorianMonthly, // on the start's Gregorian day
    Weekly,           // on the start's weekday
};

// What a repeat does in a month that lacks its day: the 30th of a 29-day
// Hijri month, the 31st of April, 29 February of a common year. The names are
// RFC 7529's SKIP values, which the iCalendar form of the rule carries.
enum class MissingDay : std::int8_t {
    LastDay, // BACKWARD: the month's last day instead
    Skip,    // OMIT: no occurrence that month or year
};

struct RepeatRule {
    Repeat every = Repeat::None;
    std::int32_t interval = 1; // every `interval` years, months or weeks; 1 or more
    MissingDay missingDay = MissingDay::LastDay;
    std::optional<DaySerial> until;    // the last day an occurrence may fall on
    std::optional<std::int32_t> count; // at most this many, the first included; a skipped month is not one
    friend bool operator==(const RepeatRule&, const RepeatRule&) = default;
};

// When to be reminded of an event, or of an observance's day. An all-day day's
// time is its midnight, so "at the time" is 00:00 and "an hour before" is 23:00
// the evening before.
struct Reminder {
    enum class When : std::int8_t {
        None,
        AtTime,
        Before,        // minutesBefore ahead of the time
        EveningBefore, // all-day only: on the evening of the day before
    };
    When when = When::None;
    std::int32_t minutesBefore = 0; // Before: 1 or more
    std::optional<std::int32_t>
        eveningAt; // EveningBefore: minutes after that day's midnight, 0..1439; none: at its sunset where the user is
    friend bool operator==(const Reminder&, const Reminder&) = default;
};

struct Event {
    std::string uid;
    std::string title; // UTF-8, any script
    // The first day, as the user gave it: in which calendar, and its fields
    // there. A Hijri start is read with the Hijri calendar in force, so it
    // moves with the method, shift and corrections as its repeats do.
    CalendarKind calendar = CalendarKind::Gregorian;
    Fields start;
    std::optional<std::int32_t> minutes; // local time of day, 0..1439 minutes after midnight; none: all day
    std::string note;                    // empty when there is none
    RepeatRule repeat;
    Reminder reminder;
    friend bool operator==(const Event&, const Event&) = default;
};

// Why an event cannot be taken, as a sentence, or nothing when it can: a start
// outside years 1 to 9999 or not a date (a Gregorian day the month never has;
// a Hijri day past the 31st, the longest a recorded month ran), a time of day
// outside 0..1439, an interval or count below 1. A Hijri day the month lacks
// under the calendar in force is not a fault: the repeat's MissingDay decides.
std::optional<std::string> EventProblem(const Event& event);
// The same for a reminder alone: a Before of less than a minute, an evening
// before for a day with a time, an evening time outside the day.
std::optional<std::string> ReminderProblem(const Reminder& reminder, bool allDay);

// The days in [from, to] that the event falls on, in order. The first is the
// start itself (or, when the start's month lacks its day, the month's last day
// or nothing, by MissingDay); none lies before it. Repeats stop at the end of
// the calendar they follow (AH 9999 or AD 9999) without an error.
// CalendarError with EventProblem's sentence for an event that cannot be taken.
// The work grows with the occurrences in the range, not with the time since
// the start, except for a count with skipped months, which counts from the start.
std::vector<DaySerial> Occurrences(const Event& event, const Calendars& calendars, DaySerial from, DaySerial to);

} // namespace zelvo::model
