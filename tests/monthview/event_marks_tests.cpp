// The user's events on the month grid: a day an event falls on carries a mark
// of its own (not the observances' dot), its titles in the tooltip and the
// spoken name, and a Hijri repeat's mark moves with the method and the
// corrections in force. Days without events carry none of it.
#include "monthview/Window.h"

#include "calendar/Methods.h"
#include "model/Events.h"

#include <QImage>

using namespace testsupport;
using zelvo::CalendarKind;
using zelvo::DaySerial;
using zelvo::model::Event;
using zelvo::model::Repeat;
using Mark = zelvo::monthview::DayGrid::Cell::EventMark;

namespace {

const zelvo::Calendar kGregorian = zelvo::Calendar::gregorian();

Event HijriYearly(const char* uid, const char* title, zelvo::Fields start)
{
    Event e;
    e.uid = uid;
    e.title = title;
    e.calendar = CalendarKind::Hijri;
    e.start = start;
    e.repeat.every = Repeat::HijriYearly;
    return e;
}

class EventMarks : public WindowTest {
protected:
    // The window on July 2025 in the Gregorian layout, under `calendars`.
    void OpenJuly2025(const zelvo::model::Calendars& calendars)
    {
        Open(kGregorian.serial(2025, 7, 1), calendars);
        window->optCalendarType_Click(0);
        ASSERT_TRUE(window->GoToDay(kGregorian.serial(2025, 7, 1)));
    }

    // The days of the month shown whose cells carry the events' mark.
    std::vector<DaySerial> MarkedDays() const
    {
        std::vector<DaySerial> days;
        for (int L = 0; L < 42; ++L)
            if (window->grdDays->cell(L).events != Mark::NoEvents) {
                EXPECT_TRUE(window->Model().cells()[L].inMonth) << "a blank cell is marked: L " << L;
                days.push_back(window->Model().cells()[L].serial);
            }
        return days;
    }

    int CellOf(DaySerial day) const
    {
        const auto L = window->Model().cellOf(day);
        EXPECT_TRUE(L.has_value());
        return L.value_or(0);
    }

    zelvo::ui::Label* Border(int L) const { return window->lblBorder[window->MapCell(static_cast<std::int16_t>(L))]; }
};

} // namespace

TEST_F(EventMarks, AHijriYearlyEventsMarkMovesWithTheMethodAndACorrection)
{
    // Ashura given in 1440 repeats each Hijri year: in July 2025 it falls on
    // 10 Muharram 1447 as each calendar reckons it.
    const Event ashura = HijriYearly("ashura@test", "Ashura fast", {1440, 1, 10});
    struct Case {
        const char* name;
        zelvo::model::Calendars calendars;
    };
    zelvo::model::Calendars ummAlQura;
    zelvo::model::Calendars tabular;
    tabular.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::TabularFriday);
    zelvo::model::Calendars corrected;
    // Muharram 1447 announced a day later than Umm al-Qura computes it.
    const DaySerial computed = ummAlQura.hijri.serial(1447, 1, 1);
    corrected.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::UmmAlQura, 0, {{1447, 1, computed + 1}});
    const Case cases[] = {{"Umm al-Qura", ummAlQura}, {"civil tabular", tabular}, {"corrected", corrected}};

    std::vector<DaySerial> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenJuly2025(c.calendars);
        window->SetEvents({ashura});
        const DaySerial expected = c.calendars.hijri.serial(1447, 1, 10);
        EXPECT_EQ(MarkedDays(), std::vector<DaySerial>{expected});
        seen.push_back(expected);
        window->Unload();
        Pump();
    }
    // The cases are of use only if the day differs: the correction moves it
    // a day on from Umm al-Qura's.
    EXPECT_EQ(seen[2], seen[0] + 1);
    EXPECT_NE(seen[1], seen[0]);
}

