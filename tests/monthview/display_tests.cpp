// What the display settings and the user's language change: the digits of
// every number the windows show, the first day of the week, and the names
// assistive technology reads, as Qt's accessibility layer hands them out.
#include "monthview/Window.h"

#include "calendar/NumberText.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmGetDate.h"
#include "ui/Look.h"

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <set>

using zelvo::dialogs::frmAbout;
using zelvo::dialogs::frmGetDate;

using namespace testsupport;
using zelvo::CalendarKind;
using zelvo::Digits;
using zelvo::Language;
using zelvo::Weekday;

namespace {

bool HasWesternDigits(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
bool HasArabicIndicDigits(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'\u0660' && c <= u'\u0669'; });
}

// The text shows numbers only in the chosen digits, and at least one.
void ExpectDigits(const QString& text, Digits digits, const char* where)
{
    const bool arabic = digits == Digits::ArabicIndic;
    EXPECT_EQ(HasArabicIndicDigits(text), arabic) << where << ": " << text.toStdString();
    EXPECT_EQ(HasWesternDigits(text), !arabic) << where << ": " << text.toStdString();
}

int Number(const QString& text) { return static_cast<int>(zelvo::NumberFromText(text.toStdString())); }

// The width the text takes in the control's font fits the control.
void ExpectFits(const QWidget* control, const QString& text, int room)
{
    EXPECT_LE(QFontMetrics(control->font()).horizontalAdvance(text), room)
        << control->objectName().toStdString() << " \"" << text.toStdString() << "\"";
}

class Display : public WindowTest {
protected:
    void SetUp() override { Open(Hijri(1446, 9, 14)); }
    void UseLayout(bool gregorian) { window->optCalendarType[gregorian ? 0 : 1]->setValue(true); }

    // Runs `inside` on the first window of this name once it is open, then closes it.
    template <class Dialog> static void WhenOpen(const char* name, std::function<void(Dialog*)> inside)
    {
        QTimer::singleShot(0, [name, inside] {
            auto* dialog = Control<Dialog>(QString::fromLatin1(name));
            ASSERT_NE(dialog, nullptr) << name;
            inside(dialog);
            dialog->Unload();
        });
    }
};

