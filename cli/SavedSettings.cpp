#include "cli/SavedSettings.h"

#include "calendar/Methods.h"
#include "calendar/Names.h"
#include "model/SettingsKeys.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <variant>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelvo::cli {
namespace {

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

namespace keys = zelvo::model::keys;

// A value that must be one of a table's spellings.
template <class T, std::size_t N> bool Read(std::string_view value, const keys::Spelling<T> (&spellings)[N], T& into)
{
    for (const keys::Spelling<T>& n : spellings)
        if (value == n.text) {
            into = n.value;
            return true;
        }
    return false;
}

// A latitude or longitude as the settings write it ("21.422500"), within
// ±bound; the place plays no part in a conversion, so it is only checked.
// Only that form: strtod also takes hexadecimal ("0x10"), which the store
// refuses and resets.
bool ReadDegrees(std::string_view value, double bound)
{
    if (value.empty() || value.size() > 32 || value.find_first_not_of("+-.0123456789") != std::string_view::npos)
        return false;
    const std::string text(value);
    char* end = nullptr;
    const double degrees = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && degrees >= -bound && degrees <= bound;
}

bool ReadShift(std::string_view value, int limit, int& into)
{
    std::string_view digits = value;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 2)
        return false;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    into = value.front() == '-' ? -n : n;
    return into >= -limit && into <= limit;
}

// A list as QSettings writes one: items apart by commas, or @Invalid() when empty.
bool ReadCorrections(std::string_view value, std::vector<zelvo::MonthStart>& into)
{
    if (value == "@Invalid()") {
        into.clear();
        return true;
    }
    std::string lines;
    for (std::size_t from = 0; from <= value.size();) {
        std::size_t to = value.find(',', from);
        if (to == std::string_view::npos)
            to = value.size();
        lines.append(Trimmed(value.substr(from, to - from)));
        lines += '\n';
        from = to + 1;
    }
    const auto parsed = zelvo::ParseMonthStarts(lines);
    if (!std::holds_alternative<std::vector<zelvo::MonthStart>>(parsed))
        return false;
    into = std::get<std::vector<zelvo::MonthStart>>(parsed);
    return true;
}

bool IsObservanceId(std::string_view id)
{
    if (id.empty())
        return false;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// Where a switch goes; null for an observance id this reader does not take.
bool* SwitchOf(zelvo::model::Settings& s, const keys::Key& key, std::string_view name)
{
    if (key == keys::kTray)
        return &s.tray;
    if (key == keys::kStartWithDesktop)
        return &s.startWithDesktop;
    if (key == keys::kTurnAtSunset)
        return &s.turnAtSunset;
    if (key == keys::kObservances && IsObservanceId(name))
        return &s.observances[std::string(name)];
    return nullptr;
}

std::string PathOf(const keys::Key& key) { return std::string(key.group) + '/' + std::string(key.name); }

} // namespace

