#include "app/Console.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

#include <windows.h>

#include <shellapi.h>

namespace app {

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

namespace {
bool goesSomewhere(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
// The C runtime writes "\r\n" for "\n" on a stream in text mode.
void binaryOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
} // namespace

void SetUpConsole()
{
    const bool out = goesSomewhere(STD_OUTPUT_HANDLE);
    const bool err = goesSomewhere(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        binaryOutput();
        return;
    }
    // The console shows UTF-8, as the program writes it (Arabic month names).
    SetConsoleOutputCP(CP_UTF8);
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
    binaryOutput();
}

} // namespace app
