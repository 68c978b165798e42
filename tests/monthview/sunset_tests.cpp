// The window where the Hijri date turns at sunset, its clock substituted (a
// wall clock in UTC that runs at the real pace): the watch's one timer armed
// for the sunset or the midnight, whichever comes first; at sunset today's
// mark moves to the next day and says "from sunset", as do the tray's icon
// and tooltip and the copied date; at midnight the note goes and the mark
// stays.
#include "monthview/Window.h"

#include "app/Commands.h"
#include "app/Tray.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <chrono>
#include <cstdlib>

using zelvo::monthview::ArabicCalendar;

using namespace testsupport;
using namespace std::chrono;
using zelvo::DaySerial;

namespace {

// On the equator at Greenwich, in UTC: the sun sets near 18:00 all year.
constexpr zelvo::sky::Place kPlace{0, 0};

class FakeInstant {
public:
    void Set(system_clock::time_point at)
    {
        base_ = at;
        running_.start();
    }
    system_clock::time_point Now() const { return base_ + milliseconds(running_.elapsed()); }

private:
    system_clock::time_point base_;
    QElapsedTimer running_;
};

class Sunset : public WindowTest {
protected:
    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ"))
            savedZone_ = zone;
        setenv("TZ", "UTC", 1);
    }
    void TearDown() override
    {
        tray.reset();
        WindowTest::TearDown();
        if (savedZone_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", savedZone_.c_str(), 1);
    }
    static system_clock::time_point SunsetOf(DaySerial day)
    {
        const auto set = zelvo::sky::sunset(kPlace, day);
        EXPECT_TRUE(set);
        return system_clock::time_point(duration_cast<system_clock::duration>(duration<double>(set.value_or(0))));
    }
    static system_clock::time_point MidnightAfter(DaySerial day) { return sys_days(days(day.days() + 1)); }

    // The window on a clock that turns at midnight, or at the place's sunset too.
    void Follow(bool atSunset)
    {
        const zelvo::DayTurn turn = atSunset ? zelvo::DayTurn(kPlace) : zelvo::DayTurn();
        window->SetTodayClock([this, turn] { return turn.at(clock.Now()); },
                              [this, turn] { return turn.untilNextTurn(clock.Now()); });
    }
    void OpenAt(system_clock::time_point at, bool atSunset)
    {
        clock.Set(at);
        window = new ArabicCalendar(
            DefaultCalendars(), [this] { return zelvo::LocalDayOf(clock.Now()); },
            [this] { return zelvo::TimeToNextLocalDay(clock.Now()); });
        zelvo::app::AddCopyTodayCommand(*window);
        Follow(atSunset);
        window->Show();
        Pump();
        tray = std::make_unique<zelvo::app::Tray>(*window);
        turns = std::make_unique<QSignalSpy>(window.data(), &ArabicCalendar::TodayChanged);
    }

    int CellOf(DaySerial day) const
    {
        const auto L = window->Model().cellOf(day);
        return L ? window->MapCell(static_cast<std::int16_t>(*L)) : -1;
    }
    std::vector<int> Marked() const
    {
        std::vector<int> marked;
        for (auto* day : window->lblDay)
            if (day->BorderStyle() == 1)
                marked.push_back(day->Index());
        return marked;
    }
    // The mark on the day, with the note "from sunset" on it or on no cell.
    void ExpectMark(DaySerial day, bool fromSunset) const
    {
        const int p = CellOf(day);
        ASSERT_GE(p, 0);
        EXPECT_EQ(Marked(), std::vector<int>{p});
        EXPECT_EQ(window->Watch()->FromSunset(), fromSunset);
        for (int q = 0; q < 42; ++q) {
            const bool noted = q == p && fromSunset;
            EXPECT_EQ(window->lblDay[q]->toolTip().contains("Today from sunset"), noted) << q;
            EXPECT_EQ(window->lblBorder[q]->accessibleName().endsWith(", today from sunset"), noted) << q;
        }
    }
    QString Copied() const
    {
        window->findChild<QAction*>("actCopyToday")->trigger();
        return QGuiApplication::clipboard()->text();
    }
    // The timer waits for `until`, give or take a second.
    void ExpectArmedFor(system_clock::time_point until) const
    {
        const auto left = duration_cast<milliseconds>(until - clock.Now()).count();
        EXPECT_NEAR(static_cast<double>(window->Watch()->Remaining().count()), static_cast<double>(left), 1000.0);
    }

    FakeInstant clock;
    std::unique_ptr<zelvo::app::Tray> tray;
    std::unique_ptr<QSignalSpy> turns;

private:
    std::string savedZone_;
};

TEST_F(Sunset, AtSunsetTodayIsTheNextDayFromSunsetAndAtMidnightOnlyTheNoteGoes)
{
    const DaySerial day = Gregorian(2026, 3, 10); // 21 Ramadan 1447
    const auto sunset = SunsetOf(day);
    OpenAt(sunset - milliseconds(1500), true);
    ExpectMark(day, false);
    EXPECT_EQ(window->Model().selected(), day);
    ExpectArmedFor(sunset); // the sunset, not the midnight six hours on
    EXPECT_EQ(Copied(), "الثلاثاء ٢١ رمضان ١٤٤٧ - Tuesday 10 March 2026");

    ASSERT_TRUE(turns->wait(5000)) << "the sunset passed unseen";
    EXPECT_GE(clock.Now(), sunset);
    EXPECT_EQ(turns->takeFirst().at(0).value<DaySerial>(), day + 1);
    ExpectMark(day + 1, true);
    EXPECT_EQ(window->Model().selected(), day + 1); // today was selected: it moves on
    ExpectArmedFor(MidnightAfter(day));
    const QString evening = "٢٢ رمضان ١٤٤٧ من الغروب - Tuesday 10 March 2026 (Hijri date from sunset)";
    EXPECT_EQ(Copied(), evening);
    EXPECT_EQ(tray->Icon()->toolTip(), evening);
    EXPECT_EQ(tray->Icon()->icon().pixmap(32, 32).toImage(), zelvo::app::DrawDayPage(22, 32).toImage());

    // Half a second before midnight: still the evening, the timer on midnight.
    clock.Set(MidnightAfter(day) - milliseconds(500));
    window->Watch()->Recheck();
    EXPECT_EQ(turns->count(), 0);
    ExpectArmedFor(MidnightAfter(day));
    ASSERT_TRUE(turns->wait(5000)) << "midnight passed unseen";
    EXPECT_EQ(turns->takeFirst().at(0).value<DaySerial>(), day + 1); // the same day, no longer from sunset
    ExpectMark(day + 1, false);
    EXPECT_EQ(window->Model().selected(), day + 1);
    ExpectArmedFor(SunsetOf(day + 1));
    EXPECT_EQ(Copied(), "الأربعاء ٢٢ رمضان ١٤٤٧ - Wednesday 11 March 2026");
    EXPECT_EQ(tray->Icon()->toolTip(), "الأربعاء ٢٢ رمضان ١٤٤٧ - Wednesday 11 March 2026");
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(Sunset, TheSettingSwitchedInTheEveningMovesTheMarkAtOnceEitherWay)
{
    const DaySerial day = Gregorian(2026, 3, 31); // the month's last Gregorian day
    OpenAt(SunsetOf(day) + minutes(30), false);
    ExpectMark(day, false);
    ExpectArmedFor(MidnightAfter(day));

    // A view of another day stays where it is; only the mark moves.
    window->lblBorder_Click(static_cast<std::int16_t>(CellOf(day - 3)));
    Follow(true);
    EXPECT_EQ(turns->count(), 1);
    ExpectMark(day + 1, true);
    EXPECT_EQ(window->Model().selected(), day - 3);
    ExpectArmedFor(MidnightAfter(day));

    // Go to Today goes to the Hijri date in force: the next day, marked.
    window->cmdGotoToday_Click();
    EXPECT_EQ(window->Model().selected(), day + 1);
    ExpectMark(day + 1, true);

    Follow(false);
    EXPECT_EQ(turns->count(), 2);
    ExpectMark(day, false);
    EXPECT_EQ(window->Model().selected(), day); // today was selected: it follows back
}

} // namespace
