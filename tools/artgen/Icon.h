// The program icon: a tear-off calendar page showing 31.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace artgen {

// The two small sizes are drawn pixel by pixel in the 16 standard colours
// (plus transparency), so they stay crisp in a title bar and a task bar.
QImage PixelIcon16();
QImage PixelIcon32();

// The larger sizes come from the scalable drawing; null if it cannot be read.
QImage RenderSvgIcon(const QString& svgPath, int size);

// A Windows .ico holding the given images. Indexed images of at most 16
// colours are stored as 4-bit bitmaps, 256-pixel images as PNG, the rest
// as 32-bit bitmaps.
QByteArray IcoFile(const QList<QImage>& images);

} // namespace artgen
