// The calendar service on its own: known days, normalisation, the range and its
// errors, whole-range round trips in every variant and shift, names and text.
#include "calendar/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <string>

using namespace zelvo;

namespace {

constexpr DaySerial kFirstReadable = -719162; // 1 January 1
constexpr DaySerial kLastReadable = 3078994;  // 1 January 10400
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

constexpr HijriVariant kVariants[] = {HijriVariant::UmmAlQura, HijriVariant::Civil, HijriVariant::Tabular};

const char* variantName(HijriVariant v)
{
    switch (v) {
    case HijriVariant::UmmAlQura: return "Umm al-Qura";
    case HijriVariant::Civil: return "civil";
    case HijriVariant::Tabular: return "tabular";
    }
    return "?";
}

// Every test starts from the service's defaults and leaves them behind.
class CalendarService : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        SetCalendar(CalendarKind::Gregorian);
        SetHijriVariant(HijriVariant::UmmAlQura, 0);
        SetTodayProvider({});
    }
};

struct Ymd {
    std::int32_t year, month, day;
    bool operator==(const Ymd&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ymd& d)
{
    return os << d.year << "-" << d.month << "-" << d.day;
}

Ymd fieldsOf(DaySerial s)
{
    return {YearOf(s), MonthOf(s), DayOf(s)};
}

DaySerial gregorianSerial(std::int32_t y, std::int32_t m, std::int32_t d)
{
    SetCalendar(CalendarKind::Gregorian);
    return MakeDaySerial(y, m, d);
}

TEST_F(CalendarService, DefaultsAreGregorianAndUmmAlQura)
{
    EXPECT_EQ(CurrentCalendar(), CalendarKind::Gregorian);
    EXPECT_EQ(CurrentHijriVariant(), HijriVariant::UmmAlQura);
    EXPECT_EQ(CurrentHijriAdjust(), 0);
}

TEST_F(CalendarService, KnownDaysInBothCalendars)
{
    struct Case {
        HijriVariant variant;
        int adjust;
        Ymd hijri;
        Ymd gregorian;
        std::int32_t weekday; // 1 = Sunday
    };
    const Case cases[] = {
        {HijriVariant::UmmAlQura, 0, {1446, 9, 1}, {2025, 3, 1}, 7},
        {HijriVariant::UmmAlQura, 0, {1446, 10, 1}, {2025, 3, 30}, 1},
        {HijriVariant::UmmAlQura, 0, {1446, 12, 10}, {2025, 6, 6}, 6},
        {HijriVariant::UmmAlQura, 0, {1300, 1, 1}, {1882, 11, 12}, 1}, // first day of the table
        {HijriVariant::UmmAlQura, 0, {1601, 1, 1}, {2174, 11, 26}, 7}, // day after the table
        {HijriVariant::UmmAlQura, 1, {1446, 9, 1}, {2025, 3, 2}, 1},
        {HijriVariant::UmmAlQura, -2, {1446, 9, 1}, {2025, 2, 27}, 5},
        {HijriVariant::Civil, 0, {1, 1, 1}, {622, 7, 19}, 6},  // Friday 16 July 622 Julian
        {HijriVariant::Tabular, 0, {1, 1, 1}, {622, 7, 18}, 5}, // Thursday 15 July 622 Julian
        {HijriVariant::Civil, 2, {1, 1, 1}, {622, 7, 21}, 1},
        {HijriVariant::Civil, 0, {1446, 9, 1}, {2025, 3, 1}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << variantName(c.variant) << " " << c.adjust << " " << c.hijri);
        SetHijriVariant(c.variant, c.adjust);
        SetCalendar(CalendarKind::Hijri);
        const DaySerial s = MakeDaySerial(c.hijri.year, c.hijri.month, c.hijri.day);
        EXPECT_EQ(fieldsOf(s), c.hijri);
        EXPECT_EQ(WeekdayOf(s), c.weekday);
        SetCalendar(CalendarKind::Gregorian);
        EXPECT_EQ(fieldsOf(s), c.gregorian);
        EXPECT_EQ(MakeDaySerial(c.gregorian.year, c.gregorian.month, c.gregorian.day), s);
    }
}

// The same serial read again after each change of setting: no stale answer.
TEST_F(CalendarService, EachSettingChangesTheReadingOfTheSameSerial)
{
    const DaySerial s = gregorianSerial(2025, 3, 1); // 1 Ramadan 1446 in Umm al-Qura
    EXPECT_EQ(fieldsOf(s), (Ymd{2025, 3, 1}));
    SetCalendar(CalendarKind::Hijri);
    EXPECT_EQ(fieldsOf(s), (Ymd{1446, 9, 1}));
    SetHijriVariant(HijriVariant::UmmAlQura, 1);
    EXPECT_EQ(fieldsOf(s), (Ymd{1446, 8, 29}));
    SetHijriVariant(HijriVariant::UmmAlQura, -1);
    EXPECT_EQ(fieldsOf(s), (Ymd{1446, 9, 2}));
    SetHijriVariant(HijriVariant::Tabular, 0);
    EXPECT_EQ(fieldsOf(s), (Ymd{1446, 9, 2})); // the tabular epoch is a day earlier than the civil one
    SetCalendar(CalendarKind::Gregorian);
    EXPECT_EQ(fieldsOf(s), (Ymd{2025, 3, 1}));
    EXPECT_EQ(FormatDaySerial(s, "Mmmm"), "March");
}

TEST_F(CalendarService, SerialsAndWeekdaysOfGregorianLandmarks)
{
    struct Case {
        Ymd date;
        DaySerial serial;
        std::int32_t weekday;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0, 5},         {{1969, 12, 31}, -1, 4},        {{2000, 1, 1}, 10957, 7},
        {{1, 1, 1}, -719162, 2},      {{10000, 1, 1}, 2932897, 7},    {{1600, 2, 29}, -135081, 3},
        {{1900, 3, 1}, -25508, 5},    {{2024, 2, 29}, 19782, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.date);
        EXPECT_EQ(MakeDaySerial(c.date.year, c.date.month, c.date.day), c.serial);
        EXPECT_EQ(fieldsOf(c.serial), c.date);
        EXPECT_EQ(WeekdayOf(c.serial), c.weekday);
    }
    // Weekdays of extreme serials stay in 1..7 and keep their weekly rhythm.
    EXPECT_EQ(WeekdayOf(kMin32), WeekdayOf(kMin32 + 7));
    EXPECT_GE(WeekdayOf(kMin32), 1);
    EXPECT_LE(WeekdayOf(kMax32), 7);
}

