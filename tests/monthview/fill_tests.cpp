// The month fill: numbers, blanks, headings, the day kept selected, the year
// clamp, and what a refused date leaves on screen.
#include "monthview/Window.h"
#include "ui/Look.h"

#include <QTest>

using namespace testsupport;
using zelvo::CalendarKind;

namespace {

class Fill : public WindowTest {
protected:
    void SetUp() override { Open(Hijri(1446, 9, 14)); }
    void UseGregorian() { window->optCalendarType[0]->setValue(true); }

    // Everything a fill writes, to compare one screen with another.
    QStringList Screen() const
    {
        QStringList s;
        for (int p = 0; p < 42; ++p)
            s << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(window->lblDay[p]->Caption(), window->lblDay1[p]->Caption())
                     .arg(window->lblDay[p]->ForeColor())
                     .arg(window->lblDay1[p]->ForeColor())
                     .arg(window->lblBorder[p]->BackColor())
                     .arg(window->lblBorder[p]->BorderStyle());
        s << window->lblYear->Caption() << window->lblMonth->Caption() << window->lblMonth1->Caption()
          << window->lblYear1->Caption();
        return s;
    }
};

// The whole grid of a month against the calendar service, in either layout.
struct MonthCase {
    bool gregorian;
    int year, month;
    int offset; // logical cell of day 1
    int length; // days of the month
    const char* primaryMonth;
};

TEST_F(Fill, EveryCellHoldsItsDayInBothCalendarsAndBlanksAroundTheMonth)
{
    const MonthCase cases[] = {
        {false, 1446, 9, 0, 29, "رمضان"},      // 1 Ramadan 1446 is a Saturday
        {true, 2025, 3, 0, 31, "March"},       // 1 March 2025 is a Saturday
        {true, 2025, 8, 6, 31, "August"},      // Friday start, 31 days: cells 37-41 blank
        {false, 1447, 3, 1, 30, "ربيع الأول"}, // 1 Rabi al-Awwal 1447 is Sunday 24 August 2025
        {false, 1446, 12, 4, 29, "ذو الحجة"},  // Wednesday 28 May 2025; next is 1 Muharram 1447
        {true, 2025, 12, 2, 31, "December"},   {true, 2024, 2, 5, 29, "February"}, // leap year
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month << (c.gregorian ? " Gregorian" : " Hijri"));
        window->optCalendarType[c.gregorian ? 0 : 1]->setValue(true);
        ShowMonth(c.year, c.month, 1);
        const CalendarKind primary = c.gregorian ? CalendarKind::Gregorian : CalendarKind::Hijri;
        const CalendarKind secondary = c.gregorian ? CalendarKind::Hijri : CalendarKind::Gregorian;

        const zelvo::DaySerial first = Serial(primary, c.year, c.month, 1);
        int weekday = WeekdayOf(first) % 7; // Saturday 0
        EXPECT_EQ(weekday, c.offset);
        for (int L = 0; L < 42; ++L) {
            const int d = L - c.offset + 1;
            if (d < 1 || d > c.length) {
                EXPECT_EQ(Day(L), QString()) << "L " << L;
                EXPECT_EQ(Day1(L), QString()) << "L " << L;
                continue;
            }
            EXPECT_EQ(Day(L), QString::number(d)) << "L " << L;
            EXPECT_EQ(Day1(L), QString::number(FieldsOf(secondary, first + d - 1).day)) << "L " << L;
        }
        EXPECT_EQ(window->lblMonth->Caption(), QString::fromUtf8(c.primaryMonth));
        EXPECT_EQ(window->lblYear->Caption(), QString::number(c.year));
        EXPECT_EQ(FramedCount(), 1);
    }
}

