/*
 * Writes events and observance reminders as iCalendar text and reads such text back into an
 * EventsBook. Writing builds each content line as a string and passes it through putLine, which
 * folds it. Hijri starts, evening reminders and calculation methods go out in X-ZELVO properties,
 * and repeats go out as RRULEs, with RSCALE and SKIP where a month may lack the day. Reading
 * unfolds the text into numbered lines and groups them into a tree of components; Reader learns
 * the file's VTIMEZONEs first and then turns each VEVENT and X-ZELVO-OBSERVANCE into the model. A
 * component that cannot be kept is reported by line in ReadResult::skipped instead of stopping the
 * read, and a reminder that cannot be kept is dropped on its own.
 */
#include "ics/EventsFile.h"

#include "calendar/Methods.h"
#include "model/Observances.h"
#include "ui/SaveFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>

namespace zelvo::ics {
namespace {

using model::MissingDay;
using model::Reminder;
using model::Repeat;
using When = Reminder::When;

// Minutes in a day. An evening reminder's trigger is this minus its clock time, and a reminder set
// a whole number of days ahead is written in days.
constexpr std::int32_t kDayMinutes = 24 * 60;
// What other programs are told for "at sunset the evening before": sunset
// needs the user's place, which only Zelvo Calendar keeps; 18:00 is near it.
constexpr std::int32_t kSunsetStandIn = 6 * 60;

// ASCII upper case, byte by byte, for the names and keywords the reader compares without regard to
// case; the unsigned cast keeps negative char values away from toupper.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Left-pads with zeros to at least width characters and never cuts a longer number: digits(7, 2)
// is "07", and digits(2024, 2) stays "2024".
std::string digits(std::int64_t value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// ---------------------------------------------------------------- writing

std::string escapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Backslash, semicolon, comma and line end are escaped as TEXT values need; unescapeText turns
    // all four back.
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case ';': out += "\\;"; break;
        case ',': out += "\\,"; break;
        case '\n': out += "\\n"; break;
        case '\r': break; // a CRLF in a note is one line end
        default: out += c;
        }
    }
    return out;
}

// One content line, folded at 75 octets between whole UTF-8 characters.
void putLine(std::string& out, std::string_view line)
{
    // Example: a 100-byte ASCII line goes out as 75 bytes, a CRLF and a blank, then the last 25
    // bytes; each later piece holds 74 bytes, so with its blank it is again 75.
    std::size_t at = 0;
    std::size_t room = 75;
    while (line.size() - at > room) {
        std::size_t cut = at + room;
        // A cut that lands on a continuation byte (10xxxxxx) moves back to the first byte of that
        // character; the at + 1 bound keeps every piece at least one byte long, so the loop always
        // advances.
        while (cut > at + 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) // inside a character
            --cut;
        out.append(line.substr(at, cut - at)).append("\r\n ");
        at = cut;
        room = 74; // after the leading blank
    }
    out.append(line.substr(at)).append("\r\n");
}

// The basic iCalendar date form, 2024-03-05 as 20240305; dashedDate below gives the form that
// X-ZELVO-HIJRI-START uses.
std::string dateText(const Fields& f) { return digits(f.year, 4) + digits(f.month, 2) + digits(f.day, 2); }

std::string dashedDate(const Fields& f)
{
    return digits(f.year, 4) + "-" + digits(f.month, 2) + "-" + digits(f.day, 2);
}

// Minutes past midnight as HH:MM, 1170 as 19:30; readAlarm reads this form back from
// X-ZELVO-EVENING.
std::string clockText(std::int32_t minutes) { return digits(minutes / 60, 2) + ":" + digits(minutes % 60, 2); }

std::string stampText(std::int64_t stamp)
{
    // Days are floored, not truncated, so the seconds left always lie in 0..86399: a stamp of -1
    // gives day -1 and 86399 seconds, which is 23:59:59.
    const std::int64_t days = stamp >= 0 ? stamp / 86400 : -((-stamp + 86399) / 86400);
    const std::int64_t seconds = stamp - days * 86400;
    // Day 0 here is the day of stamp 0, the same mapping wallOf uses when it turns a day serial
    // back into seconds.
    const Fields f = Calendar::gregorian().fields(DaySerial(static_cast<std::int32_t>(days)));
    return dateText(f) + "T" + digits(seconds / 3600, 2) + digits(seconds / 60 % 60, 2) + digits(seconds % 60, 2) + "Z";
}

// The day the start falls on: a Hijri day the month lacks is its last day.
DaySerial startDay(const model::Event& event, const model::Calendars& calendars)
{
    const Calendar& calendar = calendars.of(event.calendar);
    const Fields& s = event.start;
    // Clamping the day to the month's length makes a Hijri 30 in a 29-day month start on the 29th;
    // the event's own start fields stay as written.
    return calendar.serial(s.year, s.month, std::min(s.day, calendar.monthLength(s.year, s.month)));
}

bool byHijri(Repeat every) { return every == Repeat::HijriYearly || every == Repeat::HijriMonthly; }

// BACKWARD and OMIT are the RFC 7529 SKIP values; missingFrom maps them back.
std::string_view skipText(MissingDay missing) { return missing == MissingDay::LastDay ? "BACKWARD" : "OMIT"; }

std::string ruleText(const model::Event& event, const model::Calendars& calendars, DaySerial start)
{
    const model::RepeatRule& rule = event.repeat;
    std::string text;
    switch (rule.every) {
    case Repeat::None: return {};
    case Repeat::HijriYearly:
    case Repeat::HijriMonthly: {
        // A Hijri event anchors on its own start, which may be a day 30 that its first month
        // lacks; a Gregorian event with Hijri repeats anchors on the Hijri date of its real first
        // day.
        const Fields anchor = event.calendar == CalendarKind::Hijri ? event.start : calendars.hijri.fields(start);
        text = "RSCALE=" + std::string(MethodOf(calendars.hijri.method()).rscale);
        text += rule.every == Repeat::HijriYearly ? ";FREQ=YEARLY;BYMONTH=" + std::to_string(anchor.month)
                                                  : ";FREQ=MONTHLY";
        text += ";BYMONTHDAY=" + std::to_string(anchor.day) + ";SKIP=" + std::string(skipText(rule.missingDay));
        break;
    }
    case Repeat::GregorianYearly:
    case Repeat::GregorianMonthly: {
        const bool yearly = rule.every == Repeat::GregorianYearly;
        const Fields g = calendars.gregorian.fields(start);
        // Example: 31 January yearly with MissingDay::Skip becomes
        // RSCALE=GREGORIAN;FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=31;SKIP=OMIT. A start on the 28th or
        // earlier needs no RSCALE, since every month has that day.
        if (g.day >= 29) { // a day some months lack: say what happens then
            text = std::string("RSCALE=GREGORIAN;FREQ=") +
                   (yearly ? "YEARLY;BYMONTH=" + std::to_string(g.month) : "MONTHLY");
            text += ";BYMONTHDAY=" + std::to_string(g.day) + ";SKIP=" + std::string(skipText(rule.missingDay));
        } else {
            text = yearly ? "FREQ=YEARLY" : "FREQ=MONTHLY";
        }
        break;
    }
    case Repeat::Weekly: text = "FREQ=WEEKLY"; break;
    }
    // INTERVAL=1 is the RFC 5545 default and is left out; COUNT and UNTIL follow only when the
    // rule holds them.
    if (rule.interval != 1)
        text += ";INTERVAL=" + std::to_string(rule.interval);
    if (rule.count)
        text += ";COUNT=" + std::to_string(*rule.count);
    if (rule.until) {
        // Of the same kind as DTSTART, as RFC 5545 asks: a date, or the last
        // second of that day in floating time.
        text += ";UNTIL=" + dateText(calendars.gregorian.fields(*rule.until));
        // A timed event's UNTIL becomes 23:59:59 floating time on the last day, so that day's
        // occurrence at any hour is still included.
        if (event.minutes)
            text += "T235959";
    }
    return text;
}

