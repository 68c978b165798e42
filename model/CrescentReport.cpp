#include "model/CrescentReport.h"

#include "calendar/GregorianDays.h"
#include "calendar/Methods.h"
#include "calendar/Names.h"

#include <cmath>
#include <cstdio>

namespace zelvo::model {

namespace {

std::string hoursMinutes(double seconds)
{
    const double a = std::abs(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%dh %02dm", seconds < 0 ? "-" : "", static_cast<int>(a / 3600),
                  static_cast<int>(std::fmod(a, 3600.0) / 60));
    return buffer;
}

struct Local {
    std::int32_t days = 0;    // days since 1970-01-01
    std::int32_t seconds = 0; // into that day, rounded to the minute
};

Local localAt(sky::UtcSeconds at, std::int32_t offset)
{
    const double minute = std::floor((at + offset) / 60.0 + 0.5) * 60.0;
    const auto days = static_cast<std::int32_t>(std::floor(minute / 86400.0));
    return {days, static_cast<std::int32_t>(minute - 86400.0 * days)};
}

// "07:12", from seconds into a day (0..86399).
std::string clock(std::int32_t seconds)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60));
    return buffer;
}

// "17 February 2026" or "17 فبراير 2026".
std::string dateText(std::int32_t days, Language language)
{
    const auto f = gregorian::civilFromDays(days);
    return std::to_string(f.day) + " " + std::string(MonthName(CalendarKind::Gregorian, f.month, language)) + " " +
           std::to_string(f.year);
}

// "2026-02-17".
std::string isoDate(std::int32_t days)
{
    const auto f = gregorian::civilFromDays(days);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", static_cast<int>(f.year), static_cast<int>(f.month),
                  static_cast<int>(f.day));
    return buffer;
}

// "UTC+3", "UTC-4:30", "UTC".
std::string zoneText(std::int32_t offset)
{
    if (offset == 0)
        return "UTC";
    const std::int32_t a = offset < 0 ? -offset : offset;
    std::string text = std::string("UTC") + (offset < 0 ? "-" : "+") + std::to_string(a / 3600);
    if (a % 3600 != 0) {
        char minutes[16];
        std::snprintf(minutes, sizeof minutes, ":%02d", a / 60 % 60);
        text += minutes;
    }
    return text;
}

// "24.63°", isolated left to right: in an Arabic line the degree sign would
// otherwise stand before the number.
std::string degrees(double value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%.2f°", value);
    return kLeftToRightIsolate + std::string(buffer) + kPopIsolate;
}

struct Words {
    const char* title; // "Crescent of"
    const char* at;    // "at"
    const char* north; // "N"
    const char* south;
    const char* east;
    const char* west;
    const char* conjunction; // "Conjunction:"
    const char* utc;         // "UTC"
    const char* local;       // "local time"
    const char* evening;     // "Evening of"
    const char* sunset;
    const char* moonset;
    const char* noSunset;  // the Sun does not set that day
    const char* noSunrise; // nor rise: the polar night
    const char* noMoonset;
    const char* moonAt;         // "Moon at sunset:"
    const char* moonAtNoon;     // where the Sun does not set
    const char* moonAtDarkNoon; // where it does not rise
    const char* altitude;
    const char* elongation;
    const char* age;
    const char* beforeConjunction; // "the conjunction comes ... later"
    const char* hours;
    const char* minutes;
    const char* begins;
    const char* doesNotBegin;
    const char* began;  // "the month began on", before a date
    const char* makkah; // FCNA's Dhu al-Hijjah
    const char* separator;
};

constexpr Words kEnglish = {"Crescent of",
                            "at",
                            "N",
                            "S",
                            "E",
                            "W",
                            "Conjunction:",
                            "UTC",
                            "local time",
                            "Evening of",
                            "sunset",
                            "moonset",
                            "the Sun does not set",
                            "the Sun does not rise",
                            "the Moon does not set",
                            "Moon at sunset:",
                            "Moon at local noon (the Sun does not set):",
                            "Moon at local noon (the Sun does not rise):",
                            "altitude",
                            "elongation",
                            "age",
                            "before the conjunction by",
                            "h",
                            "min",
                            "the month begins the next day",
                            "the month does not begin the next day",
                            "the month began on",
                            " (its Dhu al-Hijjah follows Makkah's)",
                            ", "};
