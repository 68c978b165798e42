// What goes on paper: the shown month, or the twelve months of the primary
// calendar's year around it, on one page or a month a page; and, for each day,
// the short texts (observance names) to write small in its cell.
#pragma once

#include "calendar/NumberText.h"
#include "model/MonthModel.h"
#include "model/Observances.h"
#include "model/Outcome.h"

#include <QString>

#include <functional>
#include <vector>

namespace zelvo::print {

enum class Extent {
    Month,          // the shown month on one page
    YearOnOnePage,  // the twelve months of its year on one landscape page
    YearMonthAPage, // the twelve months of its year, one a page
};

// The small texts of a day's cell, in the order they are written; none for
// most days. Empty: no cell has any.
using CellNotes = std::function<std::vector<QString>(zelvo::DaySerial day)>;

// Notes that name the observances of each day, "Eid al-Fitr — عيد الفطر",
// as the calendar and the set switched on give them.
CellNotes ObservanceNotes(const zelvo::Calendar& hijri, const zelvo::model::ObservanceSet& on);

struct Job {
    Extent extent = Extent::Month;
    // One, or the year's twelve in order; laid out from the first day of the
    // week of the shown month's model.
    std::vector<zelvo::model::MonthModel> months;
    CellNotes notes;
    zelvo::Digits digits = zelvo::Digits::Western; // every number on the page, as the window writes them
};

// The job for the month a model shows, or for the year of its primary
// calendar, laid out as the model is; refused with the calendar's sentence
// when a month of that year cannot be shown.
zelvo::model::Outcome<Job> MakeJob(const zelvo::model::MonthModel& shown, Extent extent, CellNotes notes = {},
                                   zelvo::Digits digits = zelvo::Digits::Western);

// "Ramadan 1446", "March 2025", "Hijri year 1446", "Year 2025": the document's
// title and the name a saved file is offered.
QString JobTitle(const Job& job);

// The footer's sentence for a page with these months: which Hijri
// arithmetic made the dates, its shift, and how many month corrections
// touch the page (a correction sets its month's start and so the end of the
// month before: it counts when either of them is printed).
QString MethodLine(const std::vector<zelvo::model::MonthModel>& months);

} // namespace zelvo::print