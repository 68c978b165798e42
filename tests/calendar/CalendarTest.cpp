// Calendar values on their own: known days, the day shift, normalisation, the
// range and its errors, whole-range round trips in every method and shift,
// the published Umm al-Qura record and its joins, month lengths, names and
// today.
#include "calendar/Calendar.h"
#include "calendar/Methods.h"
#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "calendar/Today.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace zelvo;

namespace zelvo {
// For test messages.
std::ostream& operator<<(std::ostream& os, const Fields& d) { return os << d.year << "-" << d.month << "-" << d.day; }
} // namespace zelvo

namespace {

constexpr DaySerial kFirstReadable{-719162}; // 1 January 1
constexpr DaySerial kLastReadable{3078994};  // 1 January 10400
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

constexpr HijriMethod kMethods[] = {HijriMethod::UmmAlQura,
                                    HijriMethod::TabularFriday,
                                    HijriMethod::TabularThursday,
                                    HijriMethod::UmmAlQuraComputed,
                                    HijriMethod::Unified,
                                    HijriMethod::Mabims,
                                    HijriMethod::Fcna,
                                    HijriMethod::Khgt,
                                    HijriMethod::Jakim,
                                    HijriMethod::Ecfr};

std::string_view methodName(HijriMethod v) { return MethodOf(v).keyword; }

const Calendar kGregorian = Calendar::gregorian();

DaySerial gregorianSerial(std::int32_t y, std::int32_t m, std::int32_t d) { return kGregorian.serial(y, m, d); }

TEST(Calendar, DefaultsAreUmmAlQuraWithoutShift)
{
    const Calendar hijri = Calendar::hijri();
    EXPECT_EQ(hijri.kind(), CalendarKind::Hijri);
    EXPECT_EQ(hijri.method(), HijriMethod::UmmAlQura);
    EXPECT_EQ(hijri.shift(), 0);
    EXPECT_EQ(hijri, Calendar::hijri(HijriMethod::UmmAlQura, 0));
    EXPECT_NE(hijri, Calendar::hijri(HijriMethod::UmmAlQura, 1));
    EXPECT_NE(hijri, Calendar::hijri(HijriMethod::TabularFriday, 0));
    EXPECT_NE(hijri, kGregorian);
    EXPECT_EQ(kGregorian.kind(), CalendarKind::Gregorian);
    EXPECT_EQ(otherKind(CalendarKind::Gregorian), CalendarKind::Hijri);
    EXPECT_EQ(otherKind(CalendarKind::Hijri), CalendarKind::Gregorian);
}

TEST(Calendar, KnownDaysInBothCalendars)
{
    struct Case {
        HijriMethod method;
        int shift;
        Fields hijri;
        Fields gregorian;
        Weekday weekday;
    };
    const Case cases[] = {
        {HijriMethod::UmmAlQura, 0, {1446, 9, 1}, {2025, 3, 1}, Weekday::Saturday},
        {HijriMethod::UmmAlQura, 0, {1446, 10, 1}, {2025, 3, 30}, Weekday::Sunday},
        {HijriMethod::UmmAlQura, 0, {1446, 12, 10}, {2025, 6, 6}, Weekday::Friday},
        {HijriMethod::UmmAlQura, 0, {1300, 1, 1}, {1882, 11, 12}, Weekday::Sunday},   // first day of the table
        {HijriMethod::UmmAlQura, 0, {1601, 1, 1}, {2174, 11, 26}, Weekday::Saturday}, // day after the table
        {HijriMethod::UmmAlQura, 1, {1446, 9, 1}, {2025, 2, 28}, Weekday::Friday},
        {HijriMethod::UmmAlQura, -2, {1446, 9, 1}, {2025, 3, 3}, Weekday::Monday},
        {HijriMethod::TabularFriday, 0, {1, 1, 1}, {622, 7, 19}, Weekday::Friday},     // Friday 16 July 622 Julian
        {HijriMethod::TabularThursday, 0, {1, 1, 1}, {622, 7, 18}, Weekday::Thursday}, // Thursday 15 July 622 Julian
        {HijriMethod::TabularFriday, 2, {1, 1, 1}, {622, 7, 17}, Weekday::Wednesday},
        {HijriMethod::TabularFriday, 0, {1446, 9, 1}, {2025, 3, 1}, Weekday::Saturday},
        {HijriMethod::UmmAlQuraComputed, 0, {1446, 9, 1}, {2025, 3, 1}, Weekday::Saturday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << methodName(c.method) << " " << c.shift << " " << c.hijri);
        const Calendar hijri = Calendar::hijri(c.method, c.shift);
        const DaySerial s = hijri.serial(c.hijri);
        EXPECT_EQ(hijri.fields(s), c.hijri);
        EXPECT_EQ(weekdayOf(s), c.weekday);
        EXPECT_EQ(kGregorian.fields(s), c.gregorian);
        EXPECT_EQ(kGregorian.serial(c.gregorian), s);
    }
}

// A shift of +1 shows the day that was 14 Ramadan as 15 Ramadan, as desktop
// systems' "adjust Hijri date" does: the same date falls a day earlier.
TEST(Calendar, ShiftMovesEveryDayToALaterDate)
{
    // Umm al-Qura: Shaban 1446 has 29 days (1 Shaban is 31 January 2025),
    // Ramadan 29 (1 Shawwal is 30 March 2025).
    const DaySerial ramadan14 = gregorianSerial(2025, 3, 14);
    const DaySerial ramadan29 = gregorianSerial(2025, 3, 29);
    const DaySerial ramadan1 = gregorianSerial(2025, 3, 1);
    struct Case {
        int shift;
        Fields ramadan14Reads; // what the unshifted 14 Ramadan reads as
        Fields ramadan29Reads;
        Fields ramadan1Reads;
        DaySerial ramadan1Is; // the serial of 1 Ramadan under the shift
    };
    const Case cases[] = {
        {-2, {1446, 9, 12}, {1446, 9, 27}, {1446, 8, 28}, ramadan1 + 2},
        {-1, {1446, 9, 13}, {1446, 9, 28}, {1446, 8, 29}, ramadan1 + 1},
        {0, {1446, 9, 14}, {1446, 9, 29}, {1446, 9, 1}, ramadan1},
        {1, {1446, 9, 15}, {1446, 10, 1}, {1446, 9, 2}, ramadan1 - 1},
        {2, {1446, 9, 16}, {1446, 10, 2}, {1446, 9, 3}, ramadan1 - 2},
    };
    for (HijriMethod v : {HijriMethod::UmmAlQura, HijriMethod::UmmAlQuraComputed}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << methodName(v) << " shift " << c.shift);
            const Calendar hijri = Calendar::hijri(v, c.shift);
            EXPECT_EQ(hijri.fields(ramadan14), c.ramadan14Reads);
            EXPECT_EQ(hijri.fields(ramadan29), c.ramadan29Reads);
            EXPECT_EQ(hijri.fields(ramadan1), c.ramadan1Reads);
            EXPECT_EQ(hijri.serial(1446, 9, 1), c.ramadan1Is);
            EXPECT_EQ(hijri.serial(1446, 9, 15), ramadan14 + 1 - c.shift);
        }
    }
}

