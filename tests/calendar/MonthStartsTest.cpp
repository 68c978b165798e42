// Lists of month starts: what a line must be, the line number of the first
// bad one, and the round trip through the list form.
#include "calendar/MonthStarts.h"
#include "calendar/GregorianDays.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using zelvo::DaySerial;
using zelvo::ListProblem;
using zelvo::MonthStart;

DaySerial Greg(int y, int m, int d)
{
    return DaySerial(static_cast<std::int32_t>(zelvo::gregorian::daysFromCivil(y, m, d)));
}

TEST(MonthStarts, ReadsLinesInAnyOrderWithCommentsAndBlanks)
{
    const auto parsed = zelvo::ParseMonthStarts("\xEF\xBB\xBF# From the authority\n"
                                                "1447-10 2026-03-20   # Shawwal\r\n"
                                                "\n"
                                                "  1447-09\t2026-02-19\n"
                                                "0001-01 0622-07-19");
    ASSERT_TRUE(std::holds_alternative<std::vector<MonthStart>>(parsed));
    const auto& starts = std::get<std::vector<MonthStart>>(parsed);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], (MonthStart{1447, 10, Greg(2026, 3, 20)}));
    EXPECT_EQ(starts[1], (MonthStart{1447, 9, Greg(2026, 2, 19)}));
    EXPECT_EQ(starts[2], (MonthStart{1, 1, Greg(622, 7, 19)}));
}

struct BadCase {
    const char* name;
    std::string text;
    int line;
    const char* reasonHas;
};

TEST(MonthStarts, TheFirstBadLineIsNamedWithItsReason)
{
    const BadCase cases[] = {
        {"words", "1447-09 2026-02-18\nRamadan began on Thursday\n", 2, "as in \"1447-09 2026-02-18\""},
        {"day first", "18-02-2026 1447-09\n", 1, "as in"},
        {"one part", "1447-09\n", 1, "as in"},
        {"short year", "147-09 2026-02-18\n", 1, "as in"},
        {"trailing words", "1447-09 2026-02-18 Ramadan\n", 1, "as in"},
        {"Arabic digits", "١٤٤٧-09 2026-02-18\n", 1, "as in"},
        {"month 13", "1447-13 2026-02-18\n", 1, "There is no Hijri month 1447-13"},
        {"month 00", "# x\n1447-00 2026-02-18\n", 2, "There is no Hijri month 1447-00"},
        {"year 0", "0000-01 0622-07-19\n", 1, "There is no Hijri month 0000-01"},
        {"30 February", "1447-09 2026-02-30\n", 1, "There is no day 2026-02-30."},
        {"29 February of a common year", "1447-09 2025-02-29\n", 1, "There is no day 2025-02-29."},
        {"Gregorian month 13", "1447-09 2026-13-01\n", 1, "There is no day 2026-13-01."},
        {"day 00", "1447-09 2026-02-00\n", 1, "There is no day 2026-02-00."},
        {"the same month twice", "1447-09 2026-02-18\n\n1447-09 2026-02-19\n", 3, "given twice, here and on line 1"},
        {"not UTF-8", "1447-09 2026-02-18 # \xFF\xFE\n", 0, "not UTF-8"},
        {"too large", std::string(zelvo::kMaxListBytes + 1, '#'), 0, "larger than 1 MiB"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = zelvo::ParseMonthStarts(c.text);
        ASSERT_TRUE(std::holds_alternative<ListProblem>(parsed));
        const ListProblem& problem = std::get<ListProblem>(parsed);
        EXPECT_EQ(problem.line, c.line);
        EXPECT_NE(problem.reason.find(c.reasonHas), std::string::npos) << problem.reason;
    }
}

TEST(MonthStarts, WritingAndReadingGiveTheSameStarts)
{
    const std::vector<MonthStart> starts = {
        {1447, 10, Greg(2026, 3, 20)}, {1447, 9, Greg(2026, 2, 19)}, {5, 1, Greg(626, 5, 25)}};
    const std::string text = zelvo::FormatMonthStarts(starts);
    EXPECT_NE(text.find("0005-01 0626-05-25\n1447-09 2026-02-19\n1447-10 2026-03-20\n"), std::string::npos) << text;
    const auto back = zelvo::ParseMonthStarts(text);
    ASSERT_TRUE(std::holds_alternative<std::vector<MonthStart>>(back));
    const auto& read = std::get<std::vector<MonthStart>>(back);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], starts[2]);
    EXPECT_EQ(read[1], starts[1]);
    EXPECT_EQ(read[2], starts[0]);
}

} // namespace
