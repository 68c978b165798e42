// Faults the monkey found, kept as plain cases.
#include "monthview/Window.h"

#include <QTest>

using namespace testsupport;

namespace {

class MonkeyFound : public WindowTest {
protected:
    void SetUp() override { Open(Gregorian(2025, 3, 14)); }
};

// From 31 January the next month frames its last day; in years where 28
// February takes the very cell of 31 January, the frame stayed put and
// the selected day stayed 31, so the next step carried a day the grid did not show.
TEST_F(MonkeyFound, NextMonthFromJanuary31stFramesAndKeepsTheLastDayOfFebruary)
{
    window->optCalendarType[0]->setValue(true);
    for (int year = 2001; year <= 2030; ++year) {
        SCOPED_TRACE(year);
        ShowMonth(year, 1, 31);
        QTest::mouseClick(window->cmdMonth[1], Qt::LeftButton);
        const int last = Gregorian(year, 3, 1) - Gregorian(year, 2, 1);
        EXPECT_EQ(Shown().month, 2);
        EXPECT_EQ(Shown().day, last);
        EXPECT_EQ(FramedCount(), 1);
        EXPECT_EQ(FramedDay(), last);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
