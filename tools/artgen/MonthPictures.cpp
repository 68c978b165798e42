// The twelve month pictures. Each is a scene of its own; none shows a month
// name, since month 3 means a Hijri month in one layout and a Gregorian one
// in the other.
#include "Pictures.h"
#include "Scenery.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include <stdexcept>

namespace artgen {

namespace {

// The picture size as qreal, so expressions like W / 2 stay fractional.
constexpr qreal W = kMonthPictureWidth;
constexpr qreal H = kMonthPictureHeight;

// 1: the young crescent and its star over a sleeping town.
void crescentOverTown(QPainter& p)
{
    FillVertical(p, {0, 0, W, H},
                 {{0, QColor(0x07, 0x0b, 0x26)}, {0.55, QColor(0x18, 0x27, 0x58)}, {1, QColor(0x3d, 0x4f, 0x8a)}});
    const QPointF moon(300, 72);
    // No stars where the moon's dark side would hide them.
    QPainterPath open;
    open.addRect(QRectF(0, 0, W, H));
    QPainterPath disc;
    disc.addEllipse(moon, 38, 38);
    // The clip is the whole picture minus a disc of radius 38, slightly larger than the crescent's
    // 36. Stars therefore leaves the moon's full circle empty, dark side included.
    p.setClipPath(open.subtracted(disc));
    Stars(p, {0, 0, W, H * 0.7}, 90, 101, 1.3);
    // Clipping is turned off before the glow so the glow can spread over the disc.
    p.setClipping(false);
    Glow(p, moon, 95, QColor(255, 236, 190, 70));
    p.setBrush(QColor(0xff, 0xf1, 0xc4));
    p.drawPath(Crescent(moon, 36, 0.42));
    p.setBrush(QColor(0xff, 0xf6, 0xd8));
    p.drawPath(StarPolygon(QPointF(322, 58), 5, 8.5, 3.5));
    Twinkle(p, QPointF(96, 46), 5, QColor(0xff, 0xfa, 0xee));

    // The town: domes, minarets and flat roofs, with a few lit windows.
    const QColor far(0x1c, 0x25, 0x4d);
    const QColor nearC(0x0b, 0x10, 0x2a);
    // The far row goes first, in the lighter colour, so the near row covers it.
    p.setBrush(far);
    QPainterPath back;
    back.addRect(QRectF(0, 196, W, 60));
    for (qreal x : {30.0, 130.0, 250.0, 370.0})
        back.addRect(QRectF(x, 178, 46, 20));
    back.addPath(Dome(200, 182, 22, 38));
    back.addPath(Minaret(160, 200, 80, 6));
    back.addPath(Minaret(395, 200, 70, 6));
    // The added shapes overlap, and QPainterPath fills with the odd-even rule by default, so
    // overlaps would show as holes. simplified() merges them into one outline.
    p.drawPath(back.simplified());

    p.setBrush(nearC);
    QPainterPath front;
    front.addRect(QRectF(0, 218, W, 40));
    front.addRect(QRectF(8, 200, 62, 20));
    front.addRect(QRectF(84, 192, 50, 28));
    front.addRect(QRectF(228, 196, 90, 24));
    front.addRect(QRectF(330, 204, 70, 16));
    front.addPath(Dome(273, 198, 30, 52));
    front.addPath(Minaret(226, 220, 118, 8));
    front.addPath(Minaret(320, 220, 118, 8));
    front.addPath(Dome(109, 194, 15, 24));
    p.drawPath(front.simplified());

    // Windows are drawn after both rows so they sit on the near buildings.
    p.setBrush(QColor(0xff, 0xcf, 0x6b));
    for (const QRectF& r :
         {QRectF(20, 207, 5, 6), QRectF(44, 207, 5, 6), QRectF(96, 203, 4, 7), QRectF(118, 203, 4, 7),
          QRectF(244, 205, 5, 7), QRectF(296, 205, 5, 7), QRectF(346, 210, 6, 5), QRectF(372, 210, 6, 5)})
        p.drawRoundedRect(r, 1.5, 1.5);
    // The door has straight sides at 267 and 279 rising from 240 to 230, and two curves meeting at
    // 273, 222.
    QPainterPath door(QPointF(267, 240));
    door.lineTo(267, 230);
    door.quadTo(267, 224, 273, 222);
    door.quadTo(279, 224, 279, 230);
    door.lineTo(279, 240);
    door.closeSubpath();
    p.drawPath(door);
}

// 2: dunes at sunrise.
void dunesAtSunrise(QPainter& p)
{
    // The last two stops are the same colour, so everything below 62% is flat.
    FillVertical(p, {0, 0, W, H},
                 {{0, QColor(0x86, 0xb6, 0xdc)},
                  {0.45, QColor(0xf3, 0xd9, 0xb1)},
                  {0.62, QColor(0xfa, 0xb8, 0x7e)},
                  {1, QColor(0xfa, 0xb8, 0x7e)}});
    // The glow and the sun share the centre 112, 138.
    Glow(p, QPointF(112, 138), 110, QColor(255, 236, 180, 150));
    p.setBrush(QColor(0xff, 0xf4, 0xd2));
    p.drawEllipse(QPointF(112, 138), 22, 22);

    // One dune band. base and waves go to Ridge; lit and shade are the gradient's two ends.
    struct Layer {
        qreal base;
        QList<Wave> waves;
        QColor lit;
        QColor shade;
    };
    // Back to front: each base lies lower than the last, so each later band is drawn over the one
    // behind it.
    const Layer layers[] = {
        {150, {{10, 260, 0.4}, {4, 90, 1.3}}, QColor(0xf0, 0xc0, 0x8e), QColor(0xe2, 0xa8, 0x78)},
        {170, {{16, 330, 2.1}, {5, 120, 0.2}}, QColor(0xe8, 0xa8, 0x6a), QColor(0xd0, 0x8a, 0x52)},
        {196, {{18, 380, 4.0}, {6, 150, 2.5}}, QColor(0xdc, 0x90, 0x50), QColor(0xbb, 0x6e, 0x3a)},
        {226, {{14, 460, 1.0}, {5, 170, 3.7}}, QColor(0xcc, 0x7a, 0x3e), QColor(0xa3, 0x56, 0x2a)},
    };
    for (const Layer& l : layers) {
        const QPainterPath ridge = Ridge(W, H, l.base, l.waves);
        // The gradient runs from the upper left, 25 above the base, to the lower right, 20 below
        // it, shading each slope.
        QLinearGradient g(0, l.base - 25, W, l.base + 20);
        g.setColorAt(0, l.lit);
        g.setColorAt(1, l.shade);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(ridge);
        // A second pass strokes the same path with a translucent light pen and no brush, to edge
        // the crest.
        p.setPen(QPen(QColor(255, 235, 200, 120), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ridge);
    }
    // Wind ripples on the nearest slope.
    p.setPen(QPen(QColor(0x8c, 0x45, 0x20, 110), 1));
    for (int i = 0; i < 7; ++i) {
        // Seven ripples 2.2 apart, starting at y 236. Each starts 28 further right and ends 30
        // further right, so the first spans 60 to 170 and the last 228 to 350.
        const qreal y = 236 + i * 2.2;
        QPainterPath ripple;
        ripple.moveTo(60 + i * 28, y);
        ripple.quadTo(110 + i * 28, y - 4, 170 + i * 30, y);
        p.drawPath(ripple);
    }
}

// Shared by the oasis and the grove. The grove copies it and turns dates on.
const PalmStyle kGreenPalm{QColor(0x8a, 0x5a, 0x2e), QColor(0x5e, 0x3a, 0x1c), QColor(0x3f, 0x9a, 0x3a),
                           QColor(0x23, 0x6b, 0x2a)};

// 3: an oasis pool under palms.
void oasis(QPainter& p)
{
    // Sky only down to 150; the ridge and sand below cover the rest.
    FillVertical(p, {0, 0, W, 150}, {{0, QColor(0x4a, 0x9c, 0xde)}, {1, QColor(0xc8, 0xe6, 0xf6)}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // Two clouds, each made of three overlapping ellipses.
    for (const QPointF& c :
         {QPointF(70, 40), QPointF(92, 34), QPointF(110, 42), QPointF(320, 30), QPointF(342, 24), QPointF(360, 32)})
        p.drawEllipse(c, 20, 10);
    p.setBrush(QColor(0xea, 0xca, 0x92));
    p.drawPath(Ridge(W, H, 138, {{8, 300, 1.0}, {3, 110, 0.3}}));
    FillVertical(p, {0, 150, W, 100}, {{0, QColor(0xe6, 0xbf, 0x80)}, {1, QColor(0xcf, 0x9c, 0x5c)}});

    // The pool: sky colours on the water and a green rim.
    const QRectF pool(92, 168, 250, 52);
    p.setBrush(QColor(0x5b, 0x8f, 0x3a));
    // The green rim is the pool ellipse grown by 14 on each side, 6 above and 8 below. It is drawn
    // first so the water covers its middle.
    p.drawEllipse(pool.adjusted(-14, -6, 14, 8));
    QLinearGradient water(0, pool.top(), 0, pool.bottom());
    water.setColorAt(0, QColor(0x9f, 0xd8, 0xee));
    water.setColorAt(1, QColor(0x22, 0x7c, 0xa8));
    p.setBrush(water);
    p.drawEllipse(pool);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
    // Five highlight streaks, each 26 long, stepping 30 right and 5 down.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(150 + i * 30, 184 + i * 5), QPointF(176 + i * 30, 184 + i * 5));

    Palm(p, QPointF(70, 200), 150, 18, kGreenPalm, 31);
    Palm(p, QPointF(118, 176), 96, -14, kGreenPalm, 32);
    Palm(p, QPointF(330, 178), 118, 22, kGreenPalm, 33);
    Palm(p, QPointF(372, 206), 160, -20, kGreenPalm, 34);
    // Every Rng in this file is built from a fixed number, and each Palm and Tuft call gets its
    // own fixed last argument.
    Rng rng(35);
    for (int i = 0; i < 22; ++i) {
        const qreal a = rng.range(0, 2 * M_PI);
        // The rim ellipse is centred at 217, 195 with half-axes 139 by 33. Points 138 by 30 from
        // that centre place the tufts just inside its outer edge. Odd and even tufts alternate
        // between two greens.
        const QPointF rim(217 + 138 * qCos(a), 195 + 30 * qSin(a));
        Tuft(p, rim, rng.range(7, 13), i % 2 ? QColor(0x3e, 0x7a, 0x2a) : QColor(0x5a, 0x94, 0x34), 350 + i);
    }
}

// 4: a dhow sailing home at sunset.
void dhowAtSunset(QPainter& p)
{
    const qreal horizon = 160;
    FillVertical(p, {0, 0, W, horizon},
                 {{0, QColor(0x3a, 0x2d, 0x6e)},
                  {0.45, QColor(0xc8, 0x5a, 0x7c)},
                  {0.8, QColor(0xf5, 0x9e, 0x52)},
                  {1, QColor(0xfd, 0xd0, 0x7c)}});
    Glow(p, QPointF(292, horizon), 120, QColor(255, 220, 150, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xec, 0xb0));
    // The sun is centred 4 below the horizon and clipped to the sky, so only a cap 26 high shows.
    p.setClipRect(QRectF(0, 0, W, horizon));
    p.drawEllipse(QPointF(292, horizon + 4), 30, 30);
    p.setClipping(false);
    FillVertical(p, {0, horizon, W, H - horizon},
                 {{0, QColor(0xe0, 0x86, 0x5a)}, {0.3, QColor(0x8e, 0x4a, 0x6a)}, {1, QColor(0x26, 0x22, 0x4e)}});
    // The sun's path on the water.
    Rng rng(41);
    // The sun's path is 42 lines stepping 2.1 down from 163. Each half-width grows by 1.1 per line
    // plus a random −3 to 6, the centre wanders up to ±8, and alpha falls by 4 per line, from 210
    // to 46.
    for (int i = 0; i < 42; ++i) {
        const qreal y = horizon + 3 + i * 2.1;
        const qreal half = 8 + i * 1.1 + rng.range(-3, 6);
        const qreal x = 292 + rng.range(-8, 8);
        p.setPen(QPen(QColor(255, 226, 160, qMax(30, 210 - i * 4)), 1.1));
        // Each end is shortened by its own random factor, so the streaks are lopsided.
        p.drawLine(QPointF(x - half * rng.range(0.3, 1.0), y), QPointF(x + half * rng.range(0.3, 1.0), y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1c, 0x14, 0x32));
    p.drawPath(Dhow(QPointF(140, 196), 150));
    p.setBrush(QColor(0x1c, 0x14, 0x32, 90));
    QTransform flip;
    flip.translate(0, 2 * 198);
    flip.scale(1, -0.35);
    p.setClipRect(QRectF(0, 198, W, H));
    p.drawPath(flip.map(Dhow(QPointF(140, 196), 150)));
    p.setClipping(false);
    p.setBrush(QColor(0x2a, 0x1a, 0x3a));
    // Three birds in the upper left.
    for (const QPointF& c : {QPointF(60, 60), QPointF(78, 70), QPointF(96, 58)})
        p.drawPath(Bird(c, 13));
}

// A range through the given peaks and saddles, roughened between them, closed
// down to the bottom of the picture.
QPainterPath range(const QList<QPointF>& keys, qreal roughness, std::uint32_t seed)
{
    // Between each pair of keys, seven points at t = 1/8 … 7/8 on the straight line get a random
    // vertical offset scaled by sin(πt). That offset is zero at the keys and reaches the full
    // roughness at t = 1/2, so the keys themselves are kept exactly.
    Rng rng(seed);
    // The outline starts 2 beyond the bottom-left corner and ends 2 beyond the bottom-right, so
    // the fill runs past the picture's edges. keys must not be empty.
    QPainterPath path(QPointF(-2, H + 2));
    path.lineTo(keys.first());
    for (int k = 1; k < keys.size(); ++k) {
        const QPointF a = keys[k - 1];
        const QPointF b = keys[k];
        constexpr int n = 8;
        for (int i = 1; i < n; ++i) {
            const qreal t = qreal(i) / n;
            path.lineTo(a + (b - a) * t + QPointF(0, rng.range(-roughness, roughness) * qSin(M_PI * t)));
        }
        path.lineTo(b);
    }
    path.lineTo(W + 2, H + 2);
    path.closeSubpath();
    return path;
}

// 5: snow-capped mountains in the morning haze.
void mountains(QPainter& p)
{
    FillVertical(p, {0, 0, W, H},
                 {{0, QColor(0x6f, 0xa8, 0xe0)}, {0.6, QColor(0xe4, 0xee, 0xf6)}, {1, QColor(0xe4, 0xee, 0xf6)}});
    Glow(p, QPointF(70, 54), 80, QColor(255, 250, 225, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xfb, 0xe8));
    p.drawEllipse(QPointF(70, 54), 15, 15);

    // Keys alternate peaks and saddles, with the highest peak at 196, 46. Each range gets its own
    // seed, so each is roughened differently.
    const QPainterPath far = range({{-2, 132},
                                    {40, 112},
                                    {92, 78},
                                    {138, 112},
                                    {196, 46},
                                    {250, 104},
                                    {300, 72},
                                    {340, 98},
                                    {392, 62},
                                    {428, 100}},
                                   5, 51);
    QLinearGradient rock(0, 40, 0, 150);
    rock.setColorAt(0, QColor(0x8e, 0x9c, 0xc8));
    rock.setColorAt(1, QColor(0xb4, 0xc0, 0xdc));
    p.setBrush(rock);
    p.drawPath(far);
    // Snow above a ragged line, on the far range only.
    p.save();
    p.setClipPath(far);
    QPainterPath sky;
    sky.addRect(QRectF(0, 0, W, 120));
    p.setBrush(QColor(0xf7, 0xf9, 0xff));
    // A band from 0 to 120, minus the Ridge shape at base 90, leaves the part above a wavy line
    // near y 90. The clip then narrows it to the peaks.
    p.drawPath(sky.subtracted(Ridge(W, H, 90, {{7, 38, 0.8}, {4, 17, 2.0}})));
    // The shaded flank of each peak.
    p.setBrush(QColor(0x70, 0x80, 0xb0, 90));
    // A translucent triangle runs from each peak to points 120 lower, 60 and 14 to its right.
    // These are the same peaks as the range's keys.
    for (const QPointF& peak : {QPointF(92, 78), QPointF(196, 46), QPointF(300, 72), QPointF(392, 62)})
        p.drawPolygon(QPolygonF{peak, peak + QPointF(60, 120), peak + QPointF(14, 120)});
    p.restore();

    // Nearer ranges are lower, darker and less rough (4, then 3), and each is drawn over the one
    // behind.
    p.setBrush(QColor(0x68, 0x80, 0xb0));
    p.drawPath(
        range({{-2, 150}, {60, 128}, {120, 160}, {170, 136}, {236, 166}, {300, 130}, {370, 158}, {428, 140}}, 4, 52));
    p.setBrush(QColor(0x48, 0x66, 0x8a));
    p.drawPath(range({{-2, 170}, {80, 184}, {150, 164}, {230, 188}, {320, 170}, {428, 186}}, 3, 53));
    p.setBrush(QColor(0x3d, 0x6e, 0x4a));
    // Two green ridges close the foreground.
    p.drawPath(Ridge(W, H, 210, {{9, 310, 0.6}, {4, 120, 2.0}}));
    p.setBrush(QColor(0x2e, 0x58, 0x38));
    p.drawPath(Ridge(W, H, 234, {{7, 260, 2.6}, {3, 90, 0.4}}));
    p.setBrush(QColor(0x3a, 0x40, 0x60));
    for (const QPointF& c : {QPointF(256, 66), QPointF(272, 74), QPointF(286, 62)})
        p.drawPath(Bird(c, 11));
}

// 6: an eight-pointed star pattern in the program's teal and purple.
void starPattern(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(0xf3, 0xea, 0xd6));
    // Grid spacing in units.
    const qreal step = 84;
    const QColor teal(0x00, 0x80, 0x80);
    const QColor purple(0xa0, 0x1c, 0xa0);
    const QColor gold(0xd8, 0xa4, 0x30);
    const qreal cx = W / 2;
    const qreal cy = H / 2;
    // Stars on a square grid, centred on the picture; the crosses between them
    // come from the stars' shared corners.
    for (int j = -3; j <= 3; ++j)
        for (int i = -5; i <= 5; ++i) {
            // i from −5 to 5 and j from −3 to 3 give 11 × 7 stars, spanning 420 either side of the
            // centre horizontally and 252 vertically.
            const QPointF c(cx + i * step, cy + j * step);
            // m is the centre of the square between four stars. Its purple four-pointed star is
            // drawn before them, so the teal stars overlap its tips.
            const QPointF m(cx + (i + 0.5) * step, cy + (j + 0.5) * step);
            p.setPen(Qt::NoPen);
            p.setBrush(purple);
            p.drawPath(StarPolygon(m, 4, step * 0.36, step * 0.14, -90));
            p.setBrush(teal);
            // The teal star has radii 36.96 and 25.2, the gold inner star 16.8 and 10.08, and the
            // cream hub 5.04.
            p.drawPath(StarPolygon(c, 8, step * 0.44, step * 0.3, -90 + 22.5));
            p.setBrush(gold);
            p.drawPath(StarPolygon(c, 8, step * 0.2, step * 0.12, -90 + 22.5));
            p.setBrush(QColor(0xf3, 0xea, 0xd6));
            p.drawEllipse(c, step * 0.06, step * 0.06);
        }
    // Interlaced bands: each star outlined twice, dark then light.
    for (const auto& [width, colour] :
         {QPair<qreal, QColor>(4, QColor(0x0b, 0x3b, 0x3b)), QPair<qreal, QColor>(1.6, QColor(0xff, 0xf8, 0xe6))}) {
        // Two passes over the same outlines: a dark pen 4 wide, then a light pen 1.6 wide on top,
        // leaving a light line edged dark on both sides. Both run after all the fills, so no star
        // covers another's outline.
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        for (int j = -3; j <= 3; ++j)
            for (int i = -5; i <= 5; ++i)
                p.drawPath(StarPolygon(QPointF(cx + i * step, cy + j * step), 8, step * 0.44, step * 0.3, -90 + 22.5));
    }
    // A border, as on a tile panel.
    p.setBrush(Qt::NoBrush);
    // The 8-wide purple pen centred at 4 covers 0 to 8; the gold frame at 10 covers 9 to 11.
    p.setPen(QPen(purple, 8));
    p.drawRect(QRectF(4, 4, W - 8, H - 8));
    p.setPen(QPen(gold, 2));
    p.drawRect(QRectF(10, 10, W - 20, H - 20));
}

// One hanging lantern: a cap, a body of coloured glass in a metal frame, a tip.
void lantern(QPainter& p, qreal x, qreal top, qreal s, QColor glass)
{
    // s scales every offset from top, and x is the lantern's centre line.
    const QColor metal(0xd8, 0xa8, 0x48);
    const QColor metalDark(0x8a, 0x62, 0x1e);
    p.setPen(QPen(metalDark, 1.2));
    // The chain runs from the top of the picture down to the lantern.
    p.drawLine(QPointF(x, 0), QPointF(x, top));
    // A glow in the glass colour with alpha 110, centred on the body's widest line.
    Glow(p, QPointF(x, top + 52 * s), 95 * s, QColor(glass.red(), glass.green(), glass.blue(), 110));

    p.setPen(QPen(metalDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(x, top + 3 * s), 3.5 * s, 3.5 * s);
    p.setBrush(metal);
    p.drawPath(Dome(x, top + 22 * s, 16 * s, 16 * s));
    p.drawRect(QRectF(x - 19 * s, top + 22 * s, 38 * s, 5 * s));

    // The glass: three faces seen from the front, bright in the middle.
    QPolygonF body{{x - 19 * s, top + 27 * s}, {x + 19 * s, top + 27 * s}, {x + 25 * s, top + 52 * s},
                   {x + 19 * s, top + 80 * s}, {x - 19 * s, top + 80 * s}, {x - 25 * s, top + 52 * s}};
    // The body is a hexagon 38s wide at top and bottom and 50s at its widest, top + 52s. Its light
    // is near-white at the centre, lighter glass at 35% and darker glass at the edge.
    QRadialGradient light(QPointF(x, top + 54 * s), 30 * s);
    light.setColorAt(0, QColor(0xff, 0xfa, 0xe0));
    light.setColorAt(0.35, glass.lighter(140));
    light.setColorAt(1, glass.darker(130));
    p.setBrush(light);
    p.drawPolygon(body);
    // Two bent bars on each side bow out to ±10s at the middle, and one bar crosses the widest
    // line. The dark outline follows, so the bars and the glass edge stay separate colours.
    p.setPen(QPen(metal, 2.2 * s));
    p.drawLine(QPointF(x - 8 * s, top + 27 * s), QPointF(x - 10 * s, top + 52 * s));
    p.drawLine(QPointF(x - 10 * s, top + 52 * s), QPointF(x - 8 * s, top + 80 * s));
    p.drawLine(QPointF(x + 8 * s, top + 27 * s), QPointF(x + 10 * s, top + 52 * s));
    p.drawLine(QPointF(x + 10 * s, top + 52 * s), QPointF(x + 8 * s, top + 80 * s));
    p.drawLine(QPointF(x - 25 * s, top + 52 * s), QPointF(x + 25 * s, top + 52 * s));
    p.setPen(QPen(metalDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(body);

    p.setBrush(metal);
    // A trapezoid narrows from 38s to 8s over 18s, then a ball hangs at top + 102s. With s = 1.3
    // and top 28, the ball sits near y 161.
    QPolygonF bottom{
        {x - 19 * s, top + 80 * s}, {x + 19 * s, top + 80 * s}, {x + 4 * s, top + 98 * s}, {x - 4 * s, top + 98 * s}};
    p.drawPolygon(bottom);
    p.drawEllipse(QPointF(x, top + 102 * s), 3.2 * s, 3.2 * s);
}

// 7: lanterns glowing in the evening.
void lanterns(QPainter& p)
{
    QRadialGradient bg(QPointF(W / 2, H * 0.45), W * 0.7);
    bg.setColorAt(0, QColor(0x4a, 0x1c, 0x5c));
    bg.setColorAt(1, QColor(0x12, 0x08, 0x22));
    p.fillRect(QRectF(0, 0, W, H), bg);
    // Out-of-focus lights far behind.
    Rng rng(71);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 28; ++i) {
        // Every third light is amber and the rest violet, both faint. They are drawn before the
        // lanterns so they stay behind them.
        const QColor c = i % 3 == 0 ? QColor(255, 190, 90, 46) : QColor(220, 120, 255, 34);
        p.setBrush(c);
        const qreal r = rng.range(6, 18);
        p.drawEllipse(QPointF(rng.range(0, W), rng.range(0, H)), r, r);
    }
    lantern(p, 96, 58, 1.05, QColor(0xd9, 0x3a, 0x3a));
    // The middle lantern is the largest and hangs highest.
    lantern(p, 213, 28, 1.3, QColor(0x1f, 0xa8, 0xa0));
    lantern(p, 330, 72, 1.0, QColor(0xe8, 0x9a, 0x1e));
}

// 8: a grove of date palms heavy with fruit.
void palmGrove(QPainter& p)
{
    FillVertical(p, {0, 0, W, H},
                 {{0, QColor(0x84, 0xbf, 0xe8)}, {0.55, QColor(0xf1, 0xe6, 0xc4)}, {1, QColor(0xf1, 0xe6, 0xc4)}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc9, 0xa8, 0x6c));
    // A low sand ridge at 170, then ground from 182 down.
    p.drawPath(Ridge(W, H, 170, {{3, 200, 0.5}}));
    FillVertical(p, {0, 182, W, H - 182}, {{0, QColor(0xb8, 0x8c, 0x4c)}, {1, QColor(0x9a, 0x70, 0x38)}});

    // Rows further back are smaller and paler.
    const PalmStyle farPalm{QColor(0xa8, 0x8e, 0x6e), QColor(0x94, 0x7c, 0x60), QColor(0x8c, 0xb0, 0x80),
                            QColor(0x78, 0x9c, 0x70)};
    const PalmStyle midPalm{QColor(0x90, 0x6a, 0x40), QColor(0x6e, 0x4e, 0x2c), QColor(0x5a, 0x98, 0x4a),
                            QColor(0x3e, 0x78, 0x38), true};
    PalmStyle nearPalm = kGreenPalm;
    nearPalm.dates = true;
    // Nine far palms 50 apart and six mid palms 72 apart. i % 2 flips the lean between neighbours,
    // and each palm has its own fixed last argument.
    for (int i = 0; i < 9; ++i)
        Palm(p, QPointF(14 + i * 50, 178), 58, (i % 2 ? 4 : -3), farPalm, 80 + i);
    for (int i = 0; i < 6; ++i)
        Palm(p, QPointF(40 + i * 72, 196), 96, (i % 2 ? -6 : 7), midPalm, 90 + i);
    // Two near palms frame the sides, drawn last so they cover the rows behind.
    Palm(p, QPointF(58, 252), 176, 12, nearPalm, 98);
    Palm(p, QPointF(380, 252), 164, -14, nearPalm, 99);
    Rng rng(88);
    // Tufts at random spots between y 206 and 248.
    for (int i = 0; i < 24; ++i)
        Tuft(p, QPointF(rng.range(0, W), rng.range(206, 248)), rng.range(7, 14), QColor(0x6a, 0x86, 0x30), 880 + i);
}

// 9: a caravan crossing the dunes under a low sun.
void caravan(QPainter& p)
{
    FillVertical(p, {0, 0, W, H},
                 {{0, QColor(0x52, 0x1c, 0x3c)},
                  {0.35, QColor(0xc0, 0x40, 0x2e)},
                  {0.62, QColor(0xf2, 0x94, 0x36)},
                  {0.8, QColor(0xfc, 0xd0, 0x6c)},
                  {1, QColor(0xfc, 0xd0, 0x6c)}});
    Glow(p, QPointF(300, 150), 130, QColor(255, 230, 160, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xe6, 0x9e));
    p.drawEllipse(QPointF(300, 150), 48, 48);

    // A far dune, then the crest dune. The crest's waves are kept in ridgeWaves so the camels can
    // find its height.
    p.setBrush(QColor(0xa8, 0x4a, 0x2a));
    p.drawPath(Ridge(W, H, 178, {{8, 300, 2.3}, {3, 97, 0.4}}));
    const QList<Wave> ridgeWaves{{10, 520, 0.9}, {4, 180, 2.0}};
    const QPainterPath ridge = Ridge(W, H, 196, ridgeWaves);
    p.setBrush(QColor(0x3e, 0x16, 0x1c));
    p.drawPath(ridge);
    // Base 196 plus amplitude × sin(2πx / wavelength + phase) for each wave. At x = 0 that is 196
    // + 10 sin 0.9 + 4 sin 2.0 ≈ 207.5.
    auto ridgeY = [&](qreal x) {
        qreal y = 196;
        for (const Wave& w : ridgeWaves)
            y += w.amplitude * qSin(2 * M_PI * x / w.wavelength + w.phase);
        return y;
    };
    // Five camels on the crest, roped nose to tail.
    const qreal xs[] = {70, 132, 194, 256, 318};
    const qreal hs[] = {34, 36, 40, 36, 34};
    p.setPen(QPen(QColor(0x3e, 0x16, 0x1c), 1));
    // Four ropes join each camel to the next. Each runs from 1.2h ahead of and 0.78h above one
    // camel's crest point to 0.55h above the next camel's.
    for (int i = 0; i + 1 < 5; ++i)
        p.drawLine(QPointF(xs[i] + 1.2 * hs[i], ridgeY(xs[i]) - 0.78 * hs[i]),
                   QPointF(xs[i + 1], ridgeY(xs[i + 1]) - 0.55 * hs[i + 1]));
    p.setPen(Qt::NoPen);
    // Each camel stands 1 below the crest. The boolean is true for the first and third camels, and
    // the last argument alternates between −0.04 and 0.05.
    for (int i = 0; i < 5; ++i)
        p.drawPath(Camel(QPointF(xs[i], ridgeY(xs[i]) + 1), hs[i], i == 0 || i == 2, i % 2 ? 0.05 : -0.04));
    p.setBrush(QColor(0x2a, 0x0e, 0x14));
    // The foreground dune, the darkest layer.
    p.drawPath(Ridge(W, H, 236, {{5, 300, 0.2}}));
}

// 10: a mosque at dusk, mirrored in its pool.
void mosqueAtDusk(QPainter& p)
{
    const qreal ground = 196;
    FillVertical(p, {0, 0, W, ground},
                 {{0, QColor(0x26, 0x18, 0x4e)},
                  {0.45, QColor(0x74, 0x3c, 0x8c)},
                  {0.8, QColor(0xe0, 0x78, 0xa0)},
                  {1, QColor(0xf6, 0xc2, 0x9c)}});
    // Faint stars only in the top 80.
    Stars(p, {0, 0, W, 80}, 30, 1001, 0.9, 180);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf0, 0xc8));
    p.drawPath(Crescent(QPointF(364, 44), 14, 0.45));

    const QColor dark(0x2c, 0x16, 0x3a);
    // The building and its windows are built once and reused for the reflection.
    const QPainterPath mosque = Mosque(W / 2, ground, 0.95);
    const QPainterPath windows = MosqueWindows(W / 2, ground, 0.95);
    p.setBrush(dark);
    p.drawPath(mosque);
    p.setBrush(QColor(0xff, 0xc8, 0x64));
    p.drawPath(windows);
    const PalmStyle silhouette{dark, dark, dark, dark};
    Palm(p, QPointF(34, ground + 2), 110, 10, silhouette, 101);
    Palm(p, QPointF(398, ground + 2), 96, -12, silhouette, 102);

    // The pool: the sky and the building upside down, broken by ripples.
    FillVertical(p, {0, ground, W, H - ground}, {{0, QColor(0xc8, 0x7c, 0x9c)}, {1, QColor(0x3a, 0x24, 0x5a)}});
    QTransform mirror;
    mirror.translate(0, 2 * ground);
    // With translate first and scale second, a point maps to y' = 2 × 196 − y. A point 20 above
    // the ground, at 176, lands at 216.
    mirror.scale(1, -1);
    p.save();
    // save and restore confine this clip to the pool.
    p.setClipRect(QRectF(0, ground, W, H - ground));
    // The reflection uses the same colours at lower alpha: 170 for the building, 120 for the
    // windows.
    p.setBrush(QColor(0x2c, 0x16, 0x3a, 170));
    p.drawPath(mirror.map(mosque));
    p.setBrush(QColor(0xff, 0xc8, 0x64, 120));
    p.drawPath(mirror.map(windows));
    p.restore();
    p.setPen(QPen(QColor(255, 220, 230, 90), 1));
    Rng rng(103);
    // Forty random horizontal streaks, 10 to 40 long, anywhere in the pool.
    for (int i = 0; i < 40; ++i) {
        const qreal y = rng.range(ground + 4, H);
        const qreal x = rng.range(0, W);
        p.drawLine(QPointF(x, y), QPointF(x + rng.range(10, 40), y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1e, 0x10, 0x2a));
    // A dark strip 3 high over the ground line hides the seam between the building and its
    // reflection.
    p.drawRect(QRectF(0, ground - 1, W, 3));
}

// 11: a camp under the night sky.
void desertNight(QPainter& p)
{
    FillVertical(p, {0, 0, W, H},
                 {{0, QColor(0x04, 0x06, 0x16)}, {0.6, QColor(0x14, 0x1e, 0x48)}, {1, QColor(0x2a, 0x38, 0x66)}});
    // The Milky Way: a soft diagonal band, thick with faint stars.
    p.save();
    // Band coordinates: the origin moves to the centre and the axes tilt by −24 degrees, so the
    // band runs diagonally across.
    p.translate(W / 2, H / 2);
    p.rotate(-24);
    // 14 glows along x from −240 to 228, with y cycling through −6, 0 and 6.
    for (int i = 0; i < 14; ++i)
        Glow(p, QPointF(-240 + i * 36, (i % 3 - 1) * 6.0), 58, QColor(190, 190, 255, 26));
    // 320 faint stars in a 520 × 52 strip along the band.
    Stars(p, {-260, -26, 520, 52}, 320, 1101, 0.5, 150);
    // Restored before the ordinary stars, which use picture coordinates.
    p.restore();
    Stars(p, {0, 0, W, H * 0.75}, 140, 1102, 1.4);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.1));
    // A single streak for a shooting star.
    p.drawLine(QPointF(330, 30), QPointF(366, 46));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2c, 0x34, 0x5c));
    p.drawPath(Ridge(W, H, 190, {{12, 360, 0.4}, {4, 120, 1.7}}));
    p.setBrush(QColor(0x1a, 0x1e, 0x3a));
    p.drawPath(Ridge(W, H, 218, {{9, 400, 3.0}, {3, 140, 0.2}}));

    // A tent with light at its door, and a fire beside it.
    const qreal g = 214;
    // The fire's warm glow, drawn before the tent so the tent stands against it.
    Glow(p, QPointF(238, g), 80, QColor(255, 150, 60, 110));
    p.setBrush(QColor(0x12, 0x0e, 0x20));
    // The tent's base runs from 120 to 232 on g, with two poles at 134 and 222 joined by two
    // curves that sag between peaks.
    QPainterPath tent;
    tent.moveTo(120, g);
    tent.lineTo(134, g - 34);
    tent.quadTo(160, g - 44, 180, g - 36);
    tent.quadTo(200, g - 46, 222, g - 34);
    tent.lineTo(232, g);
    tent.closeSubpath();
    p.drawPath(tent);
    p.setBrush(QColor(0xff, 0xb0, 0x50));
    // A lit triangular doorway in the tent's middle.
    p.drawPolygon(QPolygonF{{172, g}, {180, g - 26}, {188, g}});
    Glow(p, QPointF(250, g - 8), 30, QColor(255, 200, 90, 190));
    p.setPen(QPen(QColor(0x3a, 0x22, 0x18), 3, Qt::SolidLine, Qt::RoundCap));
    // Crossed logs under the fire.
    p.drawLine(QPointF(241, g + 1), QPointF(259, g - 3));
    p.drawLine(QPointF(241, g - 3), QPointF(259, g + 1));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0x5a, 0x1e));
    // The largest, reddest flame goes first, then two orange ones, then a small pale core on top.
    p.drawPath(Flame(QPointF(250, g - 1), 16, 22, -1));
    p.setBrush(QColor(0xff, 0x9a, 0x2a));
    p.drawPath(Flame(QPointF(247, g - 1), 9, 15, -3));
    p.drawPath(Flame(QPointF(254, g - 1), 8, 13, 2));
    p.setBrush(QColor(0xff, 0xe2, 0x8a));
    p.drawPath(Flame(QPointF(250, g - 1), 6, 8, 0));
}

