#include "model/Cities.h"

#include "calendar/NumberText.h"

#include <algorithm>
#include <charconv>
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

namespace {

constexpr std::string_view kArabicDecimal = "\u066B"; // ٫
constexpr std::string_view kArabicComma = "\u060C";   // ،
constexpr std::string_view kMinus = "\u2212";         // − as some keyboards type it

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// [+-]digits[.digits] once the digits are Western and the decimal mark a
// point, read by from_chars, which rounds correctly ("21.4225" is the double
// nearest 21.4225, as the JSON and the settings then print it); strtod would
// take blanks, "inf" and exponents, and follow the C locale's decimal mark.
std::optional<double> plainNumber(std::string_view t)
{
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    const std::size_t dot = t.find('.');
    const std::string_view whole = t.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
    if (whole.empty() || whole.size() > 6 || fraction.size() > 20 ||
        (dot != std::string_view::npos && fraction.empty()) || !std::all_of(whole.begin(), whole.end(), isDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), isDigit))
        return std::nullopt;
    double value = 0;
    if (std::from_chars(t.data(), t.data() + t.size(), value).ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

DegreesReading readDegrees(std::string_view typed, Axis axis, bool commaIsDecimal)
{
    const bool latitude = axis == Axis::Latitude;
    const std::string_view name = latitude ? "latitude" : "longitude";
    const std::string_view text = trimmed(typed);
    std::string western = replaced(replaced(WesternDigits(text), kArabicDecimal, "."), kMinus, "-");
    if (commaIsDecimal)
        std::replace(western.begin(), western.end(), ',', '.');
    const auto value = plainNumber(western);
    if (!value) {
        std::string error = text.empty() ? "Type the " + std::string(name) + " in degrees"
                                         : "The " + std::string(name) + " \"" + std::string(text) +
                                               "\" is not a number of degrees: type it";
        error += latitude ? " as a decimal number, north positive, such as 21.4225 or -33.8688."
                          : " as a decimal number, east positive, such as 39.8262 or -74.006.";
        return {std::nullopt, error};
    }
    const double limit = latitude ? 90 : 180;
    if (std::abs(*value) > limit)
        return {std::nullopt,
                "The " + std::string(name) + " goes from -" + std::to_string(int(limit)) + " to " +
                    std::to_string(int(limit)) + " degrees: " + std::string(text) + " is off the globe.",
                true};
    return {*value, {}, false};
}

} // namespace

DegreesReading ReadDegrees(std::string_view text, Axis axis) { return readDegrees(text, axis, true); }

PlaceReading ReadDecimalPlace(std::string_view typed)
{
    const std::string text = replaced(std::string(typed), kArabicComma, ",");
    const std::size_t comma = text.find(',');
    const auto form = [&] {
        return PlaceReading{std::nullopt, "Give a latitude and a longitude in decimal degrees, north and east "
                                          "positive, such as 21.4225,39.8262, not \"" +
                                              std::string(typed) + "\"."};
    };
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
        return form();
    const DegreesReading latitude = readDegrees(std::string_view(text).substr(0, comma), Axis::Latitude, false);
    const DegreesReading longitude = readDegrees(std::string_view(text).substr(comma + 1), Axis::Longitude, false);
    // A number of another form says how the pair is written; a number off
    // the globe, which range it left.
    if ((!latitude.degrees && !latitude.offTheGlobe) || (!longitude.degrees && !longitude.offTheGlobe))
        return form();
    if (!latitude.degrees)
        return {std::nullopt, latitude.error};
    if (!longitude.degrees)
        return {std::nullopt, longitude.error};
    return {sky::Place{*latitude.degrees, *longitude.degrees}, {}};
}

std::string CityName(std::string_view zone)
{
    const std::size_t slash = zone.rfind('/');
    std::string name(slash == std::string_view::npos ? zone : zone.substr(slash + 1));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

std::string_view ArabicCityName(std::string_view zone)
{
    // "zone\tname" lines: the zone at a line's start, then a tab.
    const std::string_view names = kArabicCityNames;
    for (std::size_t at = names.find(zone); !zone.empty() && at != std::string_view::npos;
         at = names.find(zone, at + 1)) {
        const std::size_t tab = at + zone.size();
        if ((at != 0 && names[at - 1] != '\n') || tab >= names.size() || names[tab] != '\t')
            continue;
        const std::size_t end = names.find('\n', tab);
        return names.substr(tab + 1, end == std::string_view::npos ? std::string_view::npos : end - tab - 1);
    }
    return {};
}

namespace {

// One line of a zone table, or nothing for a comment or a line that cannot be read.
std::optional<City> cityOfLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty() || line[0] == '#')
        return std::nullopt;
    std::string_view columns[3];
    std::size_t n = 0;
    for (std::size_t from = 0; n < 3;) {
        const std::size_t tab = line.find('\t', from);
        columns[n++] = line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from);
        if (tab == std::string_view::npos)
            break;
        from = tab + 1;
    }
    if (n < 3 || columns[2].empty())
        return std::nullopt;
    const auto place = ParseIso6709(columns[1]);
    if (!place)
        return std::nullopt;
    return City{std::string(columns[2]), CityName(columns[2]), std::string(ArabicCityName(columns[2])), *place};
}

