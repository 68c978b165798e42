#include "app/Screenshot.h"

#include <QImageWriter>
#include <QSaveFile>

namespace app {

QString SaveScreenshot(const QImage& picture, const QString& file, const QByteArray& format)
{
    // QImage::save says only that it failed; the file and the writer say why.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("Could not write %1: %2").arg(file, out.errorString());
    QImageWriter writer(&out, format);
    if (!writer.write(picture)) {
        out.cancelWriting();
        return QStringLiteral("Could not write %1: %2").arg(file, writer.errorString());
    }
    if (!out.commit())
        return QStringLiteral("Could not write %1: %2").arg(file, out.errorString());
    return {};
}

} // namespace app
