// An independent statement of the holiday rules in terms of dates and
// weekdays, to check the grid's markings against: the core days of each
// period, the Thursday-before stretch when a period starts Friday to Sunday,
// and the stretch up to Friday when the day after it is Wednesday to Friday.
#pragma once

#include "calendar/Calendar.h"

namespace testsupport {

inline bool IsHolidayReference(zelvo::DaySerial serial, const zelvo::Calendar& hijri = zelvo::Calendar::hijri())
{
    using namespace zelvo;
    const auto weekday = [](DaySerial s) { return static_cast<int>(weekdayOf(s)); }; // 1 Sunday ... 7 Saturday
    const int year = hijri.fields(serial).year;
    // Each period of this Hijri year and of the neighbouring years whose
    // stretches could reach the day.
    for (int y = year - 1; y <= year + 1; ++y) {
        if (y < 1 || y > 9999)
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
            const int startDay = weekday(p.first);
            if (startDay == 6 || startDay == 7 || startDay == 1) {
                while (weekday(from) != 5) // back to Thursday
                    --from;
            }
            const int afterDay = weekday(p.last + 1);
            if (afterDay == 4 || afterDay == 5 || afterDay == 6) {
                to = p.last + 1;
                while (weekday(to) != 6) // on to Friday
                    ++to;
            }
            if (serial >= from && serial <= to)
                return true;
        }
    }
    return false;
}

} // namespace testsupport