// The line of `text` that holds `at`.
std::string_view lineAround(std::string_view text, std::size_t at)
{
    const std::size_t start = text.rfind('\n', at);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    const std::size_t end = text.find('\n', at);
    return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

} // namespace

std::vector<City> ParseZoneTable(std::string_view text)
{
    std::vector<City> cities;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (auto city = cityOfLine(line))
            cities.push_back(std::move(*city));
    }
    return cities;
}

std::optional<City> FindZoneCity(std::string_view table, std::string_view zone)
{
    if (zone.empty())
        return std::nullopt;
    // The zone is the third column: after a tab, before a tab or the line's end.
    for (std::size_t at = table.find(zone); at != std::string_view::npos; at = table.find(zone, at + 1)) {
        const std::size_t after = at + zone.size();
        if (at == 0 || table[at - 1] != '\t' ||
            (after < table.size() && table[after] != '\t' && table[after] != '\n' && table[after] != '\r'))
            continue;
        if (auto city = cityOfLine(lineAround(table, at)); city && city->zone == zone)
            return city;
    }
    return std::nullopt;
}

std::optional<std::string> FindZoneLink(std::string_view links, std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    for (std::size_t at = links.find(name); at != std::string_view::npos; at = links.find(name, at + 1)) {
        const std::size_t after = at + name.size();
        if (at == 0 || (links[at - 1] != ' ' && links[at - 1] != '\t') ||
            (after < links.size() && links[after] != '\n' && links[after] != '\r' && links[after] != ' ' &&
             links[after] != '\t'))
            continue;
        const ZoneLinks one = ParseZoneLinks(lineAround(links, at));
        if (one.size() == 1 && one[0].first == name)
            return one[0].second;
    }
    return std::nullopt;
}

std::vector<City> MergeZoneTables(std::vector<City> zone1970, const std::vector<City>& zoneTab)
{
    const std::size_t own = zone1970.size();
    for (const City& c : zoneTab) {
        const auto end = zone1970.begin() + static_cast<std::ptrdiff_t>(own);
        if (std::none_of(zone1970.begin(), end, [&](const City& listed) { return listed.zone == c.zone; }))
            zone1970.push_back(c);
    }
    return zone1970;
}

ZoneLinks ParseZoneLinks(std::string_view text)
{
    ZoneLinks links;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // "L TARGET LINK" or "Link TARGET LINK", separated by blanks or tabs,
        // perhaps with a comment after; tzdata.zi's other lines (zones,
        // rules) are most of it.
        if (line.empty() || line[0] != 'L')
            continue;
        std::vector<std::string_view> words;
        for (std::size_t i = 0; i < line.size() && words.size() < 4;) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
            const std::size_t from = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            if (i > from)
                words.push_back(line.substr(from, i - from));
        }
        if (words.size() >= 3 && (words[0] == "L" || words[0] == "Link") && (words.size() == 3 || words[3][0] == '#'))
            links.emplace_back(std::string(words[2]), std::string(words[1]));
    }
    std::sort(links.begin(), links.end());
    return links;
}

std::string_view BuiltInZoneTable() { return kBuiltInZoneTable; }
std::string_view BuiltInZoneTab() { return kBuiltInZoneTab; }
std::string_view BuiltInZoneLinks() { return kBuiltInZoneLinks; }

const std::vector<City>& BuiltInCities()
{
    static const std::vector<City> cities =
        MergeZoneTables(ParseZoneTable(kBuiltInZoneTable), ParseZoneTable(kBuiltInZoneTab));
    return cities;
}

const ZoneLinks& BuiltInLinks()
{
    static const ZoneLinks links = ParseZoneLinks(kBuiltInZoneLinks);
    return links;
}

std::optional<City> CityOfZone(const std::vector<City>& cities, std::string_view zone, const ZoneLinks& links)
{
    // A link may name another link (US/Eastern, then America/New_York in
    // older data); a few steps are plenty, and a loop in bad data ends.
    for (int step = 0; step < 8; ++step) {
        const auto found = std::find_if(cities.begin(), cities.end(), [&](const City& c) { return c.zone == zone; });
        if (found != cities.end())
            return *found;
        const auto link = std::lower_bound(links.begin(), links.end(), zone,
                                           [](const auto& l, std::string_view z) { return l.first < z; });
        if (link == links.end() || link->first != zone)
            return std::nullopt;
        zone = link->second;
    }
    return std::nullopt;
}

} // namespace zelvo::model
