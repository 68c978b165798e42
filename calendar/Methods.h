// The Hijri methods, one row each: how the command line and the settings name
// a method, what the windows, the paper and the iCalendar export call it, how
// its months are worked out and over which years each rule holds, and where
// the rule is published. Everything that lists or names the methods reads
// this table; adding a method is a row here plus its rule. Pure C++, no Qt.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/Crescent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zelvo {

// How a method's months are worked out.
enum class Arithmetic : std::int8_t {
    PublishedUmmAlQura, // the Umm al-Qura record as published, the computed table around it
    ComputedUmmAlQura,  // the computed Umm al-Qura table, civil tabular outside AH 1300-1600
    TabularFriday,      // 30-year cycle from Friday 16 July 622 (Julian)
    TabularThursday,    // the same cycle from Thursday 15 July 622 (Julian)
    Crescent,           // a crescent criterion (calendar/Crescent.h) for AH 1300-1600, civil tabular outside
};

// One rule of a method and the Hijri years it holds for.
struct MethodRule {
    std::int32_t firstYear;
    std::int32_t lastYear;
    std::string_view text;
};

struct MethodInfo {
    HijriMethod method;
    std::string_view keyword;                // --hijri= and the settings file
    std::array<std::string_view, 2> aliases; // other spellings taken: CLDR's calendar names
    // RFC 7529's RSCALE for an event that repeats by this method's dates:
    // CLDR's name for it, or for a method CLDR lacks the nearest one, beside
    // which the iCalendar file names the method itself.
    std::string_view rscale;
    bool rscaleExact;            // the RSCALE names this very method
    std::string_view name;       // in an English sentence: "the MABIMS criterion"
    std::string_view arabicName; // "معيار مابيمس"
    std::string_view caption;    // the settings' list: Arabic, two spaces, English
    std::string_view note;       // the month's note: "computed by <note>"
    std::string_view paper;      // the printed footer: "Hijri dates from <paper>"
    std::string_view ics;        // the iCalendar export's description
    std::string_view help;       // --help, after the keyword
    Arithmetic arithmetic;
    crescent::Method criterion; // for Arithmetic::Crescent
    bool makkahDhuAlHijjah;     // its Dhu al-Hijjah is Makkah's, not the criterion's
    std::span<const MethodRule> rules;
    std::string_view citation;
};

namespace methods {
// The years the crescent tables are worked out for.
inline constexpr std::int32_t kSky0 = crescent::kFirstYear;
inline constexpr std::int32_t kSky1 = crescent::kLastYear;

inline constexpr MethodRule kPublishedRules[] = {
    {1343, 1450, "the Umm al-Qura calendar as published, month by month"},
    {1451, 1600, "KACST's current Umm al-Qura table"},
};
inline constexpr MethodRule kComputedRules[] = {
    {1300, 1600, "the computed Umm al-Qura table (ICU's islamic-umalqura)"},
};
inline constexpr MethodRule kCivilRules[] = {
    {1, 9999, "leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of 30; epoch Friday 16 July 622"},
};
inline constexpr MethodRule kThursdayRules[] = {
    {1, 9999, "leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of 30; epoch Thursday 15 July 622"},
};
inline constexpr MethodRule kUnifiedRules[] = {
    {kSky0, kSky1,
     "altitude 5° and elongation 8° at a sunset anywhere before 00:00 UTC; or in the Americas after it, "
     "the conjunction before dawn in New Zealand"},
};
inline constexpr MethodRule kKhgtRules[] = {
    {kSky0, crescent::kKhgtFirstYear - 1,
     "wujudul hilal at Yogyakarta: the conjunction before sunset and the Moon setting after the Sun"},
    {crescent::kKhgtFirstYear, kSky1,
     "geocentric altitude 5° and elongation 8° at a sunset anywhere before 24:00 UTC; or on the American "
     "mainland after it, the conjunction before dawn in New Zealand"},
};
inline constexpr MethodRule kMabimsRules[] = {
    {kSky0, crescent::kNewMabimsYear - 1, "altitude 2°, and elongation 3° or age 8 hours, at a sunset in Indonesia"},
    {crescent::kNewMabimsYear, kSky1, "altitude 3° and elongation 6.4° at a sunset in Indonesia"},
};
inline constexpr MethodRule kJakimRules[] = {
    {kSky0, crescent::kNewMabimsYear - 1, "altitude 2°, and elongation 3° or age 8 hours, at a sunset in Malaysia"},
    {crescent::kNewMabimsYear, kSky1, "altitude 3° and elongation 6.4° at a sunset in Malaysia"},
};
inline constexpr MethodRule kFcnaRules[] = {
    {kSky0, kSky1,
     "altitude 5° and elongation 8° at a sunset anywhere, North America to Alaska and Hawaii included; "
     "Dhu al-Hijjah as Makkah's"},
};
inline constexpr MethodRule kEcfrRules[] = {
    {kSky0, kSky1,
     "altitude 5° and elongation 8° at a sunset anywhere, the Americas' mainland included; Dhu al-Hijjah as "
     "Makkah's"},
};
} // namespace methods

