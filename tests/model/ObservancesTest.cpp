// The observed days of the Hijri year: each on its date (Gregorian dates from
// the published Umm al-Qura calendar, as ICU gives them), following whichever
// calendar value is given, and the next one after a day.
#include "model/Observances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using zelvo::Calendar;
using zelvo::DaySerial;
using zelvo::Fields;
using zelvo::HijriMethod;
using namespace zelvo::model;

DaySerial Gregorian(int year, int month, int day) { return Calendar::gregorian().serial(year, month, day); }

ObservanceSet Everything()
{
    ObservanceSet all;
    for (const Observance& o : AllObservances())
        all.emplace(o.id);
    return all;
}

std::vector<std::string> Ids(const std::vector<const Observance*>& observances)
{
    std::vector<std::string> ids;
    for (const Observance* o : observances)
        ids.emplace_back(o->id);
    return ids;
}

struct Dated {
    const char* id;
    Fields hijri;
    Fields gregorian; // Umm al-Qura
};

const Dated kDated[] = {
    {"islamic-new-year", {1447, 1, 1}, {2025, 6, 26}}, {"ashura", {1447, 1, 10}, {2025, 7, 5}},
    {"mawlid", {1447, 3, 12}, {2025, 9, 4}},           {"isra-miraj", {1446, 7, 27}, {2025, 1, 27}},
    {"mid-shaban", {1446, 8, 15}, {2025, 2, 14}},      {"ramadan-start", {1446, 9, 1}, {2025, 3, 1}},
    {"laylat-al-qadr", {1446, 9, 27}, {2025, 3, 27}},  {"eid-al-fitr", {1446, 10, 1}, {2025, 3, 30}},
    {"arafah", {1446, 12, 9}, {2025, 6, 5}},           {"eid-al-adha", {1446, 12, 10}, {2025, 6, 6}},
    {"ramadan-start", {1447, 9, 1}, {2026, 2, 18}},    {"eid-al-fitr", {1447, 10, 1}, {2026, 3, 20}},
    {"eid-al-adha", {1447, 12, 10}, {2026, 5, 27}},    {"white-days", {1446, 9, 13}, {2025, 3, 13}},
    {"white-days", {1446, 9, 15}, {2025, 3, 15}},
};

TEST(Observances, EachFallsOnItsDateAndOnlyWhenSwitchedOn)
{
    const Calendar hijri = Calendar::hijri();
    for (const Dated& c : kDated) {
        SCOPED_TRACE(c.id);
        const DaySerial day = Gregorian(c.gregorian.year, c.gregorian.month, c.gregorian.day);
        ASSERT_EQ(hijri.fields(day), c.hijri);
        const auto onThatDay = Ids(ObservancesOn(c.hijri, Everything()));
        EXPECT_NE(std::find(onThatDay.begin(), onThatDay.end(), c.id), onThatDay.end());
        EXPECT_EQ(Ids(ObservancesOn(c.hijri, {c.id})), std::vector<std::string>{c.id});
        ObservanceSet allBut = Everything();
        allBut.erase(c.id);
        const auto without = Ids(ObservancesOn(c.hijri, allBut));
        EXPECT_EQ(std::find(without.begin(), without.end(), c.id), without.end());

        // The year's list has it on the same day, and only there (the white
        // days once on each of their days).
        int found = 0;
        for (const Occurrence& o : ObservancesOfYear(hijri, c.hijri.year, {c.id})) {
            EXPECT_EQ(o.observance->id, c.id);
            EXPECT_EQ(hijri.fields(o.serial), o.hijri);
            found += o.serial == day;
        }
        EXPECT_EQ(found, 1);
    }
}

TEST(Observances, NamesAndDefaults)
{
    const Observance* qadr = FindObservance("laylat-al-qadr");
    ASSERT_NE(qadr, nullptr);
    EXPECT_EQ(qadr->english, "Laylat al-Qadr");
    EXPECT_EQ(qadr->arabic, "ليلة القدر");
    EXPECT_EQ(qadr->note, "as commonly marked");
    EXPECT_EQ(FindObservance("christmas"), nullptr);
    for (const Observance& o : AllObservances()) {
        EXPECT_FALSE(o.english.empty()) << o.id;
        EXPECT_FALSE(o.arabic.empty()) << o.id;
        EXPECT_EQ(FindObservance(o.id), &o) << "ids must be unique: " << o.id;
    }
    EXPECT_EQ(DefaultObservances(), (ObservanceSet{"islamic-new-year", "ashura", "ramadan-start", "laylat-al-qadr",
                                                   "eid-al-fitr", "arafah", "eid-al-adha"}));
}