std::string triggerText(std::int32_t minutesBefore)
{
    // A negative duration means before the start, and the largest whole unit is chosen: 2880 gives
    // -P2D, 120 gives -PT2H, 90 gives -PT90M, and 0 gives PT0S.
    if (minutesBefore == 0)
        return "PT0S";
    if (minutesBefore % kDayMinutes == 0)
        return "-P" + std::to_string(minutesBefore / kDayMinutes) + "D";
    if (minutesBefore % 60 == 0)
        return "-PT" + std::to_string(minutesBefore / 60) + "H";
    return "-PT" + std::to_string(minutesBefore) + "M";
}

void putAlarm(std::string& out, const Reminder& reminder, std::string_view title)
{
    // A reminder of When::None writes no VALARM at all.
    if (reminder.when == When::None)
        return;
    putLine(out, "BEGIN:VALARM");
    putLine(out, "ACTION:DISPLAY");
    // RFC 5545 requires a DESCRIPTION in a DISPLAY alarm, so an empty title is replaced by the
    // word Reminder.
    putLine(out, "DESCRIPTION:" + escapeText(title.empty() ? std::string_view("Reminder") : title));
    switch (reminder.when) {
    case When::None: break;
    case When::AtTime: putLine(out, "TRIGGER:" + triggerText(0)); break;
    case When::Before: putLine(out, "TRIGGER:" + triggerText(reminder.minutesBefore)); break;
    case When::EveningBefore:
        if (reminder.eveningAt) {
            // Counted back from midnight of the event's day: an evening time of 19:30 (1170
            // minutes) gives 1440 - 1170 = 270, written as -PT270M. X-ZELVO-EVENING keeps the
            // clock time itself, and readAlarm prefers it to TRIGGER.
            putLine(out, "TRIGGER:" + triggerText(kDayMinutes - *reminder.eveningAt));
            putLine(out, "X-ZELVO-EVENING:" + clockText(*reminder.eveningAt));
        } else {
            // Other programs get a trigger six hours before the day begins, while
            // X-ZELVO-EVENING:SUNSET lets the reader restore the sunset choice.
            putLine(out, "TRIGGER:" + triggerText(kSunsetStandIn));
            putLine(out, "X-ZELVO-EVENING:SUNSET");
        }
        break;
    }
    putLine(out, "END:VALARM");
}

void putStart(std::string& out, const Fields& day, const std::optional<std::int32_t>& minutes)
{
    // A timed start is written in floating time, with no Z and no TZID, so it keeps its wall time
    // wherever the file is opened; an all-day start is a DATE value.
    if (minutes)
        putLine(out, "DTSTART:" + dateText(day) + "T" + digits(*minutes / 60, 2) + digits(*minutes % 60, 2) + "00");
    else
        putLine(out, "DTSTART;VALUE=DATE:" + dateText(day));
}

void putText(std::string& out, std::string_view name, const std::string& text)
{
    // An empty SUMMARY or DESCRIPTION is left out rather than written empty.
    if (!text.empty())
        putLine(out, std::string(name) + ":" + escapeText(text));
}

void putEvent(std::string& out, const model::Event& event, const model::Calendars& calendars, const std::string& stamp)
{
    // An event the model rejects stops the whole write with a CalendarError before any of its
    // lines are appended.
    if (const auto problem = model::EventProblem(event))
        throw CalendarError(*problem);
    const DaySerial start = startDay(event, calendars);
    putLine(out, "BEGIN:VEVENT");
    putLine(out, "UID:" + escapeText(event.uid));
    putLine(out, "DTSTAMP:" + stamp);
    // DTSTART is always the Gregorian day, even for a Hijri event, so programs without Hijri
    // support still show the first occurrence on its day.
    putStart(out, calendars.gregorian.fields(start), event.minutes);
    putText(out, "SUMMARY", event.title);
    putText(out, "DESCRIPTION", event.note);
    const bool hijriRepeat = byHijri(event.repeat.every);
    if (event.calendar == CalendarKind::Hijri) {
        std::string line = "X-ZELVO-HIJRI-START";
        // A rule by the Hijri calendar carries the missing-day choice; without
        // one the start itself may be a day its month lacks.
        if (!hijriRepeat && event.start.day >= 30)
            line += ";SKIP=" + std::string(skipText(event.repeat.missingDay));
        putLine(out, line + ":" + dashedDate(event.start));
    } else if (hijriRepeat) {
        // Marks the start as a Gregorian day, so that takeRule keeps it rather than moving it to a
        // Hijri date.
        putLine(out, "X-ZELVO-CALENDAR:GREGORIAN"); // the start is a Gregorian day, the repeats Hijri
    }
    if (const std::string rule = ruleText(event, calendars, start); !rule.empty())
        putLine(out, "RRULE:" + rule);
    // When the method's RSCALE does not name it exactly, the method's own keyword is written as
    // well.
    if (hijriRepeat && !MethodOf(calendars.hijri.method()).rscaleExact)
        putLine(out, "X-ZELVO-METHOD:" + std::string(MethodOf(calendars.hijri.method()).keyword));
    putAlarm(out, event.reminder, event.title);
    putLine(out, "END:VEVENT");
}

// Each writer opens with these four lines and writes END:VCALENDAR itself.
void putHead(std::string& out)
{
    putLine(out, "BEGIN:VCALENDAR");
    putLine(out, "VERSION:2.0");
    putLine(out, "PRODID:-//Zelvo//Zelvo Calendar//EN");
    putLine(out, "CALSCALE:GREGORIAN");
}

// ---------------------------------------------------------------- reading
//
// The lines are split here rather than handed to libical whole: libical keeps
// no line numbers, drops the name of an X- component with what is inside it,
// and reads some broken values as other dates ("2013021x" as 1 February
// 2013). Rules and dates are read here too, so that reading does not hang on
// whether libical was built with ICU (RSCALE); libical reads durations and
// the file's VTIMEZONEs.

// One content line, unfolded, with the line of the text it begins on.
struct Line {
    // The physical line, counted from 1 with empty lines included, where the unfolded line began;
    // every refusal sentence quotes it.
    std::int32_t number = 0;
    std::string text;
};

