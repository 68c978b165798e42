// The crescent at a glance for a Hijri month at a place: the conjunction, and
// on the first evening at the place after it, the sunset, the moonset, the
// Moon's altitude, elongation and age at sunset, and each computed method's
// verdict. The report is about the sky: it does not depend on the user's
// calendar, its shift or its corrections. Pure C++, no Qt.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/Crescent.h"
#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "calendar/Sky.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::model {

struct CrescentVerdict {
    HijriMethod method;
    bool beginsNextDay = false;
    DaySerial first; // the method's 1st of the month, unshifted, uncorrected
};

struct CrescentReport {
    std::int32_t year = 0;
    std::int32_t month = 0;
    sky::Place place;
    sky::UtcSeconds conjunction = 0;
    // The local day at the place of the first sunset after the conjunction
    // (where the Sun does not set or rise, of the first local noon after it).
    DaySerial evening;
    std::optional<sky::UtcSeconds> sunset;
    bool sunUp = false; // no sunset: true where the Sun does not set, false where it does not rise
    std::optional<sky::UtcSeconds> moonset;
    // At sunset (at local noon where there is none): degrees and seconds.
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
// outside 1..12). Each verdict is its method's own calendar: "begins the next
// day" when the method, without shift or corrections, starts the month the
// day after the evening, as --convert gives it.
CrescentReport MakeCrescentReport(std::int32_t year, std::int32_t month, sky::Place place);

// "2026-02-17T12:01:08Z"
std::string IsoUtc(sky::UtcSeconds at);

// The report in a few English lines, times in UTC, for the console.
std::string CrescentText(const CrescentReport& report);

// Unicode's direction marks, which keep a note's lines and numbers in order
// however the tooltip or the screen reader lays it out: a line opens with the
// mark of its language's direction (LRM or RLM), and a number with its degree
// sign sits in a left-to-right isolate (LRI ... PDI).
inline constexpr const char* kLeftToRightMark = "\u200E";
inline constexpr const char* kRightToLeftMark = "\u200F";
inline constexpr const char* kLeftToRightIsolate = "\u2066";
inline constexpr const char* kPopIsolate = "\u2069";
constexpr const char* NoteLineMark(Language language)
{
    return language == Language::Arabic ? kRightToLeftMark : kLeftToRightMark;
}

// The note in the digits shown. With Arabic-Indic digits each number (its
// digits with the points and colons inside it) is isolated left to right:
// those digits are of Arabic direction, and two numbers side by side in an
// English line ("9 December 2026 00:52") would otherwise swap places.
std::string NoteWithDigits(std::string_view note, Digits digits);

// Seconds east of UTC of the user's local time at an instant.
using UtcOffset = std::function<std::int32_t(sky::UtcSeconds)>;

// The report as the Hijri month's note shows and reads it, in the language
// given, Western digits: the conjunction in UTC and in local time, the
// evening's sunset and moonset in local time, the Moon at sunset and each
// method's verdict. Every line opens with NoteLineMark(language); degrees and
// the zone are isolated left to right.
std::string CrescentNote(const CrescentReport& report, Language language, const UtcOffset& utcOffset);

} // namespace zelvo::model
