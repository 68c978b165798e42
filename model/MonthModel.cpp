/*
 * Builds the data for one month of the main window. `open` checks that the primary calendar can
 * show the selected day, and the constructor then runs `compute`. `compute` finds the primary
 * date, the month length and the grid offset of day 1, fills the 42 cells, adds their spoken
 * names, and builds the headings and the Hijri note from one shared secondary span. Most commands
 * build a fresh model through `open`, `stepTo` or the constructor. `selectCell` instead copies the
 * model and patches only the selected day.
 */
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
    // `checkShowable` throws `CalendarError` for a day the primary calendar cannot show. Its
    // message becomes the refusal sentence, so the constructor never runs on such a day.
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
    // Everything shown is derived here, once. Copies carry the computed cells and headings with
    // them, and only `selectCell` edits a copy's fields afterwards.
    compute();
}

namespace {

bool arabic(Language language) { return language == Language::Arabic; }

// A number as it is read out: Arabic-Indic digits with Arabic names.
std::string spokenNumber(std::int32_t n, Language language)
{
    // The number is formatted with Western digits first, and the digits are swapped afterwards
    // only for Arabic.
    std::string western = std::to_string(n);
    return arabic(language) ? WithDigits(western, Digits::ArabicIndic) : western;
}

} // namespace

std::string MonthModel::confirmedWord(const Fields& hijri) const
{
    // With no corrections in the Hijri calendar, nothing is added. Otherwise the word depends on
    // whether `confirmedStart` has a start for the month of these fields.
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
    date_ = primary.fields(selected_);
    length_ = primary.monthLength(date_.year, date_.month);
    // This is the serial of day 1. For example, with day 17 selected, the serial is `selected_`
    // minus 16.
    const DaySerial first = selected_ - (date_.day - 1);
    // Days from the week's first day to the month's (Weekday counts 1 to 7).
    firstCell_ = (static_cast<int>(weekdayOf(first)) - static_cast<int>(presentation_.firstDay) + 7) % 7;

    // Spoken names are added only after every cell is filled, and the span is read from the
    // finished cells.
    fillCells();
    for (Cell& cell : cells_)
        if (cell.inMonth)
            cell.spokenName = spokenName(cell);
    const std::optional<SecondarySpan> span = secondarySpan();
    headings_ = computeHeadings(span);
    // Set after `computeHeadings`, which leaves this field empty. The same span serves both.
    headings_.hijriMonthNote = hijriMonthNote(span);
}

