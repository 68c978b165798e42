// Names that a screen reader speaks for each cell of the grid.
#include "monthview/ArabicCalendar.h"

#include "calendar/Calendar.h"

#include <QStringBuilder>

#include <array>

namespace {

using zelvo::CalendarKind;

// Every fill names all 42 cells, so the words are spelled once and each name
// is put together in one piece.

const QString& weekdayName(int weekday) // 1 = Sunday ... 7 = Saturday
{
    static const std::array<QString, 7> names = {
        QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
        QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday")};
    return names[weekday - 1];
}

const QString& monthName(CalendarKind kind, int month)
{
    // Spoken in English, so the Hijri months in their usual English spelling.
    static const std::array<QString, 12> hijri = {
        QStringLiteral("Muharram"),        QStringLiteral("Safar"),           QStringLiteral("Rabi al-Awwal"),
        QStringLiteral("Rabi al-Thani"),   QStringLiteral("Jumada al-Awwal"), QStringLiteral("Jumada al-Thani"),
        QStringLiteral("Rajab"),           QStringLiteral("Shaban"),          QStringLiteral("Ramadan"),
        QStringLiteral("Shawwal"),         QStringLiteral("Dhu al-Qadah"),    QStringLiteral("Dhu al-Hijjah")};
    static const std::array<QString, 12> gregorian = [] {
        std::array<QString, 12> names;
        for (int m = 1; m <= 12; ++m) {
            const std::string_view name = zelvo::MonthName(CalendarKind::Gregorian, m);
            names[m - 1] = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
        return names;
    }();
    return kind == CalendarKind::Hijri ? hijri[month - 1] : gregorian[month - 1];
}

const QString& dayNumber(int day) // 1 ... 31
{
    static const std::array<QString, 32> numbers = [] {
        std::array<QString, 32> all;
        for (int d = 1; d < 32; ++d)
            all[d] = QString::number(d);
        return all;
    }();
    return numbers[day];
}

// A calendar's year as text; a month touches at most two years of each calendar.
class YearText {
public:
    const QString& of(int year)
    {
        if (text_.isNull() || year != year_) {
            year_ = year;
            text_ = QString::number(year);
        }
        return text_;
    }

private:
    int year_ = 0;
    QString text_;
};

struct SpokenDate {
    const QString& day;
    const QString& month;
    const QString& year;
};

SpokenDate spokenDate(CalendarKind kind, zelvo::DaySerial serial, YearText& years)
{
    zelvo::SetCalendar(kind);
    return {dayNumber(zelvo::DayOf(serial)), monthName(kind, zelvo::MonthOf(serial)), years.of(zelvo::YearOf(serial))};
}

} // namespace

void ArabicCalendar::nameCells(std::int32_t first, std::int16_t offset, std::int16_t length)
{
    const CalendarKind inForce = zelvo::CurrentCalendar();
    const bool gregorianPrimary = optCalendarType[0]->Value();
    const auto primary = gregorianPrimary ? CalendarKind::Gregorian : CalendarKind::Hijri;
    const auto secondary = gregorianPrimary ? CalendarKind::Hijri : CalendarKind::Gregorian;
    YearText primaryYears;
    YearText secondaryYears;
    for (std::int16_t L = 0; L < 42; ++L) {
        QString name;
        const int d = L - offset;
        if (d >= 0 && d < length) {
            const zelvo::DaySerial serial = first + d;
            const SpokenDate one = spokenDate(primary, serial, primaryYears);
            const SpokenDate other = spokenDate(secondary, serial, secondaryYears);
            // "Saturday 1 Ramadan 1446, 1 March 2025"
            name = weekdayName(zelvo::WeekdayOf(serial)) % u' ' % one.day % u' ' % one.month % u' ' % one.year %
                   u", " % other.day % u' ' % other.month % u' ' % other.year;
        }
        // Naming a widget tells the accessibility layer, so only when it changes.
        ui::Label* cell = lblBorder[MapCell(L)];
        if (cell->accessibleName() != name)
            cell->setAccessibleName(name);
    }
    zelvo::SetCalendar(inForce); // the fill leaves the secondary calendar in force
}
