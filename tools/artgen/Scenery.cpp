/*
 * Draws painted scenery in two ways: helpers that paint straight onto the given QPainter
 * (gradients, glows, stars, palms, grass tufts) and leave its pen and brush changed, and builders
 * that return QPainterPath outlines (domes, minarets, a mosque, a dhow, camels, flames, birds) in
 * the caller's coordinates for the caller to fill. The composite outlines add overlapping pieces
 * under WindingFill and then simplify them, so they fill as one shape with no seams. The
 * randomised pieces take a seed and make their own Rng, so the same seed always gives the same
 * drawing. Mosque is built from Dome and Minaret, and Twinkle from Glow and StarPolygon.
 */
#include "Scenery.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace artgen {

// The gradient runs from the rect's top-left to its bottom-left, so the colour changes only with
// y; each stop's position is a fraction from 0 at the top to 1 at the bottom.
void FillVertical(QPainter& p, const QRectF& rect, const Stops& stops)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    p.fillRect(rect, g);
}

void Glow(QPainter& p, QPointF centre, qreal radius, QColor colour)
{
    // The colour is full at the centre, drops to 35% of its own alpha at 0.4 of the radius and
    // fades out at the rim. The pen is left as NoPen and the brush as the gradient.
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    QColor mid = colour;
    mid.setAlphaF(colour.alphaF() * 0.35);
    g.setColorAt(0.4, mid);
    QColor none = colour;
    none.setAlpha(0);
    g.setColorAt(1, none);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

void Stars(QPainter& p, const QRectF& area, int count, std::uint32_t seed, qreal maxRadius, int alpha)
{
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + rng.next() * area.width(), area.top() + rng.next() * area.height());
        // Most stars are faint; a few are bright.
        const double b = rng.next();
        // Cubing b keeps most radii close to 0.45: b = 0.5 gives 0.45 + maxRadius * 0.125, and
        // only b near the top of its range reaches the full maxRadius.
        const qreal r = 0.45 + maxRadius * b * b * b;
        // Opacity scales with the same b: b = 0.5 gives 0.725 of alpha.
        p.setBrush(QColor(255, 250, 235, static_cast<int>(alpha * (0.45 + 0.55 * b))));
        p.drawEllipse(at, r, r);
    }
}

void Twinkle(QPainter& p, QPointF centre, qreal radius, QColor colour)
{
    // The halo is 1.6 times the star's radius at alpha 90. Glow leaves the pen as NoPen, so the
    // star below is filled with no outline.
    Glow(p, centre, radius * 1.6, QColor(colour.red(), colour.green(), colour.blue(), 90));
    p.setBrush(colour);
    // Four points with the inner radius at 0.22 of the outer; the -90 degree rotation puts the
    // first point straight up, since y grows downwards.
    p.drawPath(StarPolygon(centre, 4, radius, radius * 0.22, -90));
}

