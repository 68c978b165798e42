// An independent statement of the holiday rules in terms of dates and
// weekdays, to check the grid's markings against: the core days of each
// period, the Thursday-before stretch when a period starts Friday to Sunday,
// and the stretch up to Friday when the day after it is Wednesday to Friday.
#pragma once

#include "calendar/Calendar.h"

namespace testsupport {

inline bool IsHolidayReference(zelvo::DaySerial serial)
{
    using namespace zelvo;
    const CalendarKind saved = CurrentCalendar();
    SetCalendar(CalendarKind::Hijri);
    const int year = YearOf(serial);
    bool marked = false;
    // Each period of this Hijri year and of the neighbouring years whose
    // stretches could reach the day.
    for (int y = year - 1; y <= year + 1 && !marked; ++y) {
        if (y < 1 || y > 9999)
            continue;
        struct Period {
            DaySerial first, last;
        };
        const Period periods[2] = {
            {MakeDaySerial(y, 9, 25), MakeDaySerial(y, 10, 5)},
            {MakeDaySerial(y, 12, 5), MakeDaySerial(y, 12, 15)},
        };
        for (const Period& p : periods) {
            DaySerial from = p.first;
            DaySerial to = p.last;
            const int startDay = WeekdayOf(p.first); // 1 Sunday ... 7 Saturday
            if (startDay == 6 || startDay == 7 || startDay == 1) {
                while (WeekdayOf(from) != 5) // back to Thursday
                    --from;
            }
            const int afterDay = WeekdayOf(p.last + 1);
            if (afterDay == 4 || afterDay == 5 || afterDay == 6) {
                to = p.last + 1;
                while (WeekdayOf(to) != 6) // on to Friday
                    ++to;
            }
            if (serial >= from && serial <= to)
                marked = true;
        }
    }
    SetCalendar(saved);
    return marked;
}

} // namespace testsupport
