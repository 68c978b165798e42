// The window follows the local date, with the clock substituted: across
// midnight, after a sleep (the timer's clock stood still while the wall clock
// ran on), when the clock is set; today's mark, in sight whichever day is
// selected.
#include "monthview/Window.h"

#include "calendar/FloorDiv.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <optional>

using zelvo::monthview::ArabicCalendar;

using namespace testsupport;
using std::chrono::milliseconds;
using zelvo::CalendarKind;
using zelvo::DaySerial;

namespace {

constexpr std::int64_t kDay = 24 * 3600 * 1000;

// A wall clock in milliseconds since 1970, its zone UTC, that runs at the real
// pace from where it was last set; set or jumped as a user or a sleeping
// machine would move it.
class FakeClock {
public:
    void Set(std::int64_t ms)
    {
        base_ = ms;
        running_.start();
    }
    void SetDay(DaySerial day, int h, int m, int s, int ms = 0)
    {
        Set(std::int64_t{day.days()} * kDay + ((h * 60 + m) * 60 + s) * 1000 + ms);
    }
    void Jump(std::int64_t ms) { Set(Now() + ms); }
    std::int64_t Now() const { return base_ + running_.elapsed(); }
    DaySerial Today() const { return DaySerial(static_cast<std::int32_t>(zelvo::floorDiv(Now(), kDay))); }
    milliseconds UntilNextDay() const { return milliseconds(kDay - zelvo::floorMod(Now(), kDay)); }

private:
    std::int64_t base_ = 0;
    QElapsedTimer running_;
};

class Today : public WindowTest {
protected:
    void OpenAt(DaySerial day, int h, int m, int s, int ms = 0, CalendarKind primary = CalendarKind::Hijri)
    {
        clock.SetDay(day, h, m, s, ms);
        window = new ArabicCalendar(
            DefaultCalendars(), [this] { return clock.Today(); }, [this] { return clock.UntilNextDay(); });
        window->Show();
        Pump();
        if (primary == CalendarKind::Gregorian)
            QTest::mouseClick(window->optCalendarType[0], Qt::LeftButton);
        turns = std::make_unique<QSignalSpy>(window.data(), &ArabicCalendar::TodayChanged);
    }

    // Physical cells whose big number carries today's mark.
    std::vector<int> Marked() const
    {
        std::vector<int> marked;
        for (auto* day : window->lblDay)
            if (day->BorderStyle() == 1)
                marked.push_back(day->Index());
        return marked;
    }
    // The physical cell of a day of the shown month, or -1.
    int CellOf(DaySerial day) const
    {
        const auto L = window->Model().cellOf(day);
        return L ? window->MapCell(static_cast<std::int16_t>(*L)) : -1;
    }
    void ExpectMarkOn(DaySerial day) const
    {
        const int p = CellOf(day);
        if (p < 0)
            EXPECT_TRUE(Marked().empty());
        else
            EXPECT_EQ(Marked(), std::vector<int>{p});
    }
    // The timer is armed for the next midnight of the substituted clock.
    void ExpectArmedForMidnight() const
    {
        const auto left = window->Watch()->Remaining();
        EXPECT_GE(left.count(), clock.UntilNextDay().count() - 1000);
        EXPECT_LE(left.count(), clock.UntilNextDay().count() + 1000);
    }

