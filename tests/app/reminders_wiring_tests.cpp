// The running reminders with the window, the event store and the settings
// window: the instant delivered up to is kept beside the events on a first
// run, the timer waits for the event's own reminder, the tray page hears that
// reminders are set, and the observances page's choices land in the events file.
#include "app/EventStore.h"
#include "app/Reminders.h"
#include "app/Tray.h"
#include "dialogs/SettingsObservancesPage.h"
#include "dialogs/SettingsTrayPage.h"
#include "dialogs/frmSettings.h"
#include "monthview/ArabicCalendar.h"
#include "support/GuiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using zelvo::app::EventStore;
using zelvo::app::Reminders;
using zelvo::monthview::ArabicCalendar;
using When = zelvo::model::Reminder::When;

using namespace testsupport;

namespace {

// Builds the running program around one event: members start in declaration order, so the path
// comes from the directory and the store from the path, and the window is owned here and deleted
// by hand.
struct Running {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("events.ics"));
    QPointer<ArabicCalendar> window = new ArabicCalendar();
    zelvo::app::DesktopPresence presence{*window, false};
    EventStore store{path, nullptr};
    zelvo::model::Settings settings;
    std::unique_ptr<Reminders> reminders;
    // Only the date is kept; the constructor puts the time at 10:15 so it matches the event's
    // minutes.
    QDateTime eventAt = QDateTime::currentDateTime().addDays(3);

    Running()
    {
        store.load(window->Model().calendars());
        store.setCalendars(window->Model().calendars());
        const QDate d = eventAt.date();
        eventAt = QDateTime(d, QTime(10, 15));
        zelvo::model::Event e;
        e.uid = "dentist@test";
        e.title = "Dentist";
        e.start = {d.year(), d.month(), d.day()};
        // 10 × 60 + 15 = 615 minutes after midnight, the same 10:15 as eventAt.
        e.minutes = 10 * 60 + 15;
        e.reminder = {When::Before, 15, std::nullopt};
        // An empty message means the change was stored.
        EXPECT_EQ(
            store.update([&e](zelvo::ics::EventsBook& book) { book.events.push_back(e); }, window->Model().calendars()),
            QString());
        // Made only after the event is stored, so its first look at the store already finds the
        // dentist.
        reminders = std::make_unique<Reminders>(*window, presence, store, settings);
        Pump();
    }
    ~Running()
    {
        // The destructor body runs before any member is destroyed, so the reminders must go before
        // the window is deleted under them.
        reminders.reset();
        delete window;
    }
};

TEST(RemindersRunning, FirstRunKeepsNowAndWaitsForTheNextReminder)
{
    Running r;
    // The delivered-up-to instant sits in its own file beside the events file, as a count of
    // seconds.
    QFile kept(Reminders::DeliveredPath(r.path));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
    const qint64 at = kept.readAll().trimmed().toLongLong();
    // Five seconds of slack for the time the setup took.
    EXPECT_NEAR(double(at), double(QDateTime::currentSecsSinceEpoch()), 5.0);
    ASSERT_TRUE(r.reminders->Next());
    EXPECT_EQ(r.reminders->Next()->id, "dentist@test");
    // The reminder is 15 minutes before 10:15, so 900 seconds before the event, at 10:00.
    EXPECT_EQ(r.reminders->Next()->at, r.eventAt.toSecsSinceEpoch() - 15 * 60);
    // The event removed: nothing to wait for.
    EXPECT_EQ(r.store.update([](zelvo::ics::EventsBook& book) { book.events.clear(); }, r.window->Model().calendars()),
              QString());
    // Lets the store's change reach the reminders before Next is asked again.
    Pump();
    EXPECT_FALSE(r.reminders->Next());
}

TEST(RemindersRunning, SettingsPagesHearOfRemindersAndKeepTheObservancesChoices)
{
    Running r;
    QPointer<zelvo::dialogs::frmSettings> form = new zelvo::dialogs::frmSettings(r.settings, zelvo::Fields{1448, 1, 1});
    form->Show();
    Pump();
    auto* tray = form->findChild<zelvo::dialogs::SettingsTrayPage*>("pgTray");
    auto* observances = form->findChild<zelvo::dialogs::SettingsObservancesPage*>("pgObservances");
    ASSERT_TRUE(tray && observances);
    // The note only counts as visible once its tab is the current one.
    form->tabSettings->setCurrentIndex(form->tabSettings->indexOf(tray));
    Pump();
    auto* note = tray->findChild<QLabel*>("lblRemindersNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible()) << "an event has a reminder and the program does not start with the desktop";

    form->tabSettings->setCurrentIndex(form->tabSettings->indexOf(observances));
    Pump();
    EXPECT_TRUE(observances->RemindersGiven());
    QComboBox* ashura = nullptr;
    // Rows are matched by their observance property, not by their place in the list.
    for (std::size_t i = 0; i < observances->chkObservance.size(); ++i)
        if (observances->chkObservance[i]->property("observance").toString() == QStringLiteral("ashura"))
            ashura = observances->cboReminder[i];
    ASSERT_NE(ashura, nullptr);
    ashura->setFocus();
    // One step down from no reminder is the first choice, which is At time with no offset.
    QTest::keyClick(ashura, Qt::Key_Down); // from none to the day's start
    form->cmdOK_Click();
    Pump();

    const std::vector<zelvo::ics::ObservanceReminder> expected = {{"ashura", {When::AtTime, 0, std::nullopt}}};
    EXPECT_EQ(r.store.book().observances, expected);
    // A second store reads the file afresh, so the choices must have been written out and not just
    // held in memory.
    EventStore again(r.path, nullptr);
    EXPECT_EQ(again.load(r.window->Model().calendars()), QString());
    EXPECT_EQ(again.book().observances, expected) << "kept in the file";
    EXPECT_EQ(again.book().events.size(), 1u) << "the event kept beside them";
}

} // namespace
