// The month from the keyboard alone: the grid in the tab order, arrows that
// move the day the way they point on screen in both layouts, the page keys,
// Home and Ctrl+G, refusals at the ends of the range, and the focus mark.
#include "monthview/Window.h"

#include "dialogs/frmGetDate.h"
#include "ui/Look.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

using zelvo::dialogs::frmGetDate;
using zelvo::monthview::DayGrid;

using namespace testsupport;
using zelvo::CalendarKind;

namespace {

// Opens on 14 Ramadan 1446 and waits until the window is active, so that setFocus and key clicks
// actually move QApplication::focusWidget.
class Keyboard : public WindowTest {
protected:
    void SetUp() override
    {
        Open(Hijri(1446, 9, 14));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Setting one option clears the other, as the option tests below check, so this alone switches
    // the layout.
    void UseLayout(bool gregorian) { window->optCalendarType[gregorian ? 0 : 1]->setValue(true); }
    void FocusGrid()
    {
        // Gives the grid the focus with the tab reason and stops the test if it does not take it,
        // so later presses are known to reach the grid.
        window->grdDays->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), window->grdDays);
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sends the key to whichever widget has the focus, as a real keystroke would.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    std::string Date() const
    {
        // Shown date as year-month-day, used only in failure messages.
        return std::to_string(Shown().year) + "-" + std::to_string(Shown().month) + "-" + std::to_string(Shown().day);
    }
    // The frame, the model and the grid control agree on the selected day.
    void ExpectInStep() const
    {
        EXPECT_EQ(FramedCount(), 1);
        EXPECT_EQ(FramedDay(), Shown().day);
        // Three views of the selection must agree. The model holds the logical cell;
        // SelectedCellValue holds the physical cell that MapCell makes of it; the grid control
        // reports the logical one. For example, in the Gregorian layout logical 16 requires a
        // selected cell value of 18.
        const int L = window->Model().selectedCell();
        EXPECT_EQ(window->SelectedCellValue(), window->MapCell(static_cast<std::int16_t>(L)));
        EXPECT_EQ(window->grdDays->SelectedCell(), L);
    }
};

TEST_F(Keyboard, TabReachesTheGridAfterTheOptionsAndBeforeGoToDate)
{
    auto* grid = Control<DayGrid>(QStringLiteral("grdDays"));
    ASSERT_EQ(grid, window->grdDays);
    // The grid accepts tab focus. From the Hijri option, Tab reaches the grid and then Go to Date,
    // and Backtab goes back one stop.
    EXPECT_TRUE(grid->focusPolicy() & Qt::TabFocus);

    window->optCalendarType[1]->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->cmdGotoDate);
    Press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // From the start, Tab after Tab gets there too.
    window->cmdMonth[0]->setFocus(Qt::TabFocusReason);
    // Tabs are capped at 20, so a broken tab order fails the test instead of looping for ever.
    // From cmdMonth[0], the first control in the tab order, the grid must be reached within 8
    // presses.
    int tabs = 0;
    while (QApplication::focusWidget() != grid && tabs < 20) {
        Press(Qt::Key_Tab);
        ++tabs;
    }
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_LE(tabs, 8);
}

// The calendar options are one Tab stop, entered at the chosen calendar in
// both layouts and both ways round; from there the arrows move the choice
// (Left: Gregorian, Right: Hijri), and Tab then enters at the new choice.
TEST_F(Keyboard, TabEntersTheOptionsAtTheChosenCalendarAndTheArrowsMoveTheChoice)
{
    for (const bool gregorian : {false, true}) {
        // In each layout, Tab from cmdGotoToday lands on the chosen option only, then on the grid.
        // Backtab reverses both steps.
        SCOPED_TRACE(gregorian ? "Gregorian" : "Hijri");
        UseLayout(gregorian);
        QWidget* chosen = window->optCalendarType[gregorian ? 0 : 1];
        window->cmdGotoToday->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), chosen);
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window->grdDays);
        Press(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), chosen);
        Press(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), window->cmdGotoToday);
    }
    // Each step tabs into the options from cmdGotoToday and presses one arrow. The focus follows
    // the choice and the model's primary calendar changes, while the selected day stays the same.
    const struct {
        int key;
        int chosen;
        CalendarKind primary;
    } steps[] = {
        {Qt::Key_Left, 0, CalendarKind::Gregorian},
        {Qt::Key_Left, 0, CalendarKind::Gregorian}, // nothing further left
        {Qt::Key_Right, 1, CalendarKind::Hijri},
    };
    UseLayout(false);
    // The steps start from the Hijri layout on a known day, so the first Left is a real change.
    ShowMonth(1446, 9, 14);
    for (const auto& step : steps) {
        window->cmdGotoToday->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Tab);
        Press(step.key);
        EXPECT_TRUE(window->optCalendarType[step.chosen]->Value());
        EXPECT_FALSE(window->optCalendarType[1 - step.chosen]->Value());
        EXPECT_EQ(QApplication::focusWidget(), window->optCalendarType[step.chosen]);
        EXPECT_EQ(window->Model().primary(), step.primary);
        EXPECT_EQ(window->Model().selected(), Hijri(1446, 9, 14)); // the day stays
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// One arrow-key case. Either the date moves to `to` with no message, or `refusal` gives the end of
// the one message shown and the date stays as it was.
struct ArrowCase {
    const char* name;
    bool gregorian;
    zelvo::Fields from;
    int key;
    zelvo::Fields to;    // when the step goes through
    const char* refusal; // else the end of the message
    int screen = 0;      // -1 / +1: the frame must move left / right on the same row
};

