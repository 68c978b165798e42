// Hijri month starts as people record them: "1 Ramadan 1447 began on 18
// February 2026". A list of them corrects a Hijri calendar to what an
// authority announced; the same form reads and writes the plain text lists
// of month starts ("1447-09 2026-02-18", one month a line).
#pragma once

#include "calendar/DaySerial.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvo {

struct MonthStart {
    std::int32_t year = 0;  // Hijri year, 1..9999
    std::int32_t month = 0; // 1..12
    DaySerial first;        // the day the month began
    friend constexpr bool operator==(const MonthStart&, const MonthStart&) = default;
};

// A list line that could not be taken: its number (from 1) and why.
struct ListProblem {
    int line = 0;
    std::string reason;
};

inline constexpr std::size_t kMaxListBytes = 1 << 20;

// Reads a list of month starts: UTF-8 text, one month a line as
// "YYYY-MM YYYY-MM-DD" (Hijri year-month, then the Gregorian date of its first
// day), '#' starts a comment, blank lines are ignored, lines in any order.
// Checks every line (format, real dates, months 1 to 12, no month twice)
// before it gives anything; starts that contradict each other are for the
// calendar to find. Gives the starts in the order of the lines, and, when
// asked, the line number of each.
std::variant<std::vector<MonthStart>, ListProblem> ParseMonthStarts(std::string_view text,
                                                                    std::vector<int>* lines = nullptr);

// The line of a month in a list, by the lines ParseMonthStarts gave; 0 when
// the list does not hold it.
int LineOf(const std::vector<MonthStart>& starts, const std::vector<int>& lines, const MonthStart& start);

// The list form of month starts, sorted by month, with a heading comment.
std::string FormatMonthStarts(const std::vector<MonthStart>& starts);

// "1447-09 2026-02-18" for one month start.
std::string FormatMonthStart(const MonthStart& start);

} // namespace zelvo
