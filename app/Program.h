// The whole program (main.cpp): parse the options, answer the windowless
// modes, or build the application and show the window. The executable's own
// main (Start.cpp) answers the plain conversions without it and loads it, in
// the program library, for everything else.
#pragma once

namespace zelvo::app {

int RunProgram(int argc, char** argv);

} // namespace zelvo::app