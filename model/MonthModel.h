// What the main window shows, as data: the primary calendar, the selected day
// and, computed from them, the month around that day as 42 cells in six weeks
// from the first day of the week (Saturday unless chosen otherwise), with its
// headings. Commands are operations that give a new
// model or the reason they were refused; the model they were called on never
// changes.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/Names.h"
#include "model/Observances.h"
#include "model/Outcome.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zelvo::model {

inline constexpr int kCells = 42;

// One place of the month's sequence ("logical" cell): index mod 7 counts the
// days from the first day of the week, index / 7 the weeks.
struct Cell {
    bool inMonth = false; // blank cells before and after the month hold nothing else
    DaySerial serial;
    std::int32_t primaryDay = 0;
    // The other calendar's side of the day. A day outside years 1 to 9999 of
    // that calendar (before 1 Muharram AH 1, after 31 December 9999) has
    // none: secondaryShown is false and secondaryDay 0, nothing is shown.
    bool secondaryShown = false;
    std::int32_t secondaryDay = 0;
    Fields secondary;
    // The Hijri date, when the day has one that can be shown (hasHijri);
    // holidays and observances fall only on such days.
    bool hasHijri = false;
    Fields hijri;
    bool holiday = false;
    std::vector<const Observance*> observances; // the switched-on observances of the day
    // "Saturday 1 Ramadan 1446, 1 March 2025", or in Arabic with Arabic-Indic
    // digits "السبت ١ رمضان ١٤٤٦، ١ مارس ٢٠٢٥"; a holiday says so at the end.
    std::string spokenName;
};

struct Headings {
    std::string year;  // primary year, four digits at least
    std::string month; // primary month name
    // Every month of the other calendar the month touches, "a / b / c", and
    // its years, "1446" or "1446 / 1447": only months and years that exist,
    // so both are empty where the other calendar has no day of the month.
    std::string secondaryMonths;
    std::string secondaryYears;
    // Whether each Hijri month shown began as computed or as a correction
    // says: "confirmed: began on 19 February 2026", "computed by Umm al-Qura"
    // ("محسوب وفق أم القرى" in Arabic); a line for each month, named, when the
    // month touches several. Each line opens with the direction mark of the
    // model's language (NoteLineMark), so that it keeps its own direction
    // beside the crescent's lines in the tooltip.
    std::string hijriMonthNote;
    // The same headings read out in the model's language: month names in
    // English or Arabic, numbers in Western or Arabic-Indic digits.
    std::string spokenYear;
    std::string spokenMonth;
    std::string spokenSecondaryMonths;
    std::string spokenSecondaryYears;
};

// How the month is laid out and read out: the weekday every row of the grid
// starts on, and the language of the spoken names. The holidays never depend
// on either.
struct Presentation {
    Weekday firstDay = Weekday::Saturday;
    Language language = Language::English;
    ObservanceSet observances = DefaultObservances(); // marked in the cells
    friend bool operator==(const Presentation&, const Presentation&) = default;
};

// The calendars a model works with.
struct Calendars {
    Calendar gregorian = Calendar::gregorian();
    Calendar hijri = Calendar::hijri();
    const Calendar& of(CalendarKind kind) const { return kind == CalendarKind::Gregorian ? gregorian : hijri; }
    friend bool operator==(const Calendars&, const Calendars&) = default;
};

class MonthModel {
public:
    // The month of `selected` in the primary calendar; refused when that
    // calendar cannot show the day.
    static Outcome<MonthModel> open(const Calendars& calendars, CalendarKind primary, DaySerial selected,
                                    const Presentation& presentation = {});

    const Calendars& calendars() const { return calendars_; }
    const ObservanceSet& observances() const { return presentation_.observances; }
    CalendarKind primary() const { return primary_; }
    const Calendar& primaryCalendar() const { return calendars_.of(primary_); }
    const Calendar& secondaryCalendar() const { return calendars_.of(otherKind(primary_)); }
    const Presentation& presentation() const { return presentation_; }
    DaySerial selected() const { return selected_; }
    // The selected day in the primary calendar: the shown year and month, and the day.
    const Fields& date() const { return date_; }

    const std::array<Cell, kCells>& cells() const { return cells_; }
    const Headings& headings() const { return headings_; }
    int firstCell() const { return firstCell_; } // logical cell of day 1
    int monthLength() const { return length_; }
    int selectedCell() const { return firstCell_ + date_.day - 1; }
    DaySerial firstOfMonth() const { return cells_[firstCell_].serial; }
    // The logical cell of a day of the shown month.
    std::optional<int> cellOf(DaySerial serial) const;

    // The month before or after (delta -1 / +1), or any number of months; the
    // day stays, or becomes the month's last day when the month is shorter.
    Outcome<MonthModel> stepMonth(int delta) const;
    // The same month of the year before or after; the day as stepMonth.
    Outcome<MonthModel> stepYear(int delta) const;
    // Shows the month of this day with the day selected.
    Outcome<MonthModel> goTo(DaySerial day) const;
    // The day `delta` days after the selected one (before it when negative),
    // in its month; refused past the ends of the primary calendar.
    Outcome<MonthModel> stepDays(int delta) const;
    // Makes the other calendar primary; the selected day stays the same day.
    Outcome<MonthModel> withPrimary(CalendarKind primary) const;
    // The same day read through other calendars (another Hijri arithmetic or shift).
    Outcome<MonthModel> withCalendars(const Calendars& calendars) const;
    // The same month with other observances switched on.
    MonthModel withObservances(const ObservanceSet& observances) const;
    // Selects the day in a logical cell; a blank cell changes nothing.
    MonthModel selectCell(int cell) const;
    // The same day, laid out from another first day of the week or read out
    // in another language.
    MonthModel withPresentation(const Presentation& presentation) const;
    // The local date moved on (midnight, a wake, a clock or zone change): whoever
    // had the old today selected follows to the new one; anyone elsewhere stays
    // where they are, as does everyone when the new day cannot be shown.
    MonthModel afterDayTurn(DaySerial oldToday, DaySerial newToday) const;

    friend bool operator==(const MonthModel& a, const MonthModel& b)
    {
        return a.calendars_ == b.calendars_ && a.primary_ == b.primary_ && a.selected_ == b.selected_ &&
               a.presentation_ == b.presentation_;
    }

private:
    MonthModel(const Calendars& calendars, CalendarKind primary, DaySerial selected, const Presentation& presentation);
    // The first and last day of the other calendar that the month shows.
    struct SecondarySpan {
        Fields first;
        Fields last;
    };

    void compute();
    void fillCells();
    std::string spokenName(const Cell& cell) const;
    std::optional<SecondarySpan> secondarySpan() const;
    Headings computeHeadings(const std::optional<SecondarySpan>& span) const;
    std::string hijriMonthNote(const std::optional<SecondarySpan>& span) const;
    std::string confirmedWord(const Fields& hijri) const;
    Outcome<MonthModel> stepTo(std::int32_t year, std::int32_t month) const;

    Calendars calendars_;
    CalendarKind primary_ = CalendarKind::Hijri;
    Presentation presentation_;
    DaySerial selected_;
    Fields date_;
    int firstCell_ = 0;
    int length_ = 0;
    std::array<Cell, kCells> cells_{};
    Headings headings_;
};

} // namespace zelvo::model
