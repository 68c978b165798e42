// The events file: every kind of event written and read back unchanged, the
// text checked line by line where other programs read it and by libical's own
// parser; other programs' files, RFC 7529's examples among them, taken when
// the events can hold them and otherwise left out whole with their line; a
// Hijri start kept across a change of method; broken and large files.
#include "ics/EventsFile.h"

#include "calendar/Methods.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace zelvo::model {
// Readable failures.
void PrintTo(const Event& e, std::ostream* out)
{
    *out << "{" << e.uid << " \"" << e.title << "\" " << (e.calendar == CalendarKind::Hijri ? "AH " : "AD ")
         << e.start.year << "-" << e.start.month << "-" << e.start.day;
    // The time is printed whenever the optional holds a value, so a timed event at midnight prints
    // " at 0min" and an all-day event prints no time at all.
    if (e.minutes)
        *out << " at " << *e.minutes << "min";
    *out << " repeat " << int(e.repeat.every) << " every " << e.repeat.interval << " missing "
         << int(e.repeat.missingDay);
    // The end day and the count are optional, and each is printed only when the rule sets it. A
    // rule without them prints just its kind, interval and missing-day choice.
    if (e.repeat.until)
        *out << " until " << *e.repeat.until;
    if (e.repeat.count)
        *out << " count " << *e.repeat.count;
    *out << " reminder " << int(e.reminder.when) << "/" << e.reminder.minutesBefore << "/"
         << e.reminder.eveningAt.value_or(-1) << " note \"" << e.note << "\"}";
}
} // namespace zelvo::model

namespace {

using zelvo::Calendar;
using zelvo::CalendarKind;
using zelvo::DaySerial;
using zelvo::Fields;
using zelvo::HijriMethod;
using zelvo::ics::EventsBook;
using zelvo::ics::IcsError;
using zelvo::ics::ObservanceReminder;
using zelvo::ics::ReadEvents;
using zelvo::ics::ReadResult;
using zelvo::ics::WriteEvents;
using zelvo::model::Calendars;
using zelvo::model::Event;
using zelvo::model::MissingDay;
using zelvo::model::Reminder;
using zelvo::model::Repeat;
using zelvo::model::RepeatRule;
using When = Reminder::When;

// Every write in these tests passes this stamp. Because of that, a book written twice gives the
// same text byte for byte, and the DTSTAMP line can be checked exactly.
constexpr std::int64_t kStamp = 1767225600; // 1 January 2026 00:00 UTC

// A default Calendars whose Hijri calendar is replaced by the named method's. Every other member
// keeps its default.
Calendars Under(HijriMethod method)
{
    Calendars c;
    c.hijri = Calendar::hijri(method);
    return c;
}

// The serial of a Gregorian date. The tests use it for UNTIL days and for the windows in which
// occurrences are listed.
DaySerial Day(int y, int m, int d) { return Calendar::gregorian().serial(y, m, d); }

// The unfolded content lines of a text.
std::vector<std::string> Unfolded(const std::string& text)
{
    // RFC 5545 unfolding. The text is split at each CRLF, and a piece that begins with a space is
    // joined to the line before it without that space. For example, "SUMMARY:ab\r\n c\r\n" gives
    // the single line "SUMMARY:abc".
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // Only CRLF ends a line, so a bare line feed stays inside a line. This lets the round-trip
        // test find any unescaped line end.
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        std::string piece = text.substr(at, end - at);
        // A leading-space piece with no line before it is kept as a line of its own rather than
        // dropped.
        if (!piece.empty() && piece[0] == ' ' && !lines.empty())
            lines.back() += piece.substr(1);
        else
            lines.push_back(piece);
        // Skipping two bytes steps over the CRLF. When no CRLF is left, `end` equals the size,
        // `at` passes it and the loop stops. A text ending in CRLF therefore yields no empty last
        // line.
        at = end + 2;
    }
    return lines;
}

// A starts-with match on the unfolded lines, so a folded property is still found whole. A bare
// name such as "DTSTART" also matches "DTSTART;VALUE=DATE:…".
std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : Unfolded(text))
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

using Component = std::unique_ptr<icalcomponent, void (*)(icalcomponent*)>;

