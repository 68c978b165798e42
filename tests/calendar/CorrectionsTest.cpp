// Month corrections on a Hijri calendar: the corrected month starts where it
// was seen, every month it moves keeps 29 or 30 days, the days stay one
// continuous count, only the months that must move do, and corrections that
// contradict each other are refused with both months named.
#include "calendar/Calendar.h"
#include "calendar/GregorianDays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zelvo::Calendar;
using zelvo::DaySerial;
using zelvo::Fields;
using zelvo::HijriMethod;
using zelvo::MonthStart;

DaySerial Greg(int y, int m, int d)
{
    return DaySerial(static_cast<std::int32_t>(zelvo::gregorian::daysFromCivil(y, m, d)));
}

struct Month {
    int year, month;
};

// Start of month k (year * 12 + month - 1) and its length, read through the public face.
DaySerial StartOf(const Calendar& c, long k)
{
    return c.serial(static_cast<int>(k / 12), static_cast<int>(k % 12) + 1, 1);
}

struct CorrectionCase {
    const char* name;
    HijriMethod method;
    int shift;
    std::vector<MonthStart> corrections;
};

// Every month of AH 1 to 9999: the corrected months start where they were
// given; each month that moved has 29 or 30 days; months far from the
// corrections are as computed; the fields of each month's first and last day
// read back (the count of days has no gap and no overlap).
void CheckWholeRange(const CorrectionCase& c)
{
    SCOPED_TRACE(c.name);
    const Calendar base = Calendar::hijri(c.method, c.shift);
    const Calendar corrected = Calendar::hijri(c.method, c.shift, c.corrections);
    for (const MonthStart& m : c.corrections) {
        EXPECT_EQ(corrected.serial(m.year, m.month, 1), m.first) << m.year << "-" << m.month;
        EXPECT_EQ(corrected.confirmedStart(m.year, m.month), m.first);
    }
    int moved = 0;
    for (long k = 12; k < 10000L * 12; ++k) {
        const DaySerial start = StartOf(corrected, k);
        const bool last = k + 1 == 10000L * 12;
        const int length = last ? corrected.lastDay() - start + 1 : StartOf(corrected, k + 1) - start;
        const int y = static_cast<int>(k / 12);
        const int m = static_cast<int>(k % 12) + 1;
        const bool same =
            start == StartOf(base, k) && length == (last ? base.lastDay() - start + 1 : StartOf(base, k + 1) - start);
        if (!same) {
            ++moved;
            ASSERT_TRUE(length == 29 || length == 30) << y << "-" << m << " has " << length << " days";
        }
        ASSERT_EQ(corrected.fields(start), (Fields{y, m, 1})) << y << "-" << m;
        ASSERT_EQ(corrected.fields(start + (length - 1)), (Fields{y, m, length})) << y << "-" << m;
        ASSERT_EQ(corrected.monthLength(y, m), length);
    }
    EXPECT_LT(moved, 40) << "a correction moves only the months around it";
}

// Moving any one moved month (other than a corrected one) back to its
// computed start breaks a month of 29 or 30 days: none moved without need.
void CheckNoNeedlessMove(const CorrectionCase& c)
{
    SCOPED_TRACE(c.name);
    const Calendar base = Calendar::hijri(c.method, c.shift);
    const Calendar corrected = Calendar::hijri(c.method, c.shift, c.corrections);
    const long first = c.corrections.front().year * 12L + c.corrections.front().month - 1;
    const long lastCorrection = c.corrections.back().year * 12L + c.corrections.back().month - 1;
    for (long k = std::max(13L, first - 12); k <= std::min(10000L * 12 - 2, lastCorrection + 12); ++k) {
        const DaySerial start = StartOf(corrected, k);
        if (start == StartOf(base, k))
            continue;
        bool given = false;
        for (const MonthStart& m : c.corrections)
            given = given || (m.year * 12L + m.month - 1 == k);
        if (given)
            continue;
        const int before = StartOf(base, k) - StartOf(corrected, k - 1);
        const int after = StartOf(corrected, k + 1) - StartOf(base, k);
        EXPECT_FALSE((before == 29 || before == 30) && (after == 29 || after == 30))
            << "month " << k / 12 << "-" << k % 12 + 1 << " moved though its computed start fits";
    }
}

