// Today in words, for the tray's tooltip and the clipboard: both dates in
// full, the Hijri in Arabic and the Gregorian in English, and how far off the
// next observance is.
#pragma once

#include "calendar/DayTurn.h"
#include "calendar/NumberText.h"
#include "model/MonthModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::model {

// "السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026". The Hijri date is in
// Arabic and so in Arabic-Indic digits; the Gregorian one in `digits`.
std::string BothDates(const Calendars& calendars, DaySerial day, Digits digits = Digits::Western);
// The same for today; from sunset the Hijri date is the next day's and says
// so, while the Gregorian date stays: "٤ رجب ١٤٤٨ من الغروب - Saturday
// 12 December 2026 (Hijri date from sunset)".
std::string BothDates(const Calendars& calendars, TodayInForce today, Digits digits = Digits::Western);

// The note on today's cell of a Gregorian month from sunset, where the cell
// stays the Gregorian day: "Hijri date from sunset: 4 Rajab 1448", or
// "التاريخ الهجري من الغروب: ٤ رجب ١٤٤٨"; empty before sunset.
std::string SunsetHijriNote(const Calendars& calendars, TodayInForce today, Language language);

// Today's two lines, as --convert writes a date: "Saturday 3 Rajab 1448 /
// 12 December 2026" and its Arabic; from sunset "4 Rajab 1448 from sunset /
// Saturday 12 December 2026" and "٤ رجب ١٤٤٨ من الغروب / السبت ١٢ ديسمبر ٢٠٢٦".
std::string EnglishTodayLine(const Calendars& calendars, TodayInForce today);
std::string ArabicTodayLine(const Calendars& calendars, TodayInForce today);

// The next observance after a day: its English name as it begins ("Ramadan"),
// as it is named on its day ("First day of Ramadan"; empty: the same), and how
// many days after that day it comes (1 = the next day).
struct ComingObservance {
    std::string name;
    std::int32_t days = 0;
    std::string onTheDay;
};
// Gives the next observance after a day among those switched on, or nothing.
using NextObservanceSource = std::function<std::optional<ComingObservance>(DaySerial day)>;

// "Ramadan begins in 12 days", "Ramadan begins tomorrow"; the count in `digits`.
std::string ComingText(const ComingObservance& coming, Digits digits = Digits::Western);

// The tooltip: on an observance day that first ("Today: Eid al-Fitr"), then
// both dates, then on a line of its own the next observance when there is one.
// The Gregorian date and the count follow `digits`.
std::string TodayToolTip(const Calendars& calendars, DaySerial today, const NextObservanceSource& next,
                         Digits digits = Digits::Western);
std::string TodayToolTip(const Calendars& calendars, TodayInForce today, const NextObservanceSource& next,
                         Digits digits = Digits::Western);

} // namespace zelvo::model
