// The calendar service: every date computation of the program goes through here.
// Pure C++20, no Qt. One process-wide setting, the calendar in force, picks the
// calendar that MakeDaySerial, YearOf, MonthOf, DayOf and FormatDaySerial work in.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelvo {

// The service's one error type. what() is a sentence a user can read.
class CalendarError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class CalendarKind : std::int16_t { Gregorian = 0, Hijri = 1 };

// Days since 1 January 1970 (proleptic Gregorian). Every day has one serial in
// both calendars; a conversion is a serial made in one calendar and read in the other.
using DaySerial = std::int32_t;

// Which Hijri arithmetic the service uses. UmmAlQura is the default.
enum class HijriVariant : std::int16_t {
    UmmAlQura = 0, // official Saudi table for AH 1300-1600, civil tabular outside it
                   // (the table meets the civil years exactly at both ends)
    Civil = 1,     // tabular, epoch Friday 16 July 622 (Julian)
    Tabular = 2,   // tabular, epoch Thursday 15 July 622 (Julian)
};

// The calendar in force; Gregorian until set. An unknown kind throws CalendarError.
void SetCalendar(CalendarKind kind);
CalendarKind CurrentCalendar();

// Chooses the Hijri arithmetic and a whole-calendar shift of -2 to +2 days
// (positive: every Hijri date falls that many days later, serial = unshifted
// serial + adjustDays). Throws CalendarError for an adjustment outside -2..2 or
// an unknown variant, and then keeps the settings it had.
void SetHijriVariant(HijriVariant variant, int adjustDays = 0);
HijriVariant CurrentHijriVariant();
int CurrentHijriAdjust();

// The serial of year/month/day in the calendar in force. Fields out of range
// are normalised (month 13 is month 1 of the next year, day 0 the last day of
// the month before, negative values roll back). The normalised date must lie
// within year 1 month 1 day 1 and year 10000 month 1 day 1 of that calendar,
// else CalendarError ("Dates before 1 Muharram AH 1 cannot be shown." and the
// like). Years are taken as given; any 32-bit fields are safe.
DaySerial MakeDaySerial(std::int32_t year, std::int32_t month, std::int32_t day);

// Fields of a serial in the calendar in force. Every serial between 1 January
// of Gregorian year 1 and the first day of Hijri year 10000 (whatever the
// variant) can be read in both calendars: precisely the serials of 1 January 1
// to 1 January 10400 (Gregorian). Hijri years before 1 read as 0 or negative,
// Gregorian years after 9999 as they are. Others throw CalendarError.
std::int32_t YearOf(DaySerial serial);
std::int32_t MonthOf(DaySerial serial);
std::int32_t DayOf(DaySerial serial);

// 1 = Sunday ... 7 = Saturday. Independent of the calendar in force.
std::int32_t WeekdayOf(DaySerial serial);

// Today's local date. Tests replace the clock with SetTodayProvider; an empty
// function brings the system clock back.
DaySerial TodaySerial();
void SetTodayProvider(std::function<DaySerial()> provider);

// "d": day of month without leading zero; "Mmmm": full month name of the
// calendar in force; "yyyy": the year, at least four digits, a minus before a
// negative year ("-0639"). UTF-8 text.
// Another pattern throws CalendarError.
std::string FormatDaySerial(DaySerial serial, std::string_view pattern);

// "#": digits without leading zeros; "00" / "0000": at least two / four digits,
// zero-padded after the sign. Another pattern throws CalendarError.
std::string FormatInteger(std::int32_t value, std::string_view pattern);

// The number at the start of the text: leading blanks, optional sign, digits,
// optional decimal point and digits, optional exponent (e/E). Never throws;
// an empty or non-numeric text gives 0, an exponent too large gives +-infinity.
double NumberFromText(std::string_view text);

// Nearest whole number, halves to even; CalendarError when the result does
// not fit a signed 16-bit integer (or the value is not a number).
std::int16_t ToInt16(double value);

// a + b as a signed 16-bit result; CalendarError on overflow, as the 16-bit
// date fields of the program must never wrap silently.
std::int16_t Add16(std::int32_t a, std::int32_t b);

// Month name (1..12) of a calendar, UTF-8. Hijri names are Arabic, Gregorian
// English. Another month number throws CalendarError.
std::string_view MonthName(CalendarKind kind, std::int32_t month);

} // namespace zelvo