// The same serial read through one calendar after another: each value answers
// for itself.
TEST(Calendar, EachCalendarReadsTheSameSerialItsOwnWay)
{
    const DaySerial s = gregorianSerial(2025, 3, 1); // 1 Ramadan 1446 in Umm al-Qura
    struct Case {
        Calendar calendar;
        Fields reads;
    };
    const Case cases[] = {
        {kGregorian, {2025, 3, 1}},
        {Calendar::hijri(), {1446, 9, 1}},
        {Calendar::hijri(HijriMethod::UmmAlQura, 1), {1446, 9, 2}},
        {Calendar::hijri(HijriMethod::UmmAlQura, -1), {1446, 8, 29}},
        {Calendar::hijri(HijriMethod::TabularThursday, 0), {1446, 9, 2}}, // the tabular epoch is a day earlier
        {kGregorian, {2025, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << methodName(c.calendar.method()) << " " << c.calendar.shift());
        EXPECT_EQ(c.calendar.fields(s), c.reads);
    }
    EXPECT_EQ(kGregorian.monthName(kGregorian.fields(s).month), "March");
}

TEST(Calendar, SerialsAndWeekdaysOfGregorianLandmarks)
{
    struct Case {
        Fields date;
        std::int32_t serial;
        Weekday weekday;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0, Weekday::Thursday},       {{1969, 12, 31}, -1, Weekday::Wednesday},
        {{2000, 1, 1}, 10957, Weekday::Saturday},   {{1, 1, 1}, -719162, Weekday::Monday},
        {{9999, 12, 31}, 2932896, Weekday::Friday}, {{1600, 2, 29}, -135081, Weekday::Tuesday},
        {{1900, 3, 1}, -25508, Weekday::Thursday},  {{2024, 2, 29}, 19782, Weekday::Thursday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.date);
        EXPECT_EQ(kGregorian.serial(c.date), DaySerial(c.serial));
        EXPECT_EQ(kGregorian.fields(DaySerial(c.serial)), c.date);
        EXPECT_EQ(weekdayOf(DaySerial(c.serial)), c.weekday);
    }
    // 1 January 10000 can be read, though no longer made.
    EXPECT_EQ(kGregorian.fields(DaySerial(2932897)), (Fields{10000, 1, 1}));
    EXPECT_EQ(weekdayOf(DaySerial(2932897)), Weekday::Saturday);
    // Weekdays of extreme serials stay in the week and keep their weekly rhythm.
    EXPECT_EQ(weekdayOf(DaySerial(kMin32)), weekdayOf(DaySerial(kMin32 + 7)));
    EXPECT_EQ(weekdayOf(DaySerial(kMax32)), weekdayOf(DaySerial(kMax32 - 7)));
    for (std::int32_t s : {kMin32, kMin32 + 1, kMax32, kMax32 - 1}) {
        EXPECT_GE(static_cast<int>(weekdayOf(DaySerial(s))), 1) << s;
        EXPECT_LE(static_cast<int>(weekdayOf(DaySerial(s))), 7) << s;
    }
}

