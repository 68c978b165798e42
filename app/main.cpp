// Zelvo Calendar's whole program: parse the options, answer the windowless
// ones, or build the application and show the window. It lives in the
// program library; the executable's own main (Start.cpp) answers the plain
// conversions without it.
#include "app/Commands.h"
#include "app/Console.h"
#include "app/Display.h"
#include "app/EventStore.h"
#include "app/FirstPaintMarker.h"
#include "app/Headless.h"
#include "app/HeadlessPdf.h"
#include "app/Options.h"
#include "app/PrintCommands.h"
#include "app/Program.h"
#include "app/Reminders.h"
#include "app/Screenshot.h"
#include "app/SettingsStore.h"
#include "app/SingleInstance.h"
#include "app/Tray.h"
#include "calendar/Today.h"
#include "cli/Conversion.h"
#include "cli/Platform.h"
#include "model/Observances.h"
#include "model/TodayText.h"
#include "monthview/ArabicCalendar.h"
#include "ui/Artwork.h"
#include "ui/Fonts.h"
#include "ui/Runtime.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelvo::app {
namespace {

// Help, the version, and a command line that cannot be taken: answered before
// anything is read. What scripts read is written checked: a lost answer is a
// failing status.
std::optional<int> answerOptions(const Options& options)
{
    if (!options.error.isEmpty()) {
        cli::WriteText(stderr, (options.error + QStringLiteral("\n\n") + UsageText()).toStdString());
        return 2;
    }
    if (options.help) {
        cli::WriteOut(UsageText().toStdString());
        return cli::FinishOutput(0);
    }
    if (options.version) {
        cli::WriteOut("Zelvo Calendar " ZELVO_VERSION "\n");
        return cli::FinishOutput(0);
    }
    return std::nullopt;
}

// The settings for this run: the saved ones with the options and a list of
// month starts over them. A list that cannot be read is an error of the
// command line, said on stderr: nullopt.
std::optional<zelvo::model::Settings> settingsForRun(const LoadedSettings& loaded, const Options& options)
{
    std::vector<zelvo::MonthStart> months;
    if (!options.monthsFile.isEmpty()) {
        QString why;
        const auto read = ReadMonthsFile(options.monthsFile, loaded.settings, options, &why);
        if (!read) {
            cli::Complain(why.toStdString());
            return std::nullopt;
        }
        months = *read;
    }
    return SettingsForRun(loaded.settings, options, months);
}

// The month window as the settings have it, with its print commands.
QPointer<monthview::ArabicCalendar> makeWindow(const zelvo::model::Calendars& calendars,
                                               const zelvo::model::Settings& run, const zelvo::model::Settings& saved)
{
    QPointer<monthview::ArabicCalendar> window = new monthview::ArabicCalendar(calendars);
    FollowDayTurn(*window, run.dayTurn());
    window->SetObservances(run.observancesOn());
    window->SetDisplay(saved.digits, saved.firstDay);
    window->SetPlace(run.place);
    // Printed cells name the observances the window shows, as it shows them then.
    AddPrintCommands(*window, [w = window.data()](zelvo::DaySerial day) {
        return print::ObservanceNotes(w->Model().calendars().hijri, w->Model().observances())(day);
    });
    return window;
}

// --screenshot: the window saved once it is shown, and the run's end.
void screenshotWhenShown(const QPointer<monthview::ArabicCalendar>& window, const Options& options)
{
    // Unattended: nobody can dismiss a message box, so messages go to stderr.
    ui::SetMessageHook([](const QString& text) { cli::WriteText(stderr, text.toStdString() + "\n"); });
    QTimer::singleShot(0, [window, file = options.screenshot, format = options.screenshotFormat] {
        int code = 1;
        if (window) {
            window->repaint();
            const QString why = SaveScreenshot(window->grab().toImage(), file, format);
            if (why.isEmpty())
                code = 0;
            else
                cli::Complain(why.toStdString());
        }
        QCoreApplication::exit(code);
    });
}

// The windowed run, once the display answers and no other copy took it.
// Runs `work` once the window has painted its first frame, or at once from
// the event loop when the window is not shown (the tray).
void AfterFirstFrame(QWidget& window, std::function<void()> work)
{
    struct Waiter : QObject {
        std::function<void()> work;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                // The controls paint after the window, in the same frame, and
                // whatever else waits for that frame goes first.
                QTimer::singleShot(0, this, [this] {
                    QTimer::singleShot(0, this, [this] {
                        work();
                        deleteLater();
                    });
                });
            }
            return false;
        }
    };
    auto* waiter = new Waiter;
    waiter->setParent(&window);
    waiter->work = std::move(work);
    if (window.isVisible())
        window.installEventFilter(waiter);
    else
        QTimer::singleShot(0, waiter, [waiter] {
            waiter->work();
            waiter->deleteLater();
        });
}

