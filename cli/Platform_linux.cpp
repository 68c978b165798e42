/*
 * Linux answers to the windowless front's system needs: no console set-up, arguments copied from
 * argv as they are, and standard output written straight through fwrite. Saved settings come from
 * the QSettings INI file under the XDG config home, unless a system or organisation file could add
 * to them. The program library is loaded with dlopen from the executable's own folder.
 */
#include "cli/Platform.h"

#include "cli/SavedSettings.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>

namespace zelvo::cli {
namespace {

bool Exists(const std::string& path)
{
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0;
}

// An unset variable and an empty one both give "".
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

void SetUpConsole() {}

std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::optional<std::string> SavedSettingsText()
{
    // Where QSettings keeps the organisation "Zelvo" and application "Zelvo
    // Calendar" on Unix, and the files it would read under it.
    std::string home = Environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over; with no HOME either, the settings' place cannot
    // be said.
    if (home.empty() || home.front() != '/') {
        const std::string user = Environment("HOME");
        if (user.empty())
            return std::nullopt;
        home = user + "/.config";
    }
    std::string system = Environment("XDG_CONFIG_DIRS");
    // /etc/xdg is searched last, whatever XDG_CONFIG_DIRS names.
    system = system.empty() ? "/etc/xdg" : system + ":/etc/xdg";
    // Splits on ':' with `<=` so the last entry is read too; "a::b" gives "a", "" and "b", and the
    // empty one is skipped.
    for (std::size_t from = 0; from <= system.size();) {
        std::size_t to = system.find(':', from);
        if (to == std::string::npos)
            to = system.size();
        const std::string dir = system.substr(from, to - from);
        if (!dir.empty() && (Exists(dir + "/Zelvo/Zelvo Calendar.conf") || Exists(dir + "/Zelvo.conf")))
            return std::nullopt;
        from = to + 1;
    }
    if (Exists(home + "/Zelvo.conf"))
        return std::nullopt;
    return ReadWholeFile(home + "/Zelvo/Zelvo Calendar.conf");
}

bool WriteText(std::FILE* stream, std::string_view utf8)
{
    return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
}

long ReadInput(char* into, std::size_t size)
{
    for (;;) {
        // A read cut short by a signal is tried again; any other error returns -1.
        const ssize_t got = ::read(STDIN_FILENO, into, size);
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

int RunProgramLibrary(int argc, char** argv)
{
    // Beside the executable itself, links resolved: the command on the path
    // may be a link to it.
    char self[PATH_MAX];
    // readlink writes no terminating NUL, so only `length` bytes are used; on failure path holds
    // just the library name.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path;
    if (length > 0) {
        path.assign(self, static_cast<std::size_t>(length));
        // Keeps the folder and its trailing '/'.
        path.erase(path.rfind('/') + 1);
    }
    path += ZELVO_PROGRAM_LIBRARY;
    void* library = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "Calendar: %s\n", ::dlerror());
        return 1;
    }
    using Main = int (*)(int, char**);
    const auto main = reinterpret_cast<Main>(::dlsym(library, "zelvo_program_main"));
    if (!main) {
        std::fprintf(stderr, "Calendar: %s\n", ::dlerror());
        return 1;
    }
    // Never unloaded: Qt's objects may outlive main by a little.
    return main(argc, argv);
}

} // namespace zelvo::cli