TEST(Calendar, GregorianAgreesWithStdChronoOverTheWholeRange)
{
    using namespace std::chrono;
    long long mismatches = 0;
    for (DaySerial s = kFirstReadable; s <= kLastReadable; ++s) {
        const year_month_day ymd{sys_days{days{s.days()}}};
        const Fields expected{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
        const Fields got = kGregorian.fields(s);
        if (got != expected && ++mismatches < 5)
            ADD_FAILURE() << "serial " << s << " reads " << got << ", std::chrono says " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

// The months of the published Umm al-Qura record that do not have 29 or 30
// days: Dhu al-Hijjah 1342, which ends where the record begins, a day before
// the computed 1 Muharram 1343, and the eight historic months of the record.
struct OddMonth {
    std::int32_t year, month, days;
};
constexpr OddMonth kPublishedOddMonths[] = {
    {1342, 12, 28}, {1343, 9, 28},  {1345, 5, 31},  {1345, 8, 28}, {1348, 11, 31},
    {1348, 12, 28}, {1349, 10, 28}, {1349, 11, 31}, {1364, 8, 28},
};

// Days of a month that ended on `last`: 29 or 30, or the odd month's own length.
bool expectedLength(HijriMethod v, const Fields& last)
{
    if (v == HijriMethod::UmmAlQura) {
        for (const OddMonth& m : kPublishedOddMonths) {
            if (m.year == last.year && m.month == last.month)
                return last.day == m.days;
        }
    }
    return last.day == 29 || last.day == 30;
}

// Every readable day in every method and shift: consecutive serials are
// consecutive dates, months have 29 or 30 days but for the odd months of the
// published record (so the joins of the Umm al-Qura tables lose or repeat no
// day), and every date of years 1 to 9999 makes its own serial again.
TEST(Calendar, HijriRoundTripsEveryDayInEveryMethodAndShift)
{
    for (HijriMethod v : kMethods) {
        for (int shift = -2; shift <= 2; ++shift) {
            SCOPED_TRACE(::testing::Message() << methodName(v) << " shift " << shift);
            const Calendar hijri = Calendar::hijri(v, shift);
            long long faults = 0;
            Fields prev = hijri.fields(kFirstReadable);
            bool wholeMonth = false; // the first month seen is partial
            for (DaySerial s = kFirstReadable + 1; s <= kLastReadable; ++s) {
                const Fields d = hijri.fields(s);
                bool ok;
                if (d.day == 1) {
                    const bool newYear = prev.month == 12;
                    ok = (newYear ? d.year == prev.year + 1 && d.month == 1
                                  : d.year == prev.year && d.month == prev.month + 1) &&
                         (!wholeMonth || expectedLength(v, prev));
                    wholeMonth = true;
                } else {
                    ok = d.year == prev.year && d.month == prev.month && d.day == prev.day + 1;
                }
                if (d.year >= 1 && d.year <= 9999 && hijri.serial(d) != s)
                    ok = false;
                if (!ok && ++faults <= 5)
                    ADD_FAILURE() << "serial " << s << " reads " << d << " after " << prev;
                prev = d;
            }
            EXPECT_EQ(faults, 0);
            // The last readable day lies beyond the last day of year 9999.
            EXPECT_GE(prev.year, 10000);
        }
    }
}

TEST(Calendar, GregorianRoundTripsEveryDay)
{
    for (DaySerial s = kFirstReadable; s <= gregorianSerial(9999, 12, 31); ++s) {
        const Fields d = kGregorian.fields(s);
        ASSERT_EQ(kGregorian.serial(d), s) << d;
    }
}

TEST(Calendar, UmmAlQuraJoinsTheCivilCalendarWithoutGapOrOverlap)
{
    for (HijriMethod v : {HijriMethod::UmmAlQura, HijriMethod::UmmAlQuraComputed}) {
        for (int shift = -2; shift <= 2; ++shift) {
            const Calendar hijri = Calendar::hijri(v, shift);
            for (std::int32_t year : {1300, 1601}) {
                SCOPED_TRACE(::testing::Message() << methodName(v) << " AH " << year << " shift " << shift);
                const DaySerial newYear = hijri.serial(year, 1, 1);
                const DaySerial lastMonth = hijri.serial(year - 1, 12, 1);
                const std::int32_t length = newYear - lastMonth;
                EXPECT_TRUE(length == 29 || length == 30) << length;
                EXPECT_EQ(hijri.monthLength(year - 1, 12), length);
                EXPECT_EQ(hijri.fields(newYear - 1), (Fields{year - 1, 12, length}));
                EXPECT_EQ(hijri.fields(newYear), (Fields{year, 1, 1}));
                EXPECT_EQ(hijri.serial(year - 1, 12, length), newYear - 1);
                const std::int32_t muharram = hijri.serial(year, 2, 1) - newYear;
                EXPECT_TRUE(muharram == 29 || muharram == 30) << muharram;
            }
        }
    }
}

// Each line of the published record, "1447-09 2026-02-18", in file order.
std::vector<std::pair<Fields, Fields>> readPublishedRecord()
{
    std::ifstream in(ZELVO_UMALQURA_PUBLISHED);
    std::vector<std::pair<Fields, Fields>> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        Fields h{0, 0, 1};
        Fields g;
        char rest = 0;
        if (std::sscanf(line.c_str(), "%d-%d %d-%d-%d%c", &h.year, &h.month, &g.year, &g.month, &g.day, &rest) != 5)
            ADD_FAILURE() << "unreadable line: " << line;
        lines.emplace_back(h, g);
    }
    return lines;
}

// Every line of the published record through the default calendar, both
// ways and under every shift: the month starts on the line's day, the day
// before is the previous month's last, and the month lasts until the next
// line. The record runs without a gap from 1 Muharram 1343 to 1 Muharram 1451,
// where the computed table takes over.
TEST(UmmAlQuraPublished, EveryLineOfTheRecordBothWays)
{
    const auto lines = readPublishedRecord();
    ASSERT_FALSE(lines.empty()) << "cannot read " << ZELVO_UMALQURA_PUBLISHED;
    EXPECT_EQ(lines.front().first, (Fields{1343, 1, 1}));
    EXPECT_EQ(lines.back().first, (Fields{1451, 1, 1}));
    for (int shift = -2; shift <= 2; ++shift) {
        const Calendar hijri = Calendar::hijri(HijriMethod::UmmAlQura, shift);
        long long faults = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& [date, gregorian] = lines[i];
            const DaySerial day = kGregorian.serial(gregorian) - shift;
            bool ok = hijri.serial(date) == day && hijri.fields(day) == date;
            if (i > 0) {
                const Fields before = lines[i - 1].first;
                ok = ok && date == (before.month == 12 ? Fields{before.year + 1, 1, 1}
                                                       : Fields{before.year, before.month + 1, 1});
                const std::int32_t days = day - (kGregorian.serial(lines[i - 1].second) - shift);
                ok = ok && hijri.fields(day - 1) == Fields{before.year, before.month, days} &&
                     hijri.monthLength(before.year, before.month) == days;
            }
            if (!ok && ++faults <= 5)
                ADD_FAILURE() << "shift " << shift << ": " << date << " on " << gregorian << " reads "
                              << hijri.fields(day) << ", makes " << hijri.serial(date);
        }
        EXPECT_EQ(faults, 0) << "shift " << shift;
    }
}

// Where the two methods meet the record and where the record's months are
// not 29 or 30 days long: both methods, both ways, the last day of the month
// and the day after it. The computed method keeps ICU's months. At AH 1451 the
// default goes on with the computed table: the months on both sides of the
// join are the computed ones, Rabi al-Thani 1451 included (an older snapshot
// of KACST's website began it on 11 August 2029).
TEST(UmmAlQuraPublished, JoinsAndOddMonthsOnBothMethods)
{
    constexpr auto P = HijriMethod::UmmAlQura;
    constexpr auto C = HijriMethod::UmmAlQuraComputed;
    struct Case {
        HijriMethod method;
        std::int32_t year, month;
        Fields first;
        std::int32_t days;
    };
    const Case cases[] = {
        {P, 1342, 12, {1924, 7, 4}, 28},  {C, 1342, 12, {1924, 7, 4}, 29}, // the record begins a day early
        {P, 1343, 1, {1924, 8, 1}, 30},   {C, 1343, 1, {1924, 8, 2}, 30},   {P, 1450, 12, {2029, 4, 15}, 29},
        {C, 1450, 12, {2029, 4, 15}, 29}, // both agree where the record ends
        {P, 1451, 1, {2029, 5, 14}, 30},  {C, 1451, 1, {2029, 5, 14}, 30},  {P, 1451, 3, {2029, 7, 13}, 30},
        {C, 1451, 3, {2029, 7, 13}, 30},  {P, 1451, 4, {2029, 8, 12}, 29},  {C, 1451, 4, {2029, 8, 12}, 29},
        {P, 1343, 9, {1925, 3, 27}, 28},  {C, 1343, 9, {1925, 3, 26}, 29},  {P, 1345, 5, {1926, 11, 6}, 31},
        {C, 1345, 5, {1926, 11, 7}, 30},  {P, 1345, 8, {1927, 2, 4}, 28},   {C, 1345, 8, {1927, 2, 4}, 29},
        {P, 1348, 11, {1930, 3, 30}, 31}, {C, 1348, 11, {1930, 4, 1}, 29},  {P, 1348, 12, {1930, 4, 30}, 28},
        {C, 1348, 12, {1930, 4, 30}, 29}, {P, 1349, 10, {1931, 2, 19}, 28}, {C, 1349, 10, {1931, 2, 19}, 30},
        {P, 1349, 11, {1931, 3, 19}, 31}, {C, 1349, 11, {1931, 3, 21}, 29}, {P, 1364, 8, {1945, 7, 11}, 28},
        {C, 1364, 8, {1945, 7, 11}, 29},
    };
    for (const Case& c : cases) {
        for (int shift : {-2, 0, 1}) {
            SCOPED_TRACE(::testing::Message()
                         << methodName(c.method) << " " << c.year << "-" << c.month << " shift " << shift);
            const Calendar hijri = Calendar::hijri(c.method, shift);
            const DaySerial first = kGregorian.serial(c.first) - shift;
            const Fields next = c.month == 12 ? Fields{c.year + 1, 1, 1} : Fields{c.year, c.month + 1, 1};
            EXPECT_EQ(hijri.serial(c.year, c.month, 1), first);
            EXPECT_EQ(hijri.fields(first), (Fields{c.year, c.month, 1}));
            EXPECT_EQ(hijri.monthLength(c.year, c.month), c.days);
            EXPECT_EQ(hijri.serial(c.year, c.month, c.days), first + c.days - 1);
            EXPECT_EQ(hijri.fields(first + c.days - 1), (Fields{c.year, c.month, c.days}));
            EXPECT_EQ(hijri.fields(first + c.days), next);
            // A day past the month's end is the next month's first.
            EXPECT_EQ(hijri.serial(c.year, c.month, c.days + 1), hijri.serial(next));
        }
    }
}

// Dates a user meets from AH 1451 on: the default is KACST's current table,
// the computed one, and both methods give the day KACST gives. An older
// snapshot of KACST's website started each of these months a day earlier
// (11 August 2029 for the first); that day is the last of the month before.
// 1 Shawwal and 10 Dhu al-Hijjah are the two Eids.
TEST(UmmAlQuraPublished, FromAh1451BothMethodsAreKacstsCurrentTable)
{
    struct Case {
        Fields hijri;
        Fields gregorian;
    };
    const Case cases[] = {
        {{1451, 3, 30}, {2029, 8, 11}}, {{1451, 4, 1}, {2029, 8, 12}},  {{1452, 1, 1}, {2030, 5, 4}},
        {{1453, 9, 1}, {2031, 12, 16}}, {{1454, 10, 1}, {2033, 1, 3}},  {{1454, 12, 10}, {2033, 3, 12}},
        {{1458, 9, 1}, {2036, 10, 21}}, {{1459, 10, 1}, {2037, 11, 9}}, {{1462, 12, 10}, {2040, 12, 15}},
        {{1470, 9, 1}, {2048, 6, 13}},  {{1470, 10, 1}, {2048, 7, 13}}, {{1500, 10, 1}, {2077, 8, 20}},
    };
    for (const HijriMethod v : {HijriMethod::UmmAlQura, HijriMethod::UmmAlQuraComputed}) {
        const Calendar hijri = Calendar::hijri(v);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << methodName(v) << " " << c.hijri);
            const DaySerial day = kGregorian.serial(c.gregorian);
            EXPECT_EQ(hijri.serial(c.hijri), day);
            EXPECT_EQ(hijri.fields(day), c.hijri);
            if (c.hijri.day == 1) {
                const Fields before = hijri.fields(day - 1);
                EXPECT_EQ(before.month, c.hijri.month == 1 ? 12 : c.hijri.month - 1);
                EXPECT_EQ(before.day, hijri.monthLength(before.year, before.month));
            }
        }
    }
}

