// Writes calendar/UmmAlQuraTable.inc from ICU's islamic-umalqura calendar, or
// checks that a written table still matches ICU.
//
//   umalqura_gen                    print the table on stdout
//   umalqura_gen --check FILE       exit 1 unless FILE holds ICU's data: the same
//                                   years, first day, day after and month lengths
//                                   (comments and layout are not compared)
//
// ICU holds the month lengths of the computed Umm al-Qura calendar for AH 1300
// to 1600.
// The tool reads each month's first day as a Julian day number from ICU, takes
// the month lengths from the differences and refuses to write anything if ICU's
// month starts and ICU's month lengths disagree.
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/uversion.h>

#include "TableText.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirstYear = 1300;
constexpr int kLastYear = 1600;
constexpr std::int32_t kUnixEpochJdn = 2440588; // Julian day number of 1 January 1970

struct Icu {
    std::unique_ptr<icu::Calendar> cal;

    Icu()
    {
        UErrorCode status = U_ZERO_ERROR;
        cal.reset(icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"),
                                                icu::Locale("en@calendar=islamic-umalqura"), status));
        if (U_FAILURE(status) || !cal)
            throw std::runtime_error("ICU has no islamic-umalqura calendar");
    }

    // Julian day number of year/month(1-12)/day.
    std::int32_t jdn(int year, int month, int day)
    {
        UErrorCode status = U_ZERO_ERROR;
        cal->clear();
        cal->set(UCAL_EXTENDED_YEAR, year);
        cal->set(UCAL_MONTH, month - 1);
        cal->set(UCAL_DATE, day);
        std::int32_t j = cal->get(UCAL_JULIAN_DAY, status);
        if (U_FAILURE(status))
            throw std::runtime_error("ICU failed to compute a Julian day");
        return j;
    }

    int monthLength(int year, int month)
    {
        UErrorCode status = U_ZERO_ERROR;
        cal->clear();
        cal->set(UCAL_EXTENDED_YEAR, year);
        cal->set(UCAL_MONTH, month - 1);
        cal->set(UCAL_DATE, 1);
        int n = cal->getActualMaximum(UCAL_DATE, status);
        if (U_FAILURE(status))
            throw std::runtime_error("ICU failed to give a month length");
        return n;
    }
};

struct Table {
    std::int32_t firstJdn = 0;  // 1 Muharram of the first year
    std::int32_t endJdn = 0;    // 1 Muharram of the year after the last
    std::vector<unsigned> bits; // one a year, bit 11 = Muharram, set = 30 days
};

Table icuTable()
{
    Icu icu;
    std::vector<unsigned> bits;
    const std::int32_t first = icu.jdn(kFirstYear, 1, 1);
    std::int32_t start = first;
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        unsigned b = 0;
        for (int m = 1; m <= 12; ++m) {
            if (icu.jdn(y, m, 1) != start)
                throw std::runtime_error("ICU's month starts and month lengths disagree at AH " + std::to_string(y) +
                                         "-" + std::to_string(m));
            int len = icu.monthLength(y, m);
            if (len != 29 && len != 30)
                throw std::runtime_error("month of " + std::to_string(len) + " days at AH " + std::to_string(y) + "-" +
                                         std::to_string(m));
            if (len == 30)
                b |= 1u << (12 - m);
            start += len;
        }
        bits.push_back(b);
    }
    return {first, start, bits};
}