QPainterPath StarPolygon(QPointF centre, int points, qreal outer, qreal inner, qreal rotationDeg)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // The polygon has 2 * points vertices spaced 180 / points degrees apart, with outer at
        // even steps and inner at odd ones: 4 points gives 45 degree steps.
        const qreal a = qDegreesToRadians(rotationDeg + 180.0 * i / points);
        const qreal r = i % 2 == 0 ? outer : inner;
        const QPointF pt(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QPainterPath Crescent(QPointF centre, qreal radius, qreal thickness)
{
    QPainterPath outer;
    outer.addEllipse(centre, radius, radius);
    QPainterPath bite;
    // The bite is a circle 0.92 as large, moved right by radius * thickness and up by 0.55 of
    // that. With radius 10 and thickness 0.3 its centre sits 3 right and 1.65 up, so a larger
    // thickness leaves a wider crescent.
    const qreal shift = radius * thickness;
    bite.addEllipse(QPointF(centre.x() + shift, centre.y() - shift * 0.55), radius * 0.92, radius * 0.92);
    return outer.subtracted(bite);
}

QPainterPath Ridge(qreal width, qreal bottom, qreal base, const QList<Wave>& waves)
{
    QPainterPath path;
    // Sampling starts and ends 2 units outside the width, and the outline closes 2 below bottom,
    // so the filled shape runs past the left, right and bottom edges with no gap.
    path.moveTo(-2, bottom + 2);
    for (qreal x = -2; x <= width + 2; x += 2) {
        qreal y = base;
        for (const Wave& w : waves)
            y += w.amplitude * qSin(2 * M_PI * x / w.wavelength + w.phase);
        path.lineTo(x, y);
    }
    path.lineTo(width + 2, bottom + 2);
    path.closeSubpath();
    return path;
}

namespace {

QPointF onQuad(QPointF a, QPointF c, QPointF b, qreal t)
{
    const qreal u = 1 - t;
    // A point on the quadratic Bezier from a to b with c as control: t = 0.5 gives 0.25a + 0.5c +
    // 0.25b.
    return u * u * a + 2 * u * t * c + t * t * b;
}

// One frond: a drooping rib with its leaflets, each swept towards the tip and
// hanging a little under its own weight.
void frond(QPainter& p, QPointF top, qreal angleDeg, qreal length, qreal droop, qreal leaflet, qreal pen,
           const QColor& colour)
{
    const qreal a = qDegreesToRadians(angleDeg);
    const QPointF dir(qCos(a), qSin(a));
    // One rib segment per 3.4 units of length, but never fewer than 10: a length of 68 gives 20.
    const int n = qMax(10, int(length / 3.4));
    QList<QPointF> rib;
    for (int i = 0; i <= n; ++i) {
        const qreal t = qreal(i) / n;
        // The droop term grows with t squared, so the rib bends down more and more towards its
        // tip.
        rib.append(top + dir * length * t + QPointF(0, droop * length * t * t));
    }
    p.setPen(QPen(colour, pen * 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(rib.constData(), static_cast<int>(rib.size()));
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
    // Leaflets grow only from the interior points, because each direction is taken from the
    // neighbours at i - 1 and i + 1.
    for (int i = 1; i < n; ++i) {
        const qreal t = qreal(i) / n;
        const QPointF along = rib[i + 1] - rib[i - 1];
        const qreal len = qSqrt(QPointF::dotProduct(along, along));
        const QPointF u = along / len;
        const QPointF normal(-u.y(), u.x());
        // The leaflet length follows sin(pi * (0.15 + t)) to the power 0.6: about 0.81 of leaflet
        // at t = 0.1, the full length at t = 0.35, and none from t = 0.85 on, where the clamp
        // holds the sine at sin(pi).
        const qreal l = leaflet * qPow(qSin(M_PI * qMin(1.0, 0.15 + t)), 0.6);
        for (int side : {-1, 1}) {
            // The direction is 0.8 out from the rib, 0.5 towards the tip and 0.5 downwards. It is
            // not normalised, so leaflets are longer than l.
            const QPointF d = normal * side * 0.8 + u * 0.5 + QPointF(0, 0.5);
            p.drawLine(rib[i], rib[i] + d * l);
        }
    }
}

} // namespace

void Palm(QPainter& p, QPointF base, qreal height, qreal lean, const PalmStyle& style, std::uint32_t seed)
{
    Rng rng(seed);
    const QPointF top(base.x() + lean, base.y() - height);
    // The control point takes only 15% of the lean at 55% of the height, so the trunk bends mostly
    // near the top.
    const QPointF ctrl(base.x() + lean * 0.15, base.y() - height * 0.55);

    // Trunk: a curved taper, with the ring scars of old fronds.
    constexpr int n = 24;
    QPolygonF trunk;
    QList<QPointF> spine;
    for (int i = 0; i <= n; ++i)
        spine.append(onQuad(base, ctrl, top, qreal(i) / n));
    // Half-widths taper from 4.5% of the height at the base to 2.6% at the top: a height of 200
    // gives 9 and 5.2.
    const qreal w0 = height * 0.045;
    const qreal w1 = height * 0.026;
    QList<QPointF> normals;
    for (int i = 0; i <= n; ++i) {
        // The last point has no next point, so it uses the direction of the segment before it.
        const QPointF d = i < n ? spine[i + 1] - spine[i] : spine[i] - spine[i - 1];
        const qreal len = qSqrt(QPointF::dotProduct(d, d));
        normals.append(QPointF(-d.y() / len, d.x() / len));
    }
    // The outline goes up one side of the spine and back down the other, so the polygon closes
    // around the trunk.
    for (int i = 0; i <= n; ++i)
        trunk << spine[i] + normals[i] * (w0 + (w1 - w0) * i / n);
    for (int i = n; i >= 0; --i)
        trunk << spine[i] - normals[i] * (w0 + (w1 - w0) * i / n);
    p.setPen(Qt::NoPen);
    p.setBrush(style.trunk);
    p.drawPolygon(trunk);
    p.setPen(QPen(style.trunkDark, qMax(0.8, height * 0.008)));
    for (int i = 1; i < n; i += 1) {
        const qreal w = w0 + (w1 - w0) * i / n;
        // Each scar runs across the trunk and its far end drops 1.2% of the height, so the rings
        // slant.
        p.drawLine(spine[i] + normals[i] * w, spine[i] - normals[i] * w + QPointF(0, height * 0.012));
    }

    // Fronds: the back ones darker, then the front ones over them.
    const qreal length = height * 0.48;
    const qreal leaflet = height * 0.1;
    const qreal pen = qMax(0.9, height * 0.011);
    // Angles are in degrees with y downwards, so -90 points straight up and the front set's 8 and
    // 172 droop just below level.
    const qreal back[] = {-150, -118, -90, -62, -30};
    const qreal front[] = {-172, -138, -42, -8, 172, 8};
    for (qreal a : back)
        frond(p, top, a + rng.range(-8, 8), length * rng.range(0.75, 0.9), 0.5, leaflet * 0.9, pen, style.frondDark);
    // Rng draws come in a fixed order: 10 for the back fronds, 36 for the dates when they are on,
    // then the front fronds. Turning dates on or off therefore changes how the front fronds are
    // jittered for the same seed.
    if (style.dates) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xa8, 0x52, 0x18));
        const qreal r = height * 0.018;
        for (int side : {-1, 1})
            for (int i = 0; i < 9; ++i)
                p.drawEllipse(top + QPointF(side * (r * 1.5 + rng.range(0, r * 3.5)), r * (2.5 + rng.range(0, 4.5))), r,
                              r * 1.2);
    }
    for (qreal a : front)
        frond(p, top, a + rng.range(-6, 6), length * rng.range(0.85, 1.05), 0.75, leaflet, pen, style.frond);
    p.setPen(Qt::NoPen);
    p.setBrush(style.frondDark);
    // A dark knot at the crown covers where the fronds' roots meet.
    p.drawEllipse(top, height * 0.03, height * 0.022);
}

