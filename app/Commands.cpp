/*
 * Builds the settings a run starts with from the saved ones and the command line, and checks a
 * --months list against them. It also puts the program's commands on the calendar window's menu.
 * Each command is a lambda that holds raw pointers to the window and, where it needs one, the
 * store, and reads the window's current calendars each time it runs. Changes to settings go
 * through SettingsStore and changes to events go through EventStore. The window is refilled
 * straight from the chosen settings, or from the store's changed signal for events.
 */
#include "app/Commands.h"

#include "app/EventStore.h"
#include "dialogs/frmEventEdit.h"
#include "dialogs/frmEvents.h"
#include "dialogs/frmSettings.h"
#include "ics/EventsFile.h"
#include "model/TodayText.h"
#include "monthview/ArabicCalendar.h"
#include "ui/Look.h"
#include "ui/Runtime.h"
#include "ui/SaveFile.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <ctime>
#include <memory>
#include <optional>
#include <variant>

namespace zelvo::app {

// Options override field by field. Each listed start first erases every correction of its year and
// month, then is appended. A saved 1446/9 and a listed 1446/9 leave only the listed one, and two
// listed starts for the same month leave only the later.
zelvo::model::Settings SettingsForRun(const zelvo::model::Settings& saved, const Options& options,
                                      const std::vector<zelvo::MonthStart>& monthsFromFile)
{
    zelvo::model::Settings run = saved;
    if (options.method)
        run.method = *options.method;
    if (options.hijriAdjust)
        run.shift = *options.hijriAdjust;
    if (options.location)
        run.place = *options.location;
    // The option can only turn sunset on; a saved true is never turned off here.
    if (options.sunset)
        run.turnAtSunset = true;
    for (const zelvo::MonthStart& s : monthsFromFile) {
        std::erase_if(run.corrections,
                      [&](const zelvo::MonthStart& c) { return c.year == s.year && c.month == s.month; });
        run.corrections.push_back(s);
    }
    return run;
}

// `why` is written without a null check, so every failing call needs a valid pointer.
std::optional<std::vector<zelvo::MonthStart>> ReadMonthsFile(const QString& path, const zelvo::model::Settings& saved,
                                                             const Options& options, QString* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Reading one byte more than kMaxListBytes keeps a huge file from being loaded whole, while a
    // size over the limit still reaches the parser.
    const QByteArray bytes = file.read(static_cast<qint64>(zelvo::kMaxListBytes) + 1);
    // ParseMonthStarts fills this, and LineOf uses it to lead a conflicting start back to its line
    // in the file.
    std::vector<int> lines;
    const auto parsed =
        zelvo::ParseMonthStarts(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &lines);
    // A line of 0 or less leaves the line number out of the sentence.
    const auto refuse = [&](int line, const std::string& reason) {
        *why = line > 0 ? QStringLiteral("%1, line %2: %3").arg(path).arg(line).arg(QString::fromStdString(reason))
                        : QStringLiteral("%1: %2").arg(path, QString::fromStdString(reason));
        return std::nullopt;
    };
    if (const auto* problem = std::get_if<zelvo::ListProblem>(&parsed))
        return refuse(problem->line, problem->reason);
    const auto& starts = std::get<std::vector<zelvo::MonthStart>>(parsed);
    try {
        // Its only purpose is the check: building the calendars throws on a bad combination of the
        // list and the saved settings, and the result is thrown away.
        SettingsForRun(saved, options, starts).calendars();
    } catch (const zelvo::CorrectionConflict& conflict) {
        return refuse(
            std::max(zelvo::LineOf(starts, lines, conflict.first()), zelvo::LineOf(starts, lines, conflict.second())),
            conflict.what());
    } catch (const zelvo::CalendarError& error) {
        return refuse(0, error.what());
    }
    return starts;
}

void FollowDayTurn(monthview::ArabicCalendar& window, const zelvo::DayTurn& turn)
{
    // `turn` is copied by value into both lambdas, so the caller's DayTurn need not outlive the
    // window.
    window.SetTodayClock([turn] { return turn.now(); }, [turn] { return turn.untilNextTurn(); });
}

void AddSettingsCommand(monthview::ArabicCalendar& window, const SettingsStore& store,
                        std::function<void(const zelvo::model::Settings&)> applied)
{
    monthview::ArabicCalendar* w = &window;
    // Settings that could not be saved stay in force: the window opens on them
    // and its OK saves them again.
    auto unsaved = std::make_shared<std::optional<zelvo::model::Settings>>();
    window.AddCommand(ui::look::Bilingual(QStringLiteral("الإعدادات..."), QStringLiteral("&Settings...")),
                      QKeySequence(Qt::CTRL | Qt::Key_Comma), [=] {
                          const zelvo::model::Settings saved = *unsaved ? **unsaved : store.load().settings;
                          const zelvo::Fields shown = w->Model().calendars().hijri.fields(w->Model().selected());
                          auto* dialog = new dialogs::frmSettings(saved, shown);
                          // Stays empty when the dialog closes without emitting Accepted, and then
                          // nothing changes.
                          std::optional<zelvo::model::Settings> chosen;
                          QObject::connect(dialog, &dialogs::frmSettings::Accepted, w,
                                           [&chosen](const zelvo::model::Settings& s) { chosen = s; });
                          dialog->ShowModal();
                          if (!chosen)
                              return;
                          QString why;
                          QString note;
                          // On failure the chosen settings are kept in `unsaved` and the reason is
                          // shown. On success that slot is cleared, and any note from the store is
                          // shown.
                          if (!store.save(*chosen, &why, &note)) {
                              *unsaved = *chosen;
                              ui::MsgBox(why + QStringLiteral(" The settings chosen are in force until the program "
                                                              "ends, and OK in the settings window saves them again."));
                          } else {
                              unsaved->reset();
                              if (!note.isEmpty())
                                  ui::MsgBox(note);
                          }
                          // The window takes the chosen settings whether or not they were saved.
                          // `applied` runs last, after the window has been refilled.
                          w->SetObservances(chosen->observancesOn());
                          w->SetCalendars(chosen->calendars());
                          w->SetDisplay(chosen->digits, chosen->firstDay);
                          w->SetPlace(chosen->place);
                          if (applied)
                              applied(*chosen);
                      });
}

namespace {

// The hooks through which the events window keeps its changes and reads and
// writes files of events, all under the calendars the window shows.
dialogs::EventsHooks EventsHooksFor(monthview::ArabicCalendar* w, EventStore* store)
{
    dialogs::EventsHooks hooks;
    hooks.keep = [w, store](const dialogs::EventsChange& change) {
        return store->update([&](ics::EventsBook& book) { dialogs::ApplyChange(book.events, change); },
                             w->Model().calendars());
    };
    hooks.read = [w](const QString& path) {
        dialogs::ImportedEvents imported;
        try {
            // Entries the reader skipped are listed for the user, while any exception becomes
            // `error` instead of leaving the hook.
            const ics::ReadResult read = ics::ReadEvents(ics::LoadEvents(path.toStdString()), w->Model().calendars());
            imported.events = read.book.events;
            for (const ics::Skipped& skipped : read.skipped)
                imported.skipped << QString::fromStdString(skipped.what);
        } catch (const std::exception& error) { // IcsError: not iCalendar, or not readable
            imported.error = QString::fromUtf8(error.what());
        }
        return imported;
    };
    hooks.write = [w, store](const QString& path, bool expanded) {
        // Each day of the year from today, for programs that know no Hijri repeats.
        const zelvo::DaySerial from = w->Today();
        // With `expanded`, the span runs from today to 365 day serials later. Without it, the
        // export is not limited to days. The current time is passed along with either.
        return store->exportTo(path, expanded ? std::optional<EventStore::Days>({from, from + 365}) : std::nullopt,
                               w->Model().calendars(), std::time(nullptr));
    };
    return hooks;
}

} // namespace

void AddEventsCommands(monthview::ArabicCalendar& window, EventStore& store)
{
    monthview::ArabicCalendar* w = &window;
    EventStore* s = &store;
    if (!store.book().events.empty()) // read only after the first frame at start
        window.SetEvents(store.book().events);
    // With the window as context, Qt drops this connection when the window is destroyed.
    QObject::connect(&store, &EventStore::changed, w, [w, s] { w->SetEvents(s->book().events); });

    QAction* events = window.AddCommand(
        ui::look::Bilingual(QStringLiteral("المناسبات..."), QStringLiteral("&Events...")),
        QKeySequence(Qt::CTRL | Qt::Key_E), [w, s] {
            auto* dialog =
                new dialogs::frmEvents(s->book().events, w->Model().calendars(), w->Today(), EventsHooksFor(w, s));
            dialog->SpeakIn(w->Model().presentation().language);
            // Another program's change shows at once in the open window too.
            QObject::connect(s, &EventStore::changed, dialog, [dialog, s] { dialog->SetEvents(s->book().events); });
            dialog->ShowModal();
        });
    // The action gets a fixed name so that findChild can look it up whatever language its text is
    // in.
    events->setObjectName(QStringLiteral("actEvents"));

    QAction* addOn =
        window.AddCommand(ui::look::Bilingual(QStringLiteral("إضافة مناسبة في هذا اليوم..."),
                                              QStringLiteral("Add an event on this day...")),
                          QKeySequence(), [w, s] {
                              // Taken once, so every retry edits and saves under the same
                              // calendars.
                              const zelvo::model::Calendars calendars = w->Model().calendars();
                              zelvo::model::Event event = dialogs::frmEventEdit::NewEventOn(
                                  w->Model().selected(), w->Model().primary(), calendars);
                              // Asked again on what was typed while it cannot be saved: nothing typed is lost.
                              for (;;) {
                                  // Each pass opens a new editor on the last typed event. The loop
                                  // ends when the editor is closed without Accepted or when the
                                  // store keeps the event.
                                  auto* editor = new dialogs::frmEventEdit(event, calendars);
                                  editor->SpeakIn(w->Model().presentation().language);
                                  std::optional<zelvo::model::Event> chosen;
                                  QObject::connect(editor, &dialogs::frmEventEdit::Accepted, w,
                                                   [&chosen](const zelvo::model::Event& e) { chosen = e; });
                                  editor->ShowModal();
                                  if (!chosen)
                                      return;
                                  const QString why = s->update(
                                      [&](ics::EventsBook& book) {
                                          // A change that holds only the new event, with its
                                          // second part left empty.
                                          dialogs::ApplyChange(book.events, {{*chosen}, {}});
                                      },
                                      calendars);
                                  if (why.isEmpty())
                                      return;
                                  ui::MsgBox(why);
                                  event = *chosen;
                              }
                          });
    addOn->setObjectName(QStringLiteral("actAddEventOnDay"));
}

void AddCopyTodayCommand(monthview::ArabicCalendar& window)
{
    monthview::ArabicCalendar* w = &window;
    QAction* copy = window.AddCommand(
        QStringLiteral("نسخ تاريخ اليوم  Copy today's date"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [w] {
            // Copies today's date at the moment of the command, not the selected day.
            const std::string text = zelvo::model::BothDates(w->Model().calendars(), w->TodayNow());
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        });
    copy->setObjectName(QStringLiteral("actCopyToday"));
}

} // namespace zelvo::app
