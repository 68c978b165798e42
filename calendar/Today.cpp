#include "calendar/Today.h"

#include "calendar/GregorianDays.h"

#include <ctime>

namespace zelvo {

DaySerial LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return DaySerial(
        static_cast<std::int32_t>(gregorian::daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)));
}

} // namespace zelvo
