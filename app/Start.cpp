// Zelvo Calendar's executable. A conversion is answered here, without loading Qt; the
// window and every other mode live in the program library, loaded only for them.
#include "cli/Platform.h"
#include "cli/QuickStart.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    zelvo::cli::SetUpConsole();
    // The quick answer reads the arguments as UTF-8, whatever the platform
    // handed main; the program library reads them for itself.
    std::vector<std::string> arguments = zelvo::cli::Arguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    if (const auto status = zelvo::cli::AnswerAlone(static_cast<int>(pointers.size()), pointers.data()))
        return *status;
    return zelvo::cli::RunProgramLibrary(argc, argv);
}
