// The cities of the time-zone database to pick a place from: tzdata's own
// zone1970.tab and zone.tab where the system has them, else the program's
// copies (Windows has none). The default place: the system time zone's city,
// an old zone name (Asia/Calcutta, US/Eastern) through tzdata's links.
#pragma once

#include "model/Cities.h"

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace zelvo::dialogs {

// The cities of the tables in `folder` (/usr/share/zoneinfo), each table the
// program's own where the folder lacks it; zone1970.tab's first.
std::vector<zelvo::model::City> ReadZoneCities(const QString& folder);
// The links of tzdata.zi in `folder`, or the program's own.
zelvo::model::ZoneLinks ReadZoneLinks(const QString& folder);

// The system's, read once.
const std::vector<zelvo::model::City>& ZoneCities();

// The city of a zone in the tables of `folder` (each the program's own where
// the folder lacks it), directly or through the links.
std::optional<zelvo::model::City> CityOfZoneIn(const QString& folder, std::string_view zone);
// The city of the system's time zone.
std::optional<zelvo::model::City> SystemZoneCity();
// Its place, or Makkah's where the zone names no city (UTC, say).
zelvo::sky::Place DefaultPlace();

} // namespace zelvo::dialogs
