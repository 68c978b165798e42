// When reminders come due. Local time is a fixed offset of three hours east
// (Riyadh's, which keeps no summer time), given as the conversion the program
// would give; expected instants are written in UTC by hand from it. Sunsets
// are PyEphem's (4.1.4): the Sun's centre at -50' with no further refraction,
// as calendar/Sky.h states its sunset:
//   o = ephem.Observer(); o.lat, o.lon = '24.7136', '46.6753'; o.pressure = 0
//   o.horizon = '-0:50'; o.date = <local mean noon>; o.next_setting(ephem.Sun(), use_center=True)
// Hijri days under the civil tabular calendar come from Reingold and
// Dershowitz's arithmetic, written out below.
#include "model/Reminders.h"
#include "model/Settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using zelvo::Calendar;
using zelvo::CalendarKind;
using zelvo::DaySerial;
using zelvo::Fields;
using zelvo::HijriMethod;
using zelvo::MonthStart;
using namespace zelvo::model;
using When = Reminder::When;

constexpr std::int64_t kOffset = 3 * 3600; // UTC+3 all year

DaySerial G(int year, int month, int day) { return Calendar::gregorian().serial(year, month, day); }

// Reingold and Dershowitz's civil calendar: 1 Muharram AH 1 is Julian day
// 1948440; 2440588 is the Julian day of 1 January 1970.
DaySerial Civil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    const std::int64_t jdn = 1948440 - 1 + (y - 1) * 354 + (3 + 11 * y) / 30 + (59 * (m - 1) + 1) / 2 + d;
    return DaySerial(static_cast<std::int32_t>(jdn - 2440588));
}

// "2026-03-11T11:30:00Z"
std::string Utc(std::int64_t at)
{
    const std::int64_t days = (at >= 0 ? at : at - 86399) / 86400;
    const std::int64_t second = at - days * 86400;
    const Fields f = Calendar::gregorian().fields(DaySerial(static_cast<std::int32_t>(days)));
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", f.year, f.month, f.day,
                  static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return text;
}

std::int64_t FromUtc(int y, int mo, int d, int h = 0, int mi = 0)
{
    return std::int64_t{G(y, mo, d).days()} * 86400 + h * 3600 + mi * 60;
}

Reminder At() { return {When::AtTime, 0, std::nullopt}; }
Reminder Before(std::int32_t minutes) { return {When::Before, minutes, std::nullopt}; }
Reminder Evening(std::optional<std::int32_t> at = std::nullopt) { return {When::EveningBefore, 0, at}; }
Reminder NoReminder() { return {When::None, 0, std::nullopt}; }

Calendars With(HijriMethod method, std::vector<MonthStart> corrections = {})
{
    Settings s;
    s.method = method;
    s.corrections = std::move(corrections);
    return s.calendars();
}

const zelvo::sky::Place kRiyadh{24.7136, 46.6753};

struct Book {
    std::vector<Event> events;
    std::vector<ObservanceAlarm> observances;
    ObservanceSet on;
    Calendars calendars = With(HijriMethod::TabularFriday);
    zelvo::sky::Place place = kRiyadh;

    ReminderSources sources() const
    {
        return {events, observances, on, calendars, place, [](DaySerial day, std::int32_t minute) {
                    return std::int64_t{day.days()} * 86400 + std::int64_t{minute} * 60 - kOffset;
                }};
    }
};

Event Gregorian(std::string uid, Fields start, std::optional<std::int32_t> minutes, Reminder reminder,
                Repeat every = Repeat::None)
{
    Event e;
    e.uid = uid;
    e.title = "Event " + uid;
    e.calendar = CalendarKind::Gregorian;
    e.start = start;
    e.minutes = minutes;
    e.repeat.every = every;
    e.reminder = reminder;
    return e;
}

std::vector<std::string> Times(const std::vector<Due>& due)
{
    std::vector<std::string> text;
    for (const Due& d : due)
        text.push_back(d.id + " " + Utc(d.at));
    return text;
}

