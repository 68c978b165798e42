// The crescent in the Hijri month's note: for a known month and place, the
// note's tooltip and spoken name give the conjunction (UTC and local) and each
// method's verdict, worked out after the month is drawn rather than during it.
//
// The expectations come from outside the program: the conjunctions as FCNA and
// the European Council published them, the verdicts as the authorities'
// announced month starts (calendar/data/crescent-announcements.txt) imply.
#include "Window.h"

#include <QHelpEvent>
#include <QTest>

#include <cstdlib>
#include <ctime>

using namespace testsupport;
using zelvo::Digits;
using zelvo::Language;
using zelvo::Weekday;

namespace {

const zelvo::sky::Place kMakkah{21.4225, 39.8262};

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

class CrescentNote : public WindowTest {
protected:
    void SetUp() override
    {
        // Local time is the system's; Makkah's zone keeps it fixed at UTC+3.
        qputenv("TZ", "Asia/Riyadh");
        tzset();
        Open(Hijri(1447, 9, 1));
        window->SetDisplay(Digits::Western, Weekday::Saturday, Language::English);
        window->SetPlace(kMakkah);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        qunsetenv("TZ");
        tzset();
    }
};

TEST_F(CrescentNote, GivesTheConjunctionAndEachVerdictOfTheMonthShown)
{
    const struct {
        int year, month; // Hijri, shown in the Hijri layout
        const char* conjunction;
        const char* local;
        bool unified, mabims, fcna;
    } cases[] = {
        // Shawwal 1444: Diyanet and FCNA kept Eid on 21 April 2023, Indonesia on the 22nd.
        {1444, 10, "Conjunction: 20 April 2023 04:12 UTC", "20 April 2023 07:12 local time (UTC+3)", true, false, true},
        // Ramadan 1447: the conjunction hours before Makkah's sunset; only FCNA, which
        // looks to the Americas' later sunsets, begins on the 18th.
        {1447, 9, "Conjunction: 17 February 2026 12:01 UTC", "17 February 2026 15:01 local time (UTC+3)", false, false,
         true},
        // Muharram 1446: the conjunction after Makkah's midnight, so the evening is
        // 6 July 2024, whatever the calendar's 29th; Diyanet's new year was 7 July.
        {1446, 1, "Conjunction: 5 July 2024 22:5", "6 July 2024 01:5", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        ShowMonth(c.year, c.month, 1);
        ui::Label* note = window->lblMonth;
        // The fill itself works nothing out: the note is as it was.
        EXPECT_FALSE(note->toolTip().contains(QStringLiteral("Conjunction"))) << note->toolTip().toStdString();
        QTRY_VERIFY_WITH_TIMEOUT(note->toolTip().contains(QStringLiteral("Conjunction")), 10000);
        const QString tip = note->toolTip();
        const QString spoken = note->accessibleName();
        EXPECT_TRUE(tip.startsWith(QStringLiteral("computed by Umm al-Qura\n\nCrescent of "))) << tip.toStdString();
        EXPECT_TRUE(spoken.startsWith(window->Model().headings().spokenMonth.c_str())) << spoken.toStdString();
        const auto verdict = [](const char* method, bool begins) {
            return QString::fromUtf8(method) + (begins ? QStringLiteral(": the month begins the next day")
                                                       : QStringLiteral(": the month does not begin the next day"));
        };
        for (const QString& text : {tip, spoken}) {
            EXPECT_TRUE(text.contains(u(c.conjunction))) << text.toStdString();
            EXPECT_TRUE(text.contains(u(c.local))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("sunset "))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("moonset "))) << text.toStdString();
            EXPECT_TRUE(text.contains(verdict("the Unified Hijri Calendar", c.unified))) << text.toStdString();
            EXPECT_TRUE(text.contains(verdict("the MABIMS criterion", c.mabims))) << text.toStdString();
            EXPECT_TRUE(text.contains(verdict("the Fiqh Council of North America's criterion", c.fcna)))
                << text.toStdString();
        }
    }
}

