// Month and year steps, today, the calendar switch, the go-to-date command
// and the month pictures.
#include "monthview/Window.h"

#include "dialogs/frmGetDate.h"
#include "ui/Runtime.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

using zelvo::dialogs::frmGetDate;

using namespace testsupport;
using zelvo::CalendarKind;

namespace {

// Builds the picture file name for a month in the application's directory, so month 9 gives
// "image9.bmp" there and month 12 gives "image12.bmp".
QString PicturePath(int month) { return zelvo::ui::App::Path() + QStringLiteral("/image%1.bmp").arg(month); }

// Writes a small BMP of one solid colour, so the top-left pixel read by PictureShown tells which
// month's file is on screen and whether it was written before or after the last load.
void WritePicture(int month, QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB888);
    image.fill(colour);
    // ASSERT_TRUE in a void helper returns only from the helper, and the failure is still recorded
    // for the test.
    ASSERT_TRUE(image.save(PicturePath(month), "BMP"));
}

// Writes the given bytes as the month's picture file, so a file that is not a valid BMP can be
// planted; an empty array leaves an empty file.
void WriteBytes(int month, const QByteArray& bytes)
{
    QFile file(PicturePath(month));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test starts with the window open on 14 Ramadan 1446, Hijri primary, and with no month
// pictures on disk.
class Navigation : public WindowTest {
protected:
    void SetUp() override
    {
        // Pictures are removed before Open so a file left by an earlier test cannot be loaded when
        // the window opens.
        RemovePictures();
        Open(Hijri(1446, 9, 14));
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        // Removed again after the base teardown, so no test leaves a picture for the next one.
        RemovePictures();
    }
    static void RemovePictures()
    {
        for (int m = 1; m <= 12; ++m)
            QFile::remove(PicturePath(m));
    }
    // Returns an invalid QColor when no picture is set; otherwise returns the colour of pixel (0,
    // 0), which matches the colour WritePicture filled.
    QColor PictureShown() const
    {
        const QPixmap pm = window->imgMonthPicture->Picture();
        return pm.isNull() ? QColor() : pm.toImage().pixelColor(0, 0);
    }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Checks year, month and day separately so a failure names the field that differs.
    void Date(int y, int m, int d) const
    {
        EXPECT_EQ(Shown().year, y);
        EXPECT_EQ(Shown().month, m);
        EXPECT_EQ(Shown().day, d);
    }
};

// Runs the same steps in both calendars with the same numbers, since ShowMonth and Date work in
// fields of the current primary calendar: month 12 forward becomes month 1 of the next year, month
// 1 back becomes 12 of the previous year, and the day of month is kept.
TEST_F(Navigation, MonthAndYearStepsWrapAcrossYearEnds)
{
    for (bool gregorian : {false, true}) {
        SCOPED_TRACE(gregorian ? "Gregorian" : "Hijri");
        // Index 0 of optCalendarType is Gregorian and index 1 is Hijri, as everywhere in these
        // tests.
        window->optCalendarType[gregorian ? 0 : 1]->setValue(true);
        ShowMonth(1440, 12, 5);
        Click(window->cmdMonth[1]);
        Date(1441, 1, 5);
        Click(window->cmdMonth[0]);
        Date(1440, 12, 5);
        ShowMonth(1440, 1, 5);
        Click(window->cmdMonth[0]);
        Date(1439, 12, 5);
        // From 1439/12, one year on gives 1440/12, and then two years back give 1438/12.
        Click(window->cmdYear[1]);
        Date(1440, 12, 5);
        Click(window->cmdYear[0]);
        Click(window->cmdYear[0]);
        Date(1438, 12, 5);
        EXPECT_EQ(window->lblYear->Caption(), QStringLiteral("1438"));
        EXPECT_EQ(FramedDay(), 5);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Navigation, YearStepKeepsThePictureMonthStepReloadsIt)
{
    WritePicture(9, Qt::red);
    // Opening on 14 Ramadan makes today month 9, so image9.bmp is the file expected.
    Click(window->cmdGotoToday); // Ramadan: picture 9 is read
    EXPECT_EQ(PictureShown(), QColor(Qt::red));
    // The file now holds a different colour, so a fresh read shows blue and a kept picture still
    // shows red.
    WritePicture(9, Qt::blue);
    Click(window->cmdYear[1]);
    EXPECT_EQ(PictureShown(), QColor(Qt::red)); // not read again
    Click(window->cmdMonth[1]);                 // month 10: no file, the picture stays
    EXPECT_EQ(PictureShown(), QColor(Qt::red));
    Click(window->cmdMonth[0]); // month 9 again: read afresh
    EXPECT_EQ(PictureShown(), QColor(Qt::blue));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// After a valid picture is shown, each unreadable month-4 file must leave that picture in place
// and raise no message box.
TEST_F(Navigation, BrokenPicturesAreIgnored)
{
    WritePicture(3, Qt::green);
    ShowMonth(1446, 3, 1);
    // Loaded explicitly so month 3's green picture is the starting point for every broken case.
    window->LoadMonthPicture();
    ASSERT_EQ(PictureShown(), QColor(Qt::green));

    // The first 40 bytes of a valid 64x64 BMP: a header with no pixel data after it.
    QByteArray truncated;
    {
        QImage image(64, 64, QImage::Format_RGB888);
        image.fill(Qt::yellow);
        image.save(PicturePath(4), "BMP");
        QFile f(PicturePath(4));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        truncated = f.read(40);
    }
    // A BMP header that asks for a picture of 2^31 x 2^31 pixels.
    QByteArray huge("BM");
    // "BM" and these 12 bytes make up the 14-byte BMP file header, and the hex bytes that follow
    // form the info header.
    huge += QByteArray(12, '\0');
    huge += QByteArray::fromHex("28000000ffffff7fffffff7f01001800000000000000000000000000000000000000000000000000");
    // Four inputs: an empty file, a truncated file, plain text and an oversized header.
    const QByteArray broken[] = {QByteArray(), truncated, QByteArray("not a picture at all"), huge};
    for (const QByteArray& bytes : broken) {
        WriteBytes(4, bytes);
        Click(window->cmdMonth[1]); // to month 4
        EXPECT_EQ(PictureShown(), QColor(Qt::green));
        // Stepping back to month 3 each time makes the next forward step enter month 4 afresh, so
        // the new file contents are read.
        Click(window->cmdMonth[0]);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Navigation, NoPicturesLeaveAnEmptyFrame)
{
    // Moves away first so Go to Today really changes month, and still finds no picture to load.
    Click(window->cmdMonth[1]);
    Click(window->cmdGotoToday);
    EXPECT_TRUE(window->imgMonthPicture->Picture().isNull());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Navigation, TodayInEitherPrimaryCalendar)
{
    ShowMonth(1400, 2, 3);
    Click(window->cmdGotoToday);
    Date(1446, 9, 14);
    EXPECT_EQ(FramedDay(), 14);
    // The switch converts today's day to Gregorian, so Go to Today must then land on the Gregorian
    // fields of the same day.
    window->optCalendarType[0]->setValue(true);
    ShowMonth(1999, 1, 1);
    Click(window->cmdGotoToday);
    Date(2025, 3, 14); // 14 Ramadan 1446 is 14 March 2025
    EXPECT_EQ(window->lblMonth->Caption(), QStringLiteral("March"));
    EXPECT_EQ(FramedDay(), 14);
}

// A starting date in the primary calendar named by fromGregorian.
struct SwitchCase {
    bool fromGregorian;
    int y, m, d;
};

TEST_F(Navigation, SwitchingCalendarsConvertsTheDateBothWays)
{
    const SwitchCase cases[] = {
        {false, 1446, 9, 14}, {false, 1, 1, 1},     {false, 1300, 1, 1}, {false, 1600, 12, 29},
        {false, 9000, 6, 15}, {true, 2025, 3, 1},   {true, 622, 7, 19},  {true, 1900, 2, 28},
        {true, 2000, 2, 29},  {true, 9600, 12, 31}, {true, 700, 1, 1},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "/" << c.m << "/" << c.d << (c.fromGregorian ? " G" : " H"));
        window->optCalendarType[c.fromGregorian ? 0 : 1]->setValue(true);
        ShowMonth(c.y, c.m, c.d);
        const CalendarKind from = c.fromGregorian ? CalendarKind::Gregorian : CalendarKind::Hijri;
        const CalendarKind to = c.fromGregorian ? CalendarKind::Hijri : CalendarKind::Gregorian;
        // The day's serial in the source calendar is the reference for the converted fields
        // expected after the switch.
        const zelvo::DaySerial day = Serial(from, c.y, c.m, c.d);

        Click(window->optCalendarType[c.fromGregorian ? 1 : 0]);
        const zelvo::Fields f = FieldsOf(to, day);
        Date(f.year, f.month, f.day);
        EXPECT_EQ(FramedDay(), Shown().day);
        // WeekdayOf of the month's first day, taken modulo 7, gives that day's cell; day d is then
        // d - 1 cells further on. If day 1 falls in cell 3, day 14 is in cell 16, and that cell's
        // label must read "14".
        EXPECT_EQ(Day(WeekdayOf(Serial(to, Shown().year, Shown().month, 1)) % 7 + Shown().day - 1),
                  QString::number(Shown().day));

        // Switching back must restore the exact starting fields, so the conversion holds both
        // ways.
        Click(window->optCalendarType[c.fromGregorian ? 0 : 1]);
        Date(c.y, c.m, c.d);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Clicking the Hijri option while it is already selected must leave the date, the weekday header
// and the option unchanged.
TEST_F(Navigation, ClickingTheSelectedOptionChangesNothing)
{
    const QString header = window->lblDayLabel[0]->Caption();
    Click(window->optCalendarType[1]);
    Date(1446, 9, 14);
    EXPECT_EQ(window->lblDayLabel[0]->Caption(), header);
    EXPECT_TRUE(window->optCalendarType[1]->Value());
}

// The go-to-date command: the dialog is modal, so it is driven from a timer.
TEST_F(Navigation, GoToDateJumpsToTheTypedDayAndReloadsAfterCancelToo)
{
    WritePicture(3, Qt::cyan);
    WritePicture(9, Qt::magenta);
    // A zero-delay timer fires once the modal dialog's event loop is running, so the lambda can
    // find the open dialog; its ASSERT_NE returns only from the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = Control<frmGetDate>(QStringLiteral("frmGetDate"));
        ASSERT_NE(dialog, nullptr);
        dialog->optCalendarType[0]->setValue(true); // a Gregorian date
        dialog->txtDate[0]->setTextValue(QStringLiteral("01"));
        dialog->txtDate[1]->setTextValue(QStringLiteral("09"));
        dialog->txtDate[2]->setTextValue(QStringLiteral("2024"));
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    });
    Click(window->cmdGotoDate);
    // Processes the events left after the dialog closes, before the window's state is checked.
    Pump();
    Date(1446, 2, 28); // 1 September 2024 is 28 Safar 1446
    EXPECT_EQ(FramedDay(), 28);
    // A Gregorian date typed in the dialog does not change the window's primary calendar.
    EXPECT_TRUE(window->optCalendarType[1]->Value());

    // Month 3 has the cyan picture, so a reload after Cancel can be seen.
    ShowMonth(1446, 3, 4);
    QTimer::singleShot(0, [] {
        auto* dialog = Control<frmGetDate>(QStringLiteral("frmGetDate"));
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    });
    Click(window->cmdGotoDate);
    Pump();
    Date(1446, 3, 4);
    EXPECT_EQ(PictureShown(), QColor(Qt::cyan)); // reloaded although cancelled
    EXPECT_TRUE(messages.messages.isEmpty());
}

// A command that would show a month outside years 1 to 9999 of the primary
// calendar is refused with the bound it crossed, and the window keeps its
// month, day, frame and calendar: never a clamped or rolled-over date.
TEST_F(Navigation, CommandsPastEitherEndAreRefusedAndTheMonthStays)
{
    enum class Do { MonthBack, MonthOn, YearBack, YearOn, SwitchCalendar };
    struct EdgeCase {
        const char* name;
        bool gregorian;
        int y, m, d;
        Do command;
        const char* message;
    };
    const EdgeCase cases[] = {
        {"Muharram AH 1, month <", false, 1, 1, 10, Do::MonthBack, "Dates before 1 Muharram AH 1 cannot be shown."},
        {"AH 1, year <", false, 1, 5, 10, Do::YearBack, "Dates before 1 Muharram AH 1 cannot be shown."},
        {"Dhu al-Hijjah 9999, month >", false, 9999, 12, 3, Do::MonthOn, "AH 9999 cannot be shown."},
        {"AH 9999, year >", false, 9999, 1, 3, Do::YearOn, "AH 9999 cannot be shown."},
        {"January 1, month <", true, 1, 1, 2, Do::MonthBack, "Dates before 1 January 1 cannot be shown."},
        {"year 1, year <", true, 1, 12, 2, Do::YearBack, "Dates before 1 January 1 cannot be shown."},
        {"December 9999, month >", true, 9999, 12, 31, Do::MonthOn, "Dates after 31 December 9999 cannot be shown."},
        {"January 9999, year >", true, 9999, 1, 9, Do::YearOn, "Dates after 31 December 9999 cannot be shown."},
        // Days the other calendar cannot show as a month of its own.
        {"AD 202 to Hijri", true, 202, 3, 1, Do::SwitchCalendar, "Dates before 1 Muharram AH 1 cannot be shown."},
        {"AH 9999 to Gregorian", false, 9999, 6, 1, Do::SwitchCalendar,
         "Dates after 31 December 9999 cannot be shown."},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a day that both calendars can show, so a state left at year 1 or
        // 9999 by the previous case cannot make the calendar switch or ShowMonth below fail.
        ASSERT_TRUE(window->GoToDay(Hijri(1446, 9, 14))); // a day both calendars can show
        window->optCalendarType[c.gregorian ? 0 : 1]->setValue(true);
        ShowMonth(c.y, c.m, c.d);
        const QString month = window->lblMonth->Caption();
        const QString year = window->lblYear->Caption();
        const int framed = window->SelectedCellValue();
        // Cleared so only the refusal raised by the command is counted.
        messages.messages.clear();

        switch (c.command) {
        case Do::MonthBack: Click(window->cmdMonth[0]); break;
        case Do::MonthOn: Click(window->cmdMonth[1]); break;
        case Do::YearBack: Click(window->cmdYear[0]); break;
        case Do::YearOn: Click(window->cmdYear[1]); break;
        case Do::SwitchCalendar: Click(window->optCalendarType[c.gregorian ? 1 : 0]); break;
        }

        ASSERT_EQ(messages.messages.size(), 1);
        // endsWith is used because the message may carry text before the bound it names.
        EXPECT_TRUE(messages.messages[0].endsWith(QString::fromUtf8(c.message))) << messages.messages[0].toStdString();
        Date(c.y, c.m, c.d);
        EXPECT_EQ(window->lblMonth->Caption(), month);
        EXPECT_EQ(window->lblYear->Caption(), year);
        EXPECT_EQ(window->SelectedCellValue(), framed);
        // Exactly one cell stays framed after the refusal.
        EXPECT_EQ(FramedCount(), 1);
        EXPECT_EQ(window->optCalendarType[0]->Value(), c.gregorian);
        EXPECT_EQ(window->optCalendarType[1]->Value(), !c.gregorian);
    }
}

// Where the published Umm al-Qura calendar and the computed table part, a day
// or two either way before AH 1420: a Hijri date typed into the go-to-date
// dialog lands on the published day by default and on the computed one with
// that method. From AH 1420 on both are KACST's current table.
TEST_F(Navigation, GoToDateTakesThePublishedUmmAlQuraOrTheComputedTable)
{
    // A Hijri date with the Gregorian day expected under the published table and under the
    // computed one.
    struct Difference {
        int hy, hm, hd;
        int published[3];
        int computed[3];
    };
    // The 1451 row gives the same day under both tables.
    const Difference rows[] = {
        {1343, 9, 1, {1925, 3, 27}, {1925, 3, 26}},  {1344, 7, 8, {1926, 1, 22}, {1926, 1, 23}},
        {1360, 9, 1, {1941, 9, 21}, {1941, 9, 23}},  {1370, 10, 1, {1951, 7, 6}, {1951, 7, 5}},
        {1397, 9, 1, {1977, 8, 15}, {1977, 8, 17}},  {1410, 12, 10, {1990, 7, 2}, {1990, 7, 3}},
        {1419, 10, 1, {1999, 1, 18}, {1999, 1, 19}}, {1451, 4, 1, {2029, 8, 12}, {2029, 8, 12}},
    };
    // Only the Hijri method differs from the defaults.
    zelvo::model::Calendars computed;
    computed.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::UmmAlQuraComputed);
    for (const bool published : {true, false}) {
        // The previous window is unloaded and its events pumped before a new one opens with the
        // other tables.
        window->Unload();
        Pump();
        Open(Hijri(1446, 9, 14), published ? DefaultCalendars() : computed);
        // Gregorian primary makes the shown fields reveal which Gregorian day the typed Hijri date
        // became.
        Click(window->optCalendarType[0]); // Gregorian primary: the typed Hijri date is converted
        for (const Difference& r : rows) {
            SCOPED_TRACE(testing::Message()
                         << r.hy << "-" << r.hm << "-" << r.hd << (published ? " published" : " computed"));
            // The row is captured by reference; the timer fires inside the modal loop started by
            // the Click below, while r is still the current row.
            QTimer::singleShot(0, [&r] {
                auto* dialog = Control<frmGetDate>(QStringLiteral("frmGetDate"));
                ASSERT_NE(dialog, nullptr);
                // Index 1 makes the dialog read the typed fields as a Hijri date.
                dialog->optCalendarType[1]->setValue(true);
                dialog->txtDate[0]->setTextValue(QString::number(r.hd));
                dialog->txtDate[1]->setTextValue(QString::number(r.hm));
                dialog->txtDate[2]->setTextValue(QString::number(r.hy));
                QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
            });
            Click(window->cmdGotoDate);
            Pump();
            const int* g = published ? r.published : r.computed;
            Date(g[0], g[1], g[2]);
            EXPECT_EQ(FramedDay(), g[2]);
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