TEST_F(Keyboard, ArrowsMoveTheDayTheWayTheyPointInBothLayouts)
{
    // The refusal texts for both ends of both calendars' ranges; a case matches only the end of
    // the message.
    const char* beforeHijri = "Dates before 1 Muharram AH 1 cannot be shown.";
    const char* afterHijri = "Dates after 29 Dhu al-Hijjah AH 9999 cannot be shown.";
    const char* beforeGregorian = "Dates before 1 January 1 cannot be shown.";
    const char* afterGregorian = "Dates after 31 December 9999 cannot be shown.";
    // In the Hijri layout Saturday is the rightmost column, so Left is the next day (10 to 11) and
    // Right is the previous one. Up and Down move seven days: 14 to 7, or 14 to 21. 27 of month 12
    // of 1446 plus seven gives 5 of month 1 of 1447, which here means that month 12 has 29 days.
    const ArrowCase cases[] = {
        // Hijri layout, Saturday at the right: Left is the next day.
        {"H left in the row", false, {1446, 9, 10}, Qt::Key_Left, {1446, 9, 11}, nullptr, -1},
        {"H right in the row", false, {1446, 9, 10}, Qt::Key_Right, {1446, 9, 9}, nullptr, +1},
        {"H left off the row", false, {1446, 9, 14}, Qt::Key_Left, {1446, 9, 15}, nullptr},
        {"H up", false, {1446, 9, 14}, Qt::Key_Up, {1446, 9, 7}, nullptr},
        {"H down", false, {1446, 9, 14}, Qt::Key_Down, {1446, 9, 21}, nullptr},
        {"H left past the month", false, {1446, 9, 29}, Qt::Key_Left, {1446, 10, 1}, nullptr},
        {"H right before the month", false, {1446, 9, 1}, Qt::Key_Right, {1446, 8, 29}, nullptr},
        {"H up before the month", false, {1446, 9, 3}, Qt::Key_Up, {1446, 8, 25}, nullptr},
        {"H down past the year", false, {1446, 12, 27}, Qt::Key_Down, {1447, 1, 5}, nullptr},
        {"H right at AH 1", false, {1, 1, 1}, Qt::Key_Right, {}, beforeHijri},
        {"H up at AH 1", false, {1, 1, 5}, Qt::Key_Up, {}, beforeHijri},
        {"H left at AH 9999", false, {9999, 12, 29}, Qt::Key_Left, {}, afterHijri},
        {"H down at AH 9999", false, {9999, 12, 25}, Qt::Key_Down, {}, afterHijri},
        // Gregorian layout, Saturday at the left: Right is the next day.
        {"G right in the row", true, {2025, 3, 10}, Qt::Key_Right, {2025, 3, 11}, nullptr, +1},
        {"G left in the row", true, {2025, 3, 10}, Qt::Key_Left, {2025, 3, 9}, nullptr, -1},
        {"G up", true, {2025, 3, 14}, Qt::Key_Up, {2025, 3, 7}, nullptr},
        {"G right past the month", true, {2025, 3, 31}, Qt::Key_Right, {2025, 4, 1}, nullptr},
        {"G left before the month", true, {2025, 3, 1}, Qt::Key_Left, {2025, 2, 28}, nullptr},
        {"G down past the month", true, {2025, 3, 28}, Qt::Key_Down, {2025, 4, 4}, nullptr},
        {"G up before the year", true, {2025, 1, 5}, Qt::Key_Up, {2024, 12, 29}, nullptr},
        {"G left at AD 1", true, {1, 1, 1}, Qt::Key_Left, {}, beforeGregorian},
        {"G right at 9999", true, {9999, 12, 31}, Qt::Key_Right, {}, afterGregorian},
        {"G down at 9999", true, {9999, 12, 26}, Qt::Key_Down, {}, afterGregorian},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns from wherever the previous case left the window, such as an end of the range,
        // before changing the layout and the day.
        ASSERT_TRUE(window->GoToDay(Hijri(1446, 9, 14))); // a day both calendars show
        UseLayout(c.gregorian);
        ShowMonth(c.from.year, c.from.month, c.from.day);
        ASSERT_EQ(Shown(), c.from);
        FocusGrid();
        const QString month = window->lblMonth->Caption();
        // Pixel position of the frame before the key, for the screen-direction check.
        const int x = window->lblBorder[window->SelectedCellValue()]->x();
        const int y = window->lblBorder[window->SelectedCellValue()]->y();
        // Clearing the messages means only the message raised by this one key press is counted.
        messages.messages.clear();

        Press(c.key);

        // A refused step shows exactly one message and leaves both the date and the month caption
        // unchanged.
        if (c.refusal) {
            ASSERT_EQ(messages.messages.size(), 1);
            EXPECT_TRUE(messages.messages[0].endsWith(QString::fromUtf8(c.refusal)))
                << messages.messages[0].toStdString();
            EXPECT_EQ(Shown(), c.from) << Date();
            EXPECT_EQ(window->lblMonth->Caption(), month);
        } else {
            EXPECT_TRUE(messages.messages.isEmpty());
            EXPECT_EQ(Shown(), c.to) << Date();
        }
        // Whether the step was taken or refused, the frame, model and grid agree, and the focus
        // stays on the grid.
        ExpectInStep();
        EXPECT_EQ(QApplication::focusWidget(), window->grdDays);
        // For moves within a row, the frame must stay on the same row and its x must grow for +1
        // and shrink for -1. So an arrow moves the frame the way it points on screen in both
        // layouts.
        if (c.screen != 0) {
            const zelvo::ui::Label* framed = window->lblBorder[window->SelectedCellValue()];
            EXPECT_EQ(framed->y(), y);
            EXPECT_EQ(framed->x() > x ? 1 : -1, c.screen) << "the frame moved the other way";
        }
    }
}

