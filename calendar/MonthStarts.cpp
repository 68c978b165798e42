#include "calendar/MonthStarts.h"

#include "calendar/GregorianDays.h"

#include <algorithm>
#include <map>
#include <string>

namespace zelvo {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly `count` digits at text[at..]; the value, or -1.
int digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Whether the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false;
        for (std::size_t j = 1; j <= extra; ++j) {
            const auto d = static_cast<unsigned char>(text[i + j]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string fourDigits(int v)
{
    std::string s = std::to_string(v);
    return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
}

} // namespace

int LineOf(const std::vector<MonthStart>& starts, const std::vector<int>& lines, const MonthStart& start)
{
    for (std::size_t i = 0; i < starts.size() && i < lines.size(); ++i)
        if (starts[i] == start)
            return lines[i];
    return 0;
}

std::variant<std::vector<MonthStart>, ListProblem> ParseMonthStarts(std::string_view text, std::vector<int>* lines)
{
    if (lines)
        lines->clear();
    if (text.size() > kMaxListBytes)
        return ListProblem{0, "The list is larger than 1 MiB; a list of month starts is far smaller."};
    if (!isUtf8(text))
        return ListProblem{0, "The list is not UTF-8 text."};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") // a byte-order mark some editors write
        text.remove_prefix(3);

    std::vector<MonthStart> starts;
    std::map<std::pair<int, int>, int> lineOfMonth;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty()) {
            if (end == text.size())
                break;
            continue;
        }

        // "YYYY-MM YYYY-MM-DD", the two parts apart by blanks.
        const std::size_t gap = line.find_first_of(" \t");
        const std::string_view hijri = line.substr(0, gap);
        std::string_view gregorianPart = gap == std::string_view::npos ? std::string_view{} : line.substr(gap);
        while (!gregorianPart.empty() && (gregorianPart.front() == ' ' || gregorianPart.front() == '\t'))
            gregorianPart.remove_prefix(1);
        const bool shape = hijri.size() == 7 && hijri[4] == '-' && gregorianPart.size() == 10 &&
                           gregorianPart[4] == '-' && gregorianPart[7] == '-';
        const int hy = shape ? digits(hijri, 0, 4) : -1;
        const int hm = shape ? digits(hijri, 5, 2) : -1;
        const int gy = shape ? digits(gregorianPart, 0, 4) : -1;
        const int gm = shape ? digits(gregorianPart, 5, 2) : -1;
        const int gd = shape ? digits(gregorianPart, 8, 2) : -1;
        if (hy < 0 || hm < 0 || gy < 0 || gm < 0 || gd < 0)
            return ListProblem{lineNumber, "A line is a Hijri year and month, then the Gregorian date of the "
                                           "month's first day, as in \"1447-09 2026-02-18\"."};
        if (hy < 1 || hm < 1 || hm > 12)
            return ListProblem{lineNumber,
                               "There is no Hijri month " + std::string(hijri) + ": months run from 01 to 12."};
        if (gy < 1 || gm < 1 || gm > 12 || gd < 1)
            return ListProblem{lineNumber, "There is no day " + std::string(gregorianPart) + "."};
        const std::int64_t serial = gregorian::daysFromCivil(gy, gm, gd);
        if (gregorian::civilFromDays(static_cast<std::int32_t>(serial)).month != gm)
            return ListProblem{lineNumber, "There is no day " + std::string(gregorianPart) + "."};
        const auto [at, fresh] = lineOfMonth.emplace(std::pair{hy, hm}, lineNumber);
        if (!fresh)
            return ListProblem{lineNumber, "The month " + std::string(hijri) + " is given twice, here and on line " +
                                               std::to_string(at->second) + "."};
        starts.push_back({hy, hm, DaySerial(static_cast<std::int32_t>(serial))});
        if (lines)
            lines->push_back(lineNumber);
        if (end == text.size())
            break;
    }
    return starts;
}

std::string FormatMonthStart(const MonthStart& start)
{
    const auto g = gregorian::civilFromDays(start.first.days());
    return fourDigits(start.year) + "-" + twoDigits(start.month) + " " + fourDigits(g.year) + "-" + twoDigits(g.month) +
           "-" + twoDigits(g.day);
}

std::string FormatMonthStarts(const std::vector<MonthStart>& starts)
{
    std::vector<MonthStart> sorted = starts;
    std::sort(sorted.begin(), sorted.end(), [](const MonthStart& a, const MonthStart& b) {
        return a.year != b.year ? a.year < b.year : a.month < b.month;
    });
    std::string out = "# Hijri month starts: Hijri year-month, then the Gregorian date of its first day.\n";
    for (const MonthStart& s : sorted)
        out += FormatMonthStart(s) + "\n";
    return out;
}

} // namespace zelvo
