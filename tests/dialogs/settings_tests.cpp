// The settings window: it opens on the settings given, OK gives what was
// chosen, Cancel and Esc give nothing, corrections are added, edited and
// removed, contradictions keep the window open, and lists of month starts
// are imported whole or not at all and exported whole or not at all. The
// month window takes a typed date and says at once when it is too far.
#include "dialogs/SettingsCalendarPage.h"
#include "dialogs/frmSettings.h"

#include "dialogs/DateBox.h"
#include "ui/Controls.h"

#include "support/Faults.h"
#include "support/GuiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>

using zelvo::dialogs::DateBox;
using zelvo::dialogs::frmSettings;
using zelvo::dialogs::ReadTypedDate;

namespace {

using zelvo::DaySerial;
using zelvo::HijriMethod;
using zelvo::MonthStart;
using zelvo::model::Settings;

// Built once and shared by every test; Greg and the later helper that turns serials into dates
// both go through it.
const zelvo::Calendar kGregorian = zelvo::Calendar::gregorian();
DaySerial Greg(int y, int m, int d) { return kGregorian.serial(y, m, d); }

// Each test opens a settings window through Open, keeps it in dialog, and records in accepted what
// the Accepted signal gave; TearDown unloads any window still open at the end.
class SettingsWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        // dialog is a QPointer, so it is null once the window has gone after OK, Cancel or Unload,
        // and only a window still there is unloaded.
        if (dialog)
            dialog->Unload();
        testsupport::Pump();
    }

    // shown is the Hijri year, month and day the window opens on; {1447, 9, 14} is 14 Ramadan
    // 1447, so the month window starts on 1 Ramadan 1447, which is 18 February 2026.
    frmSettings* Open(const Settings& settings, zelvo::Fields shown = {1447, 9, 14})
    {
        dialog = new frmSettings(settings, shown);
        // The lambda is connected with the window as its context, so the connection goes when the
        // window does; accepted stays empty unless OK was taken.
        QObject::connect(dialog, &frmSettings::Accepted, dialog, [this](const Settings& s) { accepted = s; });
        dialog->Show();
        return dialog;
    }

    // Writes a file in the test's folder and gives its path.
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        // EXPECT rather than ASSERT, since an ASSERT cannot stand in a function that returns a
        // value; a failed open is reported and the path is still given.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Each row of the corrections list as its month column and start column joined by " | ", in
    // the order the list shows them.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < dialog->pgCalendar->lstCorrections->topLevelItemCount(); ++i)
            rows << dialog->pgCalendar->lstCorrections->topLevelItem(i)->text(0) + " | " +
                        dialog->pgCalendar->lstCorrections->topLevelItem(i)->text(1);
        return rows;
    }

    // Each test has its own temporary folder for the files it writes and the paths it exports to.
    QTemporaryDir folder;
    QPointer<frmSettings> dialog;
    std::optional<Settings> accepted;
    // Gathers the messages the window shows; tests clear it before a step and count what came
    // after.
    testsupport::MessageCatcher messages;
};

TEST_F(SettingsWindow, OpensOnTheSettingsAndOkGivesWhatWasChosen)
{
    Settings s;
    s.method = HijriMethod::TabularFriday;
    s.shift = -1;
    s.corrections = {{1447, 10, Greg(2026, 3, 20)}, {1447, 9, Greg(2026, 2, 18)}};
    s.tray = true; // a setting no control here shows passes through
    Open(s);
    // Index 2 of the method list is TabularFriday, and index 1 is UmmAlQuraComputed, as the step
    // after OK checks.
    EXPECT_EQ(dialog->pgCalendar->cboMethod->currentIndex(), 2);
    EXPECT_EQ(dialog->pgCalendar->spnShift->value(), -1);
    // The rows come in month order, Ramadan before Shawwal, although the settings gave Shawwal
    // first.
    EXPECT_EQ(Rows(), (QStringList{"Ramadan 1447 · رمضان | 18 February 2026", "Shawwal 1447 · شوال | 20 March 2026"}));

    dialog->pgCalendar->cboMethod->setCurrentIndex(1);
    dialog->pgCalendar->spnShift->setValue(2);
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->method, HijriMethod::UmmAlQuraComputed);
    EXPECT_EQ(accepted->shift, 2);
    // Both corrections come through, as neither was touched.
    EXPECT_EQ(accepted->corrections.size(), 2u);
    EXPECT_TRUE(accepted->tray);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(SettingsWindow, CancelEscAndTheCloseBoxGiveNothing)
{
    // Way 0 is Cancel, way 1 is Esc with the focus in the corrections list, way 2 is the close
    // box; each way gets a fresh window with the shift changed to 1.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Open({});
        dialog->pgCalendar->spnShift->setValue(1);
        if (way == 0)
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(dialog->pgCalendar->lstCorrections, Qt::Key_Escape);
        else
            dialog->close();
        testsupport::Pump();
        // The window deleted itself, so the QPointer is null, and nothing was accepted although
        // the shift was changed.
        EXPECT_FALSE(dialog);
        EXPECT_FALSE(accepted);
    }
}

