// Division that rounds towards minus infinity, for day counts before an epoch.
#pragma once

#include <cstdint>

namespace zelvo {

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The remainder that goes with floorDiv: always in [0, b) for b > 0.
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - b * floorDiv(a, b); }

} // namespace zelvo
