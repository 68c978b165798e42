// The crescent in the Hijri month's note: for a known month and place, the
// note's tooltip and spoken name give the conjunction (UTC and local) and each
// method's verdict, worked out after the month is drawn rather than during it.
//
// The expectations come from outside the program: the conjunctions as FCNA and
// the European Council published them, the verdicts as the authorities'
// announced month starts (calendar/data/crescent-announcements.txt) imply.
#include "Window.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cstdlib>
#include <ctime>

using zelvo::monthview::ArabicCalendar;

using namespace testsupport;
using zelvo::Digits;
using zelvo::Language;
using zelvo::Weekday;

namespace {

const zelvo::sky::Place kMakkah{21.4225, 39.8262};

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The text without its direction marks and isolates.
QString Bare(QString text)
{
    for (const char16_t mark : {u'\u200E', u'\u200F', u'\u2066', u'\u2067', u'\u2069', u'\u00A0'})
        text.remove(QChar(mark));
    return text;
}

// A rich-text tooltip as the lines it shows, bare.
QString TipText(const QString& tip)
{
    QTextDocument document;
    document.setHtml(tip);
    QStringList lines;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        lines << Bare(block.text());
    return lines.join(QLatin1Char('\n'));
}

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
        zelvo::ui::Label* note = window->lblMonth;
        // The fill itself works nothing out: the note is as it was.
        EXPECT_FALSE(note->toolTip().contains(QStringLiteral("Conjunction"))) << note->toolTip().toStdString();
        QTRY_VERIFY_WITH_TIMEOUT(note->toolTip().contains(QStringLiteral("Conjunction")), 10000);
        const QString tip = TipText(note->toolTip());
        const QString spoken = Bare(note->accessibleName());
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
    zelvo::ui::Label* note = window->lblMonth;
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

// The tooltip in the Gregorian layout with Arabic-Indic digits, laid out as a
// tooltip lays out rich text: each line in its language's direction, English
// lines from the left edge, Arabic lines against the right edge, and each
// number with its degree sign read left to right. Only positions relative to
// each other are compared: no font is assumed.
TEST_F(CrescentNote, EachLineOfTheTooltipKeepsItsOwnDirection)
{
    const struct {
        Language language;
        const char* title; // the crescent's line begins with it
        const char* north; // after the latitude
        const char* first; // the first line of the note
    } cases[] = {
        {Language::English, "Crescent of Shawwal", " N", "Ramadan: computed by Umm al-Qura"},
        {Language::Arabic, "هلال شوال", " شمالاً", "رمضان: محسوب وفق أم القرى"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        window->SetDisplay(Digits::ArabicIndic, Weekday::Saturday, c.language);
        window->optCalendarType[0]->setValue(true);
        // March 2026 touches Ramadan and Shawwal 1447, and holds 1 Shawwal.
        ASSERT_TRUE(window->GoToDay(Gregorian(2026, 3, 10)));
        QTRY_VERIFY_WITH_TIMEOUT(TipText(window->lblMonth1->toolTip()).contains(u(c.title)), 10000);
        const bool rtl = c.language == Language::Arabic;

        QTextDocument document;
        document.setHtml(window->lblMonth1->toolTip());
        document.setTextWidth(4000); // far wider than any line: short lines show where they are aligned
        document.documentLayout()->documentSize();
        ASSERT_EQ(Bare(document.firstBlock().text()), u(c.first));
        int lines = 0;
        QTextBlock titleBlock;
        for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
            const QString bare = Bare(block.text());
            if (bare.isEmpty())
                continue;
            ++lines;
            SCOPED_TRACE(bare.toStdString());
            EXPECT_EQ(block.text().at(0), QChar(rtl ? 0x200F : 0x200E));
            EXPECT_EQ(block.textDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
            ASSERT_EQ(block.layout()->lineCount(), 1); // not wrapped
            const QTextLine line = block.layout()->lineAt(0);
            const QRectF ink = line.naturalTextRect();
            if (rtl) {
                EXPECT_GT(ink.left(), line.width() / 2);
                EXPECT_NEAR(ink.right(), line.width(), 1.0);
            } else {
                EXPECT_LT(ink.left(), 1.0);
                EXPECT_LT(ink.right(), line.width() / 2);
            }
            if (bare.startsWith(u(c.title)))
                titleBlock = block;
        }
        EXPECT_GE(lines, 2 + 4 + 3); // two months' notes, the crescent's four lines, three verdicts at least
        ASSERT_TRUE(titleBlock.isValid());

        // On the crescent's first line: the title, then 21.42° N (Makkah) in
        // reading order, the degree sign to the right of its number.
        QString text = titleBlock.text();
        QTextLine line = titleBlock.layout()->lineAt(0);
        // Where a part of the line is drawn: the middle of its glyphs.
        const auto x = [&](const QString& part) {
            const auto at = text.indexOf(part);
            EXPECT_GE(at, 0) << part.toStdString();
            QRectF drawn;
            for (const QGlyphRun& run : line.glyphRuns(static_cast<int>(at), static_cast<int>(part.size())))
                drawn |= run.boundingRect();
            return drawn.center().x();
        };
        const qreal title = x(u(c.title));
        const qreal number = x(u("٢١"));
        const qreal degree = x(u("°"));
        const qreal north = x(u(c.north));
        EXPECT_GT(degree, number) << "the degree sign stands before its number";
        if (rtl) {
            EXPECT_GT(title, number);
            EXPECT_LT(north, number);
        } else {
            EXPECT_LT(title, number);
            EXPECT_GT(north, degree);
        }

        // The conjunction's date and time, 19 March 2026 01:2x UTC, in
        // reading order: the year before the time.
        const QTextBlock conjunction = titleBlock.next();
        text = conjunction.text();
        line = conjunction.layout()->lineAt(0);
        ASSERT_TRUE(Bare(text).contains(u("١٩"))) << text.toStdString();
        const qreal year = x(u("٢٠٢٦"));
        const qreal time = x(u("٠١:٢"));
        EXPECT_TRUE(rtl ? year > time : year < time) << "year at " << year << ", time at " << time;
    }
}

} // namespace
