// The crescent at a glance for a Hijri month at a place: the conjunction, and
// on the evening of the 29th of the month before, the sunset, the moonset, the
// Moon's altitude, elongation and age at sunset, and each computed method's
// verdict. Pure C++, no Qt.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/Crescent.h"
#include "calendar/Names.h"
#include "calendar/Sky.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvo::model {

struct CrescentVerdict {
    HijriVariant method;
    bool beginsNextDay = false;
};

struct CrescentReport {
    std::int32_t year = 0;
    std::int32_t month = 0;
    sky::Place place;
    sky::UtcSeconds conjunction = 0;
    DaySerial evening; // the 29th of the month before, in the calendar given
    std::optional<sky::UtcSeconds> sunset;
    std::optional<sky::UtcSeconds> moonset;
    // At sunset (at local noon where the Sun does not set): degrees and seconds.
    double altitude = 0;
    double elongation = 0;
    double ageSeconds = 0; // negative before the conjunction
    std::vector<CrescentVerdict> verdicts;
};

// Whether the crescent is worked out for AH `year` (AH 1300-1600).
constexpr bool HasCrescentReport(std::int32_t year)
{
    return year >= crescent::kFirstYear && year <= crescent::kLastYear;
}

// The report for month `month` of AH `year` (AH 1300-1600, the years the
// astronomy is worked out for; CalendarError outside them or for a month
// outside 1..12). `hijri` names the 29th of the month before.
CrescentReport MakeCrescentReport(std::int32_t year, std::int32_t month, sky::Place place, const Calendar& hijri);

// "2026-02-17T12:01:08Z"
std::string IsoUtc(sky::UtcSeconds at);

// The report in a few English lines, times in UTC, for the console.
std::string CrescentText(const CrescentReport& report);

// Seconds east of UTC of the user's local time at an instant.
using UtcOffset = std::function<std::int32_t(sky::UtcSeconds)>;

// The report as the Hijri month's note shows and reads it, in the language
// given, Western digits: the conjunction in UTC and in local time, the
// evening's sunset and moonset in local time, the Moon at sunset and each
// method's verdict.
std::string CrescentNote(const CrescentReport& report, Language language, const UtcOffset& utcOffset);

} // namespace zelvo::model
