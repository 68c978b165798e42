// Calendar values: serials from fields and back, range checks, names.
#include "calendar/Calendar.h"

#include "calendar/FloorDiv.h"
#include "calendar/GregorianDays.h"
#include "calendar/HijriDays.h"
#include "calendar/Methods.h"
#include "calendar/Names.h"

#include <climits>
#include <cstdlib>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

namespace zelvo {
namespace {

// Serials that fields() reads in both calendars: 1 January 1 up to 1 January
// 10400, which lies beyond the last day of Hijri year 9999 under every
// method and shift (that day is near AD 10323).
constexpr std::int64_t kFirstReadable = gregorian::daysFromCivil(1, 1, 1);
constexpr std::int64_t kLastReadable = gregorian::daysFromCivil(10400, 1, 1);
static_assert(kFirstReadable == -719162 && kLastReadable == 3078994);

// Months are counted as year * 12 + month0, for any year.
constexpr std::int64_t monthIndex(std::int64_t year, std::int32_t month0) { return year * 12 + month0; }

std::string gregorianText(std::int64_t serial)
{
    const auto f = gregorian::civilFromDays(static_cast<std::int32_t>(serial));
    return std::to_string(f.day) + " " + std::string(EnglishMonthName(CalendarKind::Gregorian, f.month)) + " " +
           std::to_string(f.year);
}

std::string hijriMonthText(std::int64_t k)
{
    return std::string(EnglishMonthName(CalendarKind::Hijri, static_cast<std::int32_t>(floorMod(k, 12)) + 1)) + " " +
           std::to_string(floorDiv(k, 12));
}

// A correction's month as a month index, and its start as a serial.
std::int64_t indexOf(const MonthStart& c) { return monthIndex(c.year, c.month - 1); }
std::int64_t startOf(const MonthStart& c) { return c.first.days(); }

// "1 Ramadan 1447 (19 February 2026)".
std::string startText(const MonthStart& c)
{
    return "1 " + hijriMonthText(indexOf(c)) + " (" + gregorianText(startOf(c)) + ")";
}

} // namespace

struct Calendar::Corrections {
    std::vector<MonthStart> given; // sorted by month
    MovedStarts moved;             // month index -> start, sorted; every start that differs
};

std::ostream& operator<<(std::ostream& out, DaySerial serial) { return out << "DaySerial(" << serial.days() << ")"; }

Calendar Calendar::gregorian() { return Calendar(CalendarKind::Gregorian, HijriMethod::UmmAlQura, 0); }

Calendar Calendar::hijri(HijriMethod method, int shiftDays)
{
    if (!IsKnownMethod(method))
        throw CalendarError("This kind of Hijri calendar is not known.");
    if (shiftDays < -kMaxShift || shiftDays > kMaxShift)
        throw CalendarError("The Hijri calendar can be moved by at most two days either way.");
    return Calendar(CalendarKind::Hijri, method, shiftDays);
}

Calendar Calendar::hijri(HijriMethod method, int shiftDays, std::vector<MonthStart> corrections)
{
    Calendar calendar = hijri(method, shiftDays);
    if (corrections.empty())
        return calendar;
    std::sort(corrections.begin(), corrections.end(),
              [](const MonthStart& a, const MonthStart& b) { return indexOf(a) < indexOf(b); });
    calendar.checkCorrections(corrections);
    auto resolved = std::make_shared<Corrections>();
    resolved->moved = calendar.startsMovedBefore(corrections.front());
    const MovedStarts from = calendar.startsMovedFrom(corrections);
    resolved->moved.insert(resolved->moved.end(), from.begin(), from.end());
    resolved->given = std::move(corrections);
    calendar.corrections_ = std::move(resolved);
    calendar.findRange(); // a correction may move the first or the last month
    return calendar;
}

// Each correction names a month of years 1 to 9999, once, and a start within
// kMaxCorrection days of the computed one.
void Calendar::checkCorrections(const std::vector<MonthStart>& sorted) const
{
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const MonthStart& c = sorted[i];
        if (c.year < kFirstYear || c.year > kLastYear || c.month < 1 || c.month > 12)
            throw CalendarError("There is no Hijri month " + std::to_string(c.year) + "-" + std::to_string(c.month) +
                                " to correct.");
        if (i > 0 && indexOf(sorted[i - 1]) == indexOf(c))
            throw CorrectionConflict("1 " + hijriMonthText(indexOf(c)) +
                                         " is given twice: " + gregorianText(startOf(sorted[i - 1])) + " and " +
                                         gregorianText(startOf(c)) + ".",
                                     sorted[i - 1], c);
        const std::int64_t computed = computedStart(indexOf(c));
        if (std::abs(startOf(c) - computed) > kMaxCorrection)
            throw CorrectionConflict("1 " + hijriMonthText(indexOf(c)) + " cannot begin on " +
                                         gregorianText(startOf(c)) + ": that is " +
                                         std::to_string(std::abs(startOf(c) - computed)) + " days from the " +
                                         gregorianText(computed) + " of the calendar in use, and a correction moves " +
                                         "a month start by at most " + std::to_string(kMaxCorrection) + " days.",
                                     c, c);
    }
}