// In the order --help and the settings list them in.
inline constexpr MethodInfo kHijriMethods[] = {
    {HijriMethod::UmmAlQura,
     "umalqura",
     {"ummalqura", "islamic-umalqura"},
     "ISLAMIC-UMALQURA",
     false,
     "Umm al-Qura",
     "أم القرى",
     "أم القرى  Umm al-Qura (as published)",
     "Umm al-Qura",
     "the Umm al-Qura calendar as published",
     "the Umm al-Qura calendar",
     "the Umm al-Qura calendar of Saudi Arabia (default)",
     Arithmetic::PublishedUmmAlQura,
     crescent::Method::Unified,
     false,
     methods::kPublishedRules,
     "Umm al-Qura calendar of King Abdulaziz City for Science and Technology (KACST): the printed record "
     "to AH 1450 as compiled by the hijridate project, KACST's current table from AH 1451"},
    {HijriMethod::UmmAlQuraComputed,
     "umalqura-computed",
     {},
     "ISLAMIC-UMALQURA",
     true,
     "the computed Umm al-Qura table",
     "أم القرى المحسوب",
     "أم القرى المحسوب  Umm al-Qura (computed)",
     "the arithmetic Umm al-Qura table",
     "the computed Umm al-Qura table",
     "the computed Umm al-Qura calendar",
     "the computed Umm al-Qura table that ICU, Java and .NET ship",
     Arithmetic::ComputedUmmAlQura,
     crescent::Method::Unified,
     false,
     methods::kComputedRules,
     "ICU's islamic-umalqura calendar; OpenJDK's HijrahChronology and .NET's UmAlQuraCalendar hold the same table"},
    {HijriMethod::TabularFriday,
     "civil",
     {"islamic-civil", {}},
     "ISLAMIC-CIVIL",
     true,
     "the civil tabular calendar",
     "الجدولي المدني",
     "الجدولي المدني  Civil tabular",
     "the civil tabular calendar",
     "the civil tabular calendar",
     "the civil tabular calendar",
     "the tabular calendar with the civil (Friday) epoch",
     Arithmetic::TabularFriday,
     crescent::Method::Unified,
     false,
     methods::kCivilRules,
     "CLDR's islamic-civil calendar"},
    {HijriMethod::TabularThursday,
     "tabular",
     {"islamic-tbla", {}},
     "ISLAMIC-TBLA",
     true,
     "the tabular calendar of the Thursday epoch",
     "الجدولي الفلكي",
     "الجدولي الفلكي  Classic tabular (Thursday)",
     "the tabular calendar of the Thursday epoch",
     "the tabular calendar of the Thursday epoch",
     "the tabular calendar (Thursday epoch)",
     "the same tabular calendar with the Thursday (astronomical) epoch",
     Arithmetic::TabularThursday,
     crescent::Method::Unified,
     false,
     methods::kThursdayRules,
     "CLDR's islamic-tbla calendar"},
    {HijriMethod::Unified,
     "unified",
     {},
     "ISLAMIC",
     false,
     "the Unified Hijri Calendar",
     "التقويم الهجري الموحد",
     "التقويم الهجري الموحد (رئاسة الشؤون الدينية التركية)  Unified Hijri Calendar (Diyanet)",
     "the Unified Hijri Calendar",
     "the Unified Hijri Calendar",
     "the Unified Hijri Calendar",
     "the Unified Hijri Calendar as Turkey's Diyanet reads it",
     Arithmetic::Crescent,
     crescent::Method::Unified,
     false,
     methods::kUnifiedRules,
     "International Hijri Calendar Union Congress, Istanbul, 28-30 May 2016; Diyanet's calendar of religious days"},
    {HijriMethod::Khgt,
     "khgt",
     {},
     "ISLAMIC",
     false,
     "Muhammadiyah's Global Hijri Calendar",
     "التقويم الهجري العالمي الموحد",
     "التقويم الهجري العالمي الموحد (المحمدية)  Global Hijri Calendar (Muhammadiyah)",
     "Muhammadiyah's Global Hijri Calendar",
     "Muhammadiyah's Global Hijri Calendar",
     "Muhammadiyah's Global Hijri Calendar (KHGT)",
     "Muhammadiyah's Kalender Hijriah Global Tunggal (wujudul hilal before AH 1447)",
     Arithmetic::Crescent,
     crescent::Method::Khgt,
     false,
     methods::kKhgtRules,
     "Muhammadiyah's Majelis Tarjih dan Tajdid: Kalender Hijriah Global Tunggal, official from 1 Muharram 1447 "
     "(en.muhammadiyah.or.id/?p=69422); wujudul hilal as its Pedoman Hisab states it"},
    {HijriMethod::Mabims,
     "mabims",
     {},
     "ISLAMIC",
     false,
     "the MABIMS criterion",
     "معيار مابيمس",
     "معيار مابيمس (وزارة الشؤون الدينية الإندونيسية)  MABIMS (Indonesia)",
     "the MABIMS criterion",
     "the MABIMS criterion",
     "the MABIMS criterion",
     "the MABIMS criterion over Indonesia (Kemenag)",
     Arithmetic::Crescent,
     crescent::Method::Mabims,
     false,
     methods::kMabimsRules,
     "MABIMS ministers' agreement of 2021 (3° and 6.4°), applied by Indonesia's Ministry of Religious Affairs "
     "from AH 1443; the 2°, 3° and 8 hours before"},
    {HijriMethod::Jakim,
     "jakim",
     {},
     "ISLAMIC",
     false,
     "the MABIMS criterion over Malaysia",
     "معيار مابيمس في ماليزيا",
     "معيار مابيمس في ماليزيا  MABIMS (Malaysia, JAKIM)",
     "the MABIMS criterion over Malaysia",
     "the MABIMS criterion over Malaysia",
     "the MABIMS criterion over Malaysia",
     "the MABIMS criterion over Malaysia (JAKIM)",
     Arithmetic::Crescent,
     crescent::Method::Jakim,
     false,
     methods::kJakimRules,
     "MABIMS ministers' agreement of 2021, as Malaysia's takwim applies it (JAKIM)"},
    {HijriMethod::Fcna,
     "fcna",
     {},
     "ISLAMIC",
     false,
     "the Fiqh Council of North America's criterion",
     "مجلس الفقه لأمريكا الشمالية",
     "مجلس الفقه لأمريكا الشمالية  Fiqh Council of North America (ISNA)",
     "the Fiqh Council of North America's criterion",
     "the Fiqh Council of North America's criterion",
     "the Fiqh Council of North America's criterion",
     "the Fiqh Council of North America's criterion",
     Arithmetic::Crescent,
     crescent::Method::Fcna,
     true,
     methods::kFcnaRules,
     "Fiqh Council of North America, on the Islamic lunar calendar (fiqhcouncil.org)"},
    {HijriMethod::Ecfr,
     "ecfr",
     {},
     "ISLAMIC",
     false,
     "the European Council for Fatwa and Research's criterion",
     "المجلس الأوروبي للإفتاء والبحوث",
     "المجلس الأوروبي للإفتاء والبحوث  European Council for Fatwa and Research",
     "the European Council for Fatwa and Research's criterion",
     "the European Council for Fatwa and Research's criterion",
     "the European Council for Fatwa and Research's criterion",
     "the European Council for Fatwa and Research's criterion",
     Arithmetic::Crescent,
     crescent::Method::Ecfr,
     true,
     methods::kEcfrRules,
     "European Council for Fatwa and Research, its resolution on the beginning of the months"},
};

