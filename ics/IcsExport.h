// The holidays and observances of a range of Hijri years as an iCalendar file
// (RFC 5545) that calendar programs import. Every occurrence is an all-day
// event of its own with a UID built from what it is and its Hijri year, so
// that importing a new export updates the events of an earlier one instead of
// adding them again.
#pragma once

#include "calendar/Calendar.h"
#include "model/Observances.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelvo::ics {

// Saving failed; what() is a sentence for the user.
class IcsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Event {
    std::string uid;         // "eid-al-fitr-1447@zelvo-calendar"
    std::string summary;     // "Eid al-Fitr — عيد الفطر"
    std::string description; // the Hijri date(s), the calendar used, the moon-sighting note
    DaySerial first, last;   // all-day, both inclusive
};

// The last year the file can hold: libical writes no date after 31 December
// 3000 (it puts "00000000T000000" in its place), about AH 2451.
inline constexpr std::int32_t kLastGregorianYear = 3000;

// The two holiday periods (with the weekday stretches the grid marks) and the
// switched-on observances of Hijri years fromYear..toYear in `hijri`, in date
// order. CalendarError for a year outside 1..9999, or one whose days reach
// past the end of kLastGregorianYear.
std::vector<Event> HolidayEvents(const Calendar& hijri, std::int32_t fromYear, std::int32_t toYear,
                                 const model::ObservanceSet& on);

// The events as iCalendar text, CRLF line ends, lines folded at 75 octets;
// `stamp` (seconds since 1970, UTC) is every event's DTSTAMP. The events'
// days must lie within the years HolidayEvents allows.
std::string ToICalendar(const std::vector<Event>& events, std::int64_t stamp);

// Saves text at `path` whole (ui::SaveWhole). On any failure IcsError naming
// the file and the reason, and neither a partial file nor the temporary one is
// left; a file already at `path` stays as it was.
void SaveAtomically(const std::string& path, const std::string& text);

} // namespace zelvo::ics
