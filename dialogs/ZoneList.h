// The cities of the time-zone database to pick a place from: tzdata's own
// zone1970.tab where the system has one, else the program's copy of it
// (Windows has none). The default place: the system time zone's city.
#pragma once

#include "model/Cities.h"

#include <QString>

#include <vector>

// Read once; `systemTable` is where the system keeps its table.
const std::vector<zelvo::model::City>& ZoneCities();
std::vector<zelvo::model::City> ReadZoneCities(const QString& systemTable);

// The city of the system's time zone, if the list holds it.
std::optional<zelvo::model::City> SystemZoneCity();
// Its place, or Makkah's where the zone names no city (UTC, say).
zelvo::sky::Place DefaultPlace();