// The text as libical reads it: a VCALENDAR with no property it could not read.
Component ParsedByLibical(const std::string& text)
{
    // The component owns libical's tree and frees it with icalcomponent_free. On a parse failure
    // it is null: the EXPECT records the failure and the null is returned, and callers that go on
    // ASSERT_NE it.
    Component calendar(icalparser_parse_string(text.c_str()), icalcomponent_free);
    EXPECT_NE(calendar, nullptr);
    if (!calendar)
        return calendar;
    EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    // Each VEVENT must carry no errors that libical recorded while reading it. The component's own
    // text is printed when it does.
    for (icalcomponent* e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
        EXPECT_EQ(icalcomponent_count_errors(e), 0) << icalcomponent_as_ical_string(e);
    return calendar;
}

// ------------------------------------------------------------ round trips

struct RoundTrip {
    // The name goes into SCOPED_TRACE, so a failure shows which case it came from.
    const char* name;
    Event event;
    // The Hijri method the case is written and read under. Tests that put many cases into one book
    // take only the cases left at this default.
    HijriMethod method = HijriMethod::UmmAlQura;
};

// The title is made from the uid, so an event with uid "e" is titled "Event e". This is why the
// alarm text checked later reads "DESCRIPTION:Event e".
Event Base(std::string uid, CalendarKind calendar, Fields start)
{
    Event e;
    e.uid = std::move(uid);
    e.title = "Event " + e.uid;
    e.calendar = calendar;
    e.start = start;
    return e;
}

// Replaces the whole rule. Fields not named in the designated initializer keep their defaults, so
// `{.every = Repeat::HijriYearly}` has interval 1, the last-day choice and no end.
Event With(Event e, RepeatRule rule)
{
    e.repeat = rule;
    return e;
}

// Without `minutes` the event stays all-day. Passing a value makes it a timed event at that minute
// of the day.
Event WithReminder(Event e, Reminder r, std::optional<std::int32_t> minutes = std::nullopt)
{
    e.reminder = r;
    e.minutes = minutes;
    return e;
}

const CalendarKind G = CalendarKind::Gregorian;
const CalendarKind H = CalendarKind::Hijri;

std::vector<RoundTrip> RoundTrips()
{
    // A long Arabic title, so the written SUMMARY has to fold, and the fold falls among two-byte
    // UTF-8 letters.
    Event arabic = Base("arabic", H, {1447, 9, 27});
    arabic.title = "ليلة القدر — إحياء الليل في المسجد الكبير مع الأسرة والأصدقاء والجيران جميعاً";
    // Comma, semicolon, line feed and backslash are the characters an iCalendar TEXT value must
    // escape. The note carries each of them at least once.
    arabic.note = "Line one, with a comma; a semicolon\nو سطر ثانٍ \\ backslash";
    Event timed = Base("timed", G, {2026, 3, 15});
    // 9 × 60 + 30 = 570 minutes, which is 09:30.
    timed.minutes = 9 * 60 + 30;
    Event midnight = Base("midnight", G, {2026, 1, 1});
    // Minute 0 is a set time, not an absent one. The case checks that midnight comes back timed
    // rather than all-day.
    midnight.minutes = 0;
    Event lastMinute = With(Base("last-minute", H, {1447, 10, 1}), {.every = Repeat::HijriYearly, .count = 3});
    // 23 × 60 + 59 = 1439, the last minute of the day.
    lastMinute.minutes = 23 * 60 + 59;
    Event untitled = Base("untitled", G, {2026, 5, 5});
    // An empty title must come back empty rather than being given a made-up one.
    untitled.title.clear();
    // Each entry is {trace name, event, method}. Every event must pass EventProblem before it is
    // written.
    return {
        {"gregorian once", Base("once", G, {2026, 3, 15})},
        {"hijri once", Base("h-once", H, {1447, 9, 1})},
        {"hijri once on a 30th, skipped when missing",
         With(Base("h30-skip", H, {1447, 8, 30}), {.missingDay = MissingDay::Skip})},
        {"hijri once on a 30th, last day when missing", Base("h30-last", H, {1447, 8, 30})},
        {"timed", timed},
        {"timed at midnight", midnight},
        {"timed hijri yearly at 23:59", lastMinute},
        {"untitled", untitled},
        {"arabic title and a note with escapes", arabic},
        {"hijri yearly, last day", With(Base("hy-last", H, {1447, 9, 30}), {.every = Repeat::HijriYearly})},
        {"hijri yearly, skip",
         With(Base("hy-skip", H, {1447, 9, 30}), {.every = Repeat::HijriYearly, .missingDay = MissingDay::Skip})},
        {"hijri yearly every 2 years, 5 times",
         With(Base("hy-int", H, {1447, 1, 10}), {.every = Repeat::HijriYearly, .interval = 2, .count = 5})},
        {"hijri monthly until a day",
         With(Base("hm-until", H, {1447, 3, 13}), {.every = Repeat::HijriMonthly, .until = Day(2027, 6, 30)})},
        {"hijri monthly on the 30th every 3 months, skip",
         With(Base("hm-30", H, {1447, 2, 30}),
              {.every = Repeat::HijriMonthly, .interval = 3, .missingDay = MissingDay::Skip, .count = 12})},
        {"hijri yearly under the civil calendar",
         With(Base("civil", H, {1447, 12, 10}), {.every = Repeat::HijriYearly}), HijriMethod::TabularFriday},
        {"hijri yearly under MABIMS", With(Base("mabims", H, {1447, 10, 1}), {.every = Repeat::HijriYearly}),
         HijriMethod::Mabims},
        {"gregorian start, hijri yearly", With(Base("g-hy", G, {2026, 2, 18}), {.every = Repeat::HijriYearly})},
        {"gregorian start, hijri monthly", With(Base("g-hm", G, {2026, 2, 18}), {.every = Repeat::HijriMonthly})},
        {"hijri start, gregorian yearly", With(Base("h-gy", H, {1447, 9, 1}), {.every = Repeat::GregorianYearly})},
        {"hijri start on a 30th, gregorian monthly, skip",
         With(Base("h30-gm", H, {1447, 8, 30}), {.every = Repeat::GregorianMonthly, .missingDay = MissingDay::Skip})},
        {"hijri start, weekly", With(Base("h-w", H, {1447, 9, 1}), {.every = Repeat::Weekly, .count = 4})},
        {"gregorian yearly", With(Base("gy", G, {2026, 3, 15}), {.every = Repeat::GregorianYearly})},
        {"gregorian yearly 29 February, last day",
         With(Base("gy-29", G, {2024, 2, 29}), {.every = Repeat::GregorianYearly})},
        {"gregorian yearly 29 February, skip",
         With(Base("gy-29s", G, {2024, 2, 29}), {.every = Repeat::GregorianYearly, .missingDay = MissingDay::Skip})},
        {"gregorian monthly on the 31st, last day, until",
         With(Base("gm-31", G, {2026, 1, 31}), {.every = Repeat::GregorianMonthly, .until = Day(2026, 12, 31)})},
        {"gregorian monthly on the 31st, skip, count",
         With(Base("gm-31s", G, {2026, 1, 31}),
              {.every = Repeat::GregorianMonthly, .missingDay = MissingDay::Skip, .count = 7})},
        {"gregorian monthly every 2 months",
         With(Base("gm-2", G, {2026, 1, 15}), {.every = Repeat::GregorianMonthly, .interval = 2})},
        {"weekly every 2 weeks, 10 times, timed",
         WithReminder(With(Base("w", G, {2026, 3, 2}), {.every = Repeat::Weekly, .interval = 2, .count = 10}),
                      {.when = When::Before, .minutesBefore = 15}, 8 * 60)},
        {"weekly until, timed",
         WithReminder(With(Base("w-until", G, {2026, 3, 2}), {.every = Repeat::Weekly, .until = Day(2026, 6, 1)}), {},
                      18 * 60 + 45)},
        {"far years", With(Base("far", G, {9000, 1, 1}), {.every = Repeat::GregorianYearly, .until = Day(9999, 1, 1)})},
        {"reminder at the time", WithReminder(Base("r-at", G, {2026, 3, 15}), {.when = When::AtTime})},
        {"reminder at the time, timed", WithReminder(Base("r-at-t", H, {1447, 9, 1}), {.when = When::AtTime}, 600)},
        {"reminder 90 minutes before",
         WithReminder(Base("r-90", G, {2026, 3, 15}), {.when = When::Before, .minutesBefore = 90}, 600)},
        {"reminder 2 hours before",
         WithReminder(Base("r-120", G, {2026, 3, 15}), {.when = When::Before, .minutesBefore = 120}, 600)},
        {"reminder 2 days before",
         WithReminder(Base("r-2d", G, {2026, 3, 15}), {.when = When::Before, .minutesBefore = 2880})},
        {"reminder the evening before at 20:00",
         WithReminder(Base("r-eve", H, {1447, 10, 1}), {.when = When::EveningBefore, .eveningAt = 20 * 60})},
        {"reminder the evening before at 00:00",
         WithReminder(Base("r-eve0", H, {1447, 10, 1}), {.when = When::EveningBefore, .eveningAt = 0})},
        {"reminder the evening before at sunset",
         WithReminder(Base("r-sunset", H, {1447, 12, 10}), {.when = When::EveningBefore})},
    };
}

TEST(EventsFileRoundTrip, EveryKindOfEventComesBackUnchanged)
{
    // Each case is written on its own, as a book with one event and no observance reminders.
    for (const RoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.name);
        const Calendars calendars = Under(c.method);
        // A case that the model itself rejects would test nothing, so the loop stops here if one
        // does.
        ASSERT_EQ(zelvo::model::EventProblem(c.event), std::nullopt);
        const std::string text = WriteEvents({{c.event}, {}}, calendars, kStamp);
        // The component is thrown away. Only the EXPECTs inside ParsedByLibical matter here.
        ParsedByLibical(text);
        for (const std::string& line : Unfolded(text))
            ASSERT_EQ(line.find('\n'), std::string::npos); // the note's line end is escaped
        const ReadResult back = ReadEvents(text, calendars);
        // The streamed message is evaluated only when the expectation fails, so front() is reached
        // only when the skipped list is not empty.
        EXPECT_TRUE(back.skipped.empty()) << back.skipped.front().what;
        ASSERT_EQ(back.book.events.size(), 1u);
        // Comparing whole events covers uid, title, calendar kind, start, time, rule, reminder and
        // note together.
        EXPECT_EQ(back.book.events[0], c.event);
        // And the days it falls on are the same.
        const DaySerial from = Day(2020, 1, 1);
        // Equal fields should give equal days. Listing the occurrences over fifteen years under
        // the same calendars checks that the rule read back behaves the same, not just that it
        // compares equal.
        EXPECT_EQ(zelvo::model::Occurrences(back.book.events[0], calendars, from, Day(2035, 1, 1)),
                  zelvo::model::Occurrences(c.event, calendars, from, Day(2035, 1, 1)));
    }
}

TEST(EventsFileRoundTrip, AllEventsAndObservanceRemindersTogether)
{
    EventsBook book;
    // A single Calendars is used for the whole book. The civil and MABIMS cases would read their
    // Hijri dates under the wrong method, so only the cases at the default method are taken.
    for (const RoundTrip& c : RoundTrips())
        if (c.method == HijriMethod::UmmAlQura)
            book.events.push_back(c.event);
    // Observance reminders are keyed by an observance id and use the same reminder kinds as
    // events: evening at a set minute, evening at sunset, at the time, and days before (3 × 1440
    // minutes).
    book.observances = {
        {"eid-al-fitr", {.when = When::EveningBefore, .eveningAt = 21 * 60}},
        {"ashura", {.when = When::EveningBefore}},
        {"arafah", {.when = When::AtTime}},
        {"ramadan-start", {.when = When::Before, .minutesBefore = 3 * 1440}},
    };
    const Calendars calendars;
    const std::string text = WriteEvents(book, calendars, kStamp);
    const Component parsed = ParsedByLibical(text);
    ASSERT_NE(parsed, nullptr);
    // libical sees exactly one VEVENT per event. The observance reminders are written as other
    // components, so they add none.
    EXPECT_EQ(icalcomponent_count_components(parsed.get(), ICAL_VEVENT_COMPONENT),
              static_cast<int>(book.events.size()));
    const ReadResult back = ReadEvents(text, calendars);
    EXPECT_TRUE(back.skipped.empty()) << back.skipped.front().what;
    // Book equality covers the observance list as well as the events, in order.
    EXPECT_EQ(back.book, book);
    // Written again, the same text.
    EXPECT_EQ(WriteEvents(back.book, calendars, kStamp), text);
}

