#include "dialogs/SysInfo.h"

#include "dialogs/Logging.h"
#include "ui/Logging.h"
#include "ui/Runtime.h"

#include <QDir>
#include <QString>

namespace zelvo::dialogs {

namespace {

// Registry text is in the system's ANSI code page on Windows, the locale's
// encoding elsewhere: what Qt calls the local 8-bit encoding.
QString fromRegistryText(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The tool is started by its exact path as the program itself, never through
// a shell or a command line to be split, so a path with spaces cannot start
// another program. Returns false when the registry does not name the tool;
// other failures throw.
bool startSysInfoTool()
{
    std::string SysInfoPath;

    // The tool's own path is used as it is: only starting it tells whether it is there.
    if (GetKeyValue(registry::LocalMachine, SysInfoKey, SysInfoValue, SysInfoPath)) {
        ui::Shell(fromRegistryText(SysInfoPath));
        return true;
    }

    if (!GetKeyValue(registry::LocalMachine, SysInfoLocationKey, SysInfoLocationValue, SysInfoPath))
        return false;
    const QString program = fromRegistryText(SysInfoPath) + QDir::separator() + QStringLiteral("MSINFO32.EXE");
    if (ui::Dir(program).isEmpty())
        return false;
    ui::Shell(program);
    return true;
}

} // namespace

void StartSysInfo()
{
    bool started = false;
    try {
        started = startSysInfoTool();
    } catch (...) {
        // Every failure, the registry's, the file test's or the start's, ends the same way.
        qCDebug(lcPlatform) << "system information tool:" << ui::CurrentErrorText();
        started = false;
    }
    if (!started)
        ui::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace zelvo::dialogs