// Before AH 1420 the record and the computed table part in 529 months, by a
// day or two either way; the default keeps the record. 8 Rajab 1344 is the
// Umm al-Qura newspaper's masthead "Friday 8 Rajab 1344 = 22 January 1926".
TEST(UmmAlQuraPublished, DiffersFromTheComputedTableBeforeAh1420)
{
    struct Case {
        Fields hijri;
        Fields published;
        Fields computed;
    };
    const Case cases[] = {
        {{1343, 9, 1}, {1925, 3, 27}, {1925, 3, 26}}, {{1344, 7, 1}, {1926, 1, 15}, {1926, 1, 16}},
        {{1344, 7, 8}, {1926, 1, 22}, {1926, 1, 23}}, {{1360, 9, 1}, {1941, 9, 21}, {1941, 9, 23}},
        {{1370, 10, 1}, {1951, 7, 6}, {1951, 7, 5}},  {{1397, 9, 1}, {1977, 8, 15}, {1977, 8, 17}},
        {{1400, 9, 1}, {1980, 7, 13}, {1980, 7, 14}}, {{1410, 12, 10}, {1990, 7, 2}, {1990, 7, 3}},
        {{1415, 10, 1}, {1995, 3, 2}, {1995, 3, 3}},  {{1419, 10, 1}, {1999, 1, 18}, {1999, 1, 19}},
        {{1420, 1, 1}, {1999, 4, 17}, {1999, 4, 17}}, // from here on the two are one
    };
    const Calendar published = Calendar::hijri();
    const Calendar computed = Calendar::hijri(HijriMethod::UmmAlQuraComputed);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hijri);
        EXPECT_EQ(published.serial(c.hijri), kGregorian.serial(c.published));
        EXPECT_EQ(published.fields(kGregorian.serial(c.published)), c.hijri);
        EXPECT_EQ(computed.serial(c.hijri), kGregorian.serial(c.computed));
        EXPECT_EQ(computed.fields(kGregorian.serial(c.computed)), c.hijri);
    }
}

