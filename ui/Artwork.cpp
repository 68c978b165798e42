#include "ui/Artwork.h"

#include <QColor>
#include <QIconEngine>
#include <QPainter>
#include <QResource>
#include <QSysInfo>

#include <array>
#include <map>

namespace zelvo::ui {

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

// A picture kept as rows of pixels (tools/artgen, PixelsFile), stored
// uncompressed: copied, not decoded. Null unless the resource is whole and of
// the expected size.
QPixmap pixelsResource(const QString& name, QSize size)
{
    const QResource resource(name);
    const QByteArray bytes = resource.uncompressedData();
    const auto number = [&](int at) {
        quint32 n = 0;
        for (int i = 3; i >= 0; --i)
            n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int>(n);
    };
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || bytes.size() != 12 + 4 * size.width() * size.height() ||
        number(4) != size.width() || number(8) != size.height())
        return {};
    const QImage::Format format = bytes.startsWith("RGB4")   ? QImage::Format_RGB32
                                  : bytes.startsWith("PMA4") ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_Invalid;
    if (format == QImage::Format_Invalid)
        return {};
    // The image only points into the bytes: the pixmap is their copy.
    return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(bytes.constData()) + 12, size.width(),
                                     size.height(), 4 * size.width(), format));
}

QPixmap iconOfSize(int size)
{
    const QPixmap pixels = pixelsResource(QStringLiteral(":/assets/icon%1.pixels").arg(size), QSize(size, size));
    if (!pixels.isNull())
        return pixels;
    return loadOr(QStringLiteral(":/assets/icon%1.png").arg(size), QSize(size, size));
}
} // namespace

namespace {
// Decodes each size of the icon only when something asks for it: a title bar
// wants 16 or 32 pixels, and decoding the 256-pixel picture at start-up would
// only delay the first frame.
class IconEngine : public QIconEngine {
public:
    // One look for every mode and state: the program icon is never shown disabled.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int want = std::max(size.width(), size.height());
        int best = kSizes.back();
        for (int s : kSizes)
            if (s >= want) {
                best = s;
                break;
            }
        QPixmap& cached = cache_[best];
        if (cached.isNull())
            cached = iconOfSize(best);
        if (best == want && size.width() == size.height())
            return cached;
        return cached.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int s : kSizes)
            sizes << QSize(s, s);
        return sizes;
    }
    QIconEngine* clone() const override { return new IconEngine(*this); }
    QString key() const override { return QStringLiteral("zelvo-icon"); }

private:
    static constexpr std::array<int, 6> kSizes = {16, 32, 48, 64, 128, 256};
    std::map<int, QPixmap> cache_;
};
} // namespace

QIcon ProgramIcon()
{
    static const QIcon icon(new IconEngine); // shared by the application and its windows
    return icon;
}

QPixmap IconPicture() { return iconOfSize(32); }

// The banner is in the first frame, and decoding it as a bitmap took 14
// million instructions of the start (BENCHMARKS.md): it is kept as the rows
// of pixels themselves (tools/artgen, PixelsFile), stored uncompressed, and
// copied once into the pixmap.
QPixmap BannerPicture()
{
    const QSize size(1171, 142);
    const QPixmap pixels = pixelsResource(QStringLiteral(":/assets/banner.rgb32"), size);
    if (!pixels.isNull())
        return pixels;
    return loadOr(QStringLiteral(":/assets/banner.bmp"), size);
}

QPixmap EmblemPicture() { return loadOr(QStringLiteral(":/assets/emblem.bmp"), QSize(146, 146)); }

} // namespace zelvo::ui