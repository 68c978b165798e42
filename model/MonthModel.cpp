#include "model/MonthModel.h"

#include "calendar/FloorDiv.h"
#include "calendar/Methods.h"
#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "model/CrescentReport.h"
#include "model/HolidayRules.h"

#include <algorithm>
#include <optional>
#include <string>

namespace zelvo::model {

Outcome<MonthModel> MonthModel::open(const Calendars& calendars, CalendarKind primary, DaySerial selected,
                                     const Presentation& presentation)
{
    try {
        calendars.of(primary).checkShowable(selected);
        return MonthModel(calendars, primary, selected, presentation);
    } catch (const CalendarError& refused) {
        return Outcome<MonthModel>::refused(refused.what());
    }
}

MonthModel::MonthModel(const Calendars& calendars, CalendarKind primary, DaySerial selected,
                       const Presentation& presentation)
    : calendars_(calendars), primary_(primary), presentation_(presentation), selected_(selected)
{
    compute();
}

namespace {

bool arabic(Language language) { return language == Language::Arabic; }

// A number as it is read out: Arabic-Indic digits with Arabic names.
std::string spokenNumber(std::int32_t n, Language language)
{
    std::string western = std::to_string(n);
    return arabic(language) ? WithDigits(western, Digits::ArabicIndic) : western;
}

} // namespace

std::string MonthModel::confirmedWord(const Fields& hijri) const
{
    if (calendars_.hijri.corrections().empty())
        return {};
    const bool confirmed = calendars_.hijri.confirmedStart(hijri.year, hijri.month).has_value();
    if (arabic(presentation_.language))
        return confirmed ? " (مؤكد)" : " (محسوب)";
    return confirmed ? " (confirmed)" : " (computed)";
}

void MonthModel::compute()
{
    const Calendar& primary = primaryCalendar();
    const Calendar& secondary = secondaryCalendar();
    date_ = primary.fields(selected_);
    length_ = primary.monthLength(date_.year, date_.month);
    const DaySerial first = selected_ - (date_.day - 1);
    // Days from the week's first day to the month's (Weekday counts 1 to 7).
    firstCell_ = (static_cast<int>(weekdayOf(first)) - static_cast<int>(presentation_.firstDay) + 7) % 7;
    const Language language = presentation_.language;

    // The other calendar shows only its own years 1 to 9999: before 1 Muharram
    // AH 1 or after 31 December 9999 a day has no date there to show.
    const DaySerial secondaryFirst = secondary.firstDay();
    const DaySerial secondaryLast = secondary.lastDay();
    std::optional<Fields> firstSecondary;
    Fields lastSecondary;
    for (int L = 0; L < kCells; ++L) {
        Cell& cell = cells_[L];
        const int d = L - firstCell_ + 1;
        if (d < 1 || d > length_) {
            cell = Cell{};
            continue;
        }
        const DaySerial serial = first + (d - 1);
        const bool shown = secondaryFirst <= serial && serial <= secondaryLast;
        const Fields other = shown ? secondary.fields(serial) : Fields{};
        cell.inMonth = true;
        cell.serial = serial;
        cell.primaryDay = d;
        cell.secondaryShown = shown;
        cell.secondaryDay = other.day;
        cell.secondary = other;
        cell.hasHijri = primary_ == CalendarKind::Hijri || shown;
        cell.hijri = primary_ == CalendarKind::Hijri ? Fields{date_.year, date_.month, d} : other;
        const Weekday weekday = weekdayOf(serial);
        cell.holiday = cell.hasHijri && IsHoliday(cell.hijri, weekday);
        cell.observances.clear();
        if (cell.hasHijri)
            cell.observances = ObservancesOn(cell.hijri, presentation_.observances);

        // "Saturday 1 Ramadan 1446, 1 March 2025": the primary calendar first.
        // With corrections in use, the Hijri date says whether its month's
        // start is confirmed or computed.
        const char* comma = arabic(language) ? "، " : ", ";
        std::string& name = cell.spokenName;
        name.clear();
        name.append(WeekdayName(weekday, language))
            .append(" ")
            .append(spokenNumber(d, language))
            .append(" ")
            .append(MonthName(primary_, date_.month, language))
            .append(" ")
            .append(spokenNumber(date_.year, language));
        if (primary_ == CalendarKind::Hijri)
            name.append(confirmedWord(cell.hijri));
        if (shown) {
            name.append(comma)
                .append(spokenNumber(other.day, language))
                .append(" ")
                .append(MonthName(secondary.kind(), other.month, language))
                .append(" ")
                .append(spokenNumber(other.year, language));
            if (primary_ == CalendarKind::Gregorian)
                name.append(confirmedWord(cell.hijri));
            if (!firstSecondary)
                firstSecondary = other;
            lastSecondary = other;
        }
        for (const Observance* o : cell.observances)
            name.append(comma).append(arabic(language) ? o->arabic : o->english);
        if (cell.holiday)
            name.append(comma).append(arabic(language) ? "عطلة" : "holiday");
    }

    headings_.year = FormatInteger(date_.year, "0000");
    headings_.month = std::string(primary.monthName(date_.month));
    headings_.spokenYear = spokenNumber(date_.year, language);
    headings_.spokenMonth = MonthName(primary_, date_.month, language);
    // Every month of the other calendar that the month touches, in order,
    // counted across the other calendar's new year; none where it has no day.
    headings_.secondaryMonths.clear();
    headings_.spokenSecondaryMonths.clear();
    headings_.secondaryYears.clear();
    headings_.spokenSecondaryYears.clear();
    headings_.hijriMonthNote.clear();
    if (firstSecondary) {
        const std::int64_t firstIndex = std::int64_t{firstSecondary->year} * 12 + firstSecondary->month - 1;
        const std::int64_t lastIndex = std::int64_t{lastSecondary.year} * 12 + lastSecondary.month - 1;
        for (std::int64_t i = firstIndex; i <= lastIndex; ++i) {
            if (i != firstIndex) {
                headings_.secondaryMonths += " / ";
                headings_.spokenSecondaryMonths += " / ";
            }
            const auto month = static_cast<std::int32_t>(floorMod(i, 12)) + 1;
            headings_.secondaryMonths += secondary.monthName(month);
            headings_.spokenSecondaryMonths += MonthName(secondary.kind(), month, language);
        }
        headings_.secondaryYears = FormatInteger(firstSecondary->year, "0000");
        headings_.spokenSecondaryYears = spokenNumber(firstSecondary->year, language);
        if (lastSecondary.year != firstSecondary->year) {
            headings_.secondaryYears += " / " + FormatInteger(lastSecondary.year, "0000");
            headings_.spokenSecondaryYears += " / " + spokenNumber(lastSecondary.year, language);
        }
    }

    // The Hijri months shown: the primary month, or those the Gregorian month
    // touches within AH 1 to 9999 (none before AH 1).
    if (primary_ == CalendarKind::Gregorian && !firstSecondary)
        return;
    const Calendar& h = calendars_.hijri;
    const Fields firstHijri = primary_ == CalendarKind::Hijri ? date_ : *firstSecondary;
    const Fields lastHijri = primary_ == CalendarKind::Hijri ? date_ : lastSecondary;
    for (std::int64_t i = std::int64_t{firstHijri.year} * 12 + firstHijri.month - 1;
         i <= std::int64_t{lastHijri.year} * 12 + lastHijri.month - 1; ++i) {
        const auto year = static_cast<std::int32_t>(floorDiv(i, 12));
        const auto month = static_cast<std::int32_t>(floorMod(i, 12)) + 1;
        // In the model's language, each line opening with its direction's mark.
        std::string line = NoteLineMark(language);
        if (primary_ == CalendarKind::Gregorian)
            line.append(MonthName(CalendarKind::Hijri, month, language)).append(": ");
        const HijriMethod& method = MethodOf(h.variant());
        if (const auto start = h.confirmedStart(year, month)) {
            const Fields g = calendars_.gregorian.fields(*start);
            line.append(arabic(language) ? "مؤكد: بدأ في " : "confirmed: began on ")
                .append(std::to_string(g.day))
                .append(" ")
                .append(MonthName(CalendarKind::Gregorian, g.month, language))
                .append(" ")
                .append(std::to_string(g.year));
        } else if (Calendar::isCrescentMethod(h.variant()) && !h.fromCriterion(year)) {
            // The criterion is worked out for AH 1300-1600 only: say whose
            // months these are instead.
            if (arabic(language))
                line.append("محسوب وفق ")
                    .append(MethodOf(HijriVariant::Civil).arabicName)
                    .append(": لا يُحسب ")
                    .append(method.arabicName)
                    .append(" إلا للسنوات 1300 إلى 1600 هـ");
            else
                line.append("computed by the civil tabular calendar: ")
                    .append(method.name)
                    .append(" is worked out for AH 1300-1600");
        } else if (arabic(language)) {
            line.append("محسوب وفق ").append(method.arabicName);
        } else {
            line.append("computed by ").append(method.note);
        }
        if (!headings_.hijriMonthNote.empty())
            headings_.hijriMonthNote += "\n";
        headings_.hijriMonthNote += line;
    }
}

std::optional<int> MonthModel::cellOf(DaySerial serial) const
{
    const std::int32_t d = serial - firstOfMonth();
    if (d < 0 || d >= length_)
        return std::nullopt;
    return firstCell_ + d;
}

Outcome<MonthModel> MonthModel::stepTo(std::int32_t year, std::int32_t month) const
{
    try {
        const Calendar& primary = primaryCalendar();
        // Refuses a month before year 1 or after year 9999 with the bound's sentence.
        const DaySerial first = primary.serial(year, month, 1);
        const std::int32_t day = std::min(date_.day, primary.monthLength(year, month));
        return MonthModel(calendars_, primary_, first + (day - 1), presentation_);
    } catch (const CalendarError& refused) {
        return Outcome<MonthModel>::refused(refused.what());
    }
}

Outcome<MonthModel> MonthModel::stepMonth(int delta) const
{
    const std::int64_t index = std::int64_t{date_.year} * 12 + (date_.month - 1) + delta;
    return stepTo(static_cast<std::int32_t>(floorDiv(index, 12)), static_cast<std::int32_t>(floorMod(index, 12)) + 1);
}

Outcome<MonthModel> MonthModel::stepYear(int delta) const { return stepTo(date_.year + delta, date_.month); }

Outcome<MonthModel> MonthModel::goTo(DaySerial day) const { return open(calendars_, primary_, day, presentation_); }

Outcome<MonthModel> MonthModel::stepDays(int delta) const { return goTo(selected_ + delta); }

Outcome<MonthModel> MonthModel::withPrimary(CalendarKind primary) const
{
    return open(calendars_, primary, selected_, presentation_);
}

Outcome<MonthModel> MonthModel::withCalendars(const Calendars& calendars) const
{
    return open(calendars, primary_, selected_, presentation_);
}

MonthModel MonthModel::withObservances(const ObservanceSet& observances) const
{
    Presentation p = presentation_;
    p.observances = observances;
    return withPresentation(p);
}

MonthModel MonthModel::selectCell(int cell) const
{
    if (cell < 0 || cell >= kCells || !cells_[cell].inMonth)
        return *this;
    MonthModel next = *this;
    next.selected_ = cells_[cell].serial;
    next.date_.day = cells_[cell].primaryDay;
    return next;
}

MonthModel MonthModel::withPresentation(const Presentation& presentation) const
{
    return MonthModel(calendars_, primary_, selected_, presentation);
}

MonthModel MonthModel::afterDayTurn(DaySerial oldToday, DaySerial newToday) const
{
    if (selected_ != oldToday)
        return *this;
    auto moved = goTo(newToday);
    return moved ? *moved : *this;
}

} // namespace zelvo::model