// ------------------------------------------------------------ the text itself

TEST(EventsFileText, HeadFoldingAndLineEnds)
{
    Event e = Base("fold", G, {2026, 3, 15});
    // Sixty ASCII bytes followed by two-byte Arabic letters, so the 75-octet limit lands in the
    // middle of multibyte text.
    e.title = std::string(60, 'x') + "عيد الفطر المبارك عيد الفطر المبارك عيد الفطر المبارك";
    e.note = std::string(400, 'n'); // ASCII folds at exactly 75 octets
    const std::string text = WriteEvents({{e}, {}}, Calendars{}, kStamp);
    // rfind at position 0 is a starts-with test on the fixed head of the calendar.
    EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Zelvo//Zelvo Calendar//EN\r\n", 0), 0u);
    EXPECT_TRUE(text.ends_with("END:VCALENDAR\r\n"));
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(at, end - at);
        // The limit counts octets without the CRLF. A continuation line's leading space counts
        // toward it.
        EXPECT_LE(line.size(), 75u) << line;
        // No line begins inside a UTF-8 character.
        if (line.size() > 1 && line[0] == ' ') {
            // A byte whose top two bits are 10 is a UTF-8 continuation byte. The first byte after
            // the fold space must never be one, or the fold would split a character.
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
        }
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // Skips the CRLF itself. The ASSERT above guarantees that every line, the last one
        // included, ends in CRLF.
        at = end + 2;
    }
    // After unfolding, the title is exactly as set: folding added nothing, and the Arabic needed
    // no escaping.
    EXPECT_EQ(LinesStarting(text, "SUMMARY:"), std::vector<std::string>{"SUMMARY:" + e.title});
    EXPECT_EQ(LinesStarting(text, "DESCRIPTION:"), std::vector<std::string>{"DESCRIPTION:" + e.note});
    // The stamp, written as UTC in the basic date-time form.
    EXPECT_EQ(LinesStarting(text, "DTSTAMP:"), std::vector<std::string>{"DTSTAMP:20260101T000000Z"});
}

struct TextCase {
    const char* name;
    Event event;
    HijriMethod method;
    // Each entry is compared with whole unfolded lines. A partial line does not match.
    std::vector<std::string> lines;  // each must be in the event as written
    // These are tested as line prefixes, so "RRULE" also rules out any RRULE with parameters.
    std::vector<std::string> absent; // property names that must not be
};