// Each kind of reminder on one day: 11 March 2026, at 14:30 or all day.
TEST(Reminders, EachKindComesAtItsInstant)
{
    const std::optional<std::int32_t> allDay;
    struct Case {
        const char* what;
        std::optional<std::int32_t> minutes;
        Reminder reminder;
        const char* expected; // UTC; local is three hours later
    };
    const Case cases[] = {
        {"at the time", 14 * 60 + 30, At(), "2026-03-11T11:30:00Z"},
        {"all day at the time: its midnight", allDay, At(), "2026-03-10T21:00:00Z"},
        {"90 minutes before", 14 * 60 + 30, Before(90), "2026-03-11T10:00:00Z"},
        {"two days before a time", 14 * 60 + 30, Before(2 * 1440), "2026-03-09T11:30:00Z"},
        {"an hour before all day: 23:00 the day before", allDay, Before(60), "2026-03-10T20:00:00Z"},
        {"a week before all day", allDay, Before(7 * 1440), "2026-03-03T21:00:00Z"},
        {"the evening before at 20:15", allDay, Evening(20 * 60 + 15), "2026-03-10T17:15:00Z"},
        {"the evening before at midnight's minute", allDay, Evening(0), "2026-03-09T21:00:00Z"},
    };
    for (const Case& c : cases) {
        Book book;
        book.events = {Gregorian("a", {2026, 3, 11}, c.minutes, c.reminder)};
        const auto due = RemindersBetween(book.sources(), FromUtc(2026, 1, 1), FromUtc(2026, 12, 31));
        ASSERT_EQ(due.size(), 1u) << c.what;
        EXPECT_EQ(Utc(due[0].at), c.expected) << c.what;
        EXPECT_EQ(due[0].day, G(2026, 3, 11)) << c.what;
        EXPECT_EQ(due[0].title, "Event a") << c.what;
        ASSERT_TRUE(NextReminder(book.sources(), FromUtc(2026, 1, 1))) << c.what;
        EXPECT_EQ(NextReminder(book.sources(), FromUtc(2026, 1, 1))->at, due[0].at) << c.what;
    }
}

// The evening before at sunset, against PyEphem's sunsets for the place in
// the settings; a minute apart at most (the two models of the Sun differ by
// seconds). Where the Sun does not set that evening, 18:00 local.
TEST(Reminders, EveningBeforeComesAtTheSunsetOfThePlace)
{
    struct Case {
        const char* what;
        zelvo::sky::Place place;
        Fields day;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"Riyadh, 10 March 2026", kRiyadh, {2026, 3, 11}, 1773154793},                               // 14:59:53 UTC
        {"London, 20 June 2026", {51.5074, -0.1278}, {2026, 6, 21}, 1781986880},                     // 20:21:20 UTC
        {"Longyearbyen, midnight sun", {78.2232, 15.6267}, {2026, 6, 21}, FromUtc(2026, 6, 20, 15)}, // 18:00 local
    };
    for (const Case& c : cases) {
        Book book;
        book.place = c.place;
        book.events = {Gregorian("eve", c.day, std::nullopt, Evening())};
        const auto next = NextReminder(book.sources(), FromUtc(2026, 1, 1));
        ASSERT_TRUE(next) << c.what;
        EXPECT_NEAR(static_cast<double>(next->at), static_cast<double>(c.expected), 60.0)
            << c.what << ": " << Utc(next->at);
        EXPECT_EQ(next->day, G(c.day.year, c.day.month, c.day.day)) << c.what;
    }
}

