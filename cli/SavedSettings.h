// The saved settings read without Qt, for the answers that need no window.
// Only a file this reader understands line by line, with every value valid,
// is taken. Anything else (a value QSettings would have to unescape, a key it
// does not know, a value the full program would reset and report) gives
// nullopt, and the full program, which reports and repairs, takes the run.
#pragma once

#include "model/Settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The settings an INI file written by QSettings holds.
std::optional<zelvo::model::Settings> ReadSettingsText(std::string_view text);
// The same from a file; a file that does not exist holds the defaults.
std::optional<zelvo::model::Settings> ReadSettingsFile(const std::string& path);

// A whole file's bytes: empty when there is no such file, nothing when it
// cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

} // namespace cli