    FakeClock clock;
    std::unique_ptr<QSignalSpy> turns;
};

struct MidnightCase {
    const char* what;
    CalendarKind primary;
    DaySerial day;
};

TEST_F(Today, AtMidnightTheSelectedTodayMovesOnAndTheTimerIsArmedAgain)
{
    const MidnightCase cases[] = {
        {"within a Hijri month", CalendarKind::Hijri, Hijri(1448, 7, 3)},
        {"the last day of a Hijri month", CalendarKind::Hijri, Hijri(1446, 9, 29)},
        {"within a Gregorian month, mirrored layout", CalendarKind::Gregorian, Gregorian(2026, 12, 12)},
        {"the last day of a Gregorian year", CalendarKind::Gregorian, Gregorian(2026, 12, 31)},
    };
    for (const MidnightCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAt(c.day, 23, 59, 59, 500, c.primary);
        ExpectMarkOn(c.day);
        EXPECT_EQ(window->Model().selected(), c.day);
        const QString monthBefore = window->lblMonth->Caption();

        ASSERT_TRUE(turns->wait(5000)) << "midnight passed unseen";
        EXPECT_EQ(turns->takeFirst().at(0).value<DaySerial>(), c.day + 1);
        EXPECT_EQ(window->Model().selected(), c.day + 1);
        EXPECT_EQ(window->Model().primary(), c.primary);
        EXPECT_EQ(FramedCount(), 1);
        EXPECT_EQ(window->SelectedCellValue(), CellOf(c.day + 1));
        ExpectMarkOn(c.day + 1);
        // A month's last day turns into the next month, drawn as such.
        const bool sameMonth = window->Model().primaryCalendar().fields(c.day).month == window->Model().date().month;
        EXPECT_EQ(window->lblMonth->Caption() == monthBefore, sameMonth);
        ExpectArmedForMidnight();
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
        window->Unload();
        Pump();
    }
}

TEST_F(Today, AViewAwayFromTodayStaysWhereItIsAndOnlyTheMarkMoves)
{
    const DaySerial day = Hijri(1448, 7, 3);
    OpenAt(day, 23, 59, 59, 300);
    // Another day of the same month selected.
    window->lblBorder_Click(static_cast<std::int16_t>(CellOf(day + 5)));
    ASSERT_EQ(window->Model().selected(), day + 5);
    ExpectMarkOn(day); // today stays marked beside the selection
    EXPECT_NE(CellOf(day), window->SelectedCellValue());
    ASSERT_TRUE(turns->wait(5000));
    EXPECT_EQ(window->Model().selected(), day + 5);
    EXPECT_EQ(window->SelectedCellValue(), CellOf(day + 5));
    ExpectMarkOn(day + 1);

    // Another month: it stays, and holds no mark.
    ShowMonth(1446, 9, 14);
    EXPECT_TRUE(Marked().empty());
    clock.SetDay(day + 1, 23, 59, 59, 500);
    window->Watch()->Recheck(); // the clock was set: the timer follows it
    ASSERT_TRUE(turns->wait(5000));
    EXPECT_EQ(Shown().year, 1446);
    EXPECT_EQ(Shown().month, 9);
    EXPECT_EQ(Shown().day, 14);
    EXPECT_TRUE(Marked().empty());
    // Back to today: the mark is on the new today.
    window->cmdGotoToday_Click();
    EXPECT_EQ(window->Model().selected(), day + 2);
    ExpectMarkOn(day + 2);
}

TEST_F(Today, AfterASleepTheWakeNoticeBringsTheDayAndTheTimerUpToDate)
{
    const DaySerial day = Gregorian(2026, 12, 12);
    OpenAt(day, 22, 0, 0);
    ExpectArmedForMidnight(); // two hours
    // Asleep for ten hours: the wall clock ran on, the timer's clock did not.
    clock.Jump(10 * 3600 * 1000);
    QTest::qWait(100);
    EXPECT_EQ(turns->count(), 0);
    EXPECT_EQ(window->Model().selected(), day);
    // What the system's wake notice does.
    window->Watch()->Recheck();
    ASSERT_EQ(turns->count(), 1);
    EXPECT_EQ(window->Model().selected(), day + 1);
    ExpectMarkOn(day + 1);
    ExpectArmedForMidnight(); // sixteen hours now, not the two armed before
    EXPECT_GT(window->Watch()->Remaining().count(), 15 * 3600 * 1000);

    // A wake on the same day changes nothing but the timer.
    clock.Jump(3600 * 1000);
    window->Watch()->Recheck();
    EXPECT_EQ(turns->count(), 1);
    ExpectArmedForMidnight();
}

TEST_F(Today, TheClockSetToAnotherDayMovesTodayEitherWay)
{
    const DaySerial day = Hijri(1448, 7, 3);
    OpenAt(day, 12, 0, 0);
    const struct {
        const char* what;
        std::int64_t jump;
        DaySerial today;
    } steps[] = {
        {"set back a month", -30 * kDay, day - 30},
        {"set forward three days past where it was", 33 * kDay, day + 3},
        {"set within the day", 3600 * 1000, day + 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        clock.Jump(s.jump);
        window->Watch()->Recheck();
        EXPECT_EQ(window->Watch()->Today(), s.today);
        EXPECT_EQ(window->Model().selected(), s.today); // today was selected all along
        ExpectMarkOn(s.today);
        ExpectArmedForMidnight();
    }
    EXPECT_EQ(turns->count(), 2);

    // Set again with no notice at all: Go to Today reads the clock for the
    // mark too, which lands on the day it goes to.
    window->cmdMonth_Click(1);
    clock.Jump(2 * kDay);
    window->cmdGotoToday_Click();
    EXPECT_EQ(window->Model().selected(), day + 5);
    ExpectMarkOn(day + 5);
    EXPECT_EQ(turns->count(), 3);
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Where the Hijri date turns at sunset, with today substituted: after sunset
// a Gregorian month keeps today's frame on today's Gregorian day and says
// which Hijri date is in force, in the window's language; whoever had today
// selected stays there until midnight. A Hijri month marks and follows the
// next day, as before.
class SunsetToday : public WindowTest {
protected:
    void OpenOn(zelvo::TodayInForce today)
    {
        if (window)
            window->Unload();
        Pump();
        now = today;
        window = new ArabicCalendar(DefaultCalendars(), ArabicCalendar::TodayClock([this] { return now; }),
                                    [] { return milliseconds(3600 * 1000); });
        window->Show();
        Pump();
    }
    // The clock moves on: the system's notice makes the window read it.
    void Turn(zelvo::TodayInForce today)
    {
        now = today;
        window->Watch()->Recheck();
    }
    // The one big number framed as today, as a day.
    std::optional<DaySerial> MarkedDay() const
    {
        std::optional<DaySerial> marked;
        for (int L = 0; L < zelvo::model::kCells; ++L)
            if (window->lblDay[window->MapCell(static_cast<std::int16_t>(L))]->BorderStyle() == 1) {
                EXPECT_FALSE(marked) << "two cells marked";
                marked = window->Model().cells()[L].serial;
            }
        return marked;
    }
    QString TipOn(DaySerial day) const
    {
        const auto L = window->Model().cellOf(day);
        return L ? window->lblDay[window->MapCell(static_cast<std::int16_t>(*L))]->toolTip() : QString();
    }
    QString SpokenOn(DaySerial day) const
    {
        const auto L = window->Model().cellOf(day);
        return L ? window->lblBorder[window->MapCell(static_cast<std::int16_t>(*L))]->accessibleName() : QString();
    }

    zelvo::TodayInForce now;
};

TEST_F(SunsetToday, AGregorianMonthKeepsTodaysGregorianDayAndNamesTheHijriDate)
{
    const DaySerial day = Gregorian(2026, 3, 10); // 21 Ramadan 1447; the evening is 22 Ramadan's
    const struct {
        bool gregorian;
        zelvo::Language language;
        DaySerial marked; // after sunset
        const char* tip;
        const char* spoken;
    } cases[] = {
        {true, zelvo::Language::English, day, "Hijri date from sunset: 22 Ramadan 1447",
         ", Hijri date from sunset: 22 Ramadan 1447"},
        {true, zelvo::Language::Arabic, day, "التاريخ الهجري من الغروب: ٢٢ رمضان ١٤٤٧",
         "، التاريخ الهجري من الغروب: ٢٢ رمضان ١٤٤٧"},
        {false, zelvo::Language::English, day + 1, "اليوم من الغروب — Today from sunset", ", today from sunset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        OpenOn({day, false});
        window->SetDisplay(zelvo::Digits::Western, zelvo::Weekday::Saturday, c.language);
        window->optCalendarType[c.gregorian ? 0 : 1]->setValue(true);
        window->cmdGotoToday_Click();
        ASSERT_EQ(window->Model().selected(), day);
        EXPECT_EQ(MarkedDay(), day);

        Turn({day + 1, true}); // sunset
        EXPECT_EQ(MarkedDay(), c.marked);
        EXPECT_EQ(window->Model().selected(), c.marked) << "today selected follows the mark, no further";
        EXPECT_TRUE(TipOn(c.marked).startsWith(QString::fromUtf8(c.tip))) << TipOn(c.marked).toStdString();
        EXPECT_TRUE(SpokenOn(c.marked).endsWith(QString::fromUtf8(c.spoken))) << SpokenOn(c.marked).toStdString();
        window->cmdGotoToday_Click();
        EXPECT_EQ(window->Model().selected(), c.marked);

        Turn({day + 1, false}); // midnight: the note goes, the mark is on the next day in both layouts
        EXPECT_EQ(MarkedDay(), day + 1);
        EXPECT_EQ(window->Model().selected(), day + 1);
        EXPECT_FALSE(TipOn(day + 1).contains(QStringLiteral("sunset"))) << TipOn(day + 1).toStdString();
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
