// Starting with the desktop on Windows: a value under the current user's Run key.
#include "app/Autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace zelvo::app {

namespace {

// The value's name under the Run key. StartsWithDesktop looks only for this name, so an entry
// under any other name goes unseen.
const QString kEntryName = QStringLiteral("Zelvo Calendar");
const QString kRunKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");

QString programPath(const QString& program)
{
    return program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
}

} // namespace

QString AutostartLocation() { return kRunKey + QLatin1Char('\\') + kEntryName; }

bool StartsWithDesktop() { return QSettings(kRunKey, QSettings::NativeFormat).contains(kEntryName); }

bool SetStartWithDesktop(bool on, QString* why, const QString& program)
{
    QSettings run(kRunKey, QSettings::NativeFormat);
    // The path is quoted so that a path with spaces stays one argument. Qt's forward slashes are
    // turned into backslashes.
    if (on)
        run.setValue(kEntryName, QStringLiteral("\"%1\" --tray").arg(QDir::toNativeSeparators(programPath(program))));
    else
        run.remove(kEntryName);
    // The change is pushed to the registry before status() is read, so that a failure is reported
    // here rather than lost later.
    run.sync();
    if (run.status() != QSettings::NoError) {
        if (why)
            *why = QStringLiteral("Could not change %1 in the registry.").arg(AutostartLocation());
        return false;
    }
    return true;
}

} // namespace zelvo::app