constexpr Words kArabic = {"هلال",
                           "عند",
                           "شمالاً",
                           "جنوباً",
                           "شرقاً",
                           "غرباً",
                           "الاقتران:",
                           "بالتوقيت العالمي",
                           "بالتوقيت المحلي",
                           "مساء",
                           "غروب الشمس",
                           "غروب القمر",
                           "لا تغرب الشمس",
                           "لا تشرق الشمس",
                           "لا يغرب القمر",
                           "القمر عند الغروب:",
                           "القمر عند الظهر (لا تغرب الشمس):",
                           "القمر عند الظهر (لا تشرق الشمس):",
                           "الارتفاع",
                           "الاستطالة",
                           "العمر",
                           "قبل الاقتران بـ",
                           "س",
                           "د",
                           "يبدأ الشهر في اليوم التالي",
                           "لا يبدأ الشهر في اليوم التالي",
                           "بدأ الشهر في",
                           " (يتبع في ذي الحجة مكة)",
                           "، "};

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

CrescentReport MakeCrescentReport(std::int32_t year, std::int32_t month, sky::Place place)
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
    // The evening is the sky's, not a calendar's: the place's local day (by
    // its mean time) that holds the conjunction, or the next where that day's
    // sunset came first. The 29th of the user's calendar would move with its
    // shift, to evenings days before the conjunction.
    const auto noonOf = [&](DaySerial day) { return sky::startOf(day) + 43200.0 - place.longitude * 240.0; };
    DaySerial day(static_cast<std::int32_t>(std::floor((r.conjunction + place.longitude * 240.0) / 86400.0)));
    if (sky::sunset(place, day).value_or(noonOf(day)) < r.conjunction)
        ++day;
    r.evening = day;
    r.sunset = sky::sunset(place, r.evening);
    const sky::UtcSeconds at = r.sunset.value_or(noonOf(r.evening));
    // No sunset: a Sun above the horizon at noon stays up all day, one below
    // it does not rise (the standard sunset altitude, upper limb and refraction).
    r.sunUp = !r.sunset && sky::sunAltitude(place, at) > -50.0 / 60.0;
    r.moonset = sky::moonset(place, at);
    r.altitude = sky::moonAltitude(place, at);
    r.elongation = sky::elongation(at);
    r.ageSeconds = at - r.conjunction;
    // Each method's own month start, as its calendar has it: the crescent
    // tables, and for FCNA's Dhu al-Hijjah, Makkah's.
    for (const MethodInfo& m : kHijriMethods)
        if (m.arithmetic == Arithmetic::Crescent) {
            const DaySerial first = Calendar::hijri(m.method).serial(year, month, 1);
            r.verdicts.push_back({m.method, first == r.evening + 1, first});
        }
    return r;
}

std::string CrescentText(const CrescentReport& r)
{
    const std::string date = isoDate(r.evening.days());
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "Moon at %s: altitude %.2f°, elongation %.2f°, age %s",
                  r.sunset  ? "sunset"
                  : r.sunUp ? "local noon (the Sun does not set)"
                            : "local noon (the Sun does not rise)",
                  r.altitude, r.elongation, hoursMinutes(r.ageSeconds).c_str());
    std::string text = "Crescent of " + std::string(EnglishMonthName(CalendarKind::Hijri, r.month)) + " " +
                       std::to_string(r.year) + "\nConjunction: " + IsoUtc(r.conjunction) + "\nEvening of " + date +
                       ": sunset " + (r.sunset ? IsoUtc(*r.sunset) : std::string("none")) + ", moonset " +
                       (r.moonset ? IsoUtc(*r.moonset) : std::string("none")) + "\n" + numbers;
    for (const CrescentVerdict& v : r.verdicts) {
        text += "\n" + std::string(MethodOf(v.method).name) + ": " +
                (v.beginsNextDay        ? std::string("begins the next day")
                 : v.first <= r.evening ? "began on " + isoDate(v.first.days())
                                        : std::string("does not begin the next day"));
        if (MethodOf(v.method).makkahDhuAlHijjah && r.month == 12)
            text += " (its Dhu al-Hijjah follows Makkah's)";
    }
    return text;
}

