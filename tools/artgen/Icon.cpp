/*
 * Turns letter-coded pixel drawings and rendered SVG images into icon images, and packs a list of
 * them into a Windows .ico file. fromPixelArt builds an indexed image whose colour table starts
 * with transparency. IcoFile then picks a PNG, 4-bit bitmap or 32-bit bitmap entry for each image.
 * A bitmap entry is a 40-byte info header, the palette for 4 bits, the colour rows bottom-up and a
 * 1-bit transparency mask. IcoFile writes a 6-byte header and a 16-byte record per image, then
 * appends the entries in the same order, with all numbers written little-endian.
 */
#include "Icon.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

namespace artgen {

namespace {

// The 16 standard colours in the order of the Windows palette; '.' is
// transparent. Only the letters used by the drawings need to be here.
struct PaletteEntry {
    char key;
    QRgb rgb;
};
// The order matters. standardIndex returns a position in this array, and fourBitEntry writes the
// palette in the same order, so a 4-bit pixel value is an index here. Black comes first, and that
// is the value transparent pixels get.
constexpr PaletteEntry kStandard16[] = {
    {'k', 0xFF000000}, {'m', 0xFF800000}, {'G', 0xFF008000}, {'o', 0xFF808000}, {'n', 0xFF000080}, {'p', 0xFF800080},
    {'t', 0xFF008080}, {'s', 0xFFC0C0C0}, {'g', 0xFF808080}, {'r', 0xFFFF0000}, {'l', 0xFF00FF00}, {'y', 0xFFFFFF00},
    {'b', 0xFF0000FF}, {'f', 0xFFFF00FF}, {'c', 0xFF00FFFF}, {'w', 0xFFFFFFFF},
};

// k black, g grey, s silver, w white, t teal, c aqua. The binder rings stand
// above the teal header; the pages underneath show at the right and bottom.
const char* const kIcon32[32] = {
    "................................", "................................", ".........kk.........kk..........",
    "........ksgk.......ksgk.........", "........ksgk.......ksgk.........", "..kkkkkkksgkkkkkkkkksgkkkkkkk...",
    "..kcccccksgkcccccccksgkcccccks..", "..ktttttksgktttttttksgktttttksk.", "..kttttttkktttttttttkkttttttksk.",
    "..ktttttttttttttttttttttttttksk.", "..ktttttttttttttttttttttttttksk.", "..kwwwwwwwwwwwwwwwwwwwwwwwwwksk.",
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwksk.", "..kwwwwkkkkkkwwwwwwkkkwwwwwwksk.", "..kwwwkkkkkkkkwwwwkkkkwwwwwwksk.",
    "..kwwwkkwwwkkkwwwkkkkkwwwwwwksk.", "..kwwwwwwwwkkkwwkkwkkkwwwwwwksk.", "..kwwwwwwwwkkkwwwwwkkkwwwwwwksk.",
    "..kwwwwwkkkkkwwwwwwkkkwwwwwwksk.", "..kwwwwwkkkkkkwwwwwkkkwwwwwwksk.", "..kwwwwwwwwkkkwwwwwkkkwwwwwwksk.",
    "..kwwwwwwwwkkkwwwwwkkkwwwwwwksk.", "..kwwwkkwwwkkkwwwwwkkkwwwwwwksk.", "..kwwwkkkkkkkkwwwwwkkkwkkkkk.sk.",
    "..kwwwwkkkkkkwwwwwwkkkwkssk..sk.", "..kwwwwwwwwwwwwwwwwwwwwksk...sk.", "..kwwwwwwwwwwwwwwwwwwwwkk....sk.",
    "..kwwwwwwwwwwwwwwwwwwwwk.....sk.", "..kkkkkkkkkkkkkkkkkkkkk......sk.", "...sssssssssssssssssssssssssssk.",
    "....kkkkkkkkkkkkkkkkkkkkkkkkkkk.", "................................",
};

// The same page with one ring each side and bolder, simpler digits.
const char* const kIcon16[16] = {
    "....k.....k.....", "...ksk...ksk....", ".kkkskkkkkskkk..", ".kckskccckskckg.",
    ".kttktttttkttkg.", ".kwwwwwwwwwwwkg.", ".kwkkkkwwwkkwkg.", ".kwwwwkkwkkkwkg.",
    ".kwwwwkkwwkkwkg.", ".kwwkkkwwwkkwkg.", ".kwwwwkkwwkkwkg.", ".kwwwwkkwwkkwkg.",
    ".kwkkkkwwwkkwkg.", ".kwwwwwwwwwwwkg.", ".kkkkkkkkkkkkkg.", "..ggggggggggggg.",
};

// An indexed image whose colour table holds transparency first and then
// only the standard colours the drawing uses.
QImage fromPixelArt(const char* const* rows, int size)
{
    // Maps each letter to its colour.
    QHash<char, QRgb> standard;
    for (const PaletteEntry& e : kStandard16)
        standard.insert(e.key, e.rgb);

    // Index 0 is fully transparent, and '.' maps to it. Any other letter gets the next free index
    // the first time it is met, scanning rows top to bottom and left to right. In kIcon16, 'k' is
    // met first and becomes 1.
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    QHash<char, int> indexOf{{'.', 0}};
    QImage image(size, size, QImage::Format_Indexed8);
    for (int y = 0; y < size; ++y) {
        // Each row must be exactly size characters long. A shorter or longer row throws instead of
        // leaving pixels unset.
        if (static_cast<int>(qstrlen(rows[y])) != size)
            throw std::logic_error("pixel art row of the wrong width");
        for (int x = 0; x < size; ++x) {
            const char key = rows[y][x];
            if (!indexOf.contains(key)) {
                // Letters outside kStandard16 throw, so every colour in the table stays encodable
                // by the 4-bit writer.
                if (!standard.contains(key))
                    throw std::logic_error("pixel art uses a colour outside the standard 16");
                indexOf.insert(key, static_cast<int>(table.size()));
                table.append(standard.value(key));
            }
            // Every pixel is written here, so the uninitialised Indexed8 data is fully covered.
            image.scanLine(y)[x] = static_cast<uchar>(indexOf.value(key));
        }
    }
    // The table is set after all pixels, once its length is known.
    image.setColorTable(table);
    return image;
}

// Keeps only the low 8 bits of v.
void putU8(QByteArray& out, int v) { out.append(static_cast<char>(v & 0xFF)); }
void putU16(QByteArray& out, int v)
{
    putU8(out, v);
    putU8(out, v >> 8);
}
// Writes the low half first, so 0x12345678 comes out as 78 56 34 12.
void putU32(QByteArray& out, quint32 v)
{
    putU16(out, static_cast<int>(v & 0xFFFF));
    putU16(out, static_cast<int>(v >> 16));
}

// Bytes per bitmap row, rounded up to a multiple of 4. 16 pixels at 4 bits need 8 bytes; 16 pixels
// at 1 bit need 2 bytes, padded to 4.
int rowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// Compares red, green and blue only, and returns the colour's position in kStandard16. A colour
// not found there throws.
int standardIndex(QRgb rgb)
{
    for (int i = 0; i < 16; ++i)
        if ((kStandard16[i].rgb & 0xFFFFFF) == (rgb & 0xFFFFFF))
            return i;
    throw std::logic_error("colour outside the standard 16 in a 4-bit icon");
}

// The AND mask: 1 where the pixel is transparent, rows bottom-up.
void appendMask(QByteArray& out, const QImage& argb)
{
    // Rows are written bottom-up and start zero-filled, so padding and opaque pixels stay 0. The
    // leftmost pixel of each byte is bit 7, so pixel 9 sets 0x40 in byte 1. Alpha below 128 counts
    // as transparent.
    const int stride = rowBytes(argb.width(), 1);
    for (int y = argb.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
}

// Eleven fields totalling 4 + 4 + 4 + 2 + 2 + 4 × 6 = 40 bytes, which matches the size written
// first.
void appendInfoHeader(QByteArray& out, int width, int height, int bits, int imageBytes)
{
    putU32(out, 40);
    putU32(out, static_cast<quint32>(width));
    putU32(out, static_cast<quint32>(height * 2)); // colour bitmap and mask together
    putU16(out, 1);
    putU16(out, bits);
    putU32(out, 0); // no compression
    putU32(out, static_cast<quint32>(imageBytes));
    putU32(out, 0);
    putU32(out, 0);
    // Colours used: 16 for the 4-bit palette, 0 otherwise.
    putU32(out, bits == 4 ? 16 : 0);
    putU32(out, 0);
}

QByteArray fourBitEntry(const QImage& indexed)
{
    const int w = indexed.width();
    const int h = indexed.height();
    // Converting to ARGB32 resolves the colour table, so each pixel reads back as its colour.
    // Index 0 from fromPixelArt reads back with alpha 0.
    const QImage argb = indexed.convertToFormat(QImage::Format_ARGB32);
    const int xorStride = rowBytes(w, 4);
    const int andStride = rowBytes(w, 1);
    QByteArray out;
    // For a 16 × 16 image the image size is (8 + 4) × 16 = 192 bytes. With the 40-byte header and
    // the 64-byte palette, the entry is 296 bytes.
    appendInfoHeader(out, w, h, 4, (xorStride + andStride) * h);
    // The full 16-entry palette is always written in kStandard16 order, whatever the image's own
    // table holds, so pixels are re-indexed by colour below.
    for (const PaletteEntry& e : kStandard16) {
        putU8(out, qBlue(e.rgb));
        putU8(out, qGreen(e.rgb));
        putU8(out, qRed(e.rgb));
        putU8(out, 0);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(xorStride, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb px = argb.pixel(x, y);
            // Transparent pixels get index 0 (black); the mask hides them.
            const int index = qAlpha(px) < 128 ? 0 : standardIndex(px);
            // Packs two pixels per byte with even x in the high nibble, so indices 15 then 7 make
            // the byte 0xF7.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.append(row);
    }
    appendMask(out, argb);
    return out;
}

QByteArray trueColourEntry(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    QByteArray out;
    // Four bytes per pixel need no row padding. For 48 × 48 the image size is (192 + 8) × 48 =
    // 9600 bytes.
    appendInfoHeader(out, w, h, 32, (w * 4 + rowBytes(w, 1)) * h);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb px = argb.pixel(x, y);
            putU8(out, qBlue(px));
            putU8(out, qGreen(px));
            putU8(out, qRed(px));
            // Alpha travels in the pixels themselves, and the mask is still appended after them.
            putU8(out, qAlpha(px));
        }
    appendMask(out, argb);
    return out;
}

QByteArray pngEntry(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Failure throws instead of producing an empty entry.
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("could not encode a PNG icon image");
    return bytes;
}

} // namespace

QImage PixelIcon16() { return fromPixelArt(kIcon16, 16); }
QImage PixelIcon32() { return fromPixelArt(kIcon32, 32); }

QImage RenderSvgIcon(const QString& svgPath, int size)
{
    QSvgRenderer renderer(svgPath);
    // An unreadable file gives a null image.
    if (!renderer.isValid())
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new image's pixels are uninitialised. Clearing to transparent keeps areas the drawing
    // leaves alone see-through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The drawing is scaled to fill the whole square.
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    // Converted to straight ARGB32 so the icon writers read unpremultiplied colours.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray IcoFile(const QList<QImage>& images)
{
    struct Entry {
        QByteArray bytes;
        int bits;
        int colours; // 0 when the image has no palette
    };
    QList<Entry> entries;
    for (const QImage& image : images) {
        // Non-square or oversized images throw before anything is written.
        if (image.width() != image.height() || image.width() > 256)
            throw std::logic_error("icon images must be square and at most 256 pixels");
        // Checked first, so a 256-pixel image is stored as PNG even if it is indexed. An indexed
        // image with at most 16 table entries, counting the transparent one, goes 4-bit, and that
        // throws unless every visible colour is one of the standard 16. PixelIcon16 has 7 entries.
        if (image.width() == 256)
            entries.append({pngEntry(image), 32, 0});
        else if (image.format() == QImage::Format_Indexed8 && image.colorCount() <= 16)
            entries.append({fourBitEntry(image), 4, 16});
        else
            entries.append({trueColourEntry(image), 32, 0});
    }

    QByteArray out;
    putU16(out, 0);
    putU16(out, 1); // icon, not cursor
    putU16(out, static_cast<int>(images.size()));
    // Entry data starts after the 6-byte header and all 16-byte records. With three images the
    // first entry starts at 54, and each later one follows the previous.
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int side = images[i].width();
        // A byte cannot hold 256.
        putU8(out, side == 256 ? 0 : side); // 0 stands for 256
        putU8(out, side == 256 ? 0 : side);
        // The record continues with a reserved 0, one plane, the bit depth, the data size and the
        // offset: 16 bytes in all.
        putU8(out, entries[i].colours);
        putU8(out, 0);
        putU16(out, 1);
        putU16(out, entries[i].bits);
        putU32(out, static_cast<quint32>(entries[i].bytes.size()));
        putU32(out, offset);
        offset += static_cast<quint32>(entries[i].bytes.size());
    }
    // Appended in directory order, matching the offsets.
    for (const Entry& entry : entries)
        out.append(entry.bytes);
    return out;
}

} // namespace artgen