TEST_F(CalendarService, GregorianAgreesWithStdChronoOverTheWholeRange)
{
    using namespace std::chrono;
    long long mismatches = 0;
    for (DaySerial s = kFirstReadable; s <= kLastReadable; ++s) {
        const year_month_day ymd{sys_days{days{s}}};
        const Ymd expected{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
        if (fieldsOf(s) != expected && ++mismatches < 5)
            ADD_FAILURE() << "serial " << s << " reads " << fieldsOf(s) << ", std::chrono says " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

// Every readable day in every variant and shift: consecutive serials are
// consecutive dates, months have 29 or 30 days (so the joins of the Umm
// al-Qura table lose or repeat no day), and every date inside the range makes
// its own serial again.
TEST_F(CalendarService, HijriRoundTripsEveryDayInEveryVariantAndShift)
{
    SetCalendar(CalendarKind::Hijri);
    for (HijriVariant v : kVariants) {
        for (int adjust = -2; adjust <= 2; ++adjust) {
            SCOPED_TRACE(::testing::Message() << variantName(v) << " adjust " << adjust);
            SetHijriVariant(v, adjust);
            long long faults = 0;
            Ymd prev = fieldsOf(kFirstReadable);
            std::int32_t monthLength = 0; // unknown for the first, partial month
            for (DaySerial s = kFirstReadable + 1; s <= kLastReadable; ++s) {
                const Ymd d = fieldsOf(s);
                bool ok;
                if (d.day == 1) {
                    const bool newYear = prev.month == 12;
                    ok = (newYear ? d.year == prev.year + 1 && d.month == 1
                                  : d.year == prev.year && d.month == prev.month + 1) &&
                         (monthLength == 0 || prev.day == 29 || prev.day == 30);
                    monthLength = 1;
                } else {
                    ok = d.year == prev.year && d.month == prev.month && d.day == prev.day + 1 && d.day <= 30;
                }
                const bool inRange = (d.year >= 1 && d.year <= 9999) || d == Ymd{10000, 1, 1};
                if (inRange && MakeDaySerial(d.year, d.month, d.day) != s)
                    ok = false;
                if (!ok && ++faults <= 5)
                    ADD_FAILURE() << "serial " << s << " reads " << d << " after " << prev;
                prev = d;
            }
            EXPECT_EQ(faults, 0);
            // The last readable day lies beyond the first day of year 10000.
            EXPECT_GE(prev.year, 10000);
        }
    }
}

TEST_F(CalendarService, GregorianRoundTripsEveryDay)
{
    for (DaySerial s = kFirstReadable; s <= gregorianSerial(10000, 1, 1); ++s) {
        const Ymd d = fieldsOf(s);
        ASSERT_EQ(MakeDaySerial(d.year, d.month, d.day), s) << d;
    }
}

TEST_F(CalendarService, UmmAlQuraJoinsTheCivilCalendarWithoutGapOrOverlap)
{
    SetCalendar(CalendarKind::Hijri);
    for (int adjust = -2; adjust <= 2; ++adjust) {
        SetHijriVariant(HijriVariant::UmmAlQura, adjust);
        for (std::int32_t year : {1300, 1601}) {
            SCOPED_TRACE(::testing::Message() << "AH " << year << " adjust " << adjust);
            const DaySerial newYear = MakeDaySerial(year, 1, 1);
            const DaySerial lastMonth = MakeDaySerial(year - 1, 12, 1);
            EXPECT_TRUE(newYear - lastMonth == 29 || newYear - lastMonth == 30) << newYear - lastMonth;
            EXPECT_EQ(fieldsOf(newYear - 1), (Ymd{year - 1, 12, newYear - lastMonth}));
            EXPECT_EQ(fieldsOf(newYear), (Ymd{year, 1, 1}));
            EXPECT_EQ(MakeDaySerial(year - 1, 12, newYear - lastMonth), newYear - 1);
            const DaySerial secondMonth = MakeDaySerial(year, 2, 1);
            EXPECT_TRUE(secondMonth - newYear == 29 || secondMonth - newYear == 30);
        }
    }
}

struct Normalisation {
    CalendarKind kind;
    Ymd given;
    Ymd normalised;
};

std::ostream& operator<<(std::ostream& os, const Normalisation& n)
{
    return os << (n.kind == CalendarKind::Hijri ? "Hijri " : "Gregorian ") << n.given;
}

TEST_F(CalendarService, MakeDaySerialNormalisesFieldsOutOfRange)
{
    constexpr auto G = CalendarKind::Gregorian;
    constexpr auto H = CalendarKind::Hijri;
    const Normalisation cases[] = {
        {G, {2024, 13, 1}, {2025, 1, 1}},
        {G, {2024, 0, 1}, {2023, 12, 1}},
        {G, {2024, -1, 15}, {2023, 11, 15}},
        {G, {2024, 25, 1}, {2026, 1, 1}},
        {G, {2024, -12, 1}, {2022, 12, 1}},
        {G, {2024, 3, 0}, {2024, 2, 29}},
        {G, {2023, 3, 0}, {2023, 2, 28}},
        {G, {2024, 1, 0}, {2023, 12, 31}},
        {G, {2024, 1, -1}, {2023, 12, 30}},
        {G, {2024, 1, 40}, {2024, 2, 9}},
        {G, {2023, 2, 29}, {2023, 3, 1}},
        {G, {2024, 4, 31}, {2024, 5, 1}},
        {G, {1, 1, 3652059}, {9999, 12, 31}},
        {G, {10000, 1 - 12 * 9999, 1}, {1, 1, 1}},
        {G, {10000, 0, 1}, {9999, 12, 1}},
        {G, {0, 13, 1}, {1, 1, 1}},
        {G, {2, 1, -363}, {1, 1, 2}},
        {H, {1446, 13, 1}, {1447, 1, 1}},
        {H, {1446, 0, 1}, {1445, 12, 1}},
        {H, {1446, 9, 30}, {1446, 10, 1}}, // Ramadan 1446 has 29 days in Umm al-Qura
        {H, {1446, 10, 0}, {1446, 9, 29}},
        {H, {1446, 1, 0}, {1445, 12, 30}},
        {H, {1446, 1, 60}, {1446, 3, 1}},
        {H, {1446, -23, 1}, {1444, 1, 1}},
        {H, {1300, 1, -1}, {1299, 12, 28}}, // across the table's start
        {H, {1600, 12, 31}, {1601, 1, 1}},  // Dhu al-Hijjah 1600 has 30 days
        {H, {0, 13, 1}, {1, 1, 1}},
        {H, {10000, 0, 29}, {9999, 12, 29}},
    };
    for (const Normalisation& c : cases) {
        SCOPED_TRACE(::testing::Message() << c);
        SetCalendar(c.kind);
        const DaySerial s = MakeDaySerial(c.given.year, c.given.month, c.given.day);
        EXPECT_EQ(s, MakeDaySerial(c.normalised.year, c.normalised.month, c.normalised.day));
        EXPECT_EQ(fieldsOf(s), c.normalised);
    }
}

struct RangeCase {
    CalendarKind kind;
    Ymd given;
    const char* error; // nullptr: accepted
};

std::ostream& operator<<(std::ostream& os, const RangeCase& r)
{
    return os << (r.kind == CalendarKind::Hijri ? "Hijri " : "Gregorian ") << r.given;
}

TEST_F(CalendarService, MakeDaySerialRefusesDatesOutsideTheRange)
{
    constexpr auto G = CalendarKind::Gregorian;
    constexpr auto H = CalendarKind::Hijri;
    const char* gBefore = "Dates before 1 January 1 cannot be shown.";
    const char* gAfter = "Dates after 1 January 10000 cannot be shown.";
    const char* hBefore = "Dates before 1 Muharram AH 1 cannot be shown.";
    const char* hAfter = "Dates after 1 Muharram AH 10000 cannot be shown.";
    const RangeCase cases[] = {
        {G, {1, 1, 1}, nullptr},
        {G, {1, 1, 0}, gBefore},
        {G, {0, 12, 31}, gBefore},
        {G, {-5, 1, 1}, gBefore},
        {G, {10000, 1, 1}, nullptr},
        {G, {10000, 1, 2}, gAfter},
        {G, {9999, 13, 2}, gAfter},
        {G, {kMax32, kMax32, kMax32}, gAfter},
        {G, {kMin32, kMin32, kMin32}, gBefore},
        {G, {1, 1, kMax32}, gAfter},
        {G, {9999, 1, kMin32}, gBefore},
        {G, {kMin32, kMax32, kMax32}, gBefore},
        {G, {kMax32, kMin32, kMin32}, gAfter},
        {H, {1, 1, 1}, nullptr},
        {H, {1, 1, 0}, hBefore},
        {H, {0, 12, 29}, hBefore},
        {H, {10000, 1, 1}, nullptr},
        {H, {10000, 1, 2}, hAfter},
        {H, {9999, 12, 31}, hAfter},
        {H, {kMax32, kMax32, kMax32}, hAfter},
        {H, {kMin32, kMin32, kMin32}, hBefore},
        {H, {1, 1, kMax32}, hAfter},
        {H, {kMax32, kMin32, kMin32}, hAfter},
    };
    for (HijriVariant v : kVariants) {
        for (int adjust : {-2, 0, 2}) {
            SetHijriVariant(v, adjust);
            for (const RangeCase& c : cases) {
                SCOPED_TRACE(::testing::Message() << c << " " << variantName(v) << " adjust " << adjust);
                SetCalendar(c.kind);
                if (!c.error) {
                    const DaySerial s = MakeDaySerial(c.given.year, c.given.month, c.given.day);
                    EXPECT_EQ(fieldsOf(s), c.given);
                    continue;
                }
                try {
                    MakeDaySerial(c.given.year, c.given.month, c.given.day);
                    ADD_FAILURE() << "accepted";
                } catch (const CalendarError& e) {
                    EXPECT_STREQ(e.what(), c.error);
                }
            }
        }
    }
}

TEST_F(CalendarService, ReadsEveryServedSerialInBothCalendarsAndNoOther)
{
    for (HijriVariant v : kVariants) {
        for (int adjust : {-2, 2}) {
            SetHijriVariant(v, adjust);
            SCOPED_TRACE(::testing::Message() << variantName(v) << " adjust " << adjust);
            SetCalendar(CalendarKind::Hijri);
            EXPECT_LT(YearOf(kFirstReadable), 0); // before AH 1: proleptic
            EXPECT_GE(YearOf(kLastReadable), 10000);
            EXPECT_GE(kLastReadable, MakeDaySerial(10000, 1, 1));
            EXPECT_EQ(FormatDaySerial(kFirstReadable, "yyyy"), "-" + FormatInteger(-YearOf(kFirstReadable), "0000"));
            SetCalendar(CalendarKind::Gregorian);
            EXPECT_EQ(fieldsOf(kFirstReadable), (Ymd{1, 1, 1}));
            EXPECT_EQ(fieldsOf(kLastReadable), (Ymd{10400, 1, 1}));
        }
    }
    for (CalendarKind kind : {CalendarKind::Gregorian, CalendarKind::Hijri}) {
        SetCalendar(kind);
        for (DaySerial s : {kFirstReadable - 1, kMin32}) {
            EXPECT_THROW(YearOf(s), CalendarError);
            EXPECT_THROW(MonthOf(s), CalendarError);
            EXPECT_THROW(DayOf(s), CalendarError);
            EXPECT_THROW(FormatDaySerial(s, "d"), CalendarError);
        }
        for (DaySerial s : {kLastReadable + 1, kMax32}) {
            EXPECT_THROW(YearOf(s), CalendarError);
            EXPECT_THROW(FormatDaySerial(s, "yyyy"), CalendarError);
        }
    }
    try {
        YearOf(kMax32);
        ADD_FAILURE() << "read";
    } catch (const CalendarError& e) {
        EXPECT_STREQ(e.what(), "Dates after 1 January 10400 cannot be shown.");
    }
}

TEST_F(CalendarService, FormatsDaysMonthsAndYears)
{
    struct Case {
        CalendarKind kind;
        DaySerial serial;
        const char* d;
        const char* month;
        const char* year;
    };
    const DaySerial ramadan1446 = gregorianSerial(2025, 3, 1);
    const Case cases[] = {
        {CalendarKind::Gregorian, ramadan1446, "1", "March", "2025"},
        {CalendarKind::Hijri, ramadan1446, "1", "رمضان", "1446"},
        {CalendarKind::Hijri, ramadan1446 + 97, "10", "ذو الحجة", "1446"},
        {CalendarKind::Hijri, gregorianSerial(2025, 6, 26), "1", "محرم", "1447"},
        {CalendarKind::Hijri, gregorianSerial(2025, 9, 23), "1", "ربيع الآخر", "1447"},
        {CalendarKind::Gregorian, gregorianSerial(622, 7, 19), "19", "July", "0622"},
        {CalendarKind::Gregorian, gregorianSerial(9, 12, 31), "31", "December", "0009"},
        {CalendarKind::Gregorian, kLastReadable, "1", "January", "10400"},
        {CalendarKind::Hijri, gregorianSerial(622, 7, 18), "29", "ذو الحجة", "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.serial);
        SetCalendar(c.kind);
        EXPECT_EQ(FormatDaySerial(c.serial, "d"), c.d);
        EXPECT_EQ(FormatDaySerial(c.serial, "Mmmm"), c.month);
        EXPECT_EQ(FormatDaySerial(c.serial, "yyyy"), c.year);
    }
    for (const char* pattern : {"", "dd", "mmmm", "yy", "D"})
        EXPECT_THROW(FormatDaySerial(0, pattern), CalendarError) << pattern;
}

TEST_F(CalendarService, MonthNamesOfBothCalendars)
{
    EXPECT_EQ(MonthName(CalendarKind::Gregorian, 1), "January");
    EXPECT_EQ(MonthName(CalendarKind::Gregorian, 12), "December");
    EXPECT_EQ(MonthName(CalendarKind::Hijri, 3), "ربيع الأول");
    EXPECT_EQ(MonthName(CalendarKind::Hijri, 5), "جمادى الأولى");
    EXPECT_EQ(MonthName(CalendarKind::Hijri, 6), "جمادى الآخرة");
    EXPECT_EQ(MonthName(CalendarKind::Hijri, 11), "ذو القعدة");
    for (std::int32_t bad : {0, 13, -1})
        for (CalendarKind kind : {CalendarKind::Gregorian, CalendarKind::Hijri})
            EXPECT_THROW(MonthName(kind, bad), CalendarError);
}

TEST_F(CalendarService, SettingsRefuseUnknownValuesAndKeepTheOldOnes)
{
    SetHijriVariant(HijriVariant::Civil, 1);
    SetCalendar(CalendarKind::Hijri);
    EXPECT_THROW(SetHijriVariant(HijriVariant::Tabular, 3), CalendarError);
    EXPECT_THROW(SetHijriVariant(HijriVariant::Tabular, -3), CalendarError);
    EXPECT_THROW(SetHijriVariant(static_cast<HijriVariant>(7), 0), CalendarError);
    EXPECT_THROW(SetCalendar(static_cast<CalendarKind>(2)), CalendarError);
    EXPECT_EQ(CurrentHijriVariant(), HijriVariant::Civil);
    EXPECT_EQ(CurrentHijriAdjust(), 1);
    EXPECT_EQ(CurrentCalendar(), CalendarKind::Hijri);
}

TEST_F(CalendarService, TodayComesFromTheProviderOrTheLocalClock)
{
    SetTodayProvider([] { return DaySerial{20148}; });
    EXPECT_EQ(TodaySerial(), 20148);
    SetCalendar(CalendarKind::Hijri);
    EXPECT_EQ(fieldsOf(TodaySerial()), (Ymd{1446, 9, 1}));

    SetTodayProvider({});
    // The local date as the C library sees it; read twice in case midnight passes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const DaySerial today = TodaySerial();
        SetCalendar(CalendarKind::Gregorian);
        if (fieldsOf(today) == Ymd{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday})
            return;
    }
    ADD_FAILURE() << "TodaySerial is not the local date";
}

} // namespace