QPainterPath Dome(qreal x, qreal baseY, qreal halfWidth, qreal height)
{
    // An onion dome: swelling past its base, then drawn up to a point.
    QPainterPath path;
    path.moveTo(x - halfWidth, baseY);
    path.cubicTo(x - halfWidth * 1.25, baseY - height * 0.55, x - halfWidth * 0.2, baseY - height * 0.7, x,
                 baseY - height);
    path.cubicTo(x + halfWidth * 0.2, baseY - height * 0.7, x + halfWidth * 1.25, baseY - height * 0.55, x + halfWidth,
                 baseY);
    path.closeSubpath();
    return path;
}

QPainterPath Minaret(qreal x, qreal groundY, qreal height, qreal width)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // WindingFill makes the overlapping shaft, balconies, cap and finial a single union once the
    // path is simplified. The shaft takes the lower 86% of the height, the cap rises to 98.5%, and
    // the finial fills the top 3%.
    path.addRect(QRectF(x - width / 2, groundY - height * 0.86, width, height * 0.86));
    // Two balconies.
    for (qreal at : {0.55, 0.78})
        path.addRect(QRectF(x - width * 0.85, groundY - height * at, width * 1.7, width * 0.45));
    // A pointed cap and a finial.
    QPainterPath cap;
    cap.moveTo(x - width * 0.62, groundY - height * 0.86);
    cap.quadTo(x - width * 0.5, groundY - height * 0.93, x, groundY - height * 0.985);
    cap.quadTo(x + width * 0.5, groundY - height * 0.93, x + width * 0.62, groundY - height * 0.86);
    cap.closeSubpath();
    path.addPath(cap);
    path.addRect(QRectF(x - width * 0.06, groundY - height, width * 0.12, height * 0.03));
    return path.simplified();
}

