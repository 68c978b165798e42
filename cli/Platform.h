// What the windowless front asks of the system, with a branch per platform:
// where the saved settings are, reading standard input, and loading the
// library that holds the rest of the program.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace cli {

// The saved settings as the text of the INI file QSettings keeps them in (on
// Windows, the registry key written out in that form); empty when nothing is
// saved. nullopt when that cannot be said, for instance when system-wide
// defaults could add to them: the run is then the full program's.
std::optional<std::string> SavedSettingsText();

// Reads what standard input holds, up to `size` bytes, and waits only when it
// holds nothing yet. Returns the bytes read, 0 at the end, -1 on an error.
long ReadInput(char* into, std::size_t size);

// Loads the program library that sits beside the executable and runs its
// main with these arguments. When it cannot be loaded, says why on stderr
// and returns 1.
int RunProgramLibrary(int argc, char** argv);

} // namespace cli
