// Writes calendar/UmmAlQuraTable.inc from ICU's islamic-umalqura calendar, or
// checks that a written table still matches ICU.
//
//   umalqura_gen                    print the table on stdout
//   umalqura_gen --check FILE       exit 1 unless FILE is exactly what would be printed
//
// ICU holds the month lengths of the Umm al-Qura calendar for AH 1300 to 1600.
// The tool reads each month's first day as a Julian day number from ICU, takes
// the month lengths from the differences and refuses to write anything if ICU's
// month starts and ICU's month lengths disagree.
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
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

std::string makeTable()
{
    Icu icu;
    std::vector<unsigned> bits;
    const std::int32_t first = icu.jdn(kFirstYear, 1, 1);
    std::int32_t start = first;
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        unsigned b = 0;
        for (int m = 1; m <= 12; ++m) {
            if (icu.jdn(y, m, 1) != start)
                throw std::runtime_error("ICU's month starts and month lengths disagree at AH " +
                                         std::to_string(y) + "-" + std::to_string(m));
            int len = icu.monthLength(y, m);
            if (len != 29 && len != 30)
                throw std::runtime_error("month of " + std::to_string(len) + " days at AH " +
                                         std::to_string(y) + "-" + std::to_string(m));
            if (len == 30)
                b |= 1u << (12 - m);
            start += len;
        }
        bits.push_back(b);
    }

    std::ostringstream out;
    out << "// Umm al-Qura calendar: month lengths of AH " << kFirstYear << " to " << kLastYear << ".\n"
        << "//\n"
        << "// Figures as published by the Umm al-Qura calendar of Saudi Arabia, taken from\n"
        << "// ICU " << U_ICU_VERSION << "'s islamic-umalqura data by tools/umalqura/umalqura_gen.cpp.\n"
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

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::string table = makeTable();
        if (argc == 3 && std::string(argv[1]) == "--check") {
            std::ifstream in(argv[2], std::ios::binary);
            std::stringstream file;
            file << in.rdbuf();
            if (!in || file.str() != table) {
                std::cerr << argv[2] << " does not match ICU's islamic-umalqura data; regenerate it.\n";
                return 1;
            }
            std::cout << argv[2] << " matches ICU " << U_ICU_VERSION << "\n";
            return 0;
        }
        if (argc != 1) {
            std::cerr << "usage: umalqura_gen [--check FILE]\n";
            return 2;
        }
        std::cout << table;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "umalqura_gen: " << e.what() << "\n";
        return 1;
    }
}
