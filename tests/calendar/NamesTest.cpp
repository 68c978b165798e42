// Arabic names of weekdays and months, and Arabic-Indic digits, as the
// converter's Arabic line writes them.
#include "calendar/Names.h"
#include "calendar/NumberText.h"

#include <gtest/gtest.h>

namespace {

using namespace zelvo;

TEST(ArabicNames, WeekdaysAndMonthsOfBothCalendars)
{
    EXPECT_EQ(ArabicWeekdayName(Weekday::Sunday), "الأحد");
    EXPECT_EQ(ArabicWeekdayName(Weekday::Friday), "الجمعة");
    EXPECT_EQ(ArabicWeekdayName(Weekday::Saturday), "السبت");
    EXPECT_EQ(ArabicMonthName(CalendarKind::Gregorian, 1), "يناير");
    EXPECT_EQ(ArabicMonthName(CalendarKind::Gregorian, 3), "مارس");
    EXPECT_EQ(ArabicMonthName(CalendarKind::Gregorian, 12), "ديسمبر");
    for (std::int32_t month = 1; month <= 12; ++month)
        EXPECT_EQ(ArabicMonthName(CalendarKind::Hijri, month), MonthName(CalendarKind::Hijri, month));
    for (std::int32_t bad : {0, 13})
        for (CalendarKind kind : {CalendarKind::Gregorian, CalendarKind::Hijri})
            EXPECT_THROW(ArabicMonthName(kind, bad), CalendarError);
}

TEST(ArabicIndicDigits, EveryDigitAndNothingElse)
{
    EXPECT_EQ(ArabicIndicDigits("0123456789"), "٠١٢٣٤٥٦٧٨٩");
    EXPECT_EQ(ArabicIndicDigits("1 رمضان 1446 / -7"), "١ رمضان ١٤٤٦ / -٧");
    EXPECT_EQ(ArabicIndicDigits(""), "");
    // The number reader takes them back.
    for (int n : {0, 9, 10, 1446, 2025, 9999})
        EXPECT_EQ(ParseNumber(ArabicIndicDigits(std::to_string(n))), n);
}

} // namespace
