// Pages for paper, read back as a reader of the PDF meets them: the text
// through poppler's pdftotext, the colours through a page drawn by pdftoppm
// at the places where the model says the holidays are.
#include "print/Pages.h"
#include "print/PdfFile.h"
#include "print/PrintJob.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

using zelvo::CalendarKind;
using zelvo::model::Calendars;
using zelvo::model::MonthModel;
using zelvo::print::Extent;

const QString kArabicWeekdays[] = {"السبت", "الاحد", "الاثنين", "الثلاثاء", "الاربعاء", "الخميس", "الجمعه"};
const QString kEnglishWeekdays[] = {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"};
const QString kHijriMonths[] = {"محرم", "صفر",   "ربيع الأول", "ربيع الآخر", "جمادى الأولى", "جمادى الآخرة",
                                "رجب",  "شعبان", "رمضان",      "شوال",       "ذو القعدة",    "ذو الحجة"};
const QString kGregorianMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

MonthModel Month(CalendarKind primary, int year, int month, const Calendars& calendars = {})
{
    auto opened = MonthModel::open(calendars, primary, calendars.of(primary).serial(year, month, 1));
    EXPECT_TRUE(opened) << opened.error();
    return *opened;
}

zelvo::print::Job Job(const MonthModel& shown, Extent extent, zelvo::print::CellNotes notes = {})
{
    auto job = zelvo::print::MakeJob(shown, extent, std::move(notes));
    EXPECT_TRUE(job) << job.error();
    return *job;
}

QString Tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString() << " did not end";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Paper : public testing::Test {
protected:
    QString Write(const zelvo::print::Job& job, const QString& name = QStringLiteral("out.pdf"))
    {
        const QString path = dir.filePath(name);
        QString why;
        EXPECT_TRUE(zelvo::print::WritePdf(job, path, &why)) << why.toStdString();
        return path;
    }

    // The text of each page as a reader copies it: the letters Arabic
    // presentation forms stand for, without the direction marks pdftotext adds.
    QStringList Pages(const QString& pdf)
    {
        QString text = Tool(QStringLiteral(ZELVO_PDFTOTEXT), {pdf, QStringLiteral("-")});
        text = text.normalized(QString::NormalizationForm_KC);
        text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202E]")));
        QStringList pages = text.split(QLatin1Char('\f'));
        pages.removeLast(); // after the last page's form feed
        return pages;
    }

    // One page drawn at `dpi`.
    QImage Picture(const QString& pdf, int page, int dpi)
    {
        const QString stem = dir.filePath(QStringLiteral("page"));
        Tool(QStringLiteral(ZELVO_PDFTOPPM), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                              QString::number(page), QStringLiteral("-l"), QString::number(page),
                                              QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
        QImage image(stem + QStringLiteral(".png"));
        EXPECT_FALSE(image.isNull());
        return image.convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir dir;
};

// The words of a page, one by one: numbers stand alone, names are found inside lines.
QStringList Words(const QString& page)
{
    return page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// What a patch of a cell shows most: its colour as the share of pixels
// near each of the cell colours.
enum class Fill { Green, Yellow, White, Other };
const char* Name(Fill f)
{
    switch (f) {
    case Fill::Green: return "green";
    case Fill::Yellow: return "light yellow";
    case Fill::White: return "white";
    case Fill::Other: break;
    }
    return "something else";
}

Fill FillOf(const QImage& image, const QRectF& patch)
{
    int green = 0, yellow = 0, white = 0, all = 0;
    const auto near = [](QRgb c, int r, int g, int b) {
        return std::abs(qRed(c) - r) < 40 && std::abs(qGreen(c) - g) < 40 && std::abs(qBlue(c) - b) < 40;
    };
    for (int y = qRound(patch.top()); y <= qRound(patch.bottom()); ++y) {
        for (int x = qRound(patch.left()); x <= qRound(patch.right()); ++x) {
            const QRgb c = image.pixel(x, y);
            ++all;
            green += near(c, 0, 192, 0);
            yellow += near(c, 255, 255, 192);
            white += near(c, 255, 255, 255) && !near(c, 255, 255, 192);
        }
    }
    if (green * 10 > all * 9)
        return Fill::Green;
    if (yellow * 10 > all * 9)
        return Fill::Yellow;
    if (white * 10 > all * 9)
        return Fill::White;
    return Fill::Other;
}

// Checks every cell of a month drawn at `places` on the picture: green where
// the model has a holiday, light yellow on the other days, white on the
// cells outside the month. The patch lies between the small number at the
// top of a cell and the large one at its foot.
void ExpectCellColours(const QImage& image, int dpi, const QPointF& origin, const zelvo::print::MonthPlaces& places,
                       const MonthModel& month)
{
    const double k = dpi / 72.0;
    for (int L = 0; L < zelvo::model::kCells; ++L) {
        const zelvo::model::Cell& cell = month.cells()[L];
        const QRectF r = places.cell(L);
        const QRectF patch((origin.x() + r.x() + r.width() * 0.35) * k, (origin.y() + r.y() + r.height() * 0.37) * k,
                           r.width() * 0.3 * k, r.height() * 0.12 * k);
        const Fill expected = !cell.inMonth ? Fill::White : cell.holiday ? Fill::Green : Fill::Yellow;
        EXPECT_STREQ(Name(FillOf(image, patch)), Name(expected))
            << "cell " << L << " of " << month.headings().month << " " << month.headings().year << ", day "
            << cell.primaryDay;
    }
}

// The printable area's top left on the page, in points.
QPointF Origin()
{
    return zelvo::print::PaperLayout(zelvo::print::DefaultPageSize()).paintRect(QPageLayout::Point).topLeft();
}
QSizeF Area()
{
    return zelvo::print::PaperLayout(zelvo::print::DefaultPageSize()).paintRect(QPageLayout::Point).size();
}

TEST_F(Paper, MonthPageCarriesBothCalendarsHeadingsDaysAndTheMethod)
{
    const struct {
        MonthModel month;
        QStringList headings;
        int days;
    } cases[] = {
        // Ramadan 1446 is 1 to 29 March 2025.
        {Month(CalendarKind::Hijri, 1446, 9), {"رمضان", "1446", "March 2025"}, 29},
        // March 2025 is 1 Ramadan to 2 Shawwal 1446.
        {Month(CalendarKind::Gregorian, 2025, 3), {"March 2025", "رمضان", "شوال", "1446"}, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headings.join(' ').toStdString());
        ASSERT_EQ(c.month.monthLength(), c.days);
        const QStringList pages = Pages(Write(Job(c.month, Extent::Month)));
        ASSERT_EQ(pages.size(), 1);
        const QString& page = pages.front();
        const QStringList words = Words(page);
        for (const QString& heading : c.headings)
            EXPECT_TRUE(page.contains(heading)) << heading.toStdString() << " in\n" << page.toStdString();
        for (int w = 0; w < 7; ++w) {
            EXPECT_TRUE(page.contains(kArabicWeekdays[w])) << kArabicWeekdays[w].toStdString();
            EXPECT_EQ(words.count(kEnglishWeekdays[w]), 1) << kEnglishWeekdays[w].toStdString();
        }
        EXPECT_TRUE(
            page.contains("Hijri dates from the Umm al-Qura calendar as published; no month corrections applied."));
        // Every day's two numbers, and no others: a number appears as often
        // as the model's cells hold it.
        std::map<QString, int> expected;
        for (const zelvo::model::Cell& cell : c.month.cells()) {
            if (cell.inMonth) {
                ++expected[QString::number(cell.primaryDay)];
                ++expected[QString::number(cell.secondaryDay)];
            }
        }
        for (int d = 1; d <= 31; ++d)
            EXPECT_EQ(words.count(QString::number(d)), expected[QString::number(d)]) << "day " << d;
        EXPECT_EQ(expected["30"], 0 + (c.days == 31)); // Ramadan 1446 and March 2025 each hold one 30th at most
    }
}

TEST_F(Paper, FooterNamesTheMethodShiftAndCorrections)
{
    const zelvo::Calendar gregorian = zelvo::Calendar::gregorian();
    Calendars corrected;
    corrected.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::TabularFriday, 1,
                                             {zelvo::MonthStart{1446, 9, gregorian.serial(2025, 3, 1)},
                                              zelvo::MonthStart{1446, 10, gregorian.serial(2025, 3, 30)}});
    Calendars shifted;
    shifted.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::TabularThursday, -2);
    const struct {
        Calendars calendars;
        QString says;
    } cases[] = {
        {corrected, "Hijri dates from the civil tabular calendar, every date moved by +1 day; 2 month "
                    "corrections applied."},
        {shifted, "Hijri dates from the tabular calendar of the Thursday epoch, every date moved by -2 days; "
                  "no month corrections applied."},
    };
    for (const auto& c : cases) {
        const QString page =
            Pages(Write(Job(Month(CalendarKind::Hijri, 1446, 9, c.calendars), Extent::Month))).value(0);
        EXPECT_TRUE(page.simplified().contains(c.says)) << page.toStdString();
    }
}

TEST_F(Paper, MonthPageIsGreenOnTheHolidaysOnly)
{
    // Ramadan 1446 has its holidays on the 25th to the 29th; March 2025 on
    // 25 March to 3 April's part of it, and the month of Dhu al-Hijjah its own.
    for (const MonthModel& month : {Month(CalendarKind::Hijri, 1446, 9), Month(CalendarKind::Gregorian, 2025, 3),
                                    Month(CalendarKind::Hijri, 1446, 12)}) {
        SCOPED_TRACE(month.headings().month + " " + month.headings().year);
        const QString pdf = Write(Job(month, Extent::Month));
        const int dpi = 60;
        ExpectCellColours(Picture(pdf, 1, dpi), dpi, Origin(),
                          zelvo::print::MonthPage(Area(), month.primary()).months.front(), month);
    }
    // The holidays the brief names are there to be seen.
    const MonthModel ramadan = Month(CalendarKind::Hijri, 1446, 9);
    for (int d = 1; d <= 29; ++d)
        EXPECT_EQ(ramadan.cells()[ramadan.firstCell() + d - 1].holiday, d >= 25) << d;
}

TEST_F(Paper, YearOnOnePageHasEveryMonthAndItsHolidays)
{
    for (const CalendarKind primary : {CalendarKind::Hijri, CalendarKind::Gregorian}) {
        const MonthModel shown = primary == CalendarKind::Hijri ? Month(primary, 1446, 9) : Month(primary, 2025, 3);
        const zelvo::print::Job job = Job(shown, Extent::YearOnOnePage);
        ASSERT_EQ(job.months.size(), 12u);
        const QString pdf = Write(job);
        const QStringList pages = Pages(pdf);
        ASSERT_EQ(pages.size(), 1);
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(job.months[m].date().month, m + 1);
            EXPECT_TRUE(pages[0].contains(kHijriMonths[m])) << kHijriMonths[m].toStdString();
            EXPECT_TRUE(pages[0].contains(kGregorianMonths[m])) << kGregorianMonths[m].toStdString();
        }
        // The other calendar's years in the window's order, the earlier first.
        EXPECT_TRUE(pages[0].contains(primary == CalendarKind::Hijri ? "2024 / 2025" : "1446 / 1447"))
            << pages[0].toStdString();
        EXPECT_EQ(Words(pages[0]).count("Sat"), 12);
        EXPECT_TRUE(pages[0].contains("Umm al-Qura"));

        const int dpi = 110;
        const QImage picture = Picture(pdf, 1, dpi);
        const zelvo::print::PagePlaces places = zelvo::print::YearPage(Area(), primary);
        for (int m = 0; m < 12; ++m)
            ExpectCellColours(picture, dpi, Origin(), places.months[m], job.months[m]);
    }
}