std::optional<zelvo::model::Settings> ReadSettingsText(std::string_view text)
{
    // The program writes ASCII lines; anything else (a NUL, a control
    // character, bytes that may not be UTF-8) is the full program's to judge.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t') ||
            static_cast<unsigned char>(c) >= 0x7f)
            return std::nullopt;
    zelvo::model::Settings s;
    std::string group(keys::kGeneral);
    std::set<std::string> seen;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos)
            to = text.size();
        const std::string_view line = Trimmed(text.substr(from, to - from));
        from = to + 1;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return std::nullopt;
            group = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = Trimmed(line.substr(0, eq));
        const std::string_view value = Trimmed(line.substr(eq + 1));
        // Quoting, escapes, comments and typed values are QSettings' to read.
        if (value.find_first_of("\"\\;") != std::string_view::npos || key.find_first_of("%\\\"") != std::string::npos)
            return std::nullopt;
        if (!seen.insert(group + '/' + std::string(key)).second)
            return std::nullopt;
        const keys::Key* known = keys::Find(group, key);
        if (!known)
            return std::nullopt;
        // Only the corrections are a list; any other list or typed value is not this program's.
        if (known->kind != keys::Kind::Corrections &&
            (value.find(',') != std::string_view::npos || (!value.empty() && value.front() == '@')))
            return std::nullopt;
        bool good = false;
        switch (known->kind) {
        case keys::Kind::Format: good = value == std::to_string(keys::kCurrentFormat); break;
        case keys::Kind::Method: {
            const auto method = zelvo::MethodFromKeyword(value);
            good = method.has_value();
            s.method = method.value_or(s.method);
            break;
        }
        case keys::Kind::Shift: good = ReadShift(value, static_cast<int>(known->limit), s.shift); break;
        case keys::Kind::Corrections: good = ReadCorrections(value, s.corrections); break;
        case keys::Kind::Digits: good = Read(value, keys::kDigitNames, s.digits); break;
        case keys::Kind::FirstDay: good = Read(value, keys::kFirstDayNames, s.firstDay); break;
        case keys::Kind::Switch: {
            bool* on = SwitchOf(s, *known, key);
            good = on && Read(value, keys::kSwitchNames, *on);
            break;
        }
        case keys::Kind::Degrees: good = ReadDegrees(value, known->limit); break;
        }
        if (!good)
            return std::nullopt;
    }
    // A place is both its parts or neither; the full program resets half of one.
    if (seen.count(PathOf(keys::kLatitude)) != seen.count(PathOf(keys::kLongitude)))
        return std::nullopt;
    // Corrections that contradict each other are the full program's to report.
    try {
        s.calendars();
    } catch (const zelvo::CalendarError&) {
        return std::nullopt;
    }
    return s;
}

SettingsBytes ReadSettingsBytes(const std::string& path)
{
    using State = SettingsBytes::State;
    SettingsBytes read;
#ifdef _WIN32
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        read.state = State::Missing;
        return read;
    }
    if (error) {
        read.state = State::Failed;
        return read;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        read.state = State::NotAFile;
        return read;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        read.state = errno == ENOENT ? State::Missing : State::Failed;
        return read;
    }
    const auto chunk = [file](char* into, std::size_t n) -> long long {
        const std::size_t got = std::fread(into, 1, n, file);
        return got == 0 && std::ferror(file) ? -1 : static_cast<long long>(got);
    };
#else
    // Opened without waiting, so that a FIFO put in the file's place between
    // a look and the open cannot block; only then is it asked what it is.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        read.state = errno == ENOENT ? State::Missing : State::Failed;
        return read;
    }
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        read.state = stated ? State::NotAFile : State::Failed;
        ::close(fd);
        return read;
    }
    const auto chunk = [fd](char* into, std::size_t n) -> long long {
        for (;;) {
            const ssize_t got = ::read(fd, into, n);
            if (got >= 0 || errno != EINTR)
                return got;
        }
    };
#endif
    // One byte past the limit tells a file that grew past it from one at it.
    bool failed = false;
    char buffer[65536];
    while (read.bytes.size() <= kMaxSettingsBytes) {
        const long long got = chunk(buffer, std::min(sizeof buffer, kMaxSettingsBytes + 1 - read.bytes.size()));
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        read.bytes.append(buffer, static_cast<std::size_t>(got));
    }
#ifdef _WIN32
    std::fclose(file);
#else
    ::close(fd);
#endif
    read.state = failed ? State::Failed : read.bytes.size() > kMaxSettingsBytes ? State::TooLarge : State::Read;
    return read;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    SettingsBytes read = ReadSettingsBytes(path);
    switch (read.state) {
    case SettingsBytes::State::Missing: return std::string();
    case SettingsBytes::State::Read: return std::move(read.bytes);
    default: return std::nullopt;
    }
}

std::optional<zelvo::model::Settings> ReadSettingsFile(const std::string& path)
{
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text)
        return std::nullopt;
    return ReadSettingsText(*text);
}

} // namespace zelvo::cli