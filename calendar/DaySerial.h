// One day, the same in every calendar: days since 1 January 1970 (proleptic
// Gregorian). A type of its own so that a serial is never taken for a year or
// a count by accident; a difference of two serials is a plain count of days.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace zelvo {

class DaySerial {
public:
    constexpr DaySerial() = default;
    constexpr explicit DaySerial(std::int32_t days) : days_(days) {}

    constexpr std::int32_t days() const { return days_; }

    // Written out rather than defaulted through <=>: Qt's moc reads this header
    // and cannot parse the standard library's <compare>.
    friend constexpr bool operator==(DaySerial a, DaySerial b) { return a.days_ == b.days_; }
    friend constexpr bool operator!=(DaySerial a, DaySerial b) { return a.days_ != b.days_; }
    friend constexpr bool operator<(DaySerial a, DaySerial b) { return a.days_ < b.days_; }
    friend constexpr bool operator<=(DaySerial a, DaySerial b) { return a.days_ <= b.days_; }
    friend constexpr bool operator>(DaySerial a, DaySerial b) { return a.days_ > b.days_; }
    friend constexpr bool operator>=(DaySerial a, DaySerial b) { return a.days_ >= b.days_; }

    constexpr DaySerial& operator++()
    {
        ++days_;
        return *this;
    }
    constexpr DaySerial& operator--()
    {
        --days_;
        return *this;
    }
    constexpr DaySerial& operator+=(std::int32_t n)
    {
        days_ += n;
        return *this;
    }
    constexpr DaySerial& operator-=(std::int32_t n)
    {
        days_ -= n;
        return *this;
    }
    friend constexpr DaySerial operator+(DaySerial s, std::int32_t n) { return DaySerial(s.days_ + n); }
    friend constexpr DaySerial operator-(DaySerial s, std::int32_t n) { return DaySerial(s.days_ - n); }
    friend constexpr std::int32_t operator-(DaySerial a, DaySerial b) { return a.days_ - b.days_; }

private:
    std::int32_t days_ = 0;
};

// 1 = Sunday ... 7 = Saturday.
enum class Weekday : std::int8_t { Sunday = 1, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

constexpr Weekday weekdayOf(DaySerial serial)
{
    // 1 January 1970 (serial 0) was a Thursday. 64 bits: no overflow near the ends.
    const std::int64_t d = std::int64_t{serial.days()} + 4;
    const std::int64_t r = ((d % 7) + 7) % 7; // 0 = Sunday
    return static_cast<Weekday>(r + 1);
}

// For test messages.
std::ostream& operator<<(std::ostream& out, DaySerial serial);

} // namespace zelvo