int runWindow(char* program, const Options& options, const SettingsStore& store, const LoadedSettings& loaded,
              const zelvo::model::Settings& run, const zelvo::model::Calendars& calendars, SingleInstance& instance)
{
    const bool unattended = !options.screenshot.isEmpty();
    ChooseQtPlatform(options.qtArguments);
    QtArgv qtArgv(program, options.qtArguments);
    QApplication application(qtArgv.argc(), qtArgv.argv());
    QApplication::setApplicationName(ui::App::Title());
    QApplication::setApplicationVersion(QStringLiteral(ZELVO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("zelvo-calendar"));
    QApplication::setWindowIcon(ui::ProgramIcon());
    ui::InstallFontSubstitutes();

    const QPointer<monthview::ArabicCalendar> window = makeWindow(calendars, run, loaded.settings);
    // In the tray the window may be hidden when it goes, so its going ends the program.
    QObject::connect(window, &ui::Form::Unloaded, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    // A screenshot is of the window: such a run never goes to the tray.
    DesktopPresence presence(*window, options.tray && !unattended);
    // The tray's tooltip names the next observance the window marks.
    presence.SetNextObservance(ObservancesMarkedIn(*window));
    // The user's events, read under the calendars of this run. A screenshot
    // is of the window with them; otherwise the window is shown first and the
    // file read just after its first frame, which a long list would delay.
    EventStore events;
    presence.SetEvents(events); // the tray's tooltip names today's events and the next one
    events.setCalendars(calendars);
    QObject::connect(&events, &EventStore::problem, window, [](const QString& sentence) { ui::MsgBox(sentence); });
    // Reminders of the events and the observances, once the events are read;
    // a screenshot's run delivers none.
    std::unique_ptr<Reminders> reminders;
    const auto readEvents = [&events, &reminders, &presence, &run, calendars, w = window.data(), unattended] {
        if (const QString problem = events.load(calendars); !problem.isEmpty())
            QTimer::singleShot(0, [problem] { ui::MsgBox(problem); });
        if (!unattended && w)
            reminders = std::make_unique<Reminders>(*w, presence, events, run);
    };
    if (unattended)
        readEvents();
    AddSettingsCommand(*window, store,
                       [&presence, &events, &reminders, w = window.data()](const zelvo::model::Settings& s) {
                           FollowDayTurn(*w, s.dayTurn()); // the place or the sunset switch may have changed
                           presence.Apply(s);
                           events.setCalendars(w->Model().calendars());
                           if (reminders)
                               reminders->SetSettings(s);
                       });
    AddEventsCommands(*window, events);
    AddCopyTodayCommand(*window);
    if (qEnvironmentVariableIsSet("ZELVO_FIRST_PAINT_MARKER"))
        window->installEventFilter(new FirstPaintMarker(window));
    zelvo::model::Settings atStart = run;
    atStart.tray = atStart.tray && !unattended;
    presence.Apply(atStart);
    instance.Listen([&presence] { presence.BringForward(); });
    if (!presence.InTray())
        window->Show();
    if (const QString problem = loaded.message(); !problem.isEmpty())
        QTimer::singleShot(0, [problem] { ui::MsgBox(problem); });
    if (!unattended)
        AfterFirstFrame(*window, readEvents);
    if (unattended)
        screenshotWhenShown(window, options);
    return QApplication::exec();
}

} // namespace

int RunProgram(int argc, char** argv)
{
    FindPluginsBesideProgram();
    const Options options = ParseOptions(CommandLineArguments(argc, argv));
    if (const auto answered = answerOptions(options))
        return *answered;

    // The settings and a list of month starts are checked before any window.
    const SettingsStore store;
    const LoadedSettings loaded = store.loadAndRepair();
    const std::optional<zelvo::model::Settings> run = settingsForRun(loaded, options);
    if (!run)
        return 2;
    // Without a window, repaired settings that could not be saved end the run
    // with status 1 once its work is done; stderr has said why.
    const auto statusWithSettings = [&loaded](int status) {
        return status == 0 && !loaded.notSaved.isEmpty() ? 1 : status;
    };
    if (IsHeadless(options)) {
        if (const QString problem = loaded.message(); !problem.isEmpty())
            cli::Complain(problem.toStdString());
        return cli::FinishOutput(
            statusWithSettings(RunHeadless(options, *run, zelvo::LocalToday(), std::time(nullptr))));
    }
    zelvo::model::Calendars calendars;
    try {
        calendars = run->calendars();
    } catch (const zelvo::CalendarError& error) {
        cli::Complain(error.what());
        return 2;
    }
    if (!options.pdf.isEmpty()) {
        if (!loaded.notSaved.isEmpty())
            cli::Complain(loaded.message().toStdString());
        return statusWithSettings(RunHeadlessPdf(argv[0], options, calendars, *run));
    }

    const DisplayCheck display(options.qtArguments);
    if (!display.problem().isEmpty()) {
        cli::Complain(display.problem().toStdString());
        return 1;
    }
    // One calendar per user session: a second start brings the first forward.
    // A screenshot is a command of its own and runs beside it.
    SingleInstance instance;
    if (options.screenshot.isEmpty() && instance.ForwardToRunning())
        return 0;
    return runWindow(argv[0], options, store, loaded, *run, calendars, instance);
}

} // namespace zelvo::app
