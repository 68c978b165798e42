#include "print/PdfFile.h"

#include "print/Pages.h"
#include "ui/Runtime.h"
#include "ui/SaveFile.h"

#include <QBuffer>
#include <QPdfWriter>

namespace zelvo::print {

bool WritePdf(const Job& job, const QString& path, QString* why)
{
    // Drawn in memory and saved whole, so that a failure leaves no half-written
    // PDF and a file that was there stays as it was.
    QByteArray bytes;
    bool painted = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(JobTitle(job));
        writer.setCreator(QStringLiteral("%1 %2").arg(ui::App::Title(), QStringLiteral(ZELVO_VERSION)));
        writer.setPageLayout(PaperLayout(DefaultPageSize()));
        painted = Paint(writer, job);
    }
    if (!painted) {
        *why = QStringLiteral("Could not write %1: the pages could not be drawn.").arg(path);
        return false;
    }
    if (const QString reason = ui::SaveWhole(path, bytes); !reason.isEmpty()) {
        *why = QStringLiteral("Could not write %1: %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace zelvo::print