TEST(Corrections, MovedMonthsKeep29Or30DaysAndOnlyNeededMonthsMove)
{
    const Calendar uq = Calendar::hijri();
    const Calendar civil = Calendar::hijri(HijriMethod::TabularFriday);
    const auto at = [](const Calendar& c, int y, int m, int delta) {
        return MonthStart{y, m, c.serial(y, m, 1) + delta};
    };
    const std::vector<CorrectionCase> cases = {
        {"Ramadan 1447 a day later", HijriMethod::UmmAlQura, 0, {at(uq, 1447, 9, 1)}},
        {"Ramadan 1447 a day earlier", HijriMethod::UmmAlQura, 0, {at(uq, 1447, 9, -1)}},
        {"Shawwal 1446 two days later", HijriMethod::UmmAlQura, 0, {at(uq, 1446, 10, 2)}},
        {"Shawwal 1446 three days earlier", HijriMethod::UmmAlQura, 0, {at(uq, 1446, 10, -3)}},
        {"Muharram 1448 across the new year", HijriMethod::UmmAlQura, 0, {at(uq, 1448, 1, 1)}},
        {"Dhu al-Hijjah 1447 earlier", HijriMethod::UmmAlQura, 0, {at(uq, 1447, 12, -1)}},
        {"the table's first month", HijriMethod::UmmAlQura, 0, {at(uq, 1300, 1, -1)}},
        {"the table's last month", HijriMethod::UmmAlQura, 0, {at(uq, 1600, 12, 1)}},
        {"the civil calendar", HijriMethod::TabularFriday, 0, {at(civil, 1447, 9, 1)}},
        {"the first month of AH 1", HijriMethod::TabularFriday, 0, {at(civil, 1, 1, 1)}},
        {"the last month of AH 9999", HijriMethod::TabularFriday, 0, {at(civil, 9999, 12, -1)}},
        {"with a shift of +1", HijriMethod::UmmAlQura, 1, {at(Calendar::hijri(HijriMethod::UmmAlQura, 1), 1447, 9, 1)}},
        {"with a shift of -2",
         HijriMethod::UmmAlQura,
         -2,
         {at(Calendar::hijri(HijriMethod::UmmAlQura, -2), 1447, 10, -1)}},
        {"Ramadan and Shawwal both a day later", HijriMethod::UmmAlQura, 0, {at(uq, 1447, 9, 1), at(uq, 1447, 10, 1)}},
        {"corrections a year apart", HijriMethod::UmmAlQura, 0, {at(uq, 1446, 9, -1), at(uq, 1447, 9, 1)}},
    };
    for (const CorrectionCase& c : cases) {
        CheckWholeRange(c);
        CheckNoNeedlessMove(c);
    }
}

TEST(Corrections, TheEverydayCaseIsOneEntry)
{
    // "Ramadan 1447 began a day later than the table": 19 instead of 18 February 2026.
    const Calendar uq = Calendar::hijri();
    ASSERT_EQ(uq.serial(1447, 9, 1), Greg(2026, 2, 18));
    const Calendar corrected = Calendar::hijri(HijriMethod::UmmAlQura, 0, {{1447, 9, Greg(2026, 2, 19)}});
    EXPECT_EQ(corrected.fields(Greg(2026, 2, 18)), (Fields{1447, 8, uq.monthLength(1447, 8) + 1}));
    EXPECT_EQ(corrected.fields(Greg(2026, 2, 19)), (Fields{1447, 9, 1}));
    EXPECT_FALSE(corrected.confirmedStart(1447, 8));
    EXPECT_EQ(corrected.corrections().size(), 1u);
    // Conversions both ways follow the correction.
    EXPECT_EQ(corrected.serial(1447, 9, 27), Greg(2026, 3, 17));
}

struct RefusedCase {
    const char* name;
    std::vector<MonthStart> corrections;
    const char* sentence;
};

