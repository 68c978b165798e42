#include "model/HolidayPeriods.h"

#include "model/HolidayRules.h"

namespace zelvo::model {
namespace {

bool marked(const Calendar& hijri, DaySerial day) { return IsHoliday(hijri.fields(day), weekdayOf(day)); }

HolidayPeriod period(const Calendar& hijri, std::string_view id, std::string_view english, std::string_view arabic,
                     Fields coreFirst, Fields coreLast)
{
    HolidayPeriod p{id, english, arabic, coreFirst, coreLast, hijri.serial(coreFirst), hijri.serial(coreLast)};
    // The stretches reach at most three days either way, and no other period
    // lies within reach of either end.
    while (marked(hijri, p.first - 1))
        --p.first;
    while (marked(hijri, p.last + 1))
        ++p.last;
    return p;
}

} // namespace

std::array<HolidayPeriod, 2> HolidayPeriodsOfYear(const Calendar& hijri, std::int32_t year)
{
    return {
        period(hijri, "eid-al-fitr-holiday", "Eid al-Fitr holiday", "عطلة عيد الفطر", {year, 9, 25}, {year, 10, 5}),
        period(hijri, "eid-al-adha-holiday", "Eid al-Adha holiday", "عطلة عيد الأضحى", {year, 12, 5}, {year, 12, 15}),
    };
}

} // namespace zelvo::model