namespace methods {
inline constexpr std::size_t kCount = std::size(kHijriMethods);

// Each method's row, found once when the program is compiled.
constexpr std::array<std::size_t, kCount> rowsByMethod()
{
    std::array<std::size_t, kCount> rows{};
    for (std::size_t i = 0; i < kCount; ++i)
        rows[static_cast<std::size_t>(kHijriMethods[i].method)] = i;
    return rows;
}
inline constexpr std::array<std::size_t, kCount> kRowOf = rowsByMethod();

constexpr bool eachMethodOnce()
{
    std::array<bool, kCount> seen{};
    for (const MethodInfo& m : kHijriMethods) {
        const auto v = static_cast<std::size_t>(m.method);
        if (v >= kCount || seen[v])
            return false;
        seen[v] = true;
    }
    return true;
}
static_assert(eachMethodOnce(), "every Hijri method needs exactly one row");
} // namespace methods

// Whether the number names a method of the table.
constexpr bool IsKnownMethod(HijriMethod method) { return static_cast<std::size_t>(method) < methods::kCount; }

// The row of a method. The method must be one of the table's.
constexpr const MethodInfo& MethodOf(HijriMethod method)
{
    return kHijriMethods[methods::kRowOf[static_cast<std::size_t>(method)]];
}

// The method a keyword or an alias names, in any case; nothing for any other text.
std::optional<HijriMethod> MethodFromKeyword(std::string_view text);

} // namespace zelvo