struct Normalisation {
    CalendarKind kind;
    Fields given;
    Fields normalised;
};

std::ostream& operator<<(std::ostream& os, const Normalisation& n)
{
    return os << (n.kind == CalendarKind::Hijri ? "Hijri " : "Gregorian ") << n.given;
}

Calendar calendarOf(CalendarKind kind, HijriMethod method = HijriMethod::UmmAlQura, int shift = 0)
{
    return kind == CalendarKind::Gregorian ? Calendar::gregorian() : Calendar::hijri(method, shift);
}

TEST(Calendar, SerialNormalisesFieldsOutOfRange)
{
    constexpr auto G = CalendarKind::Gregorian;
    constexpr auto H = CalendarKind::Hijri;
    const Normalisation cases[] = {
        {G, {2024, 13, 1}, {2025, 1, 1}},     {G, {2024, 0, 1}, {2023, 12, 1}},
        {G, {2024, -1, 15}, {2023, 11, 15}},  {G, {2024, 25, 1}, {2026, 1, 1}},
        {G, {2024, -12, 1}, {2022, 12, 1}},   {G, {2024, 3, 0}, {2024, 2, 29}},
        {G, {2023, 3, 0}, {2023, 2, 28}},     {G, {2024, 1, 0}, {2023, 12, 31}},
        {G, {2024, 1, -1}, {2023, 12, 30}},   {G, {2024, 1, 40}, {2024, 2, 9}},
        {G, {2023, 2, 29}, {2023, 3, 1}},     {G, {2024, 4, 31}, {2024, 5, 1}},
        {G, {1, 1, 3652059}, {9999, 12, 31}}, {G, {10000, 1 - 12 * 9999, 1}, {1, 1, 1}},
        {G, {10000, 0, 1}, {9999, 12, 1}},    {G, {10000, 1, 0}, {9999, 12, 31}},
        {G, {0, 13, 1}, {1, 1, 1}},           {G, {2, 1, -363}, {1, 1, 2}},
        {H, {1446, 13, 1}, {1447, 1, 1}},     {H, {1446, 0, 1}, {1445, 12, 1}},
        {H, {1446, 9, 30}, {1446, 10, 1}}, // Ramadan 1446 has 29 days in Umm al-Qura
        {H, {1446, 10, 0}, {1446, 9, 29}},    {H, {1446, 1, 0}, {1445, 12, 30}},
        {H, {1446, 1, 60}, {1446, 3, 1}},     {H, {1446, -23, 1}, {1444, 1, 1}},
        {H, {1300, 1, -1}, {1299, 12, 28}}, // across the table's start
        {H, {1600, 12, 31}, {1601, 1, 1}},  // Dhu al-Hijjah 1600 has 30 days
        {H, {0, 13, 1}, {1, 1, 1}},           {H, {10000, 0, 29}, {9999, 12, 29}},
        {H, {10000, 1, 0}, {9999, 12, 29}}, // Dhu al-Hijjah 9999 has 29 days
    };
    for (const Normalisation& c : cases) {
        SCOPED_TRACE(::testing::Message() << c);
        const Calendar calendar = calendarOf(c.kind);
        const DaySerial s = calendar.serial(c.given);
        EXPECT_EQ(s, calendar.serial(c.normalised));
        EXPECT_EQ(calendar.fields(s), c.normalised);
    }
}

