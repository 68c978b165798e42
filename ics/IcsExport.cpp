/*
 * Turns a span of Hijri years' holiday periods and observances into all-day events, writes them as
 * iCalendar text through libical, and saves text whole. HolidayEvents builds the list year by
 * year, with periods before observances, and refuses any year whose last DTEND would pass the last
 * writable Gregorian day. ToICalendar owns the VCALENDAR through a unique_ptr, gives every VEVENT
 * the same DTSTAMP, and refolds libical's output into lines of at most 75 octets. SaveAtomically
 * passes the text to ui::SaveWhole and turns its reason into an IcsError.
 */
#include "ics/IcsExport.h"

#include "calendar/Methods.h"
#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "model/DateConversion.h"
#include "model/HolidayPeriods.h"
#include "ui/SaveFile.h"

#include <QByteArray>
#include <QString>

#include <libical/ical.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace zelvo::ics {
namespace {

// Ends every UID built here, after the id, the Hijri year and, where needed, the Hijri month and
// day.
constexpr std::string_view kUidDomain = "@zelvo-calendar";

// The method's iCalendar name, with any shift after it. A shift of 2 gives ", moved by +2 days",
// and a shift of -1 gives ", moved by -1 day", because std::to_string already writes the minus
// sign.
std::string methodName(const Calendar& hijri)
{
    std::string name(MethodOf(hijri.method()).ics);
    if (hijri.shift() != 0) {
        name += hijri.shift() > 0 ? ", moved by +" : ", moved by ";
        name += std::to_string(hijri.shift()) + (hijri.shift() == 1 || hijri.shift() == -1 ? " day" : " days");
    }
    return name;
}

std::string summaryOf(std::string_view english, std::string_view arabic)
{
    return std::string(english) + " — " + std::string(arabic);
}

constexpr std::string_view kMoonNote = "Dates may move with the sighting of the moon.";
constexpr std::string_view kMoonNoteArabic = "قد تتغير التواريخ بحسب رؤية الهلال.";

// The UID is the id and the Hijri year, such as "<id>-1446". An observance with hijriMonth 0 or a
// span of days adds "-MM-DD", so that each of its days in one year keeps a UID of its own. It is a
// one-day event on o.serial.
Event observanceEvent(const Calendar& hijri, const model::Occurrence& o)
{
    const model::Observance& what = *o.observance;
    Event e;
    e.uid = std::string(what.id) + "-" + std::to_string(o.hijri.year);
    // One that comes more than once a year needs its day in the UID too.
    if (what.hijriMonth == 0 || what.firstDay != what.lastDay)
        e.uid += "-" + FormatInteger(o.hijri.month, "00") + "-" + FormatInteger(o.hijri.day, "00");
    e.uid += kUidDomain;
    e.summary = summaryOf(what.english, what.arabic);
    e.description = model::EnglishDate(CalendarKind::Hijri, o.hijri) + " AH";
    if (!what.note.empty())
        e.description += " (" + std::string(what.note) + ")";
    e.description += ", by " + methodName(hijri) + ". " + std::string(kMoonNote) + "\n" +
                     model::ArabicDate(CalendarKind::Hijri, o.hijri) + " هـ. " + std::string(kMoonNoteArabic);
    e.first = e.last = o.serial;
    return e;
}

// Gives one event per period id and Hijri year, since the UID holds only coreFirst's year. The
// description names the holiday's own days whenever the event's ends were stretched.
Event periodEvent(const Calendar& hijri, const model::HolidayPeriod& p)
{
    const Fields from = hijri.fields(p.first);
    const Fields to = hijri.fields(p.last);
    const auto dayMonth = [](const Fields& f) {
        return std::to_string(f.day) + " " + std::string(EnglishMonthName(CalendarKind::Hijri, f.month));
    };
    const auto dayMonthArabic = [](const Fields& f) {
        return ArabicIndicDigits(std::to_string(f.day)) + " " + std::string(MonthName(CalendarKind::Hijri, f.month));
    };
    Event e;
    e.uid = std::string(p.id) + "-" + std::to_string(p.coreFirst.year) + std::string(kUidDomain);
    e.summary = summaryOf(p.english, p.arabic);
    // The stretches never leave the period's Hijri year.
    e.description = "From " + dayMonth(from) + " to " + model::EnglishDate(CalendarKind::Hijri, to) + " AH";
    // The ends differ from the core when days that join the holiday to the weekend were added on
    // either side.
    if (from != p.coreFirst || to != p.coreLast)
        e.description += ": the holiday of " + dayMonth(p.coreFirst) + " to " + dayMonth(p.coreLast) +
                         " with the days that join it to the weekend";
    e.description += ", by " + methodName(hijri) + ". " + std::string(kMoonNote) + "\n" + "من " + dayMonthArabic(from) +
                     " إلى " + model::ArabicDate(CalendarKind::Hijri, to) + " هـ. " + std::string(kMoonNoteArabic);
    e.first = p.first;
    e.last = p.last;
    return e;
}

// A DATE value with no time, taken from the Gregorian fields of the serial.
icaltimetype dateOf(DaySerial day)
{
    const Fields f = Calendar::gregorian().fields(day);
    icaltimetype t = icaltime_null_date();
    t.year = f.year;
    t.month = f.month;
    t.day = f.day;
    return t;
}

// RFC 5545 lines of at most 75 octets, folded between whole UTF-8 characters.
// libical folds by characters, which lets Arabic lines run to twice that.
std::string refold(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    std::string line; // one content line, unfolded
    // First joins libical's folded pieces back into one content line, then cuts that line again by
    // octets.
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        line.append(text, start, end - start);
        // When the text has no CRLF at its end, this runs past the size and the loop stops after
        // the last line.
        start = end + 2;
        if (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
            ++start; // a continuation of the same line
            continue;
        }
        std::size_t at = 0;
        std::size_t room = 75;
        // The first piece takes 75 octets, and each later piece takes 74 after its leading blank.
        // A 160-octet ASCII line becomes pieces of 75, 74 and 11 octets.
        while (line.size() - at > room) {
            std::size_t cut = at + room;
            // Steps back over UTF-8 continuation bytes (10xxxxxx), so that each cut falls before a
            // character's lead byte.
            while ((static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) // inside a character
                --cut;
            out.append(line, at, cut - at).append("\r\n ");
            at = cut;
            room = 74; // after the leading blank
        }
        // Each line, the last included, ends with CRLF.
        out.append(line, at, std::string::npos).append("\r\n");
        line.clear();
    }
    return out;
}

// Lets the unique_ptr free the VCALENDAR, and the VEVENTs added to it go with it.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

} // namespace

