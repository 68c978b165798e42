// Calendars as values: the Gregorian calendar, or a Hijri calendar with its
// arithmetic and a day shift. A calendar turns fields into a day serial and a
// serial back into fields; there is no calendar "in force" and no state.
// Pure C++20, no Qt.
#pragma once

#include "calendar/DaySerial.h"
#include "calendar/MonthStarts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvo {

// The service's one error type. what() is a sentence a user can read.
class CalendarError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class CalendarKind : std::int16_t { Gregorian = 0, Hijri = 1 };

// Month corrections that cannot be taken: two that no months of 29 or 30 days
// can join, one month given twice (first and second name the two), or a start
// too far from the calendar's (first and second are the same).
class CorrectionConflict : public CalendarError {
public:
    CorrectionConflict(const std::string& sentence, MonthStart first, MonthStart second)
        : CalendarError(sentence), first_(first), second_(second)
    {
    }
    const MonthStart& first() const { return first_; }
    const MonthStart& second() const { return second_; }

private:
    MonthStart first_;
    MonthStart second_;
};

// Which bound of a calendar's range a date crossed.
enum class Bound : std::int8_t { Before, After };

// A date outside what a calendar can show; what() names the bound, e.g.
// "Dates after 31 December 9999 cannot be shown."
class RangeError : public CalendarError {
public:
    RangeError(CalendarKind calendar, Bound bound, const std::string& sentence)
        : CalendarError(sentence), calendar_(calendar), bound_(bound)
    {
    }
    CalendarKind calendar() const { return calendar_; }
    Bound bound() const { return bound_; }

private:
    CalendarKind calendar_;
    Bound bound_;
};

// Which Hijri method a Hijri calendar uses. What each one is, how it is named
// and where its rule is published: calendar/Methods.h, one row each. The
// numbers are kept: nothing stores them, but tests and tools name them.
enum class HijriMethod : std::int16_t {
    UmmAlQura = 0,
    TabularFriday = 1,   // the 30-year tabular cycle from the civil epoch, Friday 16 July 622 ("civil")
    TabularThursday = 2, // the same cycle from the astronomical epoch, Thursday 15 July 622 ("tabular")
    UmmAlQuraComputed = 3,
    Unified = 4,
    Mabims = 5,
    Fcna = 6,
    Khgt = 7,
    Jakim = 8,
    Ecfr = 9,
};

// A date's fields, together. Months 1..12; Hijri years before AH 1 read as 0
// or negative.
struct Fields {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    friend constexpr bool operator==(const Fields&, const Fields&) = default;
};

class Calendar {
public:
    static constexpr int kMaxShift = 2;
    static constexpr std::int32_t kFirstYear = 1;
    static constexpr std::int32_t kLastYear = 9999;

    static Calendar gregorian();
    // shiftDays moves every Hijri date: +1 shows the day that was 14 Ramadan as
    // 15 Ramadan. CalendarError for a shift outside -2..2 or an unknown method.
    static Calendar hijri(HijriMethod method = HijriMethod::UmmAlQura, int shiftDays = 0);
    // The same, with months that began on other days than the arithmetic says
    // ("1 Ramadan 1447 began on 19 February 2026"). Each corrected month starts
    // there and the month before ends the day before; every month keeps 29 or
    // 30 days, and the neighbours of a corrected month keep their starts where
    // that allows, else move by a day too, and so on. CalendarError names the
    // months of corrections that contradict each other (no months of 29 or 30
    // days can join them), a month given twice, or a start more than
    // kMaxCorrection days from the arithmetic's.
    static Calendar hijri(HijriMethod method, int shiftDays, std::vector<MonthStart> corrections);
    static constexpr int kMaxCorrection = 5;

