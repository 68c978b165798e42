// The keys the settings are saved under, one row each: the group and name,
// the kind of value and its limits, and how a reset names it to the user.
// Two readers use this table, the quick one that answers a conversion without
// Qt (cli/SavedSettings.cpp) and the program's store, which also writes the
// settings (app/SettingsStore.cpp): a key is spelled here once. The values'
// own spellings (the digits, the first days, the switches) are here too; the
// method keywords are calendar/Methods.h's. Pure C++, no Qt.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/DaySerial.h"
#include "calendar/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace zelvo::model::keys {

// The group QSettings writes a key without a group under.
inline constexpr std::string_view kGeneral = "General";

// The format this version writes; a file of a higher one is a newer version's.
inline constexpr int kCurrentFormat = 1;

// What a key's value is, as the file holds it.
enum class Kind : std::int8_t {
    Format,      // a whole number, at most `limit` for this version
    Method,      // a method's keyword or alias (calendar/Methods.h), in any case
    Shift,       // a whole number of days within ±limit
    Corrections, // month starts, "1447-09 2026-02-18", apart by commas; @Invalid() for none
    Digits,      // one of kDigitNames
    FirstDay,    // one of kFirstDayNames
    Switch,      // one of kSwitchNames
    Degrees,     // a decimal number within ±limit
};

struct Key {
    std::string_view group; // kGeneral for a key outside any group
    std::string_view name;  // empty: every key of the group, each named by an id
    Kind kind;
    double limit;             // Format, Shift, Degrees; else 0
    std::string_view resetAs; // in "back to their defaults: ..."; an id follows it where the name is empty
    friend constexpr bool operator==(const Key& a, const Key& b) { return a.group == b.group && a.name == b.name; }
};

inline constexpr Key kFormat{kGeneral, "format", Kind::Format, kCurrentFormat, {}};
inline constexpr Key kMethod{"hijri", "method", Kind::Method, 0, "Hijri method"};
inline constexpr Key kShift{"hijri", "shift", Kind::Shift, Calendar::kMaxShift, "day shift"};
inline constexpr Key kCorrections{"hijri", "corrections", Kind::Corrections, 0, "month corrections"};
inline constexpr Key kDigits{"display", "digits", Kind::Digits, 0, "digits"};
inline constexpr Key kFirstDay{"display", "firstDay", Kind::FirstDay, 0, "first day of the week"};
inline constexpr Key kTray{"tray", "enabled", Kind::Switch, 0, "tray"};
inline constexpr Key kStartWithDesktop{"tray", "startWithDesktop", Kind::Switch, 0, "start with the desktop"};
// A place is both parts or neither, written only once the user chose one
// (Settings::placeChosen); a reset of either resets the place.
inline constexpr Key kLatitude{"location", "latitude", Kind::Degrees, 90, "location"};
inline constexpr Key kLongitude{"location", "longitude", Kind::Degrees, 180, "location"};
inline constexpr Key kTurnAtSunset{"location", "turnAtSunset", Kind::Switch, 0, "the Hijri date turning at sunset"};
// One switch for each observance the user turned on or off, named by its id.
inline constexpr Key kObservances{"observances", {}, Kind::Switch, 0, "observance"};

inline constexpr Key kAll[] = {kFormat, kMethod,           kShift,    kCorrections, kDigits,       kFirstDay,
                               kTray,   kStartWithDesktop, kLatitude, kLongitude,   kTurnAtSunset, kObservances};

// The place in kAll of a key found in `group`, or std::size(kAll) when this
// version knows none.
constexpr std::size_t IndexOf(std::string_view group, std::string_view name)
{
    if (!name.empty())
        for (std::size_t i = 0; i < std::size(kAll); ++i)
            if (kAll[i].group == group && (kAll[i].name == name || kAll[i].name.empty()))
                return i;
    return std::size(kAll);
}

// The row of a key found in `group`, or null when this version knows none.
constexpr const Key* Find(std::string_view group, std::string_view name)
{
    const std::size_t i = IndexOf(group, name);
    return i < std::size(kAll) ? &kAll[i] : nullptr;
}

template <class T> struct Spelling {
    std::string_view text;
    T value;
};

// How values are written, the first of each table for a value it lacks.
inline constexpr Spelling<Digits> kDigitNames[] = {
    {"western", Digits::Western},
    {"arabic-indic", Digits::ArabicIndic},
};
inline constexpr Spelling<Weekday> kFirstDayNames[] = {
    {"saturday", Weekday::Saturday},
    {"sunday", Weekday::Sunday},
    {"monday", Weekday::Monday},
};
inline constexpr Spelling<bool> kSwitchNames[] = {{"true", true}, {"false", false}};

namespace detail {
constexpr bool eachKeyOnce()
{
    for (std::size_t i = 0; i < std::size(kAll); ++i)
        for (std::size_t j = i + 1; j < std::size(kAll); ++j)
            if (kAll[i] == kAll[j] ||
                (kAll[i].group == kAll[j].group && (kAll[i].name.empty() || kAll[j].name.empty())))
                return false;
    return true;
}
static_assert(eachKeyOnce(), "a key, or a group of ids, is spelled once");
// By place, not by pointer: a sanitized build cannot compare pointers at compile time.
constexpr bool finds(std::string_view group, std::string_view name, const Key& key)
{
    const std::size_t i = IndexOf(group, name);
    return i < std::size(kAll) && kAll[i] == key;
}
constexpr bool findsNone(std::string_view group, std::string_view name)
{
    return IndexOf(group, name) == std::size(kAll);
}
static_assert(finds("hijri", "method", kMethod));
static_assert(finds("observances", "mawlid", kObservances));
static_assert(findsNone("hijri", "moon") && findsNone("observances", "") && findsNone(kGeneral, "method"));
} // namespace detail

} // namespace zelvo::model::keys