// Where a Hijri month meets three Gregorian months, or a Gregorian month
// three Hijri months across a new year.
TEST_F(Fill, SecondaryHeadingsNameEveryMonthAndYearTheMonthTouches)
{
    // A Hijri month from 31 January to 1 March.
    bool threeFound = false;
    for (int y = 1300; y < 1600 && !threeFound; ++y)
        for (int m = 1; m <= 12 && !threeFound; ++m) {
            const zelvo::DaySerial first = Hijri(y, m, 1);
            const zelvo::DaySerial next = m == 12 ? Hijri(y + 1, 1, 1) : Hijri(y, m + 1, 1);
            const zelvo::Fields from = FieldsOf(CalendarKind::Gregorian, first);
            if (from.month == 1 && FieldsOf(CalendarKind::Gregorian, next - 1).month == 3) {
                threeFound = true;
                ShowMonth(y, m, 1);
                EXPECT_EQ(window->lblMonth1->Caption(), QStringLiteral("January / February / March"));
                EXPECT_EQ(window->lblYear1->Caption(), QString::number(from.year));
            }
        }
    EXPECT_TRUE(threeFound);

    // Across a Gregorian new year, Hijri layout: "December / January" and two years.
    ShowMonth(1447, 7, 1); // 1 Rajab 1447 is 21 December 2025
    EXPECT_EQ(window->lblMonth1->Caption(), QStringLiteral("December / January"));
    EXPECT_EQ(window->lblYear1->Caption(), QStringLiteral("2025 / 2026"));

    // Gregorian months touching Hijri months 11, 12 and 1: the middle month,
    // which holds most of the days (and the Eid days), is named too.
    UseGregorian();
    struct WrapCase {
        int year, month;
        const char* months;
        const char* years;
    };
    const WrapCase wraps[] = {
        {2019, 8, "ذو القعدة / ذو الحجة / محرم", "1440 / 1441"},
        {1989, 8, "ذو الحجة / محرم", "1409 / 1410"},
    };
    for (const WrapCase& c : wraps) {
        SCOPED_TRACE(c.year);
        ShowMonth(c.year, c.month, 1);
        EXPECT_EQ(window->lblMonth1->Caption(), QString::fromUtf8(c.months));
        EXPECT_EQ(window->lblYear1->Caption(), QString::fromUtf8(c.years));
    }

    // Every three-month Gregorian month of 1900-2199 across a Hijri new year
    // names all three.
    int wrapsFound = 0;
    for (int y = 1900; y < 2200; ++y)
        for (int m = 1; m <= 12; ++m) {
            const zelvo::DaySerial first = Gregorian(y, m, 1);
            const zelvo::DaySerial next = m == 12 ? Gregorian(y + 1, 1, 1) : Gregorian(y, m + 1, 1);
            const zelvo::Fields from = FieldsOf(CalendarKind::Hijri, first);
            if (from.month == 11 && FieldsOf(CalendarKind::Hijri, next - 1).month == 1) {
                ++wrapsFound;
                ShowMonth(y, m, 1);
                EXPECT_EQ(window->lblMonth1->Caption(), QStringLiteral("ذو القعدة / ذو الحجة / محرم")) << y << "/" << m;
                EXPECT_EQ(window->lblYear1->Caption(), QStringLiteral("%1 / %2").arg(from.year).arg(from.year + 1));
            }
        }
    EXPECT_GT(wrapsFound, 0);
}

// Each calendar shows only its own years 1 to 9999: the other calendar's
// side of a day outside them stays blank and plain, and its heading names
// only the months that exist.
TEST_F(Fill, DaysTheOtherCalendarDoesNotHaveShowOnlyThePrimaryDate)
{
    const struct {
        bool gregorian;
        int year, month;
        int firstShown, lastShown; // days with a small number; 0: none
        const char* months;
        const char* years;
    } cases[] = {
        // Hijri first: the Hijri calendar cannot be made primary on a day before AH 1.
        {false, 9999, 12, 0, 0, "", ""}, // once Gregorian year 10322
        {false, 9666, 4, 1, FieldsOf(CalendarKind::Hijri, Gregorian(9999, 12, 31)).day, "December", "9999"},
        {true, 622, 7, 19, 31, "محرم", "0001"}, // 1 Muharram AH 1 is 19 July 622
        {true, 622, 6, 0, 0, "", ""},           // once "Dhu al-Qa'dah / Dhu al-Hijjah 0000" with green Eid days
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month << (c.gregorian ? " Gregorian" : " Hijri"));
        window->optCalendarType[c.gregorian ? 0 : 1]->setValue(true);
        ShowMonth(c.year, c.month, 1);
        EXPECT_EQ(window->lblMonth1->Caption(), QString::fromUtf8(c.months));
        EXPECT_EQ(window->lblYear1->Caption(), QString::fromUtf8(c.years));
        const zelvo::model::MonthModel& model = window->Model();
        for (int d = 1; d <= model.monthLength(); ++d) {
            const int L = model.firstCell() + d - 1;
            const bool shown = c.firstShown && d >= c.firstShown && d <= c.lastShown;
            EXPECT_EQ(Day(L), QString::number(d));
            EXPECT_EQ(Day1(L).isEmpty(), !shown) << "day " << d;
            if (!shown && c.gregorian) {
                const std::int16_t p = window->MapCell(static_cast<std::int16_t>(L));
                EXPECT_NE(window->lblBorder[p]->BackColor(), zelvo::ui::look::kHolidayCell) << "day " << d;
                EXPECT_EQ(window->lblBorder[p]->toolTip(), QString()) << "day " << d;
            }
        }
    }
}

