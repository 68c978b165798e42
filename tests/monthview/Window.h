// A main window opened on a chosen "today", with messages collected.
#pragma once

#include "app/Module1.h"
#include "calendar/Calendar.h"
#include "monthview/ArabicCalendar.h"
#include "support/GuiTest.h"

#include <QPointer>

namespace testsupport {

inline zelvo::DaySerial Serial(zelvo::CalendarKind kind, int y, int m, int d)
{
    const zelvo::CalendarKind saved = zelvo::CurrentCalendar();
    zelvo::SetCalendar(kind);
    const zelvo::DaySerial s = zelvo::MakeDaySerial(y, m, d);
    zelvo::SetCalendar(saved);
    return s;
}

inline zelvo::DaySerial Hijri(int y, int m, int d) { return Serial(zelvo::CalendarKind::Hijri, y, m, d); }
inline zelvo::DaySerial Gregorian(int y, int m, int d) { return Serial(zelvo::CalendarKind::Gregorian, y, m, d); }

class WindowTest : public ::testing::Test {
protected:
    // Opens the window as the program does, on the given day.
    void Open(zelvo::DaySerial today)
    {
        zelvo::SetHijriVariant(zelvo::HijriVariant::UmmAlQura, 0);
        zelvo::SetTodayProvider([today] { return today; });
        window = new ArabicCalendar;
        window->Show();
        Pump();
    }

    void TearDown() override
    {
        if (window)
            window->Unload();
        Pump();
        zelvo::SetTodayProvider({});
    }

    // Shows the given month of the current primary calendar with day d selected.
    void ShowMonth(int y, int m, int d)
    {
        Module1::CurrentYear = static_cast<std::int16_t>(y);
        Module1::CurrentMonth = static_cast<std::int16_t>(m);
        Module1::CurrentDay = static_cast<std::int16_t>(d);
        window->FillMonth();
    }

    // Big and small numbers of logical cell L.
    QString Day(int L) const { return window->lblDay[window->MapCell(static_cast<std::int16_t>(L))]->Caption(); }
    QString Day1(int L) const { return window->lblDay1[window->MapCell(static_cast<std::int16_t>(L))]->Caption(); }

    int FramedCount() const
    {
        int n = 0;
        for (auto* border : window->lblBorder)
            n += border->BorderStyle() == 1;
        return n;
    }

    // The big number of the one framed cell, or -1.
    int FramedDay() const
    {
        for (auto* border : window->lblBorder)
            if (border->BorderStyle() == 1)
                return window->lblDay[border->Index()]->Caption().toInt();
        return -1;
    }

    MessageCatcher messages;
    QPointer<ArabicCalendar> window;
};

} // namespace testsupport
