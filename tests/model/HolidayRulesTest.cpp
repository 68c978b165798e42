// The holiday rules on Hijri dates and weekdays: every day of the months that
// hold a period, on every weekday, marked exactly as the rule table says.
#include "model/HolidayRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using zelvo::Fields;
using zelvo::Weekday;

struct RuleCase {
    int month;
    int fromDay, toDay;
    std::set<int> columns; // 0 Saturday ... 6 Friday
};

// Column of the grid (0 Saturday ... 6 Friday) to weekday.
Weekday WeekdayOfColumn(int column) { return static_cast<Weekday>((column + 6) % 7 + 1); }

TEST(HolidayRules, RuleTableMarksExactlyTheListedWeekdays)
{
    const std::set<int> all = {0, 1, 2, 3, 4, 5, 6};
    const RuleCase cases[] = {
        {9, 1, 21, {}},          {9, 22, 22, {5}},      {9, 23, 23, {5, 6}}, {9, 24, 24, {0, 5, 6}}, {9, 25, 30, all},
        {10, 1, 5, all},         {10, 6, 6, {4, 5, 6}}, {10, 7, 7, {5, 6}},  {10, 8, 8, {6}},        {10, 9, 30, {}},
        {12, 1, 1, {}},          {12, 2, 2, {5}},       {12, 3, 3, {5, 6}},  {12, 4, 4, {0, 5, 6}},  {12, 5, 15, all},
        {12, 16, 16, {4, 5, 6}}, {12, 17, 17, {5, 6}},  {12, 18, 18, {6}},   {12, 19, 30, {}},       {11, 1, 30, {}},
        {1, 1, 30, {}},          {8, 1, 30, {}},
    };
    for (const RuleCase& c : cases)
        for (int day = c.fromDay; day <= c.toDay; ++day)
            for (int column = 0; column < 7; ++column)
                EXPECT_EQ(zelvo::model::IsHoliday(Fields{1446, c.month, day}, WeekdayOfColumn(column)),
                          c.columns.count(column) == 1)
                    << "month " << c.month << " day " << day << " column " << column;
}

} // namespace
