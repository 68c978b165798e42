// A main window opened on a chosen "today", with messages collected.
#pragma once

#include "calendar/Calendar.h"
#include "monthview/ArabicCalendar.h"
#include "support/GuiTest.h"

#include <QPointer>

#include <algorithm>

using zelvo::monthview::ArabicCalendar;

namespace testsupport {

// A day in the program's default calendars (Umm al-Qura, no shift).
inline const zelvo::model::Calendars& DefaultCalendars()
{
    static const zelvo::model::Calendars calendars;
    return calendars;
}

inline zelvo::DaySerial Serial(zelvo::CalendarKind kind, int y, int m, int d)
{
    return DefaultCalendars().of(kind).serial(y, m, d);
}

// 1 = Sunday ... 7 = Saturday.
inline int WeekdayOf(zelvo::DaySerial serial) { return static_cast<int>(zelvo::weekdayOf(serial)); }

inline zelvo::Fields FieldsOf(zelvo::CalendarKind kind, zelvo::DaySerial serial)
{
    return DefaultCalendars().of(kind).fields(serial);
}

inline zelvo::DaySerial Hijri(int y, int m, int d) { return Serial(zelvo::CalendarKind::Hijri, y, m, d); }
inline zelvo::DaySerial Gregorian(int y, int m, int d) { return Serial(zelvo::CalendarKind::Gregorian, y, m, d); }

class WindowTest : public ::testing::Test {
protected:
    // Opens the window as the program does, on the given day.
    void Open(zelvo::DaySerial today, const zelvo::model::Calendars& calendars = DefaultCalendars())
    {
        window = new ArabicCalendar(calendars, [today] { return today; });
        window->Show();
        Pump();
    }

    void TearDown() override
    {
        if (window)
            window->Unload();
        Pump();
    }

    // Shows the given month of the current primary calendar with day d
    // selected, or the month's last day when d lies beyond it.
    void ShowMonth(int y, int m, int d)
    {
        const zelvo::Calendar& primary = window->Model().primaryCalendar();
        const int day = std::min(d, primary.monthLength(y, m));
        ASSERT_TRUE(window->GoToDay(primary.serial(y, m, day)));
    }

    // The selected date in the primary calendar.
    zelvo::Fields Shown() const { return window->Model().date(); }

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