TEST(EventsFileText, WhatOtherProgramsRead)
{
    // Used under three methods to show how the method changes the RSCALE and whether
    // X-ZELVO-METHOD is written.
    const Event ramadan30 = With(Base("r30", H, {1447, 9, 30}), {.every = Repeat::HijriYearly});
    Event timedWeekly = With(Base("tw", G, {2026, 3, 2}), {.every = Repeat::Weekly, .until = Day(2026, 6, 1)});
    // 8 × 60 + 5 = 485 minutes, so the start is written as T080500, and the weekly UNTIL becomes
    // the last second of 1 June.
    timedWeekly.minutes = 8 * 60 + 5;
    const std::vector<TextCase> cases = {
        // 1 Ramadan 1447 is 18 February 2026 in the Umm al-Qura calendar and
        // 1 Shawwal 20 March: the 30th is 19 March.
        {"umm al-qura's 30 Ramadan",
         ramadan30,
         HijriMethod::UmmAlQura,
         {"DTSTART;VALUE=DATE:20260319", "X-ZELVO-HIJRI-START:1447-09-30",
          "RRULE:RSCALE=ISLAMIC-UMALQURA;FREQ=YEARLY;BYMONTH=9;BYMONTHDAY=30;SKIP=BACKWARD", "X-ZELVO-METHOD:umalqura"},
         {}},
        {"the computed table needs no method of its own",
         ramadan30,
         HijriMethod::UmmAlQuraComputed,
         {"RRULE:RSCALE=ISLAMIC-UMALQURA;FREQ=YEARLY;BYMONTH=9;BYMONTHDAY=30;SKIP=BACKWARD"},
         {"X-ZELVO-METHOD"}},
        {"civil, monthly, omit",
         With(Base("c", H, {1447, 1, 30}),
              {.every = Repeat::HijriMonthly, .interval = 2, .missingDay = MissingDay::Skip, .count = 4}),
         HijriMethod::TabularFriday,
         {"RRULE:RSCALE=ISLAMIC-CIVIL;FREQ=MONTHLY;BYMONTHDAY=30;SKIP=OMIT;INTERVAL=2;COUNT=4"},
         {"X-ZELVO-METHOD"}},
        {"a crescent method names itself",
         ramadan30,
         HijriMethod::Khgt,
         {"RRULE:RSCALE=ISLAMIC;FREQ=YEARLY;BYMONTH=9;BYMONTHDAY=30;SKIP=BACKWARD", "X-ZELVO-METHOD:khgt"},
         {}},
        {"gregorian start, hijri repeat",
         With(Base("gh", G, {2026, 2, 18}), {.every = Repeat::HijriYearly}),
         HijriMethod::UmmAlQura,
         {"DTSTART;VALUE=DATE:20260218", "X-ZELVO-CALENDAR:GREGORIAN",
          "RRULE:RSCALE=ISLAMIC-UMALQURA;FREQ=YEARLY;BYMONTH=9;BYMONTHDAY=1;SKIP=BACKWARD"},
         {"X-ZELVO-HIJRI-START"}},
        {"a day every month has: a plain rule",
         With(Base("p", G, {2026, 3, 15}), {.every = Repeat::GregorianYearly, .interval = 2}),
         HijriMethod::UmmAlQura,
         {"DTSTART;VALUE=DATE:20260315", "RRULE:FREQ=YEARLY;INTERVAL=2"},
         {"X-ZELVO-HIJRI-START", "X-ZELVO-METHOD", "X-ZELVO-CALENDAR"}},
        {"29 February keeps its choice",
         With(Base("l", G, {2024, 2, 29}), {.every = Repeat::GregorianYearly, .missingDay = MissingDay::Skip}),
         HijriMethod::UmmAlQura,
         {"RRULE:RSCALE=GREGORIAN;FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;SKIP=OMIT"},
         {}},
        {"the 31st, monthly",
         With(Base("m", G, {2026, 1, 31}), {.every = Repeat::GregorianMonthly, .until = Day(2026, 12, 31)}),
         HijriMethod::UmmAlQura,
         {"RRULE:RSCALE=GREGORIAN;FREQ=MONTHLY;BYMONTHDAY=31;SKIP=BACKWARD;UNTIL=20261231"},
         {}},
        {"a timed weekly event: floating start, UNTIL of the same kind",
         timedWeekly,
         HijriMethod::UmmAlQura,
         {"DTSTART:20260302T080500", "RRULE:FREQ=WEEKLY;UNTIL=20260601T235959"},
         {"DTEND", "DURATION"}},
        {"a hijri day its month may lack, without a hijri rule",
         With(Base("s", H, {1447, 9, 30}), {.missingDay = MissingDay::Skip}),
         HijriMethod::UmmAlQura,
         {"X-ZELVO-HIJRI-START;SKIP=OMIT:1447-09-30"},
         {"RRULE"}},
        {"evening before at 20:00",
         WithReminder(Base("e", G, {2026, 3, 20}), {.when = When::EveningBefore, .eveningAt = 20 * 60}),
         HijriMethod::UmmAlQura,
         {"BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Event e", "TRIGGER:-PT4H", "X-ZELVO-EVENING:20:00"},
         {}},
        {"evening before at sunset",
         WithReminder(Base("s", G, {2026, 3, 20}), {.when = When::EveningBefore}),
         HijriMethod::UmmAlQura,
         {"TRIGGER:-PT6H", "X-ZELVO-EVENING:SUNSET"},
         {}},
        {"a day before",
         WithReminder(Base("d", G, {2026, 3, 20}), {.when = When::Before, .minutesBefore = 1440}),
         HijriMethod::UmmAlQura,
         {"TRIGGER:-P1D"},
         {"X-ZELVO-EVENING"}},
        {"at the time",
         WithReminder(Base("t", G, {2026, 3, 20}), {.when = When::AtTime}, 600),
         HijriMethod::UmmAlQura,
         {"DTSTART:20260320T100000", "TRIGGER:PT0S"},
         {}},
        {"no reminder", Base("n", G, {2026, 3, 20}), HijriMethod::UmmAlQura, {}, {"BEGIN:VALARM", "TRIGGER"}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written under the case's method, then compared line by line after unfolding.
        const std::string text = WriteEvents({{c.event}, {}}, Under(c.method), kStamp);
        const std::vector<std::string> lines = Unfolded(text);
        for (const std::string& want : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want << "\n" << text;
        for (const std::string& name : c.absent)
            EXPECT_TRUE(LinesStarting(text, name).empty()) << name << "\n" << text;
        // libical reads the rule as written, RSCALE and SKIP included.
        const Component parsed = ParsedByLibical(text);
        ASSERT_NE(parsed, nullptr);
        // Every case holds one event, so the first VEVENT is the case's event.
        icalcomponent* event = icalcomponent_get_first_component(parsed.get(), ICAL_VEVENT_COMPONENT);
        ASSERT_NE(event, nullptr);
        // Only the cases that write a rule go on to check what libical made of it.
        if (icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype r = icalproperty_get_rrule(rrule);
            // The written rule line is searched again so that libical's RSCALE can be compared
            // with the text.
            const std::string written = LinesStarting(text, "RRULE:").at(0);
            const bool hasScale = written.find("RSCALE=") != std::string::npos;
            // libical leaves rscale null exactly when the line has no RSCALE.
            EXPECT_EQ(r.rscale != nullptr, hasScale);
            if (hasScale) {
                // Every scale written in these cases is followed by ";FREQ", so the scale plus ";"
                // must appear verbatim in the written line.
                EXPECT_NE(written.find(std::string("RSCALE=") + r.rscale + ";"), std::string::npos);
                // Whenever the writer uses RSCALE, the event's missing-day choice shows up in
                // libical as OMIT for Skip and as BACKWARD otherwise.
                EXPECT_EQ(r.skip, c.event.repeat.missingDay == MissingDay::Skip ? ICAL_SKIP_OMIT : ICAL_SKIP_BACKWARD);
            }
        }
    }
}

// ------------------------------------------------------------ a change of method

TEST(EventsFileMethods, AHijriStartKeepsItsHijriDayUnderAnyOtherMethod)
{
    // A Hijri-yearly 30th, a one-time 29th, and a Hijri start with a Gregorian-yearly rule. All
    // three keep a Hijri day, and that day must not move with the method.
    const std::vector<Event> events = {
        With(Base("a", H, {1447, 9, 30}), {.every = Repeat::HijriYearly}),
        Base("b", H, {1447, 8, 29}),
        With(Base("c", H, {1447, 12, 10}), {.every = Repeat::GregorianYearly}),
    };
    // Each method writes once, and the text is then read under every method, the writer's own
    // included.
    for (const zelvo::MethodInfo& written : zelvo::kHijriMethods) {
        const Calendars before = Under(written.method);
        const std::string text = WriteEvents({events, {}}, before, kStamp);
        // Only a method whose RSCALE name does not pin it down exactly gets an X-ZELVO-METHOD
        // line.
        EXPECT_EQ(LinesStarting(text, "X-ZELVO-METHOD:").size(), written.rscaleExact ? 0u : 1u) << written.keyword;
        // Of the three events, only the Hijri-yearly one writes a rule in the method's Hijri
        // scale.
        EXPECT_EQ(LinesStarting(text, "RRULE:RSCALE=" + std::string(written.rscale) + ";").size(), 1u);
        for (const zelvo::MethodInfo& read : zelvo::kHijriMethods) {
            SCOPED_TRACE(std::string(written.keyword) + " read under " + std::string(read.keyword));
            // The events come back equal under any method. So the reader takes the Hijri day from
            // the file's Hijri start, not from the Gregorian DTSTART.
            const ReadResult back = ReadEvents(text, Under(read.method));
            EXPECT_TRUE(back.skipped.empty());
            EXPECT_EQ(back.book.events, events);
        }
    }
    // The methods do put 1 Shawwal 1447 on different Gregorian days, so the
    // DTSTART alone would have moved it.
    std::set<std::string> dtstarts;
    // If every method gave the same DTSTART for 1 Shawwal, the loop above would pass even when the
    // Hijri start was ignored. More than one distinct DTSTART shows it would not.
    for (const zelvo::MethodInfo& m : zelvo::kHijriMethods)
        dtstarts.insert(
            LinesStarting(WriteEvents({{Base("x", H, {1447, 10, 1})}, {}}, Under(m.method), kStamp), "DTSTART").at(0));
    EXPECT_GT(dtstarts.size(), 1u);
}

// ------------------------------------------------------------ other programs' files

std::string Wrap(const std::vector<std::string>& body)
{
    // BEGIN:VEVENT of the body is line 4.
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Program//EN\r\n";
    // Every line ends in CRLF, and END:VCALENDAR is added after the body.
    for (const std::string& line : body)
        text += line + "\r\n";
    return text + "END:VCALENDAR\r\n";
}

// Without `taken`, the case expects the whole event to be left out, with `line` and `words` in the
// one sentence that explains why.
struct ForeignCase {
    const char* name;
    std::vector<std::string> body;
    // Taken: the event expected (its uid as in the body). Skipped: the line and words of the sentence.
    std::optional<Event> taken;
    int line = 0;
    std::string words;
};

// uid "f" and title "F" match the UID and SUMMARY lines that Vevent puts in front of the inner
// lines.
Event Foreign(Fields start, RepeatRule rule, CalendarKind calendar = G)
{
    Event e = Base("f", calendar, start);
    e.title = "F";
    e.repeat = rule;
    return e;
}

std::vector<std::string> Vevent(std::vector<std::string> inner)
{
    inner.insert(inner.begin(), {"BEGIN:VEVENT", "UID:f", "SUMMARY:F"});
    inner.push_back("END:VEVENT");
    return inner; // lines 4, 5, 6, then the inner lines from 7
}

std::vector<ForeignCase> ForeignCases()
{
    return {
        // RFC 7529's own examples (section 4).
        {"RFC 7529: Chinese New Year",
         Vevent({"DTSTART;VALUE=DATE:20130210", "RRULE:RSCALE=CHINESE;FREQ=YEARLY"}),
         {},
         8,
         "repeats by the Chinese calendar"},
        {"RFC 7529: Ethiopian 13th month",
         Vevent({"DTSTART;VALUE=DATE:20130906", "RRULE:RSCALE=ETHIOPIC;FREQ=MONTHLY;BYMONTH=13"}),
         {},
         8,
         "Ethiopian calendar"},
        {"RFC 7529: Hebrew anniversary in a leap month",
         Vevent(
             {"DTSTART;VALUE=DATE:20140208", "RRULE:RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=5L;BYMONTHDAY=8;SKIP=FORWARD"}),
         {},
         8,
         "repeats by the Hebrew calendar, which Zelvo Calendar does not keep; it was not imported."},
        {"RFC 7529: a leap-day birthday moved forward",
         Vevent({"DTSTART;VALUE=DATE:20120229", "RRULE:RSCALE=GREGORIAN;FREQ=YEARLY;SKIP=FORWARD"}),
         {},
         8,
         "SKIP=FORWARD"},
        {"a leap-day birthday moved back",
         Vevent({"DTSTART;VALUE=DATE:20120229", "RRULE:RSCALE=GREGORIAN;FREQ=YEARLY;SKIP=BACKWARD"}),
         Foreign({2012, 2, 29}, {.every = Repeat::GregorianYearly})},
        {"a leap-day birthday left out",
         Vevent({"DTSTART;VALUE=DATE:20120229", "RRULE:RSCALE=GREGORIAN;FREQ=YEARLY;SKIP=OMIT"}),
         Foreign({2012, 2, 29}, {.every = Repeat::GregorianYearly, .missingDay = MissingDay::Skip})},
        {"RSCALE without SKIP omits, as RFC 7529 says",
         Vevent({"DTSTART;VALUE=DATE:20120229", "RRULE:RSCALE=GREGORIAN;FREQ=YEARLY"}),
         Foreign({2012, 2, 29}, {.every = Repeat::GregorianYearly, .missingDay = MissingDay::Skip})},
        // Islamic rules: 1 Ramadan 1446 was 1 March 2025 (Umm al-Qura).
        {"another program's Ramadan",
         Vevent({"DTSTART;VALUE=DATE:20250301", "RRULE:RSCALE=ISLAMIC-UMALQURA;FREQ=YEARLY;BYMONTH=9;BYMONTHDAY=1"}),
         Foreign({1446, 9, 1}, {.every = Repeat::HijriYearly, .missingDay = MissingDay::Skip}, H)},
        {"islamic-civil, monthly, lower case, backward",
         Vevent({"DTSTART;VALUE=DATE:20250301", "RRULE:rscale=islamic-civil;freq=monthly;skip=backward;count=6"}),
         Foreign({1446, 9, 1}, {.every = Repeat::HijriMonthly, .count = 6}, H)},
        {"an islamic rule names the Hijri day; the DTSTART only its year",
         Vevent({"DTSTART;VALUE=DATE:20250302", "RRULE:RSCALE=ISLAMIC;FREQ=YEARLY;BYMONTH=9;BYMONTHDAY=27;SKIP=OMIT"}),
         Foreign({1446, 9, 27}, {.every = Repeat::HijriYearly, .missingDay = MissingDay::Skip}, H)},
        {"an islamic leap month does not exist",
         Vevent({"DTSTART;VALUE=DATE:20250301", "RRULE:RSCALE=ISLAMIC;FREQ=YEARLY;BYMONTH=9L"}),
         {},
         8,
         "BYMONTH=9L"},
        // Plain RFC 5545 rules.
        {"monthly on the 31st leaves out shorter months",
         Vevent({"DTSTART;VALUE=DATE:20250131", "RRULE:FREQ=MONTHLY;INTERVAL=2;COUNT=6"}),
         Foreign({2025, 1, 31},
                 {.every = Repeat::GregorianMonthly, .interval = 2, .missingDay = MissingDay::Skip, .count = 6})},
        {"weekly on the start's own weekday, until",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY;BYDAY=MO;UNTIL=20250331;WKST=SU"}),
         Foreign({2025, 3, 3}, {.every = Repeat::Weekly, .until = Day(2025, 3, 31)})},
        {"yearly naming its own month and day",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=3"}),
         Foreign({2025, 3, 3}, {.every = Repeat::GregorianYearly})},
        {"a one-day all-day event with its DTEND", Vevent({"DTSTART;VALUE=DATE:20250303", "DTEND;VALUE=DATE:20250304"}),
         Foreign({2025, 3, 3}, {})},
        {"weekly on two weekdays",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY;BYDAY=MO,WE"}),
         {},
         8,
         "BYDAY=MO,WE"},
        {"weekly on another weekday than the start's",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY;BYDAY=TU"}),
         {},
         8,
         "BYDAY=TU"},
        {"the first Monday of the month",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=MONTHLY;BYDAY=MO;BYSETPOS=1"}),
         {},
         8,
         "BYSETPOS=1"},
        {"two days of each month",
         Vevent({"DTSTART;VALUE=DATE:20250301", "RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15"}),
         {},
         8,
         "several days"},
        {"yearly on another day than its first",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=5"}),
         {},
         8,
         "another day than its first"},
        {"daily", Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=DAILY;COUNT=3"}), {}, 8, "repeats every day"},
        {"two rules",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=YEARLY", "RRULE:FREQ=MONTHLY"}),
         {},
         4,
         "several rules"},
        {"a day left out",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY", "EXDATE;VALUE=DATE:20250310"}),
         {},
         9,
         "EXDATE"},
        {"a day added", Vevent({"DTSTART;VALUE=DATE:20250303", "RDATE;VALUE=DATE:20250310"}), {}, 8, "RDATE"},
        {"several days long",
         Vevent({"DTSTART;VALUE=DATE:20250303", "DTEND;VALUE=DATE:20250306"}),
         {},
         8,
         "several days"},
        {"longer than a day", Vevent({"DTSTART:20250303T100000", "DURATION:P2DT1H"}), {}, 8, "longer than a day"},
        {"cancelled", Vevent({"DTSTART;VALUE=DATE:20250303", "STATUS:CANCELLED"}), {}, 8, "cancelled"},
        {"no start", Vevent({}), {}, 4, "has no start (DTSTART)"},
        // libical itself reads this one as 1 February 2013.
        {"a start that is not a date", Vevent({"DTSTART:2013021x"}), {}, 7, "\"2013021x\""},
        {"a date that never was", Vevent({"DTSTART;VALUE=DATE:20250230"}), {}, 7, "not a date"},
        {"a date-time marked as a date", Vevent({"DTSTART;VALUE=DATE:20250303T100000"}), {}, 7, "not a date"},
        {"a zone nobody defines",
         Vevent({"DTSTART;TZID=Nowhere/Atlantis:20250303T100000"}),
         {},
         7,
         "\"Nowhere/Atlantis\""},
        {"a line without a value",
         Vevent({"DTSTART;VALUE=DATE:20250303", "GARBAGE WITHOUT COLON"}),
         {},
         8,
         "cannot be read"},
        {"a rule without FREQ", Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:COUNT=3"}), {}, 8, "without FREQ"},
        {"a rule that is no rule",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:EVERY TUESDAY"}),
         {},
         8,
         "cannot be read"},
        {"an interval of zero",
         Vevent({"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY;INTERVAL=0"}),
         {},
         8,
         "INTERVAL=0"},
        {"a to-do",
         {"BEGIN:VTODO", "UID:t", "SUMMARY:Buy milk", "END:VTODO"},
         {},
         4,
         "a to-do (VTODO) is not an event"},
        {"a journal entry", {"BEGIN:VJOURNAL", "UID:j", "END:VJOURNAL"}, {}, 4, "journal entry"},
        {"an event without END", {"BEGIN:VEVENT", "UID:u", "DTSTART;VALUE=DATE:20250303"}, {}, 4, "no END:VEVENT"},
    };
}

TEST(EventsFileForeign, TakenWholeOrLeftOutWithItsLine)
{
    // One calendar set for every case, so the Islamic rules below map to Hijri days under the same
    // method.
    const Calendars calendars; // Umm al-Qura
    for (const ForeignCase& c : ForeignCases()) {
        SCOPED_TRACE(c.name);
        // Each case is a file of its own, holding just one event.
        const ReadResult r = ReadEvents(Wrap(c.body), calendars);
        if (c.taken) {
            // front() is evaluated only in the failure message, and only when there is something
            // skipped.
            EXPECT_TRUE(r.skipped.empty()) << r.skipped.front().what;
            ASSERT_EQ(r.book.events.size(), 1u);
            // The whole event must match, so a taken event cannot quietly lose its missing-day
            // choice, interval or count.
            EXPECT_EQ(r.book.events[0], *c.taken);
        } else {
            EXPECT_TRUE(r.book.events.empty());
            // A left-out event leaves exactly one sentence and no partial event.
            ASSERT_EQ(r.skipped.size(), 1u);
            EXPECT_EQ(r.skipped[0].line, c.line) << r.skipped[0].what;
            // Every sentence begins "Line N: " with the same number as the line field.
            EXPECT_EQ(r.skipped[0].what.rfind("Line " + std::to_string(c.line) + ": ", 0), 0u) << r.skipped[0].what;
            EXPECT_NE(r.skipped[0].what.find(c.words), std::string::npos) << r.skipped[0].what;
            // And every sentence ends with a full stop.
            EXPECT_TRUE(r.skipped[0].what.ends_with(".")) << r.skipped[0].what;
        }
    }
}

TEST(EventsFileForeign, TheLeftOutOnesDoNotStopTheOthers)
{
    // A taken event, a Hebrew one, a taken one: two events and one line.
    const std::string text = Wrap({"BEGIN:VEVENT", "UID:one", "DTSTART;VALUE=DATE:20250101", "END:VEVENT",
                                   "BEGIN:VEVENT", "UID:pesach", "SUMMARY:Pesach", "DTSTART;VALUE=DATE:20250413",
                                   "RRULE:RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=15", "END:VEVENT",
                                   "BEGIN:VEVENT", "UID:two", "DTSTART;VALUE=DATE:20250102", "END:VEVENT"});
    // The Hebrew event sits between the two taken ones. Reading must carry on past it rather than
    // stopping at the first refusal.
    const ReadResult r = ReadEvents(text, Calendars{});
    ASSERT_EQ(r.book.events.size(), 2u);
    EXPECT_EQ(r.book.events[0].uid, "one");
    EXPECT_EQ(r.book.events[1].uid, "two");
    ASSERT_EQ(r.skipped.size(), 1u);
    // The sentence quotes the event's SUMMARY, so the user can tell which event was left out.
    EXPECT_EQ(r.skipped[0].what, "Line 12: the event \"Pesach\" repeats by the Hebrew calendar, which Zelvo Calendar "
                                 "does not keep; it was not imported.");
}

TEST(EventsFileForeign, UidsChangedDaysAndDuplicates)
{
    const std::string text = Wrap({
        "BEGIN:VEVENT",
        "DTSTART;VALUE=DATE:20250101",
        "SUMMARY:No UID",
        "END:VEVENT", // 4
        "BEGIN:VEVENT",
        "DTSTART;VALUE=DATE:20250102",
        "SUMMARY:No UID either",
        "END:VEVENT", // 8
        "BEGIN:VEVENT",
        "UID:same",
        "DTSTART;VALUE=DATE:20250103",
        "END:VEVENT", // 12
        "BEGIN:VEVENT",
        "UID:same",
        "DTSTART;VALUE=DATE:20250104",
        "END:VEVENT", // 16
        "BEGIN:VEVENT",
        "UID:weekly",
        "DTSTART;VALUE=DATE:20250106",
        "RRULE:FREQ=WEEKLY",
        "END:VEVENT", // 20
        "BEGIN:VEVENT",
        "UID:weekly",
        "RECURRENCE-ID;VALUE=DATE:20250113",
        "DTSTART;VALUE=DATE:20250114",
        "END:VEVENT", // 25
    });
    const ReadResult r = ReadEvents(text, Calendars{});
    // Taken: the two without a UID and the first "same". Left out: the second "same", the weekly
    // event, and the change to one of its days.
    ASSERT_EQ(r.book.events.size(), 3u);
    EXPECT_FALSE(r.book.events[0].uid.empty());
    EXPECT_FALSE(r.book.events[1].uid.empty());
    // Events without a UID are given one that is not empty, and two such events never share it.
    EXPECT_NE(r.book.events[0].uid, r.book.events[1].uid);
    EXPECT_EQ(r.book.events[2].uid, "same");
    EXPECT_EQ(r.book.events[2].start, (Fields{2025, 1, 3})); // the first of the two
    ASSERT_EQ(r.skipped.size(), 3u);
    // 16 is the BEGIN line of the second event with the UID "same".
    EXPECT_EQ(r.skipped[0].line, 16);
    EXPECT_NE(r.skipped[0].what.find("the UID of an event before it"), std::string::npos);
    EXPECT_EQ(r.skipped[1].line, 20); // the repeating event whose days were changed
    EXPECT_NE(r.skipped[1].what.find("RECURRENCE-ID"), std::string::npos);
    // The change event starts at 25, with UID 26 and RECURRENCE-ID 27. Its sentence names the
    // RECURRENCE-ID line rather than its BEGIN.
    EXPECT_EQ(r.skipped[2].line, 27); // the change itself
    EXPECT_NE(r.skipped[2].what.find("changes one day"), std::string::npos);
}

struct AlarmCase {
    const char* name;
    std::vector<std::string> alarm; // between BEGIN:VALARM and END:VALARM
    bool timed;
    // Left at its default, When::None, when the reminder is expected to be refused while the event
    // is still taken.
    Reminder expected;   // None when left out
    int skippedLine = 0; // the line named when left out
    std::string words;
};

TEST(EventsFileForeign, RemindersTakenOrLeftOutNeverTakenWrongly)
{
    // BEGIN:VALARM is line 8, the first line inside it 9.
    const std::vector<AlarmCase> cases = {
        {"15 minutes before", {"ACTION:DISPLAY", "TRIGGER:-PT15M"}, true, {.when = When::Before, .minutesBefore = 15}},
        {"a day before", {"ACTION:DISPLAY", "TRIGGER:-P1D"}, false, {.when = When::Before, .minutesBefore = 1440}},
        {"a week before, audio",
         {"ACTION:AUDIO", "TRIGGER:-P1W"},
         false,
         {.when = When::Before, .minutesBefore = 10080}},
        {"1 day 2 hours before", {"TRIGGER:-P1DT2H"}, true, {.when = When::Before, .minutesBefore = 1560}},
        {"at the start, explicit", {"TRIGGER;RELATED=START:PT0S"}, true, {.when = When::AtTime}},
        {"an evening the file marks",
         {"TRIGGER:-PT4H", "X-ZELVO-EVENING:20:00"},
         false,
         {.when = When::EveningBefore, .eveningAt = 20 * 60}},
        {"its mark wins over the trigger",
         {"TRIGGER:-PT15M", "X-ZELVO-EVENING:SUNSET"},
         false,
         {.when = When::EveningBefore}},
        {"after the start", {"TRIGGER:PT5M"}, true, {}, 9, "after the event begins"},
        {"from the end", {"TRIGGER;RELATED=END:-PT5M"}, true, {}, 9, "event's end"},
        {"at a fixed time", {"TRIGGER;VALUE=DATE-TIME:20250101T090000Z"}, true, {}, 9, "fixed date and time"},
        {"to the second", {"TRIGGER:-PT30S"}, true, {}, 9, "to the second"},
        {"unreadable", {"TRIGGER:-PT1Q"}, true, {}, 9, "cannot be read"},
        {"no trigger", {"ACTION:DISPLAY"}, true, {}, 8, "no time"},
        {"a bad evening", {"TRIGGER:-PT4H", "X-ZELVO-EVENING:25:00"}, false, {}, 10, "\"25:00\""},
        {"an evening before a timed event", {"X-ZELVO-EVENING:20:00"}, true, {}, 8, "all-day"},
    };
    for (const AlarmCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A timed or an all-day start, chosen by the case. An evening mark is refused on a timed
        // event.
        std::vector<std::string> body = {"BEGIN:VEVENT", "UID:f", "SUMMARY:F",
                                         c.timed ? "DTSTART:20250303T100000" : "DTSTART;VALUE=DATE:20250303",
                                         "BEGIN:VALARM"};
        body.insert(body.end(), c.alarm.begin(), c.alarm.end());
        body.insert(body.end(), {"END:VALARM", "END:VEVENT"});
        const ReadResult r = ReadEvents(Wrap(body), Calendars{});
        // The event is taken whether or not its reminder is. Only the reminder can be left out.
        ASSERT_EQ(r.book.events.size(), 1u); // the event itself is right either way
        EXPECT_EQ(r.book.events[0].reminder, c.expected);
        // A refused alarm leaves one sentence that names its line.
        if (c.expected.when == When::None) {
            ASSERT_EQ(r.skipped.size(), 1u);
            EXPECT_EQ(r.skipped[0].line, c.skippedLine) << r.skipped[0].what;
            EXPECT_NE(r.skipped[0].what.find(c.words), std::string::npos) << r.skipped[0].what;
            // The sentence must also say that the event was still imported.
            EXPECT_NE(r.skipped[0].what.find("imported without it"), std::string::npos) << r.skipped[0].what;
        } else {
            EXPECT_TRUE(r.skipped.empty()) << r.skipped.front().what;
        }
    }
}

TEST(EventsFileForeign, ObservanceReminders)
{
    const std::string text = Wrap({
        "BEGIN:X-ZELVO-OBSERVANCE",
        "X-ZELVO-ID:ashura",
        "BEGIN:VALARM",
        "TRIGGER:-PT6H",
        "X-ZELVO-EVENING:SUNSET",
        "END:VALARM",
        "END:X-ZELVO-OBSERVANCE", // 4..10
        "BEGIN:X-ZELVO-OBSERVANCE",
        "X-ZELVO-ID:purim",
        "BEGIN:VALARM",
        "TRIGGER:PT0S",
        "END:VALARM",
        "END:X-ZELVO-OBSERVANCE", // 11..16
        "BEGIN:X-ZELVO-OBSERVANCE",
        "X-ZELVO-ID:ashura",
        "BEGIN:VALARM",
        "TRIGGER:PT0S",
        "END:VALARM",
        "END:X-ZELVO-OBSERVANCE", // 17..22
        "BEGIN:X-ZELVO-OBSERVANCE",
        "X-ZELVO-ID:arafah",
        "END:X-ZELVO-OBSERVANCE", // 23..25
    });
    const ReadResult r = ReadEvents(text, Calendars{});
    // Only the first ashura is kept: purim is not a known observance, the second ashura repeats an
    // id already given, and arafah has no VALARM.
    EXPECT_EQ(r.book.observances, (std::vector<ObservanceReminder>{{"ashura", {.when = When::EveningBefore}}}));
    ASSERT_EQ(r.skipped.size(), 3u);
    EXPECT_EQ(r.skipped[0].line, 12);
    EXPECT_NE(r.skipped[0].what.find("\"purim\""), std::string::npos);
    EXPECT_EQ(r.skipped[1].line, 17);
    EXPECT_NE(r.skipped[1].what.find("given before it"), std::string::npos);
    EXPECT_EQ(r.skipped[2].line, 23);
    EXPECT_NE(r.skipped[2].what.find("no reminder"), std::string::npos);
}

// ------------------------------------------------------------ time zones

class LocalZone {
public:
    // Sets TZ for the scope and calls tzset so that local-time conversions follow it. The old
    // value is copied first, since setenv may change the string getenv returned.
    explicit LocalZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Restores the earlier TZ, or unsets it if there was none, then calls tzset again so later
    // tests see the machine's zone.
    ~LocalZone()
    {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(EventsFileZones, UtcAndZonedTimesBecomeLocalWallTime)
{
    // In POSIX TZ the offset counts hours west of UTC, so -3 is three hours east.
    const LocalZone riyadh("<+03>-3"); // UTC+3 all year, needing no zone database
    // A zone of the file's own with a constant +05:30. In it, 10:00 is 04:30 UTC, which is 07:30
    // under UTC+3.
    const std::vector<std::string> zone = {
        "BEGIN:VTIMEZONE",    "TZID:Custom Zone", "BEGIN:STANDARD", "DTSTART:19700101T000000",
        "TZOFFSETFROM:+0530", "TZOFFSETTO:+0530", "END:STANDARD",   "END:VTIMEZONE"};
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        Fields day;
        std::int32_t minutes;
        std::optional<DaySerial> until;
    };
    // UTC 22:00 on 1 March plus three hours is 01:00 on 2 March, so the day moves and the minutes
    // are 60. UTC 10:00 becomes 13:00, that is 780 minutes.
    const std::vector<Case> cases = {
        {"floating stays as written", {"DTSTART:20250301T220000"}, {2025, 3, 1}, 22 * 60, {}},
        {"UTC late in the evening is the next day here", {"DTSTART:20250301T220000Z"}, {2025, 3, 2}, 60, {}},
        {"the file's own zone", {"DTSTART;TZID=\"Custom Zone\":20250301T100000"}, {2025, 3, 1}, 7 * 60 + 30, {}},
        {"UTC zone by name", {"DTSTART;TZID=UTC:20250301T100000"}, {2025, 3, 1}, 13 * 60, {}},
        // UNTIL 08:00 UTC is 11:00 here, before the 13:00 of the 15th's occurrence.
        {"a UTC UNTIL before that day's time",
         {"DTSTART:20250301T100000Z", "RRULE:FREQ=WEEKLY;UNTIL=20250315T080000Z"},
         {2025, 3, 1},
         13 * 60,
         Day(2025, 3, 14)},
        {"a UTC UNTIL after it",
         {"DTSTART:20250301T100000Z", "RRULE:FREQ=WEEKLY;UNTIL=20250315T110000Z"},
         {2025, 3, 1},
         13 * 60,
         Day(2025, 3, 15)},
    };
    // Each case puts its lines into a VEVENT after the custom zone, so the TZID it names is
    // defined in the same file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> body = zone;
        body.insert(body.end(), {"BEGIN:VEVENT", "UID:z"});
        body.insert(body.end(), c.lines.begin(), c.lines.end());
        body.push_back("END:VEVENT");
        const ReadResult r = ReadEvents(Wrap(body), Calendars{});
        EXPECT_TRUE(r.skipped.empty()) << r.skipped.front().what;
        ASSERT_EQ(r.book.events.size(), 1u);
        EXPECT_EQ(r.book.events[0].start, c.day);
        EXPECT_EQ(r.book.events[0].minutes, c.minutes);
        // UNTIL is kept as a local day. It is the day before the last weekly occurrence when the
        // UTC end falls before that day's local time, and that day itself when it falls after.
        EXPECT_EQ(r.book.events[0].repeat.until, c.until);
    }
}

// ------------------------------------------------------------ broken files

TEST(EventsFileBroken, NotICalendarAtAllNamesTheLine)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Line 1: "},
        {"hello\r\nworld\r\n", "Line 1: "},
        {"\n\n<html><body>not a calendar</body></html>\n", "Line 3: "},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "Line 1: "},
        {"BEGIN:VEVENT\r\nEND:VEVENT\r\n", "Line 1: "},
    };
    for (const auto& [text, start] : cases) {
        try {
            ReadEvents(text, Calendars{});
            // Reached only if ReadEvents returned without throwing.
            ADD_FAILURE() << "taken: " << text;
        } catch (const IcsError& e) {
            // Only the "Line N: " opening of the sentence is checked.
            EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
        }
    }
}

TEST(EventsFileBroken, EveryCutOfAGoodFileReadsOrRefusesWithoutCrashing)
{
    EventsBook book;
    for (const RoundTrip& c : RoundTrips())
        if (c.method == HijriMethod::UmmAlQura)
            book.events.push_back(c.event);
    book.observances = {{"ashura", {.when = When::AtTime}}};
    const Calendars calendars;
    const std::string text = WriteEvents(book, calendars, kStamp);
    std::size_t readable = 0;
    // Cuts at every third byte, from the empty text up to the whole file, the end included.
    for (std::size_t cut = 0; cut <= text.size(); cut += 3) {
        std::string broken = text.substr(0, cut);
        // And the same with a byte spoiled in the middle.
        std::string spoiled = text;
        // The spoiled byte is placed at the cut. When the cut equals the size it wraps round to
        // the first byte.
        spoiled[cut % text.size()] = ':';
        for (const std::string& t : {broken, spoiled}) {
            try {
                const ReadResult r = ReadEvents(t, calendars);
                // Counts the texts that were read, including ones with skipped parts.
                ++readable;
                for (const Event& e : r.book.events)
                    EXPECT_EQ(zelvo::model::EventProblem(e), std::nullopt);
                for (const zelvo::ics::Skipped& s : r.skipped)
                    EXPECT_EQ(s.what.rfind("Line " + std::to_string(s.line) + ": ", 0), 0u) << s.what;
            } catch (const IcsError&) {
            }
        }
    }
    // There are about 2 × (size / 3 + 1) texts, so more than half of them must read rather than be
    // refused.
    EXPECT_GT(readable, text.size() / 3);
}

// ------------------------------------------------------------ size

EventsBook ManyEvents(int n, std::size_t noteSize)
{
    // Cycles through the round-trip cases, so the ten thousand events cover every kind of rule and
    // reminder.
    const std::vector<RoundTrip> kinds = RoundTrips();
    EventsBook book;
    for (int i = 0; i < n; ++i) {
        Event e = kinds[static_cast<std::size_t>(i) % kinds.size()].event;
        // The index makes every UID distinct, because the cases' own UIDs would repeat every few
        // dozen events.
        e.uid = "event-" + std::to_string(i) + "@example.org";
        e.title = "حدث " + std::to_string(i);
        // A note of one letter repeated, a to z by index. With noteSize 0 the notes are empty.
        e.note = std::string(noteSize, static_cast<char>('a' + i % 26));
        book.events.push_back(std::move(e));
    }
    return book;
}

TEST(EventsFileSize, TenThousandEventsAndTenMegabytes)
{
    using Clock = std::chrono::steady_clock;
    // Whole milliseconds of a steady-clock interval.
    const auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
    const Calendars calendars;
    // Once with empty notes, and once with 1000-byte notes to reach the size in the test's name.
    for (const std::size_t noteSize : {std::size_t{0}, std::size_t{1000}}) {
        const EventsBook book = ManyEvents(10000, noteSize);
        const auto t0 = Clock::now();
        const std::string text = WriteEvents(book, calendars, kStamp);
        const auto t1 = Clock::now();
        const ReadResult back = ReadEvents(text, calendars);
        const auto t2 = Clock::now();
        std::printf("10000 events, %zu bytes: written in %lld ms, read in %lld ms\n", text.size(),
                    static_cast<long long>(ms(t1 - t0)), static_cast<long long>(ms(t2 - t1)));
        if (noteSize > 0) {
            // The notes alone add 10000 × 1000 = 10,000,000 bytes, so with the rest of each event
            // the file passes ten million.
            EXPECT_GT(text.size(), 10u * 1000 * 1000);
        }
        EXPECT_TRUE(back.skipped.empty());
        // Even at this size, the book must read back exactly as it was written.
        EXPECT_EQ(back.book, book);
        // Far from the seconds a user would wait on, on a shared machine too.
        EXPECT_LT(ms(t2 - t0), 30000);
    }
}

// ------------------------------------------------------------ expanded

TEST(EventsFileExpanded, EachDayAnEventOfItsOwn)
{
    const Calendars calendars;
    // A Hijri-yearly event with a reminder at 20:00 the evening before, which every expanded day
    // must keep.
    Event ramadan = With(Base("ramadan", H, {1446, 9, 1}), {.every = Repeat::HijriYearly});
    ramadan.reminder = {.when = When::EveningBefore, .eveningAt = 20 * 60};
    const Event weekly = With(Base("weekly", G, {2026, 2, 2}), {.every = Repeat::Weekly, .count = 3});
    // The book also holds an ashura observance reminder.
    const EventsBook book{{ramadan, weekly}, {{"ashura", {.when = When::AtTime}}}};
    // Expanded over 2025 and 2026: each occurrence in the window is written as a dated event of
    // its own.
    const std::string text = zelvo::ics::WriteExpanded(book, calendars, Day(2025, 1, 1), Day(2026, 12, 31), kStamp);
    const Component parsed = ParsedByLibical(text);
    ASSERT_NE(parsed, nullptr);
    // The expanded file holds no rules and no observance components, only plain events.
    EXPECT_TRUE(LinesStarting(text, "RRULE").empty());
    EXPECT_TRUE(LinesStarting(text, "BEGIN:X-ZELVO-OBSERVANCE").empty());
    std::vector<std::string> uids;
    std::vector<std::string> days;
    int alarms = 0;
    for (icalcomponent* e = icalcomponent_get_first_component(parsed.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(parsed.get(), ICAL_VEVENT_COMPONENT)) {
        // UID and start are collected in the order libical finds the VEVENTs, which is the order
        // they were written in.
        uids.push_back(icalcomponent_get_uid(e));
        days.push_back(icaltime_as_ical_string(icalcomponent_get_dtstart(e)));
        // Counts only the alarms inside the VEVENTs.
        alarms += icalcomponent_count_components(e, ICAL_VALARM_COMPONENT);
    }
    // 1 Ramadan 1446 and 1447 by Umm al-Qura: 1 March 2025 and 18 February 2026.
    EXPECT_EQ(uids, (std::vector<std::string>{"ramadan-20250301", "ramadan-20260218", "weekly-20260202",
                                              "weekly-20260209", "weekly-20260216"}));
    // The UIDs are the event's UID plus its day as YYYYMMDD. Events come in book order, and each
    // one's days in date order.
    EXPECT_EQ(days, (std::vector<std::string>{"20250301", "20260218", "20260202", "20260209", "20260216"}));
    // Two alarms, one for each Ramadan day. The weekly event has no reminder, and the ashura
    // reminder adds no VEVENT here.
    EXPECT_EQ(alarms, 2);
    // The same text on the next export: the UIDs do not depend on when it is made.
    EXPECT_EQ(zelvo::ics::WriteExpanded(book, calendars, Day(2025, 1, 1), Day(2026, 12, 31), kStamp), text);
}

// ------------------------------------------------------------ files

TEST(EventsFileSave, SavedWholeAndLoadedBack)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "events_file_save";
    // The folder is emptied first, so that the count of entries at the end is exact.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "events.ics").string();
    EventsBook book;
    book.events.push_back(With(Base("a", H, {1447, 9, 30}), {.every = Repeat::HijriYearly}));
    book.observances = {{"ashura", {.when = When::AtTime}}};
    const Calendars calendars;
    // On success SaveEvents returns an empty string. On failure it returns a sentence.
    EXPECT_EQ(zelvo::ics::SaveEvents(path, book, calendars, kStamp), "");
    // LoadEvents returns the file's text, which is then read as any other text.
    EXPECT_EQ(ReadEvents(zelvo::ics::LoadEvents(path), calendars).book, book);

    // A folder that is not there: a sentence naming the file, and the old file kept.
    const std::string nowhere = (dir / "missing" / "events.ics").string();
    const std::string why = zelvo::ics::SaveEvents(nowhere, book, calendars, kStamp);
    EXPECT_EQ(why.rfind("Could not save the events file \"" + nowhere + "\": ", 0), 0u) << why;
    // The failed save creates no file at that path.
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    // Saving over a folder fails and leaves it as it was.
    std::filesystem::create_directories(dir / "a-folder.ics");
    EXPECT_NE(zelvo::ics::SaveEvents((dir / "a-folder.ics").string(), book, calendars, kStamp), "");
    // The folder in the way stays a folder.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a-folder.ics"));
    std::filesystem::directory_iterator entries(dir);
    // Only events.ics and a-folder.ics are left, so neither failed save left a temporary file
    // behind.
    EXPECT_EQ(std::distance(entries, std::filesystem::directory_iterator()), 2); // no temporary file left

    try {
        // Loading a file that is not there must throw rather than return empty text.
        zelvo::ics::LoadEvents(nowhere);
        ADD_FAILURE() << "read a file that is not there";
    } catch (const IcsError& e) {
        // The error sentence names the path it could not read.
        EXPECT_NE(std::string(e.what()).find(nowhere), std::string::npos) << e.what();
    }
}

} // namespace
