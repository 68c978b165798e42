// The main window's layout: places, the two index spaces, the weekday
// headers, start-up and the size lock.
#include "monthview/Window.h"

#include "ui/Runtime.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

using namespace testsupport;
using zelvo::CalendarKind;

namespace {

class Grid : public WindowTest {
protected:
    void SetUp() override { Open(Hijri(1446, 9, 14)); }
    void UseGregorianLayout() { window->optCalendarType[0]->setValue(true); }
};

struct MapCase {
    int L;
    int hijri;
    int gregorian;
};

// Each case gives the physical cell that MapCell must return for logical index L in each layout.
// In the Hijri layout every index maps to itself. In the Gregorian layout each index is mirrored
// within its row of seven: physical = 7 * row + 6 - column.
TEST_F(Grid, MapCellMirrorsRowsInTheGregorianLayoutOnly)
{
    // Worked example for the Gregorian layout: 16 is column 2 of row 2 (cells 14 to 20), so it
    // maps to 20 - 2 = 18. 17 is that row's middle column and stays 17. 41 is the last column of
    // the last row and goes to 35, the first.
    const MapCase cases[] = {{0, 0, 6}, {6, 6, 0}, {13, 13, 7}, {16, 16, 18}, {17, 17, 17}, {41, 41, 35}, {35, 35, 41}};
    // Option 1 is set explicitly, so the first pass checks the Hijri mapping whatever layout was
    // active before.
    window->optCalendarType[1]->setValue(true);
    for (const MapCase& c : cases)
        EXPECT_EQ(window->MapCell(static_cast<std::int16_t>(c.L)), c.hijri) << "L " << c.L;
    // Option 0 selects the Gregorian layout; the same cases are then checked against the mirrored
    // column.
    UseGregorianLayout();
    for (const MapCase& c : cases)
        EXPECT_EQ(window->MapCell(static_cast<std::int16_t>(c.L)), c.gregorian) << "L " << c.L;

    // In both layouts the mapping is its own inverse: mapping any of the 42 cells twice returns
    // it. The one function therefore converts logical to physical cells and back again.
    for (bool gregorian : {false, true}) {
        window->optCalendarType[gregorian ? 0 : 1]->setValue(true);
        for (std::int16_t L = 0; L < 42; ++L)
            EXPECT_EQ(window->MapCell(window->MapCell(L)), L) << "layout " << gregorian << " L " << L;
    }
}

TEST_F(Grid, WeekdayHeadersAndDayNumbersFollowTheLayout)
{
    // A weekday header holds the Arabic name and the English abbreviation, separated by a carriage
    // return (QChar(13)). The check further down makes sure no line feed (QChar(10)) is added as
    // well.
    const QString saturday = QStringLiteral("السبت") + QChar(13) + QStringLiteral("Sat");
    const QString friday = QStringLiteral("الجمعه") + QChar(13) + QStringLiteral("Fri");
    // Headers 0 and 6 are found by object name. In the Hijri layout header 0 shows Saturday and
    // header 6 shows Friday; the Gregorian layout swaps the two.
    auto* right = Control<zelvo::ui::Label>(QStringLiteral("lblDayLabel(0)"));
    auto* left = Control<zelvo::ui::Label>(QStringLiteral("lblDayLabel(6)"));
    ASSERT_TRUE(right && left);

    EXPECT_EQ(right->Caption(), saturday);
    EXPECT_EQ(left->Caption(), friday);
    EXPECT_FALSE(right->Caption().contains(QChar(10)));
    // Left() is in twips. In the Hijri layout, cell 0's day label is at 7920 and its second label
    // lblDay1 is at 7740, to its left. Cell 41's day label is at 3600.
    EXPECT_EQ(window->lblDay[0]->Left(), 7920);
    EXPECT_EQ(window->lblDay1[0]->Left(), 7740);
    EXPECT_EQ(window->lblDay[41]->Left(), 3600);

    window->optCalendarType[0]->setValue(true); // the handler arranges the headers
    EXPECT_EQ(right->Caption(), friday);
    EXPECT_EQ(left->Caption(), saturday);
    // In the Gregorian layout the two labels of cell 0 change sides (7740 and 8040), and cell 41's
    // day label moves from 3600 to 3420.
    EXPECT_EQ(window->lblDay[0]->Left(), 7740);
    EXPECT_EQ(window->lblDay1[0]->Left(), 8040);
    EXPECT_EQ(window->lblDay[41]->Left(), 3420);
    // After the move the widget's pixel x still equals TwipsToPixels of its twips Left, so the two
    // coordinates stay in step.
    EXPECT_EQ(window->lblDay[41]->x(), zelvo::ui::TwipsToPixels(3420));

    // Switching back restores the Hijri positions and captions, so the layout change works in both
    // directions.
    window->optCalendarType[1]->setValue(true);
    EXPECT_EQ(window->lblDay[0]->Left(), 7920);
    EXPECT_EQ(window->lblDay1[0]->Left(), 7740);
    EXPECT_EQ(right->Caption(), saturday);
}

// A control's designed rectangle in twips, looked up by object name.
struct PlaceCase {
    const char* name;
    int left, top, width, height;
};

TEST_F(Grid, ControlsSitWhereTheWindowWasDesigned)
{
    const PlaceCase cases[] = {
        {"cmdYear(0)", 60, 3060, 315, 315},
        {"cmdYear(1)", 2940, 3060, 315, 315},
        {"cmdMonth(0)", 60, 3360, 315, 315},
        {"cmdMonth(1)", 2940, 3360, 315, 315},
        {"cmdCancel", 60, 4440, 1035, 315},
        {"cmdGotoToday", 1080, 4440, 1155, 315},
        {"cmdGotoDate", 2220, 4440, 1035, 315},
        {"optCalendarType(0)", 120, 600, 1575, 435},
        {"optCalendarType(1)", 1740, 600, 1515, 435},
        {"lblYear", 420, 3060, 2475, 255},
        {"lblMonth", 420, 3360, 2475, 315},
        {"lblMonth1", 60, 3720, 3135, 315},
        {"lblYear1", 60, 4020, 3135, 315},
        {"lblBorder(0)", 7680, 1200, 675, 555},
        {"lblBorder(41)", 3360, 4200, 675, 555},
        {"lblDay1(8)", 7020, 1860, 255, 195},
        {"lblDayLabel(3)", 5520, 600, 675, 555},
        {"imgMonthPicture", 60, 1080, 3195, 1875},
        {"imgZelvoLogo", 0, 4980, 8415, 1095},
    };
    for (const PlaceCase& c : cases) {
        const QWidget* w = FindControl(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        // Each of the four coordinates is converted to pixels on its own and compared with the
        // widget's geometry.
        EXPECT_EQ(w->geometry(), QRect(zelvo::ui::TwipsToPixels(c.left), zelvo::ui::TwipsToPixels(c.top),
                                       zelvo::ui::TwipsToPixels(c.width), zelvo::ui::TwipsToPixels(c.height)))
            << c.name;
    }
    // The ring binding: circles of diameter 195 twips, a pair of white strokes over each.
    const auto* ring = window->findChild<zelvo::ui::GraphicControl*>(QStringLiteral("shpFolder(27)"));
    ASSERT_NE(ring, nullptr);
    // Only the ring's position is converted from twips; its size is compared directly in pixels.
    EXPECT_EQ(ring->geometry(), QRect(zelvo::ui::TwipsToPixels(8040), zelvo::ui::TwipsToPixels(120), 25, 13));
    // These pixel checks run on a grab of the whole window: a black pixel inside ring 27, a white
    // pixel near the top edge, and the olive colour at 480 twips down.
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.pixelColor(zelvo::ui::TwipsToPixels(8040 + 187), zelvo::ui::TwipsToPixels(120 + 97)),
              QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(zelvo::ui::TwipsToPixels(60 + 300 * 5 + 120), zelvo::ui::TwipsToPixels(90)),
              QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(100, zelvo::ui::TwipsToPixels(480)), QColor(0x80, 0x80, 0x00)); // olive rule
    // The count of Line children is fixed at 58, so adding or removing a line anywhere on the
    // window changes this expectation.
    EXPECT_EQ(window->findChildren<zelvo::ui::Line*>().size(), 58);
    // The client size is 8385 x 6075 twips, while the Width and Height properties report a larger
    // 8505 x 6480.
    EXPECT_EQ(window->size(), QSize(zelvo::ui::TwipsToPixels(8385), zelvo::ui::TwipsToPixels(6075)));
    EXPECT_EQ(window->property("Width").toInt(), 8505);
    EXPECT_EQ(window->property("Height").toInt(), 6480);
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The window keeps its design size: no maximize button and a fixed size,
// from which window managers also take that it cannot be maximised; minimize
// and close stay.
TEST_F(Grid, TheFixedSizeWindowOffersNoMaximize)
{
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // A minimum and a maximum both equal to the current size are what lock the window at its
    // design size.
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_EQ(window->maximumSize(), window->size());
}

TEST_F(Grid, StartUpShowsTodaysHijriMonthWithTodayFramed)
{
    // At start-up the Hijri option is chosen, the opened day is the one shown, and exactly one
    // cell is framed.
    EXPECT_TRUE(window->optCalendarType[1]->Value());
    EXPECT_FALSE(window->optCalendarType[0]->Value());
    EXPECT_EQ(Shown().year, 1446);
    EXPECT_EQ(Shown().month, 9);
    EXPECT_EQ(Shown().day, 14);
    EXPECT_EQ(FramedCount(), 1);
    EXPECT_EQ(FramedDay(), 14);
    // 1 Ramadan 1446 is a Saturday: day 14 is logical (and, Hijri layout, physical) cell 13.
    EXPECT_EQ(window->SelectedCellValue(), 13);
    EXPECT_EQ(window->lblDay[13]->Caption(), QStringLiteral("14"));
    EXPECT_TRUE(messages.messages.isEmpty());
    // The first control of the tab order has the focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), window->cmdMonth[0]);
}

TEST_F(Grid, DraggingABorderSnapsBackAndMinimisingChangesNothing)
{
    // A smaller size request is undone once events are pumped, and the Width property keeps its
    // design value.
    const QSize design = window->size();
    window->resize(design.width() - 100, design.height() - 50);
    Pump();
    EXPECT_EQ(window->size(), design);
    EXPECT_EQ(window->property("Width").toInt(), 8505);

    window->showMinimized();
    Pump();
    EXPECT_EQ(window->property("WindowState").toInt(), 1); // minimised
    window->showNormal();
    Pump();
    EXPECT_EQ(window->size(), design);
    window->resize(design.width() + 200, design.height() + 200); // beyond the maximum: stays
    Pump();
    EXPECT_EQ(window->size(), design);
}

TEST_F(Grid, ExitUnloadsTheWindow)
{
    // The window handle reads null only after Pump has let the events started by the click run.
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    Pump();
    EXPECT_TRUE(window.isNull());
}

TEST_F(Grid, ASingleClickOnTheBannerOpensNothing)
{
    // Counts the top-level widgets before and after one click on the banner; none may be added and
    // no frmAbout may exist.
    const int before = QApplication::topLevelWidgets().size();
    QTest::mouseClick(window->imgZelvoLogo, Qt::LeftButton);
    Pump();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
    EXPECT_EQ(FindControl(QStringLiteral("frmAbout")), nullptr);
}

// The one menu opens on a right click anywhere on the form, on the Menu key
// and on Shift+F10, and its commands answer their shortcuts.
TEST_F(Grid, TheMenuOpensByMouseAndByKeysAndItsShortcutsWork)
{
    // AddCommand registers an extra command on Ctrl+K. ran counts its calls, which shows whether
    // the shortcut reaches it.
    int ran = 0;
    window->AddCommand(QStringLiteral("Something"), QKeySequence(Qt::CTRL | Qt::Key_K), [&ran] { ++ran; });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QMenu* menu = window->ContextMenu();
    ASSERT_EQ(menu->objectName(), QStringLiteral("mnuContext"));
    // opens runs one way of opening the menu, pumps events and records whether the menu became
    // visible. It then hides the menu and pumps again, so the next attempt starts with it closed.
    const auto opens = [&](const std::function<void()>& how) {
        how();
        Pump();
        const bool shown = menu->isVisible();
        menu->hide();
        Pump();
        return shown;
    };
    EXPECT_TRUE(opens([&] {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), window->lblDay[10]->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(window->lblDay[10], &e); // a label passes it on to the form
    }));
    // Shift+F10 is sent to a button rather than to the form, and still opens the menu.
    EXPECT_TRUE(opens([&] { QTest::keyClick(window->cmdMonth[0], Qt::Key_F10, Qt::ShiftModifier); }));
    EXPECT_TRUE(opens([&] {
        QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), window->cmdGotoToday->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(window->cmdGotoToday, &e); // what the Menu key sends
    }));
    // Ctrl+K pressed while a button has the focus runs the added command exactly once.
    QTest::keyClick(window->cmdMonth[0], Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
