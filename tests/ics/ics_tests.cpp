// The iCalendar export read back with libical's own parser: every event on
// the days an independent statement of the rules gives, all-day with an
// exclusive end, bilingual, with UIDs that stay the same from one export to
// the next; and the atomic save, which leaves nothing behind when it fails.
#include "ics/IcsExport.h"
#include "model/HolidayRules.h"

#include "support/HolidayReference.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using zelvo::Calendar;
using zelvo::DaySerial;
using zelvo::HijriMethod;
using zelvo::model::ObservanceSet;

struct Parsed {
    std::string uid, summary, description;
    DaySerial start, end; // end exclusive
    bool allDay = false;
};

DaySerial SerialOf(const icaltimetype& t) { return Calendar::gregorian().serial(t.year, t.month, t.day); }

std::vector<Parsed> Parse(const std::string& text)
{
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(icalparser_parse_string(text.c_str()),
                                                                      icalcomponent_free);
    EXPECT_NE(calendar, nullptr);
    if (!calendar)
        return {};
    EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    const auto property = [&](icalproperty_kind kind) -> std::string {
        icalproperty* p = icalcomponent_get_first_property(calendar.get(), kind);
        return p ? icalproperty_get_value_as_string(p) : "";
    };
    EXPECT_EQ(property(ICAL_VERSION_PROPERTY), "2.0");
    EXPECT_NE(property(ICAL_PRODID_PROPERTY).find("Zelvo Calendar"), std::string::npos);
    std::vector<Parsed> events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        // libical marks what breaks RFC 5545 with X-LIC-ERROR properties.
        EXPECT_EQ(icalcomponent_count_errors(e), 0);
        const icaltimetype start = icalcomponent_get_dtstart(e);
        const icaltimetype end = icalcomponent_get_dtend(e);
        EXPECT_FALSE(icaltime_is_null_time(icalcomponent_get_dtstamp(e)));
        events.push_back({icalcomponent_get_uid(e), icalcomponent_get_summary(e), icalcomponent_get_description(e),
                          SerialOf(start), SerialOf(end), start.is_date == 1 && end.is_date == 1});
    }
    return events;
}

// Where each observance falls, stated again for the test.
const std::map<std::string, std::pair<int, int>> kObservedOn = {
    {"islamic-new-year", {1, 1}}, {"ashura", {1, 10}},       {"mawlid", {3, 12}},         {"isra-miraj", {7, 27}},
    {"mid-shaban", {8, 15}},      {"ramadan-start", {9, 1}}, {"laylat-al-qadr", {9, 27}}, {"eid-al-fitr", {10, 1}},
    {"arafah", {12, 9}},          {"eid-al-adha", {12, 10}},
};

// The expected events of these years: UID to first day and exclusive end.
std::map<std::string, std::pair<DaySerial, DaySerial>> Expected(const Calendar& hijri, int from, int to,
                                                                const ObservanceSet& on)
{
    std::map<std::string, std::pair<DaySerial, DaySerial>> expected;
    const auto uid = [](const std::string& id, int year) {
        return id + "-" + std::to_string(year) + "@zelvo-calendar";
    };
    for (int year = from; year <= to; ++year) {
        for (const auto& [id, date] : kObservedOn) {
            if (on.contains(id)) {
                const DaySerial day = hijri.serial(year, date.first, date.second);
                expected[uid(id, year)] = {day, day + 1};
            }
        }
        if (on.contains("white-days")) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 13; day <= 15; ++day) {
                    char name[32];
                    std::snprintf(name, sizeof name, "white-days-%d-%02d-%02d", year, month, day);
                    const DaySerial d = hijri.serial(year, month, day);
                    expected[std::string(name) + "@zelvo-calendar"] = {d, d + 1};
                }
            }
        }
        // The holiday periods: from the core, as far as the reference marks.
        const struct {
            const char* id;
            int fromMonth, fromDay, toMonth, toDay;
        } periods[] = {{"eid-al-fitr-holiday", 9, 25, 10, 5}, {"eid-al-adha-holiday", 12, 5, 12, 15}};
        for (const auto& p : periods) {
            DaySerial first = hijri.serial(year, p.fromMonth, p.fromDay);
            DaySerial last = hijri.serial(year, p.toMonth, p.toDay);
            while (testsupport::IsHolidayReference(hijri, first - 1))
                --first;
            while (testsupport::IsHolidayReference(hijri, last + 1))
                ++last;
            expected[uid(p.id, year)] = {first, last + 1};
        }
    }
    return expected;
}

ObservanceSet Everything()
{
    ObservanceSet all;
    for (const auto& o : zelvo::model::AllObservances())
        all.emplace(o.id);
    return all;
}

