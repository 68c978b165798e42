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

namespace zelvo {
// For test messages.
std::ostream& operator<<(std::ostream& os, const Fields& d) { return os << d.year << "-" << d.month << "-" << d.day; }
} // namespace zelvo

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

Fields icuFields(icu::Calendar& cal, DaySerial serial)
{
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(serial.days() * kMsPerDay, status);
    Fields f{cal.get(UCAL_EXTENDED_YEAR, status), cal.get(UCAL_MONTH, status) + 1, cal.get(UCAL_DATE, status)};
    EXPECT_TRUE(U_SUCCESS(status));
    return f;
}

// Compares the days [first, last] of `ours` with ICU. Days up to the calendar's
// last day go both ways; later ones (ICU's year 10000) are read only, and our
// serial() must refuse them.
Tally compare(const std::string& name, icu::Calendar& cal, const Calendar& ours, DaySerial first, DaySerial last)
{
    Tally t{name};
    for (DaySerial s = first; s <= last; ++s) {
        const Fields theirs = icuFields(cal, s);
        const Fields mine = ours.fields(s);
        bool ok = mine == theirs;
        DaySerial back;
        if (s <= ours.lastDay()) {
            back = ours.serial(theirs);
            ok = ok && back == s;
        } else {
            try {
                back = ours.serial(theirs);
                ok = false;
            } catch (const RangeError& e) {
                ok = ok && e.bound() == Bound::After;
            }
        }
        ++t.days;
        if (!ok && ++t.mismatches <= 5)
            ADD_FAILURE() << name << ": serial " << s << " is " << mine.year << "-" << mine.month << "-" << mine.day
                          << ", ICU says " << theirs.year << "-" << theirs.month << "-" << theirs.day
                          << " (whose serial we make " << back << ")";
    }
    tallies().push_back(t);
    return t;
}

// The computed method is ICU's islamic-umalqura on every day of its table.
TEST(IcuAgreement, UmmAlQuraComputedEveryDayOfTheTable)
{
    auto cal = icuCalendar("en@calendar=islamic-umalqura");
    ASSERT_TRUE(cal);
    const Calendar hijri = Calendar::hijri(HijriMethod::UmmAlQuraComputed, 0);
    const Tally t =
        compare("umalqura-computed(AH1300-1600)", *cal, hijri, hijri.serial(1300, 1, 1), hijri.serial(1601, 1, 1) - 1);
    EXPECT_GT(t.days, 300 * 354);
    EXPECT_EQ(t.mismatches, 0);
}

// The default method takes the published record for AH 1343-1450 only: before
// it (up to the 28th of Dhu al-Hijjah 1342, its last day) and from 1 Muharram
// 1451 to the end of the table, every day is ICU's. The record's own last
// years, from AH 1420, are ICU's too, so the second stretch starts there and
// takes the join at AH 1451 in its stride.
TEST(IcuAgreement, UmmAlQuraIsTheComputedTableOutsideThePublishedRecord)
{
    auto cal = icuCalendar("en@calendar=islamic-umalqura");
    ASSERT_TRUE(cal);
    const Calendar hijri = Calendar::hijri(HijriMethod::UmmAlQura, 0);
    const Tally before =
        compare("umalqura(AH1300-1342/12/28)", *cal, hijri, hijri.serial(1300, 1, 1), hijri.serial(1342, 12, 28));
    EXPECT_EQ(before.mismatches, 0);
    EXPECT_EQ(hijri.serial(1342, 12, 29), hijri.serial(1343, 1, 1));
    const Tally after =
        compare("umalqura(AH1420-1600)", *cal, hijri, hijri.serial(1420, 1, 1), hijri.serial(1601, 1, 1) - 1);
    EXPECT_GT(after.days, 180 * 354);
    EXPECT_EQ(after.mismatches, 0);
}

TEST(IcuAgreement, CivilEveryDayFromAh1ToAh10000)
{
    auto cal = icuCalendar("en@calendar=islamic-civil");
    ASSERT_TRUE(cal);
    const Calendar hijri = Calendar::hijri(HijriMethod::TabularFriday, 0);
    const Tally t = compare("civil(AH1-10000/1/1)", *cal, hijri, hijri.firstDay(), hijri.lastDay() + 1);
    EXPECT_EQ(t.mismatches, 0);
}

TEST(IcuAgreement, TabularEveryDayFromAh1ToAh10000)
{
    auto cal = icuCalendar("en@calendar=islamic-tbla");
    ASSERT_TRUE(cal);
    const Calendar hijri = Calendar::hijri(HijriMethod::TabularThursday, 0);
    const Tally t = compare("tbla(AH1-10000/1/1)", *cal, hijri, hijri.firstDay(), hijri.lastDay() + 1);
    EXPECT_EQ(t.mismatches, 0);
}

TEST(IcuAgreement, ProlepticGregorianEveryDayFromYear1ToYear10000)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar cal(icu::TimeZone::createTimeZone("UTC"), icu::Locale("en"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    // The earliest date ICU accepts as the change makes it Gregorian throughout.
    cal.setGregorianChange(-184303902528000000.0, status);
    ASSERT_TRUE(U_SUCCESS(status));
    const Calendar gregorian = Calendar::gregorian();
    const Tally t = compare("gregorian(1-10000/1/1)", cal, gregorian, gregorian.firstDay(), gregorian.lastDay() + 1);
    EXPECT_EQ(t.mismatches, 0);
}

// A shift of +n reads each day as ICU reads the day n days later, whatever the
// method: +1 shows the day that was 14 Ramadan as 15 Ramadan.
TEST(IcuAgreement, ShiftReadsTheDayAsIcuReadsALaterOne)
{
    struct Case {
        const char* locale;
        HijriMethod method;
    };
    for (const Case c : {Case{"en@calendar=islamic-umalqura", HijriMethod::UmmAlQuraComputed},
                         Case{"en@calendar=islamic-civil", HijriMethod::TabularFriday},
                         Case{"en@calendar=islamic-tbla", HijriMethod::TabularThursday}}) {
        auto cal = icuCalendar(c.locale);
        ASSERT_TRUE(cal);
        for (int shift = -2; shift <= 2; ++shift) {
            const Calendar hijri = Calendar::hijri(c.method, shift);
            // A stride that visits every day of the week and month over AH 1300-1600.
            for (DaySerial s{-31826}; s < DaySerial{74839}; s += 97) {
                const Fields theirs = icuFields(*cal, s + shift);
                ASSERT_EQ(hijri.fields(s), theirs) << c.locale << " shift " << shift << " serial " << s;
                ASSERT_EQ(hijri.serial(theirs), s) << c.locale << " shift " << shift;
            }
        }
    }
}

} // namespace