QPainterPath Mosque(qreal x, qreal groundY, qreal s)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Sizes are in units of s: the hall is 190 wide and 46 tall, the drum is 76 wide, and the main
    // dome rises from 64 to 134, with a spire and ball up to about 145. Minaret balconies reach
    // 117.35 either side of x, so the whole mosque is about 235 s wide.
    path.addRect(QRectF(x - 95 * s, groundY - 46 * s, 190 * s, 46 * s));
    path.addRect(QRectF(x - 38 * s, groundY - 66 * s, 76 * s, 22 * s));
    path.addPath(Dome(x, groundY - 64 * s, 40 * s, 70 * s));
    path.addRect(QRectF(x - 0.8 * s, groundY - 142 * s, 1.6 * s, 10 * s));
    path.addEllipse(QPointF(x, groundY - 143 * s), 2.4 * s, 2.4 * s);
    for (int side : {-1, 1}) {
        path.addPath(Dome(x + side * 62 * s, groundY - 45 * s, 17 * s, 28 * s));
        path.addPath(Minaret(x + side * 108 * s, groundY, 165 * s, 11 * s));
    }
    return path.simplified();
}

QPainterPath MosqueWindows(qreal x, qreal groundY, qreal s)
{
    QPainterPath path;
    // Each arch has straight sides up to w * 0.55 below its apex, then two quadratic curves
    // meeting in a point.
    auto arch = [&](qreal cx, qreal bottom, qreal w, qreal h) {
        QPainterPath a;
        a.moveTo(cx - w / 2, bottom);
        a.lineTo(cx - w / 2, bottom - h + w * 0.55);
        a.quadTo(cx - w / 2, bottom - h, cx, bottom - h);
        a.quadTo(cx + w / 2, bottom - h, cx + w / 2, bottom - h + w * 0.55);
        a.lineTo(cx + w / 2, bottom);
        a.closeSubpath();
        path.addPath(a);
    };
    // Given the same x, groundY and s, the arches line up with Mosque: the door sits at ground
    // level, six windows 24 apart skip the centre, and three small ones sit at the drum's height
    // (44 to 66 above the ground). The arches are separate subpaths and are not simplified.
    arch(x, groundY, 22 * s, 32 * s); // the door
    for (int i : {-3, -2, -1, 1, 2, 3})
        arch(x + i * 24 * s, groundY - 10 * s, 10 * s, 20 * s);
    for (int i : {-1, 0, 1})
        arch(x + i * 18 * s, groundY - 49 * s, 6 * s, 12 * s);
    return path;
}

