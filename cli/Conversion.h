// The converter's answers as text: what --convert prints for one date, as two
// lines or as JSON, and the batch form that answers standard input a line at
// a time. No Qt here: a conversion should cost the calendar arithmetic, not
// the loading of a GUI toolkit.
#pragma once

#include "model/DateConversion.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvo::cli {

// The longest line the batch reads as a date, in bytes without its line end;
// a date is about 20. A longer line is refused by its line number, and its
// first kShownOfTooLong bytes stand for it as the JSON answer's input.
inline constexpr std::size_t kLongestLine = 256;
inline constexpr std::size_t kShownOfTooLong = 32;

// Text as it may go to a terminal: control characters (C0, DEL and C1, the
// escape sequences among them) and backslashes escaped as JSON escapes them
// ("\u001b", "\t", "\\"), bytes that are not UTF-8 as "\xNN"; the rest,
// Arabic too, as it is. A refusal quotes what it refused through this.
std::string Visible(std::string_view text);

// The --hijri keyword of a method: "umalqura", "civil", ...
std::string_view MethodKeyword(zelvo::HijriMethod method);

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
// for more input, so a script can feed it one date at a time. A line longer
// than kLongestLine is refused as a line; memory stays small and time linear
// whatever comes in. Returns the exit status: 0 when every line was
// converted, 1 when any was refused, the input could not be read or an
// answer could not be written (the run ends at the first such write; the
// caller's FinishOutput says why).
int ConvertStandardInput(const zelvo::model::Calendars& calendars, bool json);

// Standard output, checked: a script must learn that its answers did not
// arrive (a full disk, /dev/full), not find a short file and status 0.
// Every print of the windowless runs goes through WriteOut, and each such
// run ends in FinishOutput.

// Writes to stdout; false when this or an earlier write failed.
bool WriteOut(std::string_view text);
// "Calendar: ", the sentence and a newline on stderr; false when it could not be told.
bool Complain(std::string_view sentence);
// Flushes stdout. When anything written to it was lost, says so on stderr
// and returns a failing status (`status`, or 1 for 0); likewise, silently,
// when a message on stderr was lost. Otherwise returns `status`.
int FinishOutput(int status);

} // namespace zelvo::cli