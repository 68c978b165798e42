#include "calendar/Names.h"

#include <string>

namespace zelvo {
namespace {

constexpr std::string_view kGregorianMonths[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

constexpr std::string_view kHijriMonths[12] = {
    "محرم", "صفر",   "ربيع الأول", "ربيع الآخر", "جمادى الأولى", "جمادى الآخرة",
    "رجب",  "شعبان", "رمضان",      "شوال",       "ذو القعدة",    "ذو الحجة",
};

constexpr std::string_view kHijriMonthsEnglish[12] = {
    "Muharram", "Safar",  "Rabi al-Awwal", "Rabi al-Thani", "Jumada al-Awwal", "Jumada al-Thani",
    "Rajab",    "Shaban", "Ramadan",       "Shawwal",       "Dhu al-Qadah",    "Dhu al-Hijjah",
};

// As Saudi Arabia and most of the Levant read them out.
constexpr std::string_view kGregorianMonthsArabic[12] = {
    "يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو", "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر",
};

constexpr std::string_view kWeekdaysArabic[7] = {"الأحد",  "الاثنين", "الثلاثاء", "الأربعاء",
                                                 "الخميس", "الجمعة",  "السبت"};

constexpr std::string_view kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};

void checkMonth(std::int32_t month)
{
    if (month < 1 || month > 12)
        throw CalendarError("There is no month " + std::to_string(month) + ".");
}

} // namespace

std::string_view MonthName(CalendarKind kind, std::int32_t month)
{
    checkMonth(month);
    return kind == CalendarKind::Hijri ? kHijriMonths[month - 1] : kGregorianMonths[month - 1];
}

std::string_view EnglishMonthName(CalendarKind kind, std::int32_t month)
{
    checkMonth(month);
    return kind == CalendarKind::Hijri ? kHijriMonthsEnglish[month - 1] : kGregorianMonths[month - 1];
}

std::string_view ArabicMonthName(CalendarKind kind, std::int32_t month)
{
    return MonthName(kind, month, Language::Arabic);
}

std::string_view ArabicWeekdayName(Weekday weekday) { return WeekdayName(weekday, Language::Arabic); }

std::string_view EnglishWeekdayName(Weekday weekday) { return kWeekdays[static_cast<int>(weekday) - 1]; }

std::string_view MonthName(CalendarKind kind, std::int32_t month, Language language)
{
    if (language == Language::English)
        return EnglishMonthName(kind, month);
    checkMonth(month);
    return kind == CalendarKind::Hijri ? kHijriMonths[month - 1] : kGregorianMonthsArabic[month - 1];
}

std::string_view WeekdayName(Weekday weekday, Language language)
{
    const int i = static_cast<int>(weekday) - 1;
    return language == Language::Arabic ? kWeekdaysArabic[i] : kWeekdays[i];
}

} // namespace zelvo
