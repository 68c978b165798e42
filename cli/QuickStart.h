// The runs that need neither Qt nor the rest of the program: --convert of one
// date or of standard input, with its --json, --hijri and --hijri-adjust, when
// the saved settings are in good order. Loading Qt's libraries alone takes
// several times as long as the whole answer.
#pragma once

#include <optional>

namespace zelvo::cli {

// Answers such a run and returns its exit status. Every other run, and any
// run this cannot be sure to answer exactly as the full program would (an
// option it does not know, one given twice, a value to be refused, settings
// to be reported or repaired), gives nullopt: the full program takes it.
std::optional<int> AnswerAlone(int argc, char** argv);

} // namespace zelvo::cli