// Drawing pieces shared by the month pictures: skies, stars, dunes, palms,
// buildings, boats and camels. Sizes are in pixels of the picture.
#pragma once

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPair>

#include <cstdint>

namespace artgen {

// A small fixed generator, so that scattered stars and ripples come out the
// same on every machine and every build.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed) {}
    double next() // in [0, 1)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

using Stops = QList<QPair<qreal, QColor>>;

void FillVertical(QPainter& p, const QRectF& rect, const Stops& stops);
void Glow(QPainter& p, QPointF centre, qreal radius, QColor colour);
void Stars(QPainter& p, const QRectF& area, int count, std::uint32_t seed, qreal maxRadius, int alpha = 230);
void Twinkle(QPainter& p, QPointF centre, qreal radius, QColor colour);
QPainterPath StarPolygon(QPointF centre, int points, qreal outer, qreal inner, qreal rotationDeg = -90);
// A crescent opening to the upper right, like the young moon.
QPainterPath Crescent(QPointF centre, qreal radius, qreal thickness = 0.45);

// A smooth ridge: base + a sum of sines across the width, closed down to the bottom.
struct Wave {
    qreal amplitude;
    qreal wavelength;
    qreal phase;
};
QPainterPath Ridge(qreal width, qreal bottom, qreal base, const QList<Wave>& waves);

struct PalmStyle {
    QColor trunk;
    QColor trunkDark;
    QColor frond;
    QColor frondDark;
    bool dates = false;
};
void Palm(QPainter& p, QPointF base, qreal height, qreal lean, const PalmStyle& style, std::uint32_t seed);

// A domed building with two minarets standing on groundY, centred on x.
QPainterPath Mosque(qreal x, qreal groundY, qreal scale);
// Its lit arched windows, to paint over the silhouette.
QPainterPath MosqueWindows(qreal x, qreal groundY, qreal scale);
QPainterPath Minaret(qreal x, qreal groundY, qreal height, qreal width);
QPainterPath Dome(qreal x, qreal baseY, qreal halfWidth, qreal height);

QPainterPath Dhow(QPointF waterline, qreal length);
QPainterPath Camel(QPointF hoof, qreal height, bool rider, qreal stride);
QPainterPath Bird(QPointF centre, qreal span);
// A clump of grass blades.
void Tuft(QPainter& p, QPointF base, qreal height, const QColor& colour, std::uint32_t seed);
// One tongue of flame standing on base, its tip shifted sideways by bend.
QPainterPath Flame(QPointF base, qreal width, qreal height, qreal bend);

} // namespace artgen
