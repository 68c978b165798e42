// Hijri arithmetic. The tabular calendars are a 30-year cycle of 10631 days;
// Umm al-Qura reads its month lengths from a table for AH 1300-1600 and falls
// back on the civil tabular calendar outside it.
#include "calendar/HijriDays.h"

#include "calendar/FloorDiv.h"

#include <algorithm>

namespace zelvo::hijri {
namespace {

#include "calendar/UmmAlQuraTable.inc"

constexpr std::int32_t kUnixEpochJdn = 2440588;                 // 1 January 1970
constexpr std::int32_t kCivilEpoch = 1948440 - kUnixEpochJdn;   // Friday 16 July 622 (Julian)
constexpr std::int32_t kTabularEpoch = 1948439 - kUnixEpochJdn; // Thursday 15 July 622 (Julian)

// Days from 1 Muharram AH 1 to 1 Muharram of `year`, for any year (floor
// division keeps years before AH 1 on the same cycle). The floor term counts the
// leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of each cycle of 30
// before the year. |year| < 2^33 keeps 11 * year well inside 64 bits.
constexpr std::int64_t tabularYearStart(std::int64_t year)
{
    return (year - 1) * 354 + floorDiv(3 + 11 * year, 30);
}

// Days from 1 Muharram to the first of month0 (0..11): months alternate 30 and
// 29 days, so this is ceil(29.5 * month0).
constexpr std::int32_t tabularMonthOffset(std::int32_t month0)
{
    return (59 * month0 + 1) / 2;
}

// Fields of day `days` counted from 1 Muharram AH 1 (day 0).
constexpr Fields tabularFields(std::int64_t days)
{
    // The mean year is 10631/30 days; the estimate is off by at most one.
    std::int64_t year = floorDiv(30 * days + 10646, 10631);
    while (tabularYearStart(year) > days)
        --year;
    while (tabularYearStart(year + 1) <= days)
        ++year;
    const auto doy = static_cast<std::int32_t>(days - tabularYearStart(year)); // [0, 354]
    const std::int32_t month0 = std::min(11, 2 * doy / 59);
    return {static_cast<std::int32_t>(year), month0 + 1, doy - tabularMonthOffset(month0) + 1};
}

constexpr std::int32_t kUqYears = kUmmAlQuraLastYear - kUmmAlQuraFirstYear + 1;

// The table expanded once, at compile time: the serial of 1 Muharram of every
// table year (plus the year after) and the offset of each month in its year.
struct UmmAlQura {
    std::int32_t yearStart[kUqYears + 1];
    std::int16_t monthOffset[kUqYears][13]; // [12] is the year's length
};

constexpr UmmAlQura expandUmmAlQura()
{
    UmmAlQura t{};
    std::int32_t serial = kUmmAlQuraFirstSerial;
    for (std::int32_t i = 0; i < kUqYears; ++i) {
        t.yearStart[i] = serial;
        std::int16_t offset = 0;
        for (std::int32_t m = 0; m < 12; ++m) {
            t.monthOffset[i][m] = offset;
            offset += (kUmmAlQuraMonthBits[i] >> (11 - m)) & 1 ? 30 : 29;
        }
        t.monthOffset[i][12] = offset;
        serial += offset;
    }
    t.yearStart[kUqYears] = serial;
    return t;
}

constexpr UmmAlQura kUq = expandUmmAlQura();
static_assert(kUq.yearStart[kUqYears] == kUmmAlQuraEndSerial, "Umm al-Qura table does not add up");

// The civil calendar outside the table is moved so that its years meet the
// table's first and last days exactly: no day is lost or counted twice at the
// joins. With the current table both shifts are 0: the table's first day is
// the civil 1 Muharram 1300 and its day after the civil 1 Muharram 1601. A
// table that ended elsewhere would move every year outside it by the difference.
constexpr std::int64_t kShiftBefore = kUmmAlQuraFirstSerial - (kCivilEpoch + tabularYearStart(kUmmAlQuraFirstYear));
constexpr std::int64_t kShiftAfter = kUmmAlQuraEndSerial - (kCivilEpoch + tabularYearStart(kUmmAlQuraLastYear + 1));

Fields ummAlQuraFields(std::int32_t serial)
{
    if (serial < kUmmAlQuraFirstSerial)
        return tabularFields(serial - kShiftBefore - kCivilEpoch);
    if (serial >= kUmmAlQuraEndSerial)
        return tabularFields(serial - kShiftAfter - kCivilEpoch);
    // Mean-year estimate, then at most a step or two to the right year.
    std::int32_t i = std::min<std::int32_t>(kUqYears - 1, (serial - kUmmAlQuraFirstSerial) * 30 / 10631);
    while (kUq.yearStart[i] > serial)
        --i;
    while (kUq.yearStart[i + 1] <= serial)
        ++i;
    const std::int32_t doy = serial - kUq.yearStart[i]; // [0, 355]
    const auto& offsets = kUq.monthOffset[i];
    std::int32_t m = std::min(11, 2 * doy / 59); // the tabular month, off by at most one
    while (offsets[m] > doy)
        --m;
    while (m < 11 && offsets[m + 1] <= doy)
        ++m;
    return {kUmmAlQuraFirstYear + i, m + 1, doy - offsets[m] + 1};
}

} // namespace

std::int64_t firstOfMonth(HijriVariant variant, std::int64_t year, std::int32_t month0)
{
    switch (variant) {
    case HijriVariant::Civil:
        return kCivilEpoch + tabularYearStart(year) + tabularMonthOffset(month0);
    case HijriVariant::Tabular:
        return kTabularEpoch + tabularYearStart(year) + tabularMonthOffset(month0);
    case HijriVariant::UmmAlQura:
    case HijriVariant::UmmAlQuraComputed:
        break;
    }
    if (year < kUmmAlQuraFirstYear)
        return kShiftBefore + kCivilEpoch + tabularYearStart(year) + tabularMonthOffset(month0);
    if (year > kUmmAlQuraLastYear)
        return kShiftAfter + kCivilEpoch + tabularYearStart(year) + tabularMonthOffset(month0);
    const auto i = static_cast<std::int32_t>(year - kUmmAlQuraFirstYear);
    return kUq.yearStart[i] + kUq.monthOffset[i][month0];
}

Fields fieldsOf(HijriVariant variant, std::int32_t serial)
{
    switch (variant) {
    case HijriVariant::Civil:
        return tabularFields(std::int64_t{serial} - kCivilEpoch);
    case HijriVariant::Tabular:
        return tabularFields(std::int64_t{serial} - kTabularEpoch);
    case HijriVariant::UmmAlQura:
    case HijriVariant::UmmAlQuraComputed:
        break;
    }
    return ummAlQuraFields(serial);
}

} // namespace zelvo::hijri