// 12: a garden fountain seen through a pointed arch.
void courtyard(QPainter& p)
{
    // The view through the arch first.
    FillVertical(p, {0, 0, W, 170}, {{0, QColor(0x5c, 0xa8, 0xe0)}, {1, QColor(0xd4, 0xec, 0xf8)}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6c, 0x9a, 0x5a));
    p.drawRect(QRectF(0, 150, W, 30));
    for (qreal x : {150.0, 276.0}) {
        p.setBrush(QColor(0x24, 0x5a, 0x34));
        QPainterPath cypress;
        cypress.moveTo(x, 58);
        // Each cypress is two mirrored cubic curves, from a point at y 58 down to a base 16 wide
        // at y 166.
        cypress.cubicTo(x + 16, 90, x + 16, 140, x + 8, 166);
        cypress.lineTo(x - 8, 166);
        cypress.cubicTo(x - 16, 140, x - 16, 90, x, 58);
        p.drawPath(cypress);
    }
    FillVertical(p, {0, 166, W, 84}, {{0, QColor(0xd9, 0xc9, 0xa6)}, {1, QColor(0xb8, 0x9f, 0x74)}});
    // The fountain: a basin of teal tiles and a jet falling back.
    p.setBrush(QColor(0x0e, 0x7a, 0x7a));
    // The teal basin rim, then the lighter water 2 higher and narrower.
    p.drawEllipse(QPointF(213, 196), 64, 14);
    p.setBrush(QColor(0x7c, 0xcc, 0xe0));
    p.drawEllipse(QPointF(213, 194), 56, 10);
    p.setBrush(QColor(0xe8, 0xdc, 0xc0));
    // The fountain's stem and its top bowl.
    p.drawRect(QRectF(207, 150, 12, 42));
    p.drawEllipse(QPointF(213, 150), 22, 5);
    p.setPen(QPen(QColor(255, 255, 255, 210), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The jet rises from 148 to 112. On each side one arc falls from the top to 148, and a lower
    // one from the bowl's edge to the basin at 192.
    p.drawLine(QPointF(213, 148), QPointF(213, 112));
    for (int side : {-1, 1}) {
        QPainterPath jet;
        jet.moveTo(213, 114);
        jet.quadTo(213 + side * 22, 100, 213 + side * 32, 148);
        p.drawPath(jet);
        QPainterPath low;
        low.moveTo(213 + side * 20, 150);
        low.quadTo(213 + side * 34, 150, 213 + side * 44, 192);
        p.drawPath(low);
    }

    // The wall with its pointed arch, its tile band and two columns.
    QPainterPath wall;
    // The wall is the whole picture minus the opening. It is drawn after the view, so the scenery
    // shows only through the arch.
    wall.addRect(QRectF(0, 0, W, H));
    QPainterPath opening;
    // Straight sides at 112 and 314 rise to 104, then two curves meet at the point 213, 14.
    opening.moveTo(112, H);
    opening.lineTo(112, 104);
    opening.cubicTo(112, 56, 170, 34, 213, 14);
    opening.cubicTo(256, 34, 314, 56, 314, 104);
    opening.lineTo(314, H);
    opening.closeSubpath();
    p.setPen(Qt::NoPen);
    QLinearGradient stone(0, 0, W, 0);
    stone.setColorAt(0, QColor(0xd8, 0xc0, 0x92));
    stone.setColorAt(0.5, QColor(0xf0, 0xe0, 0xbc));
    stone.setColorAt(1, QColor(0xd8, 0xc0, 0x92));
    p.setBrush(stone);
    p.drawPath(wall.subtracted(opening));
    p.setBrush(Qt::NoBrush);
    // A teal band 7 wide round the opening, with a dotted purple line drawn on it.
    p.setPen(QPen(QColor(0x00, 0x80, 0x80), 7));
    p.drawPath(opening);
    p.setPen(QPen(QColor(0xc0, 0x20, 0xa8), 2, Qt::DotLine));
    p.drawPath(opening);
    p.setPen(Qt::NoPen);
    // Columns just outside the opening, at 96 and 316, each 14 wide. Each has a teal capital 20
    // wide at 104 and a teal base over the last 10 rows.
    for (qreal x : {96.0, 316.0}) {
        p.setBrush(QColor(0xc8, 0xb0, 0x84));
        p.drawRect(QRectF(x, 110, 14, H - 110));
        p.setBrush(QColor(0x00, 0x80, 0x80));
        p.drawRect(QRectF(x - 3, 104, 20, 8));
        p.drawRect(QRectF(x - 3, H - 10, 20, 10));
    }
    // Tiles in the spandrels.
    p.setBrush(QColor(0x00, 0x80, 0x80));
    // Teal stars in both spandrels, with smaller gold stars drawn over their centres.
    for (const QPointF& c : {QPointF(50, 44), QPointF(376, 44)})
        p.drawPath(StarPolygon(c, 8, 22, 15, -90 + 22.5));
    p.setBrush(QColor(0xd8, 0xa4, 0x30));
    for (const QPointF& c : {QPointF(50, 44), QPointF(376, 44)})
        p.drawPath(StarPolygon(c, 8, 10, 6, -90 + 22.5));
}

} // namespace

QImage MonthPicture(int month)
{
    using Scene = void (*)(QPainter&);
    // Indexed by month − 1.
    static constexpr Scene scenes[12] = {crescentOverTown, dunesAtSunrise, oasis,       dhowAtSunset,
                                         mountains,        starPattern,    lanterns,    palmGrove,
                                         caravan,          mosqueAtDusk,   desertNight, courtyard};
    // An out-of-range month throws before anything is drawn.
    if (month < 1 || month > 12)
        throw std::out_of_range("month number out of 1..12");
    QImage image(kMonthPictureWidth, kMonthPictureHeight, QImage::Format_RGB32);
    // Black underneath, so any pixel a scene leaves unpainted is defined.
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Each scene starts with no pen, so its shapes have no outline unless the scene sets a pen.
    p.setPen(Qt::NoPen);
    scenes[month - 1](p);
    p.end();
    // Stored as 24-bit pixels, like the banner.
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace artgen
