// What the tests of today and of the day's turn share: instants given in
// UTC, Gregorian dates as day serials, and a fixture that sets TZ for one
// test and puts the old value back.
#pragma once

#include "calendar/DaySerial.h"
#include "calendar/GregorianDays.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

inline std::chrono::system_clock::time_point Utc(int y, unsigned m, unsigned d, int h, int min = 0, int s = 0)
{
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

inline zelvo::DaySerial Date(int y, int m, int d)
{
    return zelvo::DaySerial(static_cast<std::int32_t>(zelvo::gregorian::daysFromCivil(y, m, d)));
}

class ZoneTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("TZ"))
            saved_ = old;
    }
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
    }
    // Deliberately no tzset(): the functions must read the zone themselves.
    void Use(const char* zone) { setenv("TZ", zone, 1); }

private:
    std::optional<std::string> saved_;
};

} // namespace testsupport
