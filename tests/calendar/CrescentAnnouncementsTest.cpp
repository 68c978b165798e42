// The computed methods against the month starts their authorities announced
// (calendar/data/crescent-announcements.txt), counted for each authority. A
// row marked "overruled" (a sighting decided against the criterion),
// "elsewhere" (the authority evaluated the criterion over its own country, not
// where the method does) or "horizon" (the Moon on the criterion's horizon,
// where the authority's figure for its height differs) is counted and
// reported, and may differ. Any other difference fails.
#include "calendar/Calendar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using zelvo::Calendar;
using zelvo::HijriMethod;

struct Tally {
    int rows = 0;
    int matched = 0;
};

TEST(CrescentAnnouncements, EachMethodMatchesItsAuthority)
{
    const std::map<std::string, HijriMethod> methods = {
        {"unified", HijriMethod::Unified}, {"mabims", HijriMethod::Mabims}, {"fcna", HijriMethod::Fcna},
        {"khgt", HijriMethod::Khgt},       {"jakim", HijriMethod::Jakim},   {"ecfr", HijriMethod::Ecfr}};
    const Calendar gregorian = Calendar::gregorian();
    std::ifstream file(ZELVO_CRESCENT_ANNOUNCEMENTS);
    ASSERT_TRUE(file) << ZELVO_CRESCENT_ANNOUNCEMENTS;
    std::map<std::string, Tally> tally;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        const std::string data = line.substr(0, line.find('#'));
        std::istringstream in(data);
        std::string method, authority, month, day, mark;
        if (!(in >> method >> authority >> month >> day))
            continue;
        in >> mark;
        SCOPED_TRACE("line " + std::to_string(number) + ": " + line);
        ASSERT_TRUE(methods.count(method)) << "unknown method";
        ASSERT_TRUE(mark.empty() || mark == "overruled" || mark == "elsewhere" || mark == "horizon")
            << "unknown mark " << mark;
        int hy = 0, hm = 0, gy = 0, gm = 0, gd = 0;
        ASSERT_EQ(std::sscanf(month.c_str(), "%d-%d", &hy, &hm), 2);
        ASSERT_EQ(std::sscanf(day.c_str(), "%d-%d-%d", &gy, &gm, &gd), 3);
        const Calendar hijri = Calendar::hijri(methods.at(method));
        const zelvo::DaySerial announced = gregorian.serial(gy, gm, gd);
        const zelvo::DaySerial computed = hijri.serial(hy, hm, 1);
        Tally& t = tally[authority + " (" + method + ")"];
        ++t.rows;
        if (computed == announced) {
            ++t.matched;
        } else if (mark.empty()) {
            const auto f = gregorian.fields(computed);
            ADD_FAILURE() << method << " puts " << month << " on " << f.year << "-" << f.month << "-" << f.day
                          << ", the authority announced " << day;
        }
    }
    int rows = 0;
    std::map<std::string, int> perMethod;
    for (const auto& [authority, t] : tally) {
        std::printf("%s: %d of %d announced month starts matched\n", authority.c_str(), t.matched, t.rows);
        rows += t.rows;
        perMethod[authority.substr(authority.find('(') + 1)] += t.rows;
    }
    EXPECT_EQ(perMethod.size(), methods.size()) << "every method has announcements to meet";
    EXPECT_GT(rows, 0);
}

} // namespace
