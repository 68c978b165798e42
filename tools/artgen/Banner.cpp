// The banner along the bottom of the main window and the About box's emblem.
#include "Pictures.h"
#include "Scenery.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <QLinearGradient>
#include <QRadialGradient>
#include <cstring>
#include <map>

#include <algorithm>
#include <array>
#include <vector>

namespace artgen {

namespace {

// Colours shared by the banner, the emblem and both setup pictures. mark also paints with kGold
// and kCream, so changing either changes the program's mark everywhere it appears.
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kPurple(0xc0, 0x00, 0xc0);
const QColor kGold(0xe0, 0xb0, 0x40);
const QColor kCream(0xff, 0xf4, 0xd6);

// Sets the text size in pixels rather than points, so the lettering has the same size in image
// pixels on any screen, and asks for no hinting. Banner measures text widths with fonts built here
// too, so measuring and drawing use identical settings.
QFont pixelFont(const char* family, int pixels, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Crescent and star inside an eight-pointed star: the program's mark.
void mark(QPainter& p, QPointF c, qreal r)
{
    // Each fill covers the one before it, so each pair of calls leaves a ring. The darker star at
    // 0.88 of the radius leaves a gold rim on the outer star, and the teal disc at 0.53 leaves a
    // gold ring round it. With r = 50 that ring runs from radius 26.5 to 30. The crescent and the
    // small star go last so they sit on top.
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPath(StarPolygon(c, 8, r, r * 0.8, -90 + 22.5));
    p.setBrush(QColor(0x00, 0x5c, 0x5c));
    p.drawPath(StarPolygon(c, 8, r * 0.88, r * 0.7, -90 + 22.5));
    p.setBrush(kGold);
    p.drawEllipse(c, r * 0.6, r * 0.6);
    p.setBrush(QColor(0x00, 0x6e, 0x6e));
    p.drawEllipse(c, r * 0.53, r * 0.53);
    p.setBrush(kCream);
    p.drawPath(Crescent(c + QPointF(-r * 0.04, r * 0.03), r * 0.4, 0.42));
    p.drawPath(StarPolygon(c + QPointF(r * 0.2, -r * 0.12), 5, r * 0.12, r * 0.05));
}

} // namespace

QImage Banner()
{
    // The output size in pixels. Every drawing coordinate below is in the narrower space set up by
    // the scale.
    constexpr int width = 1171;
    constexpr int height = 142;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The window shows the banner squeezed into 8415 x 1095 twips, narrower
    // than its own proportions; drawing on a matching narrower canvas that is
    // then widened makes the circles and lettering come out true on screen.
    const qreal shown = height * 8415.0 / 1095.0;
    // Here shown = 142 × 8415 / 1095 ≈ 1091.3, so x is stretched by 1171 / 1091.3 ≈ 1.073 while y
    // stays 1:1. A circle of radius 50 therefore ends up about 107 pixels wide and 100 high in the
    // file.
    p.scale(width / shown, 1.0);
    // All later x positions and widths use w, the logical width, so a fill from 0 to w covers
    // exactly the 1171 image pixels.
    const qreal w = shown;

    // Darker teal at both ends and full teal in the middle. The sheen drawn over it lightens the
    // top and darkens the bottom with translucent white and black.
    QLinearGradient band(0, 0, w, 0);
    band.setColorAt(0, QColor(0x00, 0x5e, 0x5e));
    band.setColorAt(0.5, kTeal);
    band.setColorAt(1, QColor(0x00, 0x5e, 0x5e));
    p.fillRect(QRectF(0, 0, w, height), band);
    QLinearGradient sheen(0, 0, 0, height);
    sheen.setColorAt(0, QColor(255, 255, 255, 36));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(QRectF(0, 0, w, height), sheen);

    // A faint lattice of stars across the whole band.
    p.setPen(QPen(QColor(255, 255, 255, 26), 1.5));
    p.setBrush(Qt::NoBrush);
    // Columns are 46 units apart, and running on to w + 40 lets partial stars appear at the right
    // edge. The middle row is shifted by 23, half a column, to stagger the lattice. Comparing y
    // with 78.0 exactly works because the values are the same literals.
    for (qreal x = 18; x < w + 40; x += 46)
        for (qreal y : {32.0, 78.0, 124.0})
            p.drawPath(StarPolygon(QPointF(x + (y == 78.0 ? 23 : 0), y), 8, 17, 12, -90 + 22.5));

    // Purple and gold edges, top and bottom.
    p.setPen(Qt::NoPen);
    // The top edge is 7 purple rows, then 2 gold. The bottom mirrors it: gold from height − 9 to
    // height − 7, purple below that.
    p.fillRect(QRectF(0, 0, w, 7), kPurple);
    p.fillRect(QRectF(0, 7, w, 2), kGold);
    p.fillRect(QRectF(0, height - 9, w, 2), kGold);
    p.fillRect(QRectF(0, height - 7, w, 7), kPurple);

    // Radius 50 at x 76 spans 26 to 126, leaving 20 units before the title, which starts at 146.
    mark(p, QPointF(76, height / 2.0), 50);

    p.setPen(QColor(0xff, 0xff, 0xff));
    p.setFont(pixelFont("Liberation Sans", 54, true));
    // drawText with a point places the text's baseline there, so 80 and 112 are baselines, not
    // tops.
    p.drawText(QPointF(146, 80), QStringLiteral("Zelvo Calendar"));
    p.setPen(QColor(0xb8, 0xee, 0xee));
    QFont sub = pixelFont("Liberation Sans", 22, false);
    // Adds 2.5 pixels after each character, so the subtitle is wider than its plain advance.
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    p.setFont(sub);
    p.drawText(QPointF(150, 112), QStringLiteral("Hijri \u00b7 Gregorian"));

    // Arabic on the right: "the Hijri and Gregorian calendar".
    const QString arabic = QStringLiteral("التقويم الهجري والميلادي");
    const QFont naskh = pixelFont("Noto Naskh Arabic", 46, true);
    p.setFont(naskh);
    const QFontMetricsF fm(naskh);
    // The box is exactly as wide as the text and ends 60 units before the right edge, so
    // AlignRight changes nothing horizontally. Vertically the text centres in the band from 12 to
    // height − 12, inside the edge stripes.
    const QRectF textBox(w - 60 - fm.horizontalAdvance(arabic), 12, fm.horizontalAdvance(arabic), height - 24);
    p.setPen(kCream);
    p.drawText(textBox, Qt::AlignRight | Qt::AlignVCenter, arabic);

    // A small star between the English and the Arabic, with a rule each side
    // where there is room.
    const qreal left =
        146 +
        QFontMetricsF(pixelFont("Liberation Sans", 54, true)).horizontalAdvance(QStringLiteral("Zelvo Calendar")) + 24;
    // left repeats the title's start and width. The painter now holds the Arabic font, so a fresh
    // title font is built for measuring. The 24 units on each side keep the gap's ends clear of
    // both texts.
    const qreal right = textBox.left() - 24;
    const QPointF middle((left + right) / 2, height / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPath(StarPolygon(middle, 8, 9, 4.5, -90 + 22.5));
    // The star reaches 9 units from the middle, and each rule stops 16 short of the middle. At the
    // 70-unit threshold each rule would be 19 units long; narrower gaps get the star alone.
    if (right - left > 70) {
        p.setPen(QPen(kGold, 1.5));
        p.drawLine(QPointF(left, middle.y()), QPointF(middle.x() - 16, middle.y()));
        p.drawLine(QPointF(middle.x() + 16, middle.y()), QPointF(right, middle.y()));
    }
    p.end();
    // Painted in RGB32, then stored as 24-bit pixels.
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage Emblem()
{
    constexpr int size = 146; // twice the 1095 twips of the About box's picture
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient is centred with radius 0.72 × 146 ≈ 105. The corners lie about 103 from the
    // centre, so they come out nearly the outer dark teal.
    QRadialGradient ground(QPointF(size / 2.0, size / 2.0), size * 0.72);
    ground.setColorAt(0, QColor(0x12, 0xa4, 0xa4));
    ground.setColorAt(1, QColor(0x00, 0x4e, 0x4e));
    p.fillRect(image.rect(), ground);
    p.setPen(QPen(kPurple, 6));
    p.setBrush(Qt::NoBrush);
    // A 6-wide pen is centred on the rectangle's edge at 3, so the purple frame covers 0 to 6,
    // flush with the image edge. The gold frame at 9 covers 8 to 10.
    p.drawRect(QRectF(3, 3, size - 6, size - 6));
    p.setPen(QPen(kGold, 2));
    p.drawRect(QRectF(9, 9, size - 18, size - 18));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    // Four-pointed gold studs sit on the gold frame's corners.
    for (QPointF c : {QPointF(9, 9), QPointF(size - 9, 9), QPointF(9, size - 9), QPointF(size - 9, size - 9)})
        p.drawPath(StarPolygon(c, 4, 7, 2.5, -90));
    // Radius 58 around 73 spans 15 to 131, inside the gold frame.
    mark(p, QPointF(size / 2.0, size / 2.0), 58);
    p.end();
    // Reduced to a palette image of at most 256 colours.
    return ToIndexed8(image);
}

QImage SetupSide()
{
    // 164 x 314, the size the setup's welcome and finish pages show.
    constexpr int width = 164;
    constexpr int height = 314;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient covers the whole image, so no separate fill is needed first.
    FillVertical(p, QRectF(0, 0, width, height),
                 {{0.0, QColor(0x00, 0x3a, 0x4a)}, {0.6, QColor(0x00, 0x6e, 0x6e)}, {1.0, QColor(0xd8, 0x9a, 0x50)}});
    // Stars only in the upper 55%, above the glow and the town.
    Stars(p, QRectF(0, 0, width, height * 0.55), 40, 1447, 1.6);
    // The glow shares the mark's centre and is larger (78 against 56), so it shows as a halo.
    Glow(p, QPointF(width / 2.0, 112), 78, QColor(0xff, 0xe0, 0x90, 70));
    mark(p, QPointF(width / 2.0, 112), 56);
    // A town at dusk along the foot.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1c, 0x26, 0x30));
    // ground is 290. The buildings stand on it, and the filled rectangle below joins them into one
    // silhouette of the same colour.
    const qreal ground = height - 24;
    p.drawPath(Mosque(width / 2.0 - 46, ground, 0.55));
    p.drawPath(Minaret(width / 2.0 + 40, ground, 70, 7));
    p.drawRect(QRectF(0, ground, width, height - ground));
    p.setBrush(kGold);
    // A gold strip over the last 4 rows.
    p.drawRect(QRectF(0, height - 4, width, 4));
    p.end();
    // Returned as RGB32, without the 24-bit conversion that Banner does.
    return image;
}

QImage SetupHeader()
{
    // 150 x 57, the corner of the setup's inner pages, on their white.
    constexpr int width = 150;
    constexpr int height = 57;
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised, and this picture leaves most of them unpainted, so
    // it must be filled first.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The mark at x 120 with radius 24 spans 96 to 144. Both lines end at 90, short of it.
    mark(p, QPointF(width - 30, height / 2.0), 24);
    p.setPen(QPen(kTeal, 2));
    // The teal line runs from 8 at y 47 and the gold from 20 at y 51, so the gold starts further
    // in.
    p.drawLine(QPointF(8, height - 10), QPointF(width - 60, height - 10));
    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(20, height - 6), QPointF(width - 60, height - 6));
    p.end();
    return image;
}

// Counts each distinct colour and splits the colour set into up to 256 boxes. Each box's
// pixel-weighted mean becomes a palette entry, and every pixel is then mapped to its nearest
// entry.
QImage ToIndexed8(const QImage& source)
{
    // Any input format is first brought to 32-bit RGB, so pixel() gives a plain 0xffRRGGBB value.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // Pixels per distinct colour. Alpha is forced to 255 so these keys match the ones looked up in
    // the mapping loop below.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];

    // Channels are kept as an array so colours compare lexicographically and can be indexed by
    // channel number. count is the number of pixels of this colour.
    struct Colour {
        std::array<int, 3> c;
        int count;
    };
    std::vector<Colour> colours;
    colours.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.push_back({{qRed(it.key()), qGreen(it.key()), qBlue(it.key())}, it.value()});
    // A fixed order, so the palette does not depend on the hash's.
    std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) { return a.c < b.c; });

