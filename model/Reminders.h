// When the reminders of the user's events and of the observances' days come
// due, as instants (seconds since 1970, UTC). An event's day follows the
// calendars in force, so a Hijri event's reminder moves with a correction as
// its day does. Local wall time is turned into an instant by the caller, who
// knows the zone; the evening before an all-day day is the place's sunset
// unless the user set a time. Pure C++20, no Qt.
#pragma once

#include "calendar/Sky.h"
#include "model/Events.h"
#include "model/Observances.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelvo::model {

// The instant of a local wall time: `minuteOfDay` minutes after the local
// midnight that begins `day`.
using LocalToUtc = std::function<std::int64_t(DaySerial day, std::int32_t minuteOfDay)>;

// The reminder the user set on an observance's days (model/Observances.h's id).
struct ObservanceAlarm {
    std::string id;
    Reminder reminder;
};

// Everything reminders are worked out from.
struct ReminderSources {
    std::span<const Event> events;
    std::span<const ObservanceAlarm> observances; // only those switched on in `on` remind
    ObservanceSet on;
    Calendars calendars;
    sky::Place place;
    LocalToUtc localToUtc;
};

// Where the sun does not set on the evening before (far north or south in
// summer or winter), the evening reminder comes at this local time instead.
inline constexpr std::int32_t kEveningWithoutSunset = 18 * 60;

struct Due {
    std::string id;                         // the event's uid, or the observance's id
    std::string title;                      // the event's title, or the observance's English name
    const Observance* observance = nullptr; // for an observance's reminder, so its Arabic name can be said
    DaySerial day;                          // the day reminded of
    std::int64_t at = 0;                    // when, UTC seconds
    friend bool operator==(const Due&, const Due&) = default;
};

// The reminders due after `afterExclusive` and at or before `uptoInclusive`,
// in time order (ties in the order of the sources). An event that cannot be
// taken (model::EventProblem) reminds of nothing.
std::vector<Due> RemindersBetween(const ReminderSources& sources, std::int64_t afterExclusive,
                                  std::int64_t uptoInclusive);

// The first reminder due after `after` (every one due then, when several
// share its instant, is in RemindersBetween(after, at)); nothing when none
// comes before the end of the calendars.
std::optional<Due> NextReminder(const ReminderSources& sources, std::int64_t after);

// Whether any event or switched-on observance has a reminder: reminders need
// the program running, which the settings then say.
bool AnyReminderSet(const ReminderSources& sources);

} // namespace zelvo::model
