// Strict conversion of a typed date: both directions on known days (ICU's
// Umm al-Qura and civil calendars), the lines in English and Arabic, and every
// kind of date that must be refused rather than rolled over.
#include "model/DateConversion.h"

#include <gtest/gtest.h>

namespace {

using zelvo::Calendar;
using zelvo::CalendarKind;
using zelvo::Fields;
using zelvo::HijriMethod;
using namespace zelvo::model;

// Builds a default Calendars and replaces only its Hijri calendar, so a case can swap in a tabular
// or shifted Hijri while everything else stays as the default.
Calendars WithHijri(const Calendar& hijri)
{
    Calendars c;
    c.hijri = hijri;
    return c;
}

// Each typed date must be read in the right calendar and come back as the same day in both
// calendars. A trailing h or H, in either case, marks a Hijri date, and Arabic-Indic digits read
// like Western ones.
TEST(DateConversion, BothDirections)
{
    // The default Calendars; the expected dates below are the Umm al-Qura ones, for example 1
    // Ramadan 1446 on 1 March 2025.
    const Calendars umalqura;
    // Per case: the text, the calendars used, the calendar the text must be read in, the expected
    // fields on each side, and both full lines.
    const struct {
        const char* text;
        Calendars calendars;
        CalendarKind input;
        Fields gregorian, hijri;
        const char* english;
        const char* arabic;
    } cases[] = {
        // Arabic-Indic digits, as an Arabic keyboard types them.
        {"١٤٤٦-٠٩-٠١h",
         umalqura,
         CalendarKind::Hijri,
         {2025, 3, 1},
         {1446, 9, 1},
         "Saturday 1 Ramadan 1446 / 1 March 2025",
         "السبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥"},
        {"2025-03-01",
         umalqura,
         CalendarKind::Gregorian,
         {2025, 3, 1},
         {1446, 9, 1},
         "Saturday 1 Ramadan 1446 / 1 March 2025",
         "السبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥"},
        {"1446-09-01h",
         umalqura,
         CalendarKind::Hijri,
         {2025, 3, 1},
         {1446, 9, 1},
         "Saturday 1 Ramadan 1446 / 1 March 2025",
         "السبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥"},
        {"1446-9-1H",
         umalqura,
         CalendarKind::Hijri,
         {2025, 3, 1},
         {1446, 9, 1},
         "Saturday 1 Ramadan 1446 / 1 March 2025",
         "السبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥"},
        {"2025-06-26",
         umalqura,
         CalendarKind::Gregorian,
         {2025, 6, 26},
         {1447, 1, 1},
         "Thursday 1 Muharram 1447 / 26 June 2025",
         "الخميس ١ محرم ١٤٤٧ / ٢٦ يونيو ٢٠٢٥"},
        {"1445-09-30h",
         umalqura,
         CalendarKind::Hijri,
         {2024, 4, 9},
         {1445, 9, 30},
         "Tuesday 30 Ramadan 1445 / 9 April 2024",
         "الثلاثاء ٣٠ رمضان ١٤٤٥ / ٩ أبريل ٢٠٢٤"},
        {"2024-02-29",
         umalqura,
         CalendarKind::Gregorian,
         {2024, 2, 29},
         {1445, 8, 19},
         "Thursday 19 Shaban 1445 / 29 February 2024",
         "الخميس ١٩ شعبان ١٤٤٥ / ٢٩ فبراير ٢٠٢٤"},
        // The civil calendar, and a shift of +1: the same day reads a day later.
        {"2025-03-31",
         WithHijri(Calendar::hijri(HijriMethod::TabularFriday)),
         CalendarKind::Gregorian,
         {2025, 3, 31},
         {1446, 10, 1},
         "Monday 1 Shawwal 1446 / 31 March 2025",
         "الاثنين ١ شوال ١٤٤٦ / ٣١ مارس ٢٠٢٥"},
        {"1446-09-01h",
         WithHijri(Calendar::hijri(HijriMethod::UmmAlQura, 1)),
         CalendarKind::Hijri,
         {2025, 2, 28},
         {1446, 9, 1},
         "Friday 1 Ramadan 1446 / 28 February 2025",
         "الجمعة ١ رمضان ١٤٤٦ / ٢٨ فبراير ٢٠٢٥"},
        // The first and last days both calendars can show.
        {"0622-07-19",
         WithHijri(Calendar::hijri(HijriMethod::TabularFriday)),
         CalendarKind::Gregorian,
         {622, 7, 19},
         {1, 1, 1},
         "Friday 1 Muharram 1 / 19 July 622",
         "الجمعة ١ محرم ١ / ١٩ يوليو ٦٢٢"},
        {"1-01-01h",
         WithHijri(Calendar::hijri(HijriMethod::TabularFriday)),
         CalendarKind::Hijri,
         {622, 7, 19},
         {1, 1, 1},
         "Friday 1 Muharram 1 / 19 July 622",
         "الجمعة ١ محرم ١ / ١٩ يوليو ٦٢٢"},
        {"9666-01-01h",
         WithHijri(Calendar::hijri(HijriMethod::TabularFriday)),
         CalendarKind::Hijri,
         {9999, 10, 2},
         {9666, 1, 1},
         "Saturday 1 Muharram 9666 / 2 October 9999",
         "السبت ١ محرم ٩٦٦٦ / ٢ أكتوبر ٩٩٩٩"},
    };
    // The shift case shows how a shift works: with Umm al-Qura shifted by +1, 1 Ramadan 1446 falls
    // on 28 February 2025 instead of 1 March, so every Hijri label moves one day later.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = ConvertDate(c.text, c.calendars);
        // An ASSERT here returns from the whole test at the first refused case, before *got is
        // read.
        ASSERT_TRUE(got) << got.error();
        EXPECT_EQ(got->input, c.input);
        EXPECT_EQ(got->gregorian, c.gregorian);
        EXPECT_EQ(got->hijri, c.hijri);
        // The serial must be the Gregorian fields' day, which ties both field sets and both lines
        // to a single day number.
        EXPECT_EQ(got->serial, Calendar::gregorian().serial(c.gregorian));
        EXPECT_EQ(EnglishLine(*got), c.english);
        EXPECT_EQ(ArabicLine(*got), c.arabic);
    }
}

