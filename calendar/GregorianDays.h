// Proleptic Gregorian arithmetic (no Julian cut-over): the civil-date algorithms
// of Howard Hinnant, the same as std::chrono's, counting days from 1 January 1970.
#pragma once

#include <cstdint>

namespace zelvo::gregorian {

struct Fields {
    std::int32_t year;
    std::int32_t month; // 1..12
    std::int32_t day;   // 1..31
};

// Serial of year/month/day; month 1..12, day taken as an offset (day 1 = the 1st),
// so a day beyond the month simply runs on. Any year of a 64-bit range whose
// result fits 64 bits; the service uses |year| < 2^32.
constexpr std::int64_t daysFromCivil(std::int64_t y, std::int32_t m, std::int64_t d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;                            // [0, 399]
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;  // [0, 365], day 1 excluded
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;    // [0, 146096]
    return era * 146097 + doe - 719468 + (d - 1);
}

// Fields of a serial. Exact for every 32-bit serial (years about -5.8 to +5.9 million).
constexpr Fields civilFromDays(std::int32_t serial)
{
    const std::int64_t z = std::int64_t{serial} + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;                                 // [0, 146096]
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);          // [0, 365]
    const std::int64_t mp = (5 * doy + 2) / 153;                               // [0, 11], March first
    const std::int32_t day = static_cast<std::int32_t>(doy - (153 * mp + 2) / 5 + 1);
    const std::int32_t month = static_cast<std::int32_t>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yoe + era * 400 + (month <= 2);
    return {static_cast<std::int32_t>(year), month, day};
}

} // namespace zelvo::gregorian
