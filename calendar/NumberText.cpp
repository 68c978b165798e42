// Numbers and their text: integer patterns, reading a number from text, and
// the checked 16-bit arithmetic of the date fields.
#include "calendar/NumberText.h"

#include "calendar/Calendar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zelvo {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value as a user typed it: whole numbers without a fraction or exponent.
std::string describe(double value)
{
    char buf[64];
    const auto format = std::fabs(value) < 1e16 ? std::chars_format::fixed : std::chars_format::general;
    const auto result = std::to_chars(buf, buf + sizeof buf, value, format);
    return std::string(buf, result.ptr);
}

[[noreturn]] void throwOutOf16(double value)
{
    if (value > 0)
        throw CalendarError("The number " + describe(value) + " is too large for a date field.");
    throw CalendarError("The number " + describe(value) + " is too small for a date field.");
}

// From the digits of a number that std::from_chars found out of range: true
// when it is too large for a double, false when too small.
bool overflows(std::string_view whole, std::string_view fraction, std::string_view exponent)
{
    // Decimal exponent of the first significant digit, before the written exponent.
    std::int64_t lead = 0;
    const auto w = whole.find_first_not_of('0');
    if (w != std::string_view::npos) {
        lead = static_cast<std::int64_t>(whole.size() - w) - 1;
    } else {
        const auto f = fraction.find_first_not_of('0');
        lead = -static_cast<std::int64_t>(f == std::string_view::npos ? 0 : f) - 1;
    }
    // The written exponent, saturated: a billion is beyond any double either way.
    std::int64_t e = 0;
    bool negative = false;
    std::size_t i = 0;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
        negative = exponent[i++] == '-';
    for (; i < exponent.size(); ++i)
        e = std::min<std::int64_t>(e * 10 + (exponent[i] - '0'), 1'000'000'000);
    return lead + (negative ? -e : e) > 0;
}

} // namespace

std::string FormatInteger(std::int32_t value, std::string_view pattern)
{
    std::size_t width = 0;
    if (pattern == "#")
        width = 1;
    else if (pattern == "00")
        width = 2;
    else if (pattern == "0000")
        width = 4;
    else
        throw CalendarError("The number pattern \"" + std::string(pattern) + "\" is not known.");
    const std::int64_t wide = value;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return wide < 0 ? "-" + digits : digits;
}

std::string WithDigits(std::string_view text, Digits digits)
{
    if (digits == Digits::Western)
        return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        if (isDigit(c)) { // U+0660 + n is D9 A0+n in UTF-8
            out += static_cast<char>(0xD9);
            out += static_cast<char>(0xA0 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string ArabicIndicDigits(std::string_view text) { return WithDigits(text, Digits::ArabicIndic); }

// Arabic-Indic digits become Western ones, so that the number reads the same
// whichever keyboard typed it. Other text is kept byte for byte.
std::string WesternDigits(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (c == 0xD9 && next >= 0xA0 && next <= 0xA9) { // U+0660..U+0669
                out += static_cast<char>('0' + (next - 0xA0));
                ++i;
                continue;
            }
            if (c == 0xDB && next >= 0xB0 && next <= 0xB9) { // U+06F0..U+06F9
                out += static_cast<char>('0' + (next - 0xB0));
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

std::optional<double> ParseNumber(std::string_view typed)
{
    const std::string western = WesternDigits(typed);
    const std::string_view text = western;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    const std::size_t wholeStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const std::string_view whole = text.substr(wholeStart, i - wholeStart);
    std::string_view fraction;
    if (i < n && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < n && isDigit(text[i]))
            ++i;
        fraction = text.substr(fractionStart, i - fractionStart);
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;

    // An exponent counts only with at least one digit: "1e" and "1e+" read as 1.
    std::string_view exponent;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t digitsStart = j;
        while (j < n && isDigit(text[j]))
            ++j;
        if (j > digitsStart)
            exponent = text.substr(i + 1, j - i - 1);
    }

    // A plain form that std::from_chars reads the same in every locale.
    std::string plain(whole.empty() ? "0" : whole);
    if (!fraction.empty())
        plain.append(".").append(fraction);
    if (!exponent.empty())
        plain.append("e").append(exponent);

    double value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = overflows(whole, fraction, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

double NumberFromText(std::string_view text) { return ParseNumber(text).value_or(0.0); }

std::int16_t ToInt16(double value)
{
    if (std::isnan(value))
        throw CalendarError("The value is not a number and cannot be a date field.");
    if (std::isinf(value))
        throwOutOf16(value);
    // Nearest whole number, halves to the even one (14.5 -> 14, 15.5 -> 16).
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        throwOutOf16(value);
    return static_cast<std::int16_t>(whole);
}

std::int16_t Add16(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum < std::numeric_limits<std::int16_t>::min() || sum > std::numeric_limits<std::int16_t>::max())
        throwOutOf16(static_cast<double>(sum));
    return static_cast<std::int16_t>(sum);
}

} // namespace zelvo
