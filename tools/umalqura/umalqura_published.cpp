// Writes calendar/UmmAlQuraPublished.inc, the first day of every month of the
// Umm al-Qura calendar as Saudi Arabia published it, from the month-start list
// calendar/data/umm-al-qura-published.txt; or checks that a written table
// still holds the list's data.
//
//   umalqura_published LIST                print the table on stdout
//   umalqura_published --check FILE LIST   exit 1 unless FILE holds the same
//                                          years and month starts as LIST
//                                          (comments and layout are not compared)
//
// The list has one line a month, "1447-09 2026-02-18": Hijri year-month, then
// the proleptic Gregorian date of its first day; '#' starts a comment line. Its
// months must follow each other without a gap from Muharram of the first year
// to Muharram of the year after the last, which closes the last month. Months
// of 28 to 31 days are taken as they are (the record holds a few).
#include "TableText.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Record {
    int firstYear = 0;
    int lastYear = 0;
    std::vector<std::int32_t> starts; // 12 a year, then the closing Muharram
};

std::int32_t serialOf(int year, unsigned month, unsigned day, const std::string& line)
{
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!date.ok())
        throw std::runtime_error("no such Gregorian date: " + line);
    return static_cast<std::int32_t>(std::chrono::sys_days{date}.time_since_epoch().count());
}

// "YYYY-MM YYYY-MM-DD" and nothing else: the five numbers, or false. Read by
// hand: std::regex recurses per character and overflows the stack under
// AddressSanitizer.
bool parseLine(const std::string& line, int (&n)[5])
{
    static constexpr char kShape[] = "0000-00 0000-00-00";
    if (line.size() != sizeof kShape - 1)
        return false;
    int field = 0;
    n[0] = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (kShape[i] == '0') {
            if (line[i] < '0' || line[i] > '9')
                return false;
            n[field] = n[field] * 10 + (line[i] - '0');
        } else {
            if (line[i] != kShape[i])
                return false;
            n[++field] = 0;
        }
    }
    return true;
}

Record readList(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    Record r;
    int year = 0;
    int hijriMonth = 0;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        int m[5];
        if (!parseLine(line, m))
            throw std::runtime_error(path + ":" + std::to_string(number) + ": not a month start: " + line);
        const int y = m[0];
        const int hm = m[1];
        if (r.starts.empty()) {
            if (hm != 1)
                throw std::runtime_error("the list must start with a Muharram: " + line);
            r.firstYear = y;
        } else if (y != (hijriMonth == 12 ? year + 1 : year) || hm != (hijriMonth == 12 ? 1 : hijriMonth + 1)) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": a month is missing before " + line);
        }
        const std::int32_t serial = serialOf(m[2], static_cast<unsigned>(m[3]), static_cast<unsigned>(m[4]), line);
        if (!r.starts.empty()) {
            const std::int32_t length = serial - r.starts.back();
            if (length < 28 || length > 31)
                throw std::runtime_error(path + ":" + std::to_string(number) + ": the month before lasts " +
                                         std::to_string(length) + " days");
        }
        r.starts.push_back(serial);
        year = y;
        hijriMonth = hm;
    }
    if (r.starts.size() < 13 || hijriMonth != 1)
        throw std::runtime_error(path + " must end with the Muharram after its last year");
    r.lastYear = year - 1;
    return r;
}

std::string tableText(const Record& r)
{
    std::ostringstream out;
    out << "// Umm al-Qura calendar as published and used in Saudi Arabia: the first day\n"
        << "// of every month of AH " << r.firstYear << " to " << r.lastYear << ".\n"
        << "//\n"
        << "// Made from calendar/data/umm-al-qura-published.txt, whose header names the\n"
        << "// sources (the license of that compilation is beside it), by\n"
        << "// tools/umalqura/umalqura_published.cpp. Do not edit by hand.\n"
        << "// Regenerate with:  <build>/tests/calendar/umalqura_published calendar/data/umm-al-qura-published.txt\n"
        << "//                       > calendar/UmmAlQuraPublished.inc\n"
        << "// Verify with:      <build>/tests/calendar/umalqura_published --check calendar/UmmAlQuraPublished.inc\n"
        << "//                       calendar/data/umm-al-qura-published.txt\n"
        << "// (ctest runs the check as umalqura_published_matches_data).\n"
        << "//\n"
        << "// Day serials (days since 1 January 1970), twelve a year from Muharram, then\n"
        << "// 1 Muharram " << (r.lastYear + 1) << ", which ends the last month. A month lasts until the next\n"
        << "// one starts: the months of 28 and 31 days in the record are kept. From that\n"
        << "// day on the calendar is the computed table, UmmAlQuraTable.inc.\n\n"
        << "inline constexpr std::int32_t kPublishedFirstYear = " << r.firstYear << ";\n"
        << "inline constexpr std::int32_t kPublishedLastYear = " << r.lastYear << ";\n"
        << "inline constexpr std::int32_t kPublishedMonthStarts[" << r.starts.size() << "] = {\n";
    for (std::size_t i = 0; i < r.starts.size(); ++i) {
        if (i % 12 == 0)
            out << "   ";
        out << ' ' << r.starts[i] << ',';
        if (i % 12 == 11 || i + 1 == r.starts.size())
            out << " // AH " << (r.firstYear + static_cast<int>(i / 12)) << "\n";
    }
    out << "};\n";
    return out.str();
}

// The first difference between the data of a written table and the list's,
// or nothing when they hold the same numbers.
std::optional<std::string> difference(const std::string& path, const Record& r)
{
    const umalqura::TableText file(path);
    const auto differ = [](const std::string& what, std::int64_t theirs, std::int64_t ours) {
        return what + " is " + std::to_string(theirs) + " in the file, " + std::to_string(ours) + " in the list";
    };
    if (const auto v = file.constant("kPublishedFirstYear"); v != r.firstYear)
        return differ("kPublishedFirstYear", v, r.firstYear);
    if (const auto v = file.constant("kPublishedLastYear"); v != r.lastYear)
        return differ("kPublishedLastYear", v, r.lastYear);
    const auto starts = file.array("kPublishedMonthStarts");
    if (starts.size() != r.starts.size())
        return differ("the number of month starts", static_cast<std::int64_t>(starts.size()),
                      static_cast<std::int64_t>(r.starts.size()));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (starts[i] != r.starts[i]) {
            char month[32];
            std::snprintf(month, sizeof month, "the start of AH %d-%02d", r.firstYear + static_cast<int>(i / 12),
                          static_cast<int>(i % 12) + 1);
            return differ(month, starts[i], r.starts[i]);
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 4 && std::string(argv[1]) == "--check") {
            const Record list = readList(argv[3]);
            if (const auto d = difference(argv[2], list)) {
                std::cerr << argv[2] << " does not hold the month starts of " << argv[3] << ": " << *d
                          << "; regenerate it.\n";
                return 1;
            }
            std::cout << argv[2] << " holds the " << list.starts.size() << " month starts of " << argv[3] << "\n";
            return 0;
        }
        if (argc != 2) {
            std::cerr << "usage: umalqura_published LIST | umalqura_published --check FILE LIST\n";
            return 2;
        }
        std::cout << tableText(readList(argv[1]));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "umalqura_published: " << e.what() << "\n";
        return 1;
    }
}