TEST_F(Display, EveryNumberShowsInTheChosenDigitsAndFitsItsBox)
{
    // A correction puts a date with numbers into the Hijri month's note.
    zelvo::model::Calendars corrected = DefaultCalendars();
    corrected.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::UmmAlQura, 0,
                                             {{1446, 9, DefaultCalendars().hijri.serial(1446, 9, 1)}});
    ASSERT_TRUE(window->SetCalendars(corrected));
    for (const Digits digits : {Digits::Western, Digits::ArabicIndic}) {
        for (const bool gregorian : {false, true}) {
            SCOPED_TRACE(std::string(digits == Digits::ArabicIndic ? "Arabic-Indic" : "Western") +
                         (gregorian ? ", Gregorian" : ", Hijri"));
            window->SetDisplay(digits, Weekday::Saturday, Language::English);
            UseLayout(gregorian);
            ShowMonth(gregorian ? 2025 : 1446, gregorian ? 3 : 9, 14);
            for (int L = 0; L < zelvo::model::kCells; ++L) {
                const zelvo::model::Cell& cell = window->Model().cells()[L];
                const std::int16_t p = window->MapCell(static_cast<std::int16_t>(L));
                if (!cell.inMonth) {
                    EXPECT_TRUE(window->lblDay[p]->Caption().isEmpty());
                    continue;
                }
                for (const zelvo::ui::Label* label : {window->lblDay[p], window->lblDay1[p]}) {
                    ExpectDigits(label->Caption(), digits, "day number");
                    ExpectFits(label, label->Caption(), label->width());
                }
                EXPECT_EQ(Number(window->lblDay[p]->Caption()), cell.primaryDay);
                EXPECT_EQ(Number(window->lblDay1[p]->Caption()), cell.secondaryDay);
            }
            for (const zelvo::ui::Label* year : {window->lblYear, window->lblYear1}) {
                ExpectDigits(year->Caption(), digits, "year");
                ExpectFits(year, year->Caption(), year->width());
            }
            EXPECT_EQ(Number(window->lblYear->Caption()), Shown().year);
            // The note is rich text: its digits are in the text it shows.
            QTextDocument note;
            note.setHtml((gregorian ? window->lblMonth1 : window->lblMonth)->toolTip());
            ExpectDigits(note.toPlainText(), digits, "the Hijri month's note");

            // The go-to-date dialog opens in the same digits, and the boxes hold them.
            WhenOpen<frmGetDate>("frmGetDate", [&](frmGetDate* dialog) {
                for (const zelvo::ui::TextBox* box : dialog->txtDate) {
                    ExpectDigits(box->Text(), digits, "go-to-date box");
                    ExpectFits(box, box->Text(), box->contentsRect().width() - 4);
                }
                EXPECT_EQ(Number(dialog->txtDate[2]->Text()), Shown().year);
            });
            window->cmdGotoDate_Click();
            // The year in the About box's credits.
            WhenOpen<frmAbout>("frmAbout", [&](frmAbout* about) {
                const QString credits = about->lblDoneBy->Caption();
                EXPECT_TRUE(
                    credits.endsWith(digits == Digits::ArabicIndic ? QStringLiteral("١٤٤٧") : QStringLiteral("1447")))
                    << credits.toStdString();
            });
            window->imgZelvoLogo_DblClick();
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Where two years share a heading, the first is on the side where the first
// month of the heading above is, in either digits.
TEST_F(Display, TwoYearsReadInTheOrderOfTheMonthsAboveThem)
{
    // Rajab 1447 runs from December 2025 into January 2026; Gregorian August
    // 2019 from Dhu al-Qadah 1440 into Muharram 1441.
    struct YearsCase {
        bool gregorian;
        int y, m;
        bool leftToRight; // how the month names above read
    };
    const YearsCase cases[] = {{false, 1447, 7, true}, {true, 2019, 8, false}};
    for (const Digits digits : {Digits::Western, Digits::ArabicIndic}) {
        for (const YearsCase& c : cases) {
            SCOPED_TRACE(std::string(digits == Digits::ArabicIndic ? "Arabic-Indic" : "Western") +
                         (c.gregorian ? ", Gregorian" : ", Hijri"));
            window->SetDisplay(digits, Weekday::Saturday, Language::English);
            UseLayout(c.gregorian);
            ShowMonth(c.y, c.m, 1);
            // Where each line's first and last characters are drawn.
            const auto ends = [](const zelvo::ui::Label* label) {
                QTextLayout layout(label->text(), label->font());
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                const QTextLine line = layout.lineAt(0);
                return std::pair(line.cursorToX(0), line.cursorToX(static_cast<int>(label->text().size()) - 1));
            };
            const auto [monthsFirst, monthsLast] = ends(window->lblMonth1);
            const auto [yearsFirst, yearsLast] = ends(window->lblYear1);
            EXPECT_EQ(monthsFirst < monthsLast, c.leftToRight) << window->lblMonth1->text().toStdString();
            if (digits == Digits::ArabicIndic) { // Western digits keep the design's left to right
                EXPECT_EQ(yearsFirst < yearsLast, c.leftToRight) << window->lblYear1->text().toStdString();
            }
        }
    }
}

TEST_F(Display, DigitsChangeNeitherTheDayNorTheMonth)
{
    ShowMonth(1446, 9, 20);
    const auto before = window->Model();
    window->SetDisplay(Digits::ArabicIndic, Weekday::Saturday, Language::English);
    EXPECT_EQ(window->Model(), before);
    EXPECT_EQ(FramedCount(), 1);
    EXPECT_EQ(Number(window->lblDay[window->SelectedCellValue()]->Caption()), 20);
}

struct FirstDayCase {
    Weekday firstDay;
    const char* header; // over the first column
    int ramadanFirst;   // logical cell of 1 Ramadan 1446, a Saturday
};

TEST_F(Display, TheGridTheHeadersAndTheKeysFollowTheFirstDayInBothLayouts)
{
    const FirstDayCase cases[] = {
        {Weekday::Saturday, "السبت\rSat", 0},
        {Weekday::Sunday, "الاحد\rSun", 6},
        {Weekday::Monday, "الاثنين\rMon", 5},
    };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    std::set<int> holidays[2];
    for (const FirstDayCase& c : cases) {
        for (const bool gregorian : {false, true}) {
            SCOPED_TRACE(std::string(c.header) + (gregorian ? ", Gregorian" : ", Hijri"));
            window->SetDisplay(Digits::Western, c.firstDay, Language::English);
            UseLayout(gregorian);
            ASSERT_TRUE(window->GoToDay(Hijri(1446, 9, 1)));
            EXPECT_EQ(window->lblDayLabel[window->MapCell(0)]->Caption(), QString::fromUtf8(c.header));
            EXPECT_EQ(window->Model().selectedCell(), c.ramadanFirst);
            EXPECT_EQ(window->lblDay[window->MapCell(static_cast<std::int16_t>(c.ramadanFirst))]->Caption(),
                      QStringLiteral("1"));
            // Every column's header names the weekday of the days under it.
            for (int L = 0; L < zelvo::model::kCells; ++L) {
                const zelvo::model::Cell& cell = window->Model().cells()[L];
                if (!cell.inMonth)
                    continue;
                const QString english = QString::fromUtf8(
                    std::string(zelvo::EnglishWeekdayName(zelvo::weekdayOf(cell.serial))).substr(0, 3).c_str());
                EXPECT_TRUE(
                    window->lblDayLabel[window->MapCell(static_cast<std::int16_t>(L % 7))]->Caption().endsWith(english))
                    << "cell " << L;
            }
            // The holiday cells are the same days whatever the first day.
            std::set<int> green;
            for (int p = 0; p < zelvo::model::kCells; ++p)
                if (window->lblBorder[p]->BackColor() == zelvo::ui::look::kHolidayCell)
                    green.insert(window->lblDay[p]->Caption().toInt());
            if (holidays[gregorian].empty())
                holidays[gregorian] = green;
            EXPECT_EQ(green, holidays[gregorian]);

            // The arrows follow the screen: the next day is to the left in
            // the Hijri layout, to the right in the Gregorian one, and from
            // the end of a row it goes on at the start of the next.
            window->grdDays->setFocus();
            const int next = gregorian ? Qt::Key_Right : Qt::Key_Left;
            for (int day = 2; day <= 8; ++day) {
                QTest::keyClick(window->grdDays, static_cast<Qt::Key>(next));
                EXPECT_EQ(Shown().day, day);
                EXPECT_EQ(FramedDay(), day);
            }
            QTest::keyClick(window->grdDays, Qt::Key_Up);
            EXPECT_EQ(Shown().day, 1);
        }
    }
    // 1 Ramadan 1446 is 1 March 2025: the holiday begins on 25 Ramadan, 25 March.
    EXPECT_EQ(holidays[0], (std::set<int>{25, 26, 27, 28, 29}));
    EXPECT_EQ(holidays[1], (std::set<int>{25, 26, 27, 28, 29, 30, 31})); // 30 and 31 March are 1 and 2 Shawwal
    EXPECT_TRUE(messages.messages.isEmpty());
}

struct NamesCase {
    Language language;
    const char* window;
    const char* previousMonth;
    const char* nextYear;
    const char* gregorianOption;
    const char* firstCell;  // 1 Ramadan 1446
    const char* saturday;   // the first column's header
    const char* month;      // lblMonth, the grid
    const char* year;       // lblYear
    const char* otherMonth; // lblMonth1
    const char* dayBox;     // the go-to-date dialog's first box
};

TEST_F(Display, SpokenNamesFollowTheLanguageAndTheCaptionsStay)
{
    const NamesCase cases[] = {
        {Language::English, "Zelvo Calendar", "Previous month", "Next year", "Gregorian calendar",
         "Saturday 1 Ramadan 1446, 1 March 2025, First day of Ramadan", "Saturday", "Ramadan", "1446", "March", "Day"},
        {Language::Arabic, "Zelvo Calendar", "الشهر السابق", "السنة التالية", "التقويم الميلادي",
         "السبت ١ رمضان ١٤٤٦، ١ مارس ٢٠٢٥، أول رمضان", "السبت", "رمضان", "١٤٤٦", "مارس", "اليوم"},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.window + std::string(c.language == Language::Arabic ? " Arabic" : " English"));
        window->SetDisplay(Digits::Western, Weekday::Saturday, c.language);
        ShowMonth(1446, 9, 1);
        const auto u = [](const char* text) { return QString::fromUtf8(text); };
        EXPECT_EQ(window->accessibleName(), u(c.window));
        EXPECT_TRUE(window->windowTitle().isEmpty());
        EXPECT_EQ(window->cmdMonth[0]->accessibleName(), u(c.previousMonth));
        EXPECT_EQ(window->cmdMonth[0]->Caption(), QStringLiteral("<"));
        EXPECT_EQ(window->cmdYear[1]->accessibleName(), u(c.nextYear));
        EXPECT_EQ(window->cmdYear[1]->Caption(), QStringLiteral(">"));
        EXPECT_EQ(window->optCalendarType[0]->accessibleName(), u(c.gregorianOption));
        EXPECT_EQ(window->optCalendarType[0]->Caption(), zelvo::ui::look::GregorianCaption());
        EXPECT_EQ(window->lblBorder[0]->accessibleName(), u(c.firstCell));
        EXPECT_EQ(window->lblDayLabel[0]->accessibleName(), u(c.saturday));
        EXPECT_EQ(window->lblMonth->accessibleName(), u(c.month));
        EXPECT_EQ(window->lblYear->accessibleName(), u(c.year));
        EXPECT_EQ(window->lblYear->Caption(), QStringLiteral("1446")) << "the digits setting, not the language";
        EXPECT_EQ(window->lblMonth1->accessibleName(), u(c.otherMonth));
        EXPECT_EQ(window->grdDays->accessibleName(), u(c.month) + ' ' + u(c.year));
        // Every control of the window is named for what it does.
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QMenu*>(control) || control->objectName().startsWith(QStringLiteral("lblDay")))
                continue; // day numbers say their number
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(a, nullptr);
            if (control->objectName().startsWith(QStringLiteral("lblBorder")) &&
                !window->Model()
                     .cells()[window->MapCell(static_cast<std::int16_t>(control->property("Index").toInt()))]
                     .inMonth)
                continue; // a blank place has nothing to say
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
            EXPECT_NE(a->text(QAccessible::Name), QStringLiteral("<")) << control->objectName().toStdString();
            EXPECT_NE(a->text(QAccessible::Name), QStringLiteral(">")) << control->objectName().toStdString();
        }
        WhenOpen<frmGetDate>("frmGetDate",
                             [&](frmGetDate* dialog) { EXPECT_EQ(dialog->txtDate[0]->accessibleName(), u(c.dayBox)); });
        window->cmdGotoDate_Click();
    }
}

