// The settings window's tray page: it shows the tray and start-with-the-
// desktop switches as saved, and gives back what the user chose, leaving the
// other settings as they were.
#include "dialogs/SettingsTrayPage.h"
#include "dialogs/frmSettings.h"
#include "support/GuiTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using zelvo::dialogs::frmSettings;

using namespace testsupport;

namespace {

// Each of the four pairs of tray and start switches opens a window on saved settings, turns both
// over with real clicks, and checks that OK gives them turned over and the rest as saved.
TEST(SettingsTrayPage, ShowsTheSwitchesAndGivesBackWhatWasChosen)
{
    const struct {
        bool tray;
        bool start;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        // The trace is the two flags as 0 or 1, so 10 is tray on, start off.
        SCOPED_TRACE(std::to_string(c.tray) + std::to_string(c.start));
        zelvo::model::Settings saved;
        saved.method = zelvo::HijriMethod::TabularFriday;
        saved.shift = -1;
        saved.tray = c.tray;
        saved.startWithDesktop = c.start;
        // Held in a QPointer so the test can see the window delete itself after OK.
        QPointer<frmSettings> form = new frmSettings(saved, zelvo::Fields{1448, 7, 1});
        form->Show();
        Pump();

        auto* page = form->findChild<QWidget*>("pgTray");
        ASSERT_NE(page, nullptr);
        const int index = form->tabSettings->indexOf(page);
        ASSERT_GE(index, 0);
        EXPECT_EQ(form->tabSettings->tabText(index), QStringLiteral("شريط النظام  Tray"));
        // The tray page is made current so its boxes are shown and clicks reach them.
        form->tabSettings->setCurrentIndex(index);
        Pump();
        auto* tray = page->findChild<QCheckBox*>("chkTray");
        auto* start = page->findChild<QCheckBox*>("chkStartWithDesktop");
        ASSERT_TRUE(tray && start);
        EXPECT_EQ(tray->isChecked(), c.tray);
        EXPECT_EQ(start->isChecked(), c.start);

        // Real clicks turn both over.
        QTest::mouseClick(tray, Qt::LeftButton, {}, QPoint(8, tray->height() / 2));
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(8, start->height() / 2));
        // The spy is set before cmdOK_Click so the one Accepted signal is caught.
        QSignalSpy accepted(form.data(), &frmSettings::Accepted);
        form->cmdOK_Click();
        ASSERT_EQ(accepted.count(), 1);
        const auto chosen = accepted.at(0).at(0).value<zelvo::model::Settings>();
        EXPECT_EQ(chosen.tray, !c.tray);
        EXPECT_EQ(chosen.startWithDesktop, !c.start);
        // With the two saved flags put back, the settings must equal the saved ones, method and
        // shift included.
        zelvo::model::Settings rest = chosen;
        rest.tray = saved.tray;
        rest.startWithDesktop = saved.startWithDesktop;
        EXPECT_EQ(rest, saved);
        Pump();
        // After OK and Pump, the window is gone.
        EXPECT_FALSE(form);
    }
}

// Reminders need the program running: with any set and the start with the
// desktop off, the page says so; the note follows the switch as it is clicked.
TEST(SettingsTrayPage, SaysRemindersNeedTheProgramRunning)
{
    const struct {
        bool reminders;
        bool start;
        bool noteShown;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reminders) + std::to_string(c.start));
        zelvo::model::Settings saved;
        saved.startWithDesktop = c.start;
        QPointer<frmSettings> form = new frmSettings(saved, zelvo::Fields{1448, 7, 1});
        form->Show();
        Pump();
        auto* page = form->findChild<zelvo::dialogs::SettingsTrayPage*>("pgTray");
        ASSERT_NE(page, nullptr);
        form->tabSettings->setCurrentIndex(form->tabSettings->indexOf(page));
        // Reminders are set after the window opens, and the note follows them.
        page->SetRemindersSet(c.reminders);
        Pump();
        auto* note = page->findChild<QLabel*>("lblRemindersNote");
        auto* start = page->findChild<QCheckBox*>("chkStartWithDesktop");
        ASSERT_TRUE(note && start);
        EXPECT_EQ(note->isVisible(), c.noteShown);
        if (c.noteShown) {
            EXPECT_TRUE(note->text().contains(QStringLiteral("running")));
        }
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(8, start->height() / 2));
        Pump();
        // The click turns start over, so the note now shows only where reminders are set and start
        // was on before.
        EXPECT_EQ(note->isVisible(), c.reminders && c.start) << "after the switch was turned over";
        // Cancel closes the window so the next case opens a fresh one.
        form->cmdCancel_Click();
        Pump();
    }
}

} // namespace