struct RangeCase {
    CalendarKind kind;
    Fields given;
    const char* error; // nullptr: accepted
    Bound bound;
};

std::ostream& operator<<(std::ostream& os, const RangeCase& r)
{
    return os << (r.kind == CalendarKind::Hijri ? "Hijri " : "Gregorian ") << r.given;
}

// Years 1 to 9999 and not a day more; the error names the last day that can
// be shown (Dhu al-Hijjah 9999 has 29 days in every method: AH 9999 is the
// ninth year of its 30-year cycle, not a leap year, and lies beyond the table).
TEST(Calendar, SerialRefusesDatesOutsideYears1To9999)
{
    constexpr auto G = CalendarKind::Gregorian;
    constexpr auto H = CalendarKind::Hijri;
    constexpr auto B = Bound::Before;
    constexpr auto A = Bound::After;
    const char* gBefore = "Dates before 1 January 1 cannot be shown.";
    const char* gAfter = "Dates after 31 December 9999 cannot be shown.";
    const char* hBefore = "Dates before 1 Muharram AH 1 cannot be shown.";
    const char* hAfter = "Dates after 29 Dhu al-Hijjah AH 9999 cannot be shown.";
    const RangeCase cases[] = {
        {G, {1, 1, 1}, nullptr, B},
        {G, {1, 1, 0}, gBefore, B},
        {G, {0, 12, 31}, gBefore, B},
        {G, {-5, 1, 1}, gBefore, B},
        {G, {9999, 12, 31}, nullptr, A},
        {G, {10000, 1, 1}, gAfter, A},
        {G, {10000, 1, 2}, gAfter, A},
        {G, {9999, 13, 1}, gAfter, A},
        {G, {9999, 12, 32}, gAfter, A},
        {G, {kMax32, kMax32, kMax32}, gAfter, A},
        {G, {kMin32, kMin32, kMin32}, gBefore, B},
        {G, {1, 1, kMax32}, gAfter, A},
        {G, {9999, 1, kMin32}, gBefore, B},
        {G, {kMin32, kMax32, kMax32}, gBefore, B},
        {G, {kMax32, kMin32, kMin32}, gAfter, A},
        {H, {1, 1, 1}, nullptr, B},
        {H, {1, 1, 0}, hBefore, B},
        {H, {0, 12, 29}, hBefore, B},
        {H, {9999, 12, 29}, nullptr, A},
        {H, {9999, 12, 30}, hAfter, A},
        {H, {10000, 1, 1}, hAfter, A},
        {H, {10000, 1, 2}, hAfter, A},
        {H, {9999, 12, 31}, hAfter, A},
        {H, {kMax32, kMax32, kMax32}, hAfter, A},
        {H, {kMin32, kMin32, kMin32}, hBefore, B},
        {H, {1, 1, kMax32}, hAfter, A},
        {H, {kMax32, kMin32, kMin32}, hAfter, A},
    };
    for (HijriMethod v : kMethods) {
        for (int shift : {-2, 0, 2}) {
            for (const RangeCase& c : cases) {
                SCOPED_TRACE(::testing::Message() << c << " " << methodName(v) << " shift " << shift);
                const Calendar calendar = calendarOf(c.kind, v, shift);
                if (!c.error) {
                    EXPECT_EQ(calendar.fields(calendar.serial(c.given)), c.given);
                    continue;
                }
                try {
                    calendar.serial(c.given);
                    ADD_FAILURE() << "accepted";
                } catch (const RangeError& e) {
                    EXPECT_STREQ(e.what(), c.error);
                    EXPECT_EQ(e.bound(), c.bound);
                    EXPECT_EQ(e.calendar(), c.kind);
                }
            }
        }
    }
}