struct PageCase {
    const char* name;
    bool gregorian;
    zelvo::Fields from;
    int key;
    Qt::KeyboardModifiers modifiers;
    zelvo::Fields to;
    const char* refusal;
};

TEST_F(Keyboard, PageKeysStepMonthsAndYearsHomeGoesToTodayInBothLayouts)
{
    const auto none = Qt::NoModifier;
    const auto ctrl = Qt::ControlModifier;
    // PgDn from day 30 of month 7 gives day 29 of month 8, the last day of the shorter month.
    // Likewise Ctrl+PgUp from 29 February 2024 gives 28 February 2023. Home returns to the day the
    // window was opened on, which is 2025-3-14 in the Gregorian layout. The Hijri Ctrl+PgDn
    // refusal matches only its final words.
    const PageCase cases[] = {
        {"H PgUp", false, {1446, 9, 14}, Qt::Key_PageUp, none, {1446, 8, 14}, nullptr},
        {"H PgDn", false, {1446, 9, 14}, Qt::Key_PageDown, none, {1446, 10, 14}, nullptr},
        {"H PgDn keeps a day that fits", false, {1446, 7, 30}, Qt::Key_PageDown, none, {1446, 8, 29}, nullptr},
        {"H Ctrl+PgUp", false, {1446, 9, 14}, Qt::Key_PageUp, ctrl, {1445, 9, 14}, nullptr},
        {"H Ctrl+PgDn", false, {1446, 12, 5}, Qt::Key_PageDown, ctrl, {1447, 12, 5}, nullptr},
        {"H Home", false, {1400, 2, 3}, Qt::Key_Home, none, {1446, 9, 14}, nullptr},
        {"H PgUp at AH 1",
         false,
         {1, 1, 10},
         Qt::Key_PageUp,
         none,
         {},
         "Dates before 1 Muharram AH 1 cannot be shown."},
        {"H Ctrl+PgDn at AH 9999", false, {9999, 1, 3}, Qt::Key_PageDown, ctrl, {}, "AH 9999 cannot be shown."},
        {"G PgUp to a shorter month", true, {2025, 3, 31}, Qt::Key_PageUp, none, {2025, 2, 28}, nullptr},
        {"G PgDn across the year", true, {2024, 12, 15}, Qt::Key_PageDown, none, {2025, 1, 15}, nullptr},
        {"G Ctrl+PgUp from 29 February", true, {2024, 2, 29}, Qt::Key_PageUp, ctrl, {2023, 2, 28}, nullptr},
        {"G Ctrl+PgDn", true, {2024, 6, 1}, Qt::Key_PageDown, ctrl, {2025, 6, 1}, nullptr},
        {"G Home", true, {1999, 1, 1}, Qt::Key_Home, none, {2025, 3, 14}, nullptr},
        {"G PgDn at 9999",
         true,
         {9999, 12, 31},
         Qt::Key_PageDown,
         none,
         {},
         "Dates after 31 December 9999 cannot be shown."},
        {"G Ctrl+PgUp at AD 1", true, {1, 6, 1}, Qt::Key_PageUp, ctrl, {}, "Dates before 1 January 1 cannot be shown."},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same reset as in the arrow test, so each case is independent of the one before.
        ASSERT_TRUE(window->GoToDay(Hijri(1446, 9, 14)));
        UseLayout(c.gregorian);
        ShowMonth(c.from.year, c.from.month, c.from.day);
        FocusGrid();
        messages.messages.clear();

        Press(c.key, c.modifiers);

        if (c.refusal) {
            ASSERT_EQ(messages.messages.size(), 1);
            EXPECT_TRUE(messages.messages[0].endsWith(QString::fromUtf8(c.refusal)))
                << messages.messages[0].toStdString();
            EXPECT_EQ(Shown(), c.from) << Date();
        } else {
            EXPECT_TRUE(messages.messages.isEmpty());
            EXPECT_EQ(Shown(), c.to) << Date();
        }
        ExpectInStep();
        // Page keys change only the date; the chosen option, and with it the layout, stays as it
        // was.
        EXPECT_EQ(window->optCalendarType[0]->Value(), c.gregorian) << "the layout stays";
    }
}

