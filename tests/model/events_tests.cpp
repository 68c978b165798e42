// The user's events and the days they fall on. Expected days are Gregorian
// dates found apart from the code under test: Umm al-Qura's from the
// program's own converter (`Calendar --convert=1447-01-10h --json`, with
// --hijri, --hijri-adjust and --months for the other settings), the civil
// tabular calendar's from the arithmetic of Reingold and Dershowitz written
// out below, and Gregorian ones from Python's datetime.
#include "model/Events.h"
#include "model/Settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using zelvo::Calendar;
using zelvo::CalendarError;
using zelvo::CalendarKind;
using zelvo::DaySerial;
using zelvo::Fields;
using zelvo::HijriMethod;
using zelvo::MonthStart;
using namespace zelvo::model;

constexpr CalendarKind kHijri = CalendarKind::Hijri;
constexpr CalendarKind kGregorian = CalendarKind::Gregorian;
constexpr MissingDay kLast = MissingDay::LastDay;
constexpr MissingDay kSkip = MissingDay::Skip;

DaySerial G(int year, int month, int day) { return Calendar::gregorian().serial(year, month, day); }

// "2025-07-05" for a day; years past 9999 come out as they are.
std::string Iso(DaySerial day)
{
    const Fields f = Calendar::gregorian().fields(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", f.year, f.month, f.day);
    return text;
}

std::vector<std::string> Iso(const std::vector<DaySerial>& days)
{
    std::vector<std::string> text;
    for (DaySerial d : days)
        text.push_back(Iso(d));
    return text;
}

DaySerial FromIso(const std::string& iso)
{
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(std::sscanf(iso.c_str(), "%d-%d-%d", &y, &m, &d), 3) << iso;
    return G(y, m, d);
}

// The civil tabular calendar as Calendrical Calculations states it: 1 Muharram
// AH 1 is Julian day 1948440 (Friday 16 July 622, Julian); the year's start
// counts 354 days a year and the leap years of the 30-year cycle, and months
// alternate 30 and 29 days. 2440588 is the Julian day of 1 January 1970.
DaySerial Civil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    const std::int64_t jdn = 1948440 - 1 + (y - 1) * 354 + (3 + 11 * y) / 30 + (59 * (m - 1) + 1) / 2 + d;
    return DaySerial(static_cast<std::int32_t>(jdn - 2440588));
}

Calendars With(HijriMethod method, int shift = 0, std::vector<MonthStart> corrections = {})
{
    Settings s;
    s.method = method;
    s.shift = shift;
    s.corrections = std::move(corrections);
    return s.calendars();
}

Event Make(CalendarKind calendar, Fields start, Repeat every, MissingDay missing = kLast, std::int32_t interval = 1)
{
    Event e;
    e.uid = "test";
    e.title = "عاشوراء";
    e.calendar = calendar;
    e.start = start;
    e.repeat.every = every;
    e.repeat.missingDay = missing;
    e.repeat.interval = interval;
    return e;
}

Event Counted(Event e, std::int32_t count)
{
    e.repeat.count = count;
    return e;
}

Event Until(Event e, DaySerial until)
{
    e.repeat.until = until;
    return e;
}

struct Case {
    const char* name;
    Event event;
    Calendars calendars;
    const char* from;
    const char* to;
    std::vector<std::string> expected;
};

void Check(const Case& c)
{
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Iso(Occurrences(c.event, c.calendars, FromIso(c.from), FromIso(c.to))), c.expected);
}

const Calendars kUmmAlQura = With(HijriMethod::UmmAlQura);
const Calendars kCivil = With(HijriMethod::TabularFriday);

