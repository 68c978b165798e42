// Today's words from sunset, where the Hijri date turns then: the Hijri date
// is the next day's and says so, the Gregorian date and its weekday stay.
#include "model/TodayText.h"

#include <gtest/gtest.h>

namespace {

using zelvo::TodayInForce;
using zelvo::model::Calendars;

const Calendars kCalendars;

TEST(SunsetText, FromSunsetTheHijriDateIsTheNextDaysAndSaysSo)
{
    // Saturday 12 December 2026 is 3 Rajab 1448; its evening, 4 Rajab.
    const zelvo::DaySerial saturday = kCalendars.gregorian.serial(2026, 12, 12);
    const struct {
        TodayInForce today;
        const char* both;
        const char* english;
        const char* arabic;
    } cases[] = {
        {{saturday, false},
         "السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026",
         "Saturday 3 Rajab 1448 / 12 December 2026",
         "السبت ٣ رجب ١٤٤٨ / ١٢ ديسمبر ٢٠٢٦"},
        {{saturday + 1, true},
         "٤ رجب ١٤٤٨ من الغروب - Saturday 12 December 2026 (Hijri date from sunset)",
         "4 Rajab 1448 from sunset / Saturday 12 December 2026",
         "٤ رجب ١٤٤٨ من الغروب / السبت ١٢ ديسمبر ٢٠٢٦"},
        // After midnight the same Hijri date, no longer from sunset.
        {{saturday + 1, false},
         "الأحد ٤ رجب ١٤٤٨ - Sunday 13 December 2026",
         "Sunday 4 Rajab 1448 / 13 December 2026",
         "الأحد ٤ رجب ١٤٤٨ / ١٣ ديسمبر ٢٠٢٦"},
        // The evening of the Gregorian year's last day: that date turns at midnight only.
        {{kCalendars.gregorian.serial(2027, 1, 1), true},
         "٢٣ رجب ١٤٤٨ من الغروب - Thursday 31 December 2026 (Hijri date from sunset)",
         "23 Rajab 1448 from sunset / Thursday 31 December 2026",
         "٢٣ رجب ١٤٤٨ من الغروب / الخميس ٣١ ديسمبر ٢٠٢٦"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(zelvo::model::BothDates(kCalendars, c.today), c.both);
        EXPECT_EQ(zelvo::model::EnglishTodayLine(kCalendars, c.today), c.english);
        EXPECT_EQ(zelvo::model::ArabicTodayLine(kCalendars, c.today), c.arabic);
    }
    // The tooltip counts the next observance from the Hijri date in force.
    const auto next = [&](zelvo::DaySerial day) {
        return std::optional<zelvo::model::ComingObservance>({"Ramadan", 60 - (day - saturday), {}});
    };
    EXPECT_EQ(zelvo::model::TodayToolTip(kCalendars, TodayInForce{saturday + 1, true}, next),
              "٤ رجب ١٤٤٨ من الغروب - Saturday 12 December 2026 (Hijri date from sunset)\nRamadan begins in 59 days");
}

} // namespace
