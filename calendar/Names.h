// Names of months and weekdays, UTF-8.
#pragma once

#include "calendar/Calendar.h"

#include <cstdint>
#include <string_view>

namespace zelvo {

// The month name the windows show: Hijri months in Arabic, Gregorian months in
// English. CalendarError for a month outside 1..12.
std::string_view MonthName(CalendarKind kind, std::int32_t month);

// The month name in English, Hijri months in their usual English spelling
// ("Ramadan", "Dhu al-Hijjah"). CalendarError for a month outside 1..12.
std::string_view EnglishMonthName(CalendarKind kind, std::int32_t month);

// The Hijri method's name in English: "Umm al-Qura", "the civil tabular calendar" ...
std::string_view MethodName(HijriVariant method);

// "Sunday" ... "Saturday".
std::string_view EnglishWeekdayName(Weekday weekday);

} // namespace zelvo
