// Writes a fixed book of events for events_file_readback.py, which reads it
// with python3-icalendar: FOLDER/events.ics (the rules) and
// FOLDER/expanded.ics (each day of 2026 to 2030), under the civil tabular
// calendar, whose dates the script works out from the textbook formula.
#include "ics/EventsFile.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    using namespace zelvo;
    using model::Event;
    using model::MissingDay;
    using model::Reminder;
    using model::Repeat;
    if (argc != 2) {
        std::fprintf(stderr, "Usage: events_file_writer FOLDER\n");
        return 2;
    }
    try {
        model::Calendars calendars;
        calendars.hijri = Calendar::hijri(HijriMethod::TabularFriday);
        const auto event = [](std::string uid, CalendarKind calendar, Fields start, model::RepeatRule rule) {
            Event e;
            e.uid = std::move(uid);
            e.title = e.uid;
            e.calendar = calendar;
            e.start = start;
            e.repeat = rule;
            return e;
        };
        const auto gregorian = [](int y, int m, int d) { return Calendar::gregorian().serial(y, m, d); };

        Event ramadan = event("ramadan", CalendarKind::Hijri, {1447, 9, 1}, {});
        ramadan.repeat.every = Repeat::HijriYearly;
        ramadan.title = "رمضان — Ramadan";
        ramadan.reminder = {Reminder::When::EveningBefore, 0, 20 * 60};

        Event dhuAlHijjah30 = event("dhu-al-hijjah-30", CalendarKind::Hijri, {1447, 12, 30}, {});
        dhuAlHijjah30.repeat.every = Repeat::HijriYearly;
        dhuAlHijjah30.repeat.missingDay = MissingDay::Skip;

        Event fortnight = event("fortnight", CalendarKind::Gregorian, {2026, 3, 2}, {});
        fortnight.repeat.every = Repeat::Weekly;
        fortnight.repeat.interval = 2;
        fortnight.repeat.count = 5;
        fortnight.minutes = 8 * 60 + 5;
        fortnight.reminder = {Reminder::When::Before, 15, {}};

        Event monthly = event("monthly-15", CalendarKind::Gregorian, {2026, 1, 15}, {});
        monthly.repeat.every = Repeat::GregorianMonthly;
        monthly.repeat.interval = 2;
        monthly.repeat.until = gregorian(2027, 1, 1);

        Event yearly = event("yearly", CalendarKind::Gregorian, {2026, 3, 15}, {});
        yearly.repeat.every = Repeat::GregorianYearly;
        yearly.repeat.count = 4;
        yearly.note = "A note, with a comma; a semicolon\nand a second line";

        Event leap = event("leap", CalendarKind::Gregorian, {2024, 2, 29}, {});
        leap.repeat.every = Repeat::GregorianYearly;

        const ics::EventsBook book{{ramadan, dhuAlHijjah30, fortnight, monthly, yearly, leap},
                                   {{"ashura", {Reminder::When::AtTime, 0, {}}}}};
        const std::int64_t stamp = 1767225600; // 1 January 2026 00:00 UTC
        const std::string folder = argv[1];
        if (const std::string why = ics::SaveEvents(folder + "/events.ics", book, calendars, stamp); !why.empty()) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        ics::SaveAtomically(folder + "/expanded.ics",
                            ics::WriteExpanded(book, calendars, gregorian(2026, 1, 1), gregorian(2030, 12, 31), stamp));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
