#include "app/Screenshot.h"

#include "ui/SaveFile.h"

#include <QBuffer>
#include <QImageWriter>

namespace zelvo::app {

QString SaveScreenshot(const QImage& picture, const QString& file, const QByteArray& format)
{
    // Encoded in memory and saved whole: an image writer's errors say little,
    // and a picture cut off by a full disk would still open as a picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        return QStringLiteral("Could not write %1: %2").arg(file, writer.errorString());
    if (const QString why = ui::SaveWhole(file, bytes); !why.isEmpty())
        return QStringLiteral("Could not write %1: %2.").arg(file, why);
    return {};
}

} // namespace zelvo::app