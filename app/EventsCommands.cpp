/*
 * Carries out the three events commands against the window's events file. It reads an optional day
 * range, loads the store, writes plain lines or indented JSON to stdout, and sends problems to
 * stderr. RunEventsCommand picks the first of events, importEvents and exportEvents that is set.
 * Listing expands each stored event into its days within the range and sorts them. Importing reads
 * and checks the whole iCalendar file before it changes the store in one update. Exporting hands
 * the store and the range, if one was given, to EventStore::exportTo. Each command builds its own
 * EventStore on the default path and loads it before using it.
 */
#include "app/EventsCommands.h"

#include "app/EventStore.h"
#include "cli/Conversion.h"
#include "cli/OptionNames.h"
#include "ics/EventsFile.h"
#include "model/DateConversion.h"
#include "model/Events.h"
#include "ui/SaveFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace zelvo::app {
namespace {

// Sends the sentence to stderr and gives the failing exit status, so a caller can write "return
// Fail(...)".
int Fail(const QString& why)
{
    cli::Complain(why.toStdString());
    return 1;
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Zero-padded ISO form of the Gregorian date: year 2027, month 3, day 10 gives "2027-03-10".
// snprintf cuts anything past 15 characters to fit the buffer.
std::string Iso(zelvo::DaySerial day)
{
    const zelvo::Fields g = zelvo::Calendar::gregorian().fields(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", g.year, g.month, g.day);
    return text;
}

// Inclusive day serials, with from never after to once ReadRange has accepted them.
struct Range {
    zelvo::DaySerial from;
    zelvo::DaySerial to;
};

// Today and the same date a year on (28 February for a 29th that year lacks).
Range DefaultRange(zelvo::DaySerial today)
{
    const zelvo::Calendar gregorian = zelvo::Calendar::gregorian();
    const zelvo::Fields now = gregorian.fields(today);
    // For a 29 February today, the year on may have no such day. If serial carries it to 1 March,
    // the day read back is 1, not 29, and subtracting that 1 gives 28 February.
    zelvo::DaySerial on = gregorian.serial(now.year + 1, now.month, now.day);
    if (gregorian.fields(on).day != now.day)
        on -= gregorian.fields(on).day; // rolled into the next month: its last day before
    return {today, on};
}

// "FROM,TO" with each date as --convert reads it, or the default range for
// none; the refusal's sentence in `why`.
std::optional<Range> ReadRange(std::string_view option, const QString& text, const zelvo::model::Calendars& calendars,
                               zelvo::DaySerial today, QString& why)
{
    if (text.isEmpty())
        return DefaultRange(today);
    // Only the first two pieces are read, and each is trimmed, so "2027-03-01 , 2027-04-01" is
    // taken as two dates.
    const QStringList ends = text.split(QLatin1Char(','));
    zelvo::DaySerial days[2];
    // Each end is converted as --convert would read it, so either calendar's forms are accepted.
    // The first end that cannot be read ends the parse, and its message is prefixed with the
    // option's name.
    for (int i = 0; i < 2; ++i) {
        const auto date = zelvo::model::ConvertDate(ends[i].trimmed().toStdString(), calendars);
        if (!date) {
            why = QString::fromLatin1(option.data(), static_cast<qsizetype>(option.size())) + QStringLiteral(": ") +
                  Utf8(cli::Visible(date.error()));
            return std::nullopt;
        }
        days[i] = date->serial;
    }
    // Equal ends are allowed and give a single day. Only a reversed pair is refused.
    if (days[0] > days[1]) {
        why = QStringLiteral("%1: %2 comes after %3.")
                  .arg(QString::fromLatin1(option.data(), static_cast<qsizetype>(option.size())), ends[0].trimmed(),
                       ends[1].trimmed());
        return std::nullopt;
    }
    return Range{days[0], days[1]};
}

// "18:30" for 1110 minutes after midnight.
std::string ClockTime(std::int32_t minutes)
{
    // Writes each part as exactly two digits from its tens and units: 1110 minutes gives 18 and
    // 30.
    const auto two = [](std::int32_t n) {
        return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    return two(minutes / 60) + ':' + two(minutes % 60);
}

struct Occurrence {
    zelvo::DaySerial day;
    const zelvo::model::Event* event;
};

// "2027-03-10 (1 Ramadan 1448): Title", with the time after the date for an
// event at a time: "2027-03-10 18:30 (...)".
std::string TextLine(const Occurrence& o, const zelvo::model::Calendars& calendars)
{
    // The Gregorian date comes first, then the event's time if it has one, then the Hijri date of
    // the same day serial in the user's Hijri calendar.
    std::string line = Iso(o.day);
    if (o.event->minutes)
        line += ' ' + ClockTime(*o.event->minutes);
    // Uses calendars.hijri and not a fixed method, so the user's method, shift and corrections
    // decide the date shown.
    line += " (" + zelvo::model::EnglishDate(zelvo::CalendarKind::Hijri, calendars.hijri.fields(o.day)) + "): ";
    return line + cli::Visible(o.event->title) + "\n";
}

// The day as --convert --json gives it, so that a script reads both alike.
QJsonObject Converted(zelvo::DaySerial day, const zelvo::model::Calendars& calendars)
{
    // Formats the day through ConvertOne with JSON on and parses the text back, so the gregorian
    // and hijri members match --convert's exactly.
    const cli::Answer answer = cli::ConvertOne(Iso(day), calendars, true);
    return QJsonDocument::fromJson(QByteArray::fromStdString(answer.text)).object();
}

int ListEvents(const Options& options, const zelvo::model::Calendars& calendars, zelvo::DaySerial today)
{
    QString why;
    // A bad range ends the run before the events file is touched.
    const auto range = ReadRange(cli::option::kEvents, *options.events, calendars, today, why);
    if (!range)
        return Fail(why);
    EventStore store(EventStore::DefaultPath(), nullptr);
    int status = 0;
    // A complaint from loading is reported and makes the status 1, but the events that did load
    // are still listed.
    if (const QString said = store.load(calendars); !said.isEmpty()) {
        cli::Complain(said.toStdString());
        status = 1;
    }
    std::vector<Occurrence> all;
    // Collects every day in the range on which each event falls. The pointer stays valid because
    // store outlives the vector.
    for (const zelvo::model::Event& event : store.book().events) {
        // An event its calendar refuses is named on stderr and left out. The others are still
        // listed, and the status becomes 1.
        try {
            for (const zelvo::DaySerial day : zelvo::model::Occurrences(event, calendars, range->from, range->to))
                all.push_back({day, &event});
        } catch (const zelvo::CalendarError& refused) {
            cli::Complain("The event \"" + cli::Visible(event.title) + "\" is left out: " + refused.what());
            status = 1;
        }
    }
    // By day, the day's all-day events first, then by time and title.
    std::ranges::stable_sort(all, [](const Occurrence& a, const Occurrence& b) {
        // Treating an all-day event as minute -1 puts it before any timed event of that day, even
        // one at 00:00, which is minute 0. stable_sort keeps equal day, time and title in store
        // order.
        const int at = a.event->minutes.value_or(-1);
        const int bt = b.event->minutes.value_or(-1);
        if (a.day != b.day)
            return a.day < b.day;
        if (at != bt)
            return at < bt;
        return a.event->title < b.event->title;
    });
    // Plain text has one line per occurrence. JSON has one indented object with the range and an
    // array of occurrences.
    if (!options.json) {
        for (const Occurrence& o : all)
            cli::WriteOut(TextLine(o, calendars));
        return status;
    }
    QJsonArray occurrences;
    for (const Occurrence& o : all) {
        // An all-day event's time is written as JSON null.
        const QJsonObject date = Converted(o.day, calendars);
        const auto minutes = o.event->minutes;
        occurrences.append(QJsonObject{
            {"uid", Utf8(o.event->uid)},
            {"title", Utf8(o.event->title)},
            {"time", minutes ? QJsonValue(Utf8(ClockTime(*minutes))) : QJsonValue()},
            {"gregorian", date.value("gregorian")},
            {"hijri", date.value("hijri")},
        });
    }
    const QJsonObject root{
        {"from", Utf8(Iso(range->from))},
        {"to", Utf8(Iso(range->to))},
        {"occurrences", occurrences},
    };
    cli::WriteOut(QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString());
    return status;
}

// Another calendar's file added to the user's events: an event whose UID the
// user has is replaced, as a newer export of the same calendar updates it.
// A file with anything that cannot be taken changes nothing.
int ImportEvents(const Options& options, const zelvo::model::Calendars& calendars)
{
    // ReadEvents runs on the whole file before the store is opened. A file that cannot be loaded
    // or parsed fails without touching the store.
    const std::string file = options.importEvents->toStdString();
    ics::ReadResult read;
    try {
        read = ics::ReadEvents(ics::LoadEvents(file), calendars);
    } catch (const ics::IcsError& failed) {
        return Fail(QStringLiteral("Nothing was imported from \"%1\": %2").arg(*options.importEvents, failed.what()));
    }
    // All or nothing: a script learns from the status alone whether its file
    // went in; the window's Import takes the rest and names what it left.
    if (!read.skipped.empty()) {
        // Each part that was skipped is named on its own line first, then one sentence gives the
        // count and the nonzero status.
        for (const ics::Skipped& left : read.skipped)
            cli::Complain(cli::Visible(left.what));
        return Fail(QStringLiteral("Nothing was imported from \"%1\": %2 of its parts cannot be taken.")
                        .arg(*options.importEvents)
                        .arg(read.skipped.size()));
    }
    // A problem loading the existing events is reported, but the import goes on into what did
    // load.
    EventStore store(EventStore::DefaultPath(), nullptr);
    if (const QString said = store.load(calendars); !said.isEmpty())
        cli::Complain(said.toStdString());
    // Counted before the update, because the update moves the events out of read.book.
    const std::size_t taken = read.book.events.size();
    // Events are matched by UID and observance reminders by id. A match is replaced in place,
    // keeping its position, and anything new is appended. If update reports a failure, the command
    // fails with that sentence.
    const QString failed = store.update(
        [&read](ics::EventsBook& book) {
            for (zelvo::model::Event& event : read.book.events) {
                const auto same = std::ranges::find(book.events, event.uid, &zelvo::model::Event::uid);
                if (same != book.events.end())
                    *same = std::move(event);
                else
                    book.events.push_back(std::move(event));
            }
            for (ics::ObservanceReminder& reminder : read.book.observances) {
                const auto same = std::ranges::find(book.observances, reminder.id, &ics::ObservanceReminder::id);
                if (same != book.observances.end())
                    *same = std::move(reminder);
                else
                    book.observances.push_back(std::move(reminder));
            }
        },
        calendars);
    if (!failed.isEmpty())
        return Fail(QStringLiteral("Nothing was imported from \"%1\": %2").arg(*options.importEvents, failed));
    cli::WriteOut(std::to_string(taken) + " events imported from " + file + " into " + store.path().toStdString() +
                  "\n");
    return 0;
}

int ExportEvents(const Options& options, const zelvo::model::Calendars& calendars, zelvo::DaySerial today,
                 std::int64_t now)
{
    // Without --expanded, the range stays empty and the events are exported as they are stored,
    // not one per day.
    std::optional<Range> range;
    if (options.expanded) {
        QString why;
        range = ReadRange(cli::option::kExpanded, *options.expanded, calendars, today, why);
        if (!range)
            return Fail(why);
    }
    EventStore store(EventStore::DefaultPath(), nullptr);
    // Unlike listing, exporting fails on any load complaint, so a partial store is never written
    // out.
    if (const QString said = store.load(calendars); !said.isEmpty())
        return Fail(said);
    if (const QString failed = store.exportTo(
            *options.exportEvents, range ? std::optional<EventStore::Days>({range->from, range->to}) : std::nullopt,
            calendars, now);
        !failed.isEmpty())
        return Fail(failed);
    // The count is the store's events, not the days written when the range expands them.
    std::string said = std::to_string(store.book().events.size()) + " events";
    if (range)
        said += ", each day from " + Iso(range->from) + " to " + Iso(range->to) + ",";
    cli::WriteOut(said + " written to " + options.exportEvents->toStdString() + "\n");
    return 0;
}

} // namespace

// Any one of the three options makes this a events run. RunEventsCommand checks them in this order
// when more than one is set.
bool IsEventsCommand(const Options& options) { return options.events || options.importEvents || options.exportEvents; }

int RunEventsCommand(const Options& options, const zelvo::model::Calendars& calendars, zelvo::DaySerial today,
                     std::int64_t now)
{
    if (options.events)
        return ListEvents(options, calendars, today);
    if (options.importEvents)
        return ImportEvents(options, calendars);
    return ExportEvents(options, calendars, today, now);
}

} // namespace zelvo::app
