#include "model/MonthModel.h"

#include "calendar/FloorDiv.h"
#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "model/HolidayRules.h"

#include <algorithm>
#include <string>

namespace zelvo::model {

Outcome<MonthModel> MonthModel::open(const Calendars& calendars, CalendarKind primary, DaySerial selected)
{
    try {
        calendars.of(primary).checkShowable(selected);
        return MonthModel(calendars, primary, selected);
    } catch (const CalendarError& refused) {
        return Outcome<MonthModel>::refused(refused.what());
    }
}

MonthModel::MonthModel(const Calendars& calendars, CalendarKind primary, DaySerial selected)
    : calendars_(calendars), primary_(primary), selected_(selected)
{
    compute();
}

std::string MonthModel::confirmedWord(const Fields& hijri) const
{
    if (calendars_.hijri.corrections().empty())
        return {};
    return calendars_.hijri.confirmedStart(hijri.year, hijri.month) ? " (confirmed)" : " (computed)";
}

void MonthModel::compute()
{
    const Calendar& primary = primaryCalendar();
    const Calendar& secondary = secondaryCalendar();
    date_ = primary.fields(selected_);
    length_ = primary.monthLength(date_.year, date_.month);
    const DaySerial first = selected_ - (date_.day - 1);
    firstCell_ = static_cast<int>(weekdayOf(first)) % 7; // Saturday 0

    Fields firstSecondary;
    Fields lastSecondary;
    for (int L = 0; L < kCells; ++L) {
        Cell& cell = cells_[L];
        const int d = L - firstCell_ + 1;
        if (d < 1 || d > length_) {
            cell = Cell{};
            continue;
        }
        const DaySerial serial = first + (d - 1);
        const Fields other = secondary.fields(serial);
        cell.inMonth = true;
        cell.serial = serial;
        cell.primaryDay = d;
        cell.secondaryDay = other.day;
        cell.hijri = primary_ == CalendarKind::Hijri ? Fields{date_.year, date_.month, d} : other;
        const Weekday weekday = weekdayOf(serial);
        cell.holiday = IsHoliday(cell.hijri, weekday);

        // "Saturday 1 Ramadan 1446, 1 March 2025": the primary calendar first.
        // With corrections in use, the Hijri date says whether its month's
        // start is confirmed or computed.
        std::string& name = cell.spokenName;
        name.clear();
        name.append(EnglishWeekdayName(weekday))
            .append(" ")
            .append(std::to_string(d))
            .append(" ")
            .append(EnglishMonthName(primary_, date_.month))
            .append(" ")
            .append(std::to_string(date_.year));
        if (primary_ == CalendarKind::Hijri)
            name.append(confirmedWord(cell.hijri));
        name.append(", ")
            .append(std::to_string(other.day))
            .append(" ")
            .append(EnglishMonthName(secondary.kind(), other.month))
            .append(" ")
            .append(std::to_string(other.year));
        if (primary_ == CalendarKind::Gregorian)
            name.append(confirmedWord(cell.hijri));

        if (d == 1)
            firstSecondary = other;
        if (d == length_)
            lastSecondary = other;
    }

    headings_.year = FormatInteger(date_.year, "0000");
    headings_.month = std::string(primary.monthName(date_.month));
    // Every month of the other calendar that the month touches, in order,
    // counted across the other calendar's new year.
    headings_.secondaryMonths.clear();
    const std::int64_t firstIndex = std::int64_t{firstSecondary.year} * 12 + firstSecondary.month - 1;
    const std::int64_t lastIndex = std::int64_t{lastSecondary.year} * 12 + lastSecondary.month - 1;
    for (std::int64_t i = firstIndex; i <= lastIndex; ++i) {
        if (i != firstIndex)
            headings_.secondaryMonths += " / ";
        headings_.secondaryMonths += secondary.monthName(static_cast<std::int32_t>(floorMod(i, 12)) + 1);
    }
    headings_.secondaryYears = FormatInteger(firstSecondary.year, "0000");
    if (lastSecondary.year != firstSecondary.year)
        headings_.secondaryYears += " / " + FormatInteger(lastSecondary.year, "0000");

    const Calendar& h = calendars_.hijri;
    const Fields firstHijri = cells_[firstCell_].hijri;
    const Fields lastHijri = cells_[firstCell_ + length_ - 1].hijri;
    headings_.hijriMonthNote.clear();
    for (std::int64_t i = std::int64_t{firstHijri.year} * 12 + firstHijri.month - 1;
         i <= std::int64_t{lastHijri.year} * 12 + lastHijri.month - 1; ++i) {
        const auto year = static_cast<std::int32_t>(floorDiv(i, 12));
        const auto month = static_cast<std::int32_t>(floorMod(i, 12)) + 1;
        std::string line;
        if (primary_ == CalendarKind::Gregorian)
            line.append(h.monthName(month)).append(": ");
        if (const auto start = h.confirmedStart(year, month)) {
            const Fields g = calendars_.gregorian.fields(*start);
            line.append("confirmed: began on ")
                .append(std::to_string(g.day))
                .append(" ")
                .append(EnglishMonthName(CalendarKind::Gregorian, g.month))
                .append(" ")
                .append(std::to_string(g.year));
        } else {
            line.append("computed by ").append(MethodName(h.variant()));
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
        return MonthModel(calendars_, primary_, first + (day - 1));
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

Outcome<MonthModel> MonthModel::goTo(DaySerial day) const { return open(calendars_, primary_, day); }

Outcome<MonthModel> MonthModel::withPrimary(CalendarKind primary) const { return open(calendars_, primary, selected_); }

Outcome<MonthModel> MonthModel::withCalendars(const Calendars& calendars) const
{
    return open(calendars, primary_, selected_);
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

MonthModel MonthModel::afterDayTurn(DaySerial oldToday, DaySerial newToday) const
{
    if (selected_ != oldToday)
        return *this;
    auto moved = goTo(newToday);
    return moved ? *moved : *this;
}

} // namespace zelvo::model
