#include "app/PrintCommands.h"

#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "dialogs/frmPrint.h"
#include "monthview/ArabicCalendar.h"
#include "print/Pages.h"
#include "print/PdfFile.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <optional>
#include <string_view>

namespace zelvo::app {
namespace {

QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The commands' names, Arabic and English: the menu adds "..." to each half,
// the windows they open have them as their titles. A title starts with a
// left-to-right mark: a window manager that takes the line's direction from
// the first letter, even inside the isolate, would run it right to left and
// put the English first.
struct CommandName {
    QString arabic;
    QString english;
    QString menu() const
    {
        return ui::look::Bilingual(arabic + QStringLiteral("..."), english + QStringLiteral("..."));
    }
    QString title() const { return ui::look::LeftToRight(ui::look::Bilingual(arabic, english)); }
};
const CommandName kPrint{QStringLiteral("طباعة"), QStringLiteral("Print")};
const CommandName kSavePdf{QStringLiteral("حفظ بصيغة PDF"), QStringLiteral("Save as PDF")};

// "معاينة الطباعة، رمضان ١٤٤٦  Print preview, Ramadan ١٤٤٦" (read left to right): what the
// preview shows, in both languages and the digits of the pages, as the
// choice before it names the month.
QString previewTitle(const print::Job& job)
{
    const zelvo::model::MonthModel& first = job.months.front();
    const zelvo::CalendarKind kind = first.primary();
    const zelvo::Fields& date = first.date();
    const QString year = qs(zelvo::WithDigits(zelvo::FormatInteger(date.year, "0000"), job.digits));
    QString arabic;
    QString english;
    if (job.extent == print::Extent::Month) {
        arabic = qs(zelvo::ArabicMonthName(kind, date.month)) + QLatin1Char(' ') + year;
        english = qs(zelvo::EnglishMonthName(kind, date.month)) + QLatin1Char(' ') + year;
    } else if (kind == zelvo::CalendarKind::Hijri) {
        arabic = QStringLiteral("السنة الهجرية %1").arg(year);
        english = QStringLiteral("Hijri year %1").arg(year);
    } else {
        arabic = QStringLiteral("السنة الميلادية %1").arg(year);
        english = QStringLiteral("Year %1").arg(year);
    }
    return ui::look::LeftToRight(
        ui::look::Bilingual(QStringLiteral("معاينة الطباعة، ") + arabic, QStringLiteral("Print preview, ") + english));
}

print::Extent extentOf(dialogs::frmPrint::Range range)
{
    switch (range) {
    case dialogs::frmPrint::Range::YearOnOnePage: return print::Extent::YearOnOnePage;
    case dialogs::frmPrint::Range::YearMonthAPage: return print::Extent::YearMonthAPage;
    case dialogs::frmPrint::Range::Month: break;
    }
    return print::Extent::Month;
}

// Asks what to put on paper; nothing when the user cancels or the year
// cannot be shown (the user is told why).
std::optional<print::Job> askJob(monthview::ArabicCalendar* window, const QString& caption,
                                 const print::CellNotes& notes)
{
    const zelvo::model::MonthModel shown = window->Model();
    const zelvo::Digits digits = window->DigitsShown();
    auto* dialog = new dialogs::frmPrint(caption, shown.primary(), shown.date().year, shown.date().month, digits);
    std::optional<dialogs::frmPrint::Range> range;
    QObject::connect(dialog, &dialogs::frmPrint::Chosen, window, [&range](dialogs::frmPrint::Range r) { range = r; });
    dialog->ShowModal();
    if (!range)
        return std::nullopt;
    // Paper follows the window: its first day of the week (in the model) and its digits.
    auto job = print::MakeJob(shown, extentOf(*range), notes, digits);
    if (!job) {
        ui::MsgBox(qs(job.error()));
        return std::nullopt;
    }
    return *std::move(job);
}

void printJob(monthview::ArabicCalendar* window, const print::Job& job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(print::JobTitle(job));
    printer.setPageLayout(print::PaperLayout(print::DefaultPageSize()));
    QPrintPreviewDialog preview(&printer, window);
    preview.setObjectName(QStringLiteral("dlgPrintPreview"));
    // Qt's own title is English, with the document's name in Western digits.
    preview.setWindowTitle(previewTitle(job));
    // Asked for each time the preview is drawn, and once more to print.
    bool failed = false;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { failed = !print::Paint(*target, job) || failed; });
    preview.exec();
    if (failed) {
        ui::MsgBox(printer.printerName().isEmpty()
                       ? QStringLiteral("The pages could not be printed.")
                       : QStringLiteral("The pages could not be printed on %1.").arg(printer.printerName()));
    }
}

void saveJob(monthview::ArabicCalendar* window, const print::Job& job)
{
    QFileDialog files(window, kSavePdf.title());
    files.setObjectName(QStringLiteral("dlgSavePdf"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    files.setDefaultSuffix(QStringLiteral("pdf"));
    files.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    files.selectFile(print::JobTitle(job) + QStringLiteral(".pdf"));
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    QString why;
    if (!print::WritePdf(job, files.selectedFiles().constFirst(), &why))
        ui::MsgBox(why);
}

} // namespace

void AddPrintCommands(monthview::ArabicCalendar& window, print::CellNotes notes)
{
    monthview::ArabicCalendar* w = &window;
    window.AddCommand(kPrint.menu(), QKeySequence(Qt::CTRL | Qt::Key_P), [w, notes] {
        if (const auto job = askJob(w, kPrint.title(), notes))
            printJob(w, *job);
    });
    window.AddCommand(kSavePdf.menu(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [w, notes] {
        if (const auto job = askJob(w, kSavePdf.title(), notes))
            saveJob(w, *job);
    });
}

} // namespace zelvo::app