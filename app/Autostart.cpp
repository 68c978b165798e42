#include "app/Autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace app {

namespace {

const QString kEntryName = QStringLiteral("Zelvo Calendar");

QString programPath(const QString& program)
{
    return program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
}

#if defined(Q_OS_WIN)
const QString kRunKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
#else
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
#endif

} // namespace

QString DesktopExecArgument(const QString& argument)
{
    QString text = argument;
    text.replace(QLatin1Char('%'), QStringLiteral("%%")); // % starts a field code
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = text.isEmpty();
    for (const QChar c : text)
        quote = quote || reserved.contains(c);
    if (!quote)
        return text;
    // Inside quotes ", `, $ and \ take a backslash; then the file's own string
    // escapes apply over that, so every backslash is written twice.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    quoted.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return quoted;
}

#if defined(Q_OS_WIN)

QString AutostartLocation() { return kRunKey + QLatin1Char('\\') + kEntryName; }

bool StartsWithDesktop() { return QSettings(kRunKey, QSettings::NativeFormat).contains(kEntryName); }

bool SetStartWithDesktop(bool on, QString* why, const QString& program)
{
    QSettings run(kRunKey, QSettings::NativeFormat);
    if (on)
        run.setValue(kEntryName, QStringLiteral("\"%1\" --tray").arg(QDir::toNativeSeparators(programPath(program))));
    else
        run.remove(kEntryName);
    run.sync();
    if (run.status() != QSettings::NoError) {
        if (why)
            *why = QStringLiteral("Could not change %1 in the registry.").arg(AutostartLocation());
        return false;
    }
    return true;
}

#else

QString AutostartLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/zelvo-calendar.desktop");
}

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
    if (!on) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return fail(file.errorString());
        return true;
    }
    const QByteArray text = entryText(programPath(program));
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return true;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return fail(QStringLiteral("the folder cannot be made"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return fail(file.errorString());
    return true;
}

#endif

} // namespace app