TEST(Events, HijriRepeatsFallOnTheHijriDate)
{
    const Case cases[] = {
        {"10 Muharram every year",
         Make(kHijri, {1445, 1, 10}, Repeat::HijriYearly),
         kUmmAlQura,
         "2023-01-01",
         "2028-12-31",
         {"2023-07-28", "2024-07-16", "2025-07-05", "2026-06-25", "2027-06-15", "2028-06-03"}},
        {"10 Muharram every second year",
         Make(kHijri, {1445, 1, 10}, Repeat::HijriYearly, kLast, 2),
         kUmmAlQura,
         "2023-01-01",
         "2028-12-31",
         {"2023-07-28", "2025-07-05", "2027-06-15"}},
        {"a window years after the start",
         Make(kHijri, {1445, 1, 10}, Repeat::HijriYearly),
         kUmmAlQura,
         "2025-07-05",
         "2026-06-25",
         {"2025-07-05", "2026-06-25"}},
        // Months of 1447 by Umm al-Qura: Safar, Jumada al-Thani and Sha'ban
        // have 29 days, the others shown here 30.
        {"the 30th, the last day of a 29-day month",
         Make(kHijri, {1447, 1, 30}, Repeat::HijriMonthly, kLast),
         kUmmAlQura,
         "2025-07-01",
         "2026-03-31",
         {"2025-07-25", "2025-08-23", "2025-09-22", "2025-10-22", "2025-11-21", "2025-12-20", "2026-01-19",
          "2026-02-17", "2026-03-19"}},
        {"the 30th, skipped in a 29-day month",
         Make(kHijri, {1447, 1, 30}, Repeat::HijriMonthly, kSkip),
         kUmmAlQura,
         "2025-07-01",
         "2026-03-31",
         {"2025-07-25", "2025-09-22", "2025-10-22", "2025-11-21", "2026-01-19", "2026-03-19"}},
        {"the 30th every third month",
         Make(kHijri, {1447, 1, 30}, Repeat::HijriMonthly, kLast, 3),
         kUmmAlQura,
         "2025-07-01",
         "2026-03-31",
         {"2025-07-25", "2025-10-22", "2026-01-19"}},
        // The published record's Ramadan 1343 had 28 days: even the 29th can
        // be missing.
        {"the 29th in a 28-day month, its last day",
         Make(kHijri, {1343, 8, 29}, Repeat::HijriMonthly, kLast),
         kUmmAlQura,
         "1925-03-01",
         "1925-06-30",
         {"1925-03-25", "1925-04-23", "1925-05-22", "1925-06-21"}},
        {"the 29th in a 28-day month, skipped",
         Make(kHijri, {1343, 8, 29}, Repeat::HijriMonthly, kSkip),
         kUmmAlQura,
         "1925-03-01",
         "1925-06-30",
         {"1925-03-25", "1925-05-22", "1925-06-21"}},
        // Umm al-Qura's table ends with AH 1600 and MABIMS's crescent table
        // too; the civil calendar beyond meets them with no day lost.
        {"1 Muharram across the end of the Umm al-Qura table",
         Make(kHijri, {1599, 1, 1}, Repeat::HijriYearly),
         kUmmAlQura,
         "2170-01-01",
         "2176-01-01",
         {"2172-12-17", "2173-12-07", "2174-11-26", "2175-11-15"}},
        {"1 Muharram across the end of a crescent table",
         Make(kHijri, {1599, 1, 1}, Repeat::HijriYearly),
         With(HijriMethod::Mabims),
         "2170-01-01",
         "2176-01-01",
         {"2172-12-17", "2173-12-07", "2174-11-26", "2175-11-15"}},
        {"30 Dhu al-Hijjah 1600, the last day of the table",
         Make(kHijri, {1600, 12, 30}, Repeat::HijriMonthly),
         kUmmAlQura,
         "2174-11-01",
         "2174-12-31",
         {"2174-11-25", "2174-12-25"}},
        // 5 July 2025 is 10 Muharram 1447 by Umm al-Qura and 9 Muharram by
        // the civil calendar, which begins the year a day later.
        {"a Gregorian start repeats on its Hijri date",
         Make(kGregorian, {2025, 7, 5}, Repeat::HijriYearly),
         kUmmAlQura,
         "2025-01-01",
         "2027-12-31",
         {"2025-07-05", "2026-06-25", "2027-06-15"}},
        {"a Gregorian start repeats on its civil Hijri date",
         Make(kGregorian, {2025, 7, 5}, Repeat::HijriYearly),
         kCivil,
         "2025-01-01",
         "2027-12-31",
         {"2025-07-05", Iso(Civil(1448, 1, 9)), Iso(Civil(1449, 1, 9))}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(Events, HijriRepeatsMoveWithTheSettings)
{
    const Event ashura = Make(kHijri, {1446, 1, 10}, Repeat::HijriYearly);
    const Case cases[] = {
        {"Umm al-Qura", ashura, kUmmAlQura, "2024-01-01", "2026-12-31", {"2024-07-16", "2025-07-05", "2026-06-25"}},
        // Muharram 1447 corrected to begin a day late moves that year's
        // Ashura and no other.
        {"1 Muharram 1447 on 27 June 2025",
         ashura,
         With(HijriMethod::UmmAlQura, 0, {MonthStart{1447, 1, G(2025, 6, 27)}}),
         "2024-01-01",
         "2026-12-31",
         {"2024-07-16", "2025-07-06", "2026-06-25"}},
        {"a shift of +1 shows each Hijri date a day early",
         ashura,
         With(HijriMethod::UmmAlQura, 1),
         "2024-01-01",
         "2026-12-31",
         {"2024-07-15", "2025-07-04", "2026-06-24"}},
        {"the civil calendar",
         ashura,
         kCivil,
         "2024-01-01",
         "2026-12-31",
         {Iso(Civil(1446, 1, 10)), Iso(Civil(1447, 1, 10)), Iso(Civil(1448, 1, 10))}},
    };
    for (const Case& c : cases)
        Check(c);
    // The civil days above, as the converter gives them too.
    EXPECT_EQ(Iso(Civil(1446, 1, 10)), "2024-07-17");
    EXPECT_EQ(Iso(Civil(1448, 1, 10)), "2026-06-26");
}

TEST(Events, GregorianRepeats)
{
    const Case cases[] = {
        {"29 February, 28 February in common years",
         Make(kGregorian, {2024, 2, 29}, Repeat::GregorianYearly, kLast),
         kUmmAlQura,
         "2024-01-01",
         "2029-12-31",
         {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29", "2029-02-28"}},
        {"29 February in leap years only",
         Make(kGregorian, {2024, 2, 29}, Repeat::GregorianYearly, kSkip),
         kUmmAlQura,
         "2024-01-01",
         "2033-12-31",
         {"2024-02-29", "2028-02-29", "2032-02-29"}},
        {"29 February: 2100 is no leap year",
         Make(kGregorian, {2096, 2, 29}, Repeat::GregorianYearly, kSkip),
         kUmmAlQura,
         "2090-01-01",
         "2110-12-31",
         {"2096-02-29", "2104-02-29", "2108-02-29"}},
        {"the 31st, the last day of shorter months",
         Make(kGregorian, {2025, 1, 31}, Repeat::GregorianMonthly, kLast),
         kUmmAlQura,
         "2025-01-01",
         "2025-07-31",
         {"2025-01-31", "2025-02-28", "2025-03-31", "2025-04-30", "2025-05-31", "2025-06-30", "2025-07-31"}},
        {"the 31st in months that have one",
         Make(kGregorian, {2025, 1, 31}, Repeat::GregorianMonthly, kSkip),
         kUmmAlQura,
         "2025-01-01",
         "2025-12-31",
         {"2025-01-31", "2025-03-31", "2025-05-31", "2025-07-31", "2025-08-31", "2025-10-31", "2025-12-31"}},
        {"a Hijri start repeats on its Gregorian date",
         Make(kHijri, {1447, 1, 10}, Repeat::GregorianMonthly),
         kUmmAlQura,
         "2025-01-01",
         "2025-09-30",
         {"2025-07-05", "2025-08-05", "2025-09-05"}},
        {"every second Monday",
         Make(kGregorian, {2025, 1, 6}, Repeat::Weekly, kLast, 2),
         kUmmAlQura,
         "2025-01-01",
         "2025-03-01",
         {"2025-01-06", "2025-01-20", "2025-02-03", "2025-02-17"}},
        {"every second Monday, months later",
         Make(kGregorian, {2025, 1, 6}, Repeat::Weekly, kLast, 2),
         kUmmAlQura,
         "2025-12-01",
         "2025-12-31",
         {"2025-12-08", "2025-12-22"}},
        {"every Monday since 1 January AD 1",
         Make(kGregorian, {1, 1, 1}, Repeat::Weekly),
         kUmmAlQura,
         "2025-12-01",
         "2025-12-31",
         {"2025-12-01", "2025-12-08", "2025-12-15", "2025-12-22", "2025-12-29"}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(Events, CountAndUntil)
{
    const Event thirtieth = Make(kHijri, {1447, 1, 30}, Repeat::HijriMonthly, kSkip);
    const Event lastDay = Make(kHijri, {1447, 1, 30}, Repeat::HijriMonthly, kLast);
    const Case cases[] = {
        // Skipped months are not occurrences: the third is Rabi' al-Thani's.
        {"three, skipped months not counted",
         Counted(thirtieth, 3),
         kUmmAlQura,
         "2025-07-01",
         "2026-12-31",
         {"2025-07-25", "2025-09-22", "2025-10-22"}},
        {"three, looked at after the first two",
         Counted(thirtieth, 3),
         kUmmAlQura,
         "2025-09-23",
         "2026-12-31",
         {"2025-10-22"}},
        {"three on the month's last day",
         Counted(lastDay, 3),
         kUmmAlQura,
         "2025-08-01",
         "2026-12-31",
         {"2025-08-23", "2025-09-22"}},
        {"one: the start alone", Counted(lastDay, 1), kUmmAlQura, "2025-01-01", "2026-12-31", {"2025-07-25"}},
        {"three weeks",
         Counted(Make(kGregorian, {2025, 1, 6}, Repeat::Weekly, kLast, 2), 3),
         kUmmAlQura,
         "2025-01-01",
         "2025-12-31",
         {"2025-01-06", "2025-01-20", "2025-02-03"}},
        {"until a day that has one",
         Until(thirtieth, G(2025, 10, 22)),
         kUmmAlQura,
         "2025-07-01",
         "2026-12-31",
         {"2025-07-25", "2025-09-22", "2025-10-22"}},
        {"until the day before one",
         Until(thirtieth, G(2025, 10, 21)),
         kUmmAlQura,
         "2025-07-01",
         "2026-12-31",
         {"2025-07-25", "2025-09-22"}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(Events, NothingOutsideTheWindowOrBeforeTheStart)
{
    const Event ashura = Make(kHijri, {1446, 1, 10}, Repeat::HijriYearly);
    const Case cases[] = {
        {"nothing before the start", ashura, kUmmAlQura, "2020-01-01", "2025-12-31", {"2024-07-16", "2025-07-05"}},
        {"nothing after the window", ashura, kUmmAlQura, "2020-01-01", "2025-07-04", {"2024-07-16"}},
        {"a window of one day", ashura, kUmmAlQura, "2025-07-05", "2025-07-05", {"2025-07-05"}},
        {"a window of one day without one", ashura, kUmmAlQura, "2025-07-06", "2025-07-06", {}},
        {"a window that ends before it begins", ashura, kUmmAlQura, "2025-12-31", "2024-01-01", {}},
        {"once", Make(kHijri, {1446, 1, 10}, Repeat::None), kUmmAlQura, "2020-01-01", "2030-12-31", {"2024-07-16"}},
        {"once, on a day the month lacks",
         Make(kHijri, {1447, 2, 30}, Repeat::None),
         kUmmAlQura,
         "2025-01-01",
         "2025-12-31",
         {"2025-08-23"}},
        {"once, skipped where the month lacks the day",
         Make(kHijri, {1447, 2, 30}, Repeat::None, kSkip),
         kUmmAlQura,
         "2025-01-01",
         "2025-12-31",
         {}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(Events, RepeatsStopAtTheEndOfTheirCalendar)
{
    const Calendars calendars = kUmmAlQura;
    const DaySerial first(std::numeric_limits<std::int32_t>::min());
    const DaySerial last(std::numeric_limits<std::int32_t>::max());

    // AH 9997 is a leap year of the civil cycle, whose Dhu al-Hijjah has 30
    // days; 9998 and 9999 are common years. Umm al-Qura is civil there.
    const Event dhuAlHijjah30 = Make(kHijri, {9990, 12, 30}, Repeat::HijriYearly, kLast);
    const auto toTheEnd = Occurrences(dhuAlHijjah30, calendars, Civil(9997, 1, 1), last);
    EXPECT_EQ(toTheEnd, (std::vector<DaySerial>{Civil(9997, 12, 30), Civil(9998, 12, 29), Civil(9999, 12, 29)}));
    EXPECT_EQ(toTheEnd.back(), calendars.hijri.lastDay());
    Event skipping = dhuAlHijjah30;
    skipping.repeat.missingDay = kSkip;
    EXPECT_EQ(Occurrences(skipping, calendars, Civil(9997, 1, 1), last), std::vector<DaySerial>{Civil(9997, 12, 30)});
    // Monthly over the whole range: the last is the calendar's last day.
    const auto monthly = Occurrences(Make(kHijri, {9999, 1, 30}, Repeat::HijriMonthly), calendars, first, last);
    ASSERT_EQ(monthly.size(), 12u);
    EXPECT_EQ(monthly.front(), Civil(9999, 1, 30));
    EXPECT_EQ(monthly.back(), Civil(9999, 12, 29));

    // The first Hijri day, from a window that starts before any calendar.
    EXPECT_EQ(Occurrences(Counted(Make(kHijri, {1, 1, 1}, Repeat::HijriYearly), 2), calendars, first, last),
              (std::vector<DaySerial>{Civil(1, 1, 1), Civil(2, 1, 1)}));
    EXPECT_EQ(Iso(Civil(1, 1, 1)), "0622-07-19");

    // Gregorian repeats end with 9999, weekly ones with the calendar the
    // start was given in.
    EXPECT_EQ(Iso(Occurrences(Make(kGregorian, {9997, 12, 31}, Repeat::GregorianYearly), calendars, first, last)),
              (std::vector<std::string>{"9997-12-31", "9998-12-31", "9999-12-31"}));
    EXPECT_EQ(Iso(Occurrences(Make(kGregorian, {9999, 12, 20}, Repeat::Weekly), calendars, first, last)),
              (std::vector<std::string>{"9999-12-20", "9999-12-27"}));
    // 10 Muharram 9999 lies past AD 9999: no Gregorian date repeats it.
    EXPECT_TRUE(Occurrences(Make(kHijri, {9999, 1, 10}, Repeat::GregorianYearly), calendars, first, last).empty());
    // A Gregorian day before AH 1 repeats by the Hijri calendar from AH 1 on.
    const auto early =
        Occurrences(Make(kGregorian, {600, 1, 1}, Repeat::HijriYearly), calendars, first, Civil(3, 1, 1));
    ASSERT_EQ(early.size(), 2u);
    EXPECT_EQ(calendars.hijri.fields(early[0]).year, 1);
    EXPECT_EQ(calendars.hijri.fields(early[1]).year, 2);
    EXPECT_EQ(calendars.hijri.fields(early[0]).month, calendars.hijri.fields(early[1]).month);
}

TEST(Events, EventsThatCannotBeTaken)
{
    struct Bad {
        const char* name;
        Event event;
    };
    Event badTime = Make(kGregorian, {2025, 1, 1}, Repeat::None);
    badTime.minutes = 24 * 60;
    Event badCount = Counted(Make(kGregorian, {2025, 1, 1}, Repeat::Weekly), 0);
    const Bad bad[] = {
        {"29 February of a common year", Make(kGregorian, {2023, 2, 29}, Repeat::GregorianYearly)},
        {"31 April", Make(kGregorian, {2025, 4, 31}, Repeat::None)},
        {"a Hijri 32nd", Make(kHijri, {1447, 1, 32}, Repeat::HijriMonthly)},
        {"month 13", Make(kHijri, {1447, 13, 1}, Repeat::HijriYearly)},
        {"day 0", Make(kGregorian, {2025, 1, 0}, Repeat::None)},
        {"year 0", Make(kHijri, {0, 1, 1}, Repeat::HijriYearly)},
        {"year 10000", Make(kGregorian, {10000, 1, 1}, Repeat::None)},
        {"every 0 weeks", Make(kGregorian, {2025, 1, 1}, Repeat::Weekly, kLast, 0)},
        {"a time past midnight", badTime},
        {"a count of 0", badCount},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_TRUE(EventProblem(b.event).has_value());
        EXPECT_THROW(Occurrences(b.event, kUmmAlQura, G(2025, 1, 1), G(2025, 12, 31)), CalendarError);
    }

    Event atNoon = Make(kGregorian, {2024, 2, 29}, Repeat::GregorianYearly);
    atNoon.minutes = 12 * 60;
    const Event good[] = {
        atNoon, Make(kHijri, {1447, 2, 30}, Repeat::HijriMonthly), // Safar 1447 has 29 days: the rule decides
        Make(kHijri, {1345, 5, 31}, Repeat::HijriMonthly),         // a 31-day month of the record
    };
    for (const Event& e : good)
        EXPECT_EQ(EventProblem(e), std::nullopt);
    // The record's Jumada al-Awwal 1345 had 31 days, the two months after
    // it 29 and 30.
    Check({"the record's 31st, then each month's last day",
           good[2],
           kUmmAlQura,
           "1926-12-01",
           "1927-02-28",
           {"1926-12-06", "1927-01-04", "1927-02-03"}});
}

} // namespace

// A monthly event on the 30th across the join of AH 1500 and 1501, where the
// months of 29 and 30 days follow each other as each calendar has them: on
// the 30th where the month has one, otherwise on the 29th or not at all.
TEST(Events, HijriMonthlyThirtiethAcrossTheYears1500And1501)
{
    const zelvo::Calendar uq = kUmmAlQura.hijri;
    struct Month {
        int year, month;
    };
    const Month months[] = {{1500, 10}, {1500, 11}, {1500, 12}, {1501, 1}, {1501, 2}, {1501, 3}};
    for (const MissingDay missing : {kLast, kSkip}) {
        SCOPED_TRACE(missing == kLast ? "the month's last day" : "skipped");
        const Event e = Make(kHijri, {1500, 10, 30}, Repeat::HijriMonthly, missing);
        // Umm al-Qura: the months as its table has them.
        std::vector<std::string> expected;
        for (const Month& m : months) {
            const int length = uq.monthLength(m.year, m.month);
            if (length == 30 || missing == kLast)
                expected.push_back(Iso(uq.serial(m.year, m.month, length)));
        }
        const DaySerial from = uq.serial(1500, 10, 1), to = uq.serial(1501, 3, uq.monthLength(1501, 3));
        EXPECT_EQ(Iso(Occurrences(e, kUmmAlQura, from, to)), expected);
        EXPECT_LT(expected.size(), 6u + (missing == kLast ? 1u : 0u))
            << "every month has a 30th: the case tests nothing";
        // The civil calendar, by the formula: odd months 30 days, even ones 29,
        // Dhu al-Hijjah 30 in a leap year (1500 is the 20th of its cycle: common).
        std::vector<std::string> civil;
        for (const Month& m : months) {
            const bool thirty = m.month % 2 == 1;
            if (thirty || missing == kLast)
                civil.push_back(Iso(Civil(m.year, m.month, thirty ? 30 : 29)));
        }
        EXPECT_EQ(Iso(Occurrences(e, kCivil, Civil(1500, 10, 1), Civil(1501, 3, 30))), civil);
    }
}
