// The display page of the settings window: the digits and the first day of
// the week, taken from the saved settings, given back on OK, saved, and shown
// by the window at once.
#include "app/Commands.h"
#include "app/SettingsStore.h"
#include "dialogs/frmSettings.h"
#include "monthview/Window.h"
#include "support/Faults.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using zelvo::dialogs::frmSettings;
using zelvo::monthview::ArabicCalendar;

using namespace testsupport;
using zelvo::Digits;
using zelvo::Weekday;
using zelvo::model::Settings;

namespace {

// One row of the display page: a settings value pair and the combo box rows that stand for them,
// with Western at row 0, Arabic-Indic at row 1, and Saturday, Sunday and Monday at rows 0 to 2.
struct PageCase {
    Digits digits;
    Weekday firstDay;
    int digitsRow;
    int firstDayRow;
};

// Each shown case is paired with each chosen case, 3 by 3 = 9 windows, so every value is checked
// both as the one the page opens on and as the one OK gives back.
TEST(DisplayPage, ShowsTheSettingsAndGivesBackWhatIsChosen)
{
    const PageCase cases[] = {
        {Digits::Western, Weekday::Saturday, 0, 0},
        {Digits::ArabicIndic, Weekday::Sunday, 1, 1},
        {Digits::Western, Weekday::Monday, 0, 2},
    };
    for (const PageCase& shown : cases) {
        for (const PageCase& chosen : cases) {
            Settings settings;
            settings.digits = shown.digits;
            settings.firstDay = shown.firstDay;
            settings.shift = 1; // not on this page: passes through
            // The controls are found by object name, so a renamed tab, page or combo box in the
            // form fails these lookups rather than the value checks.
            auto* window = new frmSettings(settings, {1446, 9, 1});
            auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabSettings"));
            ASSERT_NE(tabs, nullptr);
            auto* page = window->findChild<QWidget*>(QStringLiteral("pgDisplay"));
            ASSERT_NE(page, nullptr);
            // The display page must exist as a tab, at index 1 or later, so it is not the first
            // tab.
            EXPECT_GE(tabs->indexOf(page), 1);
            auto* digits = page->findChild<QComboBox*>(QStringLiteral("cboDigits"));
            auto* firstDay = page->findChild<QComboBox*>(QStringLiteral("cboFirstDay"));
            ASSERT_TRUE(digits && firstDay);
            EXPECT_EQ(digits->currentIndex(), shown.digitsRow);
            EXPECT_EQ(firstDay->currentIndex(), shown.firstDayRow);

            digits->setCurrentIndex(chosen.digitsRow);
            firstDay->setCurrentIndex(chosen.firstDayRow);
            // OK is called directly; Result() then holds the page's two choices in place of the
            // shown ones, while shift keeps the 1 it was given.
            window->cmdOK_Click();
            ASSERT_TRUE(window->Result());
            EXPECT_EQ(window->Result()->digits, chosen.digits);
            EXPECT_EQ(window->Result()->firstDay, chosen.firstDay);
            EXPECT_EQ(window->Result()->shift, 1);
            Pump();
        }
    }
}

TEST(DisplayPage, OkSavesTheChoiceAndTheWindowShowsItAtOnce)
{
    // The settings file lives in a temporary folder, so the store writes nowhere else and the file
    // goes when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    const zelvo::app::SettingsStore store(path);
    MessageCatcher messages;
    const zelvo::DaySerial today = Hijri(1446, 9, 14);
    // The clock lambda always returns Hijri 1446/9/14, so the date checks below do not depend on
    // the real day.
    QPointer<ArabicCalendar> window = new ArabicCalendar(DefaultCalendars(), [today] { return today; });
    zelvo::app::AddSettingsCommand(*window, store);
    window->Show();
    Pump();

    // Queued before the command is triggered, the lambda runs on a later pass of the event loop,
    // once the settings window and its page can be found by object name.
    QTimer::singleShot(0, [] {
        auto* page = Control<QWidget>(QStringLiteral("pgDisplay"));
        auto* settings = Control<frmSettings>(QStringLiteral("frmSettings"));
        ASSERT_TRUE(page && settings);
        page->findChild<QComboBox*>(QStringLiteral("cboDigits"))->setCurrentIndex(1);   // Arabic-Indic
        page->findChild<QComboBox*>(QStringLiteral("cboFirstDay"))->setCurrentIndex(2); // Monday
        settings->cmdOK_Click();
    });
    // The command is found by its text containing "Settings" in the context menu, not by an object
    // name.
    const QList<QAction*> actions = window->ContextMenu()->actions();
    const auto command = std::find_if(actions.begin(), actions.end(),
                                      [](const QAction* a) { return a->text().contains(QStringLiteral("Settings")); });
    ASSERT_NE(command, actions.end());
    (*command)->trigger();
    Pump();

    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
    EXPECT_EQ(window->DigitsShown(), Digits::ArabicIndic);
    // The year caption must change without reopening the main window, so OK has to redraw it as
    // well as save.
    EXPECT_EQ(window->lblYear->Caption(), QStringLiteral("١٤٤٦"));
    // MapCell(0) gives the label of the first column, which with Monday first reads Monday in both
    // scripts.
    EXPECT_EQ(window->lblDayLabel[window->MapCell(0)]->Caption(), QStringLiteral("الاثنين\rMon"));
    EXPECT_EQ(window->Model().presentation().firstDay, Weekday::Monday);
    EXPECT_EQ(window->Model().date(), (zelvo::Fields{1446, 9, 14})) << "the day stays";
    // After the relayout for Monday, exactly one border label has style 1.
    EXPECT_EQ(std::count_if(window->lblBorder.begin(), window->lblBorder.end(),
                            [](const zelvo::ui::Label* border) { return border->BorderStyle() == 1; }),
              1);
    const zelvo::app::LoadedSettings saved = store.load();
    EXPECT_EQ(saved.settings.digits, Digits::ArabicIndic);
    EXPECT_EQ(saved.settings.firstDay, Weekday::Monday);
    // The raw INI value is read too, so the key display/digits and its text arabic-indic are fixed
    // parts of the file format, not only of what load() returns.
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("display/digits")).toString(),
              QStringLiteral("arabic-indic"));
    window->Unload();
    Pump();
}

