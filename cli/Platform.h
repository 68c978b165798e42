// What the windowless front asks of the system, with a branch per platform:
// where the saved settings are, reading standard input, and loading the
// library that holds the rest of the program.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::cli {

// A program built for the windowed subsystem (Calendar.exe) has no console:
// where its output goes nowhere, attach to the console of the command prompt
// it was started from, so that --help, --version, --convert and the rest are
// seen; output redirected to a file or a pipe is left where it goes. Lines end
// in a bare newline, as on Linux, so that scripts read the same bytes on both.
// Does nothing elsewhere.
void SetUpConsole();

// The arguments as UTF-8, the program's name first. On Windows argv holds them
// in the ANSI code page, where Arabic turns into question marks; they are read
// whole from the process's UTF-16 command line instead.
std::vector<std::string> Arguments(int argc, char** argv);

// The saved settings as the text of the INI file QSettings keeps them in (on
// Windows, the registry key written out in that form); empty when nothing is
// saved. nullopt when that cannot be said, for instance when system-wide
// defaults could add to them: the run is then the full program's.
std::optional<std::string> SavedSettingsText();

// Writes UTF-8 text to standard output or error, all of it. On Windows, where
// the stream is a console, the text goes to it as UTF-16, so that Arabic shows
// whatever the console's code page; to a file or a pipe it stays UTF-8, byte
// for byte. True when all of it was written.
bool WriteText(std::FILE* stream, std::string_view utf8);

// Reads what standard input holds, up to `size` bytes, and waits only when it
// holds nothing yet. Returns the bytes read, 0 at the end, -1 on an error.
long ReadInput(char* into, std::size_t size);

// Loads the program library that sits beside the executable and runs its
// main with these arguments. When it cannot be loaded, says why on stderr
// and returns 1.
int RunProgramLibrary(int argc, char** argv);

} // namespace zelvo::cli