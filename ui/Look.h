// The windows' shared look: colours (0xBBGGRR), the bilingual captions of the
// calendar options and the weekdays, and the font names, each defined once.
#pragma once

#include <QString>

namespace zelvo::ui::look {

inline constexpr int kBackground = 0xC0C0C0;  // light grey form
inline constexpr int kDayColour = 0x808000;   // teal: primary day numbers and headings
inline constexpr int kDay1Colour = 0xC000C0;  // purple: secondary day numbers and headings
inline constexpr int kCellColour = 0xC0FFFF;  // light yellow cell background
inline constexpr int kHolidayText = 0xFFFFFF; // white on
inline constexpr int kHolidayCell = 0x00C000; // green: the holiday periods
inline constexpr int kRuleColour = 0x008080;  // olive rules across the form
inline constexpr int kMarkColour = 0x0050D0;  // orange-red dot of an observed day

// A menu caption in both languages, Arabic first. The Arabic half is isolated
// as right-to-left text, so that its own trailing "..." (or a Latin word in
// it) stays at the end of its reading, at its left, instead of drifting to
// its right in the menu's left-to-right line.
inline QString Bilingual(const QString& arabic, const QString& english)
{
    return QChar(0x2067) + arabic + QChar(0x2069) + QStringLiteral("  ") + english;
}

inline QString GregorianCaption() { return QStringLiteral("التقويم الميلادي Gregorian Cal."); }
inline QString HijriCaption() { return QStringLiteral("التقويم الهجري Hijra Calendar"); }
// A bilingual caption read left to right, the Arabic first as in the captions
// above: without the mark, text that starts in Arabic runs right to left and
// puts the English first on screen.
inline QString LeftToRight(const QString& caption) { return QChar(0x200E) + caption; }

// The weekday headers, Saturday first: Arabic above, English below.
struct WeekdayCaption {
    const char* arabic;
    const char* english;
};
inline constexpr WeekdayCaption kWeekdayCaptions[7] = {
    {"السبت", "Sat"},    {"الاحد", "Sun"},  {"الاثنين", "Mon"}, {"الثلاثاء", "Tue"},
    {"الاربعاء", "Wed"}, {"الخميس", "Thu"}, {"الجمعه", "Fri"},
};

inline QString ArabicFace() { return QStringLiteral("Arabic Transparent"); }
inline QString ArialFace() { return QStringLiteral("Arial"); }

} // namespace zelvo::ui::look