// firstDay and lastDay are the first and last days serial() accepts, and
// checkShowable refuses the days either side with the same errors.
TEST(Calendar, ShowableDaysAreThoseOfYears1To9999)
{
    for (HijriMethod v : kMethods) {
        for (int shift : {-2, 0, 2}) {
            for (const Calendar& calendar : {kGregorian, Calendar::hijri(v, shift)}) {
                SCOPED_TRACE(::testing::Message() << (calendar.kind() == CalendarKind::Hijri ? "Hijri " : "Gregorian ")
                                                  << methodName(v) << " shift " << shift);
                const DaySerial first = calendar.firstDay();
                const DaySerial last = calendar.lastDay();
                EXPECT_EQ(calendar.fields(first), (Fields{1, 1, 1}));
                const Fields lastDate = calendar.fields(last);
                EXPECT_EQ(lastDate, (Fields{9999, 12, calendar.monthLength(9999, 12)}));
                EXPECT_EQ(calendar.serial(lastDate), last);
                EXPECT_EQ(calendar.fields(last + 1), (Fields{10000, 1, 1}));
                EXPECT_NO_THROW(calendar.checkShowable(first));
                EXPECT_NO_THROW(calendar.checkShowable(last));
                struct Outside {
                    DaySerial day;
                    Bound bound;
                };
                for (const Outside o : {Outside{first - 1, Bound::Before}, Outside{DaySerial(kMin32), Bound::Before},
                                        Outside{last + 1, Bound::After}, Outside{DaySerial(kMax32), Bound::After}}) {
                    try {
                        calendar.checkShowable(o.day);
                        ADD_FAILURE() << o.day << " is showable";
                    } catch (const RangeError& e) {
                        EXPECT_EQ(e.bound(), o.bound) << o.day;
                        EXPECT_EQ(e.calendar(), calendar.kind());
                        // The same sentence as serial() gives for that side.
                        try {
                            calendar.serial(o.bound == Bound::Before ? Fields{1, 1, 0} : Fields{10000, 1, 1});
                        } catch (const RangeError& fromSerial) {
                            EXPECT_STREQ(e.what(), fromSerial.what());
                        }
                    }
                }
            }
        }
    }
}

TEST(Calendar, ReadsEveryServedSerialInBothCalendarsAndNoOther)
{
    for (HijriMethod v : kMethods) {
        for (int shift : {-2, 2}) {
            SCOPED_TRACE(::testing::Message() << methodName(v) << " shift " << shift);
            const Calendar hijri = Calendar::hijri(v, shift);
            EXPECT_LT(hijri.fields(kFirstReadable).year, 0); // before AH 1: proleptic
            EXPECT_GE(hijri.fields(kLastReadable).year, 10000);
            EXPECT_GT(kLastReadable, hijri.lastDay());
            EXPECT_EQ(kGregorian.fields(kFirstReadable), (Fields{1, 1, 1}));
            EXPECT_EQ(kGregorian.fields(kLastReadable), (Fields{10400, 1, 1}));
        }
    }
    for (const Calendar& calendar : {kGregorian, Calendar::hijri(), Calendar::hijri(HijriMethod::TabularFriday, 2)}) {
        for (DaySerial s : {kFirstReadable - 1, DaySerial(kMin32)}) {
            try {
                calendar.fields(s);
                ADD_FAILURE() << s << " read";
            } catch (const RangeError& e) {
                EXPECT_STREQ(e.what(), "Dates before 1 January 1 cannot be shown.");
                EXPECT_EQ(e.bound(), Bound::Before);
            }
        }
        for (DaySerial s : {kLastReadable + 1, DaySerial(kMax32)}) {
            try {
                calendar.fields(s);
                ADD_FAILURE() << s << " read";
            } catch (const RangeError& e) {
                EXPECT_STREQ(e.what(), "Dates after 1 January 10400 cannot be shown.");
                EXPECT_EQ(e.bound(), Bound::After);
            }
        }
    }
}

// What the windows show of a day: its number, the month's name in the
// calendar's language and the year in four digits at least.
TEST(Calendar, ReadsDaysMonthNamesAndYears)
{
    struct Case {
        CalendarKind kind;
        DaySerial serial;
        std::int32_t day;
        const char* month;
        const char* year;
    };
    const DaySerial ramadan1446 = gregorianSerial(2025, 3, 1);
    const Case cases[] = {
        {CalendarKind::Gregorian, ramadan1446, 1, "March", "2025"},
        {CalendarKind::Hijri, ramadan1446, 1, "رمضان", "1446"},
        {CalendarKind::Hijri, ramadan1446 + 97, 10, "ذو الحجة", "1446"},
        {CalendarKind::Hijri, gregorianSerial(2025, 6, 26), 1, "محرم", "1447"},
        {CalendarKind::Hijri, gregorianSerial(2025, 9, 23), 1, "ربيع الآخر", "1447"},
        {CalendarKind::Gregorian, gregorianSerial(622, 7, 19), 19, "July", "0622"},
        {CalendarKind::Gregorian, gregorianSerial(9, 12, 31), 31, "December", "0009"},
        {CalendarKind::Gregorian, kLastReadable, 1, "January", "10400"},
        {CalendarKind::Hijri, gregorianSerial(622, 7, 18), 29, "ذو الحجة", "0000"},
        {CalendarKind::Hijri, kFirstReadable, 18, "جمادى الأولى", "-0640"}, // proleptic civil
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.serial);
        const Calendar calendar = calendarOf(c.kind);
        const Fields f = calendar.fields(c.serial);
        EXPECT_EQ(f.day, c.day);
        EXPECT_EQ(calendar.monthName(f.month), c.month);
        EXPECT_EQ(FormatInteger(f.year, "0000"), c.year);
    }
}

