#include "print/PrintJob.h"

#include "calendar/Methods.h"
#include "calendar/Names.h"

#include <cstdlib>
#include <set>
#include <utility>

namespace zelvo::print {

using zelvo::CalendarKind;
using zelvo::model::MonthModel;
using zelvo::model::Outcome;

namespace {

QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace

Outcome<Job> MakeJob(const MonthModel& shown, Extent extent, CellNotes notes, zelvo::Digits digits)
{
    Job job;
    job.extent = extent;
    job.notes = std::move(notes);
    job.digits = digits;
    if (extent == Extent::Month) {
        job.months.push_back(shown);
        return job;
    }
    const zelvo::Calendar& primary = shown.primaryCalendar();
    const std::int32_t year = shown.date().year;
    try {
        for (std::int32_t month = 1; month <= 12; ++month) {
            auto opened = MonthModel::open(shown.calendars(), shown.primary(), primary.serial(year, month, 1),
                                           shown.presentation());
            if (!opened)
                return Outcome<Job>::refused(opened.error());
            job.months.push_back(*std::move(opened));
        }
    } catch (const zelvo::CalendarError& refused) {
        return Outcome<Job>::refused(refused.what());
    }
    return job;
}

QString JobTitle(const Job& job)
{
    const MonthModel& first = job.months.front();
    const zelvo::Fields& date = first.date();
    if (job.extent == Extent::Month)
        return QStringLiteral("%1 %2").arg(qs(zelvo::EnglishMonthName(first.primary(), date.month))).arg(date.year);
    return first.primary() == CalendarKind::Hijri ? QStringLiteral("Hijri year %1").arg(date.year)
                                                  : QStringLiteral("Year %1").arg(date.year);
}

QString MethodLine(const std::vector<MonthModel>& months)
{
    if (months.empty())
        return {};
    const zelvo::Calendar& hijri = months.front().calendars().hijri;
    QString line = QStringLiteral("Hijri dates from %1").arg(qs(zelvo::MethodOf(hijri.method()).paper));
    if (hijri.shift() != 0) {
        line += QStringLiteral(", every date moved by %1%2 day%3")
                    .arg(hijri.shift() > 0 ? QStringLiteral("+") : QString())
                    .arg(hijri.shift())
                    .arg(std::abs(hijri.shift()) == 1 ? QString() : QStringLiteral("s"));
    }
    // The Hijri months printed, as month indexes (year * 12 + month - 1).
    std::set<std::int64_t> printed;
    for (const MonthModel& month : months)
        for (const zelvo::model::Cell& cell : month.cells())
            if (cell.inMonth && cell.hasHijri)
                printed.insert(std::int64_t{cell.hijri.year} * 12 + cell.hijri.month - 1);
    qsizetype corrections = 0;
    for (const zelvo::MonthStart& c : hijri.corrections()) {
        const std::int64_t index = std::int64_t{c.year} * 12 + c.month - 1;
        corrections += printed.contains(index) || printed.contains(index - 1);
    }
    if (corrections == 0)
        line += QStringLiteral("; no month corrections applied.");
    else if (corrections == 1)
        line += QStringLiteral("; 1 month correction applied.");
    else
        line += QStringLiteral("; %1 month corrections applied.").arg(corrections);
    return line;
}

CellNotes ObservanceNotes(const zelvo::Calendar& hijri, const zelvo::model::ObservanceSet& on)
{
    return [hijri, on](zelvo::DaySerial day) {
        std::vector<QString> notes;
        for (const zelvo::model::Observance* o : zelvo::model::ObservancesOn(hijri.fields(day), on))
            notes.push_back(QString::fromUtf8(o->english.data(), static_cast<qsizetype>(o->english.size())));
        return notes;
    };
}

} // namespace zelvo::print