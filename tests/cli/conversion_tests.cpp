// What a refusal shows of the text it refuses: nothing a terminal would
// obey (escape sequences, C1 controls, NUL), nothing lost or run together
// (bytes that are not UTF-8, backslashes), and Arabic and the rest as typed.
#include "cli/Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Visible, EscapesWhatATerminalWouldObeyAndKeepsTheRest)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"2025-03-01", "2025-03-01"},
        {"\x1b[2J", "\\u001b[2J"},
        {std::string("a\0b", 3), "a\\u0000b"},
        {"\t\r\n\b\f", "\\t\\r\\n\\b\\f"},
        {"\x7f", "\\u007f"},
        // C1 controls as UTF-8: U+009B is CSI on its own; U+00A0 on is text.
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},
        {"\xc2\x80\xc2\x9f\xc2\xa0", "\\u0080\\u009f\xc2\xa0"},
        // Bytes that are not UTF-8, also a sequence cut short at the end.
        {"\xff\xfe", "\\xff\\xfe"},
        {"1446\xd9", "1446\\xd9"},
        {"\xe2\x82", "\\xe2\\x82"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a surrogate written as UTF-8
        // A backslash doubled, so that "\u001b" typed is not read as ESC; quotes kept.
        {"\\u001b \"x\"", "\\\\u001b \"x\""},
        {"١٤٤٦/٠٩/٠١ €", "١٤٤٦/٠٩/٠١ €"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(zelvo::cli::Visible(c.text), c.shown);
    }
}

} // namespace
