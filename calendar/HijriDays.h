// Hijri arithmetic: the two tabular calendars and Umm al-Qura.
//
// Every function here works on the unadjusted calendar; the service adds the
// user's shift of -2..+2 days on top.
#pragma once

#include "calendar/Calendar.h"

#include <cstdint>

namespace zelvo::hijri {

struct Fields {
    std::int32_t year;  // proleptic: years before AH 1 are 0, -1, ...
    std::int32_t month; // 1..12
    std::int32_t day;   // 1..31: the published Umm al-Qura record has months of 28 and 31 days
};

// Serial of the first day of month0 (0 = Muharram .. 11) of `year`. Any year
// with |year| < 2^33 (the service passes normalised 32-bit fields).
std::int64_t firstOfMonth(HijriMethod method, std::int64_t year, std::int32_t month0);

// Fields of a serial; exact for every serial with |serial| < 2^30.
Fields fieldsOf(HijriMethod method, std::int32_t serial);

// Whether a computed crescent method's months of `year` come from its criterion
// (AH 1300-1600); outside those years they are the civil tabular calendar's.
bool computedFromSky(HijriMethod method, std::int64_t year);

} // namespace zelvo::hijri
