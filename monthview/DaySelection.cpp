// Framing a day of the grid and making it the current day.
#include "monthview/ArabicCalendar.h"

#include "app/Module1.h"
#include "calendar/Calendar.h"

void ArabicCalendar::SelectCell(std::int16_t Index)
{
    const QString caption = lblDay[Index]->Caption();
    // A cell outside the month cannot be selected; the framed one already is.
    if (caption.isEmpty() || Index == SelectedCell)
        return;
    lblBorder[SelectedCell]->setBorderStyle(0);
    SelectedCell = Index;
    lblBorder[Index]->setBorderStyle(1);
    Module1::CurrentDay = zelvo::ToInt16(zelvo::NumberFromText(caption.toStdString()));
}

// A click anywhere in a cell: its background, its large or its small number.
void ArabicCalendar::lblBorder_Click(std::int16_t Index) { SelectCell(Index); }
void ArabicCalendar::lblDay_Click(std::int16_t Index) { SelectCell(Index); }
void ArabicCalendar::lblDay1_Click(std::int16_t Index) { SelectCell(Index); }
