// Zelvo Calendar's executable. A conversion is answered here, without loading Qt; the
// window and every other mode live in the program library, loaded only for them.
#include "cli/Platform.h"
#include "cli/QuickStart.h"

int main(int argc, char** argv)
{
    if (const auto status = cli::AnswerAlone(argc, argv))
        return *status;
    return cli::RunProgramLibrary(argc, argv);
}
