// The cities a place can be picked from: the principal city of each zone of
// the time-zone database (tzdata's zone1970.tab, and zone.tab for the zones
// it folds into another country's), with its coordinates and its names in
// English and Arabic; the database's links from old zone names to current
// ones; and the coordinates a user types.
#pragma once

#include "calendar/Sky.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvo::model {

struct City {
    std::string zone;       // "America/New_York"
    std::string name;       // "New York"
    std::string arabicName; // "نيويورك"; empty where none is known
    sky::Place place;
};

// Old zone names and the zones they stand for: {"Asia/Calcutta",
// "Asia/Kolkata"}, sorted by the old name.
using ZoneLinks = std::vector<std::pair<std::string, std::string>>;

// Where the settings place a user whose time zone names no city: Makkah.
inline constexpr sky::Place kDefaultPlace{21.4225, 39.8262};

// An ISO 6709 point as zone1970.tab writes it: a signed latitude of degrees
// and minutes (and seconds), then a signed longitude, "+4230+00131" or
// "-720041+0023206"; a decimal fraction on the last unit ("+21.4225+039.8262")
// is read too. North and east are positive. Nothing for text of another form
// or a point off the globe.
std::optional<sky::Place> ParseIso6709(std::string_view text);

enum class Axis : std::int8_t { Latitude, Longitude };

// A number a user typed, or the sentence that says why it cannot be taken.
struct DegreesReading {
    std::optional<double> degrees;
    std::string error;
    bool offTheGlobe = false; // a number, but outside its range
};

// Decimal degrees as a user types them into a box: "21.4225", "-74.006",
// "+5", in Western or Arabic-Indic digits ("٢١٫٤٢٢٥"), with '.', the Arabic
// decimal separator or a comma as the decimal mark; blanks around the number
// are no part of it. A value off the globe (latitude beyond -90..90,
// longitude beyond -180..180) is refused with the range, and text of any
// other form (exponents, "inf", degree signs, letters) with an example.
DegreesReading ReadDegrees(std::string_view text, Axis axis);

struct PlaceReading {
    std::optional<sky::Place> place;
    std::string error;
};

// "21.4225,39.8262": latitude and longitude in decimal degrees, north and
// east positive, as the command line takes them, split by a comma or the
// Arabic comma; each as ReadDegrees reads it, but with '.' or the Arabic
// decimal separator alone as the decimal mark.
PlaceReading ReadDecimalPlace(std::string_view text);

// The lines of zone1970.tab or zone.tab (countries, coordinates, zone,
// comments, separated by tabs; '#' starts a comment line). A line that cannot
// be read is left out. Each city has its Arabic name from the program's table.
std::vector<City> ParseZoneTable(std::string_view text);

// zone1970.tab's cities, then zone.tab's for the zones zone1970.tab does not
// list (Asia/Kuala_Lumpur, Asia/Kuwait: zones of their own in zone.tab, folded
// into another country's zone in zone1970.tab).
std::vector<City> MergeZoneTables(std::vector<City> zone1970, const std::vector<City>& zoneTab);

// The links of tzdata.zi ("L Asia/Kolkata Asia/Calcutta") or of tzdata's
// source files ("Link Asia/Kolkata Asia/Calcutta"); other lines are left out.
ZoneLinks ParseZoneLinks(std::string_view text);

// The program's own copies of zone1970.tab, of zone.tab and of the links, for
// systems that have none.
std::string_view BuiltInZoneTable();
std::string_view BuiltInZoneTab();
std::string_view BuiltInZoneLinks();

// The cities and links of the program's own copies.
const std::vector<City>& BuiltInCities();
const ZoneLinks& BuiltInLinks();

// "New York" from "America/New_York".
std::string CityName(std::string_view zone);

// The city's name in Arabic as ICU's exemplar cities give it, from the
// program's table; empty for a zone it does not hold.
std::string_view ArabicCityName(std::string_view zone);

// The city of one zone in the text of a table, and the zone an old name
// stands for in the text of the links (one step), each found without reading
// the rest: the default place is looked up at every start.
std::optional<City> FindZoneCity(std::string_view table, std::string_view zone);
std::optional<std::string> FindZoneLink(std::string_view links, std::string_view name);

// The city of a zone in the list, if it is there; an old name through the
// links to the zone it stands for.
std::optional<City> CityOfZone(const std::vector<City>& cities, std::string_view zone, const ZoneLinks& links = {});

} // namespace zelvo::model
