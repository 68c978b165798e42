#include "print/Pages.h"

#include "calendar/NumberText.h"
#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinterInfo>
#include <QTextOption>

#include <algorithm>
#include <optional>
#include <string>

namespace zelvo::print {

using zelvo::CalendarKind;
using zelvo::model::MonthModel;
using namespace ui::look;

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 6;
// Below this size the notes of a day are left out: the year on one page has
// no room for them.
constexpr double kSmallestNotePoints = 4.5;

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

Qt::LayoutDirection directionOf(CalendarKind kind)
{
    return kind == CalendarKind::Hijri ? Qt::RightToLeft : Qt::LeftToRight;
}

// Places in points on a device that counts in its own dots. Fonts keep their
// size in points, so text is laid out at the device's full resolution rather
// than at a few dots and scaled up.
class Sheet {
public:
    Sheet(QPainter& painter, const QPaintDevice& device, zelvo::Digits digits)
        : painter_(painter), device_(device), x_(device.logicalDpiX() / 72.0), y_(device.logicalDpiY() / 72.0),
          digits_(digits)
    {
    }

    // Text with its numbers in the job's digits, as the window writes them.
    QString numbers(const std::string& utf8) const { return qs(zelvo::WithDigits(utf8, digits_)); }
    QString number(std::int32_t n) const { return numbers(std::to_string(n)); }
    // Years joined by " / " in the order they are written, first at the
    // left, whichever way the line around them reads.
    QString years(const std::string& utf8) const
    {
        QString text = numbers(utf8);
        text.replace(QStringLiteral(" / "), QStringLiteral("\u200E / \u200E"));
        return text;
    }

    QRectF dots(const QRectF& r) const { return {r.x() * x_, r.y() * y_, r.width() * x_, r.height() * y_}; }

    double advance(const QFont& font, const QString& text) const
    {
        return QFontMetricsF(font, &device_).horizontalAdvance(text) / x_;
    }

    QString elided(const QFont& font, const QString& text, double width) const
    {
        return QFontMetricsF(font, &device_).elidedText(text, Qt::ElideRight, width * x_);
    }

    // The font, made smaller where the text would not fit the width.
    QFont fitted(QFont font, const QString& text, double width) const
    {
        const double wide = advance(font, text);
        if (wide > width && width > 0)
            font.setPointSizeF(font.pointSizeF() * width / wide);
        return font;
    }

    void fill(const QRectF& r, int bgr) { painter_.fillRect(dots(r), ui::ColorFromBgr(bgr)); }

    void outline(const QRectF& r, int bgr, double points)
    {
        QPen pen(ui::ColorFromBgr(bgr));
        pen.setWidthF(points * x_);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(dots(r));
    }

