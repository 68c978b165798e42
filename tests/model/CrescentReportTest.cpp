// The crescent report: the evening it looks at is the sky's (the first sunset
// at the place after the conjunction), each method's verdict is that method's
// own month start, and the polar day and night are told apart.
#include "model/CrescentReport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zelvo::Calendar;
using zelvo::DaySerial;
using zelvo::HijriVariant;
using zelvo::sky::Place;

constexpr Place kMakkah{21.4225, 39.8262};
constexpr Place kJakarta{-6.2, 106.8167};
constexpr Place kLosAngeles{34.0522, -118.2437};
constexpr Place kWellington{-41.2865, 174.7762};

constexpr std::pair<int, int> kMonths[] = {{1446, 9},  {1446, 10}, {1446, 12}, {1447, 1}, {1447, 9},
                                           {1447, 10}, {1447, 12}, {1300, 1},  {1600, 12}};

// The criterion behind each of the three first computed methods.
zelvo::crescent::Method criterionOf(HijriVariant v)
{
    return v == HijriVariant::Mabims ? zelvo::crescent::Method::Mabims
           : v == HijriVariant::Fcna ? zelvo::crescent::Method::Fcna
                                     : zelvo::crescent::Method::Unified;
}

TEST(CrescentReport, TheEveningIsTheFirstSunsetAtThePlaceAfterTheConjunction)
{
    for (const Place place : {kMakkah, kJakarta, kLosAngeles, kWellington}) {
        for (const auto& [year, month] : kMonths) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + " at " + std::to_string(place.longitude));
            const auto r = zelvo::model::MakeCrescentReport(year, month, place);
            ASSERT_TRUE(r.sunset);
            EXPECT_GT(*r.sunset, r.conjunction);
            EXPECT_GE(r.ageSeconds, 0);
            const auto before = zelvo::sky::sunset(place, r.evening - 1);
            ASSERT_TRUE(before);
            EXPECT_LE(*before, r.conjunction);
            // The month examined is the one the conjunction opens: each method
            // begins it within three days of the evening, never before the
            // conjunction's day at the place.
            for (const auto& v : r.verdicts) {
                EXPECT_GE(v.first - r.evening, 0) << v.first.days();
                EXPECT_LE(v.first - r.evening, 3) << v.first.days();
            }
        }
    }
}

// "Begins the next day" exactly where the method's own calendar, without
// shift or corrections, starts the month the day after the evening; and where
// it does, the criterion was met that evening (but FCNA's Dhu al-Hijjah,
// which follows Makkah's).
TEST(CrescentReport, EachVerdictIsItsMethodsOwnMonthStart)
{
    int begins = 0;
    int waits = 0;
    for (const Place place : {kMakkah, kJakarta, kLosAngeles}) {
        for (int year = 1446; year <= 1448; ++year) {
            for (int month = 1; month <= 12; ++month) {
                SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
                const auto r = zelvo::model::MakeCrescentReport(year, month, place);
                ASSERT_GE(r.verdicts.size(), 3u);
                for (const auto& v : r.verdicts) {
                    const DaySerial first = Calendar::hijri(v.method).serial(year, month, 1);
                    EXPECT_EQ(v.first, first);
                    EXPECT_EQ(v.beginsNextDay, first == r.evening + 1);
                    begins += v.beginsNextDay;
                    waits += !v.beginsNextDay;
                    const bool makkahs = v.method == HijriVariant::Fcna && month == 12;
                    const bool known = v.method == HijriVariant::Unified || v.method == HijriVariant::Mabims ||
                                       v.method == HijriVariant::Fcna;
                    if (v.beginsNextDay && !makkahs && known) {
                        EXPECT_TRUE(zelvo::crescent::look(criterionOf(v.method), r.evening, r.conjunction, year).begins)
                            << static_cast<int>(v.method);
                    }
                }
            }
        }
    }
    // Both answers occur: the table is no one-sided sample.
    EXPECT_GT(begins, 20);
    EXPECT_GT(waits, 20);
}

TEST(CrescentReport, RamadanOf1447FromMakkah)
{
    const auto r = zelvo::model::MakeCrescentReport(1447, 9, kMakkah);
    EXPECT_EQ(zelvo::model::IsoUtc(r.conjunction).substr(0, 15), "2026-02-17T12:0");
    EXPECT_EQ(r.evening, Calendar::gregorian().serial(2026, 2, 17));
    EXPECT_NEAR(r.ageSeconds / 3600, 3.3, 0.2);
    const std::string text = zelvo::model::CrescentText(r);
    EXPECT_NE(text.find("Evening of 2026-02-17: sunset 2026-02-17T15:"), std::string::npos) << text;
    EXPECT_NE(text.find("the Unified Hijri Calendar: does not begin the next day"), std::string::npos) << text;
}

// At 78 N (Svalbard) the Sun does not rise in December and does not set in
// June: the report says which, in both languages, and looks at local noon.
TEST(CrescentReport, ThePolarNightAndThePolarDayAreToldApart)
{
    constexpr Place kSvalbard{78.2232, 15.6267};
    const auto utcPlusOne = [](zelvo::sky::UtcSeconds) { return 3600; };
    const struct {
        int year;
        int month; // the month whose conjunction falls then
        bool sunUp;
        const char* english;
        const char* arabic;
        const char* notEnglish;
        const char* notArabic;
    } cases[] = {
        {1447, 7, false, "the Sun does not rise", "لا تشرق الشمس", "the Sun does not set", "لا تغرب الشمس"}, // Dec 2025
        {1447, 1, true, "the Sun does not set", "لا تغرب الشمس", "the Sun does not rise", "لا تشرق الشمس"},  // Jun 2025
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        const auto r = zelvo::model::MakeCrescentReport(c.year, c.month, kSvalbard);
        EXPECT_FALSE(r.sunset);
        EXPECT_EQ(r.sunUp, c.sunUp);
        EXPECT_GE(r.ageSeconds, 0);
        EXPECT_LT(r.ageSeconds, 86400);
        const std::string text = zelvo::model::CrescentText(r);
        const std::string english = zelvo::model::CrescentNote(r, zelvo::Language::English, utcPlusOne);
        const std::string arabic = zelvo::model::CrescentNote(r, zelvo::Language::Arabic, utcPlusOne);
        for (const std::string* t : {&text, &english}) {
            EXPECT_NE(t->find(c.english), std::string::npos) << *t;
            EXPECT_EQ(t->find(c.notEnglish), std::string::npos) << *t;
        }
        EXPECT_NE(arabic.find(c.arabic), std::string::npos) << arabic;
        EXPECT_EQ(arabic.find(c.notArabic), std::string::npos) << arabic;
    }
}

} // namespace
