// The program library's one entry point, which the executable looks up by name
// when it loads the library.
#include "app/Program.h"

extern "C" ZELVO_EXPORT int zelvo_program_main(int argc, char** argv) { return zelvo::app::RunProgram(argc, argv); }
