#include "app/Artwork.h"

#include <QPainter>

namespace app {

namespace {
// A tear-off calendar page showing 31, drawn until the final artwork lands.
QPixmap drawPage(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    p.setPen(QPen(Qt::black, s));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4 * s, 5 * s, 24 * s, 24 * s));
    p.setBrush(QColor(0xC0, 0, 0));
    p.drawRect(QRectF(4 * s, 5 * s, 24 * s, 7 * s));
    p.setPen(Qt::black);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(static_cast<int>(13 * s));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(4 * s, 12 * s, 24 * s, 17 * s), Qt::AlignCenter, QStringLiteral("31"));
    return pm;
}

QPixmap loadOr(const char* resource, const QPixmap& fallback)
{
    QPixmap pm(QString::fromLatin1(resource));
    return pm.isNull() ? fallback : pm;
}
} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString res = QStringLiteral(":/assets/icon%1.png").arg(size);
        QPixmap pm(res);
        icon.addPixmap(pm.isNull() ? drawPage(size) : pm);
    }
    return icon;
}

QPixmap IconPicture() { return loadOr(":/assets/icon32.png", drawPage(32)); }

QPixmap BannerPicture()
{
    QPixmap fallback(1171, 142);
    fallback.fill(QColor(0x00, 0x80, 0x80));
    return loadOr(":/assets/banner.bmp", fallback);
}

QPixmap EmblemPicture()
{
    QPixmap fallback(64, 64);
    fallback.fill(QColor(0x00, 0x80, 0x80));
    return loadOr(":/assets/emblem.bmp", fallback);
}

} // namespace app
