// The program's pictures other than the icon.
#pragma once

#include <QImage>

namespace artgen {

// Size of a month picture: twice the 213 x 125 pixels that the window's
// 3195 x 1875 twip picture box takes at 96 dpi, so it stays sharp on a
// high-density screen and shrinks cleanly on a normal one.
constexpr int kMonthPictureWidth = 426;
constexpr int kMonthPictureHeight = 250;

// 1171 x 142, 24-bit: the band along the bottom of the main window.
QImage Banner();
// A picture as the program keeps it to show it without decoding: "RGB4", the
// width and the height as 32-bit little-endian numbers, then the rows of
// pixels as blue, green, red and 255, which is QImage::Format_RGB32 in memory
// on a little-endian machine (ui/Artwork.cpp reads it). A picture with
// transparency starts "PMA4" instead and its pixels are blue, green, red and
// alpha with the colours premultiplied: QImage::Format_ARGB32_Premultiplied.
QByteArray PixelsFile(const QImage& image);

// The About box's emblem, 256 colours.
QImage Emblem();

// The picture for month number 1 to 12, 24-bit. Each has its own theme and
// names no month, since the same twelve serve both calendars.
QImage MonthPicture(int month);

// The setup program's pictures, 24-bit: the welcome and finish pages' side
// (164 x 314) and the inner pages' header (150 x 57).
QImage SetupSide();
QImage SetupHeader();

// Reduces an image to an 8-bit palette of at most 256 colours chosen from
// the image itself (median cut), mapping every pixel to its nearest colour.
QImage ToIndexed8(const QImage& image);

} // namespace artgen
