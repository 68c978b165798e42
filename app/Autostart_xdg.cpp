// Starting with the desktop on Linux and the other free desktops: an XDG
// autostart entry.
#include "app/Autostart.h"

#include "ui/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelvo::app {

namespace {

QString programPath(const QString& program)
{
    return program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
}

QByteArray entryText(const QString& program)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Zelvo Calendar\n"
                          "Name[ar]=تقويم زيلفو\n"
                          "Comment=Today's Hijri and Gregorian date in the system tray\n"
                          "Comment[ar]=تاريخ اليوم الهجري والميلادي في شريط النظام\n"
                          "Exec=%1 --tray\n"
                          "Icon=zelvo-calendar\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(DesktopExecArgument(program))
        .toUtf8();
}
} // namespace

QString AutostartLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/zelvo-calendar.desktop");
}

// Only the file's presence counts: an entry whose Exec names another program still reads as on.
bool StartsWithDesktop() { return QFileInfo::exists(AutostartLocation()); }

bool SetStartWithDesktop(bool on, QString* why, const QString& program)
{
    const QString path = AutostartLocation();
    const auto fail = [&](const QString& reason) {
        if (why)
            *why = QStringLiteral("Could not %1 the autostart entry %2: %3")
                       .arg(on ? QStringLiteral("write") : QStringLiteral("remove"), path, reason);
        return false;
    };
    // Removing an entry that is not there succeeds. Only an existing file that cannot be removed
    // fails.
    if (!on) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return fail(file.errorString());
        return true;
    }
    const QByteArray text = entryText(programPath(program));
    QFile existing(path);
    // A file already holding exactly these bytes is left untouched. A file that cannot be read, or
    // that differs, falls through and is replaced whole.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return true;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return fail(QStringLiteral("the folder cannot be made"));
    // SaveWhole gives an empty string on success and a reason otherwise.
    if (const QString reason = ui::SaveWhole(path, text); !reason.isEmpty())
        return fail(reason);
    return true;
}

} // namespace zelvo::app
