// A date typed for conversion, read strictly, and the same day in both
// calendars. Unlike the go-to-date dialog nothing is normalised: 30 February
// or month 13 is refused, never rolled over into another date.
#pragma once

#include "calendar/Calendar.h"
#include "model/MonthModel.h"
#include "model/Outcome.h"

#include <string>
#include <string_view>

namespace zelvo::model {

struct Conversion {
    CalendarKind input = CalendarKind::Gregorian; // the calendar the text was in
    DaySerial serial;
    Weekday weekday = Weekday::Sunday;
    Fields gregorian;
    Fields hijri;
};

// "YYYY-MM-DD" is a Gregorian date, "YYYY-MM-DDh" (or H) a Hijri one in
// `calendars.hijri`: a year of 1 to 4 digits, month and day of 1 or 2, in
// Western or Arabic-Indic digits (١٤٤٦-٠٩-٠١h). Refused
// with a sentence for text of another form, a month or day the month does not
// have, or a day outside years 1 to 9999 of either calendar.
Outcome<Conversion> ConvertDate(std::string_view text, const Calendars& calendars);

// "Saturday 1 Ramadan 1446 / 1 March 2025": the Hijri date first.
std::string EnglishLine(const Conversion& date);
// "السبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥", with Arabic-Indic digits.
std::string ArabicLine(const Conversion& date);
// "1 Ramadan 1446" / "١ رمضان ١٤٤٦" and the like, for one calendar's date.
std::string EnglishDate(CalendarKind kind, const Fields& date);
std::string ArabicDate(CalendarKind kind, const Fields& date);

} // namespace zelvo::model
