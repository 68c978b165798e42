#include "model/HolidayRules.h"

namespace zelvo::model {
namespace {

int number(Weekday w) { return static_cast<int>(w); } // 1 = Sunday ... 7 = Saturday

Weekday plusDays(Weekday w, int days) { return static_cast<Weekday>((number(w) - 1 + days % 7 + 7) % 7 + 1); }

// daysBefore (1..3) days before a period's first day: marked when the period
// starts on a Friday, Saturday or Sunday and this day is no earlier than the
// Thursday before it.
bool stretchesBack(int daysBefore, Weekday weekday)
{
    const Weekday start = plusDays(weekday, daysBefore);
    int reach = 0; // days from the Thursday before to the period's start
    if (start == Weekday::Friday)
        reach = 1;
    else if (start == Weekday::Saturday)
        reach = 2;
    else if (start == Weekday::Sunday)
        reach = 3;
    return daysBefore <= reach;
}

// daysAfter (1..3) days after a period's last day: marked when the day after
// the period is a Wednesday, Thursday or Friday and this day is no later than
// that Friday.
bool stretchesForward(int daysAfter, Weekday weekday)
{
    const Weekday next = plusDays(weekday, 1 - daysAfter);
    int reach = 0; // days from the day after the period to the Friday
    if (next == Weekday::Wednesday)
        reach = 3;
    else if (next == Weekday::Thursday)
        reach = 2;
    else if (next == Weekday::Friday)
        reach = 1;
    return daysAfter <= reach;
}

} // namespace

bool IsHoliday(const Fields& hijri, Weekday weekday)
{
    const int d = hijri.day;
    switch (hijri.month) {
    case 9: return d >= 25 || (d >= 22 && stretchesBack(25 - d, weekday));
    case 10: return d <= 5 || (d <= 8 && stretchesForward(d - 5, weekday));
    case 12:
        if (d >= 5 && d <= 15)
            return true;
        if (d >= 2 && d <= 4)
            return stretchesBack(5 - d, weekday);
        return d >= 16 && d <= 18 && stretchesForward(d - 15, weekday);
    default: return false;
    }
}

} // namespace zelvo::model
