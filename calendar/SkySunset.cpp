// TEMPORARY: only sky::sunset, until calendar/Sky.cpp (the crescent methods'
// astronomy) lands with its own; the two are reconciled at that merge and this
// file then goes.
#include "calendar/Sky.h"

#include <libnova/solar.h>

namespace zelvo::sky {

namespace {

constexpr double kJulianDayOf1970 = 2440587.5;

} // namespace

std::optional<UtcSeconds> sunset(Place place, DaySerial day)
{
    // The place's mean noon on that day, as a Julian day: the local day runs
    // half a day either side of it.
    const double noon = kJulianDayOf1970 + day.days() + 0.5 - place.longitude / 360.0;
    ln_lnlat_posn observer{place.longitude, place.latitude}; // east and north positive
    // libnova gives the set of the UT day of the instant asked about; that of
    // the day before or after is the one within the local day where the place
    // lies far from Greenwich.
    for (const double asked : {noon, noon - 1, noon + 1}) {
        ln_rst_time rst{};
        // 1: the Sun stays up all day, -1: it stays down.
        if (ln_get_solar_rst(asked, &observer, &rst) != 0)
            continue;
        if (rst.set >= noon - 0.5 && rst.set < noon + 0.5)
            return (rst.set - kJulianDayOf1970) * 86400.0;
    }
    return std::nullopt;
}

} // namespace zelvo::sky