std::string NoteWithDigits(std::string_view note, Digits digits)
{
    const std::string shown = WithDigits(note, digits);
    if (digits != Digits::ArabicIndic)
        return shown;
    // U+0660-U+0669 in UTF-8: D9 A0 to D9 A9.
    const auto digitAt = [&](std::size_t i) {
        return i + 1 < shown.size() && static_cast<unsigned char>(shown[i]) == 0xD9 &&
               static_cast<unsigned char>(shown[i + 1]) >= 0xA0 && static_cast<unsigned char>(shown[i + 1]) <= 0xA9;
    };
    std::string text;
    for (std::size_t i = 0; i < shown.size();) {
        if (!digitAt(i)) {
            text += shown[i++];
            continue;
        }
        std::size_t end = i;
        while (digitAt(end) || ((shown[end] == '.' || shown[end] == ':') && digitAt(end + 1)))
            end += digitAt(end) ? 2 : 1;
        text.append(kLeftToRightIsolate).append(shown, i, end - i).append(kPopIsolate);
        i = end;
    }
    return text;
}

std::string CrescentNote(const CrescentReport& r, Language language, const UtcOffset& utcOffset)
{
    const bool arabic = language == Language::Arabic;
    const Words& w = arabic ? kArabic : kEnglish;
    const std::string sep = w.separator;
    const auto localTime = [&](sky::UtcSeconds at) { return clock(localAt(at, utcOffset(at)).seconds); };

    // Each line opens with its direction's mark, so that it reads the same in
    // a tooltip or a screen reader of either direction.
    const std::string line = "\n" + std::string(NoteLineMark(language));
    std::string text = std::string(NoteLineMark(language)) + w.title + " " +
                       std::string(MonthName(CalendarKind::Hijri, r.month, language)) + " " + std::to_string(r.year) +
                       " " + w.at + " " + degrees(std::abs(r.place.latitude)) + " " +
                       (r.place.latitude < 0 ? w.south : w.north) + sep + degrees(std::abs(r.place.longitude)) + " " +
                       (r.place.longitude < 0 ? w.west : w.east);

    const Local utc = localAt(r.conjunction, 0);
    const std::int32_t offset = utcOffset(r.conjunction);
    const Local local = localAt(r.conjunction, offset);
    text += line + w.conjunction + " " + dateText(utc.days, language) + " " + clock(utc.seconds) + " " + w.utc + sep +
            dateText(local.days, language) + " " + clock(local.seconds) + " " + w.local + " (" + kLeftToRightIsolate +
            zoneText(offset) + kPopIsolate + ")";

    text += line + w.evening + " " + dateText(r.evening.days(), language) + ": ";
    text +=
        r.sunset ? std::string(w.sunset) + " " + localTime(*r.sunset) : std::string(r.sunUp ? w.noSunset : w.noSunrise);
    text += sep + (r.moonset ? std::string(w.moonset) + " " + localTime(*r.moonset) : std::string(w.noMoonset));
    if (r.sunset || r.moonset)
        text += std::string(" ") + w.local;

    const double a = std::abs(r.ageSeconds);
    const std::string span = std::to_string(static_cast<int>(a / 3600)) + " " + w.hours + " " +
                             std::to_string(static_cast<int>(std::fmod(a, 3600.0) / 60)) + " " + w.minutes;
    text += line +
            std::string(r.sunset  ? w.moonAt
                        : r.sunUp ? w.moonAtNoon
                                  : w.moonAtDarkNoon) +
            " " + w.altitude + " " + degrees(r.altitude) + sep + w.elongation + " " + degrees(r.elongation) + sep +
            (r.ageSeconds < 0 ? std::string(w.beforeConjunction) + " " + span : std::string(w.age) + " " + span);

    for (const CrescentVerdict& v : r.verdicts) {
        const MethodInfo& m = MethodOf(v.method);
        text += line + std::string(arabic ? m.arabicName : m.name) + ": " +
                (v.beginsNextDay        ? std::string(w.begins)
                 : v.first <= r.evening ? std::string(w.began) + " " + dateText(v.first.days(), language)
                                        : std::string(w.doesNotBegin));
        if (m.makkahDhuAlHijjah && r.month == 12)
            text += w.makkah;
    }
    return text;
}

} // namespace zelvo::model