// Qt's accessibility layer, as a screen reader's bridge asks it. What the
// bridge announces as the keys move the day is checked through AT-SPI, by
// tests/e2e/accessibility.sh: this platform sends no accessibility events.
class Accessibility : public Display {};

TEST_F(Accessibility, TheGridIsATableOfDaysWithTheSelectedOne)
{
    for (const Language language : {Language::English, Language::Arabic}) {
        SCOPED_TRACE(language == Language::Arabic ? "Arabic" : "English");
        window->SetDisplay(Digits::Western, Weekday::Saturday, language);
        ShowMonth(1446, 9, 14);
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window->grdDays);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->role(), QAccessible::Table);
        QAccessibleTableInterface* table = grid->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), 6);
        EXPECT_EQ(table->columnCount(), 7);
        const auto& cells = window->Model().cells();
        for (int L = 0; L < zelvo::model::kCells; ++L) {
            QAccessibleInterface* cell = table->cellAt(L / 7, L % 7);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), cells[L].spokenName);
            EXPECT_EQ(cell->parent(), grid);
            // Where the cell is on screen: the place of its day's label.
            EXPECT_EQ(cell->rect().center(),
                      window->mapToGlobal(
                          window->lblBorder[window->MapCell(static_cast<std::int16_t>(L))]->geometry().center()));
            ASSERT_NE(cell->tableCellInterface(), nullptr);
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), L / 7);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), L % 7);
            EXPECT_EQ(cell->state().selected, L == window->Model().selectedCell()) << L;
        }
        ASSERT_EQ(table->selectedCellCount(), 1);
        EXPECT_EQ(table->selectedCells()[0]->text(QAccessible::Name).toStdString(),
                  cells[window->Model().selectedCell()].spokenName);
        // The header over the first column, in the language.
        const auto headers = table->cellAt(0, 0)->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(headers[0]->text(QAccessible::Name),
                  QString::fromUtf8(language == Language::Arabic ? "السبت" : "Saturday"));
    }
}

TEST_F(Accessibility, PressingACellSelectsItsDay)
{
    ShowMonth(1446, 9, 14);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window->grdDays);
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(2, 3); // 18 Ramadan
    ASSERT_NE(cell->actionInterface(), nullptr);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Shown().day, 18);
    EXPECT_EQ(FramedDay(), 18);
    EXPECT_EQ(QApplication::focusWidget(), window->grdDays);
    // A blank place has nothing to press.
    EXPECT_TRUE(grid->tableInterface()->cellAt(5, 0)->actionInterface()->actionNames().isEmpty());
}

} // namespace