TEST(Corrections, ContradictionsAreRefusedNamingBothMonths)
{
    const RefusedCase cases[] = {
        {"28 days apart",
         {{1447, 9, Greg(2026, 2, 19)}, {1447, 10, Greg(2026, 3, 19)}},
         "1 Ramadan 1447 (19 February 2026) and 1 Shawwal 1447 (19 March 2026) cannot both be right: no months of 29 "
         "or 30 days join them."},
        {"31 days apart",
         {{1447, 9, Greg(2026, 2, 17)}, {1447, 10, Greg(2026, 3, 20)}},
         "1 Ramadan 1447 (17 February 2026) and 1 Shawwal 1447 (20 March 2026) cannot both be right: no months of 29 "
         "or 30 days join them."},
        {"two months too far apart",
         {{1447, 8, Greg(2026, 1, 18)}, {1447, 10, Greg(2026, 3, 21)}},
         "1 Shaban 1447 (18 January 2026) and 1 Shawwal 1447 (21 March 2026) cannot both be right: no months of 29 "
         "or 30 days join them."},
        {"the same month twice",
         {{1447, 9, Greg(2026, 2, 18)}, {1447, 9, Greg(2026, 2, 19)}},
         "1 Ramadan 1447 is given twice: 18 February 2026 and 19 February 2026."},
        {"far from the calendar",
         {{1447, 9, Greg(2026, 3, 1)}},
         "1 Ramadan 1447 cannot begin on 1 March 2026: that is 11 days from the 18 February 2026 of the calendar in "
         "use, and a correction moves a month start by at most 5 days."},
        {"no such month", {{1447, 13, Greg(2026, 3, 1)}}, "There is no Hijri month 1447-13 to correct."},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Calendar::hijri(HijriMethod::UmmAlQura, 0, c.corrections);
            ADD_FAILURE() << "not refused";
        } catch (const zelvo::CalendarError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
    }
}

} // namespace

namespace {

// The day shift and a correction of the same month: the correction wins. A
// correction is the day the month was seen to begin, a day on the Gregorian
// calendar that no arithmetic moves; the shift moves only the computed
// starts, and so the start a correction is measured against (at most
// kMaxCorrection days from the shifted start).
TEST(Corrections, ACorrectedMonthBeginsOnItsDayWhateverTheShift)
{
    // Umm al-Qura: 1 Ramadan 1447 is 18 February 2026, 1 Muharram 1446 is 7 July 2024.
    const struct {
        int shift;
        DaySerial correction; // 1 Ramadan 1447 as corrected
        bool accepted;        // within 5 days of the shifted start
        DaySerial muharram;   // 1 Muharram 1446, far from the correction: moved by the shift alone
    } cases[] = {
        {0, Greg(2026, 2, 19), true, Greg(2024, 7, 7)},
        {1, Greg(2026, 2, 19), true, Greg(2024, 7, 6)},  // the shift would say 17 February
        {-2, Greg(2026, 2, 19), true, Greg(2024, 7, 9)}, // the shift would say 20 February
        {-2, Greg(2026, 2, 15), true, Greg(2024, 7, 9)}, // 5 days before the shifted 20 February
        {-2, Greg(2026, 2, 14), false, {}},              // 6 days before it, though 4 before the table's
        {2, Greg(2026, 2, 21), true, Greg(2024, 7, 5)},  // 5 days after the shifted 16 February
        {2, Greg(2026, 2, 22), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift << ", correction " << c.correction.days());
        if (!c.accepted) {
            EXPECT_THROW(Calendar::hijri(HijriMethod::UmmAlQura, c.shift, {MonthStart{1447, 9, c.correction}}),
                         zelvo::CorrectionConflict);
            continue;
        }
        const Calendar corrected =
            Calendar::hijri(HijriMethod::UmmAlQura, c.shift, {MonthStart{1447, 9, c.correction}});
        EXPECT_EQ(corrected.serial(1447, 9, 1), c.correction);
        EXPECT_EQ(corrected.fields(c.correction), (Fields{1447, 9, 1}));
        EXPECT_EQ(corrected.serial(1446, 1, 1), c.muharram);
        EXPECT_EQ(Calendar::hijri(HijriMethod::UmmAlQura, c.shift).serial(1446, 1, 1), c.muharram);
    }
}

} // namespace