TEST(Observances, FollowTheCalendarValue)
{
    // Eid al-Fitr 1446 through each calendar: a positive shift shows each day
    // as a later Hijri date, so 1 Shawwal comes a day earlier.
    const struct {
        Calendar hijri;
        Fields gregorian;
    } cases[] = {
        {Calendar::hijri(HijriMethod::UmmAlQura, 0), {2025, 3, 30}},
        {Calendar::hijri(HijriMethod::UmmAlQura, 1), {2025, 3, 29}},
        {Calendar::hijri(HijriMethod::UmmAlQura, -1), {2025, 3, 31}},
        {Calendar::hijri(HijriMethod::UmmAlQura, 2), {2025, 3, 28}},
        {Calendar::hijri(HijriMethod::TabularFriday, 0), {2025, 3, 31}},
        {Calendar::hijri(HijriMethod::TabularFriday, -1), {2025, 4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.hijri.method())) + " shift " + std::to_string(c.hijri.shift()));
        const auto eid = ObservancesOfYear(c.hijri, 1446, {"eid-al-fitr"});
        ASSERT_EQ(eid.size(), 1u);
        EXPECT_EQ(eid[0].serial, Gregorian(c.gregorian.year, c.gregorian.month, c.gregorian.day));
        EXPECT_EQ(eid[0].hijri, (Fields{1446, 10, 1}));
        const auto next = NextObservance(c.hijri, eid[0].serial - 5, {"eid-al-fitr"});
        ASSERT_TRUE(next);
        EXPECT_EQ(next->serial, eid[0].serial);
    }
}

TEST(Observances, YearListInDateOrder)
{
    const Calendar hijri = Calendar::hijri();
    const auto defaults = ObservancesOfYear(hijri, 1446, DefaultObservances());
    EXPECT_EQ(defaults.size(), 7u);
    const auto all = ObservancesOfYear(hijri, 1446, Everything());
    EXPECT_EQ(all.size(), 7u + 3u + 36u);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].serial, all[i].serial);
    // 15 Sha'ban is a white day too: both, Mid-Sha'ban first as in the table.
    const auto shaban15 = std::find_if(all.begin(), all.end(), [](const Occurrence& o) {
        return o.hijri == Fields{1446, 8, 15};
    });
    ASSERT_NE(shaban15, all.end());
    EXPECT_EQ(shaban15->observance->id, "mid-shaban");
    EXPECT_EQ(std::next(shaban15)->observance->id, "white-days");

    EXPECT_TRUE(ObservancesOfYear(hijri, 1446, {}).empty());
    EXPECT_TRUE(ObservancesOfYear(hijri, 1446, {"no-such-day"}).empty());
    EXPECT_EQ(ObservancesOfYear(hijri, 9999, DefaultObservances()).size(), 7u);
    EXPECT_THROW(ObservancesOfYear(hijri, 0, DefaultObservances()), zelvo::RangeError);
    EXPECT_THROW(ObservancesOfYear(hijri, 10000, DefaultObservances()), zelvo::RangeError);
}

TEST(Observances, NextAfterADay)
{
    const Calendar hijri = Calendar::hijri();
    const struct {
        Fields from; // Gregorian
        ObservanceSet on;
        Fields next; // Gregorian
        int daysAway;
        std::vector<std::string> ids;
    } cases[] = {
        // The tray's "Ramadan begins in 12 days".
        {{2025, 2, 17}, DefaultObservances(), {2025, 3, 1}, 12, {"ramadan-start"}},
        // Strictly after: on the day itself, the one after it.
        {{2025, 3, 1}, DefaultObservances(), {2025, 3, 27}, 26, {"laylat-al-qadr"}},
        {{2025, 2, 28}, DefaultObservances(), {2025, 3, 1}, 1, {"ramadan-start"}},
        // Across the Hijri new year.
        {{2025, 6, 6}, DefaultObservances(), {2025, 6, 26}, 20, {"islamic-new-year"}},
        {{2025, 6, 6}, {"eid-al-adha"}, {2026, 5, 27}, 355, {"eid-al-adha"}},
        // Two on one day.
        {{2025, 2, 1}, {"white-days", "mid-shaban"}, {2025, 2, 12}, 11, {"white-days"}},
        {{2025, 2, 13}, {"white-days", "mid-shaban"}, {2025, 2, 14}, 1, {"mid-shaban", "white-days"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.year) + "-" + std::to_string(c.from.month) + "-" +
                     std::to_string(c.from.day));
        const auto next = NextObservance(hijri, Gregorian(c.from.year, c.from.month, c.from.day), c.on);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->serial, Gregorian(c.next.year, c.next.month, c.next.day));
        EXPECT_EQ(next->daysAway, c.daysAway);
        EXPECT_EQ(next->hijri, hijri.fields(next->serial));
        EXPECT_EQ(Ids(next->observances), c.ids);
    }

    EXPECT_FALSE(NextObservance(hijri, Gregorian(2025, 1, 1), {}));
    EXPECT_FALSE(NextObservance(hijri, Gregorian(2025, 1, 1), {"no-such-day"}));
    // After the last Eid al-Adha the calendar can show there is none.
    EXPECT_FALSE(NextObservance(hijri, hijri.serial(9999, 12, 10), {"eid-al-adha"}));
    // Before AH 1 the first one counts from the calendar's first day.
    const auto first = NextObservance(hijri, hijri.firstDay() - 100, {"islamic-new-year"});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->serial, hijri.firstDay());
    EXPECT_EQ(first->daysAway, 100);
}

} // namespace