    // Alignment is absolute: Qt::AlignLeft is the left edge in either direction.
    void text(const QRectF& r, const QString& text, const QFont& font, int bgr, Qt::Alignment alignment,
              Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        QTextOption option(alignment | Qt::AlignAbsolute);
        option.setTextDirection(direction);
        option.setWrapMode(QTextOption::NoWrap);
        painter_.setFont(font);
        painter_.setPen(ui::ColorFromBgr(bgr));
        painter_.drawText(dots(r), text, option);
    }

private:
    QPainter& painter_;
    const QPaintDevice& device_;
    double x_;
    double y_;
    zelvo::Digits digits_;
};

QFont arabicFont(double points, bool bold = false) { return ui::MakePaperFont(points, bold); }
QFont numberFont(double points, bool bold = false) { return ui::MakeFont(ArialFace(), points, bold); }

// A heading of two lines, centred: the primary calendar's above in teal, the
// other calendar's below in purple, each in its own reading direction.
void paintHeading(Sheet& sheet, const QRectF& r, const QString& primary, CalendarKind primaryKind,
                  const QString& secondary)
{
    const QRectF top(r.x(), r.y(), r.width(), r.height() * 0.58);
    const QRectF bottom(r.x(), top.bottom(), r.width(), r.height() - top.height());
    sheet.text(top, primary, sheet.fitted(arabicFont(top.height() * 0.72, true), primary, r.width()), kDayColour,
               Qt::AlignCenter, directionOf(primaryKind));
    sheet.text(bottom, secondary, sheet.fitted(arabicFont(bottom.height() * 0.6), secondary, r.width()), kDay1Colour,
               Qt::AlignCenter, directionOf(zelvo::otherKind(primaryKind)));
}

// The weekday of a column, read from a day in it rather than assumed.
zelvo::Weekday weekdayOfColumn(const MonthModel& month, int column)
{
    for (int L = column; L < zelvo::model::kCells; L += kColumns) {
        if (month.cells()[L].inMonth)
            return zelvo::weekdayOf(month.cells()[L].serial);
    }
    // Weekday counts 1 (Sunday) to 7 (Saturday); column 0 is the first day of the week.
    return static_cast<zelvo::Weekday>((static_cast<int>(month.presentation().firstDay) - 1 + column) % 7 + 1);
}

void paintWeekdays(Sheet& sheet, const MonthPlaces& places, const MonthModel& month)
{
    for (int column = 0; column < kColumns; ++column) {
        const QRectF r = places.weekday(column);
        const WeekdayCaption& caption = kWeekdayCaptions[static_cast<int>(weekdayOfColumn(month, column)) % 7];
        const QString arabic = QString::fromUtf8(caption.arabic);
        const QString english = QString::fromUtf8(caption.english);
        sheet.fill(r, kCellColour);
        const QRectF top(r.x(), r.y() + r.height() * 0.05, r.width(), r.height() * 0.5);
        const QRectF bottom(r.x(), top.bottom(), r.width(), r.height() * 0.4);
        const double width = r.width() * 0.9;
        sheet.text(top, arabic, sheet.fitted(arabicFont(top.height() * 0.62), arabic, width), 0x000000, Qt::AlignCenter,
                   Qt::RightToLeft);
        sheet.text(bottom, english, sheet.fitted(arabicFont(bottom.height() * 0.66), english, width), 0x000000,
                   Qt::AlignCenter);
    }
}

// A day: the primary calendar's number large in the lower corner, the other
// calendar's small in the upper one across from it (lower right and upper
// left for a Hijri month, as the window has them), the notes under the small
// number; white on green in the holiday periods.
void paintCell(Sheet& sheet, const QRectF& r, const zelvo::model::Cell& cell, bool rightToLeft,
               const std::vector<QString>& notes)
{
    if (!cell.inMonth) {
        sheet.outline(r, kBackground, 0.5);
        return;
    }
    sheet.fill(r, cell.holiday ? kHolidayCell : kCellColour);
    const double large = std::min(r.height() * 0.36, r.width() * 0.28);
    const double small = large * 0.6;
    const double pad = std::min(r.width(), r.height()) * 0.07;
    const Qt::Alignment smallSide = rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    const Qt::Alignment largeSide = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;

    const QRectF smallBox(r.x() + pad, r.y() + pad * 0.5, r.width() - 2 * pad, small * 1.3);
    const QRectF largeBox(r.x() + pad, r.bottom() - pad * 0.5 - large * 1.25, r.width() - 2 * pad, large * 1.25);
    const QFont largeFont = numberFont(large, true);
    // A day the other calendar does not have (before AH 1, after 9999) has no small number.
    if (cell.secondaryShown)
        sheet.text(smallBox, sheet.number(cell.secondaryDay), numberFont(small),
                   cell.holiday ? kHolidayText : kDay1Colour, smallSide | Qt::AlignTop);
    sheet.text(largeBox, sheet.number(cell.primaryDay), largeFont, cell.holiday ? kHolidayText : kDayColour,
               largeSide | Qt::AlignBottom);

    const double notePoints = small * 0.5;
    if (notes.empty() || notePoints < kSmallestNotePoints)
        return;
    // Beside the large number, under the small one.
    const double width = r.width() - 3 * pad - sheet.advance(largeFont, QStringLiteral("30"));
    const double line = notePoints * 1.25;
    const double left = rightToLeft ? r.x() + pad : r.right() - pad - width;
    double y = smallBox.bottom();
    const QFont noteFont = arabicFont(notePoints);
    for (const QString& note : notes) {
        if (y + line > r.bottom() - pad * 0.5)
            break;
        const QString shown = sheet.elided(noteFont, note, width);
        sheet.text(QRectF(left, y, width, line), shown, noteFont, cell.holiday ? kHolidayText : 0x000000,
                   smallSide | Qt::AlignVCenter, shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        y += line;
    }
}

void paintMonth(Sheet& sheet, const MonthPlaces& places, const MonthModel& month, const CellNotes& notes,
                bool yearInHeading)
{
    const zelvo::model::Headings& h = month.headings();
    QString primary = qs(h.month);
    if (yearInHeading)
        primary += QLatin1Char(' ') + sheet.numbers(h.year);
    paintHeading(sheet, places.heading, primary, month.primary(),
                 (qs(h.secondaryMonths) + QLatin1Char(' ') + sheet.years(h.secondaryYears)).trimmed());
    paintWeekdays(sheet, places, month);
    for (int L = 0; L < zelvo::model::kCells; ++L) {
        const zelvo::model::Cell& cell = month.cells()[L];
        paintCell(sheet, places.cell(L), cell, places.rightToLeft,
                  cell.inMonth && notes ? notes(cell.serial) : std::vector<QString>{});
    }
}

void paintFooter(Sheet& sheet, const QRectF& r, const QString& method)
{
    const QString program = ui::App::Title();
    const double points = std::min(9.0, r.height() * 0.6);
    const double programWidth = sheet.advance(arabicFont(points), program);
    sheet.text(r, method, sheet.fitted(arabicFont(points), method, r.width() - programWidth - points * 2), 0x000000,
               Qt::AlignLeft | Qt::AlignVCenter);
    sheet.text(r, program, arabicFont(points), 0x000000, Qt::AlignRight | Qt::AlignVCenter);
}

void paintMonthPage(Sheet& sheet, QSizeF area, const MonthModel& month, const CellNotes& notes)
{
    const PagePlaces page = MonthPage(area, month.primary());
    paintMonth(sheet, page.months.front(), month, notes, true);
    paintFooter(sheet, page.footer, sheet.numbers(MethodLine({month}).toStdString()));
}

void paintYearPage(Sheet& sheet, QSizeF area, const std::vector<MonthModel>& months, const CellNotes& notes)
{
    const MonthModel& first = months.front();
    const PagePlaces page = YearPage(area, first.primary());
    // The other calendar's years the year touches, from its first day to its
    // last; only those of its years 1 to 9999.
    std::optional<std::int32_t> from;
    std::int32_t to = 0;
    for (const MonthModel& month : months)
        for (const zelvo::model::Cell& cell : month.cells())
            if (cell.secondaryShown) {
                from = from.value_or(cell.secondary.year);
                to = cell.secondary.year;
            }
    std::string years;
    if (from) {
        years = zelvo::FormatInteger(*from, "0000");
        if (to != *from)
            years += " / " + zelvo::FormatInteger(to, "0000");
    }
    const QString otherYears = sheet.years(years);
    paintHeading(sheet, page.heading, sheet.numbers(first.headings().year), first.primary(), otherYears);
    for (std::size_t i = 0; i < months.size() && i < page.months.size(); ++i)
        paintMonth(sheet, page.months[i], months[i], notes, false);
    paintFooter(sheet, page.footer, sheet.numbers(MethodLine(months).toStdString()));
}

// The two places every page has: the footer across the bottom, and the gap
// above it.
QRectF footerOf(QSizeF area)
{
    const double height = std::clamp(area.height() * 0.035, 9.0, 16.0);
    return {0, area.height() - height, area.width(), height};
}

MonthPlaces placesIn(const QRectF& box, double headingShare, double weekdayShare, bool rightToLeft)
{
    MonthPlaces m;
    m.rightToLeft = rightToLeft;
    m.heading = QRectF(box.x(), box.y(), box.width(), box.height() * headingShare);
    m.weekdays = QRectF(box.x(), m.heading.bottom(), box.width(), box.height() * weekdayShare);
    m.grid = QRectF(QPointF(box.x(), m.weekdays.bottom()), box.bottomRight());
    return m;
}

} // namespace

QRectF MonthPlaces::cell(int logical) const
{
    const double across = grid.width() / kColumns;
    const double down = grid.height() / kRows;
    const double gap = std::min(across, down) * 0.05;
    const int column = logical % kColumns;
    const int shown = rightToLeft ? kColumns - 1 - column : column;
    return {grid.x() + shown * across + gap / 2, grid.y() + (logical / kColumns) * down + gap / 2, across - gap,
            down - gap};
}

QRectF MonthPlaces::weekday(int column) const
{
    const QRectF below = cell(column);
    const double gap = below.top() - grid.top();
    return {below.x(), weekdays.y() + gap, below.width(), weekdays.height() - gap};
}

PagePlaces MonthPage(QSizeF area, CalendarKind primary)
{
    PagePlaces page;
    page.footer = footerOf(area);
    const QRectF box(0, 0, area.width(), page.footer.top() - area.height() * 0.015);
    const double share = area.height() / box.height(); // shares of the page, not of the box
    page.months.push_back(placesIn(box, 0.13 * share, 0.085 * share, primary == CalendarKind::Hijri));
    page.heading = page.months.front().heading;
    return page;
}

PagePlaces YearPage(QSizeF area, CalendarKind primary)
{
    const bool rightToLeft = primary == CalendarKind::Hijri;
    PagePlaces page;
    page.footer = footerOf(area);
    page.heading = QRectF(0, 0, area.width(), area.height() * 0.09);
    const int across = area.width() >= area.height() ? 4 : 3;
    const int down = 12 / across;
    const double top = page.heading.bottom() + area.height() * 0.01;
    const double bottom = page.footer.top() - area.height() * 0.015;
    const double gapX = area.width() * 0.025;
    const double gapY = area.height() * 0.02;
    const double width = (area.width() - (across - 1) * gapX) / across;
    const double height = (bottom - top - (down - 1) * gapY) / down;
    for (int m = 0; m < 12; ++m) {
        const int column = m % across;
        const int shown = rightToLeft ? across - 1 - column : column;
        const QRectF box(shown * (width + gapX), top + (m / across) * (height + gapY), width, height);
        page.months.push_back(placesIn(box, 0.16, 0.13, rightToLeft));
    }
    return page;
}

QPageSize DefaultPageSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                      : QPageSize(QPageSize::A4);
}

QPageLayout PaperLayout(const QPageSize& size)
{
    return QPageLayout(size, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

bool Paint(QPagedPaintDevice& device, const Job& job)
{
    if (job.months.empty())
        return true;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Sheet sheet(painter, device, job.digits);
    const QSizeF area = device.pageLayout().paintRect(QPageLayout::Point).size();
    switch (job.extent) {
    case Extent::Month: paintMonthPage(sheet, area, job.months.front(), job.notes); break;
    case Extent::YearOnOnePage: paintYearPage(sheet, area, job.months, job.notes); break;
    case Extent::YearMonthAPage:
        for (std::size_t i = 0; i < job.months.size(); ++i) {
            if (i > 0 && !device.newPage()) {
                painter.end();
                return false;
            }
            paintMonthPage(sheet, area, job.months[i], job.notes);
        }
        break;
    }
    return painter.end();
}

} // namespace zelvo::print