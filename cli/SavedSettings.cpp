#include "cli/SavedSettings.h"

#include "calendar/Methods.h"
#include "calendar/Names.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <variant>

namespace cli {
namespace {

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

template <class T> struct Named {
    std::string_view name;
    T value;
};

// The names the settings are written with; the full program reads the same.
constexpr Named<zelvo::Digits> kDigits[] = {
    {"western", zelvo::Digits::Western},
    {"arabic-indic", zelvo::Digits::ArabicIndic},
};
constexpr Named<zelvo::Weekday> kFirstDays[] = {
    {"saturday", zelvo::Weekday::Saturday},
    {"sunday", zelvo::Weekday::Sunday},
    {"monday", zelvo::Weekday::Monday},
};
constexpr Named<bool> kBools[] = {{"true", true}, {"false", false}};

template <class T, std::size_t N> bool Read(std::string_view value, const Named<T> (&names)[N], T& into)
{
    for (const Named<T>& n : names)
        if (value == n.name) {
            into = n.value;
            return true;
        }
    return false;
}

// A latitude or longitude as the settings write it ("21.422500"), within
// ±bound; the place plays no part in a conversion, so it is only checked.
bool ReadDegrees(std::string_view value, double bound)
{
    if (value.empty() || value.size() > 32)
        return false;
    const std::string text(value);
    char* end = nullptr;
    const double degrees = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && degrees >= -bound && degrees <= bound;
}

bool ReadShift(std::string_view value, int& into)
{
    std::string_view digits = value;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 2)
        return false;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    into = value.front() == '-' ? -n : n;
    return into >= -zelvo::Calendar::kMaxShift && into <= zelvo::Calendar::kMaxShift;
}

// A list as QSettings writes one: items apart by commas, or @Invalid() when empty.
bool ReadCorrections(std::string_view value, std::vector<zelvo::MonthStart>& into)
{
    if (value == "@Invalid()") {
        into.clear();
        return true;
    }
    std::string lines;
    for (std::size_t from = 0; from <= value.size();) {
        std::size_t to = value.find(',', from);
        if (to == std::string_view::npos)
            to = value.size();
        lines.append(Trimmed(value.substr(from, to - from)));
        lines += '\n';
        from = to + 1;
    }
    const auto parsed = zelvo::ParseMonthStarts(lines);
    if (!std::holds_alternative<std::vector<zelvo::MonthStart>>(parsed))
        return false;
    into = std::get<std::vector<zelvo::MonthStart>>(parsed);
    return true;
}

bool IsObservanceId(std::string_view id)
{
    if (id.empty())
        return false;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

} // namespace

std::optional<zelvo::model::Settings> ReadSettingsText(std::string_view text)
{
    zelvo::model::Settings s;
    std::string group = "General";
    std::set<std::string> seen;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos)
            to = text.size();
        const std::string_view line = Trimmed(text.substr(from, to - from));
        from = to + 1;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return std::nullopt;
            group = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = Trimmed(line.substr(0, eq));
        const std::string_view value = Trimmed(line.substr(eq + 1));
        // Quoting, escapes, comments and typed values are QSettings' to read.
        if (value.find_first_of("\"\\;") != std::string_view::npos || key.find_first_of("%\\\"") != std::string::npos)
            return std::nullopt;
        if (!seen.insert(group + '/' + std::string(key)).second)
            return std::nullopt;
        const bool list = value.find(',') != std::string_view::npos;
        bool good = false;
        if (group == "General" && key == "format")
            good = value == "1";
        else if (group == "hijri" && key == "corrections")
            good = ReadCorrections(value, s.corrections);
        else if (list || (!value.empty() && value.front() == '@'))
            good = false;
        else if (group == "hijri" && key == "method") {
            const auto method = zelvo::MethodFromKeyword(value);
            good = method.has_value();
            s.method = method.value_or(s.method);
        } else if (group == "hijri" && key == "shift")
            good = ReadShift(value, s.shift);
        else if (group == "display" && key == "digits")
            good = Read(value, kDigits, s.digits);
        else if (group == "display" && key == "firstDay")
            good = Read(value, kFirstDays, s.firstDay);
        else if (group == "tray" && key == "enabled")
            good = Read(value, kBools, s.tray);
        else if (group == "tray" && key == "startWithDesktop")
            good = Read(value, kBools, s.startWithDesktop);
        else if (group == "location" && (key == "latitude" || key == "longitude"))
            good = ReadDegrees(value, key == "latitude" ? 90 : 180);
        else if (group == "location" && key == "turnAtSunset")
            good = Read(value, kBools, s.turnAtSunset);
        else if (group == "observances" && IsObservanceId(key))
            good = Read(value, kBools, s.observances[std::string(key)]);
        if (!good)
            return std::nullopt;
    }
    // Corrections that contradict each other are the full program's to report.
    try {
        s.calendars();
    } catch (const zelvo::CalendarError&) {
        return std::nullopt;
    }
    return s;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return errno == ENOENT ? std::optional(std::string()) : std::nullopt;
    std::string text;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return text;
}

std::optional<zelvo::model::Settings> ReadSettingsFile(const std::string& path)
{
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text)
        return std::nullopt;
    return ReadSettingsText(*text);
}

} // namespace cli
