#include "app/Artwork.h"

#include <QColor>
#include <QFile>

namespace app {

namespace {
// The pictures are compiled into the program (assets/CMakeLists.txt), so a
// miss means a broken build; a plain teal tile of the right size keeps every
// window usable all the same.
QPixmap loadOr(const QString& resource, QSize size)
{
    QPixmap pm(resource);
    if (!pm.isNull())
        return pm;
    QPixmap plain(size);
    plain.fill(QColor(0x00, 0x80, 0x80));
    return plain;
}

QPixmap iconOfSize(int size) { return loadOr(QStringLiteral(":/assets/icon%1.png").arg(size), QSize(size, size)); }
} // namespace

QIcon ProgramIcon()
{
    // By file, so that only the sizes a window really shows are decoded.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString resource = QStringLiteral(":/assets/icon%1.png").arg(size);
        if (QFile::exists(resource))
            icon.addFile(resource, QSize(size, size));
        else
            icon.addPixmap(iconOfSize(size));
    }
    return icon;
}

QPixmap IconPicture() { return iconOfSize(32); }

QPixmap BannerPicture() { return loadOr(QStringLiteral(":/assets/banner.bmp"), QSize(1171, 142)); }

QPixmap EmblemPicture() { return loadOr(QStringLiteral(":/assets/emblem.bmp"), QSize(146, 146)); }

} // namespace app
