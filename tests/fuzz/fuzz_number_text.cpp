// NumberFromText and ToInt16 over any text: the number read is the one a
// plain scan of the same grammar hands to strtod, and the 16-bit value is its
// nearest whole number (halves to even) or a CalendarError, nothing else.
#include "calendar/Calendar.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Blanks, sign, digits, point and digits, and an exponent only with digits.
double Reference(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    std::string number;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        number += t[i++];
    bool any = false;
    for (; i < t.size() && digit(t[i]); ++i, any = true)
        number += t[i];
    if (i < t.size() && t[i] == '.') {
        number += t[i++];
        for (; i < t.size() && digit(t[i]); ++i, any = true)
            number += t[i];
    }
    if (!any)
        return 0.0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        if (j < t.size() && digit(t[j])) {
            while (j < t.size() && digit(t[j]))
                ++j;
            number.append(t.substr(i, j - i));
        }
    }
    return std::strtod(number.c_str(), nullptr); // the C locale: the fuzzer never sets another
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = zelvo::NumberFromText(text);
    const double expected = Reference(text);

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
