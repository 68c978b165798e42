/*
 * Turns --pdf into a print job and writes it with no visible window. HeadlessJob picks the day
 * from --month, --year or today in the primary calendar and opens that month with the settings'
 * first weekday and observances. The extent is a month, or a year on one page or one month a page.
 * RunHeadlessPdf builds the job before any Qt application exists, so a refused date ends with
 * status 2 without needing a display. Only then does it choose the offscreen platform if the user
 * named none, check the display, create the QGuiApplication and font substitutes, and write the
 * file.
 */
#include "app/HeadlessPdf.h"

#include "app/Display.h"
#include "calendar/Today.h"
#include "cli/Conversion.h"
#include "print/PdfFile.h"
#include "ui/Fonts.h"

#include <QGuiApplication>

#include <cstdio>

namespace zelvo::app {

using zelvo::model::Outcome;

Outcome<print::Job> HeadlessJob(const Options& options, const zelvo::model::Calendars& calendars,
                                zelvo::DaySerial today, const zelvo::model::ObservanceSet& observances,
                                zelvo::Digits digits, zelvo::Weekday firstDay)
{
    // --gregorian switches the primary calendar. Otherwise Hijri is primary.
    const zelvo::CalendarKind primary = options.gregorian ? zelvo::CalendarKind::Gregorian : zelvo::CalendarKind::Hijri;
    zelvo::DaySerial day = today;
    try {
        // --month takes precedence over --year. With --year alone, the year opens at its first
        // month's first day.
        if (options.month)
            day = calendars.of(primary).serial(*options.month);
        else if (options.year)
            day = calendars.of(primary).serial(*options.year, 1, 1);
    } catch (const zelvo::CalendarError& refused) {
        return Outcome<print::Job>::refused(refused.what());
    }
    zelvo::model::Presentation presentation;
    presentation.firstDay = firstDay;
    presentation.observances = observances;
    // Opening the month can still refuse the day; its message is returned as the refusal.
    const auto shown = zelvo::model::MonthModel::open(calendars, primary, day, presentation);
    if (!shown)
        return Outcome<print::Job>::refused(shown.error());
    // Without --year the extent is the one month. With it, --month-a-page chooses one page per
    // month over the whole year on one page.
    print::Extent extent = print::Extent::Month;
    if (options.year)
        extent = options.monthAPage ? print::Extent::YearMonthAPage : print::Extent::YearOnOnePage;
    return print::MakeJob(*shown, extent, print::ObservanceNotes(calendars.hijri, observances), digits);
}

int RunHeadlessPdf(const char* program, const Options& options, const zelvo::model::Calendars& calendars,
                   const zelvo::model::Settings& settings)
{
    // Built first, so a month or year the calendar cannot show gives status 2 before Qt is
    // touched.
    const auto job = HeadlessJob(options, calendars, zelvo::LocalToday(), settings.observancesOn(), settings.digits,
                                 settings.firstDay);
    if (!job) {
        cli::Complain(job.error());
        return 2;
    }

    // No window is shown: without a platform of the user's choosing, Qt
    // draws offscreen and needs no display at all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !options.qtArguments.contains(QLatin1String("-platform")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen choice is made before this check, so only a platform the user chose can fail
    // it.
    const DisplayCheck display(options.qtArguments);
    if (!display.problem().isEmpty()) {
        cli::Complain(display.problem().toStdString());
        return 1;
    }
    QtArgv qtArgv(program, options.qtArguments);
    // The application must exist before fonts are substituted and the PDF is drawn. It lives until
    // the function returns.
    const QGuiApplication application(qtArgv.argc(), qtArgv.argv());
    ui::InstallFontSubstitutes();

    QString why;
    if (!print::WritePdf(*job, options.pdf, &why)) {
        cli::Complain(why.toStdString());
        return 1;
    }
    return 0;
}

} // namespace zelvo::app
