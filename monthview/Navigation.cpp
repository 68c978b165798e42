// The commands that change the shown month or the primary calendar.
#include "monthview/ArabicCalendar.h"

#include "dialogs/frmAbout.h"
#include "dialogs/frmGetDate.h"
#include "ui/Runtime.h"

#include <QSignalBlocker>

namespace zelvo::monthview {

using zelvo::CalendarKind;
using zelvo::model::MonthModel;
using zelvo::model::Outcome;

bool ArabicCalendar::show(const Outcome<MonthModel>& next, bool pictureMayChange)
{
    if (!next) {
        // Refused: the window keeps the month it shows, and its option pair
        // says which calendar that month is in.
        const QSignalBlocker block0(optCalendarType[0]);
        const QSignalBlocker block1(optCalendarType[1]);
        optCalendarType[gregorianLayout() ? 0 : 1]->setValue(true);
        settleOptionFocus();
        ui::MsgBox(QString::fromStdString(next.error()));
        return false;
    }
    const bool relayout = next->primary() != model_.primary();
    model_ = *next;
    if (relayout) {
        ArrangeDayHeaders();
        settleOptionFocus();
    }
    FillMonth();
    if (pictureMayChange)
        LoadMonthPicture();
    return true;
}

void ArabicCalendar::cmdMonth_Click(std::int16_t Index) { show(model_.stepMonth(Index == 0 ? -1 : 1), true); }

void ArabicCalendar::cmdYear_Click(std::int16_t Index)
{
    // The month number stays, so the picture stays too.
    show(model_.stepYear(Index == 0 ? -1 : 1), false);
}

bool ArabicCalendar::GoToDay(zelvo::DaySerial day) { return show(model_.goTo(day), true); }

bool ArabicCalendar::SetCalendars(const zelvo::model::Calendars& calendars)
{
    return show(model_.withCalendars(calendars), true);
}

void ArabicCalendar::SetObservances(const zelvo::model::ObservanceSet& observances)
{
    model_ = model_.withObservances(observances);
    if (IsLoaded())
        FillMonth();
}

void ArabicCalendar::SetEvents(std::vector<zelvo::model::Event> events)
{
    events_ = std::move(events);
    // Made here, not at each fill: most events fall on no day of a month.
    eventLabels_.clear();
    for (const zelvo::model::Event& event : events_) {
        QString title = QString::fromStdString(event.title);
        if (event.minutes)
            title = QStringLiteral("%1:%2  %3")
                        .arg(*event.minutes / 60, 2, 10, QLatin1Char('0'))
                        .arg(*event.minutes % 60, 2, 10, QLatin1Char('0'))
                        .arg(title);
        eventLabels_.push_back(std::move(title));
    }
    if (IsLoaded())
        FillMonth();
}

void ArabicCalendar::cmdGotoToday_Click()
{
    // Asked for today, the watch reads the clock too, so that today's mark
    // agrees with where this goes even if a notice was missed.
    dayWatch_->Recheck();
    show(model_.goTo(markedDay(today_())), true);
}

void ArabicCalendar::dayTurned(zelvo::DaySerial oldToday, zelvo::DaySerial newToday)
{
    // Whoever had today's cell selected follows the mark: in a Gregorian
    // month a sunset does not move it, the midnight after does.
    const zelvo::TodayInForce now{newToday, dayWatch_->FromSunset()};
    const MonthModel next = model_.afterDayTurn(markedDay({oldToday, seenFromSunset_}), markedDay(now));
    seenFromSunset_ = now.fromSunset;
    const bool otherMonth = next.firstOfMonth() != model_.firstOfMonth();
    // Refilled even when the view stays: today's mark moves.
    show(next, otherMonth);
    emit TodayChanged(newToday);
}

void ArabicCalendar::optCalendarType_Click(std::int16_t Index)
{
    // The selected day stays the same day, read in the other calendar.
    show(model_.withPrimary(Index == 0 ? CalendarKind::Gregorian : CalendarKind::Hijri), true);
}

void ArabicCalendar::cmdGotoDate_Click()
{
    const auto& calendars = model_.calendars();
    auto* dialog = new dialogs::frmGetDate(calendars.gregorian, calendars.hijri, model_.primary(), model_.date(),
                                           digits_, model_.presentation().language);
    std::optional<zelvo::DaySerial> chosen;
    connect(dialog, &dialogs::frmGetDate::Chosen, this, [&chosen](zelvo::DaySerial day) { chosen = day; });
    dialog->ShowModal();
    if (chosen) {
        show(model_.goTo(*chosen), true);
    } else {
        // Cancelled: the same month, drawn and its picture read again.
        FillMonth();
        LoadMonthPicture();
    }
}

void ArabicCalendar::imgZelvoLogo_DblClick()
{
    auto* box = new dialogs::frmAbout(digits_);
    box->ShowModal();
}

} // namespace zelvo::monthview
