// A print job drawn for paper on a printer or a PDF writer: the headings of
// both calendars, the weekday headers in Arabic and English, the cells with
// the large and small day numbers, the holiday periods in green, the notes
// of each day small in its cell, and a footer naming the Hijri method.
// Drawn, not grabbed from the screen; today and the selected day are not
// marked. Places are in points (1/72 inch) from the top left of the page's
// printable area, and follow the page's size and orientation.
#pragma once

#include "calendar/Calendar.h"
#include "print/PrintJob.h"

#include <QPageLayout>
#include <QPageSize>
#include <QRectF>

#include <vector>

class QPagedPaintDevice;

namespace zelvo::print {

// A month's places: its heading, the row of weekday headers, the 6 x 7 cells.
struct MonthPlaces {
    QRectF heading;
    QRectF weekdays;
    QRectF grid;
    // The first day of the week at the right, as the window shows a Hijri
    // month; at the left for a Gregorian one.
    bool rightToLeft = true;

    // A cell of the month's sequence (0..41; cell mod 7 counts the days from
    // the first day of the week).
    QRectF cell(int logical) const;
    // The header over a column of that sequence (0..6).
    QRectF weekday(int column) const;
};

struct PagePlaces {
    QRectF heading;                  // the month's heading, or the year's
    std::vector<MonthPlaces> months; // one, or twelve in the year's order
    QRectF footer;
};

// A page with one month; a page with a year's twelve, four across on a
// landscape page and three on a portrait one, January or Muharram first at
// the left for Gregorian and at the right for Hijri.
PagePlaces MonthPage(QSizeF area, zelvo::CalendarKind primary);
PagePlaces YearPage(QSizeF area, zelvo::CalendarKind primary);

// The paper a new job gets: the default printer's, else Letter where the
// locale measures in US units and A4 elsewhere.
QPageSize DefaultPageSize();
// The layout a job is printed in: the size, landscape, margins of 10 mm.
QPageLayout PaperLayout(const QPageSize& size);

// Draws the job's pages on the device in its present page layout; false
// when the device cannot be painted on (a printer that will not open).
bool Paint(QPagedPaintDevice& device, const Job& job);

} // namespace zelvo::print