// Before the first correction: months move back from it while the computed
// start would leave a month of another length than 29 or 30. In month order.
Calendar::MovedStarts Calendar::startsMovedBefore(const MonthStart& first) const
{
    MovedStarts before;
    std::int64_t next = startOf(first);
    for (std::int64_t k = indexOf(first) - 1;; --k) {
        const std::int64_t computed = computedStart(k);
        const std::int64_t start = std::clamp(computed, next - 30, next - 29);
        if (start == computed)
            break;
        before.emplace_back(k, start);
        next = start;
    }
    return MovedStarts(before.rbegin(), before.rend());
}

// From each correction to the next, and after the last until the computed
// months fit again: every start as near the computed one as the months of 29
// or 30 days on both sides allow. The corrections' own starts are among them.
Calendar::MovedStarts Calendar::startsMovedFrom(const std::vector<MonthStart>& sorted) const
{
    MovedStarts moved;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const MonthStart& from = sorted[i];
        const std::int64_t k0 = indexOf(from);
        moved.emplace_back(k0, startOf(from));
        const MonthStart* to = i + 1 < sorted.size() ? &sorted[i + 1] : nullptr;
        const std::int64_t k1 = to ? indexOf(*to) : 0;
        std::int64_t previous = startOf(from);
        for (std::int64_t k = k0 + 1; !to || k <= k1; ++k) {
            std::int64_t lo = previous + 29;
            std::int64_t hi = previous + 30;
            if (to) {
                lo = std::max(lo, startOf(*to) - 30 * (k1 - k));
                hi = std::min(hi, startOf(*to) - 29 * (k1 - k));
            }
            if (lo > hi)
                throw CorrectionConflict(startText(from) + " and " + startText(*to) +
                                             " cannot both be right: no months of 29 or 30 days join them.",
                                         from, *to);
            if (to && k == k1)
                break; // the next correction's own start lies within reach
            const std::int64_t computed = computedStart(k);
            const std::int64_t start = std::clamp(computed, lo, hi);
            if (start == computed) {
                if (!to)
                    break; // the computed months fit again
            } else {
                moved.emplace_back(k, start);
            }
            previous = start;
        }
    }
    return moved;
}

const std::vector<MonthStart>& Calendar::corrections() const
{
    static const std::vector<MonthStart> none;
    return corrections_ ? corrections_->given : none;
}

std::optional<DaySerial> Calendar::confirmedStart(std::int32_t year, std::int32_t month) const
{
    for (const MonthStart& c : corrections())
        if (c.year == year && c.month == month)
            return c.first;
    return std::nullopt;
}

bool Calendar::isCrescentMethod(HijriMethod method) { return MethodOf(method).arithmetic == Arithmetic::Crescent; }

bool Calendar::fromCriterion(std::int32_t year) const
{
    return kind_ == CalendarKind::Hijri && hijri::computedFromSky(method_, year);
}

std::int64_t Calendar::computedStart(std::int64_t k) const
{
    // A positive shift shows each day as a later Hijri date, so every Hijri
    // date falls that many days earlier.
    return hijri::firstOfMonth(method_, floorDiv(k, 12), static_cast<std::int32_t>(floorMod(k, 12))) - shift_;
}

std::int64_t Calendar::monthStart(std::int64_t year, std::int32_t month0) const
{
    if (kind_ == CalendarKind::Gregorian)
        return gregorian::daysFromCivil(year, month0 + 1, 1);
    const std::int64_t k = monthIndex(year, month0);
    if (corrections_) {
        const auto& moved = corrections_->moved;
        const auto at = std::lower_bound(moved.begin(), moved.end(), std::pair{k, std::int64_t{INT64_MIN}});
        if (at != moved.end() && at->first == k)
            return at->second;
    }
    return computedStart(k);
}

void Calendar::findRange()
{
    first_ = monthStart(kFirstYear, 0);
    end_ = monthStart(kLastYear + 1, 0);
}

DaySerial Calendar::firstDay() const { return DaySerial(static_cast<std::int32_t>(first_)); }

DaySerial Calendar::lastDay() const { return DaySerial(static_cast<std::int32_t>(end_ - 1)); }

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
    if (serial < first_)
        throwRange(Bound::Before);
    if (serial >= end_)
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
    const auto f = hijri::fieldsOf(method_, serial.days() + shift_);
    if (!corrections_)
        return {f.year, f.month, f.day};
    // Corrected starts lie within days of the computed ones: the month that
    // holds the day is the computed one or a neighbour.
    const std::int64_t k = monthIndex(f.year, f.month - 1);
    for (std::int64_t m = k - 1; m <= k + 1; ++m) {
        const std::int64_t start = monthStart(floorDiv(m, 12), static_cast<std::int32_t>(floorMod(m, 12)));
        const std::int64_t end = monthStart(floorDiv(m + 1, 12), static_cast<std::int32_t>(floorMod(m + 1, 12)));
        if (serial.days() >= start && serial.days() < end)
            return {static_cast<std::int32_t>(floorDiv(m, 12)), static_cast<std::int32_t>(floorMod(m, 12)) + 1,
                    static_cast<std::int32_t>(serial.days() - start + 1)};
    }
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

std::string_view Calendar::monthName(std::int32_t month) const { return MonthName(kind_, month); }

} // namespace zelvo
