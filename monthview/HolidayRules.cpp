// The two holiday periods of the Hijri year, in white on green: 25 Ramadan to
// 5 Shawwal and 5 to 15 Dhu al-Hijjah. A period that starts on a Friday,
// Saturday or Sunday reaches back to the Thursday before; one whose next day
// is a Wednesday, Thursday or Friday reaches forward to that Friday.
#include "monthview/ArabicCalendar.h"

namespace {

constexpr int kHolidayText = 0xFFFFFF;
constexpr int kHolidayCell = 0x00C000;

// Columns of the logical grid: L mod 7, 0 = Saturday ... 6 = Friday. The
// remainders are those of truncating 16-bit division, so L - 1 or L - 2 of
// the first cells give negative remainders that match no column.
std::int16_t mod7(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::int16_t>(v) % 7); }

// The days just before a period's first core day (offset 0 is the day before it).
bool stretchBack(std::int16_t daysBefore, std::int16_t L)
{
    switch (daysBefore) {
    case 3: return mod7(L + 2) == 0 && mod7(L) == 5;                      // Thursday when the core starts on Sunday
    case 2: return mod7(L) == 5 || (mod7(L + 1) == 0 && mod7(L) == 6);     // Thursday or Friday
    case 1: return mod7(L) == 0 || mod7(L) == 5 || mod7(L) == 6;           // Saturday, Thursday, Friday
    default: return false;
    }
}

// The days just after a period's last core day (offset 1 is the day after it).
bool stretchForward(std::int16_t daysAfter, std::int16_t L)
{
    switch (daysAfter) {
    case 1: return mod7(L) == 4 || mod7(L) == 5 || mod7(L) == 6;           // Wednesday to Friday
    case 2: return mod7(L) == 6 || (mod7(L - 1) == 4 && mod7(L) == 5);     // Friday, or Thursday after a Wednesday
    case 3: return mod7(L - 2) == 4 && mod7(L) == 6;                       // Friday after a Wednesday
    default: return false;
    }
}

bool isHoliday(std::int16_t month, std::int16_t day, std::int16_t L)
{
    if (month == 9) {
        if (day >= 25 && day <= 30)
            return true;
        return day >= 22 && day <= 24 && stretchBack(static_cast<std::int16_t>(25 - day), L);
    }
    if (month == 10) {
        if (day >= 1 && day <= 5)
            return true;
        return day >= 6 && day <= 8 && stretchForward(static_cast<std::int16_t>(day - 5), L);
    }
    if (month == 12) {
        if (day >= 5 && day <= 15)
            return true;
        if (day >= 2 && day <= 4)
            return stretchBack(static_cast<std::int16_t>(5 - day), L);
        if (day >= 16 && day <= 18)
            return stretchForward(static_cast<std::int16_t>(day - 15), L);
    }
    return false;
}

} // namespace

void ArabicCalendar::MarkHoliday(std::int16_t HijriMonth, std::int16_t HijriDay, std::int16_t L)
{
    if (!isHoliday(HijriMonth, HijriDay, L))
        return;
    const std::int16_t p = MapCell(L);
    lblDay[p]->setForeColor(kHolidayText);
    lblDay1[p]->setForeColor(kHolidayText);
    lblBorder[p]->setBackColor(kHolidayCell);
}
