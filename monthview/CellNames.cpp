// Names that a screen reader speaks for each cell of the grid.
#include "monthview/ArabicCalendar.h"

#include "calendar/Calendar.h"


namespace {

constexpr const char* kWeekdayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Spoken in English, so the Hijri months in their usual English spelling.
constexpr const char* kHijriNames[12] = {"Muharram",        "Safar",  "Rabi al-Awwal", "Rabi al-Thani",
                                         "Jumada al-Awwal", "Jumada al-Thani", "Rajab", "Shaban",
                                         "Ramadan",         "Shawwal", "Dhu al-Qadah", "Dhu al-Hijjah"};

QString spokenDate(zelvo::CalendarKind kind, zelvo::DaySerial serial)
{
    zelvo::SetCalendar(kind);
    const int month = zelvo::MonthOf(serial);
    const QString name = kind == zelvo::CalendarKind::Hijri
                             ? QString::fromLatin1(kHijriNames[month - 1])
                             : QString::fromUtf8(zelvo::MonthName(kind, month).data());
    return QStringLiteral("%1 %2 %3").arg(zelvo::DayOf(serial)).arg(name).arg(zelvo::YearOf(serial));
}

} // namespace

void ArabicCalendar::nameCells(std::int32_t first, std::int16_t offset, std::int16_t length)
{
    const zelvo::CalendarKind inForce = zelvo::CurrentCalendar();
    const bool gregorianPrimary = optCalendarType[0]->Value();
    const auto primary = gregorianPrimary ? zelvo::CalendarKind::Gregorian : zelvo::CalendarKind::Hijri;
    const auto secondary = gregorianPrimary ? zelvo::CalendarKind::Hijri : zelvo::CalendarKind::Gregorian;
    for (std::int16_t L = 0; L < 42; ++L) {
        QString name;
        const int d = L - offset;
        if (d >= 0 && d < length) {
            const zelvo::DaySerial serial = first + d;
            name = QStringLiteral("%1 %2, %3")
                       .arg(QString::fromLatin1(kWeekdayNames[zelvo::WeekdayOf(serial) - 1]),
                            spokenDate(primary, serial), spokenDate(secondary, serial));
        }
        lblBorder[MapCell(L)]->setAccessibleName(name);
    }
    zelvo::SetCalendar(inForce); // the fill leaves the secondary calendar in force
}