TEST(Calendar, MonthNamesOfBothCalendars)
{
    struct Case {
        CalendarKind kind;
        std::int32_t month;
        const char* shown;
        const char* english;
    };
    const Case cases[] = {
        {CalendarKind::Gregorian, 1, "January", "January"},
        {CalendarKind::Gregorian, 12, "December", "December"},
        {CalendarKind::Hijri, 1, "محرم", "Muharram"},
        {CalendarKind::Hijri, 3, "ربيع الأول", "Rabi al-Awwal"},
        {CalendarKind::Hijri, 5, "جمادى الأولى", "Jumada al-Awwal"},
        {CalendarKind::Hijri, 6, "جمادى الآخرة", "Jumada al-Thani"},
        {CalendarKind::Hijri, 9, "رمضان", "Ramadan"},
        {CalendarKind::Hijri, 11, "ذو القعدة", "Dhu al-Qadah"},
        {CalendarKind::Hijri, 12, "ذو الحجة", "Dhu al-Hijjah"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.month);
        EXPECT_EQ(MonthName(c.kind, c.month), c.shown);
        EXPECT_EQ(calendarOf(c.kind).monthName(c.month), c.shown);
        EXPECT_EQ(EnglishMonthName(c.kind, c.month), c.english);
    }
    for (std::int32_t bad : {0, 13, -1, kMin32, kMax32}) {
        for (CalendarKind kind : {CalendarKind::Gregorian, CalendarKind::Hijri}) {
            EXPECT_THROW(MonthName(kind, bad), CalendarError);
            EXPECT_THROW(EnglishMonthName(kind, bad), CalendarError);
            EXPECT_THROW(calendarOf(kind).monthName(bad), CalendarError);
        }
    }
    EXPECT_EQ(EnglishWeekdayName(Weekday::Sunday), "Sunday");
    EXPECT_EQ(EnglishWeekdayName(Weekday::Saturday), "Saturday");
}

TEST(Calendar, MonthLengths)
{
    struct Case {
        Calendar calendar;
        std::int32_t year, month, days;
    };
    const Case cases[] = {
        {kGregorian, 2024, 2, 29},
        {kGregorian, 2023, 2, 28},
        {kGregorian, 1900, 2, 28},
        {kGregorian, 2000, 2, 29},
        {kGregorian, 9999, 12, 31},
        {kGregorian, 1, 1, 31},
        {Calendar::hijri(), 1446, 8, 29},
        {Calendar::hijri(), 1446, 9, 29},
        {Calendar::hijri(), 1600, 12, 30},
        {Calendar::hijri(HijriMethod::UmmAlQura, 2), 1446, 9, 29}, // a shift moves months, it does not stretch them
        {Calendar::hijri(HijriMethod::TabularFriday, 0), 1445, 12, 30}, // AH 1445 is a leap year of the cycle
        {Calendar::hijri(HijriMethod::TabularFriday, 0), 1446, 12, 29},
        {Calendar::hijri(HijriMethod::TabularFriday, 0), 1, 1, 30},
        {Calendar::hijri(HijriMethod::TabularFriday, 0), 9999, 12, 29},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.calendar.monthLength(c.year, c.month), c.days) << c.year << "-" << c.month;

    struct Bad {
        std::int32_t year, month;
        const char* error;
    };
    const Bad bad[] = {
        {1446, 13, "There is no month 13 of year 1446."},
        {1446, 0, "There is no month 0 of year 1446."},
        {0, 1, "There is no month 1 of year 0."},
        {10000, 1, "There is no month 1 of year 10000."},
        {kMin32, kMin32, "There is no month -2147483648 of year -2147483648."},
    };
    for (const Calendar& calendar : {kGregorian, Calendar::hijri()}) {
        for (const Bad& b : bad) {
            try {
                calendar.monthLength(b.year, b.month);
                ADD_FAILURE() << b.error;
            } catch (const CalendarError& e) {
                EXPECT_STREQ(e.what(), b.error);
            }
        }
    }
}

TEST(Calendar, HijriRefusesUnknownMethodsAndShiftsBeyondTwoDays)
{
    struct Case {
        HijriMethod method;
        int shift;
        const char* error;
    };
    const char* shift = "The Hijri calendar can be moved by at most two days either way.";
    const char* method = "This kind of Hijri calendar is not known.";
    const Case cases[] = {
        {HijriMethod::TabularThursday, 3, shift},
        {HijriMethod::TabularThursday, -3, shift},
        {HijriMethod::UmmAlQura, std::numeric_limits<int>::max(), shift},
        {HijriMethod::UmmAlQura, std::numeric_limits<int>::min(), shift},
        {static_cast<HijriMethod>(std::size(kHijriMethods)), 0, method},
        {static_cast<HijriMethod>(std::size(kHijriMethods) + 1), 0, method},
        {static_cast<HijriMethod>(-1), 0, method},
    };
    for (const Case& c : cases) {
        try {
            Calendar::hijri(c.method, c.shift);
            ADD_FAILURE() << static_cast<int>(c.method) << " " << c.shift << " accepted";
        } catch (const CalendarError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    for (HijriMethod v : kMethods) {
        for (int s = -2; s <= 2; ++s) {
            const Calendar made = Calendar::hijri(v, s);
            EXPECT_EQ(made.method(), v);
            EXPECT_EQ(made.shift(), s);
        }
    }
}

TEST(Calendar, LocalTodayIsTheLocalDate)
{
    // The local date as the C library sees it; read twice in case midnight passes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const DaySerial today = LocalToday();
        if (kGregorian.fields(today) == Fields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday})
            return;
    }
    ADD_FAILURE() << "LocalToday is not the local date";
}

} // namespace