    CalendarKind kind() const { return kind_; }
    HijriMethod method() const { return method_; }
    int shift() const { return shift_; }
    // The corrections as given, sorted by month.
    const std::vector<MonthStart>& corrections() const;
    // The day a month began when a correction says so, else nothing: the
    // month's start is computed.
    std::optional<DaySerial> confirmedStart(std::int32_t year, std::int32_t month) const;
    // Whether the month's start comes from a crescent criterion worked out from
    // the Sun and the Moon; false for the tabular and Umm al-Qura methods and
    // for a computed method's years outside AH 1300-1600, where its months are
    // the civil tabular calendar's.
    bool fromCriterion(std::int32_t year) const;
    // Whether the method is one of the computed crescent methods.
    static bool isCrescentMethod(HijriMethod method);

    // The serial of a date. Fields out of range are normalised: month 13 is
    // month 1 of the next year, day 0 the last day of the month before, day 31
    // of a 30-day month the 1st of the next. Any 32-bit fields are safe. The
    // normalised date must lie in years 1 to 9999, else RangeError.
    DaySerial serial(const Fields& date) const;
    DaySerial serial(std::int32_t year, std::int32_t month, std::int32_t day) const
    {
        return serial(Fields{year, month, day});
    }

    // The fields of a day. Every day from 1 January AD 1 to 1 January 10400
    // can be read in both calendars (Hijri years before 1 read as 0 or below,
    // Gregorian years after 9999 as they are); others give RangeError.
    Fields fields(DaySerial serial) const;

    // The first day of year 1 and the last day of year 9999: the days this
    // calendar can show as a month of its own.
    DaySerial firstDay() const;
    DaySerial lastDay() const;
    // RangeError naming the bound when the day lies outside firstDay..lastDay.
    void checkShowable(DaySerial serial) const;

    // Days of a month of years 1 to 9999; CalendarError outside them.
    std::int32_t monthLength(std::int32_t year, std::int32_t month) const;

    // The month's name as the windows show it: Hijri months in Arabic,
    // Gregorian months in English. CalendarError for a month outside 1..12.
    std::string_view monthName(std::int32_t month) const;

    friend bool operator==(const Calendar& a, const Calendar& b)
    {
        return a.kind_ == b.kind_ && a.method_ == b.method_ && a.shift_ == b.shift_ &&
               a.corrections() == b.corrections();
    }

    struct Corrections; // the corrections and the month starts they move

private:
    Calendar(CalendarKind kind, HijriMethod method, int shift) : kind_(kind), method_(method), shift_(shift)
    {
        findRange();
    }
    // Works out first_ and end_, which every serial() checks against.
    void findRange();
    // The first day of month0 (0..11) of `year`, normalised and unchecked.
    std::int64_t monthStart(std::int64_t year, std::int32_t month0) const;
    // The same before corrections.
    std::int64_t computedStart(std::int64_t monthIndex) const;
    // Month index -> start, for the months whose start a correction moves.
    using MovedStarts = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // CalendarError for a correction that cannot be taken, read on this
    // calendar before corrections; `sorted` is in month order.
    void checkCorrections(const std::vector<MonthStart>& sorted) const;
    MovedStarts startsMovedBefore(const MonthStart& first) const;
    MovedStarts startsMovedFrom(const std::vector<MonthStart>& sorted) const;
    [[noreturn]] void throwRange(Bound bound) const;

    CalendarKind kind_ = CalendarKind::Gregorian;
    HijriMethod method_ = HijriMethod::UmmAlQura;
    int shift_ = 0;
    std::shared_ptr<const Corrections> corrections_; // shared: a calendar is copied often, changed never
    std::int64_t first_ = 0;                         // 1 Muharram AH 1 or 1 January 1
    std::int64_t end_ = 0;                           // the day after year 9999
};

// The other calendar of the pair: Hijri for Gregorian and the other way.
constexpr CalendarKind otherKind(CalendarKind kind)
{
    return kind == CalendarKind::Gregorian ? CalendarKind::Hijri : CalendarKind::Gregorian;
}

} // namespace zelvo