TEST_F(SettingsWindow, AddEditAndRemoveACorrectionThroughItsWindow)
{
    Open({}, {1447, 9, 14});
    // Add: the month window opens on the shown month and its computed start
    // (1 Ramadan 1447 is 18 February 2026); the user moves it a day on.
    QTimer::singleShot(0, [] {
        auto* month = qobject_cast<QComboBox*>(testsupport::FindControl(QStringLiteral("cboMonth")));
        auto* start = qobject_cast<DateBox*>(testsupport::FindControl(QStringLiteral("dtpStart")));
        ASSERT_TRUE(month && start);
        // Index 8 is the ninth month, Ramadan.
        EXPECT_EQ(month->currentIndex(), 8);
        EXPECT_EQ(start->date(), QDate(2026, 2, 18));
        start->setDate(QDate(2026, 2, 19));
        QTest::mouseClick(qobject_cast<QWidget*>(testsupport::FindControl(QStringLiteral("frmCorrection"))
                                                     ->findChild<QWidget*>(QStringLiteral("cmdOK"))),
                          Qt::LeftButton);
    });
    QTest::mouseClick(dialog->pgCalendar->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(Rows(), (QStringList{"Ramadan 1447 · رمضان | 19 February 2026"}));

    // Edit it to another day; Cancel in the month window changes nothing.
    QTimer::singleShot(0, [] {
        auto* editor = testsupport::FindControl(QStringLiteral("frmCorrection"));
        ASSERT_TRUE(editor);
        // Esc cancels the month window, so the row below still reads 19 February.
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    QTest::mouseClick(dialog->pgCalendar->cmdEdit, Qt::LeftButton);
    EXPECT_EQ(Rows(), (QStringList{"Ramadan 1447 · رمضان | 19 February 2026"}));
    QTimer::singleShot(0, [] {
        auto* start = qobject_cast<DateBox*>(testsupport::FindControl(QStringLiteral("dtpStart")));
        ASSERT_TRUE(start);
        start->setDate(QDate(2026, 2, 17));
        // Return in the date box closes the month window the way OK does.
        QTest::keyClick(start, Qt::Key_Return);
    });
    QTest::mouseClick(dialog->pgCalendar->cmdEdit, Qt::LeftButton);
    EXPECT_EQ(Rows(), (QStringList{"Ramadan 1447 · رمضان | 17 February 2026"}));

    QTest::mouseClick(dialog->pgCalendar->cmdRemove, Qt::LeftButton);
    EXPECT_TRUE(Rows().isEmpty());
    // With the only row gone, Remove is disabled.
    EXPECT_FALSE(dialog->pgCalendar->cmdRemove->isEnabled());
}

TEST_F(SettingsWindow, ContradictionsKeepTheWindowOpenAndNameBothMonths)
{
    Settings s;
    // 19 February to 19 March 2026 is 28 days, shorter than any Hijri month, so the two starts
    // cannot both be right.
    s.corrections = {{1447, 9, Greg(2026, 2, 19)}, {1447, 10, Greg(2026, 3, 19)}};
    Open(s);
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    // OK shows exactly one message and keeps the window open.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].contains("1 Ramadan 1447 (19 February 2026) and 1 Shawwal 1447 (19 March 2026)"));
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(accepted);
    // Removing one of them lets OK through.
    QTest::mouseClick(dialog->pgCalendar->cmdRemove, Qt::LeftButton);
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->corrections.size(), 1u);
}

// One import to try: the file's bytes and a piece of the one message expected, or nullptr when the
// list should be taken.
struct ImportCase {
    const char* name;
    QByteArray text;
    const char* messageHas; // nullptr: taken
};

TEST_F(SettingsWindow, ImportTakesAWholeListOrNothing)
{
    const ImportCase cases[] = {
        {"good", "# authority\n1447-10 2026-03-20\n1447-09 2026-02-19\n", nullptr},
        {"bad format", "1447-09 2026-02-19\nfoo\n", "Line 2: A line is a Hijri year and month"},
        {"impossible date", "\n\n1447-09 2026-02-30\n", "Line 3: There is no day 2026-02-30."},
        {"month twice", "1447-09 2026-02-19\n1447-09 2026-02-18\n", "Line 2: The month 1447-09 is given twice"},
        {"contradiction", "1447-09 2026-02-19\n# gap\n1447-10 2026-03-19\n",
         "Line 3: 1 Ramadan 1447 (19 February 2026) and 1 Shawwal 1447 (19 March 2026) cannot both be right"},
        {"too far", "1447-09 2026-03-10\n", "Line 1: 1 Ramadan 1447 cannot begin on 10 March 2026"},
        {"not UTF-8", "1447-09 2026-02-19 # \xC3\x28\n", "not UTF-8"},
        {"too large", QByteArray(static_cast<int>(zelvo::kMaxListBytes) + 10, '#'), "larger than 1 MiB"},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        // Each window starts with one correction, Shawwal 1446, so a refused import can be seen to
        // leave that row alone and a taken one to add to it.
        s.corrections = {{1446, 10, Greg(2025, 3, 31)}};
        Open(s);
        messages.messages.clear();
        // The result and the messages both tell whether the list was taken; a bad line anywhere
        // leaves the list as it was.
        const bool taken = dialog->ImportFrom(Write("list.txt", c.text));
        if (!c.messageHas) {
            EXPECT_TRUE(taken);
            EXPECT_TRUE(messages.messages.isEmpty());
            EXPECT_EQ(Rows().size(), 3); // the list's two months over the one shown
            dialog->Unload();
            testsupport::Pump();
            continue;
        }
        EXPECT_FALSE(taken);
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.messages[0].contains(QString::fromUtf8(c.messageHas)))
            << messages.messages[0].toStdString();
        // The single Shawwal 1446 row still stands, so nothing from the file was added before the
        // bad line was found.
        EXPECT_EQ(Rows(), (QStringList{"Shawwal 1446 · شوال | 31 March 2025"})) << "nothing imported";
        dialog->Unload();
        testsupport::Pump();
    }
}

// Corrections are saved as one value that the next start reads back as a
// list of at most 1 MiB: an import that would make more is refused whole,
// rather than saved and then reset. Each half fits alone.
TEST_F(SettingsWindow, ImportRefusesCorrectionsTheSettingsCannotKeep)
{
    Settings s;
    s.method = zelvo::HijriMethod::TabularFriday;
    const zelvo::Calendar plain = zelvo::Calendar::hijri(s.method, 0);
    // Every month start from year fromYear to fromYear + years - 1 under the plain tabular
    // calendar with no shift, 12 per year.
    const auto months = [&plain](int fromYear, int years) {
        std::vector<zelvo::MonthStart> starts;
        for (int y = fromYear; y < fromYear + years; ++y)
            for (int m = 1; m <= 12; ++m)
                starts.push_back({y, m, plain.serial(y, m, 1)});
        return starts;
    };
    // Two lists of 2400 years, 28800 months each, with no year in common: 1000 to 3399 and 3400 to
    // 5799.
    const std::vector<zelvo::MonthStart> first = months(1000, 2400), second = months(3400, 2400);
    // Only the second list goes into the file; the first is already in the settings.
    const std::string list = zelvo::FormatMonthStarts(second);
    const QString path = Write("list.txt", QByteArray::fromStdString(list));
    s.corrections = first;
    Open(s);
    messages.messages.clear();
    EXPECT_FALSE(dialog->ImportFrom(path));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].contains("more than the settings can keep")) << messages.messages[0].toStdString();
    // The list still has all 28800 rows of the first list and no more.
    EXPECT_EQ(Rows().size(), static_cast<qsizetype>(first.size())) << "nothing imported";
    dialog->Unload();
    testsupport::Pump();
    // The same list over half as many is taken.
    s.corrections.resize(first.size() / 2);
    Open(s);
    messages.messages.clear();
    EXPECT_TRUE(dialog->ImportFrom(path));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join("\n").toStdString();
    dialog->Unload();
    testsupport::Pump();
}