    // Median cut: split the box with the widest channel at its pixel median
    // until there are 256 boxes or nothing left to split.
    struct Box {
        // A half-open range [begin, end) of colours. The boxes always partition the whole vector,
        // and each sort below stays inside one box's range.
        std::size_t begin, end;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    // Returns the largest max − min of the three channels and sets channel to that channel.
    // Because the test is strict >, a tie keeps the earlier channel: red before green before blue.
    auto widest = [&](const Box& b, int& channel) {
        int best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (std::size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, colours[i].c[ch]);
                hi = std::max(hi, colours[i].c[ch]);
            }
            if (hi - lo > best) {
                best = hi - lo;
                channel = ch;
            }
        }
        return best;
    };
    while (boxes.size() < 256) {
        int bestRange = 0, bestChannel = 0;
        std::size_t bestBox = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // A single colour cannot be split.
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            int channel = 0;
            const int range = widest(boxes[i], channel);
            // Strict > against a starting 0 means ties go to the earliest box. Two distinct
            // colours always differ by at least 1 on some channel, so any box of two or more
            // colours is a candidate.
            if (range > bestRange) {
                bestRange = range;
                bestChannel = channel;
                bestBox = i;
            }
        }
        // No box holds two colours any more, so every distinct colour has its own box and the
        // palette stays shorter than 256.
        if (bestBox == boxes.size())
            break;
        Box b = boxes[bestBox];
        // stable_sort keeps colours that are equal on this channel in their earlier order, so the
        // result is the same on every run.
        std::stable_sort(colours.begin() + static_cast<std::ptrdiff_t>(b.begin),
                         colours.begin() + static_cast<std::ptrdiff_t>(b.end),
                         [&](const Colour& x, const Colour& y) { return x.c[bestChannel] < y.c[bestChannel]; });
        long total = 0;
        for (std::size_t i = b.begin; i < b.end; ++i)
            total += colours[i].count;
        long seen = 0;
        std::size_t cut = b.begin;
        // Moves the cut forward while the pixels before it stay within half the box's total. With
        // counts 1, 1, 1, 1 (half is 2) the cut lands after two colours. With counts 5, 1, 1, 1
        // (half is 4) the first colour alone exceeds half, so the cut stays at begin.
        while (cut < b.end - 1 && seen + colours[cut].count <= total / 2)
            seen += colours[cut++].count;
        // Clamping keeps both halves non-empty. In the 5, 1, 1, 1 case the cut moves to begin + 1,
        // so the dominant colour gets a box of its own.
        cut = std::clamp(cut, b.begin + 1, b.end - 1);
        // The lower half replaces the box and the upper half is appended, so each pass adds
        // exactly one box.
        boxes[bestBox] = {b.begin, cut};
        boxes.push_back({cut, b.end});
    }

    // Palette entries follow box order. Each is its box's pixel-weighted mean, rounded by adding
    // 0.5: three pixels of red 0 and one of red 10 average 2.5, stored as 3.
    QList<QRgb> palette;
    for (const Box& b : boxes) {
        double sum[3] = {0, 0, 0};
        double n = 0;
        for (std::size_t i = b.begin; i < b.end; ++i) {
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += double(colours[i].c[ch]) * colours[i].count;
            n += colours[i].count;
        }
        palette.append(qRgb(int(sum[0] / n + 0.5), int(sum[1] / n + 0.5), int(sum[2] / n + 0.5)));
    }
    // Each pixel takes its nearest palette colour.
    QImage indexed(image.size(), QImage::Format_Indexed8);
    // Cleared to the last byte: the BMP file carries each row's padding too,
    // and QImage::fill leaves it alone.
    std::memset(indexed.bits(), 0, static_cast<std::size_t>(indexed.sizeInBytes()));
    indexed.setColorTable(palette);
    // Caches the chosen index for each distinct colour, so each colour is compared against the
    // palette only once.
    std::map<QRgb, uchar> nearest;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y) | 0xFF000000;
            auto it = nearest.find(rgb);
            if (it == nearest.end()) {
                int best = 0;
                // −1 marks that no candidate has been seen yet, and strict < lets a tie keep the
                // lower palette index. The distance is the sum of the squared red, green and blue
                // differences.
                long bestDistance = -1;
                for (int i = 0; i < palette.size(); ++i) {
                    const long dr = qRed(rgb) - qRed(palette[i]);
                    const long dg = qGreen(rgb) - qGreen(palette[i]);
                    const long db = qBlue(rgb) - qBlue(palette[i]);
                    const long distance = dr * dr + dg * dg + db * db;
                    if (bestDistance < 0 || distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                    }
                }
                it = nearest.emplace(rgb, static_cast<uchar>(best)).first;
            }
            line[x] = it->second;
        }
    }
    return indexed;
}

} // namespace artgen

namespace artgen {

// Writes a 4-byte tag, then width and height as 32-bit little-endian numbers, then each pixel as 4
// bytes in blue, green, red, alpha order. Rows go top to bottom with no padding. A 2 × 3 image
// becomes 12 + 24 = 36 bytes, with width bytes 02 00 00 00.
QByteArray PixelsFile(const QImage& image)
{
    // Images with alpha use the premultiplied format and the tag PMA4. Others use RGB32, the tag
    // RGB4 and an alpha byte of 0xFF.
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QByteArray bytes(alpha ? "PMA4" : "RGB4");
    for (const int n : {pixels.width(), pixels.height()})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(static_cast<char>((static_cast<unsigned>(n) >> shift) & 0xFF));
    for (int y = 0; y < pixels.height(); ++y) {
        // Both formats hold one 32-bit QRgb per pixel, so a scan line can be read as a QRgb array.
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const char pixel[4] = {static_cast<char>(qBlue(row[x])), static_cast<char>(qGreen(row[x])),
                                   static_cast<char>(qRed(row[x])), static_cast<char>(alpha ? qAlpha(row[x]) : 0xFF)};
            bytes.append(pixel, 4);
        }
    }
    return bytes;
}

} // namespace artgen
