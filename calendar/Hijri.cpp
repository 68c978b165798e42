// Hijri arithmetic. The tabular calendars are a 30-year cycle of 10631 days.
// Umm al-Qura reads its months from tables for AH 1300-1600 and falls back on
// the civil tabular calendar outside them: the computed table that ICU also
// ships (KACST's current table), and over it, for AH 1343-1450, the record as
// it was published.
#include "calendar/HijriDays.h"

#include "calendar/FloorDiv.h"
#include "calendar/Methods.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace zelvo::hijri {
namespace {

#include "calendar/CrescentTable.inc"
#include "calendar/UmmAlQuraPublished.inc"
#include "calendar/UmmAlQuraTable.inc"

constexpr std::int32_t kUnixEpochJdn = 2440588;                 // 1 January 1970
constexpr std::int32_t kCivilEpoch = 1948440 - kUnixEpochJdn;   // Friday 16 July 622 (Julian)
constexpr std::int32_t kTabularEpoch = 1948439 - kUnixEpochJdn; // Thursday 15 July 622 (Julian)

// Days from 1 Muharram AH 1 to 1 Muharram of `year`, for any year (floor
// division keeps years before AH 1 on the same cycle). The floor term counts the
// leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of each cycle of 30
// before the year. |year| < 2^33 keeps 11 * year well inside 64 bits.
constexpr std::int64_t tabularYearStart(std::int64_t year) { return (year - 1) * 354 + floorDiv(3 + 11 * year, 30); }

// Days from 1 Muharram to the first of month0 (0..11): months alternate 30 and
// 29 days, so this is ceil(29.5 * month0).
constexpr std::int32_t tabularMonthOffset(std::int32_t month0) { return (59 * month0 + 1) / 2; }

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
constexpr std::int32_t kUqMonths = 12 * kUqYears;

// An Umm al-Qura calendar over the table's years as the serial of the first
// day of each month, plus the day after the last month: month k of the table
// (k = 12 * (year - first year) + month0) lasts from start[k] to start[k + 1] - 1.
struct MonthStarts {
    std::int32_t start[kUqMonths + 1];
};

// The computed table, expanded once at compile time from its month lengths.
constexpr MonthStarts expandComputed()
{
    MonthStarts t{};
    std::int32_t serial = kUmmAlQuraFirstSerial;
    for (std::int32_t i = 0; i < kUqYears; ++i) {
        for (std::int32_t m = 0; m < 12; ++m) {
            t.start[12 * i + m] = serial;
            serial += (kUmmAlQuraMonthBits[i] >> (11 - m)) & 1 ? 30 : 29;
        }
    }
    t.start[kUqMonths] = serial;
    return t;
}

constexpr MonthStarts kComputed = expandComputed();
static_assert(kComputed.start[kUqMonths] == kUmmAlQuraEndSerial, "Umm al-Qura table does not add up");

// The published record over the computed table: the record's months replace
// the computed ones, and its closing day starts the computed year after it.
// Each month ends where the next begins, so the two meet without losing or
// repeating a day; the computed month before the record takes whatever length
// that leaves. At AH 1343 the record's 1 Muharram is a day before the computed
// one, so Dhu al-Hijjah 1342 has 28 days. At AH 1451 there is no seam: from
// AH 1420 the record is the computed table month for month, and the computed
// table is what KACST gives for the years after the record.
constexpr std::int32_t kPublishedMonths = 12 * (kPublishedLastYear - kPublishedFirstYear + 1);
constexpr std::int32_t kPublishedOffset = 12 * (kPublishedFirstYear - kUmmAlQuraFirstYear);
static_assert(std::size(kPublishedMonthStarts) == kPublishedMonths + 1, "published record is not whole years");
static_assert(kPublishedFirstYear > kUmmAlQuraFirstYear && kPublishedLastYear < kUmmAlQuraLastYear,
              "the published record must lie inside the computed table");

// The record's months from `year` to its closing day are the computed ones.
constexpr bool publishedIsComputedFrom(std::int32_t year)
{
    for (std::int32_t k = 12 * (year - kPublishedFirstYear); k <= kPublishedMonths; ++k) {
        if (kPublishedMonthStarts[k] != kComputed.start[kPublishedOffset + k])
            return false;
    }
    return true;
}
// So the join at AH 1451 changes no month: a record that parted from the table
// in its last years would need a look at the months around it.
static_assert(publishedIsComputedFrom(1420), "the published record must end on the computed table");

constexpr MonthStarts mergePublished()
{
    MonthStarts t = kComputed;
    for (std::int32_t k = 0; k <= kPublishedMonths; ++k)
        t.start[kPublishedOffset + k] = kPublishedMonthStarts[k];
    return t;
}

constexpr MonthStarts kPublished = mergePublished();

// Months of the record run from 28 to 31 days; a join that made a month
// shorter or longer than that would be a mistake in the data.
constexpr bool monthsBetween28And31(const MonthStarts& t)
{
    for (std::int32_t k = 0; k < kUqMonths; ++k) {
        if (t.start[k + 1] - t.start[k] < 28 || t.start[k + 1] - t.start[k] > 31)
            return false;
    }
    return true;
}
static_assert(monthsBetween28And31(kComputed) && monthsBetween28And31(kPublished));

// The computed crescent methods over the same years, expanded once at compile
// time from the lengths tools/crescent/crescent_table worked out.
static_assert(kCrescentFirstYear == kUmmAlQuraFirstYear && kCrescentLastYear == kUmmAlQuraLastYear,
              "the crescent tables share the Umm al-Qura table's years");

// One table a criterion, in the order of crescent::Method: the generator
// writes them so, and each method of the table of methods names its own.
constexpr std::size_t kCrescentTableCount = std::size(kCrescentFirstSerial);
static_assert(std::size(kCrescentMonthLengths) == kCrescentTableCount);
static_assert(std::size(kCrescentMonthLengths[0]) == kUqMonths, "a crescent table must hold every month of its years");

constexpr bool everyCriterionHasItsTable()
{
    std::size_t rows = 0;
    for (const MethodInfo& m : kHijriMethods) {
        if (m.arithmetic != Arithmetic::Crescent)
            continue;
        ++rows;
        if (static_cast<std::size_t>(m.criterion) >= kCrescentTableCount)
            return false;
    }
    return rows == kCrescentTableCount;
}
static_assert(everyCriterionHasItsTable(), "regenerate calendar/CrescentTable.inc with tools/crescent/crescent_table");

using CrescentTables = std::array<MonthStarts, kCrescentTableCount>;

constexpr CrescentTables expandCrescentTables()
{
    CrescentTables tables{};
    for (std::size_t c = 0; c < kCrescentTableCount; ++c) {
        MonthStarts& t = tables[c];
        t.start[0] = kCrescentFirstSerial[c];
        for (std::int32_t k = 0; k < kUqMonths; ++k)
            t.start[k + 1] = t.start[k] + kCrescentMonthLengths[c][k];
    }
    return tables;
}

constexpr CrescentTables kCrescent = expandCrescentTables();

// The month of a day from the mean month (29.530589 days): the estimate, then
// one step to the right month. estimateMonth never decreases as the day grows,
// so if it is off by at most one month on each month's first and last day, it
// is so on every day; checked for both tables when this file is compiled.
constexpr std::int32_t estimateMonth(const MonthStarts& t, std::int32_t serial)
{
    // (serial - start) < 2^17 within the table; times 10^6 stays inside 64 bits.
    const std::int64_t k = std::int64_t{serial - t.start[0]} * 1'000'000 / 29'530'589;
    return static_cast<std::int32_t>(std::min<std::int64_t>(k, kUqMonths - 1));
}

constexpr bool estimateOffByAtMostOne(const MonthStarts& t)
{
    for (std::int32_t k = 0; k < kUqMonths; ++k) {
        const std::int32_t first = estimateMonth(t, t.start[k]);
        const std::int32_t last = estimateMonth(t, t.start[k + 1] - 1);
        if (first < k - 1 || first > k + 1 || last < k - 1 || last > k + 1)
            return false;
    }
    return true;
}
static_assert(estimateOffByAtMostOne(kComputed) && estimateOffByAtMostOne(kPublished));
constexpr bool crescentTablesReadable()
{
    for (const MonthStarts& t : kCrescent)
        if (!estimateOffByAtMostOne(t) || !monthsBetween28And31(t))
            return false;
    return true;
}
static_assert(crescentTablesReadable());

// Fields of a day in [start[0], start[kUqMonths]).
constexpr Fields tableFields(const MonthStarts& t, std::int32_t serial)
{
    std::int32_t k = estimateMonth(t, serial);
    if (t.start[k] > serial)
        --k;
    else if (t.start[k + 1] <= serial)
        ++k;
    return {kUmmAlQuraFirstYear + k / 12, k % 12 + 1, serial - t.start[k] + 1};
}

// The civil calendar outside a table is moved so that its years meet the
// table's first and last days exactly: no day is lost or counted twice at the
// joins. For the Umm al-Qura tables both shifts are 0: the table's first day is
// the civil 1 Muharram 1300 and its day after the civil 1 Muharram 1601. The
// crescent tables begin and end where their criteria put those days, and the
// civil years before and after them move by the difference.
constexpr std::int64_t shiftBefore(const MonthStarts& t)
{
    return t.start[0] - (kCivilEpoch + tabularYearStart(kUmmAlQuraFirstYear));
}
constexpr std::int64_t shiftAfter(const MonthStarts& t)
{
    return t.start[kUqMonths] - (kCivilEpoch + tabularYearStart(kUmmAlQuraLastYear + 1));
}
static_assert(shiftBefore(kPublished) == 0 && shiftAfter(kPublished) == 0 && shiftBefore(kComputed) == 0 &&
              shiftAfter(kComputed) == 0);

Fields tableOrCivilFields(const MonthStarts& t, std::int32_t serial)
{
    if (serial < t.start[0])
        return tabularFields(serial - shiftBefore(t) - kCivilEpoch);
    if (serial >= t.start[kUqMonths])
        return tabularFields(serial - shiftAfter(t) - kCivilEpoch);
    return tableFields(t, serial);
}

const MonthStarts& crescentTable(crescent::Method criterion) { return kCrescent[static_cast<std::size_t>(criterion)]; }

// The table a method reads, or nothing for the tabular calendars.
const MonthStarts* tableOf(HijriMethod method)
{
    const MethodInfo& m = MethodOf(method);
    switch (m.arithmetic) {
    case Arithmetic::PublishedUmmAlQura: return &kPublished;
    case Arithmetic::ComputedUmmAlQura: return &kComputed;
    case Arithmetic::Crescent: return &crescentTable(m.criterion);
    case Arithmetic::TabularFriday:
    case Arithmetic::TabularThursday: return nullptr;
    }
    return nullptr;
}

// The epoch of a tabular method: the civil one for the tables' years outside them.
constexpr std::int32_t epochOf(Arithmetic arithmetic)
{
    return arithmetic == Arithmetic::TabularThursday ? kTabularEpoch : kCivilEpoch;
}

} // namespace

std::int64_t firstOfMonth(HijriMethod method, std::int64_t year, std::int32_t month0)
{
    const MonthStarts* t = tableOf(method);
    if (!t)
        return epochOf(MethodOf(method).arithmetic) + tabularYearStart(year) + tabularMonthOffset(month0);
    if (year < kUmmAlQuraFirstYear)
        return shiftBefore(*t) + kCivilEpoch + tabularYearStart(year) + tabularMonthOffset(month0);
    if (year > kUmmAlQuraLastYear)
        return shiftAfter(*t) + kCivilEpoch + tabularYearStart(year) + tabularMonthOffset(month0);
    return t->start[12 * (year - kUmmAlQuraFirstYear) + month0];
}

Fields fieldsOf(HijriMethod method, std::int32_t serial)
{
    const MonthStarts* t = tableOf(method);
    if (!t)
        return tabularFields(std::int64_t{serial} - epochOf(MethodOf(method).arithmetic));
    return tableOrCivilFields(*t, serial);
}

bool computedFromSky(HijriMethod method, std::int64_t year)
{
    return MethodOf(method).arithmetic == Arithmetic::Crescent && year >= kCrescentFirstYear &&
           year <= kCrescentLastYear;
}

} // namespace zelvo::hijri
