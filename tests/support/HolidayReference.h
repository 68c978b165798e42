// An independent statement of the holiday rules in terms of dates and
// weekdays, to check the grid's markings against: the core days of each
// period, the Thursday-before stretch when a period starts Friday to Sunday,
// and the stretch up to Friday when the day after it is Wednesday to Friday.
// The periods are dates of the given Hijri calendar, its arithmetic and shift.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/DaySerial.h"

namespace testsupport {

inline bool IsHolidayReference(const zelvo::Calendar& hijri, zelvo::DaySerial serial)
{
    using zelvo::DaySerial;
    using zelvo::Weekday;
    const int year = hijri.fields(serial).year;
    // Each period of this Hijri year and of the neighbouring years whose
    // stretches could reach the day.
    for (int y = year - 1; y <= year + 1; ++y) {
        if (y < zelvo::Calendar::kFirstYear || y > zelvo::Calendar::kLastYear)
            continue;
        struct Period {
            DaySerial first, last;
        };
        const Period periods[2] = {
            {hijri.serial(y, 9, 25), hijri.serial(y, 10, 5)},
            {hijri.serial(y, 12, 5), hijri.serial(y, 12, 15)},
        };
        for (const Period& p : periods) {
            DaySerial from = p.first;
            DaySerial to = p.last;
            const Weekday startDay = zelvo::weekdayOf(p.first);
            if (startDay == Weekday::Friday || startDay == Weekday::Saturday || startDay == Weekday::Sunday) {
                while (zelvo::weekdayOf(from) != Weekday::Thursday)
                    --from;
            }
            const Weekday afterDay = zelvo::weekdayOf(p.last + 1);
            if (afterDay == Weekday::Wednesday || afterDay == Weekday::Thursday || afterDay == Weekday::Friday) {
                to = p.last + 1;
                while (zelvo::weekdayOf(to) != Weekday::Friday)
                    ++to;
            }
            if (serial >= from && serial <= to)
                return true;
        }
    }
    return false;
}

} // namespace testsupport