QPainterPath Dhow(QPointF w, qreal L)
{
    // Each point is w plus a multiple of L: the hull spans -0.45 to 0.57 L, the mast rises to
    // -0.78 L and the yard's upper end to -0.98 L.
    auto at = [&](qreal x, qreal y) { return w + QPointF(x * L, y * L); };
    QPainterPath hull;
    // High square stern on the left, a long stem rising to the bow on the right.
    hull.moveTo(at(-0.45, -0.19));
    hull.lineTo(at(-0.35, -0.14));
    hull.quadTo(at(0.05, -0.09), at(0.40, -0.14));
    hull.lineTo(at(0.56, -0.25));
    hull.lineTo(at(0.57, -0.23));
    hull.quadTo(at(0.42, -0.02), at(0.22, 0.03));
    hull.lineTo(at(-0.30, 0.03));
    hull.quadTo(at(-0.41, 0.0), at(-0.45, -0.19));
    hull.closeSubpath();

    QPainterPath rig;
    // Mast raking forward, and the lateen sail hung from a long yard.
    rig.addPolygon(QPolygonF{w + QPointF(-0.02 * L, -0.1 * L), w + QPointF(0.02 * L, -0.1 * L),
                             w + QPointF(0.1 * L, -0.78 * L), w + QPointF(0.08 * L, -0.78 * L)});
    QPainterPath sail;
    const QPointF yardLow = w + QPointF(0.5 * L, -0.26 * L);
    const QPointF yardHigh = w + QPointF(-0.3 * L, -0.98 * L);
    const QPointF clew = w + QPointF(-0.24 * L, -0.2 * L);
    sail.moveTo(yardLow);
    sail.lineTo(yardHigh);
    sail.quadTo(w + QPointF(-0.38 * L, -0.5 * L), clew);
    sail.quadTo(w + QPointF(0.14 * L, -0.3 * L), yardLow);
    sail.closeSubpath();
    QPainterPath yard;
    yard.moveTo(yardLow + QPointF(0.04 * L, 0.03 * L));
    yard.lineTo(yardHigh + QPointF(-0.02 * L, -0.02 * L));
    QPainterPathStroker stroker;
    stroker.setWidth(0.012 * L);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath all = hull;
    all.setFillRule(Qt::WindingFill);
    all.addPath(rig);
    all.addPath(sail);
    // Stroking the yard at 0.012 L turns the line into a filled outline, so it can join the union
    // with the hull, mast and sail.
    all.addPath(stroker.createStroke(yard));
    return all.simplified();
}

QPainterPath Camel(QPointF hoof, qreal h, bool rider, qreal stride)
{
    // A dromedary facing right, drawn in a unit box (y up, 0 at the hooves)
    // and scaled to the given height at the hump.
    auto at = [&](qreal x, qreal y) { return QPointF(hoof.x() + x * h, hoof.y() - y * h); };
    QPainterPath body;
    body.moveTo(at(0.02, 0.60));
    body.cubicTo(at(0.05, 0.72), at(0.20, 0.74), at(0.30, 0.90));
    body.cubicTo(at(0.36, 1.00), at(0.48, 1.00), at(0.55, 0.86));
    body.cubicTo(at(0.60, 0.76), at(0.66, 0.72), at(0.74, 0.70));
    body.cubicTo(at(0.84, 0.66), at(0.90, 0.56), at(0.96, 0.66));
    body.cubicTo(at(1.00, 0.74), at(1.02, 0.82), at(1.08, 0.84));
    body.lineTo(at(1.20, 0.82));
    body.lineTo(at(1.22, 0.76));
    body.lineTo(at(1.10, 0.74));
    body.cubicTo(at(1.04, 0.70), at(1.02, 0.60), at(0.96, 0.50));
    body.cubicTo(at(0.92, 0.44), at(0.86, 0.40), at(0.78, 0.40));
    body.cubicTo(at(0.60, 0.36), at(0.35, 0.36), at(0.20, 0.40));
    body.cubicTo(at(0.10, 0.42), at(0.04, 0.48), at(0.02, 0.60));
    body.closeSubpath();

    QPainterPath legs;
    auto leg = [&](QPointF from, QPointF to) {
        legs.moveTo(from);
        legs.lineTo(to);
    };
    // The first two legs are the hind pair and the last two the front pair. In each pair, stride
    // moves one foot back and one forward: stride 0.05 puts the hind feet at 0.11 and 0.33.
    leg(at(0.20, 0.44), at(0.16 - stride, 0.0));
    leg(at(0.26, 0.42), at(0.28 + stride, 0.0));
    leg(at(0.74, 0.42), at(0.70 - stride, 0.0));
    leg(at(0.80, 0.42), at(0.84 + stride, 0.0));
    QPainterPathStroker stroker;
    stroker.setWidth(0.06 * h);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath all = body;
    all.setFillRule(Qt::WindingFill);
    all.addPath(stroker.createStroke(legs));
    QPainterPath tail;
    tail.moveTo(at(0.03, 0.60));
    tail.quadTo(at(-0.04, 0.54), at(-0.02, 0.42));
    // The same stroker is reused at half the width, so the tail is thinner than the legs.
    stroker.setWidth(0.03 * h);
    all.addPath(stroker.createStroke(tail));

    if (rider) {
        // A rider in a robe on the hump, or the load of a pack camel.
        QPainterPath r;
        // The robe rises to 1.28 and the head to 1.44, so with a rider the outline stands above h.
        r.moveTo(at(0.32, 0.94));
        r.quadTo(at(0.36, 1.22), at(0.44, 1.28));
        r.lineTo(at(0.52, 1.26));
        r.quadTo(at(0.56, 1.10), at(0.54, 0.92));
        r.closeSubpath();
        r.addEllipse(at(0.48, 1.36), 0.075 * h, 0.08 * h);
        all.addPath(r);
    } else {
        // Without a rider, a rounded load from 0.88 to 1.08 high covers the hump.
        all.addRoundedRect(QRectF(at(0.28, 1.08), at(0.58, 0.88)), 0.05 * h, 0.05 * h);
    }
    return all.simplified();
}

