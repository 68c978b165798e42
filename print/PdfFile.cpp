#include "print/PdfFile.h"

#include "print/Pages.h"
#include "ui/Runtime.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace print {

bool WritePdf(const Job& job, const QString& path, QString* why)
{
    // Written to a temporary file beside the target and renamed over it once
    // complete, so that a failure leaves no half-written PDF.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("Could not write %1: %2").arg(path, file.errorString());
        return false;
    }
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(JobTitle(job));
        writer.setCreator(QStringLiteral("%1 %2").arg(ui::App::Title(), QStringLiteral(ZELVO_VERSION)));
        writer.setPageLayout(PaperLayout(DefaultPageSize()));
        painted = Paint(writer, job);
    }
    if (!painted) {
        file.cancelWriting(); // the temporary file goes with `file`
        *why = QStringLiteral("Could not write %1: the pages could not be drawn.").arg(path);
        return false;
    }
    if (!file.commit()) {
        *why = QStringLiteral("Could not write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace print
