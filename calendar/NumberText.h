// Numbers and their text: integer patterns, reading a number a user typed, and
// the checked 16-bit arithmetic of date fields. Errors are CalendarError, with
// a sentence a user can read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

// How digits are written: Western (0123) or Arabic-Indic (U+0660-U+0669, ٠١٢٣).
enum class Digits : std::int8_t { Western, ArabicIndic };

// The text with its Western digits written in the given digits; every other
// character, Arabic-Indic digits too, is kept byte for byte.
std::string WithDigits(std::string_view text, Digits digits);

// "#": digits without leading zeros; "00" / "0000": at least two / four digits,
// zero-padded after the sign. Another pattern throws CalendarError.
std::string FormatInteger(std::int32_t value, std::string_view pattern);

// The text with each Western digit 0-9 written as its Arabic-Indic digit
// (U+0660-U+0669), for numbers in Arabic text: "1446" -> "١٤٤٦". Other
// characters are kept byte for byte.
std::string ArabicIndicDigits(std::string_view text);

// The text with each Arabic-Indic (U+0660-U+0669) and Extended Arabic-Indic
// (U+06F0-U+06F9) digit written as its Western digit, so that a number reads
// the same whichever keyboard typed it. Other characters are kept byte for byte.
std::string WesternDigits(std::string_view text);

// The number at the start of UTF-8 text: leading blanks, optional sign,
// digits, optional decimal point and digits, optional exponent (e/E). Digits
// may be Western (0-9), Arabic-Indic (U+0660-U+0669) or Extended Arabic-Indic
// (U+06F0-U+06F9). Never throws; an exponent too large gives +-infinity.
// Nothing when the text holds no number there ("", "ab", "-").
std::optional<double> ParseNumber(std::string_view text);

// ParseNumber, with 0 for text that holds no number.
double NumberFromText(std::string_view text);

// Nearest whole number, halves to even; CalendarError when the result does
// not fit a signed 16-bit integer (or the value is not a number).
std::int16_t ToInt16(double value);

// a + b as a signed 16-bit result; CalendarError on overflow, as the 16-bit
// date fields must never wrap silently.
std::int16_t Add16(std::int32_t a, std::int32_t b);

} // namespace zelvo