// Returns an empty list when fromYear is greater than toYear.
std::vector<Event> HolidayEvents(const Calendar& hijri, std::int32_t fromYear, std::int32_t toYear,
                                 const model::ObservanceSet& on)
{
    // DTEND is the day after the last: that day must be writable too.
    const DaySerial lastEnd = Calendar::gregorian().serial(kLastGregorianYear, 12, 31);
    std::vector<Event> events;
    for (std::int32_t year = fromYear; year <= toYear; ++year) {
        const std::size_t before = events.size();
        for (const model::HolidayPeriod& p : model::HolidayPeriodsOfYear(hijri, year))
            events.push_back(periodEvent(hijri, p));
        for (const model::Occurrence& o : model::ObservancesOfYear(hijri, year, on))
            events.push_back(observanceEvent(hijri, o));
        // Checks only this year's new events, so that the error can name the year.
        for (std::size_t i = before; i < events.size(); ++i) {
            if (events[i].last + 1 > lastEnd)
                throw CalendarError("AH " + std::to_string(year) + " reaches past 31 December " +
                                    std::to_string(kLastGregorianYear) +
                                    ", the last day the iCalendar export can write.");
        }
    }
    // Stable, so events that begin on the same day keep their build order: a year's periods come
    // before its observances.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.first < b.first; });
    return events;
}

std::string ToICalendar(const std::vector<Event>& events, std::int64_t stamp)
{
    const std::unique_ptr<icalcomponent, ComponentFree> calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Zelvo//Zelvo Calendar " ZELVO_VERSION "//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    // The stamp is read as seconds since 1970 in UTC.
    const icaltimetype stamped =
        icaltime_from_timet_with_zone(static_cast<std::time_t>(stamp), 0, icaltimezone_get_utc_timezone());
    for (const Event& e : events) {
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(e.uid.c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamped));
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateOf(e.first)));
        // DTEND is exclusive: an event whose last day is serial n gets DTEND n+1.
        icalcomponent_add_property(event, icalproperty_new_dtend(dateOf(e.last + 1)));
        icalcomponent_add_property(event, icalproperty_new_summary(e.summary.c_str()));
        icalcomponent_add_property(event, icalproperty_new_description(e.description.c_str()));
        // Holidays are written as free time, not busy time.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        // From here on the calendar owns the VEVENT.
        icalcomponent_add_component(calendar.get(), event);
    }
    // The caller owns this buffer. It is freed only after refold has copied the text.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string folded = refold(text);
    icalmemory_free_buffer(text);
    return folded;
}

void SaveAtomically(const std::string& path, const std::string& text)
{
    const QString why = ui::SaveWhole(QString::fromStdString(path),
                                      QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    // An empty reason means the file was saved.
    if (!why.isEmpty())
        throw IcsError("Could not save the calendar file \"" + path + "\": " + why.toStdString() + ".");
}

} // namespace zelvo::ics