// Each cell's day in both calendars, its holiday and observances; every field
// but the spoken name.
void MonthModel::fillCells()
{
    const Calendar& secondary = secondaryCalendar();
    const DaySerial first = selected_ - (date_.day - 1);
    // The other calendar shows only its own years 1 to 9999: before 1 Muharram
    // AH 1 or after 31 December 9999 a day has no date there to show.
    const DaySerial secondaryFirst = secondary.firstDay();
    const DaySerial secondaryLast = secondary.lastDay();
    for (int L = 0; L < kCells; ++L) {
        Cell& cell = cells_[L];
        // With `firstCell_` 2, cells 0 and 1 give d = -1 and 0 and stay blank, and cell 2 is day
        // 1. A month of at most 31 days starting at cell 6 or earlier ends by cell 36, which fits
        // in 42.
        const int d = L - firstCell_ + 1;
        if (d < 1 || d > length_) {
            // The whole cell is reset, so a blank cell keeps no serial, names or observances from
            // before.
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
        // When the primary calendar is Hijri, the Hijri date comes from the primary month with the
        // cell's day. Otherwise the secondary calendar is the Hijri one, and its fields serve only
        // when shown.
        cell.hasHijri = primary_ == CalendarKind::Hijri || shown;
        cell.hijri = primary_ == CalendarKind::Hijri ? Fields{date_.year, date_.month, d} : other;
        cell.holiday = cell.hasHijri && IsHoliday(cell.hijri, weekdayOf(serial));
        // Cleared first, so a day without a Hijri date ends with no observances.
        cell.observances.clear();
        if (cell.hasHijri)
            cell.observances = ObservancesOn(cell.hijri, presentation_.observances);
    }
}

// The first and last day the other calendar shows, when it shows any.
std::optional<MonthModel::SecondarySpan> MonthModel::secondarySpan() const
{
    std::optional<SecondarySpan> span;
    for (const Cell& cell : cells_) {
        if (!cell.inMonth || !cell.secondaryShown)
            continue;
        // The first shown cell sets both ends, and each later shown cell moves `last`. Because
        // cells run in day order, `last` ends as the latest shown day.
        if (!span)
            span = SecondarySpan{cell.secondary, cell.secondary};
        span->last = cell.secondary;
    }
    return span;
}

// "Saturday 1 Ramadan 1446, 1 March 2025": the primary calendar first. With
// corrections in use, the Hijri date says whether its month's start is
// confirmed or computed.
std::string MonthModel::spokenName(const Cell& cell) const
{
    const Language language = presentation_.language;
    const char* comma = arabic(language) ? "، " : ", ";
    std::string name;
    name.append(WeekdayName(weekdayOf(cell.serial), language))
        .append(" ")
        .append(spokenNumber(cell.primaryDay, language))
        .append(" ")
        .append(MonthName(primary_, date_.month, language))
        .append(" ")
        .append(spokenNumber(date_.year, language));
    // The confirmed or computed word always follows the Hijri date: here when Hijri is primary,
    // below when it is secondary.
    if (primary_ == CalendarKind::Hijri)
        name.append(confirmedWord(cell.hijri));
    if (cell.secondaryShown) {
        const Fields& other = cell.secondary;
        name.append(comma)
            .append(spokenNumber(other.day, language))
            .append(" ")
            .append(MonthName(secondaryCalendar().kind(), other.month, language))
            .append(" ")
            .append(spokenNumber(other.year, language));
        if (primary_ == CalendarKind::Gregorian)
            name.append(confirmedWord(cell.hijri));
    }
    // Observances come in table order, after the dates and before the holiday word.
    for (const Observance* o : cell.observances)
        name.append(comma).append(arabic(language) ? o->arabic : o->english);
    if (cell.holiday)
        name.append(comma).append(arabic(language) ? "عطلة" : "holiday");
    return name;
}

// The year and month, and every month of the other calendar that the month
// touches, in order, counted across the other calendar's new year; none where
// it has no day. The Hijri note is not among them.
Headings MonthModel::computeHeadings(const std::optional<SecondarySpan>& span) const
{
    const Calendar& secondary = secondaryCalendar();
    const Language language = presentation_.language;
    Headings h;
    h.year = FormatInteger(date_.year, "0000");
    h.month = std::string(primaryCalendar().monthName(date_.month));
    h.spokenYear = spokenNumber(date_.year, language);
    h.spokenMonth = MonthName(primary_, date_.month, language);
    if (!span)
        return h;
    // Months are counted as year * 12 + month - 1 so the loop runs across a new year. For example,
    // December 2024 gives 24299 and January 2025 gives 24300, and `floorMod(24299, 12)` + 1 = 12
    // names December.
    const std::int64_t firstIndex = std::int64_t{span->first.year} * 12 + span->first.month - 1;
    const std::int64_t lastIndex = std::int64_t{span->last.year} * 12 + span->last.month - 1;
    for (std::int64_t i = firstIndex; i <= lastIndex; ++i) {
        if (i != firstIndex) {
            h.secondaryMonths += " / ";
            h.spokenSecondaryMonths += " / ";
        }
        const auto month = static_cast<std::int32_t>(floorMod(i, 12)) + 1;
        h.secondaryMonths += secondary.monthName(month);
        h.spokenSecondaryMonths += MonthName(secondary.kind(), month, language);
    }
    // Only the first and last years are named, for example "2024 / 2025" when the span crosses a
    // new year.
    h.secondaryYears = FormatInteger(span->first.year, "0000");
    h.spokenSecondaryYears = spokenNumber(span->first.year, language);
    if (span->last.year != span->first.year) {
        h.secondaryYears += " / " + FormatInteger(span->last.year, "0000");
        h.spokenSecondaryYears += " / " + spokenNumber(span->last.year, language);
    }
    return h;
}

// Whether each Hijri month shown began as confirmed or as computed, a line a
// month: the primary month, or those the Gregorian month touches within AH 1
// to 9999 (none before AH 1).
std::string MonthModel::hijriMonthNote(const std::optional<SecondarySpan>& span) const
{
    // A Gregorian month without a shown Hijri day has no note. Past this check, a Gregorian
    // primary always has a span, so `span->` is reached only when it exists.
    if (primary_ == CalendarKind::Gregorian && !span)
        return {};
    const Language language = presentation_.language;
    const Calendar& h = calendars_.hijri;
    const Fields firstHijri = primary_ == CalendarKind::Hijri ? date_ : span->first;
    const Fields lastHijri = primary_ == CalendarKind::Hijri ? date_ : span->last;
    std::string note;
    for (std::int64_t i = std::int64_t{firstHijri.year} * 12 + firstHijri.month - 1;
         i <= std::int64_t{lastHijri.year} * 12 + lastHijri.month - 1; ++i) {
        // This inverts the month index: `floorDiv` gives the year and `floorMod` the month.
        const auto year = static_cast<std::int32_t>(floorDiv(i, 12));
        const auto month = static_cast<std::int32_t>(floorMod(i, 12)) + 1;
        // In the model's language, each line opening with its direction's mark.
        std::string line = NoteLineMark(language);
        // Only a Gregorian primary names each Hijri month, since its note can hold several lines.
        // A Hijri primary has the single line of its own month.
        if (primary_ == CalendarKind::Gregorian)
            line.append(MonthName(CalendarKind::Hijri, month, language)).append(": ");
        const MethodInfo& method = MethodOf(h.method());
        if (const auto start = h.confirmedStart(year, month)) {
            // A confirmed start is given as a Gregorian date, whichever calendar is primary.
            const Fields g = calendars_.gregorian.fields(*start);
            line.append(arabic(language) ? "مؤكد: بدأ في " : "confirmed: began on ")
                .append(std::to_string(g.day))
                .append(" ")
                .append(MonthName(CalendarKind::Gregorian, g.month, language))
                .append(" ")
                .append(std::to_string(g.year));
        } else if (Calendar::isCrescentMethod(h.method()) && !h.fromCriterion(year)) {
            // The criterion is worked out for AH 1300-1600 only: say whose
            // months these are instead.
            if (arabic(language))
                line.append("محسوب وفق ")
                    .append(MethodOf(HijriMethod::TabularFriday).arabicName)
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
        // Lines are joined by newlines, with none at the end.
        if (!note.empty())
            note += "\n";
        note += line;
    }
    return note;
}

std::optional<int> MonthModel::cellOf(DaySerial serial) const
{
    // Offset from day 1. For example, with `firstCell_` 2 and the serial of day 5, d = 4 and the
    // cell is 6. Days outside the month give nothing.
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
        // The day is clamped to the target month's length. For example, 31 January stepped one
        // month gives 28 February in a 28-day February, and Hijri day 30 becomes 29 in a 29-day
        // month.
        const std::int32_t day = std::min(date_.day, primary.monthLength(year, month));
        // A `CalendarError` thrown by `serial` or `monthLength` is caught below and becomes the
        // refusal.
        return MonthModel(calendars_, primary_, first + (day - 1), presentation_);
    } catch (const CalendarError& refused) {
        return Outcome<MonthModel>::refused(refused.what());
    }
}

Outcome<MonthModel> MonthModel::stepMonth(int delta) const
{
    // For example, month 1 of year 1446 with delta -1 gives index 17351. `floorDiv` gives 1445 and
    // `floorMod` 11, so the result is month 12 of 1445.
    const std::int64_t index = std::int64_t{date_.year} * 12 + (date_.month - 1) + delta;
    return stepTo(static_cast<std::int32_t>(floorDiv(index, 12)), static_cast<std::int32_t>(floorMod(index, 12)) + 1);
}

// The year can reach 0 or 10000 here, and `stepTo` refuses such a year through `serial`.
Outcome<MonthModel> MonthModel::stepYear(int delta) const { return stepTo(date_.year + delta, date_.month); }

Outcome<MonthModel> MonthModel::goTo(DaySerial day) const { return open(calendars_, primary_, day, presentation_); }

// This goes through `open`, so a day past either end of the primary calendar is refused and the
// model is unchanged.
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

// A blank or out-of-range cell returns this model unchanged. Otherwise the month stays the same,
// so the cells, headings and first cell are kept, and only the selected serial and day change,
// which `selectedCell` follows.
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
    // Unlike `open`, this does not call `checkShowable` again; it rebuilds from the day this model
    // already holds.
    return MonthModel(calendars_, primary_, selected_, presentation);
}

MonthModel MonthModel::afterDayTurn(DaySerial oldToday, DaySerial newToday) const
{
    // Only a model sitting on the old today follows. If `goTo` refuses the new day, the model
    // stays where it is.
    if (selected_ != oldToday)
        return *this;
    auto moved = goTo(newToday);
    return moved ? *moved : *this;
}

} // namespace zelvo::model
