// The drawn artwork: the properties the program, Windows and the desktop rely
// on (sizes, colour depths, the icon container), and that the pictures built
// into the program are the drawn ones rather than the fallback tiles.
#include "ui/Artwork.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QSet>
#include <QtEndian>

#include <cstdlib>

namespace {

QString artPath(const QString& name) { return QStringLiteral(ZELVO_ART_DIR "/") + name; }

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 i32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }

// What the file's own header says, since QImage turns every bitmap into 32 bits.
struct BmpHeader {
    int width = 0;
    int height = 0;
    int bits = 0;
};

BmpHeader bmpHeader(const QString& path)
{
    const QByteArray b = readAll(path);
    if (b.size() < 54 || !b.startsWith("BM"))
        return {};
    return {i32(b, 18), i32(b, 22), u16(b, 28)};
}

QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb px = argb.pixel(x, y);
            colours.insert(qAlpha(px) == 0 ? 0 : px);
        }
    return colours;
}

TEST(ProgramIcon, EverySizeIsSquareWithTransparentSurroundings)
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon(artPath(QStringLiteral("icon%1.png").arg(size)));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        // The page does not fill the square: the corners show the task bar behind.
        EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

TEST(ProgramIcon, SmallSizesUseAtMostSixteenColours)
{
    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        const QImage icon(artPath(QStringLiteral("icon%1.png").arg(size)));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
        EXPECT_LE(icon.colorCount(), 16);
        // Hard-edged pixel art: no pixel is half transparent.
        const QSet<QRgb> colours = coloursOf(icon);
        EXPECT_LE(colours.size(), 16);
        for (QRgb c : colours)
            EXPECT_TRUE(qAlpha(c) == 0 || qAlpha(c) == 255) << std::hex << c;
    }
}

// The .ico that windres puts into Calendar.exe: a directory of images, each
// stored as Windows expects it.
TEST(ProgramIcon, IcoHoldsSixteenColourSmallSizesAndALargeOne)
{
    const QByteArray ico = readAll(artPath(QStringLiteral("icon.ico")));
    ASSERT_GE(ico.size(), 6);
    EXPECT_EQ(u16(ico, 0), 0);
    EXPECT_EQ(u16(ico, 2), 1); // an icon, not a cursor
    const int count = u16(ico, 4);
    ASSERT_GE(ico.size(), 6 + 16 * count);

    QSet<int> fourBitSizes;
    bool has256 = false;
    for (int i = 0; i < count; ++i) {
        const qsizetype e = 6 + 16 * i;
        const int side = static_cast<unsigned char>(ico[e]) == 0 ? 256 : static_cast<unsigned char>(ico[e]);
        const int bits = u16(ico, e + 6);
        const quint32 bytes = u32(ico, e + 8);
        const quint32 offset = u32(ico, e + 12);
        SCOPED_TRACE(side);
        ASSERT_LE(qsizetype(offset) + qsizetype(bytes), ico.size());
        const QByteArray data = ico.mid(offset, bytes);
        if (side == 256) {
            has256 = true;
            EXPECT_TRUE(data.startsWith("\x89PNG"));
            continue;
        }
        // A bitmap: its header gives the same width, twice the height (image and mask).
        ASSERT_GE(data.size(), 40);
        EXPECT_EQ(u32(data, 0), 40u);
        EXPECT_EQ(i32(data, 4), side);
        EXPECT_EQ(i32(data, 8), 2 * side);
        EXPECT_EQ(u16(data, 14), bits);
        if (bits == 4) {
            EXPECT_EQ(static_cast<unsigned char>(ico[e + 2]), 16); // colours in the palette
            fourBitSizes.insert(side);
        }
    }
    EXPECT_TRUE(fourBitSizes.contains(32));
    EXPECT_TRUE(fourBitSizes.contains(16));
    EXPECT_TRUE(has256);
}

// Reading the .ico back with Qt's own icon reader gives the pixel-art PNGs,
// transparency included: the bitmaps' rows, nibbles and masks are in order.
TEST(ProgramIcon, IcoImagesDecodeToTheSamePictures)
{
    QImageReader reader(artPath(QStringLiteral("icon.ico")));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    QSet<int> compared;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage fromIco = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(fromIco.isNull());
        const int side = fromIco.width();
        const QImage png =
            QImage(artPath(QStringLiteral("icon%1.png").arg(side))).convertToFormat(QImage::Format_ARGB32);
        SCOPED_TRACE(side);
        ASSERT_EQ(png.size(), fromIco.size());
        int differing = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb a = png.pixel(x, y);
                const QRgb b = fromIco.pixel(x, y);
                if (qAlpha(a) != qAlpha(b) || (qAlpha(a) != 0 && (a & 0xFFFFFF) != (b & 0xFFFFFF)))
                    ++differing;
            }
        EXPECT_EQ(differing, 0);
        compared.insert(side);
    }
    EXPECT_TRUE(compared.contains(16));
    EXPECT_TRUE(compared.contains(32));
}

