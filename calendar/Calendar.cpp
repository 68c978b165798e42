// Calendar values: serials from fields and back, range checks, names.
#include "calendar/Calendar.h"

#include "calendar/FloorDiv.h"
#include "calendar/GregorianDays.h"
#include "calendar/HijriDays.h"
#include "calendar/Names.h"

#include <ostream>
#include <string>

namespace zelvo {
namespace {

// Serials that fields() reads in both calendars: 1 January 1 up to 1 January
// 10400, which lies beyond the last day of Hijri year 9999 under every
// variant and shift (that day is near AD 10323).
constexpr std::int64_t kFirstReadable = gregorian::daysFromCivil(1, 1, 1);
constexpr std::int64_t kLastReadable = gregorian::daysFromCivil(10400, 1, 1);
static_assert(kFirstReadable == -719162 && kLastReadable == 3078994);

} // namespace

std::ostream& operator<<(std::ostream& out, DaySerial serial)
{
    return out << "DaySerial(" << serial.days() << ")";
}

Calendar Calendar::gregorian()
{
    return Calendar(CalendarKind::Gregorian, HijriVariant::UmmAlQura, 0);
}

Calendar Calendar::hijri(HijriVariant variant, int shiftDays)
{
    if (variant != HijriVariant::UmmAlQura && variant != HijriVariant::Civil && variant != HijriVariant::Tabular &&
        variant != HijriVariant::UmmAlQuraComputed)
        throw CalendarError("This kind of Hijri calendar is not known.");
    if (shiftDays < -kMaxShift || shiftDays > kMaxShift)
        throw CalendarError("The Hijri calendar can be moved by at most two days either way.");
    return Calendar(CalendarKind::Hijri, variant, shiftDays);
}

std::int64_t Calendar::monthStart(std::int64_t year, std::int32_t month0) const
{
    if (kind_ == CalendarKind::Gregorian)
        return gregorian::daysFromCivil(year, month0 + 1, 1);
    // A positive shift shows each day as a later Hijri date, so every Hijri
    // date falls that many days earlier.
    return hijri::firstOfMonth(variant_, year, month0) - shift_;
}

DaySerial Calendar::firstDay() const
{
    return DaySerial(static_cast<std::int32_t>(monthStart(kFirstYear, 0)));
}

DaySerial Calendar::lastDay() const
{
    return DaySerial(static_cast<std::int32_t>(monthStart(kLastYear + 1, 0) - 1));
}

void Calendar::throwRange(Bound bound) const
{
    if (bound == Bound::Before) {
        throw RangeError(kind_, bound,
                         kind_ == CalendarKind::Gregorian ? "Dates before 1 January 1 cannot be shown."
                                                          : "Dates before 1 Muharram AH 1 cannot be shown.");
    }
    if (kind_ == CalendarKind::Gregorian)
        throw RangeError(kind_, bound, "Dates after 31 December 9999 cannot be shown.");
    // The last day of AH 9999 is the 29th or 30th, by the arithmetic in use.
    const std::int32_t lastDay = static_cast<std::int32_t>(monthStart(kLastYear + 1, 0) - monthStart(kLastYear, 11));
    throw RangeError(kind_, bound,
                     "Dates after " + std::to_string(lastDay) + " " + std::string(EnglishMonthName(kind_, 12)) +
                         " AH 9999 cannot be shown.");
}

DaySerial Calendar::serial(const Fields& date) const
{
    // Months beyond 1..12 move the year; the day is an offset from the 1st, so
    // day 0 is the month before's last day and day 40 lies in the next month.
    // 64 bits hold every intermediate value for any 32-bit fields.
    const std::int64_t yearMove = floorDiv(std::int64_t{date.month} - 1, 12);
    const std::int64_t year = date.year + yearMove;
    const auto month0 = static_cast<std::int32_t>(std::int64_t{date.month} - 1 - 12 * yearMove);
    const std::int64_t serial = monthStart(year, month0) + (std::int64_t{date.day} - 1);
    if (serial < monthStart(kFirstYear, 0))
        throwRange(Bound::Before);
    if (serial >= monthStart(kLastYear + 1, 0))
        throwRange(Bound::After);
    return DaySerial(static_cast<std::int32_t>(serial));
}

Fields Calendar::fields(DaySerial serial) const
{
    if (serial.days() < kFirstReadable)
        throw RangeError(kind_, Bound::Before, "Dates before 1 January 1 cannot be shown.");
    if (serial.days() > kLastReadable)
        throw RangeError(kind_, Bound::After, "Dates after 1 January 10400 cannot be shown.");
    if (kind_ == CalendarKind::Gregorian) {
        const auto f = gregorian::civilFromDays(serial.days());
        return {f.year, f.month, f.day};
    }
    const auto f = hijri::fieldsOf(variant_, serial.days() + shift_);
    return {f.year, f.month, f.day};
}

void Calendar::checkShowable(DaySerial serial) const
{
    if (serial < firstDay())
        throwRange(Bound::Before);
    if (serial > lastDay())
        throwRange(Bound::After);
}

std::int32_t Calendar::monthLength(std::int32_t year, std::int32_t month) const
{
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12)
        throw CalendarError("There is no month " + std::to_string(month) + " of year " + std::to_string(year) + ".");
    const std::int64_t next = month == 12 ? monthStart(year + 1, 0) : monthStart(year, month);
    return static_cast<std::int32_t>(next - monthStart(year, month - 1));
}

std::string_view Calendar::monthName(std::int32_t month) const
{
    return MonthName(kind_, month);
}

} // namespace zelvo