// Splits on LF, drops a CR before it, joins each continuation line (one starting with a blank or
// tab) to the line before it without that first character, and skips empty lines while still
// counting them.
std::vector<Line> unfold(std::string_view text)
{
    // The prefix is removed before the first line is taken, so the BEGIN:VCALENDAR check in
    // ReadEvents sees the text itself.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<Line> lines;
    std::int32_t number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view piece = text.substr(at, end - at);
        if (piece.ends_with('\r'))
            piece.remove_suffix(1);
        ++number;
        at = end + 1;
        // A continuation line with nothing before it stays a line of its own, leading blank
        // included, so it then fails splitLine or the BEGIN:VCALENDAR check.
        if (!piece.empty() && (piece[0] == ' ' || piece[0] == '\t') && !lines.empty())
            lines.back().text.append(piece.substr(1));
        else if (!piece.empty())
            lines.push_back({number, std::string(piece)});
    }
    return lines;
}

struct Property {
    std::int32_t line = 0;
    std::string name; // upper case
    std::vector<std::pair<std::string, std::string>> params;
    std::string value;

    // Returns the first parameter of that name. Names are stored in upper case, so wanted must be
    // upper case too.
    std::optional<std::string> param(std::string_view wanted) const
    {
        for (const auto& [n, v] : params)
            if (n == wanted)
                return v;
        return std::nullopt;
    }
};

// NAME *(;PARAM=VALUE) : VALUE, quotes around a parameter value protecting
// its ':' and ';'. Nothing when the line has no value.
std::optional<Property> splitLine(const Line& line)
{
    const std::string& t = line.text;
    Property p;
    p.line = line.number;
    // The name ends at the first ';' or ':'. A line that starts with one of them, or holds
    // neither, has no name or no value and is refused.
    std::size_t i = t.find_first_of(";:");
    if (i == std::string::npos || i == 0)
        return std::nullopt;
    p.name = upper(std::string_view(t).substr(0, i));
    // Each pass reads one parameter; on leaving the inner loop, t[i] is the ';' of the next
    // parameter or the ':' before the value.
    while (t[i] == ';') {
        const std::size_t eq = t.find('=', i + 1);
        if (eq == std::string::npos)
            return std::nullopt;
        std::string name = upper(std::string_view(t).substr(i + 1, eq - i - 1));
        std::string value;
        i = eq + 1;
        bool quoted = false;
        for (; i < t.size(); ++i) {
            // Quotes are dropped and only switch protection on and off: in TZID="A;B":x the
            // parameter value is A;B and x is the property's value. Parameter values keep their
            // case.
            if (t[i] == '"')
                quoted = !quoted;
            else if (!quoted && (t[i] == ';' || t[i] == ':'))
                break;
            else
                value += t[i];
        }
        // Running off the end means the line never reached its ':' and value, so it is refused.
        if (i >= t.size())
            return std::nullopt;
        p.params.emplace_back(std::move(name), std::move(value));
    }
    p.value = t.substr(i + 1);
    return p;
}

std::string unescapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escaped character stands for itself, except n and N, which mean a line end; a
        // backslash at the very end is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char c = text[++i];
            out += c == 'n' || c == 'N' ? '\n' : c;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A component and the components inside it.
struct Block {
    std::string name; // upper case
    std::int32_t line = 0;
    // Indexes into the vector of unfolded lines; addZone rejoins lines first..last, and last
    // reaches the END line only once the block is closed.
    std::size_t first = 0, last = 0; // its BEGIN and END among the unfolded lines
    bool closed = false;
    // Lines inside nested components belong to those children, not to this block.
    std::vector<Line> lines; // its own properties
    std::vector<Block> children;
};

// Why something was not taken, and where; thrown inside the reader of one
// component and caught by the loop over them.
struct NotTaken {
    std::int32_t line;
    std::string why;
};

// Accepts only a whole string that from_chars reads as one int32: "12" gives 12, while "12a", ""
// and out-of-range text give nothing.
std::optional<std::int32_t> number(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A date or date-time value as written: floating, or UTC when it ends in Z.
struct Stamp {
    Fields date;
    std::optional<std::int32_t> seconds; // into the day; none for a date
    bool utc = false;
};

// Accepts YYYYMMDD, YYYYMMDDTHHMMSS, or the latter with a final Z or z; any other length or
// character is refused.
std::optional<Stamp> readStamp(std::string_view value)
{
    Stamp s;
    if (value.size() < 8 || !allDigits(value.substr(0, 8)))
        return std::nullopt;
    // These dereferences cannot fail, because all eight characters were just checked to be digits.
    s.date = {*number(value.substr(0, 4)), *number(value.substr(4, 2)), *number(value.substr(6, 2))};
    // The day is checked against the real Gregorian month length, so 20230229 is refused while
    // 20240229 is taken.
    if (s.date.year < Calendar::kFirstYear || s.date.month < 1 || s.date.month > 12 || s.date.day < 1 ||
        s.date.day > Calendar::gregorian().monthLength(s.date.year, s.date.month))
        return std::nullopt;
    if (value.size() == 8)
        return s;
    if (value.size() < 15 || value[8] != 'T' || !allDigits(value.substr(9, 6)))
        return std::nullopt;
    const std::int32_t h = *number(value.substr(9, 2)), m = *number(value.substr(11, 2)),
                       sec = *number(value.substr(13, 2));
    if (h > 23 || m > 59 || sec > 60)
        return std::nullopt;
    // A leap second (60) is accepted and counted as 59, so the time stays within its day: 235960
    // gives 86399.
    s.seconds = h * 3600 + m * 60 + std::min(sec, 59);
    if (value.size() == 16 && (value[15] == 'Z' || value[15] == 'z'))
        s.utc = true;
    else if (value.size() != 15)
        return std::nullopt;
    return s;
}

// A wall time of the process's zone.
struct Wall {
    Fields date;
    std::int32_t seconds = 0;
};

std::optional<Wall> localOf(std::int64_t utc)
{
    // Goes through the C library's local-time functions, so the result depends on the zone the
    // process runs in; seconds over 59 are cut to 59, as in readStamp.
    const auto t = static_cast<std::time_t>(utc);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &t) != 0)
        return std::nullopt;
#else
    if (!localtime_r(&t, &local))
        return std::nullopt;
#endif
    return Wall{{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59)};
}

struct ZoneFree {
    // The second argument asks icaltimezone_free to free the zone structure as well.
    void operator()(icaltimezone* zone) const { icaltimezone_free(zone, 1); }
};

// The zones the file defines, by TZID.
using Zones = std::map<std::string, std::unique_ptr<icaltimezone, ZoneFree>, std::less<>>;

std::string describeZone(std::string_view tzid) { return "time zone \"" + std::string(tzid) + "\""; }