TEST_F(EventMarks, NewCalendarsInTheOpenWindowMoveTheMark)
{
    const Event ashura = HijriYearly("ashura@test", "Ashura fast", {1440, 1, 10});
    OpenJuly2025(DefaultCalendars());
    window->SetEvents({ashura});
    const DaySerial before = DefaultCalendars().hijri.serial(1447, 1, 10);
    ASSERT_EQ(MarkedDays(), std::vector<DaySerial>{before});

    zelvo::model::Calendars corrected;
    corrected.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::UmmAlQura, 0,
                                             {{1447, 1, DefaultCalendars().hijri.serial(1447, 1, 1) - 1}});
    ASSERT_TRUE(window->SetCalendars(corrected));
    EXPECT_EQ(MarkedDays(), std::vector<DaySerial>{before - 1});
    EXPECT_TRUE(window->EventTitles(before).isEmpty());
    EXPECT_EQ(window->EventTitles(before - 1), QStringList{"Ashura fast"});
}

TEST_F(EventMarks, TitlesAreInTheTooltipAndSpokenNameOfTheirDayOnly)
{
    // Two events on one day, one at a time of day, one titled in Arabic; a
    // weekly one on every Friday.
    Event dentist;
    dentist.uid = "dentist@test";
    dentist.title = "Dentist";
    dentist.start = {2025, 7, 14};
    dentist.minutes = 9 * 60 + 5;
    Event visit = dentist;
    visit.uid = "visit@test";
    visit.title = "زيارة الأهل";
    visit.minutes.reset();
    Event friday;
    friday.uid = "friday@test";
    friday.title = "Jumuah";
    friday.start = {2025, 7, 4}; // a Friday
    friday.repeat.every = Repeat::Weekly;

    OpenJuly2025(DefaultCalendars());
    window->SetEvents({dentist, visit, friday});

    const DaySerial day14 = kGregorian.serial(2025, 7, 14);
    std::vector<DaySerial> expected = {day14};
    for (int d : {4, 11, 18, 25})
        expected.push_back(kGregorian.serial(2025, 7, d));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(MarkedDays(), expected);

    const int L14 = CellOf(day14);
    const QString tip = Border(L14)->toolTip();
    EXPECT_TRUE(tip.contains("09:05  Dentist")) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("زيارة الأهل"))) << tip.toStdString();
    // Over the numbers too, which lie in front of the cell.
    EXPECT_EQ(window->lblDay[window->MapCell(static_cast<std::int16_t>(L14))]->toolTip(), tip);
    for (const QString& spoken : {Border(L14)->accessibleName(), window->grdDays->cell(L14).name}) {
        EXPECT_TRUE(spoken.contains("Dentist")) << spoken.toStdString();
        EXPECT_TRUE(spoken.contains(QStringLiteral("زيارة الأهل"))) << spoken.toStdString();
        EXPECT_FALSE(spoken.contains("Jumuah")) << spoken.toStdString();
    }
    const int L18 = CellOf(kGregorian.serial(2025, 7, 18));
    EXPECT_TRUE(window->grdDays->cell(L18).name.contains("Jumuah"));

    // Every other day of the month: no mark, no title anywhere.
    for (int L = 0; L < 42; ++L) {
        const auto& cell = window->Model().cells()[L];
        if (!cell.inMonth || std::find(expected.begin(), expected.end(), cell.serial) != expected.end())
            continue;
        for (const char* title : {"Dentist", "Jumuah"}) {
            EXPECT_FALSE(Border(L)->toolTip().contains(title)) << "L " << L;
            EXPECT_FALSE(Border(L)->accessibleName().contains(title)) << "L " << L;
        }
    }

    // Taken away, the events leave nothing behind.
    window->SetEvents({});
    EXPECT_TRUE(MarkedDays().empty());
    EXPECT_FALSE(Border(L14)->toolTip().contains("Dentist"));
    EXPECT_FALSE(Border(L14)->accessibleName().contains("Dentist"));
}