TEST_F(SettingsWindow, ExportWritesTheListAndImportReadsItBack)
{
    Settings s;
    s.corrections = {{1447, 10, Greg(2026, 3, 20)}, {1447, 9, Greg(2026, 2, 19)}};
    Open(s);
    const QString path = folder.filePath("out.txt");
    // The export itself must succeed before its file is read back.
    ASSERT_TRUE(dialog->ExportTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the end of the file is checked, so lines before the months do not matter here; the
    // months come out in month order, Ramadan before Shawwal, whatever order the settings held.
    EXPECT_TRUE(file.readAll().endsWith("1447-09 2026-02-19\n1447-10 2026-03-20\n"));
    dialog->Unload();
    testsupport::Pump();

    Open({});
    // Importing into empty settings gives back the same two months, which OK then passes on.
    ASSERT_TRUE(dialog->ImportFrom(path));
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->corrections.size(), 2u);
}

TEST_F(SettingsWindow, AFailedExportSaysWhyAndLeavesNoFile)
{
    Settings s;
    s.corrections = {{1447, 9, Greg(2026, 2, 19)}};
    Open(s);
    // A folder that is a plain file cannot hold anything, even for root.
    const QString notAFolder = Write("plain", "x");
    // The path runs through a plain file as if it were a folder, so the export cannot make it.
    const QString path = notAFolder + "/out.txt";
    EXPECT_FALSE(dialog->ExportTo(path));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith("Could not save " + path));
    EXPECT_FALSE(QFile::exists(path));
    // The folder holds only the plain file: no partly written or temporary file is left, hidden
    // ones included.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"}) << "no half file";
}

