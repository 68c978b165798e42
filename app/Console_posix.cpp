/*
 * Outside Windows, argv is decoded in the local 8-bit encoding, and plugins and platform are left
 * to Qt.
 */
#include "app/Console.h"

namespace zelvo::app {

QStringList CommandLineArguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

void FindPluginsBesideProgram() {}

void ChooseQtPlatform(const QStringList&) {}

} // namespace zelvo::app