TEST(IcsExport, EveryEventOnItsDaysInEveryCalendar)
{
    const struct {
        Calendar hijri;
        int from, to;
        ObservanceSet on;
    } cases[] = {
        {Calendar::hijri(), 1440, 1470, zelvo::model::DefaultObservances()},
        {Calendar::hijri(HijriMethod::UmmAlQura, 1), 1445, 1450, Everything()},
        {Calendar::hijri(HijriMethod::TabularFriday, -2), 1, 3, {"eid-al-fitr", "white-days"}},
        {Calendar::hijri(HijriMethod::TabularThursday), 2449, 2451, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " shift " + std::to_string(c.hijri.shift()));
        const auto events = Parse(zelvo::ics::ToICalendar(zelvo::ics::HolidayEvents(c.hijri, c.from, c.to, c.on), 0));
        const auto expected = Expected(c.hijri, c.from, c.to, c.on);
        std::set<std::string> seen;
        for (const Parsed& e : events) {
            SCOPED_TRACE(e.uid);
            EXPECT_TRUE(seen.insert(e.uid).second) << "UID twice";
            EXPECT_TRUE(e.allDay);
            const auto want = expected.find(e.uid);
            ASSERT_NE(want, expected.end()) << "unexpected event";
            EXPECT_EQ(e.start, want->second.first);
            EXPECT_EQ(e.end, want->second.second);
            // The grid marks exactly these days of a holiday period.
            if (e.uid.find("-holiday-") != std::string::npos) {
                for (DaySerial d = e.start - 1; d <= e.end; ++d)
                    EXPECT_EQ(zelvo::model::IsHoliday(c.hijri.fields(d), zelvo::weekdayOf(d)),
                              d >= e.start && d < e.end)
                        << d;
            }
            EXPECT_NE(e.summary.find(" — "), std::string::npos) << e.summary;
            EXPECT_NE(e.description.find(" AH"), std::string::npos) << e.description;
            EXPECT_NE(e.description.find("sighting of the moon"), std::string::npos) << e.description;
            EXPECT_NE(e.description.find("هـ"), std::string::npos) << e.description;
        }
        EXPECT_EQ(seen.size(), expected.size());
    }
}

TEST(IcsExport, SummaryAndDescriptionOfKnownEvents)
{
    const auto events = Parse(zelvo::ics::ToICalendar(
        zelvo::ics::HolidayEvents(Calendar::hijri(), 1446, 1446, {"eid-al-fitr", "laylat-al-qadr", "white-days"}), 0));
    std::map<std::string, Parsed> byUid;
    for (const Parsed& e : events)
        byUid[e.uid] = e;
    EXPECT_EQ(byUid["eid-al-fitr-1446@zelvo-calendar"].summary, "Eid al-Fitr — عيد الفطر");
    EXPECT_EQ(byUid["eid-al-fitr-1446@zelvo-calendar"].description,
              "1 Shawwal 1446 AH, by the Umm al-Qura calendar. Dates may move with the sighting of the moon.\n"
              "١ شوال ١٤٤٦ هـ. قد تتغير التواريخ بحسب رؤية الهلال.");
    EXPECT_NE(byUid["laylat-al-qadr-1446@zelvo-calendar"].description.find("27 Ramadan 1446 AH (as commonly marked)"),
              std::string::npos);
    EXPECT_EQ(byUid["white-days-1446-09-14@zelvo-calendar"].summary, "White days — الأيام البيض");
    // 1446's Eid al-Fitr period reaches on from Thursday 5 Shawwal to the Friday.
    EXPECT_NE(byUid["eid-al-fitr-holiday-1446@zelvo-calendar"].description.find(
                  "From 25 Ramadan to 6 Shawwal 1446 AH: the holiday of 25 Ramadan to 5 Shawwal with the days that "
                  "join it to the weekend"),
              std::string::npos)
        << byUid["eid-al-fitr-holiday-1446@zelvo-calendar"].description;
}

