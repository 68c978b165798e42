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

// The month name in Arabic: Hijri months as MonthName gives them, Gregorian
// months as in the Arab east ("يناير" ... "ديسمبر"). CalendarError for a
// month outside 1..12.
std::string_view ArabicMonthName(CalendarKind kind, std::int32_t month);

// "Sunday" ... "Saturday".
std::string_view EnglishWeekdayName(Weekday weekday);

// "الأحد" ... "السبت", in today's spelling (the grid's headings keep the
// spelling of the original design).
std::string_view ArabicWeekdayName(Weekday weekday);

// The language names are read out in: the user's, when it is Arabic, else English.
enum class Language : std::int8_t { English, Arabic };

// A month's name in a language: Arabic names for both calendars ("رمضان",
// "مارس"), or English ones as EnglishMonthName. CalendarError for a month
// outside 1..12.
std::string_view MonthName(CalendarKind kind, std::int32_t month, Language language);

// "Saturday" or "السبت".
std::string_view WeekdayName(Weekday weekday, Language language);

} // namespace zelvo