// A Hijri yearly event follows the calendar in force: a correction that
// starts Ramadan 1448 a day late moves the first of Ramadan, and its reminder,
// by that day; the year before, which the correction does not touch, stays.
TEST(Reminders, HijriEventMovesWithACorrection)
{
    Event ramadan;
    ramadan.uid = "ramadan";
    ramadan.title = "أول رمضان";
    ramadan.calendar = CalendarKind::Hijri;
    ramadan.start = {1446, 9, 1};
    ramadan.minutes = 9 * 60;
    ramadan.repeat.every = Repeat::HijriYearly;
    ramadan.reminder = Before(30);

    const DaySerial computed = Civil(1448, 9, 1);
    const DaySerial late(computed.days() + 1);
    const auto at830 = [](DaySerial day) { return std::int64_t{day.days()} * 86400 + (8 * 60 + 30) * 60 - kOffset; };
    struct Case {
        const char* what;
        Calendars calendars;
        std::vector<std::int64_t> expected; // Ramadan 1447 and 1448, 08:30 local
    };
    const Case cases[] = {
        {"computed", With(HijriMethod::TabularFriday), {at830(Civil(1447, 9, 1)), at830(computed)}},
        {"Ramadan 1448 a day late",
         With(HijriMethod::TabularFriday, {MonthStart{1448, 9, late}}),
         {at830(Civil(1447, 9, 1)), at830(late)}},
    };
    for (const Case& c : cases) {
        Book book;
        book.calendars = c.calendars;
        book.events = {ramadan};
        const auto due = RemindersBetween(book.sources(), at830(Civil(1447, 8, 1)), at830(Civil(1448, 10, 1)));
        std::vector<std::int64_t> got;
        for (const Due& d : due)
            got.push_back(d.at);
        EXPECT_EQ(got, c.expected) << c.what;
        const auto next = NextReminder(book.sources(), at830(Civil(1447, 9, 1)));
        ASSERT_TRUE(next) << c.what;
        EXPECT_EQ(next->at, c.expected[1]) << c.what;
        EXPECT_EQ(next->title, "أول رمضان");
    }
}

