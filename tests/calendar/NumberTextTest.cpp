// Numbers and their text: reading a number typed by the user, integer patterns,
// and the 16-bit fields that must never wrap.
#include "calendar/NumberText.h"

#include "calendar/Calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace zelvo;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

TEST(NumberFromText, ReadsTheLongestNumberAtTheStart)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"-.", 0},
        {"e5", 0},
        {"\n5", 0},
        {"0x1A", 0},
        {"12", 12},
        {"00012", 12},
        {"  \t-7", -7},
        {"+3.25xyz", 3.25},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1e", 1},
        {"1e+", 1},
        {"1E-x", 1},
        {"2E3", 2000},
        {"2e+3", 2000},
        {"25e-2", 0.25},
        {"1.5e1.2", 15},
        {"12 34", 12},
        {"1,5", 1},
        {"1446/9/1", 1446},
        {"  31 ", 31},
        {"1e308", 1e308},
        {"0e999999", 0},
        {"1e-400", 0},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e99999999999999999999", kInf},
        {"0.000000000000000000000000000001e330", 1e300},
        {"1000000000000000000000000000000000000000e-40", 0.1},
        {"٣", 3},
        {"۳", 3},
        {"٪", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const double got = NumberFromText(c.text);
        if (c.value == 0)
            EXPECT_EQ(got, 0.0);
        else
            EXPECT_DOUBLE_EQ(got, c.value);
    }
}

// Digits as an Arabic or Persian keyboard types them read as Western ones, in
// every place a digit may stand; the neighbours of both ranges are not digits.
TEST(ParseNumber, ReadsArabicIndicDigitsOrGivesNothing)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"ab", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {".", std::nullopt},
        {" \t", std::nullopt},
        {"e5", std::nullopt},
        {"0", 0.0},
        {"-0", -0.0},
        {"0ab", 0.0},
        {"٠١٢٣٤٥٦٧٨٩", 123456789}, // U+0660..U+0669
        {"۰۱۲۳۴۵۶۷۸۹", 123456789}, // U+06F0..U+06F9
        {"١٤٤٦", 1446},
        {"۱۴۴۶", 1446},
        {"1٤4۶", 1446}, // mixed, as a keyboard switched mid-number
        {"  -١٥/٩/١٤٤٦", -15},
        {"٣.٥", 3.5},
        {".٥", 0.5},
        {"٢e٣", 2000},
        {"۲E-۱", 0.2},
        {"٣٫٥", 3},                 // U+066B, the Arabic decimal separator, ends the number
        {"٪", std::nullopt},        // U+066A, just after the Arabic-Indic digits
        {"\xD9\x9F", std::nullopt}, // U+065F, just before them
        {"\xDB\xAF", std::nullopt}, // U+06EF, just before the Extended ones
        {"\xDB\xBA", std::nullopt}, // U+06FA, just after them
        {"\xD9", std::nullopt},     // a lead byte cut off
        {"5\xD9", 5},
        {"\xD9\xA3\xA3", 3},       // a stray continuation byte ends the number
        {"\u00A05", std::nullopt}, // a no-break space is not a blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> got = ParseNumber(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value());
        EXPECT_EQ(NumberFromText(c.text), c.value.value_or(0.0));
        if (c.value) {
            EXPECT_EQ(*got, *c.value);
        }
    }
}

TEST(WithDigits, WritesWesternDigitsInArabicIndicAndKeepsTheRest)
{
    struct Case {
        const char* text;
        const char* arabicIndic;
    };
    const Case cases[] = {
        {"", ""},
        {"0123456789", "٠١٢٣٤٥٦٧٨٩"},
        {"1446 / 1447", "١٤٤٦ / ١٤٤٧"},
        {"-0042", "-٠٠٤٢"},
        {"رمضان 14", "رمضان ١٤"},
        {"١٤ and 14", "١٤ and ١٤"}, // digits already Arabic-Indic stay as they are
        {"۱۴", "۱۴"},               // and so do the Extended ones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zelvo::WithDigits(c.text, zelvo::Digits::ArabicIndic), c.arabicIndic);
        EXPECT_EQ(zelvo::WithDigits(c.text, zelvo::Digits::Western), c.text);
    }
    // What is shown reads back as the same number.
    for (const std::int32_t n : {0, 7, 31, 1446, 9999, -12})
        EXPECT_EQ(zelvo::ParseNumber(zelvo::WithDigits(std::to_string(n), zelvo::Digits::ArabicIndic)), double(n));
}

TEST(FormatInteger, PadsAfterTheSign)
{
    struct Case {
        std::int32_t value;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {7, "#", "7"},
        {31, "#", "31"},
        {0, "#", "0"},
        {-3, "#", "-3"},
        {7, "00", "07"},
        {12, "00", "12"},
        {12345, "00", "12345"},
        {-5, "00", "-05"},
        {7, "0000", "0007"},
        {622, "0000", "0622"},
        {-5, "0000", "-0005"},
        {10400, "0000", "10400"},
        {kMin32, "#", "-2147483648"},
        {kMin32, "0000", "-2147483648"},
        {kMax32, "00", "2147483647"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatInteger(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    for (const char* pattern : {"", "0", "000", "##", "d"})
        EXPECT_THROW(FormatInteger(1, pattern), CalendarError) << pattern;
}

TEST(ToInt16, RoundsHalvesToEven)
{
    struct Case {
        double value;
        std::int16_t result;
    };
    const Case cases[] = {
        {14.5, 14},       {15.5, 16},       {-0.5, 0},          {0.5, 0},
        {1.5, 2},         {-1.5, -2},       {2.5, 2},           {-2.5, -2},
        {2.4999, 2},      {2.5001, 3},      {-2.6, -3},         {0.49999999999999994, 0},
        {32767.4, 32767}, {32766.5, 32766}, {-32768.5, -32768}, {-32768.4, -32768},
        {1446, 1446},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToInt16(c.value), c.result) << c.value;
}

TEST(ToInt16, RefusesWhatDoesNotFitSixteenBits)
{
    struct Case {
        double value;
        const char* message;
    };
    const Case cases[] = {
        {1e9, "The number 1000000000 is too large for a date field."},
        {32767.5, "The number 32767.5 is too large for a date field."},
        {32768, "The number 32768 is too large for a date field."},
        {-32768.6, "The number -32768.6 is too small for a date field."},
        {-1e9, "The number -1000000000 is too small for a date field."},
        {kInf, "The number inf is too large for a date field."},
        {-kInf, "The number -inf is too small for a date field."},
        {std::nan(""), "The value is not a number and cannot be a date field."},
    };
    for (const Case& c : cases) {
        try {
            ToInt16(c.value);
            ADD_FAILURE() << c.value << " accepted";
        } catch (const CalendarError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Add16, AddsOrRefusesToWrap)
{
    EXPECT_EQ(Add16(1446, 1), 1447);
    EXPECT_EQ(Add16(-100, 50), -50);
    EXPECT_EQ(Add16(32766, 1), 32767);
    EXPECT_EQ(Add16(-32767, -1), -32768);
    struct Case {
        std::int32_t a, b;
    };
    for (const Case c : {Case{32767, 1}, Case{-32768, -1}, Case{kMax32, kMax32}, Case{kMin32, kMin32}, Case{kMax32, 1},
                         Case{40000, 0}})
        EXPECT_THROW(Add16(c.a, c.b), CalendarError) << c.a << " + " << c.b;
    try {
        Add16(32767, 1);
    } catch (const CalendarError& e) {
        EXPECT_STREQ(e.what(), "The number 32768 is too large for a date field.");
    }
}

} // namespace