TEST_F(Paper, YearAMonthAPageHasTwelvePagesInOrder)
{
    for (const CalendarKind primary : {CalendarKind::Hijri, CalendarKind::Gregorian}) {
        const MonthModel shown = primary == CalendarKind::Hijri ? Month(primary, 1446, 1) : Month(primary, 2025, 12);
        const zelvo::print::Job job = Job(shown, Extent::YearMonthAPage);
        const QString pdf = Write(job);
        const QStringList pages = Pages(pdf);
        ASSERT_EQ(pages.size(), 12);
        const QString* names = primary == CalendarKind::Hijri ? kHijriMonths : kGregorianMonths;
        for (int m = 0; m < 12; ++m) {
            // Each page has its own month of the primary calendar, and no other:
            // the other calendar's names are in the other language.
            for (int other = 0; other < 12; ++other)
                EXPECT_EQ(pages[m].contains(names[other]), other == m) << "page " << m + 1 << ", month " << other + 1;
        }
        // The page of the Eid al-Adha holidays: Dhu al-Hijjah, or June 2025.
        const int page = primary == CalendarKind::Hijri ? 12 : 6;
        const int dpi = 60;
        ExpectCellColours(Picture(pdf, page, dpi), dpi, Origin(),
                          zelvo::print::MonthPage(Area(), primary).months.front(), job.months[page - 1]);
    }
}