TEST_F(Keyboard, PageKeysWorkWhereverTheFocusIsInTheWindow)
{
    // The page keys and Home also act when a button or an option has the focus, and leave the
    // focus where it was.
    for (QWidget* focus :
         std::initializer_list<QWidget*>{window->cmdGotoDate, window->optCalendarType[1], window->cmdMonth[0]}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        ShowMonth(1446, 9, 14);
        focus->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_PageDown);
        EXPECT_EQ(Shown(), (zelvo::Fields{1446, 10, 14}));
        Press(Qt::Key_Home);
        EXPECT_EQ(Shown(), (zelvo::Fields{1446, 9, 14}));
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Keyboard, CtrlGOpensGoToDateAndEnterGoesThere)
{
    FocusGrid();
    bool opened = false;
    // Ctrl+G opens the dialog. This zero-delay timer runs once the event loop turns with the
    // dialog up, and fills fields 0, 1 and 2 with day 1, month 10 and year 1447, as the expected
    // result 1447/10/1 shows. It then presses Return.
    QTimer::singleShot(0, [&] {
        auto* dialog = Control<frmGetDate>(QStringLiteral("frmGetDate"));
        opened = dialog != nullptr;
        if (!dialog)
            return;
        dialog->txtDate[0]->setTextValue(QStringLiteral("1"));
        dialog->txtDate[1]->setTextValue(QStringLiteral("١٠")); // either digits are taken
        dialog->txtDate[2]->setTextValue(QStringLiteral("1447"));
        QTest::keyClick(dialog->txtDate[1], Qt::Key_Return);
    });
    Press(Qt::Key_G, Qt::ControlModifier);
    Pump();
    // opened makes sure the timer really found the dialog, rather than the date merely happening
    // to match.
    EXPECT_TRUE(opened);
    EXPECT_EQ(Shown(), (zelvo::Fields{1447, 10, 1}));
    ExpectInStep();
    // After Return the dialog no longer exists.
    EXPECT_EQ(Control<frmGetDate>(QStringLiteral("frmGetDate")), nullptr);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Keyboard, EveryCommandIsInTheMenuWithItsKey)
{
    const std::pair<QKeySequence, const char*> keys[] = {
        {QKeySequence(Qt::Key_PageUp), "Previous month"},
        {QKeySequence(Qt::Key_PageDown), "Next month"},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), "Previous year"},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), "Next year"},
        {QKeySequence(Qt::Key_Home), "Today"},
        {QKeySequence(Qt::CTRL | Qt::Key_G), "Go to Date..."},
    };
    const QList<QAction*> actions = window->ContextMenu()->actions();
    // Each key must belong to some menu action whose text ends with the command's name; matching
    // the end of the text leaves room for any prefix.
    for (const auto& [key, text] : keys) {
        const auto found =
            std::find_if(actions.begin(), actions.end(), [&](const QAction* a) { return a->shortcut() == key; });
        ASSERT_NE(found, actions.end()) << text;
        EXPECT_TRUE((*found)->text().endsWith(QString::fromLatin1(text))) << (*found)->text().toStdString();
    }
    // The About box, otherwise only a double-click away.
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(),
                            [](const QAction* a) { return a->text().endsWith(QStringLiteral("About...")); }));
}