// The wall time of the process's zone at a date-time of the file; a date stays as it is.
Wall wallOf(const Stamp& s, const Property& p, const Zones& zones, std::string_view what)
{
    // A date has no zone, so it passes through unchanged, with seconds 0.
    if (!s.seconds)
        return {s.date, 0};
    const std::optional<std::string> tzid = p.param("TZID");
    if (!s.utc && !tzid)
        return {s.date, *s.seconds}; // floating: the same wall time anywhere
    std::int64_t utc = 0;
    if (s.utc) {
        // A UTC time becomes seconds counted from day 0, through the Gregorian day serial; this is
        // the reverse of stampText.
        utc = std::int64_t{Calendar::gregorian().serial(s.date).days()} * 86400 + *s.seconds;
    } else {
        icaltimezone* zone = nullptr;
        // Lookup order: the file's own VTIMEZONEs first, then the common UTC names, then libical's
        // built-in zones by location name, and last by TZID form.
        if (const auto found = zones.find(*tzid); found != zones.end())
            zone = found->second.get();
        else if (upper(*tzid) == "UTC" || upper(*tzid) == "GMT" || upper(*tzid) == "Z")
            zone = icaltimezone_get_utc_timezone();
        else if (!(zone = icaltimezone_get_builtin_timezone(tzid->c_str())))
            zone = icaltimezone_get_builtin_timezone_from_tzid(tzid->c_str());
        // A zone defined neither by the file nor by libical refuses the whole component, with a
        // sentence naming the TZID.
        if (!zone)
            throw NotTaken{p.line, std::string(what) + " is in the " + describeZone(*tzid) +
                                       ", which neither the file nor this computer defines"};
        icaltimetype t = icaltime_null_time();
        t.year = s.date.year;
        t.month = s.date.month;
        t.day = s.date.day;
        t.hour = *s.seconds / 3600;
        t.minute = *s.seconds / 60 % 60;
        t.second = *s.seconds % 60;
        t.is_date = 0;
        // libical applies the zone's rules to that wall time and returns UTC seconds, which
        // localOf then shows in the process's zone.
        utc = static_cast<std::int64_t>(icaltime_as_timet_with_zone(t, zone));
    }
    const std::optional<Wall> wall = localOf(utc);
    if (!wall)
        throw NotTaken{p.line, std::string(what) + " cannot be turned into this computer's local time"};
    return *wall;
}

std::string subjectOf(const std::string& title)
{
    return title.empty() ? std::string("an event without a title") : "the event \"" + title + "\"";
}

// Names a refused RSCALE in readable form; an unknown value is quoted as written.
std::string calendarName(std::string_view rscale)
{
    const std::string u = upper(rscale);
    static const std::map<std::string, std::string, std::less<>> kNames = {
        {"HEBREW", "Hebrew"},     {"CHINESE", "Chinese"}, {"DANGI", "Korean"},      {"ETHIOPIC", "Ethiopian"},
        {"COPTIC", "Coptic"},     {"PERSIAN", "Persian"}, {"INDIAN", "Indian"},     {"BUDDHIST", "Buddhist"},
        {"JAPANESE", "Japanese"}, {"ROC", "Minguo"},      {"ETHIOAA", "Ethiopian"},
    };
    if (const auto found = kNames.find(u); found != kNames.end())
        return found->second;
    return "\"" + std::string(rscale) + "\"";
}

// An RRULE, split into the parts the model can hold and the ones it cannot.
struct Rule {
    std::int32_t line = 0;
    std::string freq;
    std::int32_t interval = 1;
    std::optional<std::int32_t> count;
    // Kept as a property with no parameters, so that wallOf reads it the same way as DTSTART.
    std::optional<Property> until; // the value as a property, for its zone
    std::optional<std::int32_t> byMonth, byMonthDay;
    std::optional<std::string> byDay;
    std::string rscale; // upper case; empty for none
    std::optional<std::string> skip;
};

Rule readRule(const Property& p)
{
    Rule r;
    r.line = p.line;
    const auto refuse = [&](const std::string& why) { throw NotTaken{p.line, why}; };
    std::vector<std::pair<std::string, std::string>> parts;
    std::string_view rest = p.value;
    // Parts are split on ';' and empty ones are skipped; keys and values are upper-cased, so a
    // final z in UNTIL and a lower-case frequency still read.
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view part = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (part.empty())
            continue;
        const std::size_t eq = part.find('=');
        // A part without '=' refuses the whole event, not just its rule.
        if (eq == std::string_view::npos)
            refuse("has a repeat rule that cannot be read (\"" + std::string(part) + "\")");
        parts.emplace_back(upper(part.substr(0, eq)), upper(part.substr(eq + 1)));
    }
    // The calendar first: another calendar's months and days mean other things.
    for (const auto& [key, value] : parts) {
        // This pass runs before the others, so a rule in another calendar is reported as such
        // rather than by some part it also holds. Any RSCALE starting with ISLAMIC passes.
        if (key == "RSCALE" && value != "GREGORIAN" && !value.starts_with("ISLAMIC"))
            refuse("repeats by the " + calendarName(value) + " calendar, which Zelvo Calendar does not keep");
    }
    for (const auto& [key, value] : parts) {
        const auto single = [&](std::int32_t lo, std::int32_t hi) {
            // Takes exactly one number in lo..hi: BYMONTHDAY=15 gives 15, while 1,15 or 32 refuse
            // the event.
            if (value.find(',') != std::string::npos)
                refuse("repeats on several days of a month or months of a year (" + key + "=" + value +
                       "), which Zelvo Calendar does not keep");
            const std::optional<std::int32_t> n = number(value);
            if (!n || *n < lo || *n > hi)
                refuse("repeats by " + key + "=" + value + ", which Zelvo Calendar does not keep");
            return *n;
        };
        if (key == "FREQ")
            r.freq = value;
        else if (key == "INTERVAL")
            r.interval = single(1, 1000000);
        else if (key == "COUNT")
            r.count = single(1, 1000000000);
        else if (key == "UNTIL")
            r.until = Property{p.line, "UNTIL", {}, value};
        else if (key == "BYMONTH")
            r.byMonth = single(1, 12);
        else if (key == "BYMONTHDAY")
            r.byMonthDay = single(1, 31);
        else if (key == "BYDAY")
            r.byDay = value;
        else if (key == "RSCALE")
            r.rscale = value;
        else if (key == "SKIP")
            r.skip = value;
        else if (key == "WKST")
            continue; // changes nothing for a rule without BYWEEKNO
        else
            refuse("repeats by " + key + "=" + value + ", which Zelvo Calendar does not keep");
    }
    // A rule without FREQ refuses the event even if every other part was read.
    if (r.freq.empty())
        refuse("has a repeat rule without FREQ");
    return r;
}

