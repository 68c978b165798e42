// The go-to-date dialog driven as a user would: it opens on the shown date,
// OK gives the typed date, read in the primary calendar, every other way out
// gives nothing, and a date the calendars refuse is told to the user while the
// dialog stays open.
#include "dialogs/frmGetDate.h"

#include "calendar/Calendar.h"
#include "support/GuiTest.h"
#include "ui/Form.h"
#include "ui/Runtime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <optional>
#include <ostream>

using zelvo::dialogs::frmGetDate;

namespace {

using zelvo::CalendarKind;

// A date as day, month and year of one calendar, used for the shown date and the expected ones.
struct Date {
    std::int16_t year;
    std::int16_t month;
    std::int16_t day;
    bool operator==(const Date&) const = default;
};

// Lets gtest print a Date in a failure as year-month-day.
void PrintTo(const Date& d, std::ostream* os) { *os << d.year << '-' << d.month << '-' << d.day; }

const zelvo::Calendar kGregorian = zelvo::Calendar::gregorian();
const zelvo::Calendar kHijri = zelvo::Calendar::hijri();
// Any kind other than Gregorian maps to Hijri.
const zelvo::Calendar& Of(CalendarKind kind) { return kind == CalendarKind::Gregorian ? kGregorian : kHijri; }

// What the user types into the day, month and year boxes.
struct Typed {
    const char* day;
    const char* month;
    const char* year;
};

class GetDateTest : public ::testing::Test {
protected:
    // The dialog may already be gone after OK or Cancel, so Unload runs only while the QPointer is
    // non-null.
    void TearDown() override
    {
        if (dialog)
            dialog->Unload();
        testsupport::Pump();
    }

    // Opens the dialog on a date of the primary calendar, as the main window's Go to Date does.
    frmGetDate* Open(CalendarKind primary, const Date& shown)
    {
        // Kept for Shared, which needs the primary calendar and the starting date.
        primary_ = primary;
        shown_ = shown;
        dialog = new frmGetDate(kGregorian, kHijri, primary, {shown.year, shown.month, shown.day});
        // Chosen carries the picked day as a serial; Shared turns it back into a date.
        connect(dialog, &frmGetDate::Chosen, [this](zelvo::DaySerial day) { chosen_ = day; });
        dialog->Show();
        return dialog;
    }

    // The date the main window goes on to show: the chosen day in the
    // primary calendar, or the date it showed when nothing was chosen.
    Date Shared() const
    {
        // Nothing chosen means the main window keeps the date it had.
        if (!chosen_)
            return shown_;
        // The serial is read in the primary calendar, so expected dates are written in it
        // whichever calendar the user typed in.
        const zelvo::Fields f = Of(primary_).fields(*chosen_);
        return {static_cast<std::int16_t>(f.year), static_cast<std::int16_t>(f.month),
                static_cast<std::int16_t>(f.day)};
    }

    void Type(const Typed& typed)
    {
        // Sets each box's text directly, not by keystrokes.
        dialog->txtDate[0]->setTextValue(QString::fromUtf8(typed.day));
        dialog->txtDate[1]->setTextValue(QString::fromUtf8(typed.month));
        dialog->txtDate[2]->setTextValue(QString::fromUtf8(typed.year));
    }

    // Day, month, year, in the order of txtDate.
    QStringList Boxes() const
    {
        return {dialog->txtDate[0]->Text(), dialog->txtDate[1]->Text(), dialog->txtDate[2]->Text()};
    }

    void ActivateDialog()
    {
        // The window must be active for focus and clipboard keys to reach it; the ASSERT fails the
        // test if it never becomes active.
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }

    QPointer<frmGetDate> dialog;

private:
    // The dialog is also the context object, so the slot is dropped when the dialog is deleted and
    // never outlives the fixture it captures.
    static void connect(frmGetDate* sender, void (frmGetDate::*signal)(zelvo::DaySerial),
                        std::function<void(zelvo::DaySerial)> slot)
    {
        QObject::connect(sender, signal, sender, std::move(slot));
    }
    CalendarKind primary_ = CalendarKind::Hijri;
    Date shown_{};
    std::optional<zelvo::DaySerial> chosen_;
};

// ---- Opening ----

struct OpenCase {
    const char* name;
    CalendarKind primary;
    Date shown;
    QStringList boxes;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class GetDateOpen : public GetDateTest, public ::testing::WithParamInterface<OpenCase> {};

// Day and month are padded to two digits and the year to four: year 622 shows as "0622" and year 5
// as "0005".
TEST_P(GetDateOpen, ShowsTheSharedDatePaddedInThePrimaryCalendar)
{
    const OpenCase& c = GetParam();
    Open(c.primary, c.shown);

    EXPECT_EQ(Boxes(), c.boxes);
    const bool gregorian = c.primary == CalendarKind::Gregorian;
    // Option 0 is Gregorian and option 1 Hijri, matching the primary calendar.
    EXPECT_EQ(dialog->optCalendarType[0]->Value(), gregorian);
    EXPECT_EQ(dialog->optCalendarType[1]->Value(), !gregorian);
    // Opening alone chooses nothing.
    EXPECT_EQ(Shared(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, GetDateOpen,
    ::testing::Values(OpenCase{"Hijri", CalendarKind::Hijri, {1446, 3, 7}, {"07", "03", "1446"}},
                      OpenCase{"Gregorian", CalendarKind::Gregorian, {2025, 3, 7}, {"07", "03", "2025"}},
                      OpenCase{"ShortGregorianYear", CalendarKind::Gregorian, {622, 12, 31}, {"31", "12", "0622"}},
                      OpenCase{"ShortHijriYear", CalendarKind::Hijri, {5, 1, 1}, {"01", "01", "0005"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GetDateTest, WindowHasNoTitleBarAndSitsInTheMiddleOfTheScreen)
{
    Open(CalendarKind::Hijri, {1446, 3, 7});

    EXPECT_TRUE(dialog->Caption().isEmpty());
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    // The exact size the dialog reports through Width and Height.
    EXPECT_EQ(dialog->Width(), 3255);
    EXPECT_EQ(dialog->Height(), 1455);
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The frame's centre must lie within 4 pixels, by Manhattan distance, of the centre of the
    // screen's available area.
    EXPECT_LE((dialog->frameGeometry().center() - middle).manhattanLength(), 4);
}

TEST_F(GetDateTest, BoxesTakeNoMoreThanTheirLength)
{
    Open(CalendarKind::Gregorian, {2025, 3, 7});
    for (zelvo::ui::TextBox* box : dialog->txtDate)
        box->clear();

    // Day and month take two characters and the year four: "123" becomes "12", "1a2" "1a", "12e45"
    // "12e4".
    QTest::keyClicks(dialog->txtDate[0], "123");
    QTest::keyClicks(dialog->txtDate[1], "1a2");
    QTest::keyClicks(dialog->txtDate[2], "12e45");

    // No key is filtered: letters are taken like digits, up to the box's length.
    EXPECT_EQ(Boxes(), (QStringList{"12", "1a", "12e4"}));
}

// A pasted number keeps to the box's length without the blanks around it.
TEST_F(GetDateTest, PastedBlanksDoNotCountAgainstTheLength)
{
    Open(CalendarKind::Gregorian, {2025, 3, 7});
    ActivateDialog();
    struct PasteCase {
        int box;
        const char* pasted;
        const char* expected;
    };
    const PasteCase cases[] = {
        {2, " 2025 ", "2025"}, {2, "\t1447\n", "1447"}, {0, "  9  ", "9"}, {1, " 123 ", "12"}, {2, "20250", "2025"},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.pasted);
        zelvo::ui::TextBox* box = dialog->txtDate[c.box];
        box->setFocus();
        // Selecting first makes the paste replace the text.
        box->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keySequence(box, QKeySequence::Paste);
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.expected));
    }
}

// ---- Focus ----

TEST_F(GetDateTest, FocusStartsInTheDayBoxAndEveryBoxEnteredIsSelected)
{
    Open(CalendarKind::Hijri, {1446, 3, 7});
    ActivateDialog();

    ASSERT_EQ(QApplication::focusWidget(), dialog->txtDate[0]);
    EXPECT_EQ(dialog->txtDate[0]->selectedText(), "07");

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->txtDate[1]);
    // The whole of "03" is selected: start 0, length 2.
    EXPECT_EQ(dialog->txtDate[1]->SelStart(), 0);
    EXPECT_EQ(dialog->txtDate[1]->SelLength(), 2);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->txtDate[2]);
    EXPECT_EQ(dialog->txtDate[2]->selectedText(), "1446");

    // Typing into a selected box replaces its text.
    QTest::keyClicks(dialog->txtDate[2], "1447");
    EXPECT_EQ(dialog->txtDate[2]->Text(), "1447");

    // A click into a box selects its text as well.
    QTest::mouseClick(dialog->txtDate[0], Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), dialog->txtDate[0]);
    EXPECT_EQ(dialog->txtDate[0]->selectedText(), "07");
}

TEST_F(GetDateTest, TabOrderRunsThroughTheBoxesThenTheOptionsThenOkAndCancel)
{
    Open(CalendarKind::Hijri, {1446, 3, 7});
    const std::vector<QWidget*> expected = {dialog->txtDate[0],         dialog->txtDate[1],         dialog->txtDate[2],
                                            dialog->optCalendarType[0], dialog->optCalendarType[1], dialog->cmdOK,
                                            dialog->cmdCancel};
    std::vector<QWidget*> chain = {expected.front()};
    // Walks the focus chain from the day box and keeps only widgets that take Tab focus, until the
    // list is as long as the expected one.
    for (QWidget* w = expected.front()->nextInFocusChain(); chain.size() < expected.size(); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain.push_back(w);
    EXPECT_EQ(chain, expected);
}

// ---- OK ----

struct OkCase {
    const char* name;
    CalendarKind primary;
    Date shown;
    // Index 0 is clicked for Gregorian and 1 for Hijri.
    std::optional<CalendarKind> dialogCalendar; // the option the user picks, if any
    std::optional<Typed> typed;                 // what the user types, if anything
    Date expected;
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.name; }

class GetDateOk : public GetDateTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(GetDateOk, WritesTheTypedDateInThePrimaryCalendar)
{
    const OkCase& c = GetParam();
    Open(c.primary, c.shown);
    if (c.dialogCalendar)
        dialog->optCalendarType[*c.dialogCalendar == CalendarKind::Gregorian ? 0 : 1]->click();
    if (c.typed)
        Type(*c.typed);
    // Created after setup, so it sees only what OK shows.
    testsupport::MessageCatcher catcher;

    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);

    EXPECT_TRUE(catcher.messages.isEmpty()) << catcher.messages.join('\n').toStdString();
    EXPECT_EQ(Shared(), c.expected);
    // Right after the click, the dialog is still alive and confirmed; its deletion happens on
    // Pump.
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->Confirmed());
    testsupport::Pump();
    EXPECT_FALSE(dialog) << "OK unloads the dialog";
}

