#include "model/CrescentReport.h"

#include "calendar/GregorianDays.h"
#include "calendar/Names.h"

#include <cmath>
#include <cstdio>

namespace zelvo::model {

namespace {

constexpr HijriVariant kMethods[] = {HijriVariant::Unified, HijriVariant::Mabims, HijriVariant::Fcna};

crescent::Method criterionOf(HijriVariant v)
{
    switch (v) {
    case HijriVariant::Mabims: return crescent::Method::Mabims;
    case HijriVariant::Fcna: return crescent::Method::Fcna;
    default: return crescent::Method::Unified;
    }
}

std::string hoursMinutes(double seconds)
{
    const double a = std::abs(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%dh %02dm", seconds < 0 ? "-" : "", static_cast<int>(a / 3600),
                  static_cast<int>(std::fmod(a, 3600.0) / 60));
    return buffer;
}

} // namespace

std::string IsoUtc(sky::UtcSeconds at)
{
    const double whole = std::floor(at + 0.5);
    const auto days = static_cast<std::int32_t>(std::floor(whole / 86400.0));
    const auto seconds = static_cast<std::int32_t>(whole - 86400.0 * days);
    const auto f = gregorian::civilFromDays(days);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", static_cast<int>(f.year),
                  static_cast<int>(f.month), static_cast<int>(f.day), seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

CrescentReport MakeCrescentReport(std::int32_t year, std::int32_t month, sky::Place place, const Calendar& hijri)
{
    if (month < 1 || month > 12)
        throw CalendarError("There is no Hijri month " + std::to_string(month) + ": months run from 1 to 12.");
    if (year < crescent::kFirstYear || year > crescent::kLastYear)
        throw CalendarError("The crescent is worked out for AH " + std::to_string(crescent::kFirstYear) + " to " +
                            std::to_string(crescent::kLastYear) + " only, not AH " + std::to_string(year) + ".");
    CrescentReport r;
    r.year = year;
    r.month = month;
    r.place = place;
    r.conjunction = crescent::conjunctionOf(year, month);
    r.evening = hijri.serial(year, month - 1, 29);
    r.sunset = sky::sunset(place, r.evening);
    const sky::UtcSeconds at = r.sunset.value_or(sky::startOf(r.evening) + 43200.0 - place.longitude * 240.0);
    r.moonset = sky::moonset(place, at);
    r.altitude = sky::moonAltitude(place, at);
    r.elongation = sky::elongation(at);
    r.ageSeconds = at - r.conjunction;
    for (HijriVariant v : kMethods)
        r.verdicts.push_back({v, crescent::look(criterionOf(v), r.evening, r.conjunction, year).begins});
    return r;
}

std::string CrescentText(const CrescentReport& r)
{
    const auto g = gregorian::civilFromDays(r.evening.days());
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(g.year), static_cast<int>(g.month),
                  static_cast<int>(g.day));
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "Moon at %s: altitude %.2f°, elongation %.2f°, age %s",
                  r.sunset ? "sunset" : "local noon (the Sun does not set)", r.altitude, r.elongation,
                  hoursMinutes(r.ageSeconds).c_str());
    std::string text = "Crescent of " + std::string(EnglishMonthName(CalendarKind::Hijri, r.month)) + " " +
                       std::to_string(r.year) + "\nConjunction: " + IsoUtc(r.conjunction) + "\nEvening of " + date +
                       ": sunset " + (r.sunset ? IsoUtc(*r.sunset) : std::string("none")) + ", moonset " +
                       (r.moonset ? IsoUtc(*r.moonset) : std::string("none")) + "\n" + numbers;
    for (const CrescentVerdict& v : r.verdicts) {
        text += "\n" + std::string(MethodName(v.method)) + ": " +
                (v.beginsNextDay ? "begins the next day" : "does not begin the next day");
        if (v.method == HijriVariant::Fcna && r.month == 12)
            text += " (its Dhu al-Hijjah follows Makkah's)";
    }
    return text;
}

} // namespace zelvo::model
