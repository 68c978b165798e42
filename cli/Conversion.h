// The converter's answers as text: what --convert prints for one date, as two
// lines or as JSON, and the batch form that answers standard input a line at
// a time. No Qt here: a conversion should cost the calendar arithmetic, not
// the loading of a GUI toolkit.
#pragma once

#include "model/DateConversion.h"

#include <string>
#include <string_view>

namespace cli {

// The --hijri keyword of a method: "umalqura", "civil", ...
std::string_view MethodKeyword(zelvo::HijriVariant method);

// One date typed on the command line: its answer, or the sentence that refuses it.
struct Answer {
    bool converted = false;
    std::string text; // the lines for stdout, or the refusal's sentence
};

// The answer to --convert=INPUT: the English and the Arabic line, each ending
// in a newline, or with `json` one object laid out over several lines.
Answer ConvertOne(std::string_view input, const zelvo::model::Calendars& calendars, bool json);

// One line of the batch form for one input line, without its newline: the
// English and Arabic lines joined by a tab, or one JSON object on one line.
// A refusal is "Calendar: " and its sentence, as --convert says it on
// stderr, or in JSON an object of the input and its "error". A blank line is
// answered by a blank line, so that answers stay level with their questions.
// Returns whether the date was converted (a blank line counts as converted).
bool ConvertLine(std::string_view input, const zelvo::model::Calendars& calendars, bool json, std::string& out);

// Reads standard input to its end, one date a line ("\n" or "\r\n"), and
// writes one answer a line to stdout. Answers are flushed before each wait
// for more input, so a script can feed it one date at a time. Returns the
// exit status: 0 when every line was converted, 1 when any was refused or
// the input could not be read.
int ConvertStandardInput(const zelvo::model::Calendars& calendars, bool json);

} // namespace cli
