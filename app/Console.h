// The arguments as the user typed them, for the program library's options
// (the executable sets up the console: cli/Platform.h), and the platform Qt
// draws with. Windows and the others each have a file of their own
// (Console_win.cpp, Console_posix.cpp).
#pragma once

#include <QStringList>

namespace zelvo::app {

// The arguments after the program's name. On Windows they are read as UTF-16
// from the process, so Arabic arguments and file names survive whatever the
// system's code page.
QStringList CommandLineArguments(int argc, char** argv);

// Before anything of Qt's is asked: the program's own folder among the places
// Qt looks for its plugins, as the application object would add it later. The
// options ask which image types a screenshot can take before that, and on
// Windows the JPEG plugin sits beside the program. Nothing elsewhere.
void FindPluginsBesideProgram();

// Before the windowed application object: the platform Qt draws with when the
// user named none (QT_QPA_PLATFORM, -platform). On Windows the windows
// platform with FreeType reading the program's own font files: there GDI
// handed the bold file's data for the regular face of fonts loaded from
// files, so every Latin letter of a saved PDF came out bold. Elsewhere Qt's choice.
void ChooseQtPlatform(const QStringList& qtArguments);

} // namespace zelvo::app