// An export over a list that was there, on a full disk or under a file size
// limit: the message says why and the old list stays as it was.
TEST_F(SettingsWindow, AnExportThatDoesNotFitKeepsTheOldList)
{
    testsupport::SmallDisk disk;
    // Where the small disk cannot be mounted, the test is skipped with the reason it gives.
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem().toStdString();
    const QString path = disk.filePath("month-starts.txt");
    {
        // The old list is written in its own block so the file is closed before any export runs.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("1446-09 2025-03-01\n");
    }
    Settings s;
    for (int month = 1; month <= 12; ++month) // about 240 bytes
        s.corrections.push_back({1447, month, zelvo::Calendar::hijri().serial(1447, month, 1)});
    Open(s);
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "a full disk" : "a file size limit");
        messages.messages.clear();
        bool exported = true;
        if (full) {
            ASSERT_TRUE(disk.Fill(0));
            exported = dialog->ExportTo(path);
            ASSERT_TRUE(disk.Fill(1 << 16));
        } else {
            // The limit of 100 bytes is below the roughly 240 bytes of the twelve months, so the
            // write cannot finish; the limit object lives only in this block.
            const testsupport::FileSizeLimit limit(100);
            exported = dialog->ExportTo(path);
        }
        EXPECT_FALSE(exported);
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.messages[0].startsWith("Could not save " + path + ": "));
        EXPECT_TRUE(messages.messages[0].contains(full ? "the disk is full" : "larger than the system allows"))
            << messages.messages[0].toStdString();
        EXPECT_TRUE(messages.messages[0].endsWith("the file that was there is kept as it was."));
        // The old one-line list is still there byte for byte, and it is the only file on the disk.
        EXPECT_EQ(testsupport::Bytes(path), "1446-09 2025-03-01\n");
        EXPECT_EQ(testsupport::FilesIn(disk.path()), QStringList{"month-starts.txt"});
    }
    dialog->Unload();
    testsupport::Pump();
}

TEST_F(SettingsWindow, ObservancesAreSwitchedOnAndOffOnTheirPage)
{
    Settings s;
    s.observances = {{"white-days", true}};
    Open(s);
    // Walks the boxes named chkObservance(0), chkObservance(1) and on until one has id as its
    // observance property, or until there is no box with the next index, when it gives null.
    const auto box = [this](const char* id) {
        for (int i = 0;; ++i) {
            auto* b = dialog->findChild<QCheckBox*>(QStringLiteral("chkObservance(%1)").arg(i));
            if (!b || b->property("observance").toString() == QLatin1String(id))
                return b;
        }
    };
    // All three boxes must be found before the checks below use them.
    ASSERT_TRUE(box("ashura") && box("mawlid") && box("white-days"));
    EXPECT_TRUE(box("ashura")->isChecked());     // on by default
    EXPECT_FALSE(box("mawlid")->isChecked());    // off by default
    EXPECT_TRUE(box("white-days")->isChecked()); // switched on by the user
    box("ashura")->setChecked(false);
    box("mawlid")->setChecked(true);
    box("white-days")->setChecked(false);
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    ASSERT_TRUE(accepted);
    // Only choices that differ from the default are kept: white-days was turned back off, so it
    // leaves the map, while ashura off and mawlid on stay.
    EXPECT_EQ(accepted->observances, (std::map<std::string, bool>{{"ashura", false}, {"mawlid", true}}));
    const auto on = accepted->observancesOn();
    EXPECT_FALSE(on.contains("ashura"));
    EXPECT_TRUE(on.contains("mawlid"));
    EXPECT_FALSE(on.contains("white-days"));
    // eid-al-fitr has no entry in the map yet counts as on.
    EXPECT_TRUE(on.contains("eid-al-fitr"));
}

