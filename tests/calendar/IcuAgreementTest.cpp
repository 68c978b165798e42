// Every day of each calendar checked against ICU, in both directions: the
// fields ICU gives for a day must be ours, and our serial of ICU's fields must
// be that day. The figures are printed on one line at the end.
#include "calendar/Calendar.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace zelvo;

namespace {

constexpr double kMsPerDay = 86400000.0;

struct Tally {
    std::string name;
    long long days = 0;
    long long mismatches = 0;
};

std::vector<Tally>& tallies()
{
    static std::vector<Tally> all;
    return all;
}

class PrintTallies : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::ostringstream line;
        line << "ICU agreement:";
        for (const auto& t : tallies())
            line << " " << t.name << " " << t.days << " days " << t.mismatches << " mismatches;";
        std::cout << line.str() << std::endl;
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PrintTallies);

std::unique_ptr<icu::Calendar> icuCalendar(const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(
        icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"), icu::Locale(locale), status));
    if (U_FAILURE(status))
        return nullptr;
    return cal;
}

struct Fields {
    std::int32_t year, month, day;
    bool operator==(const Fields&) const = default;
};

Fields icuFields(icu::Calendar& cal, DaySerial serial)
{
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(serial * kMsPerDay, status);
    Fields f{cal.get(UCAL_EXTENDED_YEAR, status), cal.get(UCAL_MONTH, status) + 1, cal.get(UCAL_DATE, status)};
    EXPECT_TRUE(U_SUCCESS(status));
    return f;
}

// Compares the days [first, last] of the calendar in force with ICU.
Tally compare(const std::string& name, icu::Calendar& cal, DaySerial first, DaySerial last)
{
    Tally t{name};
    for (DaySerial s = first; s <= last; ++s) {
        const Fields theirs = icuFields(cal, s);
        const Fields ours{YearOf(s), MonthOf(s), DayOf(s)};
        const DaySerial back = MakeDaySerial(theirs.year, theirs.month, theirs.day);
        ++t.days;
        if (ours != theirs || back != s) {
            if (++t.mismatches <= 5)
                ADD_FAILURE() << name << ": serial " << s << " is " << ours.year << "-" << ours.month << "-"
                              << ours.day << ", ICU says " << theirs.year << "-" << theirs.month << "-"
                              << theirs.day << " (whose serial we make " << back << ")";
        }
    }
    tallies().push_back(t);
    return t;
}

class IcuAgreement : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetCalendar(CalendarKind::Gregorian);
        SetHijriVariant(HijriVariant::UmmAlQura, 0);
    }
};

TEST_F(IcuAgreement, UmmAlQuraEveryDayOfTheTable)
{
    auto cal = icuCalendar("en@calendar=islamic-umalqura");
    ASSERT_TRUE(cal);
    SetCalendar(CalendarKind::Hijri);
    SetHijriVariant(HijriVariant::UmmAlQura, 0);
    const Tally t = compare("umalqura(AH1300-1600)", *cal, MakeDaySerial(1300, 1, 1), MakeDaySerial(1601, 1, 1) - 1);
    EXPECT_GT(t.days, 300 * 354);
    EXPECT_EQ(t.mismatches, 0);
}

TEST_F(IcuAgreement, CivilEveryDayFromAh1ToAh10000)
{
    auto cal = icuCalendar("en@calendar=islamic-civil");
    ASSERT_TRUE(cal);
    SetCalendar(CalendarKind::Hijri);
    SetHijriVariant(HijriVariant::Civil, 0);
    const Tally t = compare("civil(AH1-10000/1/1)", *cal, MakeDaySerial(1, 1, 1), MakeDaySerial(10000, 1, 1));
    EXPECT_EQ(t.mismatches, 0);
}

TEST_F(IcuAgreement, TabularEveryDayFromAh1ToAh10000)
{
    auto cal = icuCalendar("en@calendar=islamic-tbla");
    ASSERT_TRUE(cal);
    SetCalendar(CalendarKind::Hijri);
    SetHijriVariant(HijriVariant::Tabular, 0);
    const Tally t = compare("tbla(AH1-10000/1/1)", *cal, MakeDaySerial(1, 1, 1), MakeDaySerial(10000, 1, 1));
    EXPECT_EQ(t.mismatches, 0);
}

TEST_F(IcuAgreement, ProlepticGregorianEveryDayFromYear1ToYear10000)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar cal(icu::TimeZone::createTimeZone("UTC"), icu::Locale("en"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    // The earliest date ICU accepts as the change makes it Gregorian throughout.
    cal.setGregorianChange(-184303902528000000.0, status);
    ASSERT_TRUE(U_SUCCESS(status));
    SetCalendar(CalendarKind::Gregorian);
    const Tally t = compare("gregorian(1-10000/1/1)", cal, MakeDaySerial(1, 1, 1), MakeDaySerial(10000, 1, 1));
    EXPECT_EQ(t.mismatches, 0);
}

// A shift moves every Hijri date by the same number of days, whatever the variant.
TEST_F(IcuAgreement, AdjustShiftsIcuDatesBySameDays)
{
    struct Case {
        const char* locale;
        HijriVariant variant;
    };
    for (const Case c : {Case{"en@calendar=islamic-umalqura", HijriVariant::UmmAlQura},
                         Case{"en@calendar=islamic-civil", HijriVariant::Civil},
                         Case{"en@calendar=islamic-tbla", HijriVariant::Tabular}}) {
        auto cal = icuCalendar(c.locale);
        ASSERT_TRUE(cal);
        SetCalendar(CalendarKind::Hijri);
        for (int adjust = -2; adjust <= 2; ++adjust) {
            SetHijriVariant(c.variant, adjust);
            // A stride that visits every day of the week and month over AH 1300-1600.
            for (DaySerial s = -31826; s < 74839; s += 97) {
                const Fields theirs = icuFields(*cal, s - adjust);
                ASSERT_EQ((Fields{YearOf(s), MonthOf(s), DayOf(s)}), theirs) << c.locale << " adjust " << adjust;
                ASSERT_EQ(MakeDaySerial(theirs.year, theirs.month, theirs.day), s) << c.locale << " adjust " << adjust;
            }
        }
    }
}

} // namespace