// The calendar options are one group side by side: Left and Right move
// between them and choose the calendar, as a click does; the day stays.
TEST_F(Keyboard, TheArrowsOnTheOptionsSwitchTheCalendar)
{
    ShowMonth(1446, 9, 14);
    window->optCalendarType[1]->setFocus(Qt::TabFocusReason);
    // Left on the Hijri option chooses Gregorian and shows the same day in that calendar, 14 March
    // 2025. Right brings it back as 14 Ramadan 1446.
    Press(Qt::Key_Left);
    EXPECT_TRUE(window->optCalendarType[0]->Value());
    EXPECT_EQ(QApplication::focusWidget(), window->optCalendarType[0]);
    EXPECT_EQ(Shown(), (zelvo::Fields{2025, 3, 14}));
    Press(Qt::Key_Right);
    EXPECT_TRUE(window->optCalendarType[1]->Value());
    EXPECT_EQ(Shown(), (zelvo::Fields{1446, 9, 14}));
    ExpectInStep();
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Keyboard, AClickOnADayGivesTheGridTheFocusAndTheArrowsGoOnFromThere)
{
    ShowMonth(1446, 9, 14);
    window->cmdGotoToday->setFocus();
    // The click goes to lblDay1 of the physical cell for logical 9. It selects day 10 and moves
    // the focus to the grid, so Down then adds seven days.
    const std::int16_t tenth = window->MapCell(9); // 10 Ramadan: 1 Ramadan is in cell 0
    QTest::mouseClick(window->lblDay1[tenth], Qt::LeftButton);
    EXPECT_EQ(Shown().day, 10);
    EXPECT_EQ(QApplication::focusWidget(), window->grdDays);
    Press(Qt::Key_Down);
    EXPECT_EQ(Shown().day, 17);
    ExpectInStep();
}

// The dotted mark inside the frame, in the day's own text colour, only while
// the grid has the focus; the frame itself stays as it is.
TEST_F(Keyboard, TheFocusMarkDiffersFromTheFrameAndKeepsTheDesignsColours)
{
    struct MarkCase {
        int day;
        QColor mark;
    };
    // Day 14 must show its mark in the ordinary day colour, and day 26 in the holiday text colour.
    const MarkCase cases[] = {{14, zelvo::ui::ColorFromBgr(zelvo::ui::look::kDayColour)},
                              {26, zelvo::ui::ColorFromBgr(zelvo::ui::look::kHolidayText)}};
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.day);
        ShowMonth(1446, 9, c.day);
        const QRect cell = window->lblBorder[window->SelectedCellValue()]->geometry();
        // Along the top of the ring, three pixels inside the frame.
        const auto ring = [&](const QImage& shot) {
            // Counts pixels of the mark colour along the row three pixels below the cell's top,
            // skipping three pixels at each end.
            int marked = 0;
            for (int x = cell.left() + 3; x < cell.right() - 3; ++x)
                marked += shot.pixelColor(x, cell.top() + 3) == c.mark;
            return marked;
        };
        // The focus is moved away first, so the unfocused grab has no mark.
        window->cmdMonth[0]->setFocus();
        const QImage unfocused = window->grab().toImage();
        FocusGrid();
        const QImage focused = window->grab().toImage();
        EXPECT_EQ(ring(unfocused), 0);
        // More than a quarter of the width but less than the whole inner run: a mark is present,
        // and it is dotted rather than solid.
        EXPECT_GT(ring(focused), cell.width() / 4) << "a dotted line: one pixel in three";
        EXPECT_LT(ring(focused), cell.width() - 6) << "dotted, not solid like the frame";
        // The frame is the same black line either way.
        EXPECT_EQ(focused.pixelColor(cell.center().x(), cell.top()), QColor(Qt::black));
        EXPECT_EQ(unfocused.pixelColor(cell.center().x(), cell.top()), QColor(Qt::black));
    }
}

} // namespace
