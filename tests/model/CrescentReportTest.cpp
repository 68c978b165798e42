// The crescent report: the evening it looks at is the sky's (the first sunset
// at the place after the conjunction), each method's verdict is that method's
// own month start, and the polar day and night are told apart.
#include "model/CrescentReport.h"
#include "calendar/Methods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using zelvo::Calendar;
using zelvo::DaySerial;
using zelvo::HijriMethod;
using zelvo::sky::Place;

constexpr Place kMakkah{21.4225, 39.8262};
constexpr Place kJakarta{-6.2, 106.8167};
constexpr Place kLosAngeles{34.0522, -118.2437};
constexpr Place kWellington{-41.2865, 174.7762};

constexpr std::pair<int, int> kMonths[] = {{1446, 9},  {1446, 10}, {1446, 12}, {1447, 1}, {1447, 9},
                                           {1447, 10}, {1447, 12}, {1300, 1},  {1600, 12}};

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
// it does, the criterion was met that evening (but a Dhu al-Hijjah that
// follows Makkah's).
TEST(CrescentReport, EachVerdictIsItsMethodsOwnMonthStart)
{
    const auto kCrescentMethods = static_cast<std::size_t>(
        std::count_if(std::begin(zelvo::kHijriMethods), std::end(zelvo::kHijriMethods),
                      [](const zelvo::MethodInfo& m) { return m.arithmetic == zelvo::Arithmetic::Crescent; }));
    int begins = 0;
    int waits = 0;
    for (const Place place : {kMakkah, kJakarta, kLosAngeles}) {
        for (int year = 1446; year <= 1448; ++year) {
            for (int month = 1; month <= 12; ++month) {
                SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
                const auto r = zelvo::model::MakeCrescentReport(year, month, place);
                ASSERT_EQ(r.verdicts.size(), kCrescentMethods);
                for (const auto& v : r.verdicts) {
                    const DaySerial first = Calendar::hijri(v.method).serial(year, month, 1);
                    EXPECT_EQ(v.first, first);
                    EXPECT_EQ(v.beginsNextDay, first == r.evening + 1);
                    begins += v.beginsNextDay;
                    waits += !v.beginsNextDay;
                    const zelvo::MethodInfo& m = zelvo::MethodOf(v.method);
                    const bool makkahs = m.makkahDhuAlHijjah && month == 12;
                    if (v.beginsNextDay && !makkahs) {
                        EXPECT_TRUE(zelvo::crescent::look(m.criterion, r.evening, r.conjunction, year).begins)
                            << m.keyword;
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

// The note's lines keep their order and their direction wherever they are
// shown: each opens with the mark of its language's direction, and every
// number with its degree sign is isolated left to right, so that in an
// Arabic line the sign still follows the number.
TEST(CrescentReport, TheNotesLinesCarryTheirDirectionAndIsolateTheDegrees)
{
    const auto r = zelvo::model::MakeCrescentReport(1448, 7, Place{24.63, 46.72}); // Rajab 1448 at Riyadh
    const zelvo::model::UtcOffset utcPlusThree = [](zelvo::sky::UtcSeconds) { return 3 * 3600; };
    const struct {
        zelvo::Language language;
        const char* mark;
        std::vector<std::string> starts; // each line, after its mark, in order
        const char* place;               // the first line's place
    } cases[] = {
        {zelvo::Language::English,
         "\u200E",
         {"Crescent of Rajab 1448 at ", "Conjunction: ", "Evening of ", "Moon at sunset: altitude "},
         "at \u206624.63°\u2069 N, \u206646.72°\u2069 E"},
        {zelvo::Language::Arabic,
         "\u200F",
         {"هلال رجب 1448 عند ", "الاقتران: ", "مساء ", "القمر عند الغروب: الارتفاع "},
         "عند \u206624.63°\u2069 شمالاً، \u206646.72°\u2069 شرقاً"},
    };
    for (const auto& c : cases) {
        const std::string note = zelvo::model::CrescentNote(r, c.language, utcPlusThree);
        std::vector<std::string> lines;
        for (std::size_t from = 0;;) {
            const std::size_t end = note.find('\n', from);
            lines.push_back(note.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos)
                break;
            from = end + 1;
        }
        ASSERT_EQ(lines.size(), c.starts.size() + r.verdicts.size()) << note;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rfind(c.mark, 0), 0U) << "line " << i << ": " << lines[i];
            if (i < c.starts.size()) {
                EXPECT_EQ(lines[i].rfind(c.mark + c.starts[i], 0), 0U) << "line " << i << ": " << lines[i];
            }
        }
        EXPECT_NE(lines[0].find(c.place), std::string::npos) << lines[0];
        // Every degree sign closes an isolate, and every isolate is closed.
        std::size_t degreeSigns = 0;
        for (auto at = note.find("°"); at != std::string::npos; at = note.find("°", at + 1)) {
            ++degreeSigns;
            EXPECT_EQ(note.compare(at + std::string("°").size(), 3, "\u2069"), 0) << note.substr(at);
        }
        EXPECT_EQ(degreeSigns, 4U); // latitude, longitude, altitude, elongation
        std::size_t opened = 0, closed = 0;
        for (auto at = note.find("\u2066"); at != std::string::npos; at = note.find("\u2066", at + 1))
            ++opened;
        for (auto at = note.find("\u2069"); at != std::string::npos; at = note.find("\u2069", at + 1))
            ++closed;
        EXPECT_EQ(opened, closed);
        EXPECT_EQ(opened, 5U); // the four numbers and the zone, "UTC+3"
        EXPECT_NE(note.find("(\u2066UTC+3\u2069)"), std::string::npos) << note;
    }
}

// Arabic-Indic digits are of Arabic direction: in the note each number is
// isolated left to right, or a year and a time side by side would swap in an
// English line. Western digits are left as they are.
TEST(CrescentReport, TheNotesNumbersInArabicIndicDigitsAreIsolated)
{
    using zelvo::Digits;
    const struct {
        const char* note;
        Digits digits;
        const char* shown;
    } cases[] = {
        {"Conjunction: 9 December 2026 00:52 UTC", Digits::Western, "Conjunction: 9 December 2026 00:52 UTC"},
        {"Conjunction: 9 December 2026 00:52 UTC", Digits::ArabicIndic,
         "Conjunction: \u2066٩\u2069 December \u2066٢٠٢٦\u2069 \u2066٠٠:٥٢\u2069 UTC"},
        {"altitude \u20661.08°\u2069, age 13 h", Digits::ArabicIndic,
         "altitude \u2066\u2066١.٠٨\u2069°\u2069, age \u2066١٣\u2069 h"},
        {"(UTC+3). 12:", Digits::ArabicIndic, "(UTC+\u2066٣\u2069). \u2066١٢\u2069:"}, // a point or colon ends it
        {"مساء ٩ ديسمبر", Digits::ArabicIndic, "مساء \u2066٩\u2069 ديسمبر"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zelvo::model::NoteWithDigits(c.note, c.digits), c.shown) << c.note;
}

} // namespace