std::string tableText(const Table& table)
{
    const auto& bits = table.bits;
    const std::int32_t first = table.firstJdn;
    const std::int32_t start = table.endJdn;
    std::ostringstream out;
    out << "// Umm al-Qura calendar, computed: month lengths of AH " << kFirstYear << " to " << kLastYear << ".\n"
        << "//\n"
        << "// The computed table that ICU, Java and .NET also ship, taken from ICU " << U_ICU_VERSION << "'s\n"
        << "// islamic-umalqura data by tools/umalqura/umalqura_gen.cpp. It is not the calendar\n"
        << "// as published: that record, for AH 1343-1450, is UmmAlQuraPublished.inc.\n"
        << "// Regenerate with:  <build>/tests/calendar/umalqura_gen > calendar/UmmAlQuraTable.inc\n"
        << "// Verify with:      <build>/tests/calendar/umalqura_gen --check calendar/UmmAlQuraTable.inc\n"
        << "// (ctest runs the check as umalqura_table_matches_icu). Do not edit by hand.\n"
        << "//\n"
        << "// One entry per year; bit 11 is Muharram ... bit 0 Dhu al-Hijjah; a set bit is a\n"
        << "// month of 30 days, a clear bit one of 29.\n\n"
        << "inline constexpr std::int32_t kUmmAlQuraFirstYear = " << kFirstYear << ";\n"
        << "inline constexpr std::int32_t kUmmAlQuraLastYear = " << kLastYear << ";\n"
        << "// 1 Muharram " << kFirstYear << " (Julian day number " << first << ").\n"
        << "inline constexpr std::int32_t kUmmAlQuraFirstSerial = " << (first - kUnixEpochJdn) << ";\n"
        << "// 1 Muharram " << (kLastYear + 1) << ", the day after the table (Julian day number " << start
        << "); a check, the service sums the months itself.\n"
        << "inline constexpr std::int32_t kUmmAlQuraEndSerial = " << (start - kUnixEpochJdn) << ";\n\n"
        << "inline constexpr std::uint16_t kUmmAlQuraMonthBits[" << bits.size() << "] = {\n";
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (i % 10 == 0)
            out << "    ";
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%03X,", bits[i]);
        out << buf;
        if (i % 10 == 9 || i + 1 == bits.size())
            out << " // AH " << (kFirstYear + i - i % 10) << "\n";
        else
            out << ' ';
    }
    out << "};\n";
    return out.str();
}

// The first difference between the data of a written table and ICU's, or
// nothing when they hold the same numbers.
std::optional<std::string> difference(const std::string& path, const Table& icu)
{
    const umalqura::TableText file(path);
    const auto differ = [](const std::string& what, std::int64_t theirs, std::int64_t ours) {
        return what + " is " + std::to_string(theirs) + " in the file, " + std::to_string(ours) + " in ICU";
    };
    if (const auto v = file.constant("kUmmAlQuraFirstYear"); v != kFirstYear)
        return differ("kUmmAlQuraFirstYear", v, kFirstYear);
    if (const auto v = file.constant("kUmmAlQuraLastYear"); v != kLastYear)
        return differ("kUmmAlQuraLastYear", v, kLastYear);
    if (const auto v = file.constant("kUmmAlQuraFirstSerial"); v != icu.firstJdn - kUnixEpochJdn)
        return differ("kUmmAlQuraFirstSerial", v, icu.firstJdn - kUnixEpochJdn);
    if (const auto v = file.constant("kUmmAlQuraEndSerial"); v != icu.endJdn - kUnixEpochJdn)
        return differ("kUmmAlQuraEndSerial", v, icu.endJdn - kUnixEpochJdn);
    const auto bits = file.array("kUmmAlQuraMonthBits");
    if (bits.size() != icu.bits.size())
        return differ("the number of years", static_cast<std::int64_t>(bits.size()),
                      static_cast<std::int64_t>(icu.bits.size()));
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] != icu.bits[i])
            return differ("the month bits of AH " + std::to_string(kFirstYear + i), bits[i], icu.bits[i]);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Table table = icuTable();
        if (argc == 3 && std::string(argv[1]) == "--check") {
            if (const auto d = difference(argv[2], table)) {
                std::cerr << argv[2] << " does not match ICU " << U_ICU_VERSION << "'s islamic-umalqura data: " << *d
                          << "; regenerate it.\n";
                return 1;
            }
            std::cout << argv[2] << " holds the data of ICU " << U_ICU_VERSION << "'s islamic-umalqura calendar\n";
            return 0;
        }
        if (argc != 1) {
            std::cerr << "usage: umalqura_gen [--check FILE]\n";
            return 2;
        }
        std::cout << tableText(table);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "umalqura_gen: " << e.what() << "\n";
        return 1;
    }
}
