// The saved settings read without Qt, for the answers that need no window.
// Only a file this reader understands line by line, with every value valid,
// is taken. Anything else (a value QSettings would have to unescape, a key it
// does not know, a value the full program would reset and report) gives
// nullopt, and the full program, which reports and repairs, takes the run.
#pragma once

#include "model/Settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::cli {

// The settings an INI file written by QSettings holds.
std::optional<zelvo::model::Settings> ReadSettingsText(std::string_view text);
// The same from a file; a file that does not exist holds the defaults.
std::optional<zelvo::model::Settings> ReadSettingsFile(const std::string& path);

// The largest settings file read. The largest one the program writes is a
// little over 1 MiB: the corrections, read back as a list of at most
// zelvo::kMaxListBytes, and a few hundred bytes besides.
inline constexpr std::size_t kMaxSettingsBytes = 4u << 20;

// A settings file's bytes, read in one go from a regular file (a link to one
// is followed) of at most kMaxSettingsBytes. Nothing else is read: a FIFO
// would block the start, a device may never end.
struct SettingsBytes {
    enum class State { Missing, Read, NotAFile, TooLarge, Failed } state = State::Missing;
    std::string bytes; // when Read
};
SettingsBytes ReadSettingsBytes(const std::string& path);

// A whole settings file's bytes: empty when there is no such file, nothing
// when it cannot be read or is not one ReadSettingsBytes reads.
std::optional<std::string> ReadWholeFile(const std::string& path);

} // namespace zelvo::cli