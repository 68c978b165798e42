/*
 * Holds the shared date's year, month and day, each starting at zero.
 */
#include "app/Module1.h"

namespace Module1 {
std::int16_t CurrentYear = 0;
std::int16_t CurrentMonth = 0;
std::int16_t CurrentDay = 0;
} // namespace Module1