Reminder readAlarm(const Block& alarm, const std::string& subject, bool allDay, std::vector<Skipped>& skipped)
{
    // Records why the reminder was dropped and returns an empty reminder, so the event itself is
    // still imported.
    const auto leaveOut = [&](std::int32_t line, const std::string& why) {
        skipped.push_back({line, "Line " + std::to_string(line) + ": the reminder of " + subject + " " + why +
                                     "; it was imported without it."});
        return Reminder{};
    };
    std::optional<Property> trigger, evening;
    for (const Line& line : alarm.lines) {
        std::optional<Property> p = splitLine(line);
        // One unreadable line drops the whole VALARM; the lines after it are not looked at.
        if (!p)
            return leaveOut(line.number, "has a line that cannot be read");
        if (p->name == "TRIGGER")
            trigger = std::move(p);
        else if (p->name == "X-ZELVO-EVENING")
            evening = std::move(p);
    }
    Reminder r;
    // X-ZELVO-EVENING, written by putAlarm, wins over TRIGGER, so the chosen clock time or SUNSET
    // comes back as it was.
    if (evening) {
        r.when = When::EveningBefore;
        if (upper(evening->value) != "SUNSET") {
            const std::string& v = evening->value;
            std::int32_t h = -1, m = -1;
            // Only exactly HH:MM is taken: 19:30 gives 1170, while 7:30 or 24:00 drop the
            // reminder.
            if (v.size() == 5 && v[2] == ':') {
                h = number(v.substr(0, 2)).value_or(-1);
                m = number(v.substr(3, 2)).value_or(-1);
            }
            if (h < 0 || h > 23 || m < 0 || m > 59)
                return leaveOut(evening->line, "has an evening time that cannot be read (\"" + v + "\")");
            r.eveningAt = h * 60 + m;
        }
    } else {
        if (!trigger)
            return leaveOut(alarm.line, "has no time (TRIGGER)");
        // Only a trigger given as a duration from the start fits the model; one set from the end
        // or at a fixed date-time is left out.
        if (const auto related = trigger->param("RELATED"); related && upper(*related) == "END")
            return leaveOut(trigger->line, "is set from the event's end, which Zelvo Calendar does not keep");
        if (const auto value = trigger->param("VALUE"); value && upper(*value) == "DATE-TIME")
            return leaveOut(trigger->line, "is set at a fixed date and time, which Zelvo Calendar does not keep");
        const icaldurationtype d = icaldurationtype_from_string(trigger->value.c_str());
        if (icaldurationtype_is_bad_duration(d))
            return leaveOut(trigger->line, "has a time that cannot be read (\"" + trigger->value + "\")");
        // Example: -PT90M is -5400 seconds, a Before reminder of 90 minutes, and PT0S is an
        // at-time reminder; PT15M (after the start) and -PT30S (not whole minutes) are both
        // dropped.
        const int seconds = icaldurationtype_as_int(d);
        if (seconds > 0)
            return leaveOut(trigger->line, "comes after the event begins, which Zelvo Calendar does not keep");
        if (seconds % 60 != 0)
            return leaveOut(trigger->line, "is set to the second, which Zelvo Calendar does not keep");
        if (seconds == 0) {
            r.when = When::AtTime;
        } else {
            r.when = When::Before;
            r.minutesBefore = -seconds / 60;
        }
    }
    // The model's own check, for this kind of event, runs last, once all the fields are set.
    if (const auto problem = model::ReminderProblem(r, allDay))
        return leaveOut(alarm.line, "cannot be taken: " + *problem);
    return r;
}

// The one reminder an event or an observance keeps: the first that can be taken.
Reminder readAlarms(const Block& owner, const std::string& subject, bool allDay, std::vector<Skipped>& skipped)
{
    // taken stays None while alarms fail, so a later VALARM is still tried; once one is taken,
    // each further VALARM only adds a note.
    Reminder taken;
    for (const Block& child : owner.children) {
        if (child.name != "VALARM")
            continue;
        if (taken.when != When::None) {
            skipped.push_back({child.line, "Line " + std::to_string(child.line) + ": " + subject +
                                               " has more than one reminder; only the first was imported."});
            continue;
        }
        taken = readAlarm(child, subject, allDay, skipped);
    }
    return taken;
}

// Checks only the YYYY-MM-DD shape and that the three parts are numbers; the ranges are not
// checked here.
std::optional<Fields> readDashedDate(std::string_view v)
{
    if (v.size() != 10 || v[4] != '-' || v[7] != '-')
        return std::nullopt;
    const auto y = number(v.substr(0, 4)), m = number(v.substr(5, 2)), d = number(v.substr(8, 2));
    if (!y || !m || !d)
        return std::nullopt;
    return Fields{*y, *m, *d};
}

// FORWARD or any other value gives nothing, which event() and takeRule turn into a refusal.
std::optional<MissingDay> missingFrom(const std::string& skip)
{
    if (skip == "BACKWARD")
        return MissingDay::LastDay;
    if (skip == "OMIT")
        return MissingDay::Skip;
    return std::nullopt;
}

std::string freshUid()
{
    // One generator, seeded once per process; each UID takes 16 hex digits from a single 64-bit
    // draw, lowest four bits first.
    static std::mt19937_64 random{std::random_device{}()};
    static const char kHex[] = "0123456789abcdef";
    std::string uid;
    for (std::uint64_t r = random(), i = 0; i < 16; ++i, r >>= 4)
        uid += kHex[r & 15];
    return uid + "@zelvo-calendar";
}

// Turns single components into model objects. It keeps the file's time zones for every later
// conversion, so ReadEvents gives it all VTIMEZONEs before any event, and notes on dropped
// reminders go straight into the caller's skipped list.
class Reader {
public:
    Reader(const model::Calendars& calendars, std::vector<Skipped>& skipped) : calendars_(calendars), skipped_(skipped)
    {
    }

    void addZone(const std::vector<Line>& lines, const Block& block)
    {
        std::string text;
        // The block's own lines from BEGIN to END, nested parts included, are rejoined and handed
        // to libical as a text of their own.
        for (std::size_t i = block.first; i <= block.last; ++i)
            text.append(lines[i].text).append("\r\n");
        icalcomponent* component = icalparser_parse_string(text.c_str());
        if (!component)
            return;
        icalproperty* tzid = icalcomponent_isa(component) == ICAL_VTIMEZONE_COMPONENT
                                 ? icalcomponent_get_first_property(component, ICAL_TZID_PROPERTY)
                                 : nullptr;
        const char* id = tzid ? icalproperty_get_tzid(tzid) : nullptr;
        if (!id) {
            icalcomponent_free(component);
            return;
        }
        std::unique_ptr<icaltimezone, ZoneFree> zone(icaltimezone_new());
        // On success the component belongs to the zone and is released with it by ZoneFree;
        // otherwise it is freed here. A second zone with a TZID already in the map is not added,
        // so the first definition stays.
        if (icaltimezone_set_component(zone.get(), component))
            zones_.emplace(id, std::move(zone));
        else
            icalcomponent_free(component);
    }

