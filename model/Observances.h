// The days of the Hijri year that Muslims observe: Eid al-Fitr, Ashura, the
// white days and the rest. Each is stated on Hijri months and days only, so it
// falls wherever the calendar value in use puts that day (its arithmetic, its
// shift, any corrections it carries). Which ones count is the caller's set of
// switched-on ids, so that a setting can turn each on or off.
#pragma once

#include "calendar/Calendar.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::model {

struct Observance {
    std::string_view id;     // stable: settings and exported UIDs are built from it
    std::int32_t hijriMonth; // 1..12, or 0 for every month
    std::int32_t firstDay;   // days of that month, inclusive; every one of them
    std::int32_t lastDay;    // is below 29, so it exists in every month
    std::string_view english;
    std::string_view arabic;
    std::string_view note; // said beside the name where the date is a custom rather than a rule
    bool onByDefault;
};

// Every observance, in the order of the Hijri year.
std::span<const Observance> AllObservances();
// The observance with this id, or nullptr.
const Observance* FindObservance(std::string_view id);

// Ids of the observances switched on. Ids that name no observance (a setting
// saved by another version) are ignored.
using ObservanceSet = std::set<std::string, std::less<>>;
ObservanceSet DefaultObservances();

// The switched-on observances of the day with these Hijri fields, in table order.
std::vector<const Observance*> ObservancesOn(const Fields& hijri, const ObservanceSet& on);

// One observed day. The white days give one occurrence for each of their days.
struct Occurrence {
    const Observance* observance = nullptr;
    Fields hijri;
    DaySerial serial;
};

// The switched-on observances of Hijri year `year` in the calendar `hijri`, in
// date order. RangeError for a year outside 1..9999.
std::vector<Occurrence> ObservancesOfYear(const Calendar& hijri, std::int32_t year, const ObservanceSet& on);

// The first day after `day` that holds a switched-on observance, and how many
// days away it is (1 for tomorrow). Nothing when the set holds none, or when
// none falls before the calendar's last day.
struct Upcoming {
    DaySerial serial;
    std::int32_t daysAway = 0;
    Fields hijri;
    std::vector<const Observance*> observances; // all of that day's, in table order
};
std::optional<Upcoming> NextObservance(const Calendar& hijri, DaySerial day, const ObservanceSet& on);

} // namespace zelvo::model
