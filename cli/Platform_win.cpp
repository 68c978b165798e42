#include "cli/Platform.h"

#include <windows.h>

#include <io.h>

#include <cstdio>
#include <string>

namespace cli {

std::optional<std::string> SettingsFile()
{
    // The settings are in the registry here: the full program reads them.
    return std::nullopt;
}

long ReadInput(char* into, std::size_t size)
{
    const unsigned most = size > 0x40000000u ? 0x40000000u : static_cast<unsigned>(size);
    return _read(0, into, most);
}

int RunProgramLibrary(int argc, char** argv)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return 1;
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.erase(path.find_last_of(L"\\/") + 1);
    path += L"" ZELVO_PROGRAM_LIBRARY;
    HMODULE library = LoadLibraryW(path.c_str());
    if (!library) {
        std::fprintf(stderr, "Calendar: cannot load %ls (error %lu)\n", path.c_str(), GetLastError());
        return 1;
    }
    using Main = int (*)(int, char**);
    const auto main = reinterpret_cast<Main>(reinterpret_cast<void*>(GetProcAddress(library, "zelvo_program_main")));
    if (!main) {
        std::fprintf(stderr, "Calendar: %ls has no zelvo_program_main (error %lu)\n", path.c_str(), GetLastError());
        return 1;
    }
    return main(argc, argv);
}

} // namespace cli