constexpr auto G = CalendarKind::Gregorian;
constexpr auto H = CalendarKind::Hijri;

// When only the option changes, the boxes are reread: Hijri primary on {2025, 3, 1} shows
// 01/03/2025, and read as Gregorian that is 1 Ramadan 1446. "14.5" rounds to 14 and "15.5" to 16.
// Day 0 of March 2024 is 29 February, a leap day. Month 13 of 2024 is January 2025, and 31 April
// is 1 May.
INSTANTIATE_TEST_SUITE_P(
    Dialog, GetDateOk,
    ::testing::Values(
        OkCase{"UnchangedHijri", H, {1446, 9, 1}, {}, {}, {1446, 9, 1}},
        OkCase{"UnchangedGregorian", G, {2025, 3, 7}, {}, {}, {2025, 3, 7}},
        // 1 March 2025 is 1 Ramadan 1446 in the Umm al-Qura calendar.
        OkCase{"GregorianTypedIntoHijriWindow", H, {1440, 1, 1}, G, Typed{"01", "03", "2025"}, {1446, 9, 1}},
        OkCase{"HijriTypedIntoGregorianWindow", G, {2000, 1, 1}, H, Typed{"1", "9", "1446"}, {2025, 3, 1}},
        // Switching the option alone reads the same numbers in the other calendar.
        OkCase{"SwitchToGregorianRereadsTheBoxes", H, {2025, 3, 1}, G, {}, {1446, 9, 1}},
        OkCase{"SwitchToHijriRereadsTheBoxes", G, {1446, 9, 1}, H, {}, {2025, 3, 1}},
        // Halves round to the even neighbour.
        OkCase{"YearHalfRoundsDownToEven", G, {2025, 3, 7}, {}, Typed{"15", "06", "14.5"}, {14, 6, 15}},
        OkCase{"YearHalfRoundsUpToEven", G, {2025, 3, 7}, {}, Typed{"15", "06", "15.5"}, {16, 6, 15}},
        // A number at the start of the text is read; day 0 is the last day of the month before.
        OkCase{"LeadingNumberIsRead", G, {2025, 3, 7}, {}, Typed{"5x", "3", "2024"}, {2024, 3, 5}},
        OkCase{"DayZeroIsLastDayOfMonthBefore", G, {2025, 3, 7}, {}, Typed{"0", "03", "2024"}, {2024, 2, 29}},
        OkCase{"MonthZeroIsDecemberBefore", G, {2025, 3, 7}, {}, Typed{"15", "0", "2025"}, {2024, 12, 15}},
        OkCase{"MonthThirteenIsJanuaryAfter", G, {2025, 3, 7}, {}, Typed{"15", "13", "2024"}, {2025, 1, 15}},
        OkCase{"AprilThe31stIsMayThe1st", G, {2025, 3, 7}, {}, Typed{"31", "4", "2025"}, {2025, 5, 1}},
        // What an Arabic keyboard types: Arabic-Indic and Extended Arabic-Indic digits.
        OkCase{"ArabicIndicDigits", H, {1446, 3, 7}, {}, Typed{"١", "٩", "١٤٤٧"}, {1447, 9, 1}},
        OkCase{"ExtendedArabicIndicDigits", H, {1446, 3, 7}, {}, Typed{"۱", "۹", "۱۴۴۷"}, {1447, 9, 1}},
        OkCase{"MixedDigits", G, {2025, 3, 7}, {}, Typed{"1", "٣", "20۲5"}, {2025, 3, 1}},
        // The last day the calendars can show, both ways.
        OkCase{"LastGregorianDay", G, {2025, 3, 7}, {}, Typed{"31", "12", "9999"}, {9999, 12, 31}},
        // Ramadan 1446 had 29 days: its 31st is 2 Shawwal.
        OkCase{"DayBeyondMonthRollsOn", H, {1446, 3, 7}, {}, Typed{"31", "09", "1446"}, {1446, 10, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GetDateTest, ShowModalReturnsOnceOkHasWrittenTheDate)
{
    Open(CalendarKind::Hijri, {1446, 3, 7});
    dialog->hide(); // shown again, modally, as the main window does
    bool wasModal = false;
    // The timer runs inside ShowModal's loop. It checks the dialog is the modal one, then types 1
    // March 2025, reads it as Gregorian and clicks OK.
    QTimer::singleShot(0, dialog, [this, &wasModal] {
        wasModal = QApplication::activeModalWidget() == dialog;
        Type({"01", "03", "2025"});
        dialog->optCalendarType[0]->click();
        dialog->cmdOK->click();
    });

    dialog->ShowModal();

    EXPECT_TRUE(wasModal);
    // 1 March 2025 read as Gregorian is 1 Ramadan 1446 in the Hijri primary.
    EXPECT_EQ(Shared(), (Date{1446, 9, 1}));
}

// ---- Leaving without OK ----

enum class Exit { CancelButton, EscapeKey, WindowClose };

class GetDateLeave : public GetDateTest, public ::testing::WithParamInterface<Exit> {};

TEST_P(GetDateLeave, KeepsTheSharedDate)
{
    Open(CalendarKind::Hijri, {1446, 3, 7});
    // A valid date is typed and read as Gregorian, so leaving without OK that still passed a date
    // on would show here.
    Type({"01", "03", "2025"});
    dialog->optCalendarType[0]->click();

    switch (GetParam()) {
    case Exit::CancelButton: QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton); break;
    // Esc from a box, not the dialog, must still leave.
    case Exit::EscapeKey: QTest::keyClick(dialog->txtDate[1], Qt::Key_Escape); break;
    case Exit::WindowClose: dialog->close(); break;
    }

    EXPECT_EQ(Shared(), (Date{1446, 3, 7}));
    ASSERT_TRUE(dialog);
    // The dialog is still alive right after leaving; it is deleted on Pump.
    EXPECT_FALSE(dialog->Confirmed());
    testsupport::Pump();
    EXPECT_FALSE(dialog) << "the dialog is unloaded";
}

INSTANTIATE_TEST_SUITE_P(Dialog, GetDateLeave,
                         ::testing::Values(Exit::CancelButton, Exit::EscapeKey, Exit::WindowClose),
                         [](const auto& info) {
                             // Turns each way out into the name of its test.
                             switch (info.param) {
                             case Exit::CancelButton: return "CancelButton";
                             case Exit::EscapeKey: return "EscapeKey";
                             case Exit::WindowClose: return "WindowClose";
                             }
                             // Reached only for a value not listed above.
                             return "";
                         });

// Enter in a box: OK once every box holds something, else on to the first
// empty box; a refused date is told as OK tells it.
struct EnterCase {
    const char* name;
    int box; // where Enter is pressed
    Typed typed;
    bool goes;           // the dialog closes with the date
    Date expected;       // the date the window goes on to show
    int focusAfter;      // the box with the focus when the dialog stays
    const char* refusal; // words of the message, if one is shown
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class GetDateEnter : public GetDateTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(GetDateEnter, IsOkWhenTheDateIsComplete)
{
    const EnterCase& c = GetParam();
    // Gregorian primary on 7 March 2025: a dialog that stays leaves exactly this date.
    Open(CalendarKind::Gregorian, {2025, 3, 7});
    Type(c.typed);
    dialog->txtDate[c.box]->setFocus();
    testsupport::MessageCatcher catcher;

    QTest::keyClick(dialog->txtDate[c.box], Qt::Key_Return);

    EXPECT_EQ(Shared(), c.expected);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Confirmed(), c.goes);
    // A refusal comes as one message; a complete, valid date or an empty box gives none.
    if (c.refusal) {
        ASSERT_EQ(catcher.messages.size(), 1);
        EXPECT_TRUE(catcher.messages[0].contains(QString::fromUtf8(c.refusal))) << catcher.messages[0].toStdString();
    } else {
        EXPECT_TRUE(catcher.messages.isEmpty()) << catcher.messages.join('\n').toStdString();
    }
    if (!c.goes) {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), dialog->txtDate[c.focusAfter]);
        // The box left with the focus has all its text selected, ready to be typed over.
        EXPECT_EQ(dialog->txtDate[c.focusAfter]->SelLength(), dialog->txtDate[c.focusAfter]->Text().size());
    }
    testsupport::Pump();
    // Deleted after Pump exactly when it closed with a date.
    EXPECT_EQ(static_cast<bool>(dialog), !c.goes);
}

