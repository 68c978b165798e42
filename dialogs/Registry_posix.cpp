// A stand-in for the registry on systems without one. It knows a single
// value, the system information tool's path ("PATH" under
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO), and answers it
// with the first of the desktops' system information programs found on the
// PATH. Every other key or value is missing.
#include "dialogs/Registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zelvo::dialogs::registry {

namespace {

// Looked for in this order: the dedicated information centres first, then the
// system monitors of GNOME, MATE and Xfce, which show the system's resources.
const char* const SysInfoPrograms[] = {
    "kinfocenter",          // KDE Info Center
    "hardinfo",             // System Profiler and Benchmark
    "gnome-system-monitor", // GNOME
    "mate-system-monitor",  // MATE
    "xfce4-taskmanager",    // Xfce
};

constexpr KeyHandle kToolKey = 1;

// Registry names ignore the case of ASCII letters.
bool sameName(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    return std::equal(a.begin(), a.end(), b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The full path of the first program found, or empty text. Only absolute
// folders of the PATH count: an empty entry or "." would start whatever
// lies in the current folder under one of these names.
std::string findSysInfoProgram()
{
    const char* pathVariable = std::getenv("PATH");
    if (!pathVariable)
        return {};
    const std::string searchPath(pathVariable);
    for (const char* program : SysInfoPrograms) {
        std::size_t start = 0;
        while (start <= searchPath.size()) {
            std::size_t end = searchPath.find(':', start);
            if (end == std::string::npos)
                end = searchPath.size();
            std::string folder = searchPath.substr(start, end - start);
            start = end + 1;
            if (folder.empty() || folder.front() != '/')
                continue;
            if (folder.back() != '/')
                folder += '/';
            const std::string candidate = folder + program;
            if (isExecutableFile(candidate))
                return candidate;
        }
    }
    return {};
}

class StandInRegistry final : public Registry {
public:
    long OpenKey(RootKey root, const std::string& keyName, std::uint32_t, std::uint32_t, KeyHandle& key) override
    {
        if (root != LocalMachine || !sameName(keyName, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"))
            return ErrorFileNotFound;
        key = kToolKey;
        return Success;
    }

    long QueryValue(KeyHandle key, const std::string& valueName, std::uint32_t& type, unsigned char* data,
                    std::uint32_t& size) override
    {
        if (key != kToolKey || !sameName(valueName, "PATH"))
            return ErrorFileNotFound;
        const std::string path = findSysInfoProgram();
        if (path.empty())
            return ErrorFileNotFound;
        // Stored as the registry stores strings: with the terminating zero.
        const std::size_t needed = path.size() + 1;
        if (needed > size) {
            size = static_cast<std::uint32_t>(std::min<std::size_t>(needed, UINT32_MAX));
            return ErrorMoreData;
        }
        std::memcpy(data, path.c_str(), needed);
        type = TypeString;
        size = static_cast<std::uint32_t>(needed);
        return Success;
    }

    void CloseKey(KeyHandle) override {}
};

} // namespace

Registry& SystemRegistry()
{
    static StandInRegistry registry;
    return registry;
}

} // namespace zelvo::dialogs::registry