    // The event, or NotTaken.
    model::Event event(const Block& block)
    {
        // Every property is parsed first, and one unreadable line refuses the event.
        std::vector<Property> props;
        for (const Line& line : block.lines) {
            std::optional<Property> p = splitLine(line);
            if (!p)
                throw NotTaken{line.number, "has a line that cannot be read"};
            props.push_back(std::move(*p));
        }
        // The first property of that name; later ones with the same name are ignored.
        const auto one = [&](std::string_view name) -> const Property* {
            for (const Property& p : props)
                if (p.name == name)
                    return &p;
            return nullptr;
        };
        const auto refuse = [&](std::int32_t line, const std::string& why) { throw NotTaken{line, why}; };
        model::Event e;
        if (const Property* p = one("SUMMARY"))
            e.title = unescapeText(p->value);
        if (const Property* p = one("DESCRIPTION"))
            e.note = unescapeText(p->value);
        if (const Property* p = one("UID"))
            e.uid = unescapeText(p->value);
        // Per-day changes, added or removed days, exclusion rules and cancellation each refuse the
        // whole event.
        for (const Property& p : props) {
            if (p.name == "RECURRENCE-ID")
                refuse(p.line, "changes one day of a repeating event, which Zelvo Calendar does not keep");
            if (p.name == "RDATE" || p.name == "EXDATE")
                refuse(p.line, std::string(p.name == "RDATE" ? "adds days" : "leaves out days") +
                                   " to its repeats one by one (" + p.name + "), which Zelvo Calendar does not keep");
            if (p.name == "EXRULE")
                refuse(p.line, "leaves out days by a rule (EXRULE), which Zelvo Calendar does not keep");
            if (p.name == "STATUS" && upper(p.value) == "CANCELLED")
                refuse(p.line, "is cancelled");
        }
        if (std::count_if(props.begin(), props.end(), [](const Property& p) { return p.name == "RRULE"; }) > 1)
            refuse(block.line, "repeats by several rules, which Zelvo Calendar does not keep");

        const Property* dtstart = one("DTSTART");
        if (!dtstart)
            refuse(block.line, "has no start (DTSTART)");
        const std::optional<Stamp> start = readStamp(dtstart->value);
        const std::optional<std::string> valueType = dtstart->param("VALUE");
        // VALUE=DATE with a time part is refused; a plain date without VALUE=DATE is still taken
        // as all-day.
        if (!start || (valueType && upper(*valueType) == "DATE" && start->seconds))
            refuse(dtstart->line, "has a start that is not a date (\"" + dtstart->value + "\")");
        // The start is moved into the process's local zone, so a 23:00 UTC start can land on the
        // next local day; g is that local day, not the written one.
        const Wall wall = wallOf(*start, *dtstart, zones_, "its start");
        const Fields g = wall.date;
        // Only a date-time start gets minutes; an all-day event keeps e.minutes empty, and that
        // empty value later tells readAlarms the event is all-day.
        if (start->seconds)
            e.minutes = wall.seconds / 60;
        const DaySerial gSerial = calendars_.gregorian.serial(g);

        // One day only: a longer all-day event would come back as its first day alone.
        if (const Property* end = one("DTEND"); end && !start->seconds) {
            const std::optional<Stamp> last = readStamp(end->value);
            if (!last)
                refuse(end->line, "has an end that is not a date (\"" + end->value + "\")");
            if (calendars_.gregorian.serial(last->date) - gSerial > 1)
                refuse(end->line, "lasts several days, and Zelvo Calendar keeps events of one day");
        }
        if (const Property* duration = one("DURATION")) {
            const icaldurationtype d = icaldurationtype_from_string(duration->value.c_str());
            if (icaldurationtype_is_bad_duration(d))
                refuse(duration->line, "has a length that cannot be read (\"" + duration->value + "\")");
            // Exactly one day, 86400 seconds, is still allowed.
            if (icaldurationtype_as_int(d) > 86400)
                refuse(duration->line, "lasts longer than a day, and Zelvo Calendar keeps events of one day");
        }

        std::optional<Fields> hijriStart;
        std::optional<MissingDay> startSkip;
        if (const Property* p = one("X-ZELVO-HIJRI-START")) {
            hijriStart = readDashedDate(p->value);
            if (!hijriStart)
                refuse(p->line, "has a Hijri start that cannot be read (\"" + p->value + "\")");
            if (const auto skip = p->param("SKIP")) {
                startSkip = missingFrom(upper(*skip));
                if (!startSkip)
                    refuse(p->line, "has a missing-day choice that cannot be read (\"" + *skip + "\")");
            }
        }
        const Property* calendarMark = one("X-ZELVO-CALENDAR");
        const bool gregorianStart = calendarMark && upper(calendarMark->value) == "GREGORIAN";

        // X-ZELVO-HIJRI-START, written by putEvent, decides the calendar; DTSTART's local
        // Gregorian day is still passed to takeRule for the weekday and the Gregorian checks.
        e.calendar = hijriStart ? CalendarKind::Hijri : CalendarKind::Gregorian;
        e.start = hijriStart ? *hijriStart : g;
        if (startSkip)
            e.repeat.missingDay = *startSkip;

        // The rule can change the start and the calendar when it repeats by an Islamic RSCALE, so
        // it is applied before the UID and the reminders are filled in.
        if (const Property* p = one("RRULE"))
            takeRule(e, readRule(*p), g, gSerial, hijriStart.has_value(), gregorianStart, startSkip.has_value(),
                     *start);

        // An event without a UID gets a fresh one, so the duplicate check in ReadEvents and later
        // writes always have one.
        if (e.uid.empty())
            e.uid = freshUid();
        e.reminder = readAlarms(block, subjectOf(e.title), !e.minutes, skipped_);
        if (const auto problem = model::EventProblem(e))
            refuse(block.line, "cannot be taken: " + *problem);
        return e;
    }