TEST(Banner, Is1171By142In24BitColour)
{
    const BmpHeader h = bmpHeader(artPath(QStringLiteral("banner.bmp")));
    EXPECT_EQ(h.width, 1171);
    EXPECT_EQ(std::abs(h.height), 142);
    EXPECT_EQ(h.bits, 24);
}

TEST(Emblem, IsA256ColourBitmap)
{
    const QString path = artPath(QStringLiteral("emblem.bmp"));
    const BmpHeader h = bmpHeader(path);
    EXPECT_EQ(h.bits, 8);
    EXPECT_EQ(h.width, std::abs(h.height)); // square, as its place in the About box
    const QImage emblem(path);
    ASSERT_FALSE(emblem.isNull());
    EXPECT_EQ(emblem.format(), QImage::Format_Indexed8);
    EXPECT_LE(emblem.colorCount(), 256);
    // Smooth edges need the palette: far more than the 16 basic colours.
    EXPECT_GT(coloursOf(emblem).size(), 64);
}

TEST(MonthPictures, TwelveBitmapsShapedLikeThePictureBox)
{
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const QString path = artPath(QStringLiteral("image%1.bmp").arg(month));
        const BmpHeader h = bmpHeader(path);
        EXPECT_EQ(h.bits, 24);
        ASSERT_GT(h.width, 0);
        // The box is 3195 x 1875 twips; a picture of the same proportions is not distorted.
        EXPECT_NEAR(double(h.width) / std::abs(h.height), 3195.0 / 1875.0, 0.01);
        EXPECT_GE(h.width, 213); // at least one picture pixel per screen pixel at 96 dpi
        EXPECT_FALSE(QImage(path).isNull());
    }
}

// Each month has a scene of its own: shrunk to a thumbnail, any two pictures
// still differ on average by more than 10 of 255 per channel, which a repeated
// scene or one drawn again with small changes does not reach. (The two night
// scenes, the closest pair, differ by about 17.)
TEST(MonthPictures, EveryTwoAreClearlyDifferent)
{
    QList<QImage> thumbs;
    for (int month = 1; month <= 12; ++month) {
        const QImage image(artPath(QStringLiteral("image%1.bmp").arg(month)));
        ASSERT_FALSE(image.isNull()) << month;
        thumbs.append(image.scaled(32, 19, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32));
    }
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b) {
            double sum = 0;
            for (int y = 0; y < thumbs[a].height(); ++y)
                for (int x = 0; x < thumbs[a].width(); ++x) {
                    const QRgb p = thumbs[a].pixel(x, y);
                    const QRgb q = thumbs[b].pixel(x, y);
                    sum +=
                        std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
                }
            const double mean = sum / (3.0 * thumbs[a].width() * thumbs[a].height());
            EXPECT_GT(mean, 10.0) << "pictures " << a + 1 << " and " << b + 1;
        }
}

// The program's own pictures come from its resources, and are the drawn files.
TEST(BuiltInArtwork, MatchesTheDrawnFiles)
{
    struct Case {
        const char* file;
        QPixmap picture;
    };
    const Case cases[] = {
        {"icon32.png", zelvo::ui::IconPicture()},
        {"banner.bmp", zelvo::ui::BannerPicture()},
        {"emblem.bmp", zelvo::ui::EmblemPicture()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage drawn = QImage(artPath(QString::fromLatin1(c.file))).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(c.picture.toImage().convertToFormat(QImage::Format_ARGB32), drawn);
    }
}

TEST(BuiltInArtwork, ProgramIconOffersEverySize)
{
    const QIcon icon = zelvo::ui::ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        // Kept as pixels, so that handing a window manager every size (as
        // X11 windows do when they are made) decodes nothing.
        EXPECT_EQ(QResource(QStringLiteral(":/assets/icon%1.pixels").arg(size)).uncompressedSize(),
                  12 + 4 * size * size)
            << size;
        const QImage drawn =
            QImage(artPath(QStringLiteral("icon%1.png").arg(size))).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32), drawn) << size;
    }
}

} // namespace
