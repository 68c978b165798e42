// The holiday periods of one Hijri year as runs of days, for lists and
// exports. Each run is found by asking IsHoliday about the days around the
// period's core, so that a list never disagrees with the days the grid marks.
#pragma once

#include "calendar/Calendar.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zelvo::model {

struct HolidayPeriod {
    std::string_view id; // stable, for exported UIDs: "eid-al-fitr-holiday", "eid-al-adha-holiday"
    std::string_view english;
    std::string_view arabic;
    Fields coreFirst, coreLast; // 25 Ramadan and 5 Shawwal, or 5 and 15 Dhu al-Hijjah
    DaySerial first, last;      // the marked days, weekday stretches included
};

// Eid al-Fitr's and Eid al-Adha's periods of Hijri year `year` in the
// calendar `hijri`. RangeError for a year outside 1..9999.
std::array<HolidayPeriod, 2> HolidayPeriodsOfYear(const Calendar& hijri, std::int32_t year);

} // namespace zelvo::model
