// Drawing the month of the shared date into the grid.
#include "monthview/ArabicCalendar.h"

#include "app/Module1.h"
#include "calendar/Calendar.h"

using namespace Module1;
using zelvo::CalendarKind;

namespace {
constexpr int kDayColour = 0x808000;
constexpr int kDay1Colour = 0xC000C0;
constexpr int kCellColour = 0xC0FFFF;

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
} // namespace

void ArabicCalendar::FillMonth()
{
    const auto resetCell = [this](std::int16_t L) {
        const std::int16_t p = MapCell(L);
        lblDay[p]->setForeColor(kDayColour);
        lblDay1[p]->setForeColor(kDay1Colour);
        lblBorder[p]->setBackColor(kCellColour);
    };
    const bool gregorianPrimary = optCalendarType[0]->Value();
    const CalendarKind primary = gregorianPrimary ? CalendarKind::Gregorian : CalendarKind::Hijri;
    const CalendarKind secondary = gregorianPrimary ? CalendarKind::Hijri : CalendarKind::Gregorian;

    // 1. Year clamp.
    if (CurrentYear < 0)
        CurrentYear = 100;
    if (CurrentYear > 9999)
        CurrentYear = 9999;

    // 2-3. Day 1 of the month and its column, Saturday = 0.
    zelvo::SetCalendar(primary);
    const zelvo::DaySerial first = zelvo::MakeDaySerial(CurrentYear, CurrentMonth, 1);
    std::int16_t offset = static_cast<std::int16_t>(zelvo::WeekdayOf(first));
    if (offset == 7)
        offset = 0;

    // 4. Leading blanks.
    for (std::int16_t L = 0; L < offset; ++L) {
        lblDay[MapCell(L)]->setCaption(QString());
        resetCell(L);
    }

    // 5. Month length.
    const zelvo::DaySerial next = CurrentMonth == 12 ? zelvo::MakeDaySerial(zelvo::Add16(CurrentYear, 1), 1, 1)
                                                     : zelvo::MakeDaySerial(CurrentYear, zelvo::Add16(CurrentMonth, 1), 1);
    const zelvo::DaySerial last = next - 1;
    const std::int16_t length = zelvo::Add16(next - first, 0);

    // 6. Primary pass.
    const bool hijriPrimary = optCalendarType[1]->Value();
    const std::int16_t hijriMonth = hijriPrimary ? static_cast<std::int16_t>(zelvo::MonthOf(first)) : 0;
    std::int16_t L = offset;
    for (std::int16_t d = 1; d <= length; ++d) {
        lblDay[MapCell(L)]->setCaption(qs(zelvo::FormatInteger(d, "#")));
        resetCell(L);
        if (CurrentDay == d)
            SelectCell(MapCell(L));
        if (hijriPrimary)
            MarkHoliday(hijriMonth, d, L);
        ++L;
    }

    // 7. Keep a day of this month selected.
    if (MapCell(SelectedCell) < offset)
        SelectCell(MapCell(offset));
    if (CurrentDay > length) {
        SelectCell(MapCell(static_cast<std::int16_t>(offset + length - 1)));
        // The last day's cell may be the one already framed (31 January's
        // cell holds 28 February a month on), and then SelectCell keeps
        // CurrentDay: it must still name the day in the frame.
        CurrentDay = length;
    }

    // 8. Trailing blanks.
    for (L = static_cast<std::int16_t>(offset + length); L <= 41; ++L) {
        lblDay[MapCell(L)]->setCaption(QString());
        resetCell(L);
    }

    // 9. Primary headings.
    lblYear->setCaption(qs(zelvo::FormatInteger(CurrentYear, "0000")));
    lblMonth->setCaption(qs(zelvo::FormatDaySerial(first, "Mmmm")));

    // 10-12. Secondary headings: every secondary month and year the month touches.
    zelvo::SetCalendar(secondary);
    QString months = qs(zelvo::FormatDaySerial(first, "Mmmm"));
    const std::int32_t firstMonth = zelvo::MonthOf(first);
    const std::int32_t lastMonth = zelvo::MonthOf(last);
    if (lastMonth != firstMonth) {
        if (lastMonth - firstMonth > 1) // a plain subtraction: 12 to 1 does not count
            months += QStringLiteral(" / ") + qs(zelvo::FormatDaySerial(next - 15, "Mmmm"));
        months += QStringLiteral(" / ") + qs(zelvo::FormatDaySerial(last, "Mmmm"));
    }
    lblMonth1->setCaption(months);
    QString years = qs(zelvo::FormatDaySerial(first, "yyyy"));
    if (zelvo::YearOf(last) != zelvo::YearOf(first))
        years += QStringLiteral(" / ") + qs(zelvo::FormatDaySerial(last, "yyyy"));
    lblYear1->setCaption(years);

    // 13. Leading secondary blanks.
    for (L = 0; L < offset; ++L)
        lblDay1[MapCell(L)]->setCaption(QString());

    // 14. Secondary pass.
    L = offset;
    zelvo::DaySerial serial = first;
    for (std::int16_t d = 1; d <= length; ++d) {
        lblDay1[MapCell(L)]->setCaption(qs(zelvo::FormatDaySerial(serial, "d")));
        if (gregorianPrimary)
            MarkHoliday(static_cast<std::int16_t>(zelvo::MonthOf(serial)), static_cast<std::int16_t>(zelvo::DayOf(serial)), L);
        ++L;
        ++serial;
    }

    // 15. Trailing secondary blanks.
    for (L = static_cast<std::int16_t>(offset + length); L <= 41; ++L)
        lblDay1[MapCell(L)]->setCaption(QString());

    nameCells(first, offset, length);
}