// Runs the window's Settings... command; `onOpen` acts in the settings window.
void RunSettingsCommand(ArabicCalendar& window, std::function<void()> onOpen)
{
    // The callback is queued before the command runs, the same order as in the test above.
    QTimer::singleShot(0, onOpen);
    const QList<QAction*> actions = window.ContextMenu()->actions();
    const auto command = std::find_if(actions.begin(), actions.end(),
                                      [](const QAction* a) { return a->text().contains(QStringLiteral("Settings")); });
    ASSERT_NE(command, actions.end());
    (*command)->trigger();
    Pump();
}

// OK on a full disk: the message says the settings were not written, the file
// keeps the old ones, and the window shows the new ones; the settings window
// opens on them again, and its OK with room saves them.
TEST(DisplayPage, OkOnAFullDiskKeepsTheChoiceInForceAndSavesItLater)
{
    // If the small disk cannot be mounted, the test is skipped with the reason, not failed.
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem().toStdString();
    const QString path = disk.filePath(QStringLiteral("settings.ini"));
    const zelvo::app::SettingsStore store(path);
    // A first save with room writes default settings, whose bytes are kept to show that the failed
    // save leaves the file as it was.
    ASSERT_TRUE(store.save(Settings{}));
    const QByteArray before = Bytes(path);
    MessageCatcher messages;
    const zelvo::DaySerial today = Hijri(1446, 9, 14);
    QPointer<ArabicCalendar> window = new ArabicCalendar(DefaultCalendars(), [today] { return today; });
    zelvo::app::AddSettingsCommand(*window, store);
    window->Show();
    Pump();

    // Fill is given 0 here and 1 << 16 (65536) below, and only after the second call is the save
    // expected to succeed.
    ASSERT_TRUE(disk.Fill(0));
    RunSettingsCommand(*window, [] {
        Control<QWidget>(QStringLiteral("pgDisplay"))
            ->findChild<QComboBox*>(QStringLiteral("cboDigits"))
            ->setCurrentIndex(1);
        Control<frmSettings>(QStringLiteral("frmSettings"))->cmdOK_Click();
    });
    // Exactly one message, yet the window still takes the new digits.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith("The settings could not be written to " + path + ": the disk is full"))
        << messages.messages[0].toStdString();
    EXPECT_TRUE(messages.messages[0].endsWith("OK in the settings window saves them again."));
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(window->DigitsShown(), Digits::ArabicIndic);

    ASSERT_TRUE(disk.Fill(1 << 16));
    // -1 is no combo row, so a callback that never ran fails the check below.
    int shownRow = -1;
    RunSettingsCommand(*window, [&shownRow] {
        shownRow = Control<QWidget>(QStringLiteral("pgDisplay"))
                       ->findChild<QComboBox*>(QStringLiteral("cboDigits"))
                       ->currentIndex();
        Control<frmSettings>(QStringLiteral("frmSettings"))->cmdOK_Click();
    });
    EXPECT_EQ(shownRow, 1) << "the settings window opens on the settings in force";
    // Still one message, so the second OK saved without reporting anything.
    EXPECT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(store.load().settings.digits, Digits::ArabicIndic);
    window->Unload();
    Pump();
}

} // namespace
