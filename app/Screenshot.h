// --screenshot's file: the window's picture written whole, or the reason it
// could not be.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zelvo::app {

// Writes the picture to `file` in `format` ("png", "jpeg"...); a file that
// was there is replaced only once the new one is complete. Empty when
// written, else one sentence: "Could not write d.png: the disk is full (No
// space left on device); nothing was written there.".
QString SaveScreenshot(const QImage& picture, const QString& file, const QByteArray& format);

} // namespace zelvo::app