// With every box filled, Enter is OK from any box. Otherwise the focus goes to the first empty
// box, not the one Enter was pressed in: " " counts as empty, so the day box. "xx" is not empty,
// so OK runs, refuses and names the month box. Year 0 is refused as before 1 January 1, and the
// focus is on the day box.
INSTANTIATE_TEST_SUITE_P(
    Dialog, GetDateEnter,
    ::testing::Values(EnterCase{"InTheDayBox", 0, {"01", "01", "2000"}, true, {2000, 1, 1}, 0, nullptr},
                      EnterCase{"InTheMonthBox", 1, {"01", "01", "2000"}, true, {2000, 1, 1}, 0, nullptr},
                      EnterCase{"InTheYearBox", 2, {"01", "01", "2000"}, true, {2000, 1, 1}, 0, nullptr},
                      EnterCase{"ArabicIndicDigits", 2, {"١٥", "٠٨", "٢٠٢٦"}, true, {2026, 8, 15}, 0, nullptr},
                      EnterCase{"EmptyMonthIsNext", 2, {"01", "", "2000"}, false, {2025, 3, 7}, 1, nullptr},
                      EnterCase{"EmptyYearIsNext", 0, {"01", "01", ""}, false, {2025, 3, 7}, 2, nullptr},
                      EnterCase{"BlanksAreEmpty", 1, {" ", "01", "2000"}, false, {2025, 3, 7}, 0, nullptr},
                      EnterCase{"NotANumberIsRefused", 0, {"01", "xx", "2000"}, false, {2025, 3, 7}, 1, "month"},
                      EnterCase{"YearZeroIsRefused", 1, {"01", "01", "0"}, false, {2025, 3, 7}, 0, "1 January 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Dates the calendar refuses ----

// The sentence a calendar gives for a date it cannot build.
std::string Refusal(CalendarKind kind, int year, int month, int day)
{
    // Asks the calendar to build the date and returns its refusal text, or an empty string when it
    // accepts.
    try {
        Of(kind).serial(year, month, day);
    } catch (const zelvo::CalendarError& error) {
        return error.what();
    }
    return {};
}

struct RefusedCase {
    const char* name;
    CalendarKind dialogCalendar;
    Typed typed;
    // Each word must appear in the message; an empty one fails the case, since it means the
    // calendar accepted the date.
    QStringList messageHas; // words the message must name
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class GetDateRefused : public GetDateTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(GetDateRefused, TellsTheUserAndKeepsTheDialogAndTheSharedDate)
{
    const RefusedCase& c = GetParam();
    // Hijri primary on 7 Rabi al-Awwal 1446, so any date that slipped through would change Shared.
    Open(CalendarKind::Hijri, {1446, 3, 7});
    dialog->optCalendarType[c.dialogCalendar == CalendarKind::Gregorian ? 0 : 1]->click();
    Type(c.typed);
    testsupport::MessageCatcher catcher;

    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    // Lets the message be shown and caught.
    testsupport::Pump();

    ASSERT_EQ(catcher.messages.size(), 1);
    for (const QString& word : c.messageHas) {
        ASSERT_FALSE(word.isEmpty()) << "the calendar was expected to refuse this date";
        EXPECT_TRUE(catcher.messages[0].contains(word))
            << catcher.messages[0].toStdString() << " lacks " << word.toStdString();
    }
    EXPECT_EQ(Shared(), (Date{1446, 3, 7}));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Confirmed());
    // The boxes keep exactly what was typed.
    EXPECT_EQ(Boxes(), (QStringList{QString::fromUtf8(c.typed.day), QString::fromUtf8(c.typed.month),
                                    QString::fromUtf8(c.typed.year)}));

    // The user corrects the date and OK takes it.
    Type({"01", "09", "1446"});
    dialog->optCalendarType[1]->click();
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_EQ(catcher.messages.size(), 1);
    EXPECT_EQ(Shared(), (Date{1446, 9, 1}));
    EXPECT_TRUE(dialog->Confirmed());
}

// Exponent forms such as "1e9" and "9e99" are read as numbers and refused as too large or too
// small. A Gregorian date before 1 Muharram AH 1, such as 18 July 622 or a day in the year 202, is
// refused because the Hijri primary cannot show it. A box with no number in it, such as an empty
// day, a letter or "-" alone, is named in the message.
INSTANTIATE_TEST_SUITE_P(
    Dialog, GetDateRefused,
    ::testing::Values(
        RefusedCase{"YearTooLarge", G, {"01", "01", "1e9"}, {"year", "\"1e9\"", "large"}},
        RefusedCase{"YearTooSmall", H, {"01", "01", "-1e9"}, {"year", "\"-1e9\"", "small"}},
        RefusedCase{"YearInfinite", G, {"01", "01", "9e99"}, {"year", "\"9e99\"", "large"}},
        RefusedCase{"BeforeGregorianRange", G, {"00", "00", "0"}, {QString::fromStdString(Refusal(G, 0, 0, 0))}},
        RefusedCase{"AfterGregorianRange", G, {"40", "13", "9999"}, {QString::fromStdString(Refusal(G, 9999, 13, 40))}},
        RefusedCase{"BeforeHijriRange", H, {"00", "00", "0000"}, {QString::fromStdString(Refusal(H, 0, 0, 0))}},
        RefusedCase{"AfterGregorianRangeNamesTheLastDay",
                    G,
                    {"32", "12", "9999"},
                    {"Dates after 31 December 9999 cannot be shown."}},
        // A Gregorian date the Hijri window cannot show: the dialog stays open too.
        RefusedCase{"GregorianBeforeAh1", G, {"18", "7", "622"}, {"Dates before 1 Muharram AH 1 cannot be shown."}},
        RefusedCase{"GregorianYear202", G, {"1", "3", "202"}, {"Dates before 1 Muharram AH 1 cannot be shown."}},
        // A box with no number in it is named.
        RefusedCase{"EmptyDay", G, {"", "03", "2025"}, {"Type the day as a number."}},
        RefusedCase{"LetterDay", G, {"x", "03", "2024"}, {"Type the day as a number."}},
        RefusedCase{"EmptyMonth", G, {"15", "", "2025"}, {"Type the month as a number."}},
        RefusedCase{"SignAloneYear", G, {"15", "3", "-"}, {"Type the year as a number."}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
