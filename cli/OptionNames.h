// The program's command-line options, each name spelled here once: the full
// program's table of options and the quick path's reader both use them.
#pragma once

#include <string_view>

namespace zelvo::cli::option {

// kHijri is also the start of kHijriAdjust, so a reader that matches names by their beginning must
// compare the whole name or try the longer one first. It takes a method keyword such as those
// MethodKeyword returns.
inline constexpr std::string_view kHijri = "--hijri";
inline constexpr std::string_view kHijriAdjust = "--hijri-adjust";
inline constexpr std::string_view kMonths = "--months";
inline constexpr std::string_view kScreenshot = "--screenshot";
// Named with its value after an equals sign, as in --convert=INPUT.
inline constexpr std::string_view kConvert = "--convert";
inline constexpr std::string_view kCrescent = "--crescent";
inline constexpr std::string_view kJson = "--json";
inline constexpr std::string_view kIcs = "--ics";
inline constexpr std::string_view kFrom = "--from";
inline constexpr std::string_view kTo = "--to";
inline constexpr std::string_view kPdf = "--pdf";
// kMonth begins both kMonths and kMonthAPage: prefix matching would take either of those for it.
inline constexpr std::string_view kMonth = "--month";
inline constexpr std::string_view kYear = "--year";
inline constexpr std::string_view kMonthAPage = "--month-a-page";
inline constexpr std::string_view kGregorian = "--gregorian";
inline constexpr std::string_view kTray = "--tray";
inline constexpr std::string_view kLocation = "--location";
inline constexpr std::string_view kSunset = "--sunset";
inline constexpr std::string_view kToday = "--today";
inline constexpr std::string_view kEvents = "--events";
inline constexpr std::string_view kImportEvents = "--import-events";
inline constexpr std::string_view kExportEvents = "--export-events";
inline constexpr std::string_view kExpanded = "--expanded";
inline constexpr std::string_view kHelp = "--help";
// The only name here with a single dash; every other one starts with two.
inline constexpr std::string_view kHelpShort = "-h";
inline constexpr std::string_view kVersion = "--version";

} // namespace zelvo::cli::option