// While the month window is open (it is modal), runs `step` on it.
void InTheMonthWindow(std::function<void(zelvo::ui::Form*, DateBox*)> step)
{
    // The zero timer fires once the modal month window is open and its loop runs; an ASSERT here
    // only ends this lambda, not the test.
    QTimer::singleShot(0, [step] {
        auto* editor = qobject_cast<zelvo::ui::Form*>(testsupport::FindControl(QStringLiteral("frmCorrection")));
        ASSERT_TRUE(editor);
        auto* start = editor->findChild<DateBox*>(QStringLiteral("dtpStart"));
        ASSERT_TRUE(start);
        step(editor, start);
    });
}

TEST_F(SettingsWindow, ADateTypedInBeganOnIsTaken)
{
    // A date box that kept its old date whatever was typed over it.
    const struct {
        const char* name;
        // Puts 20 February 2026 into the box by one way of typing.
        std::function<void(DateBox*)> type;
    } ways[] = {
        {"all selected, typed over",
         [](DateBox* b) {
             b->selectAll();
             QTest::keyClicks(b, "20 February 2026");
         }},
        {"selected with the keys",
         [](DateBox* b) {
             QTest::keyClick(b, Qt::Key_Home);
             QTest::keyClick(b, Qt::Key_End, Qt::ShiftModifier);
             QTest::keyClicks(b, "20 Feb 2026");
         }},
        {"a new day over the old one",
         [](DateBox* b) {
             QTest::keyClick(b, Qt::Key_Home);
             QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
             QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
             // Home and two Shift+Right select the two digits of the day, 19, so typing 20
             // replaces them.
             QTest::keyClicks(b, "20");
         }},
        {"Arabic-Indic digits, Arabic month",
         [](DateBox* b) {
             b->selectAll();
             // QTest types ASCII only: the characters an Arabic keyboard sends, one by one.
             for (const QChar c : QString::fromUtf8("٢٠ فبراير ٢٠٢٦")) {
                 // Key code 0 with the character as the text, so only the character reaches the
                 // box.
                 QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                 QApplication::sendEvent(b, &press);
             }
         }},
        {"ISO",
         [](DateBox* b) {
             b->selectAll();
             QTest::keyClicks(b, "2026-02-20");
         }},
        {"the arrow key", [](DateBox* b) { QTest::keyClick(b, Qt::Key_Up); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Settings s;
        // Every way starts from 19 February, so each should end on the same 20 February row.
        s.corrections = {{1447, 9, Greg(2026, 2, 19)}};
        Open(s);
        InTheMonthWindow([&way](zelvo::ui::Form*, DateBox* start) {
            start->setFocus();
            way.type(start);
            QTest::keyClick(start, Qt::Key_Return); // OK
        });
        QTest::mouseClick(dialog->pgCalendar->cmdEdit, Qt::LeftButton);
        // The row shows the typed date, not the 19 February the box held before.
        EXPECT_EQ(Rows(), (QStringList{"Ramadan 1447 · رمضان | 20 February 2026"}));
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
        dialog->Unload();
        testsupport::Pump();
    }
}

TEST_F(SettingsWindow, BeganOnStartsAtTheChosenMonthUnderTheMethodInForce)
{
    Open({}, {1447, 9, 14});
    dialog->pgCalendar->cboMethod->setCurrentIndex(2); // civil, not yet saved
    const zelvo::Calendar civil = zelvo::Calendar::hijri(HijriMethod::TabularFriday);
    // Turns a day serial into the QDate the date box shows, through its Gregorian year, month and
    // day.
    const auto shown = [](DaySerial d) {
        const zelvo::Fields f = kGregorian.fields(d);
        return QDate(f.year, f.month, f.day);
    };
    // The start follows the month and year as they change, under the civil method chosen a moment
    // ago rather than the saved one.
    InTheMonthWindow([&](zelvo::ui::Form* editor, DateBox* start) {
        EXPECT_EQ(start->date(), shown(civil.serial(1447, 9, 1)));
        editor->findChild<QComboBox*>(QStringLiteral("cboMonth"))->setCurrentIndex(9); // Shawwal
        EXPECT_EQ(start->date(), shown(civil.serial(1447, 10, 1)));
        editor->findChild<QSpinBox*>(QStringLiteral("spnYear"))->setValue(1448);
        EXPECT_EQ(start->date(), shown(civil.serial(1448, 10, 1)));
        // Esc leaves the month window, so nothing is added.
        QTest::keyClick(start, Qt::Key_Escape);
    });
    QTest::mouseClick(dialog->pgCalendar->cmdAdd, Qt::LeftButton);
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(SettingsWindow, ADateTooFarIsNamedAtOnceAndRefusedByOk)
{
    Open({}, {1447, 9, 14}); // 1 Ramadan 1447 is 18 February 2026
    // Every step runs inside the open month window, and the row it makes is checked after it
    // closes.
    InTheMonthWindow([this](zelvo::ui::Form* editor, DateBox* start) {
        auto* note = editor->findChild<zelvo::ui::Label*>(QStringLiteral("lblStartNote"));
        ASSERT_TRUE(note);
        EXPECT_FALSE(note->Caption().contains("at most")) << note->Caption().toStdString();
        start->selectAll();
        QTest::keyClicks(start, "24 February 2026"); // 6 days on: too far, said as it is typed
        // 24 less 18 is 6 days, one more than the 5 allowed.
        EXPECT_TRUE(note->Caption().contains("6 days from the 18 February 2026")) << note->Caption().toStdString();
        EXPECT_TRUE(note->Caption().contains("at most 5 days")) << note->Caption().toStdString();
        EXPECT_TRUE(messages.messages.isEmpty());
        start->selectAll();
        QTest::keyClicks(start, "24 Febr"); // on the way to a date
        // A half-typed date is not yet a date, so the note asks for the rest rather than naming a
        // distance.
        EXPECT_TRUE(note->Caption().contains("Type the day")) << note->Caption().toStdString();
        QTest::keyClicks(start, "uary 2026");
        QTest::mouseClick(editor->findChild<QWidget*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        // The note alone does not stop OK; OK checks again, shows one message and leaves the month
        // window open.
        ASSERT_EQ(messages.messages.size(), 1) << "OK refuses it too";
        EXPECT_TRUE(messages.messages[0].contains("at most 5 days"));
        // Down takes one day off: 23 February, 5 days on, the most allowed.
        QTest::keyClick(start, Qt::Key_Down); // 5 days on: allowed
        EXPECT_FALSE(note->Caption().contains("at most")) << note->Caption().toStdString();
        QTest::keyClick(start, Qt::Key_Return);
    });
    QTest::mouseClick(dialog->pgCalendar->cmdAdd, Qt::LeftButton);
    // The row keeps 23 February, the last date taken before Return.
    EXPECT_EQ(Rows(), (QStringList{"Ramadan 1447 · رمضان | 23 February 2026"}));
}

// A date is read as words, day/month/year or ISO, with Arabic-Indic digits and an Arabic month
// name too; years run from 1 to 9999, Feb is taken but Fe and Febx are not, and a missing year, a
// month 13 or an empty string give an invalid QDate.
TEST(TypedDate, ReadsTheUsualFormsAndRefusesTheRest)
{
    const struct {
        const char* text;
        QDate date; // invalid: refused
    } cases[] = {
        {"20 February 2026", {2026, 2, 20}},
        {"  20   february 2026 ", {2026, 2, 20}},
        {"20 Feb 2026", {2026, 2, 20}},
        {"20/2/2026", {2026, 2, 20}},
        {"2026-02-20", {2026, 2, 20}},
        {"٢٠ فبراير ٢٠٢٦", {2026, 2, 20}},
        {"1 January 1", {1, 1, 1}},
        {"31 December 9999", {9999, 12, 31}},
        {"30 February 2026", {}},
        {"20 Fe 2026", {}},
        {"20 Febx 2026", {}},
        {"20 February", {}},
        {"1 January 0", {}},
        {"1 January 10000", {}},
        {"20 13 2026", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing with the invalid QDate of each refused case checks that nothing was read from
        // it.
        EXPECT_EQ(ReadTypedDate(QString::fromUtf8(c.text)), c.date);
    }
}

} // namespace
