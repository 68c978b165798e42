// What the command line needs of the operating system: the arguments as the
// user typed them, and a console to answer on. Windows and the others each
// have a file of their own (Console_win.cpp, Console_posix.cpp).
#pragma once

#include <QStringList>

namespace app {

// The arguments after the program's name. On Windows they are read as UTF-16
// from the process, so Arabic arguments and file names survive whatever the
// system's code page.
QStringList CommandLineArguments(int argc, char** argv);

// A program built for the windowed subsystem has no console: where its output
// goes nowhere, attach to the console of the command prompt it was started
// from, so that --help, --version, --convert and the rest are seen; output
// redirected to a file or a pipe is left where it goes. Lines end in a bare
// newline, as on Linux, so that scripts read the same bytes on both. Does
// nothing elsewhere.
void SetUpConsole();

} // namespace app
