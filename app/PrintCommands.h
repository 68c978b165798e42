// Print... and Save as PDF... on the window's menu.
#pragma once

#include "print/PrintJob.h"

namespace zelvo::monthview {
class ArabicCalendar;
}

namespace zelvo::app {

// Adds Print... (Ctrl+P) and Save as PDF... (Ctrl+Shift+S) to the window's
// menu. Each asks what to put on paper: the shown month, or the year of the
// primary calendar on one page or a month a page. Print shows the pages in a
// preview that sends them to a printer; Save as PDF asks for a file. `notes`
// gives the small texts written in each day's cell.
void AddPrintCommands(monthview::ArabicCalendar& window, print::CellNotes notes = {});

} // namespace zelvo::app