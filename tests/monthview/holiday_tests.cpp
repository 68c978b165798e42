// The holiday periods in white on green, checked cell by cell against a
// plain statement of the rules in dates and weekdays.
#include "monthview/Window.h"

#include "support/HolidayReference.h"

#include <QImage>

#include <set>

using namespace testsupport;
using zelvo::CalendarKind;

namespace {

constexpr int kGreen = 0x00C000;
constexpr int kWhite = 0xFFFFFF;

class Holidays : public WindowTest {
protected:
    void SetUp() override { Open(Hijri(1446, 1, 1)); }

    bool Marked(int L) const
    {
        const int p = window->MapCell(static_cast<std::int16_t>(L));
        const bool green = window->lblBorder[p]->BackColor() == kGreen;
        // All three labels change together, or none does.
        EXPECT_EQ(window->lblDay[p]->ForeColor() == kWhite, green) << "L " << L;
        EXPECT_EQ(window->lblDay1[p]->ForeColor() == kWhite, green) << "L " << L;
        return green;
    }

    // Fills a month of the primary calendar and compares every cell with the
    // reference; returns the marked day numbers.
    std::set<int> CheckMonth(bool gregorian, int y, int m)
    {
        SCOPED_TRACE(testing::Message() << y << "/" << m << (gregorian ? " Gregorian" : " Hijri"));
        window->optCalendarType[gregorian ? 0 : 1]->setValue(true);
        ShowMonth(y, m, 1);
        const CalendarKind kind = gregorian ? CalendarKind::Gregorian : CalendarKind::Hijri;
        const zelvo::DaySerial first = Serial(kind, y, m, 1);
        const int offset = WeekdayOf(first) % 7;
        std::set<int> days;
        for (int L = 0; L < 42; ++L) {
            const int d = L - offset + 1;
            const bool inMonth = !Day(L).isEmpty();
            const bool expected = inMonth && IsHolidayReference(DefaultCalendars().hijri, first + d - 1);
            EXPECT_EQ(Marked(L), expected) << "day " << d;
            if (expected)
                days.insert(d);
        }
        return days;
    }

    // The first Hijri year from 1400 whose day d of month m falls on weekday w (1 Sunday ... 7 Saturday).
    static int YearWith(int m, int d, int w)
    {
        for (int y = 1400; y < 1700; ++y)
            if (WeekdayOf(Hijri(y, m, d)) == w)
                return y;
        return -1;
    }
};

TEST_F(Holidays, PeriodsStretchToTheThursdayBeforeAndTheFridayAfter)
{
    struct Stretch {
        int month, day, weekday; // the day that decides, and its weekday
        std::set<int> extraDays; // days outside the core that are marked in that month
        std::set<int> unmarked;  // days next to the core that are not
    };
    const Stretch cases[] = {
        {9, 25, 1, {22, 23, 24}, {21}}, // 25 Ramadan on a Sunday
        {9, 25, 2, {}, {22, 23, 24}},   // on a Monday
        {9, 25, 5, {}, {24}},           // on a Thursday: core only
        {12, 5, 6, {4}, {2, 3}},        // 5 Dhu al-Hijjah on a Friday
        {12, 16, 5, {16, 17}, {18}},    // 16 Dhu al-Hijjah on a Thursday
    };
    for (const Stretch& c : cases) {
        const int y = YearWith(c.month, c.day, c.weekday);
        ASSERT_GT(y, 0);
        const std::set<int> days = CheckMonth(false, y, c.month);
        for (int d : c.extraDays)
            EXPECT_TRUE(days.count(d)) << y << "/" << c.month << " day " << d;
        for (int d : c.unmarked)
            EXPECT_FALSE(days.count(d)) << y << "/" << c.month << " day " << d;
    }
    // 6 Shawwal on a Wednesday: 1 to 8 marked; on a Tuesday: 1 to 5.
    const std::set<int> toEight = CheckMonth(false, YearWith(10, 6, 4), 10);
    EXPECT_EQ(toEight, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const std::set<int> toFive = CheckMonth(false, YearWith(10, 6, 3), 10);
    EXPECT_EQ(toFive, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(Holidays, SameDaysAreGreenWhicheverCalendarIsPrimary)
{
    // Hijri months around both periods of 1446 and 1447, then the Gregorian
    // months that hold them, including months that the periods straddle.
    for (int y : {1445, 1446, 1447})
        for (int m : {8, 9, 10, 11, 12})
            CheckMonth(false, y, m);
    for (int y : {2024, 2025, 2026})
        for (int m = 1; m <= 12; ++m)
            CheckMonth(true, y, m);

    // A 29-day Ramadan: the core ends with the 29th.
    for (int y = 1440; y < 1470; ++y)
        if (Hijri(y, 10, 1) - Hijri(y, 9, 1) == 29) {
            const std::set<int> days = CheckMonth(false, y, 9);
            EXPECT_TRUE(days.count(29));
            EXPECT_EQ(Day(WeekdayOf(Hijri(y, 9, 1)) % 7 + 29), QString()); // no 30th
            break;
        }
}

TEST_F(Holidays, MarkingsLastOneFillOnly)
{
    const std::set<int> ramadan = CheckMonth(false, 1446, 9);
    EXPECT_FALSE(ramadan.empty());
    const std::set<int> rajab = CheckMonth(false, 1446, 7);
    EXPECT_TRUE(rajab.empty());
    EXPECT_EQ(CheckMonth(false, 1446, 9), ramadan);
}

TEST_F(Holidays, MarkedCellsRenderGreen)
{
    ShowMonth(1446, 9, 1); // 25 Ramadan 1446: logical 24, a marked day; 10 Ramadan is not
    const QImage shot = window->grab().toImage();
    const auto centre = [&](int L) {
        const QWidget* cell = window->lblBorder[window->MapCell(static_cast<std::int16_t>(L))];
        // Just inside the top-right corner: away from both numbers.
        return shot.pixelColor(cell->geometry().topRight() + QPoint(-3, 3));
    };
    EXPECT_EQ(centre(24), QColor(0, 0xC0, 0));
    EXPECT_EQ(centre(9), QColor(0xFF, 0xFF, 0xC0));
}

} // namespace