TEST(IcsExport, TextIsTheSameBarTheStampAndFoldedAt75Octets)
{
    const auto events = zelvo::ics::HolidayEvents(Calendar::hijri(), 1446, 1448, Everything());
    const std::string first = zelvo::ics::ToICalendar(events, 1'700'000'000);
    const std::string again =
        zelvo::ics::ToICalendar(zelvo::ics::HolidayEvents(Calendar::hijri(), 1446, 1448, Everything()), 1'800'000'000);
    const auto withoutStamps = [](const std::string& text) {
        std::istringstream in(text);
        std::string line, kept;
        int stamps = 0;
        while (std::getline(in, line)) {
            if (line.rfind("DTSTAMP:", 0) == 0)
                ++stamps;
            else
                kept += line + "\n";
        }
        EXPECT_EQ(stamps, 3 * 46 + 3 * 2);
        return kept;
    };
    EXPECT_NE(first, again);
    EXPECT_EQ(withoutStamps(first), withoutStamps(again));
    EXPECT_NE(first.find("DTSTAMP:20231114T221320Z\r\n"), std::string::npos);

    // Every line ends in CRLF, holds at most 75 octets, and is not cut inside
    // a UTF-8 character (a continuation line starts with a blank, then a
    // character's first byte).
    std::size_t start = 0;
    while (start < first.size()) {
        const std::size_t end = first.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line without CRLF";
        const std::string line = first.substr(start, end - start);
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        if (!line.empty() && line[0] == ' ' && line.size() > 1) {
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
        }
        if (!line.empty()) {
            EXPECT_NE(static_cast<unsigned char>(line.back()) & 0xE0, 0xC0) << "cut after a lead byte: " << line;
        }
        start = end + 2;
    }
}

TEST(IcsExport, YearsBeyondWhatAFileCanHoldAreRefused)
{
    const Calendar hijri = Calendar::hijri(HijriMethod::TabularFriday);
    EXPECT_THROW(zelvo::ics::HolidayEvents(hijri, 0, 2, {}), zelvo::RangeError);
    // AH 2451 ends in July 3000; AH 2452's holidays fall in 3001, after the
    // last day libical writes.
    EXPECT_NO_THROW(zelvo::ics::HolidayEvents(hijri, 2451, 2451, Everything()));
    try {
        zelvo::ics::HolidayEvents(hijri, 2451, 2452, {});
        ADD_FAILURE() << "AH 2452 was exported";
    } catch (const zelvo::CalendarError& e) {
        EXPECT_NE(std::string(e.what()).find("AH 2452 reaches past 31 December 3000"), std::string::npos) << e.what();
    }
}

class AtomicSave : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zelvo-ics-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::set<std::string> Files()
    {
        std::set<std::string> names;
        if (DIR* d = opendir(dir.c_str())) {
            while (const dirent* entry = readdir(d)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.insert(name);
            }
            closedir(d);
        }
        return names;
    }
    std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
};

TEST_F(AtomicSave, WritesTheWholeTextAndReplacesAnOldFile)
{
    const std::string file = dir + "/holidays.ics";
    zelvo::ics::SaveAtomically(file, "first");
    EXPECT_EQ(Read(file), "first");
    const std::string text = zelvo::ics::ToICalendar(zelvo::ics::HolidayEvents(Calendar::hijri(), 1400, 1500, {}), 0);
    zelvo::ics::SaveAtomically(file, text);
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(Files(), std::set<std::string>{"holidays.ics"});
}

TEST_F(AtomicSave, AFailureSaysWhyAndLeavesNothing)
{
    // Root can write into any folder, so these fail for reasons that stop root
    // too: a folder that is a regular file, and /proc.
    std::ofstream(dir + "/plain") << "not a folder";
    for (const std::string& file :
         {dir + "/plain/holidays.ics", std::string("/proc/zelvo-holidays.ics"), dir + "/missing/holidays.ics"}) {
        SCOPED_TRACE(file);
        try {
            zelvo::ics::SaveAtomically(file, "text");
            ADD_FAILURE() << "saved";
        } catch (const zelvo::ics::IcsError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Could not save the calendar file \"" + file + "\": ", 0), 0u)
                << e.what();
        }
        EXPECT_EQ(Files(), std::set<std::string>{"plain"});
        EXPECT_EQ(Read(dir + "/plain"), "not a folder");
    }
}

TEST_F(AtomicSave, AWriteThatFailsMidwayKeepsTheOldFile)
{
    // A file size limit stops root's writes too, with EFBIG partway, as a full
    // disk would with ENOSPC; the signal it raises is ignored meanwhile.
    const std::string file = dir + "/holidays.ics";
    zelvo::ics::SaveAtomically(file, "the old export");
    const std::string text = zelvo::ics::ToICalendar(zelvo::ics::HolidayEvents(Calendar::hijri(), 1400, 1500, {}), 0);
    ASSERT_GT(text.size(), 65536u);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    try {
        zelvo::ics::SaveAtomically(file, text);
    } catch (const zelvo::ics::IcsError& e) {
        error = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(error.find("Could not save the calendar file"), std::string::npos) << error;
    EXPECT_EQ(Read(file), "the old export");
    EXPECT_EQ(Files(), std::set<std::string>{"holidays.ics"});
}

} // namespace