TEST_F(Paper, NotesAreWrittenInTheirCellsWhereThereIsRoom)
{
    const MonthModel ramadan = Month(CalendarKind::Hijri, 1446, 9);
    const zelvo::DaySerial qadr = ramadan.firstOfMonth() + 26;
    const zelvo::print::CellNotes notes = [qadr](zelvo::DaySerial day) {
        return day == qadr ? std::vector<QString>{"Laylat al-Qadr", "ليلة القدر"} : std::vector<QString>{};
    };
    const QString month = Pages(Write(Job(ramadan, Extent::Month, notes))).value(0);
    EXPECT_TRUE(month.contains("Laylat al-Qadr")) << month.toStdString();
    EXPECT_TRUE(month.contains("ليلة القدر")) << month.toStdString();
    // A page of its own for each month has the room too; the year on one page has not.
    EXPECT_TRUE(Pages(Write(Job(ramadan, Extent::YearMonthAPage, notes))).value(8).contains("Laylat al-Qadr"));
    EXPECT_FALSE(Pages(Write(Job(ramadan, Extent::YearOnOnePage, notes))).value(0).contains("Laylat"));
}

TEST_F(Paper, AFailedWriteLeavesNothing)
{
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const zelvo::print::Job job = Job(Month(CalendarKind::Hijri, 1446, 9), Extent::Month);
    for (const QString& name : {QStringLiteral("plain/out.pdf"), QStringLiteral("folder")}) {
        SCOPED_TRACE(name.toStdString());
        QString why;
        EXPECT_FALSE(zelvo::print::WritePdf(job, dir.filePath(name), &why));
        EXPECT_TRUE(why.startsWith("Could not write " + dir.filePath(name) + ": ")) << why.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({"folder", "plain"}));
        EXPECT_TRUE(QDir(dir.filePath("folder")).isEmpty());
    }
    // A file that is there is replaced whole.
    QFile old(dir.filePath("old.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a PDF at all, and longer than nothing");
    old.close();
    EXPECT_EQ(Pages(Write(job, "old.pdf")).size(), 1);
}

