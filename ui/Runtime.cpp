#include "ui/Runtime.h"

#include "ui/Logging.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>

#include <cstdint>

namespace zelvo::ui {

namespace {
MessageHook& messageHook()
{
    static MessageHook hook;
    return hook;
}

// Larger picture files are refused before reading: no month picture needs
// more, and reading a gigabyte on every month step would freeze the window.
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

std::uint32_t le32(const uchar* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
int le16(const uchar* p) { return p[0] | p[1] << 8; }

// The month pictures are plain 24-bit BMP files (no compression, no palette).
// Read here, one costs a tenth of what QImageReader takes on the way to the
// first frame: before its own BMP reader it loads every image format plugin to
// ask each about the file. Any other file gives a null image and goes to
// QImageReader. The pixels are those QImageReader gives (RGB32).
QImage readPlainBmp(const QByteArray& file)
{
    const auto* data = reinterpret_cast<const uchar*>(file.constData());
    const qint64 size = file.size();
    if (size < 54 || data[0] != 'B' || data[1] != 'M' || le32(data + 14) != 40 || le16(data + 26) != 1 ||
        le16(data + 28) != 24 || le32(data + 30) != 0)
        return {};
    const auto width = static_cast<std::int32_t>(le32(data + 18));
    const auto height = static_cast<std::int32_t>(le32(data + 22)); // below zero: the top row first
    const qint64 rows = height < 0 ? -static_cast<qint64>(height) : height;
    if (width <= 0 || width > 32768 || rows == 0 || rows > 32768)
        return {};
    const qint64 stride = (width * 3 + 3) / 4 * 4;
    const qint64 offset = le32(data + 10);
    if (offset < 54 || offset + stride * rows > size)
        return {};
    QImage image(width, static_cast<int>(rows), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (qint64 y = 0; y < rows; ++y) {
        const uchar* in = data + offset + stride * (height < 0 ? y : rows - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::int32_t x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    image.setDotsPerMeterX(static_cast<std::int32_t>(le32(data + 38)));
    image.setDotsPerMeterY(static_cast<std::int32_t>(le32(data + 42)));
    return image;
}
} // namespace

double LogicalDpi()
{
    static double dpi = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double d = screen ? screen->logicalDotsPerInchX() : 96.0;
        return d > 0 ? d : 96.0;
    }();
    return dpi;
}

int TwipsToPixels(int twips)
{
    const double px = twips * LogicalDpi() / 1440.0;
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}

int PixelsToTwips(int pixels)
{
    const double tw = pixels * 1440.0 / LogicalDpi();
    return static_cast<int>(tw < 0 ? tw - 0.5 : tw + 0.5);
}

QColor ColorFromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

int BgrFromColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

namespace App {
QString Path()
{
    QString dir = QCoreApplication::applicationDirPath();
    while (dir.size() > 1 && (dir.endsWith('/') || dir.endsWith('\\')))
        dir.chop(1);
    return dir;
}
QString Title() { return QStringLiteral("Zelvo Calendar"); }
QString Version() { return QStringLiteral(ZELVO_VERSION); }
} // namespace App

void SetMessageHook(MessageHook hook) { messageHook() = std::move(hook); }

void MsgBox(const QString& text)
{
    if (messageHook()) {
        messageHook()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, App::Title(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MsgBox"));
    box.exec();
}

void Shell(const QString& programPath)
{
    if (programPath.isEmpty() || !QProcess::startDetached(programPath, {}))
        throw RuntimeError(QStringLiteral("The program \"%1\" could not be started.").arg(programPath));
}

QString Dir(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.fileName() : QString();
}

QPixmap LoadPicture(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw RuntimeError(QStringLiteral("The file \"%1\" was not found.").arg(path));
    if (info.size() > kMaxPictureBytes)
        throw RuntimeError(QStringLiteral("The file \"%1\" is too large for a picture.").arg(path));
    QImage image;
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        image = readPlainBmp(file.readAll());
    if (image.isNull()) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        image = reader.read();
    }
    if (image.isNull())
        throw RuntimeError(QStringLiteral("The file \"%1\" is not a picture that can be shown.").arg(path));
    return QPixmap::fromImage(image);
}

QString ErrorText(const std::exception& error)
{
    const QString text = QString::fromUtf8(error.what());
    return text.isEmpty() ? QStringLiteral("An unexpected error occurred.") : text;
}

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        MsgBox(ErrorText(error));
    } catch (...) {
        // Nothing in it for the user; its kind is for whoever asks.
        qCDebug(lcUi) << "a handler failed:" << CurrentErrorText();
        MsgBox(QStringLiteral("An unexpected error occurred."));
    }
}

} // namespace zelvo::ui