#include "ui/Runtime.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>

namespace ui {

namespace {
MessageHook& messageHook()
{
    static MessageHook hook;
    return hook;
}

// Larger picture files are refused before reading: no month picture needs
// more, and reading a gigabyte on every month step would freeze the window.
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;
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
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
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
        MsgBox(QStringLiteral("An unexpected error occurred."));
    }
}

} // namespace ui
