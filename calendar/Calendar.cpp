// The calendar service: the setting in force, serials, fields, names, today.
#include "calendar/Calendar.h"

#include "calendar/GregorianDays.h"
#include "calendar/HijriDays.h"

#include <chrono>
#include <ctime>
#include <string>

namespace zelvo {
namespace {

// The process-wide settings. The program is single-threaded.
CalendarKind g_kind = CalendarKind::Gregorian;
HijriVariant g_variant = HijriVariant::UmmAlQura;
int g_adjust = 0;
std::function<DaySerial()> g_todayProvider;

// The last serial read and its fields in the calendar in force. Callers ask
// YearOf, MonthOf and DayOf of one serial in a row; these answer the second
// and third. Any change of setting clears them. Separate variables, each
// written and read whole, so that a read right after a write is cheap.
bool g_readValid = false;
DaySerial g_readSerial = 0;
std::int32_t g_readYear = 0;
std::int32_t g_readMonth = 0;
std::int32_t g_readDay = 0;

constexpr int kMaxAdjust = 2;

// Serials that YearOf, MonthOf, DayOf and FormatDaySerial read in both calendars:
// 1 January 1 up to 1 January 10400, which lies beyond the first day of Hijri
// year 10000 under every variant and shift (that day is near AD 10323).
constexpr DaySerial kFirstReadable = static_cast<DaySerial>(gregorian::daysFromCivil(1, 1, 1));
constexpr DaySerial kLastReadable = static_cast<DaySerial>(gregorian::daysFromCivil(10400, 1, 1));
static_assert(kFirstReadable == -719162 && kLastReadable == 3078994);

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

void checkReadable(DaySerial serial)
{
    if (serial < kFirstReadable)
        throw CalendarError("Dates before 1 January 1 cannot be shown.");
    if (serial > kLastReadable)
        throw CalendarError("Dates after 1 January 10400 cannot be shown.");
}

// Brings the fields of a serial into g_readYear, g_readMonth and g_readDay.
void readInForce(DaySerial serial)
{
    if (g_readValid && g_readSerial == serial)
        return;
    checkReadable(serial);
    if (g_kind == CalendarKind::Gregorian) {
        const auto f = gregorian::civilFromDays(serial);
        g_readYear = f.year;
        g_readMonth = f.month;
        g_readDay = f.day;
    } else {
        const auto f = hijri::fieldsOf(g_variant, serial - g_adjust);
        g_readYear = f.year;
        g_readMonth = f.month;
        g_readDay = f.day;
    }
    g_readSerial = serial;
    g_readValid = true;
}

constexpr std::string_view kGregorianMonths[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

constexpr std::string_view kHijriMonths[12] = {
    "محرم", "صفر", "ربيع الأول", "ربيع الآخر", "جمادى الأولى", "جمادى الآخرة",
    "رجب", "شعبان", "رمضان", "شوال", "ذو القعدة", "ذو الحجة",
};

DaySerial checkedGregorian(std::int64_t serial)
{
    constexpr std::int64_t first = gregorian::daysFromCivil(1, 1, 1);
    constexpr std::int64_t last = gregorian::daysFromCivil(10000, 1, 1);
    if (serial < first)
        throw CalendarError("Dates before 1 January 1 cannot be shown.");
    if (serial > last)
        throw CalendarError("Dates after 1 January 10000 cannot be shown.");
    return static_cast<DaySerial>(serial);
}

DaySerial systemToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return static_cast<DaySerial>(gregorian::daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

} // namespace

void SetCalendar(CalendarKind kind)
{
    if (kind != CalendarKind::Gregorian && kind != CalendarKind::Hijri)
        throw CalendarError("This calendar is not known.");
    if (kind != g_kind)
        g_readValid = false;
    g_kind = kind;
}

CalendarKind CurrentCalendar()
{
    return g_kind;
}

void SetHijriVariant(HijriVariant variant, int adjustDays)
{
    if (variant != HijriVariant::UmmAlQura && variant != HijriVariant::Civil && variant != HijriVariant::Tabular)
        throw CalendarError("This kind of Hijri calendar is not known.");
    if (adjustDays < -kMaxAdjust || adjustDays > kMaxAdjust)
        throw CalendarError("The Hijri calendar can be moved by at most two days either way.");
    g_variant = variant;
    g_adjust = adjustDays;
    g_readValid = false;
}

HijriVariant CurrentHijriVariant()
{
    return g_variant;
}

int CurrentHijriAdjust()
{
    return g_adjust;
}

DaySerial MakeDaySerial(std::int32_t year, std::int32_t month, std::int32_t day)
{
    // Months beyond 1..12 move the year; the day is an offset from the 1st, so
    // day 0 is the month before's last day and day 40 lies in the next month.
    // 64 bits hold every intermediate value for any 32-bit fields.
    if (g_kind == CalendarKind::Gregorian && month >= 1 && month <= 12 && year >= 0 && year <= 10000) {
        // The common case, months as given and a year near the range: std::chrono.
        const std::chrono::year_month_day first{std::chrono::year{year}, std::chrono::month(static_cast<unsigned>(month)),
                                                std::chrono::day{1}};
        const std::int64_t serial = std::chrono::sys_days{first}.time_since_epoch().count() + (std::int64_t{day} - 1);
        return checkedGregorian(serial);
    }

    const std::int64_t y = year + floorDiv(std::int64_t{month} - 1, 12);
    const auto month0 = static_cast<std::int32_t>(std::int64_t{month} - 1 - 12 * floorDiv(std::int64_t{month} - 1, 12));

    if (g_kind == CalendarKind::Gregorian) {
        return checkedGregorian(gregorian::daysFromCivil(y, month0 + 1, day));
    }

    const std::int64_t first = hijri::firstOfMonth(g_variant, 1, 0) + g_adjust;
    const std::int64_t last = hijri::firstOfMonth(g_variant, 10000, 0) + g_adjust;
    const std::int64_t serial = hijri::firstOfMonth(g_variant, y, month0) + (std::int64_t{day} - 1) + g_adjust;
    if (serial < first)
        throw CalendarError("Dates before 1 Muharram AH 1 cannot be shown.");
    if (serial > last)
        throw CalendarError("Dates after 1 Muharram AH 10000 cannot be shown.");
    return static_cast<DaySerial>(serial);
}

std::int32_t YearOf(DaySerial serial)
{
    readInForce(serial);
    return g_readYear;
}

std::int32_t MonthOf(DaySerial serial)
{
    readInForce(serial);
    return g_readMonth;
}

std::int32_t DayOf(DaySerial serial)
{
    readInForce(serial);
    return g_readDay;
}

std::int32_t WeekdayOf(DaySerial serial)
{
    // 1 January 1970 (serial 0) was a Thursday, weekday 5.
    return static_cast<std::int32_t>(std::int64_t{serial} + 4 - 7 * floorDiv(std::int64_t{serial} + 4, 7)) + 1;
}

DaySerial TodaySerial()
{
    return g_todayProvider ? g_todayProvider() : systemToday();
}

void SetTodayProvider(std::function<DaySerial()> provider)
{
    g_todayProvider = std::move(provider);
}

std::string FormatDaySerial(DaySerial serial, std::string_view pattern)
{
    if (pattern == "d")
        return std::to_string(DayOf(serial));
    if (pattern == "Mmmm")
        return std::string(MonthName(g_kind, MonthOf(serial)));
    if (pattern == "yyyy")
        return FormatInteger(YearOf(serial), "0000");
    throw CalendarError("The date pattern \"" + std::string(pattern) + "\" is not known.");
}

std::string_view MonthName(CalendarKind kind, std::int32_t month)
{
    if (month < 1 || month > 12)
        throw CalendarError("There is no month " + std::to_string(month) + ".");
    if (kind == CalendarKind::Hijri)
        return kHijriMonths[month - 1];
    return kGregorianMonths[month - 1];
}

} // namespace zelvo
