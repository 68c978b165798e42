// ParseNumber, NumberFromText and ToInt16 over any text: the number read is
// the one a plain scan of the same grammar hands to strtod (nothing when the
// scan finds no digit), and the 16-bit value is its nearest whole number
// (halves to even) or a CalendarError, nothing else.
#include "calendar/Calendar.h"
#include "calendar/NumberText.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The digit at t[i] and its length in bytes: 0-9, or in UTF-8 U+0660-U+0669
// (D9 A0..A9) and U+06F0-U+06F9 (DB B0..B9). Length 0: no digit there.
std::size_t digitAt(std::string_view t, std::size_t i, char& value)
{
    if (i >= t.size())
        return 0;
    const auto c = static_cast<unsigned char>(t[i]);
    if (c >= '0' && c <= '9') {
        value = static_cast<char>(c);
        return 1;
    }
    if (i + 1 >= t.size())
        return 0;
    const auto n = static_cast<unsigned char>(t[i + 1]);
    const unsigned zero = c == 0xD9 ? 0xA0 : c == 0xDB ? 0xB0 : 0x100;
    if (n >= zero && n <= zero + 9) {
        value = static_cast<char>('0' + (n - zero));
        return 2;
    }
    return 0;
}

// Blanks, sign, digits, point and digits, and an exponent only with digits.
std::optional<double> Reference(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    std::string number;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        number += t[i++];
    bool any = false;
    char d = 0;
    for (std::size_t n; (n = digitAt(t, i, d)) > 0; i += n, any = true)
        number += d;
    if (i < t.size() && t[i] == '.') {
        number += t[i++];
        for (std::size_t n; (n = digitAt(t, i, d)) > 0; i += n, any = true)
            number += d;
    }
    if (!any)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exponent += t[j++];
        bool digits = false;
        for (std::size_t n; (n = digitAt(t, j, d)) > 0; j += n, digits = true)
            exponent += d;
        if (digits)
            number += exponent;
    }
    return std::strtod(number.c_str(), nullptr); // the C locale: the fuzzer never sets another
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> parsed = zelvo::ParseNumber(text);
    const std::optional<double> reference = Reference(text);
    FUZZ_CHECK(parsed.has_value() == reference.has_value(), "\"%.*s\" %s a number", static_cast<int>(size), data,
               parsed ? "holds" : "does not hold");
    const double value = zelvo::NumberFromText(text);
    FUZZ_CHECK(parsed ? value == *parsed || (std::isnan(value) && std::isnan(*parsed)) : value == 0.0,
               "NumberFromText %.17g is not ParseNumber's", value);
    const double expected = reference.value_or(0.0);

    FUZZ_CHECK(!std::isnan(value), "NaN from \"%.*s\"", static_cast<int>(size), data);
    if (std::fabs(expected) >= DBL_MIN || std::isinf(expected))
        FUZZ_CHECK(value == expected, "read %.17g, expected %.17g", value, expected);
    else // underflow: zero or a subnormal, either way far below one half
        FUZZ_CHECK(std::fabs(value) < DBL_MIN, "read %.17g, expected about %.17g", value, expected);

    bool refused = false;
    std::int16_t whole = 0;
    try {
        whole = zelvo::ToInt16(value);
    } catch (const zelvo::CalendarError& e) {
        refused = true;
        FUZZ_CHECK(std::strlen(e.what()) > 0, "an empty error");
    }
    // Nearest whole number, halves to even, and refused exactly when it does not fit.
    const double nearest = std::nearbyint(value); // the default rounding mode: ties to even
    const bool fits = nearest >= -32768.0 && nearest <= 32767.0;
    FUZZ_CHECK(refused == !fits, "%.17g %s", value, refused ? "refused" : "taken");
    if (!refused)
        FUZZ_CHECK(whole == nearest, "%.17g became %d", value, whole);
    return 0;
}
