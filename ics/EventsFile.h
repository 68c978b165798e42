// The user's own events as an iCalendar file (RFC 5545) that keeps what the
// events are: a Hijri repeat is an RFC 7529 rule (RSCALE=ISLAMIC-...), a Hijri
// start is kept in Hijri fields beside the Gregorian DTSTART, and reminders
// are VALARMs. The same reader takes any calendar program's file and imports
// what the events can hold; whatever they cannot hold is left out whole and
// named by its line, never taken half-right.
#pragma once

#include "ics/IcsExport.h"
#include "model/Events.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::ics {

// A reminder of an observance's day (model/Observances.h names the ids).
struct ObservanceReminder {
    std::string id;
    model::Reminder reminder;
    friend bool operator==(const ObservanceReminder&, const ObservanceReminder&) = default;
};

struct EventsBook {
    std::vector<model::Event> events;
    std::vector<ObservanceReminder> observances;
    friend bool operator==(const EventsBook&, const EventsBook&) = default;
};

// Something of the file that was not taken: the 1-based line where it begins,
// and a sentence that starts with that line ("Line 42: the event \"Pesach\"
// repeats by the Hebrew calendar, which Zelvo Calendar does not keep; it was
// not imported.").
struct Skipped {
    std::int32_t line = 0;
    std::string what;
};

struct ReadResult {
    EventsBook book;
    std::vector<Skipped> skipped;
};

// The events and observance reminders of any calendar program's iCalendar
// text. A DTSTART in UTC or with a TZID becomes the wall time of the process's
// own zone (the C library's, TZ included), through the file's VTIMEZONE or
// libical's zone of that name. A Hijri start written by WriteEvents is read
// back in Hijri fields, so it keeps its Hijri day under another method; an
// RSCALE=ISLAMIC-... rule from elsewhere repeats by `calendars.hijri`.
// IcsError, with a sentence naming the line, when the text is not iCalendar.
ReadResult ReadEvents(std::string_view text, const model::Calendars& calendars);

// The whole book as iCalendar text (CRLF, lines folded at 75 octets);
// `stamp` (seconds since 1970, UTC) is every DTSTAMP. Each event's DTSTART is
// its start's Gregorian day under `calendars` (a Hijri day the month lacks:
// the month's last). An observance reminder of When::None is left out, as
// it reminds of nothing. CalendarError for an event model::EventProblem refuses.
std::string WriteEvents(const EventsBook& book, const model::Calendars& calendars, std::int64_t stamp);

// Every day of [from, to] each event falls on under `calendars`, as an event
// of its own without a rule, for programs that know no Hijri repeats. Its UID
// is the event's and the day ("<uid>-20270315"), the same on every export.
// Observance reminders are not written: they belong to the observances.
std::string WriteExpanded(const EventsBook& book, const model::Calendars& calendars, DaySerial from, DaySerial to,
                          std::int64_t stamp);

// The file's bytes; IcsError naming the file and the reason when it cannot be read.
std::string LoadEvents(const std::string& path);

// Saves the book at `path` whole or not at all (ui::SaveWhole). Empty when it
// is saved, else a sentence naming the file and the reason; the file already
// there is then kept as it was.
std::string SaveEvents(const std::string& path, const EventsBook& book, const model::Calendars& calendars,
                       std::int64_t stamp);

} // namespace zelvo::ics