TEST_F(EventMarks, TheMarkIsDrawnInTheCornerAwayFromTheBigNumberAndIsNotTheObservanceDot)
{
    // 10 Muharram is Ashura, an observance: the day carries both marks.
    const Event ashura = HijriYearly("ashura@test", "Ashura fast", {1440, 1, 10});
    for (const bool gregorian : {false, true}) {
        SCOPED_TRACE(gregorian ? "Gregorian layout" : "Hijri layout");
        Open(kGregorian.serial(2025, 7, 1));
        window->optCalendarType_Click(gregorian ? 0 : 1);
        ASSERT_TRUE(window->GoToDay(DefaultCalendars().hijri.serial(1447, 1, 10)));
        window->SetObservances({"ashura"});
        window->SetEvents({ashura});
        Pump();
        const int L = CellOf(DefaultCalendars().hijri.serial(1447, 1, 10));
        const int unmarked = CellOf(DefaultCalendars().hijri.serial(1447, 1, 12));
        const auto& cell = window->grdDays->cell(L);
        EXPECT_EQ(cell.events, gregorian ? Mark::EventsBottomRight : Mark::EventsBottomLeft);

        // As drawn: the bottom corner of the marked cell is blue, the same
        // corner of a day without events keeps the cell's colour.
        const QImage shot = window->grab().toImage();
        const auto cornerOf = [&](int at) {
            const QRect r = window->grdDays->cell(at).rect.translated(window->grdDays->pos());
            return gregorian ? QPoint(r.right() - 4, r.bottom() - 3) : QPoint(r.left() + 4, r.bottom() - 3);
        };
        const QColor marked = shot.pixelColor(cornerOf(L));
        const QColor plain = shot.pixelColor(cornerOf(unmarked));
        EXPECT_GT(marked.blue(), 150) << marked.name().toStdString();
        EXPECT_LT(marked.red(), 60) << marked.name().toStdString();
        EXPECT_GT(plain.red(), 150) << plain.name().toStdString(); // the light yellow cell
        // The observance dot is still there, in its own top corner.
        EXPECT_NE(Border(L)->Mark(), zelvo::ui::Label::NoMark);
        window->Unload();
        Pump();
    }
}

TEST_F(EventMarks, AnEventThatCannotBeTakenMarksNothingAndTheOthersStill)
{
    Event broken = HijriYearly("broken@test", "Broken", {1447, 1, 10});
    broken.repeat.interval = 0;
    Event fine = HijriYearly("fine@test", "Fine", {1447, 1, 10});
    OpenJuly2025(DefaultCalendars());
    window->SetEvents({broken, fine});
    EXPECT_EQ(MarkedDays(), std::vector<DaySerial>{DefaultCalendars().hijri.serial(1447, 1, 10)});
    EXPECT_EQ(window->EventTitles(DefaultCalendars().hijri.serial(1447, 1, 10)), QStringList{"Fine"});
    EXPECT_TRUE(messages.messages.isEmpty());
}

// July 2025 touches two Hijri months, Muharram and Safar 1447, and the Hijri
// layout of Muharram touches June and July: yearly events in either month of
// the view are marked, those of a month the view does not touch are not.
TEST_F(EventMarks, YearlyEventsInEveryMonthTheViewTouchesAreMarked)
{
    const zelvo::model::Calendars calendars = DefaultCalendars();
    Event safar = HijriYearly("safar@test", "First of Safar", {1440, 2, 1});
    Event rabi = HijriYearly("rabi@test", "Mawlid", {1440, 3, 12});
    Event june;
    june.uid = "june@test";
    june.title = "June birthday";
    june.start = {2001, 6, 30};
    june.repeat.every = Repeat::GregorianYearly;
    Event july = june;
    july.uid = "july@test";
    july.title = "July birthday";
    july.start = {2001, 7, 31};

    OpenJuly2025(calendars);
    window->SetEvents({safar, rabi, june, july});
    const DaySerial firstOfSafar = calendars.hijri.serial(1447, 2, 1);
    ASSERT_EQ(kGregorian.fields(firstOfSafar).month, 7) << "1 Safar 1447 is no longer in July 2025";
    EXPECT_EQ(MarkedDays(), (std::vector<DaySerial>{firstOfSafar, kGregorian.serial(2025, 7, 31)}));

    // The Hijri layout on Muharram 1447, 26 June to 25 July 2025.
    window->optCalendarType_Click(1);
    ASSERT_TRUE(window->GoToDay(calendars.hijri.serial(1447, 1, 1)));
    ASSERT_EQ(kGregorian.fields(calendars.hijri.serial(1447, 1, 1)).month, 6);
    EXPECT_EQ(MarkedDays(), (std::vector<DaySerial>{kGregorian.serial(2025, 6, 30)}));
}
