#include "app/Console.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <windows.h>

#include <shellapi.h>

namespace zelvo::app {

QStringList CommandLineArguments(int, char**)
{
    // argv holds the arguments in the ANSI code page, where Arabic letters
    // turn into question marks; the process keeps them whole in UTF-16.
    QStringList args;
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            args << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
    return args;
}

void FindPluginsBesideProgram()
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n == MAX_PATH)
        return;
    QCoreApplication::addLibraryPath(QFileInfo(QString::fromWCharArray(path, static_cast<int>(n))).path());
}

void ChooseQtPlatform(const QStringList& qtArguments)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qtArguments.contains(QLatin1String("-platform")))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

} // namespace zelvo::app