TEST_F(CrescentNote, AskingForTheTooltipWorksItOutAtOnce)
{
    ShowMonth(1444, 10, 1);
    ui::Label* note = window->lblMonth;
    ASSERT_FALSE(note->toolTip().contains(QStringLiteral("Conjunction")));
    QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), note->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(note, &ask);
    EXPECT_TRUE(note->toolTip().contains(QStringLiteral("Conjunction: 20 April 2023 04:12 UTC")))
        << note->toolTip().toStdString();
}

TEST_F(CrescentNote, AHiddenWindowWaitsUntilItIsShown)
{
    window->hide();
    ShowMonth(1444, 10, 1);
    QTest::qWait(800); // past the timer: hidden, nothing is worked out
    EXPECT_FALSE(window->lblMonth->toolTip().contains(QStringLiteral("Conjunction")));
    window->Show();
    QTRY_VERIFY_WITH_TIMEOUT(window->lblMonth->toolTip().contains(QStringLiteral("Crescent of Shawwal 1444")), 10000);
}

TEST_F(CrescentNote, WaitsForTheFirstFrameHoweverLateItComes)
{
    // A start-up slower than the timer (a loaded machine, a profiler) must
    // still draw the window before it works anything out.
    auto* late = new ArabicCalendar(DefaultCalendars(), [] { return Hijri(1444, 10, 1); });
    late->SetDisplay(Digits::Western, Weekday::Saturday, Language::English);
    late->SetPlace(kMakkah);
    late->Show();
    QTest::qSleep(500); // the frame is late: the timer would be past
    QCoreApplication::processEvents();
    EXPECT_FALSE(late->lblMonth->toolTip().contains(QStringLiteral("Conjunction")))
        << late->lblMonth->toolTip().toStdString();
    QTRY_VERIFY_WITH_TIMEOUT(late->lblMonth->toolTip().contains(QStringLiteral("Crescent of Shawwal 1444")), 10000);
    late->Unload();
    Pump();
}

TEST_F(CrescentNote, ReadsOutInArabicAndFollowsTheGregorianLayout)
{
    window->SetDisplay(Digits::Western, Weekday::Saturday, Language::Arabic);
    ShowMonth(1447, 9, 1);
    QTRY_VERIFY_WITH_TIMEOUT(window->lblMonth->accessibleName().contains(u("الاقتران:")), 10000);
    const QString spoken = window->lblMonth->accessibleName();
    // Spoken names read numbers in Arabic-Indic digits; 12:01 UTC, 15:01 in Makkah.
    EXPECT_TRUE(spoken.contains(u("١٧ فبراير ٢٠٢٦ ١٢:٠١ بالتوقيت العالمي"))) << spoken.toStdString();
    EXPECT_TRUE(spoken.contains(u("١٥:٠١ بالتوقيت المحلي"))) << spoken.toStdString();
    EXPECT_TRUE(spoken.contains(u("التقويم الهجري الموحد: لا يبدأ الشهر في اليوم التالي"))) << spoken.toStdString();

    // In the Gregorian layout the note sits on the Hijri months' label and
    // gives the crescent of the Hijri month that begins in the month shown:
    // March 2026 holds 1 Shawwal 1447 (Umm al-Qura, 20 March).
    window->SetDisplay(Digits::Western, Weekday::Saturday, Language::English);
    window->optCalendarType[0]->setValue(true);
    ASSERT_TRUE(window->GoToDay(Gregorian(2026, 3, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(window->lblMonth1->toolTip().contains(QStringLiteral("Crescent of Shawwal 1447")), 10000);
    EXPECT_TRUE(window->lblMonth1->toolTip().contains(QStringLiteral("Conjunction: 19 March 2026 01:2")))
        << window->lblMonth1->toolTip().toStdString();
    EXPECT_FALSE(window->lblMonth1->toolTip().contains(QStringLiteral("Crescent of Ramadan")));
    EXPECT_TRUE(window->lblMonth->toolTip().isEmpty());
}

} // namespace