// A step to a shorter month selects its last day, and the next step keeps it.
TEST_F(Fill, AStepToAShorterMonthSelectsItsLastDay)
{
    struct ShortCase {
        bool gregorian;
        int year, month, day; // a day beyond the next month's length
        int lastOfNext;
    };
    const ShortCase cases[] = {
        {true, 2025, 1, 31, 28},  // February 2025
        {true, 2024, 1, 30, 29},  // leap February
        {true, 2025, 3, 31, 30},  // April
        {false, 1446, 7, 30, 29}, // Rajab 1446 has 30 days, Sha'ban 29
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month);
        window->optCalendarType[c.gregorian ? 0 : 1]->setValue(true);
        ShowMonth(c.year, c.month, c.day);
        ASSERT_EQ(Shown().day, c.day);
        QTest::mouseClick(window->cmdMonth[1], Qt::LeftButton);
        EXPECT_EQ(Shown().day, c.lastOfNext);
        EXPECT_EQ(FramedDay(), c.lastOfNext);
        EXPECT_EQ(FramedCount(), 1);
        QTest::mouseClick(window->cmdMonth[1], Qt::LeftButton);
        EXPECT_EQ(Shown().day, c.lastOfNext);
        EXPECT_EQ(FramedDay(), c.lastOfNext);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

struct ClickCase {
    const char* label;
    int physical;
    int expectDay; // -1: nothing changes
};

TEST_F(Fill, AClickAnywhereInACellFramesItsDay)
{
    ShowMonth(1446, 7, 20); // offset 4: physical cells 0-3 are empty
    const ClickCase cases[] = {
        {"lblBorder", 10, 7}, {"lblDay", 11, 8},   {"lblDay1", 12, 9},
        {"lblBorder", 3, -1}, {"lblDay1", 40, -1}, {"lblDay", 12, 9}, // the framed cell again
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.label);
        const int before = Shown().day;
        const int beforeCell = window->SelectedCellValue();
        QWidget* target = FindControl(QStringLiteral("%1(%2)").arg(QString::fromLatin1(c.label)).arg(c.physical));
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton);
        if (c.expectDay < 0) {
            EXPECT_EQ(Shown().day, before);
            EXPECT_EQ(window->SelectedCellValue(), beforeCell);
        } else {
            EXPECT_EQ(Shown().day, c.expectDay);
            EXPECT_EQ(window->SelectedCellValue(), c.physical);
        }
        EXPECT_EQ(FramedCount(), 1);
        EXPECT_EQ(FramedDay(), Shown().day);
    }
    EXPECT_EQ(Shown().month, 7); // a click never changes the month
}

TEST_F(Fill, ARefusedDateLeavesTheLastGoodMonthWhole)
{
    ShowMonth(1, 1, 10); // the first month of the Hijri calendar
    const QStringList before = Screen();
    QTest::mouseClick(window->cmdMonth[0], Qt::LeftButton); // month 12 of year 0
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_FALSE(messages.messages[0].isEmpty());
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(Shown().year, 1);
    EXPECT_EQ(Shown().month, 1);
    EXPECT_EQ(Shown().day, 10);

    // The window goes on working.
    QTest::mouseClick(window->cmdMonth[1], Qt::LeftButton);
    EXPECT_EQ(Shown().month, 2);
    EXPECT_EQ(messages.messages.size(), 1);
}

TEST_F(Fill, AccessibleNamesSpeakBothDates)
{
    ShowMonth(1446, 9, 1);
    EXPECT_EQ(window->lblBorder[0]->accessibleName(),
              QStringLiteral("Saturday 1 Ramadan 1446, 1 March 2025, First day of Ramadan"));
    ShowMonth(1446, 7, 1); // offset 4: cell 0 is blank now
    EXPECT_EQ(window->lblBorder[0]->accessibleName(), QString());
}

// Observed days carry a dot in the top corner away from the small number,
// their names in the tooltip, and lose both when switched off.
TEST_F(Fill, ObservedDaysAreMarkedWithTheirNames)
{
    for (const bool gregorian : {false, true}) {
        SCOPED_TRACE(gregorian ? "Gregorian" : "Hijri");
        window->optCalendarType[gregorian ? 0 : 1]->setValue(true);
        window->GoToDay(Hijri(1446, 9, 1));
        QStringList marked;
        for (int L = 0; L < 42; ++L) {
            const int p = window->MapCell(static_cast<std::int16_t>(L));
            const int mark = window->lblBorder[p]->Mark();
            if (mark == zelvo::ui::Label::NoMark) {
                EXPECT_TRUE(window->lblDay[p]->toolTip().isEmpty());
                continue;
            }
            EXPECT_EQ(mark, gregorian ? zelvo::ui::Label::MarkTopLeft : zelvo::ui::Label::MarkTopRight);
            marked << window->lblDay1[p]->Caption() + "/" + window->lblDay[p]->Caption() + " " +
                          window->lblDay[p]->toolTip();
        }
        const QStringList expected =
            gregorian ? QStringList{"1/1 أول رمضان — First day of Ramadan", "27/27 ليلة القدر — Laylat al-Qadr",
                                    "1/30 عيد الفطر — Eid al-Fitr"}
                      : QStringList{"1/1 أول رمضان — First day of Ramadan", "27/27 ليلة القدر — Laylat al-Qadr"};
        EXPECT_EQ(marked, expected);
    }
    window->SetObservances({});
    // Another first day of the week keeps them off.
    window->SetDisplay(zelvo::Digits::Western, zelvo::Weekday::Monday, zelvo::Language::English);
    for (auto* border : window->lblBorder)
        EXPECT_EQ(border->Mark(), zelvo::ui::Label::NoMark);
}

} // namespace
