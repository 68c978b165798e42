#include "model/Cities.h"

#include <algorithm>
#include <cmath>

namespace zelvo::model {

namespace {

#include "model/ZoneCities.inc"

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One signed coordinate whose whole degrees take `degreeDigits` digits:
// DD[MM[SS]][.fraction], the fraction belonging to the last unit given.
std::optional<double> readCoordinate(std::string_view& text, std::size_t degreeDigits)
{
    if (text.empty() || (text[0] != '+' && text[0] != '-'))
        return std::nullopt;
    const double sign = text[0] == '-' ? -1 : 1;
    std::size_t end = 1;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    const std::size_t whole = end - 1;
    if (whole != degreeDigits && whole != degreeDigits + 2 && whole != degreeDigits + 4)
        return std::nullopt;
    double fraction = 0;
    if (end < text.size() && text[end] == '.') {
        double scale = 0.1;
        const std::size_t first = ++end;
        for (; end < text.size() && isDigit(text[end]); ++end, scale /= 10)
            fraction += (text[end] - '0') * scale;
        if (end == first)
            return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t digits) {
        int n = 0;
        for (std::size_t i = 0; i < digits; ++i)
            n = n * 10 + (text[1 + from + i] - '0');
        return static_cast<double>(n);
    };
    const double degrees = number(0, degreeDigits);
    const double minutes = whole > degreeDigits ? number(degreeDigits, 2) : 0;
    const double seconds = whole > degreeDigits + 2 ? number(degreeDigits + 2, 2) : 0;
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    // The fraction is of the last unit written.
    const double unit = whole == degreeDigits ? 1 : whole == degreeDigits + 2 ? 60 : 3600;
    text.remove_prefix(end);
    return sign * (degrees + minutes / 60 + seconds / 3600 + fraction / unit);
}

} // namespace

std::optional<sky::Place> ParseIso6709(std::string_view text)
{
    if (!text.empty() && text.back() == '/') // ISO 6709's optional terminator
        text.remove_suffix(1);
    const auto latitude = readCoordinate(text, 2);
    if (!latitude)
        return std::nullopt;
    const auto longitude = readCoordinate(text, 3);
    if (!longitude || !text.empty() || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return sky::Place{*latitude, *longitude};
}

std::optional<sky::Place> ParseDecimalPlace(std::string_view text)
{
    // [+-]digits[.digits], read by hand: strtod would take blanks, "inf" and
    // exponents, and follow the C locale's decimal mark.
    const auto number = [](std::string_view t) -> std::optional<double> {
        double sign = 1;
        if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
            sign = t[0] == '-' ? -1 : 1;
            t.remove_prefix(1);
        }
        const std::size_t dot = t.find('.');
        const std::string_view whole = t.substr(0, dot);
        const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
        if (whole.empty() || whole.size() > 3 || (dot != std::string_view::npos && fraction.empty()) ||
            !std::all_of(whole.begin(), whole.end(), isDigit) ||
            !std::all_of(fraction.begin(), fraction.end(), isDigit))
            return std::nullopt;
        double value = 0;
        for (const char c : whole)
            value = value * 10 + (c - '0');
        double scale = 0.1;
        for (const char c : fraction.substr(0, 12)) {
            value += (c - '0') * scale;
            scale /= 10;
        }
        return sign * value;
    };
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto latitude = number(text.substr(0, comma));
    const auto longitude = number(text.substr(comma + 1));
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return sky::Place{*latitude, *longitude};
}

std::string CityName(std::string_view zone)
{
    const std::size_t slash = zone.rfind('/');
    std::string name(slash == std::string_view::npos ? zone : zone.substr(slash + 1));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

std::vector<City> ParseZoneTable(std::string_view text)
{
    std::vector<City> cities;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string_view> columns;
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            columns.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos)
                break;
            from = tab + 1;
        }
        if (columns.size() < 3 || columns[2].empty())
            continue;
        if (const auto place = ParseIso6709(columns[1]))
            cities.push_back({std::string(columns[2]), CityName(columns[2]), *place});
    }
    return cities;
}

std::string_view BuiltInZoneTable() { return kBuiltInZoneTable; }

std::optional<City> CityOfZone(const std::vector<City>& cities, std::string_view zone)
{
    const auto found = std::find_if(cities.begin(), cities.end(), [&](const City& c) { return c.zone == zone; });
    if (found == cities.end())
        return std::nullopt;
    return *found;
}

} // namespace zelvo::model