    std::optional<ObservanceReminder> observance(const Block& block)
    {
        std::optional<Property> id;
        for (const Line& line : block.lines)
            if (std::optional<Property> p = splitLine(line); p && p->name == "X-ZELVO-ID")
                id = std::move(p);
        if (!id)
            throw NotTaken{block.line, "names no observance (X-ZELVO-ID)"};
        const model::Observance* known = model::FindObservance(id->value);
        if (!known)
            throw NotTaken{id->line, "names an observance Zelvo Calendar does not know (\"" + id->value + "\")"};
        ObservanceReminder o{std::string(known->id),
                             readAlarms(block, "the observance " + std::string(known->english), true, skipped_)};
        // An observance is stored only for its reminder, so one without a reminder that can be
        // taken is refused as a whole.
        if (o.reminder.when == When::None)
            throw NotTaken{block.line, "holds no reminder that can be taken"};
        return o;
    }

private:
    void takeRule(model::Event& e, const Rule& r, const Fields& g, DaySerial gSerial, bool hijriStart,
                  bool gregorianStart, bool startSkipGiven, const Stamp& start)
    {
        const auto refuse = [&](const std::string& why) { throw NotTaken{r.line, why}; };
        // Only YEARLY, MONTHLY and WEEKLY are modelled; DAILY and finer frequencies get a
        // plain-language reason, and any other value is quoted.
        const bool yearly = r.freq == "YEARLY", monthly = r.freq == "MONTHLY", weekly = r.freq == "WEEKLY";
        if (!yearly && !monthly && !weekly) {
            static const std::map<std::string, std::string, std::less<>> kEvery = {{"DAILY", "every day"},
                                                                                   {"HOURLY", "every hour"},
                                                                                   {"MINUTELY", "every minute"},
                                                                                   {"SECONDLY", "every second"}};
            const auto found = kEvery.find(r.freq);
            refuse("repeats " + (found != kEvery.end() ? found->second : "by FREQ=" + r.freq) +
                   ", which Zelvo Calendar does not keep");
        }
        const bool islamic =
            r.rscale.starts_with("ISLAMIC"); // any of CLDR's islamic calendars; readRule refused others
        if (r.byDay) {
            // weekdayOf minus one indexes SU..SA. BYDAY is taken only for a weekly rule whose
            // single day is the start's own: a Monday start with BYDAY=MO passes, while
            // BYDAY=MO,WE or 2MO refuse.
            const auto wd = static_cast<std::size_t>(weekdayOf(gSerial)) - 1;
            constexpr std::string_view kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
            if (!weekly || *r.byDay != kDays[wd])
                refuse("repeats on weekdays (BYDAY=" + *r.byDay +
                       ") other than its start's alone, which Zelvo "
                       "Calendar does not keep");
        }
        if (r.byMonth && !yearly)
            refuse("repeats in chosen months only (BYMONTH), which Zelvo Calendar does not keep");
        if (r.byMonthDay && weekly)
            refuse("repeats weekly on days of the month (BYMONTHDAY), which Zelvo Calendar does not keep");
        // A SKIP given must be BACKWARD or OMIT; with an RSCALE but no SKIP the RFC 7529 default
        // applies; with neither, skip stays empty.
        std::optional<MissingDay> skip;
        if (r.skip) {
            skip = missingFrom(*r.skip);
            if (!skip)
                refuse("moves a day its month lacks to the next month (SKIP=" + *r.skip +
                       "), which Zelvo Calendar does not keep");
        } else if (!r.rscale.empty()) {
            skip = MissingDay::Skip; // RFC 7529's default
        }

        model::RepeatRule& rule = e.repeat;
        rule.interval = r.interval;
        rule.count = r.count;
        if (weekly) {
            rule.every = Repeat::Weekly;
        } else if (islamic) {
            rule.every = yearly ? Repeat::HijriYearly : Repeat::HijriMonthly;
            if (hijriStart) {
                // A Hijri start written in the file must agree with the rule's BYMONTH and
                // BYMONTHDAY, or the event is refused.
                if ((r.byMonth && *r.byMonth != e.start.month) || (r.byMonthDay && *r.byMonthDay != e.start.day))
                    refuse("has a Hijri start and a rule on another Hijri day");
            } else if (!gregorianStart) {
                // Another program's Hijri repeat: the Hijri date of its first
                // day here, on the month and day its rule names.
                Fields h = calendars_.hijri.fields(gSerial);
                // Example: a first day whose Hijri date under the calendars' method is 8/29, with
                // BYMONTH=9;BYMONTHDAY=1, becomes Hijri 9/1 of the same year.
                if (r.byMonth)
                    h.month = *r.byMonth;
                if (r.byMonthDay)
                    h.day = *r.byMonthDay;
                e.calendar = CalendarKind::Hijri;
                e.start = h;
            }
            rule.missingDay = skip.value_or(MissingDay::Skip);
        } else {
            rule.every = yearly ? Repeat::GregorianYearly : Repeat::GregorianMonthly;
            // The Gregorian repeat always falls on the first day's month and day, so a rule naming
            // another day refuses the event.
            if ((r.byMonth && *r.byMonth != g.month) || (r.byMonthDay && *r.byMonthDay != g.day))
                refuse("repeats on another day than its first, which Zelvo Calendar does not keep");
            // RFC 5545 leaves out a month without the day; a day every month
            // has keeps the model's choice, as it changes nothing.
            if (g.day >= 29 && !startSkipGiven)
                rule.missingDay = skip.value_or(MissingDay::Skip);
        }
        if (r.until) {
            const std::optional<Stamp> until = readStamp(r.until->value);
            if (!until)
                refuse("repeats until a day that cannot be read (\"" + r.until->value + "\")");
            Stamp u = *until;
            Property where = *r.until;
            // A UTC UNTIL of a zoned start is read in the same local time.
            if (u.seconds && !u.utc && !start.utc)
                where.params = {}; // floating
            const Wall w = wallOf(u, where, zones_, "its last day");
            // UNTIL is taken to the process's local day, as DTSTART is, so both are compared on
            // the same clock.
            DaySerial last = calendars_.gregorian.serial(w.date);
            // Example: an event at 09:00 with UNTIL at 08:00 local on 10 March gets 9 March as its
            // last day.
            if (u.seconds && e.minutes && w.seconds < *e.minutes * 60)
                last = last - 1; // that day's occurrence would begin after it
            // rule.until holds a Gregorian day serial, which ruleText writes back as a date.
            rule.until = last;
        }
    }

    const model::Calendars& calendars_;
    std::vector<Skipped>& skipped_;
    Zones zones_;
};

// The tree of components, from the lines.
std::vector<Block> components(const std::vector<Line>& lines)
{
    // BEGIN adds a child to the innermost open block, or a root when none is open; END closes the
    // nearest open block of that name; any other line goes to the innermost open block and is
    // dropped outside all of them.
    std::vector<Block> roots;
    std::vector<Block*> open;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& t = lines[i].text;
        const std::string head = upper(std::string_view(t).substr(0, std::min<std::size_t>(t.size(), 6)));
        if (head == "BEGIN:") {
            // first and last both start at the BEGIN line; last moves to the END line only when
            // the block closes.
            Block b{upper(std::string_view(t).substr(6)), lines[i].number, i, i, false, {}, {}};
            std::vector<Block>& siblings = open.empty() ? roots : open.back()->children;
            siblings.push_back(std::move(b));
            open.push_back(&siblings.back());
        } else if (head.starts_with("END:")) {
            const std::string name = upper(std::string_view(t).substr(4));
            // Close up to the matching BEGIN; the ones inside it stay unclosed.
            const auto match = std::find_if(open.rbegin(), open.rend(), [&](Block* b) { return b->name == name; });
            // An END with no open block of that name is ignored.
            if (match == open.rend())
                continue;
            Block* closing = *match;
            closing->closed = true;
            closing->last = i;
            // Removes the closed block and every block opened after it from the stack; those inner
            // blocks never got their END, so they stay unclosed and are reported as such.
            open.erase(std::prev(match.base()), open.end());
        } else if (!open.empty()) {
            open.back()->lines.push_back(lines[i]);
        }
    }
    return roots;
}

std::string sentence(std::int32_t line, const std::string& subject, const std::string& why)
{
    return "Line " + std::to_string(line) + ": " + subject + " " + why + "; it was not imported.";
}

// UIDs whose days were changed one by one (RECURRENCE-ID): the event is more
// than its rule says, so none of its parts is taken.
std::set<std::string, std::less<>> changedOneByOne(const std::vector<const Block*>& children)
{
    // This runs over every component before any event is read, so an event is refused even when
    // its RECURRENCE-ID part comes after it in the file.
    std::set<std::string, std::less<>> changed;
    for (const Block* child : children) {
        if (child->name != "VEVENT")
            continue;
        std::string uid;
        bool override = false;
        for (const Line& line : child->lines) {
            if (const auto p = splitLine(line)) {
                if (p->name == "UID")
                    uid = unescapeText(p->value);
                override = override || p->name == "RECURRENCE-ID";
            }
        }
        if (override && !uid.empty())
            changed.insert(uid);
    }
    return changed;
}

// What a sentence calls a component that is not an event.
std::string componentSubject(const std::string& name)
{
    // X-ZELVO-OBSERVANCE and a few standard kinds get a readable name, and anything else is named
    // as written.
    if (name == "X-ZELVO-OBSERVANCE")
        return "the observance reminder";
    static const std::map<std::string, std::string, std::less<>> kKinds = {
        {"VTODO", "a to-do (VTODO)"},
        {"VJOURNAL", "a journal entry (VJOURNAL)"},
        {"VFREEBUSY", "a list of busy times (VFREEBUSY)"},
        {"VAVAILABILITY", "a list of available times (VAVAILABILITY)"},
    };
    const auto found = kKinds.find(name);
    return found != kKinds.end() ? found->second : "the component " + name;
}

} // namespace

