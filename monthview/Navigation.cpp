// The commands that change the shown month or the primary calendar.
#include "monthview/ArabicCalendar.h"

#include "app/Module1.h"
#include "calendar/Calendar.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmGetDate.h"
#include "ui/Runtime.h"

#include <QSignalBlocker>

using namespace Module1;
using zelvo::CalendarKind;

void ArabicCalendar::runCommand(const std::function<void()>& command, int gregorianBefore)
{
    const std::int16_t year = CurrentYear;
    const std::int16_t month = CurrentMonth;
    const std::int16_t day = CurrentDay;
    const bool gregorian = gregorianBefore < 0 ? optCalendarType[0]->Value() : gregorianBefore == 1;
    const std::int16_t selected = SelectedCell;
    try {
        command();
    } catch (const std::exception& error) {
        // Put back the month that filled correctly before the command.
        CurrentYear = year;
        CurrentMonth = month;
        CurrentDay = day;
        if (optCalendarType[0]->Value() != gregorian) {
            const QSignalBlocker block0(optCalendarType[0]);
            const QSignalBlocker block1(optCalendarType[1]);
            optCalendarType[gregorian ? 0 : 1]->setValue(true);
            ArrangeDayHeaders();
        }
        if (SelectedCell != selected) {
            lblBorder[SelectedCell]->setBorderStyle(0);
            SelectedCell = selected;
            lblBorder[selected]->setBorderStyle(1);
        }
        try {
            FillMonth();
        } catch (...) {
        }
        ui::MsgBox(ui::ErrorText(error));
    }
}

// The day in the calendar in force becomes the shared date; all three fields
// are read before any is written, so a refused day leaves the date whole.
static void setSharedDate(zelvo::DaySerial serial)
{
    const std::int16_t year = zelvo::ToInt16(zelvo::YearOf(serial));
    const std::int16_t month = zelvo::ToInt16(zelvo::MonthOf(serial));
    const std::int16_t day = zelvo::ToInt16(zelvo::DayOf(serial));
    CurrentYear = year;
    CurrentMonth = month;
    CurrentDay = day;
}

void ArabicCalendar::cmdMonth_Click(std::int16_t Index)
{
    runCommand([this, Index] {
        if (Index == 0) {
            if (CurrentMonth == 1) {
                CurrentMonth = 12;
                CurrentYear = zelvo::Add16(CurrentYear, -1);
            } else {
                CurrentMonth = zelvo::Add16(CurrentMonth, -1);
            }
        } else {
            if (CurrentMonth == 12) {
                CurrentMonth = 1;
                CurrentYear = zelvo::Add16(CurrentYear, 1);
            } else {
                CurrentMonth = zelvo::Add16(CurrentMonth, 1);
            }
        }
        FillMonth();
        LoadMonthPicture();
    });
}

void ArabicCalendar::cmdYear_Click(std::int16_t Index)
{
    // The month number stays, so the picture stays too.
    runCommand([this, Index] {
        CurrentYear = zelvo::Add16(CurrentYear, Index == 0 ? -1 : 1);
        FillMonth();
    });
}

void ArabicCalendar::cmdGotoToday_Click()
{
    runCommand([this] {
        zelvo::SetCalendar(optCalendarType[0]->Value() ? CalendarKind::Gregorian : CalendarKind::Hijri);
        setSharedDate(zelvo::TodaySerial());
        FillMonth();
        LoadMonthPicture();
    });
}

void ArabicCalendar::optCalendarType_Click(std::int16_t Index)
{
    // The shared date still belongs to the calendar selected before the click:
    // convert it through one day serial.
    runCommand([this, Index] {
        const CalendarKind from = Index == 0 ? CalendarKind::Hijri : CalendarKind::Gregorian;
        const CalendarKind to = Index == 0 ? CalendarKind::Gregorian : CalendarKind::Hijri;
        zelvo::SetCalendar(from);
        const zelvo::DaySerial S = zelvo::MakeDaySerial(CurrentYear, CurrentMonth, CurrentDay);
        zelvo::SetCalendar(to);
        setSharedDate(S);
        ArrangeDayHeaders();
        FillMonth();
        LoadMonthPicture();
    }, Index == 0 ? 0 : 1);
}

void ArabicCalendar::cmdGotoDate_Click()
{
    runCommand([this] {
        auto* dialog = new frmGetDate(optCalendarType[0]);
        dialog->ShowModal();
        // Filled and reloaded after Cancel too.
        FillMonth();
        LoadMonthPicture();
    });
}

void ArabicCalendar::imgZelvoLogo_DblClick()
{
    auto* box = new frmAbout;
    box->ShowModal();
}