// Nothing is trimmed, padded, signed or rolled over. Stray spaces, a sign, a five-digit year, a
// three-digit month, a doubled suffix or the wrong separator all make the text "not a date". A day
// past the month's end is refused with that month's length, not carried into the next month.
TEST(DateConversion, RefusesWhatIsNotExactlyADay)
{
    // The default calendars, so 1446-09-30h is refused here because Ramadan 1446 has 29 days,
    // while 1445-09-30h converts above.
    const Calendars calendars;
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        // Not a date at all.
        {"", "is not a date"},
        {"tomorrow", "is not a date"},
        {"2025/03/01", "is not a date"},
        {"2025-03", "is not a date"},
        {"2025-03-01x", "is not a date"},
        {"2025-03-01hh", "is not a date"},
        {" 2025-03-01", "is not a date"},
        {"2025-03-01 ", "is not a date"},
        {"+2025-03-01", "is not a date"},
        {"-2025-03-01", "is not a date"},
        {"12025-03-01", "is not a date"},
        {"2025-003-01", "is not a date"},
        {"2025--3-01", "is not a date"},
        {"٢٠٢٥-٠٣-٠١hh", "is not a date"},
        // A month or day the calendar does not have.
        {"2025-13-01", "There is no month 13"},
        {"2025-00-10", "There is no month 0"},
        {"1446-13-01h", "There is no month 13"},
        {"2025-02-29", "February 2025 has 28 days: there is no day 29."},
        {"2025-02-30", "February 2025 has 28 days: there is no day 30."},
        {"2025-04-31", "April 2025 has 30 days: there is no day 31."},
        {"2025-01-00", "there is no day 0."},
        {"1446-09-30h", "Ramadan 1446 has 29 days: there is no day 30."},
        {"1446-09-00h", "there is no day 0."},
        // Years neither calendar has, or a day the other cannot show.
        {"0000-01-01", "There is no Gregorian year 0"},
        {"0-01-01h", "There is no Hijri year 0"},
        {"0622-07-18", "18 July 622 has no Hijri date that can be shown. Dates before 1 Muharram AH 1"},
        {"0001-01-01", "has no Hijri date that can be shown"},
        {"9667-01-01h", "1 Muharram 9667 has no Gregorian date that can be shown. Dates after 31 December 9999"},
        {"9999-12-29h", "has no Gregorian date that can be shown"},
    };
    // The edges mirror the accepted cases: 18 July 622 is one day before 1 Muharram 1, and 1
    // Muharram 9667 lies past 31 December 9999, the last day of the Gregorian range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = ConvertDate(c.text, calendars);
        ASSERT_FALSE(got);
        // Only a substring of each message is checked, so the rest of the wording can change
        // without breaking the test.
        EXPECT_NE(got.error().find(c.says), std::string::npos) << got.error();
    }
}

} // namespace
