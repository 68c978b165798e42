// The cities a place can be picked from: the principal city of each zone of
// the time-zone database (tzdata's zone1970.tab), with its coordinates.
#pragma once

#include "calendar/Sky.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::model {

struct City {
    std::string zone; // "America/New_York"
    std::string name; // "New York"
    sky::Place place;
};

// Where the settings place a user whose time zone names no city: Makkah.
inline constexpr sky::Place kDefaultPlace{21.4225, 39.8262};

// An ISO 6709 point as zone1970.tab writes it: a signed latitude of degrees
// and minutes (and seconds), then a signed longitude, "+4230+00131" or
// "-720041+0023206"; a decimal fraction on the last unit ("+21.4225+039.8262")
// is read too. North and east are positive. Nothing for text of another form
// or a point off the globe.
std::optional<sky::Place> ParseIso6709(std::string_view text);

// "21.4225,39.8262": decimal degrees of latitude and longitude, north and
// east positive, as the command line takes them. Nothing for text of another
// form (blanks, exponents, a missing part) or a point off the globe.
std::optional<sky::Place> ParseDecimalPlace(std::string_view text);

// The lines of zone1970.tab (countries, coordinates, zone, comments, separated
// by tabs; '#' starts a comment line). A line that cannot be read is left out.
std::vector<City> ParseZoneTable(std::string_view text);

// The program's own copy of the table, for systems that have none.
std::string_view BuiltInZoneTable();

// "New York" from "America/New_York".
std::string CityName(std::string_view zone);

// The city of a zone in the list, if it is there.
std::optional<City> CityOfZone(const std::vector<City>& cities, std::string_view zone);

} // namespace zelvo::model
