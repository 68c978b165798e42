// Proleptic Gregorian arithmetic (no Julian cut-over), counting days from
// 1 January 1970: std::chrono for reading a serial, Howard Hinnant's civil-date
// algorithm in 64 bits for making one from fields of any 32-bit size.
#pragma once

#include <chrono>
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
    const std::int64_t yoe = y - era * 400;                           // [0, 399]
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5; // [0, 365], day 1 excluded
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;   // [0, 146096]
    return era * 146097 + doe - 719468 + (d - 1);
}

// Fields of a serial, by std::chrono itself (exact while the year stays within
// chrono's -32767..32767, far beyond the service's readable range).
constexpr Fields civilFromDays(std::int32_t serial)
{
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{serial}}};
    return {static_cast<int>(ymd.year()), static_cast<std::int32_t>(static_cast<unsigned>(ymd.month())),
            static_cast<std::int32_t>(static_cast<unsigned>(ymd.day()))};
}

} // namespace zelvo::gregorian
