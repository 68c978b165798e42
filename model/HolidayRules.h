// The two holiday periods of the Hijri year: 25 Ramadan to 5 Shawwal and 5 to
// 15 Dhu al-Hijjah. A period that starts on a Friday, Saturday or Sunday
// reaches back to the Thursday before; one whose next day is a Wednesday,
// Thursday or Friday reaches forward to that Friday.
#pragma once

#include "calendar/Calendar.h"

namespace zelvo::model {

// Whether the day with these Hijri fields and this weekday is a holiday.
bool IsHoliday(const Fields& hijri, Weekday weekday);

} // namespace zelvo::model