ReadResult ReadEvents(std::string_view text, const model::Calendars& calendars)
{
    // Only two faults abort the whole read: an empty text, and a first line other than
    // BEGIN:VCALENDAR in any case; everything else becomes a note in result.skipped.
    const std::vector<Line> lines = unfold(text);
    if (lines.empty())
        throw IcsError("Line 1: the text is empty, not an iCalendar calendar.");
    if (upper(lines.front().text) != "BEGIN:VCALENDAR")
        throw IcsError("Line " + std::to_string(lines.front().number) +
                       ": this is not an iCalendar calendar, which begins with BEGIN:VCALENDAR.");
    const std::vector<Block> roots = components(lines);

    ReadResult result;
    Reader reader(calendars, result.skipped);
    std::vector<const Block*> children;
    // Only VCALENDAR roots are read, and components outside them are ignored.
    for (const Block& root : roots) {
        if (root.name != "VCALENDAR")
            continue;
        for (const Block& child : root.children) {
            // All closed VTIMEZONEs are added before any event is read, so an event may use a zone
            // defined later in the file; an unclosed one is reported like any other unclosed
            // component.
            if (child.name == "VTIMEZONE" && child.closed)
                reader.addZone(lines, child);
            else
                children.push_back(&child);
        }
    }
    const std::set<std::string, std::less<>> changed = changedOneByOne(children);

    std::set<std::string, std::less<>> uids, observanceIds;
    for (const Block* child : children) {
        const std::string what = child->name == "VEVENT" ? "the event" : "the " + child->name;
        // An unclosed component is reported and skipped without being read.
        if (!child->closed) {
            result.skipped.push_back({child->line, sentence(child->line, what, "has no END:" + child->name)});
            continue;
        }
        try {
            if (child->name == "VEVENT") {
                // Its title for the sentences, before anything else may refuse it.
                std::string title;
                for (const Line& line : child->lines)
                    if (const auto p = splitLine(line); p && p->name == "SUMMARY")
                        title = unescapeText(p->value);
                try {
                    model::Event e = reader.event(*child);
                    if (changed.contains(e.uid))
                        throw NotTaken{child->line, "has days changed one by one (RECURRENCE-ID), which Zelvo "
                                                    "Calendar does not keep"};
                    // A UID already taken refuses the later event; the first one stays.
                    if (!uids.insert(e.uid).second)
                        throw NotTaken{child->line, "has the UID of an event before it (\"" + e.uid + "\")"};
                    result.book.events.push_back(std::move(e));
                } catch (const NotTaken& n) {
                    result.skipped.push_back({n.line, sentence(n.line, subjectOf(title), n.why)});
                }
            } else if (child->name == "X-ZELVO-OBSERVANCE") {
                std::optional<ObservanceReminder> o = reader.observance(*child);
                // When an observance id repeats, the first one is kept.
                if (!observanceIds.insert(o->id).second)
                    throw NotTaken{child->line, "names an observance given before it (\"" + o->id + "\")"};
                result.book.observances.push_back(std::move(*o));
            } else {
                // Any other component, a VTODO for one, is reported as not an event.
                throw NotTaken{child->line, "is not an event"};
            }
        } catch (const NotTaken& n) {
            result.skipped.push_back({n.line, sentence(n.line, componentSubject(child->name), n.why)});
        }
    }
    // Notes come from several passes and from reminders read inside events, so they are put in
    // line order; stable_sort keeps notes on the same line in the order they were made.
    std::stable_sort(result.skipped.begin(), result.skipped.end(),
                     [](const Skipped& a, const Skipped& b) { return a.line < b.line; });
    return result;
}

std::string WriteEvents(const EventsBook& book, const model::Calendars& calendars, std::int64_t stamp)
{
    // One DTSTAMP text serves every event; putEvent may throw CalendarError, and then no text is
    // returned.
    const std::string stamped = stampText(stamp);
    std::string out;
    // A rough size guess that limits reallocations; the text can still grow past it.
    out.reserve(book.events.size() * 400 + 256);
    putHead(out);
    for (const model::Event& e : book.events)
        putEvent(out, e, calendars, stamped);
    for (const ObservanceReminder& o : book.observances) {
        // An observance with no reminder is not written, since its block would hold nothing but
        // the id.
        if (o.reminder.when == When::None)
            continue;
        const model::Observance* known = model::FindObservance(o.id);
        putLine(out, "BEGIN:X-ZELVO-OBSERVANCE");
        putLine(out, "X-ZELVO-ID:" + escapeText(o.id));
        // An id that FindObservance does not know is still written, with the id itself as the
        // alarm's text.
        putAlarm(out, o.reminder, known ? known->english : std::string_view(o.id));
        putLine(out, "END:X-ZELVO-OBSERVANCE");
    }
    putLine(out, "END:VCALENDAR");
    return out;
}

// Writes every occurrence between from and to as a separate one-off VEVENT, with no RRULE and no
// X-ZELVO marks, so the result holds no repeat rule or Hijri start to interpret.
std::string WriteExpanded(const EventsBook& book, const model::Calendars& calendars, DaySerial from, DaySerial to,
                          std::int64_t stamp)
{
    const std::string stamped = stampText(stamp);
    std::string out;
    putHead(out);
    for (const model::Event& e : book.events) {
        for (const DaySerial day : model::Occurrences(e, calendars, from, to)) {
            const Fields g = calendars.gregorian.fields(day);
            putLine(out, "BEGIN:VEVENT");
            // Each occurrence's UID gets its Gregorian date appended, abc-20240315 for example, so
            // the copies of one event never share a UID.
            putLine(out, "UID:" + escapeText(e.uid) + "-" + dateText(g));
            putLine(out, "DTSTAMP:" + stamped);
            putStart(out, g, e.minutes);
            putText(out, "SUMMARY", e.title);
            putText(out, "DESCRIPTION", e.note);
            putAlarm(out, e.reminder, e.title);
            putLine(out, "END:VEVENT");
        }
    }
    putLine(out, "END:VCALENDAR");
    return out;
}

// Returns the file's bytes as they are, with no text decoding; a failure to open or to read throws
// IcsError naming the path and the reason.
std::string LoadEvents(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw IcsError("Could not read the calendar file \"" + path + "\": " + ui::ReasonOf(file).toStdString() + ".");
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IcsError("Could not read the calendar file \"" + path + "\": " + ui::ReasonOf(file).toStdString() + ".");
    return bytes.toStdString();
}

std::string SaveEvents(const std::string& path, const EventsBook& book, const model::Calendars& calendars,
                       std::int64_t stamp)
{
    // The whole text is built before anything is written, so a CalendarError from an event the
    // model rejects leaves the file untouched.
    const std::string text = WriteEvents(book, calendars, stamp);
    const QString why = ui::SaveWhole(QString::fromStdString(path),
                                      QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    // An empty string means the file was saved; otherwise the message is returned for the caller
    // to show, not thrown.
    if (why.isEmpty())
        return {};
    return "Could not save the events file \"" + path + "\": " + why.toStdString() + ".";
}

} // namespace zelvo::ics