// The window is (after, upto]: a reminder due exactly at `after` was
// delivered with it and never comes again; one at `upto` is in.
TEST(Reminders, WindowLeavesItsStartOutAndTakesItsEnd)
{
    Book book;
    book.events = {Gregorian("w", {2026, 3, 2}, 10 * 60, At(), Repeat::Weekly)}; // Mondays 07:00 UTC
    const std::int64_t mar9 = FromUtc(2026, 3, 9, 7);
    const std::int64_t mar16 = FromUtc(2026, 3, 16, 7);
    struct Case {
        std::int64_t after, upto;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {mar9, mar16, {"w 2026-03-16T07:00:00Z"}},
        {mar9 - 1, mar16 - 1, {"w 2026-03-09T07:00:00Z"}},
        {mar9 - 1, mar16, {"w 2026-03-09T07:00:00Z", "w 2026-03-16T07:00:00Z"}},
        {mar9, mar16 - 1, {}},
        {mar16, mar9, {}},
        {FromUtc(2026, 1, 1), FromUtc(2026, 3, 2, 6, 59), {}}, // nothing before the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(Times(RemindersBetween(book.sources(), c.after, c.upto)), c.expected)
            << Utc(c.after) << " .. " << Utc(c.upto);
    // The next after one delivered is the week after, not the same one again.
    EXPECT_EQ(Utc(NextReminder(book.sources(), mar9)->at), "2026-03-16T07:00:00Z");
}

// Several sources merge in time order; events without a reminder, or that
// cannot be taken, remind of nothing and do not stop the others.
TEST(Reminders, SourcesMergeInTimeOrder)
{
    Book book;
    Event broken = Gregorian("broken", {2026, 2, 30}, 9 * 60, At());
    Event eveningOnTimed = Gregorian("timed-eve", {2026, 3, 5}, 9 * 60, Evening(20 * 60));
    book.events = {
        Gregorian("late", {2026, 3, 5}, 18 * 60, At()),
        Gregorian("none", {2026, 3, 4}, 8 * 60, NoReminder()),
        broken,
        eveningOnTimed,
        Gregorian("early", {2026, 3, 5}, std::nullopt, Before(24 * 60)),
        Gregorian("yearly", {2020, 3, 5}, 12 * 60, At(), Repeat::GregorianYearly),
    };
    EXPECT_EQ(Times(RemindersBetween(book.sources(), FromUtc(2026, 3, 1), FromUtc(2026, 3, 6))),
              (std::vector<std::string>{"early 2026-03-03T21:00:00Z", "yearly 2026-03-05T09:00:00Z",
                                        "late 2026-03-05T15:00:00Z"}));
}

// The next reminder is found however far away it is, and not found once
// the repeats end.
TEST(Reminders, NextReminderFarAwayOrNone)
{
    struct Case {
        const char* what;
        Event event;
        std::int64_t after;
        std::optional<std::string> expected;
    };
    Event every20 = Gregorian("every20", {2026, 7, 1}, 12 * 60, At(), Repeat::GregorianYearly);
    every20.repeat.interval = 20;
    Event counted = Gregorian("counted", {2026, 7, 1}, 12 * 60, At(), Repeat::GregorianMonthly);
    counted.repeat.count = 3;
    Event until = Gregorian("until", {2026, 7, 1}, 12 * 60, At(), Repeat::Weekly);
    until.repeat.until = G(2026, 7, 20);
    const Case cases[] = {
        {"a one-off months ahead", Gregorian("once", {2027, 2, 1}, 0, At()), FromUtc(2026, 3, 1),
         "2027-01-31T21:00:00Z"},
        {"a one-off passed", Gregorian("once", {2025, 2, 1}, 0, At()), FromUtc(2026, 3, 1), std::nullopt},
        {"every 20 years", every20, FromUtc(2026, 7, 2), "2046-07-01T09:00:00Z"},
        {"three months, then none", counted, FromUtc(2026, 8, 2), "2026-09-01T09:00:00Z"},
        {"after the count", counted, FromUtc(2026, 9, 2), std::nullopt},
        {"weekly until the 20th", until, FromUtc(2026, 7, 14), "2026-07-15T09:00:00Z"},
        {"past the until", until, FromUtc(2026, 7, 16), std::nullopt},
        {"near the calendar's end", Gregorian("end", {9999, 12, 31}, 23 * 60, At()), FromUtc(9999, 12, 1),
         "9999-12-31T20:00:00Z"},
    };
    for (const Case& c : cases) {
        Book book;
        book.events = {c.event};
        const auto next = NextReminder(book.sources(), c.after);
        EXPECT_EQ(next ? std::optional<std::string>(Utc(next->at)) : std::nullopt, c.expected) << c.what;
    }
}

// Observance reminders: only for observances switched on and known; each of
// the white days reminds on its own day.
TEST(Reminders, ObservancesRemindWhenSwitchedOn)
{
    Book book;
    book.observances = {
        {"ashura", At()}, {"white-days", Evening(21 * 60)}, {"no-such-observance", At()}, {"arafah", At()}};
    // Muharram 1448 under the civil calendar, where Ashura is the 10th.
    const std::int64_t from = std::int64_t{Civil(1448, 1, 1).days()} * 86400;
    const std::int64_t to = std::int64_t{Civil(1448, 1, 29).days()} * 86400;
    const auto at = [](DaySerial day, int hour) { return std::int64_t{day.days()} * 86400 + hour * 3600 - kOffset; };
    struct Case {
        const char* what;
        ObservanceSet on;
        std::vector<std::int64_t> expected;
    };
    const Case cases[] = {
        {"none on", {}, {}},
        {"Ashura only", {"ashura"}, {at(Civil(1448, 1, 10), 0)}},
        {"Ashura and the white days",
         {"ashura", "white-days", "arafah"},
         {at(Civil(1448, 1, 10), 0), at(Civil(1448, 1, 12), 21), at(Civil(1448, 1, 13), 21),
          at(Civil(1448, 1, 14), 21)}},
    };
    ASSERT_NE(FindObservance("white-days"), nullptr);
    ASSERT_NE(FindObservance("ashura"), nullptr);
    for (const Case& c : cases) {
        book.on = c.on;
        const auto due = RemindersBetween(book.sources(), from, to);
        std::vector<std::int64_t> got;
        for (const Due& d : due) {
            got.push_back(d.at);
            EXPECT_EQ(d.observance, FindObservance(d.id)) << c.what;
        }
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(AnyReminderSet(book.sources()), !c.on.empty()) << c.what;
    }
}

} // namespace