void Tuft(QPainter& p, QPointF base, qreal height, const QColor& colour, std::uint32_t seed)
{
    Rng rng(seed);
    p.setPen(QPen(colour, qMax(0.9, height * 0.09), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        // Seven blades fan out symmetrically: blade 0 leans -0.66 of the height and blade 6 leans
        // +0.66, each with up to 1 unit of jitter.
        const qreal lean = (i - 3) * height * 0.22 + rng.range(-1, 1);
        const qreal h = height * rng.range(0.6, 1.0);
        QPainterPath blade(base + QPointF(rng.range(-1.5, 1.5), 0));
        blade.quadTo(base + QPointF(lean * 0.3, -h * 0.7), base + QPointF(lean, -h));
        p.drawPath(blade);
    }
}

QPainterPath Flame(QPointF base, qreal width, qreal height, qreal bend)
{
    // A teardrop from base width to a tip at (bend, -height); bend moves the tip sideways while
    // the base stays put.
    QPainterPath path(base + QPointF(-width / 2, 0));
    path.cubicTo(base + QPointF(-width * 0.7, -height * 0.45), base + QPointF(bend - width * 0.1, -height * 0.6),
                 base + QPointF(bend, -height));
    path.cubicTo(base + QPointF(bend + width * 0.3, -height * 0.55), base + QPointF(width * 0.7, -height * 0.4),
                 base + QPointF(width / 2, 0));
    path.closeSubpath();
    return path;
}

QPainterPath Bird(QPointF c, qreal span)
{
    QPainterPath path;
    // Wingtips sit at plus and minus span / 2. The upper curve dips through c and the lower one
    // reaches 0.1 span below it, which gives the body its depth.
    path.moveTo(c + QPointF(-span / 2, -span * 0.12));
    path.quadTo(c + QPointF(-span / 4, -span * 0.3), c);
    path.quadTo(c + QPointF(span / 4, -span * 0.3), c + QPointF(span / 2, -span * 0.12));
    path.quadTo(c + QPointF(span / 4, -span * 0.16), c + QPointF(0, span * 0.1));
    path.quadTo(c + QPointF(-span / 4, -span * 0.16), c + QPointF(-span / 2, -span * 0.12));
    path.closeSubpath();
    return path;
}

} // namespace artgen