TEST_F(Paper, TheFirstAndLastYearsGoOnPaper)
{
    const struct {
        CalendarKind primary;
        int year;
    } cases[] = {{CalendarKind::Hijri, 1},
                 {CalendarKind::Hijri, 9999},
                 {CalendarKind::Gregorian, 1},
                 {CalendarKind::Gregorian, 9999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const zelvo::print::Job job = Job(Month(c.primary, c.year, 6), Extent::YearOnOnePage);
        ASSERT_EQ(job.months.size(), 12u);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(job.months[m].date(), (zelvo::Fields{c.year, m + 1, 1}));
        const QStringList pages = Pages(Write(job));
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(Words(pages[0]).contains(QStringLiteral("%1").arg(c.year, 4, 10, QLatin1Char('0'))))
            << pages[0].toStdString();
    }
}

// Paper shows what the window shows at the ends of the range: a day the
// other calendar does not have has no small number, no green and no name of
// a month that does not exist; no year 0, below 0 or above 9999 appears.
TEST_F(Paper, DaysTheOtherCalendarDoesNotHaveHaveNoOtherDateOnPaper)
{
    const struct {
        MonthModel month;
        Extent extent;
        QStringList has;
        QStringList hasNot;
    } cases[] = {
        // Before 1 Muharram AH 1 (19 July 622): once "ذو القعدة / ذو الحجة 0000" with green Eid days.
        {Month(CalendarKind::Gregorian, 622, 6), Extent::Month, {"June 0622"}, {"0000", "ذو", "-0"}},
        {Month(CalendarKind::Gregorian, 622, 7), Extent::Month, {"July 0622", "محرم", "0001"}, {"0000", "ذو", "-0"}},
        {Month(CalendarKind::Gregorian, 622, 7), Extent::YearOnOnePage, {"0622", "0001"}, {"0000", "/ 0001", "-0"}},
        // After 31 December 9999: once Gregorian year 10322.
        {Month(CalendarKind::Hijri, 9999, 12), Extent::Month, {"ذو الحجة", "9999"}, {"10322", "January", "December"}},
        {Month(CalendarKind::Hijri, 9999, 6), Extent::YearOnOnePage, {"9999"}, {"10321", "10322", "January"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.has.join(' ').toStdString());
        const zelvo::print::Job job = Job(c.month, c.extent);
        const QString pdf = Write(job);
        const QString page = Pages(pdf).value(0);
        for (const QString& text : c.has)
            EXPECT_TRUE(page.contains(text)) << text.toStdString() << " in\n" << page.toStdString();
        for (const QString& text : c.hasNot)
            EXPECT_FALSE(page.contains(text)) << text.toStdString() << " in\n" << page.toStdString();
        if (c.extent != Extent::Month)
            continue;
        // The small numbers are only those of days the other calendar has.
        std::map<QString, int> expected;
        for (const zelvo::model::Cell& cell : c.month.cells()) {
            if (cell.inMonth)
                ++expected[QString::number(cell.primaryDay)];
            if (cell.secondaryShown)
                ++expected[QString::number(cell.secondaryDay)];
        }
        const QStringList words = Words(page);
        for (int d = 1; d <= 31; ++d)
            EXPECT_EQ(words.count(QString::number(d)), expected[QString::number(d)]) << "day " << d;
        const int dpi = 60;
        ExpectCellColours(Picture(pdf, 1, dpi), dpi, Origin(),
                          zelvo::print::MonthPage(Area(), c.month.primary()).months.front(), c.month);
    }
}

TEST(PaperPlaces, HijriRunsRightToLeftGregorianLeftToRightOnEitherOrientation)
{
    const QSizeF landscape = Area();
    const QSizeF portrait = landscape.transposed();
    for (const QSizeF area : {landscape, portrait}) {
        for (const CalendarKind primary : {CalendarKind::Hijri, CalendarKind::Gregorian}) {
            SCOPED_TRACE(testing::Message() << (primary == CalendarKind::Hijri ? "Hijri " : "Gregorian ")
                                            << area.width() << " x " << area.height());
            const bool hijri = primary == CalendarKind::Hijri;
            const QRectF page(QPointF(0, 0), area);
            const zelvo::print::PagePlaces month = zelvo::print::MonthPage(area, primary);
            const zelvo::print::PagePlaces year = zelvo::print::YearPage(area, primary);
            ASSERT_EQ(month.months.size(), 1u);
            ASSERT_EQ(year.months.size(), 12u);
            EXPECT_TRUE(page.contains(month.footer) && page.contains(year.footer));
            for (const zelvo::print::PagePlaces* places : {&month, &year}) {
                EXPECT_LE(places->heading.bottom(), places->months.front().weekdays.top() + 0.01);
                for (const zelvo::print::MonthPlaces& m : places->months) {
                    // Saturday, the first of the week, at the right of a Hijri month.
                    EXPECT_EQ(m.cell(0).center().x() > m.cell(6).center().x(), hijri);
                    for (int L = 0; L < zelvo::model::kCells; ++L) {
                        const QRectF cell = m.cell(L);
                        EXPECT_TRUE(page.contains(cell)) << L;
                        EXPECT_LT(cell.bottom(), places->footer.top()) << L;
                        EXPECT_DOUBLE_EQ(cell.x(), m.weekday(L % 7).x()) << L; // under its header
                        EXPECT_GT(cell.top(), m.weekday(L % 7).bottom()) << L;
                        if (L % 7 != 6) {
                            EXPECT_FALSE(cell.intersects(m.cell(L + 1))) << L;
                        }
                        if (L + 7 < zelvo::model::kCells) {
                            EXPECT_LT(cell.bottom(), m.cell(L + 7).top()) << L;
                        }
                    }
                }
            }
            // The year's months in rows of four on a landscape page, three on
            // a portrait one; the first at the right of a Hijri year.
            const int across = area.width() > area.height() ? 4 : 3;
            for (int m = 0; m + 1 < 12; ++m) {
                const QRectF a = year.months[m].grid;
                const QRectF b = year.months[m + 1].grid;
                EXPECT_FALSE(a.intersects(b)) << m;
                if ((m + 1) % across == 0) {
                    EXPECT_LT(a.bottom(), year.months[m + 1].heading.top()) << m;
                } else {
                    EXPECT_EQ(a.center().x() > b.center().x(), hijri) << m;
                }
            }
        }
    }
}

TEST(PaperSize, IsLetterWhereTheLocaleMeasuresInUsUnitsAndA4Elsewhere)
{
    // Without a printer (the tests have none) the locale decides.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a default printer decides the paper here";
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(zelvo::print::DefaultPageSize().id(), QPageSize::Letter);
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
    EXPECT_EQ(zelvo::print::DefaultPageSize().id(), QPageSize::A4);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(zelvo::print::DefaultPageSize().id(), QPageSize::A4);
    QLocale::setDefault(QLocale::c());
}

} // namespace
