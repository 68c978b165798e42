// The arguments as the user typed them, for the program library's options
// (the executable sets up the console: cli/Platform.h). Windows and the others
// each have a file of their own (Console_win.cpp, Console_posix.cpp).
#pragma once

#include <QStringList>

namespace app {

// The arguments after the program's name. On Windows they are read as UTF-16
// from the process, so Arabic arguments and file names survive whatever the
// system's code page.
QStringList CommandLineArguments(int argc, char** argv);

} // namespace app
