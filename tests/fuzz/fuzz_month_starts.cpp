// Lists of month starts over any bytes: the parser gives starts or a problem
// with a line number within the text, never anything else; what it takes
// reads back the same through the list form; and a calendar corrected by it
// either refuses with CalendarError or starts every listed month on its day
// with the months around 29 or 30 days long.
#include "calendar/Calendar.h"
#include "calendar/MonthStarts.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const char* data, unsigned long size)
{
    const std::string_view text(data, size);
    std::vector<int> lines;
    const auto parsed = zelvo::ParseMonthStarts(text, &lines);
    if (const auto* problem = std::get_if<zelvo::ListProblem>(&parsed)) {
        const auto lineCount = std::count(text.begin(), text.end(), '\n') + 1;
        FUZZ_CHECK(problem->line >= 0 && problem->line <= lineCount, "line %d of %ld", problem->line,
                   static_cast<long>(lineCount));
        FUZZ_CHECK(!problem->reason.empty(), "a problem without a reason");
        return 0;
    }
    const auto& starts = std::get<std::vector<zelvo::MonthStart>>(parsed);
    FUZZ_CHECK(lines.size() == starts.size(), "%zu lines for %zu starts", lines.size(), starts.size());
    FUZZ_CHECK(std::is_sorted(lines.begin(), lines.end()), "line numbers out of order");

    // The list form reads back as the same starts, sorted by month.
    const std::string again = zelvo::FormatMonthStarts(starts);
    const auto reread = zelvo::ParseMonthStarts(again);
    FUZZ_CHECK(std::holds_alternative<std::vector<zelvo::MonthStart>>(reread), "the list form does not read back: %s",
               again.c_str());
    auto sorted = starts;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.year != b.year ? a.year < b.year : a.month < b.month; });
    FUZZ_CHECK(std::get<std::vector<zelvo::MonthStart>>(reread) == sorted, "the list form reads back other starts: %s",
               again.c_str());

    try {
        const zelvo::Calendar c = zelvo::Calendar::hijri(zelvo::HijriMethod::TabularFriday, 0, starts);
        for (const zelvo::MonthStart& s : starts) {
            FUZZ_CHECK(c.serial(s.year, s.month, 1) == s.first, "%d-%d does not start on its day", s.year, s.month);
            FUZZ_CHECK(c.fields(s.first) == (zelvo::Fields{s.year, s.month, 1}), "%d-%d: its first day reads otherwise",
                       s.year, s.month);
            if (s.year == 1 && s.month == 1)
                continue;
            const int before = s.first - c.serial(s.year, s.month - 1, 1); // the month before's length
            FUZZ_CHECK(before == 29 || before == 30, "the month before %d-%d has %d days", s.year, s.month, before);
            const int length = c.monthLength(s.year, s.month);
            FUZZ_CHECK(length == 29 || length == 30, "%d-%d has %d days", s.year, s.month, length);
        }
    } catch (const zelvo::CalendarError&) {
    }
    return 0;
}
