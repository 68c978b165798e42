#include "cli/Platform.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace zelvo::cli {
namespace {

// Where QSettings keeps organisation "Zelvo", application "Zelvo Calendar".
constexpr wchar_t kKey[] = L"Software\\Zelvo\\Zelvo Calendar";

bool KeyExists(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// One key's values as INI lines, as QSettings writes them: strings as they
// are, whole numbers in decimal, the one list (the corrections) with its
// items apart by commas. false for anything else, which QSettings reads in
// its own way.
bool Values(HKEY key, std::string& text)
{
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        DWORD type = 0;
        std::vector<BYTE> data(16384);
        DWORD size = static_cast<DWORD>(data.size());
        const LONG r = RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size);
        if (r == ERROR_NO_MORE_ITEMS)
            return true;
        if (r != ERROR_SUCCESS)
            return false;
        const std::wstring valueName(name, nameLength);
        std::string value;
        if (type == REG_DWORD && size == 4) {
            std::int32_t n = 0;
            std::memcpy(&n, data.data(), 4);
            value = std::to_string(n);
        } else if (type == REG_SZ || (type == REG_MULTI_SZ && valueName == L"corrections")) {
            const auto* w = reinterpret_cast<const wchar_t*>(data.data());
            std::vector<std::wstring> items(1);
            for (std::size_t k = 0; k < size / sizeof(wchar_t); ++k) {
                if (w[k] == L'\0')
                    items.emplace_back();
                else if (w[k] == L',')
                    return false; // would read as a list separator
                else
                    items.back() += w[k];
            }
            while (!items.empty() && items.back().empty())
                items.pop_back();
            if (type == REG_SZ && items.size() > 1)
                return false;
            for (std::size_t k = 0; k < items.size(); ++k)
                value += (k ? ", " : "") + Utf8(items[k]);
        } else {
            return false;
        }
        text += Utf8(valueName) + "=" + value + "\n";
    }
}

bool GoesSomewhere(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The C runtime writes "\r\n" for "\n" on a stream in text mode.
void BinaryOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool errorsSeen = false; // standard error goes to a console, a file or a pipe

// Why the program cannot start, where the user will see it: on standard error,
// or, started with a double-click and nowhere to write, in a message box.
void CannotStart(const std::wstring& why)
{
    if (errorsSeen) {
        WriteText(stderr, "Calendar: " + Utf8(why) + "\n");
        return;
    }
    MessageBoxW(nullptr, why.c_str(), L"Zelvo Calendar", MB_OK | MB_ICONERROR);
}

} // namespace

void SetUpConsole()
{
    const bool out = GoesSomewhere(STD_OUTPUT_HANDLE);
    const bool err = GoesSomewhere(STD_ERROR_HANDLE);
    errorsSeen = err;
    if (!(out && err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        errorsSeen = true;
        if (!out)
            std::freopen("CONOUT$", "w", stdout);
        if (!err)
            std::freopen("CONOUT$", "w", stderr);
    }
    BinaryOutput();
}

std::vector<std::string> Arguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::optional<std::string> SavedSettingsText()
{
    // Defaults that QSettings would read beneath the user's own settings.
    if (KeyExists(HKEY_CURRENT_USER, L"Software\\Zelvo\\OrganizationDefaults") || KeyExists(HKEY_LOCAL_MACHINE, kKey) ||
        KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Zelvo\\OrganizationDefaults"))
        return std::nullopt;
    HKEY root = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &root) != ERROR_SUCCESS)
        return std::string(); // nothing saved: the defaults
    std::string text = "[General]\n";
    bool good = Values(root, text);
    for (DWORD i = 0; good; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        const LONG r = RegEnumKeyExW(root, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        HKEY group = nullptr;
        if (r != ERROR_SUCCESS || RegOpenKeyExW(root, name, 0, KEY_READ, &group) != ERROR_SUCCESS) {
            good = false;
            break;
        }
        DWORD subkeys = 0;
        RegQueryInfoKeyW(group, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
        text += "[" + Utf8(std::wstring(name, length)) + "]\n";
        good = subkeys == 0 && Values(group, text); // groups within groups are not this program's
        RegCloseKey(group);
    }
    RegCloseKey(root);
    if (!good)
        return std::nullopt;
    return text;
}

bool WriteText(std::FILE* stream, std::string_view utf8)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
    // A console shows UTF-8 bytes in its own code page (437 in a Western cmd,
    // where Arabic turns into box drawing); as UTF-16 it shows the letters.
    if (std::fflush(stream) != 0)
        return false;
    const int size = static_cast<int>(std::min<std::size_t>(utf8.size(), 0x10000000));
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    for (std::size_t done = 0; done < wide.size();) {
        DWORD wrote = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
        if (!WriteConsoleW(handle, wide.data() + done, chunk, &wrote, nullptr) || wrote == 0)
            return false;
        done += wrote;
    }
    return true;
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
        const DWORD error = GetLastError();
        CannotStart(L"Zelvo Calendar cannot start: " + path + L" cannot be loaded (error " + std::to_wstring(error) +
                    L"). Calendar.exe needs the files of its folder beside it: run it where it was installed, or "
                    L"copy the whole folder.");
        return 1;
    }
    using Main = int (*)(int, char**);
    const auto main = reinterpret_cast<Main>(reinterpret_cast<void*>(GetProcAddress(library, "zelvo_program_main")));
    if (!main) {
        CannotStart(L"Zelvo Calendar cannot start: " + path + L" is not this version's (it has no " +
                    L"zelvo_program_main). Install Zelvo Calendar again.");
        return 1;
    }
    return main(argc, argv);
}

} // namespace zelvo::cli