/*
 * Eleven observances in one fixed table, in Hijri year order, back every query: lookup by id, the
 * default set, the matches of one day, the occurrences of a year, and the next upcoming one. Each
 * query walks the table from the start, so matches come in table order. `ObservancesOfYear` keeps
 * table order among days that share a date by sorting stably. A month of 0 in the table stands for
 * every month.
 */
#include "model/Observances.h"

#include <algorithm>
#include <array>

namespace zelvo::model {
namespace {

// The white days are the only row with month 0, covering days 13 to 15 of each month.
constexpr std::array<Observance, 11> kObservances = {{
    {"islamic-new-year", 1, 1, 1, "Islamic New Year", "رأس السنة الهجرية", "", true},
    {"ashura", 1, 10, 10, "Ashura", "عاشوراء", "", true},
    {"mawlid", 3, 12, 12, "Mawlid", "المولد النبوي", "", false},
    {"isra-miraj", 7, 27, 27, "Isra and Mi'raj", "الإسراء والمعراج", "", false},
    {"mid-shaban", 8, 15, 15, "Mid-Sha'ban", "ليلة النصف من شعبان", "", false},
    {"ramadan-start", 9, 1, 1, "First day of Ramadan", "أول رمضان", "", true},
    {"laylat-al-qadr", 9, 27, 27, "Laylat al-Qadr", "ليلة القدر", "as commonly marked", true},
    {"eid-al-fitr", 10, 1, 1, "Eid al-Fitr", "عيد الفطر", "", true},
    {"arafah", 12, 9, 9, "Day of Arafah", "يوم عرفة", "", true},
    {"eid-al-adha", 12, 10, 10, "Eid al-Adha", "عيد الأضحى", "", true},
    {"white-days", 0, 13, 15, "White days", "الأيام البيض", "", false},
}};

bool falls(const Observance& o, std::int32_t month, std::int32_t day)
{
    // Month 0 matches any month, and the day range is inclusive. For example, 14 Sha'ban (month 8,
    // day 14) matches the white days.
    return (o.hijriMonth == 0 || o.hijriMonth == month) && day >= o.firstDay && day <= o.lastDay;
}

} // namespace

std::span<const Observance> AllObservances() { return kObservances; }

const Observance* FindObservance(std::string_view id)
{
    for (const Observance& o : kObservances) {
        if (o.id == id)
            return &o;
    }
    return nullptr;
}

ObservanceSet DefaultObservances()
{
    ObservanceSet on;
    for (const Observance& o : kObservances) {
        if (o.onByDefault)
            on.emplace(o.id);
    }
    return on;
}

std::vector<const Observance*> ObservancesOn(const Fields& hijri, const ObservanceSet& on)
{
    std::vector<const Observance*> found;
    for (const Observance& o : kObservances) {
        // The day must match and the id must be switched on. The set's transparent comparator lets
        // the `string_view` id be looked up without building a string.
        if (falls(o, hijri.month, hijri.day) && on.contains(o.id))
            found.push_back(&o);
    }
    return found;
}

std::vector<Occurrence> ObservancesOfYear(const Calendar& hijri, std::int32_t year, const ObservanceSet& on)
{
    // The year's first and last days first: RangeError for a year that cannot
    // be shown, before any partial list is made.
    hijri.serial(year, 1, 1);
    hijri.serial(year, 12, hijri.monthLength(year, 12));
    std::vector<Occurrence> found;
    for (const Observance& o : kObservances) {
        if (!on.contains(o.id))
            continue;
        // Month 0 expands to months 1 through 12, so the white days give 3 occurrences a month, 36
        // in a year.
        const std::int32_t fromMonth = o.hijriMonth == 0 ? 1 : o.hijriMonth;
        const std::int32_t toMonth = o.hijriMonth == 0 ? 12 : o.hijriMonth;
        for (std::int32_t month = fromMonth; month <= toMonth; ++month) {
            for (std::int32_t day = o.firstDay; day <= o.lastDay; ++day) {
                const Fields date{year, month, day};
                found.push_back({&o, date, hijri.serial(date)});
            }
        }
    }
    // By day; on a shared day (15 Sha'ban is a white day too) in table order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Occurrence& a, const Occurrence& b) { return a.serial < b.serial; });
    return found;
}

std::optional<Upcoming> NextObservance(const Calendar& hijri, DaySerial day, const ObservanceSet& on)
{
    // Every switched-on observance comes round within a Hijri year (355 days
    // at most), so a longer search finds nothing new.
    constexpr std::int32_t kLongestWait = 356;
    const DaySerial last = hijri.lastDay();
    // The search starts the day after `day`, moved up to the calendar's first day if needed, so
    // `daysAway` is `d - day` (1 for tomorrow).
    DaySerial d = std::max(day + 1, hijri.firstDay());
    // The search stops after 356 days or at the calendar's last day, whichever comes first.
    for (std::int32_t looked = 0; looked < kLongestWait && d <= last; ++looked, ++d) {
        const Fields fields = hijri.fields(d);
        std::vector<const Observance*> observances = ObservancesOn(fields, on);
        if (!observances.empty())
            return Upcoming{d, d - day, fields, std::move(observances)};
    }
    return std::nullopt;
}

} // namespace zelvo::model
