// Calendar::serial with any fields, in both calendars and every Hijri method
// and shift: it returns the serial of the normalised date, which reads back as
// a date that makes the same serial, or it raises RangeError naming the bound
// that date lies beyond. Never a wrap, a crash or a hang.
//
// Input: kind (1 byte), method (1), shift (1, signed), width (1), then year,
// month and day as 32-bit little-endian numbers (or 16-bit ones when the width
// byte is odd, which keeps them nearer the calendar's range).
#include "calendar/Calendar.h"
#include "calendar/Methods.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>
#include <optional>

using zelvo::Bound;
using zelvo::Calendar;
using zelvo::CalendarKind;
using zelvo::DaySerial;

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The serial of year/month/day worked out in 64 bits from a year near the
// range: the calendars repeat every 400 Gregorian years (146097 days) and, in
// every Hijri method outside the Umm al-Qura tables, every 30 years (10631
// days). Years that far out lie outside the tables either side.
std::int64_t WideSerial(const Calendar& calendar, std::int64_t year, std::int64_t month, std::int64_t day)
{
    const bool gregorian = calendar.kind() == CalendarKind::Gregorian;
    const std::int64_t y = year + FloorDiv(month - 1, 12);
    const auto m = static_cast<std::int32_t>(month - 1 - 12 * FloorDiv(month - 1, 12)) + 1;
    const std::int64_t cycle = gregorian ? 400 : 30;
    const std::int64_t cycleDays = gregorian ? 146097 : 10631;
    // A year of the same place in its cycle: inside the range, outside the tables.
    constexpr std::int64_t base = 2000;
    std::int64_t near = y;
    std::int64_t cycles = 0;
    if (y < 1 || y > 9999) {
        cycles = FloorDiv(y - base, cycle);
        near = y - cycles * cycle;
    }
    return std::int64_t{calendar.serial(static_cast<std::int32_t>(near), m, 1).days()} + cycles * cycleDays + (day - 1);
}

// Every method of the table, and two numbers past it that must be refused.
constexpr int kMethods = static_cast<int>(zelvo::methods::kCount) + 2;

// The Hijri calendar of the input, or nothing when Calendar::hijri refuses it.
std::optional<Calendar> HijriOf(std::uint8_t methodByte, int shift)
{
    try {
        return Calendar::hijri(static_cast<zelvo::HijriMethod>(methodByte % kMethods), shift);
    } catch (const zelvo::CalendarError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader in(data, size);
    const bool gregorian = (in.Take<std::uint8_t>() & 1) != 0;
    const auto methodByte = in.Take<std::uint8_t>();
    const auto shift = static_cast<int>(in.Take<std::int8_t>());
    const bool narrow = (in.Take<std::uint8_t>() & 1) != 0;
    std::int32_t fields[3];
    for (std::int32_t& f : fields)
        f = narrow ? in.Take<std::int16_t>() : in.Take<std::int32_t>();
    const auto [year, month, day] = fields;

    // The table's methods and shifts -2..2 are known; others are refused.
    const std::optional<Calendar> hijri = HijriOf(methodByte, shift);
    const bool valid = methodByte % kMethods < static_cast<int>(zelvo::methods::kCount) && shift >= -2 && shift <= 2;
    FUZZ_CHECK(hijri.has_value() == valid, "method %d shift %d", methodByte % kMethods, shift);
    if (!hijri)
        return 0;
    const Calendar calendar = gregorian ? Calendar::gregorian() : *hijri;
    const Calendar other = gregorian ? *hijri : Calendar::gregorian();
    const CalendarKind kind = calendar.kind();

    const std::int64_t first = calendar.serial(1, 1, 1).days();
    const std::int64_t last = calendar.serial(9999, 12, 1).days() + calendar.monthLength(9999, 12) - 1;
    FUZZ_CHECK(calendar.firstDay().days() == first && calendar.lastDay().days() == last, "first %d last %d",
               calendar.firstDay().days(), calendar.lastDay().days());
    const std::int64_t wide = WideSerial(calendar, year, month, day);
    const bool inRange = wide >= first && wide <= last;

    DaySerial serial;
    bool refused = false;
    try {
        serial = calendar.serial(year, month, day);
    } catch (const zelvo::RangeError& e) {
        refused = true;
        const Bound expected = wide < first ? Bound::Before : Bound::After;
        FUZZ_CHECK(e.bound() == expected && e.calendar() == kind, "%d/%d/%d refused on the wrong side", year, month,
                   day);
    }
    FUZZ_CHECK(refused == !inRange, "%s %d/%d/%d: serial %lld, range %lld..%lld, %s", gregorian ? "G" : "H", year,
               month, day, static_cast<long long>(wide), static_cast<long long>(first), static_cast<long long>(last),
               refused ? "refused" : "taken");
    if (refused)
        return 0;
    FUZZ_CHECK(serial.days() == wide, "%d/%d/%d made %d, not %lld", year, month, day, serial.days(),
               static_cast<long long>(wide));
    calendar.checkShowable(serial);

    // Read back in the same calendar: a proper date that makes the same serial.
    const zelvo::Fields f = calendar.fields(serial);
    FUZZ_CHECK(f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= calendar.monthLength(f.year, f.month) &&
                   f.year >= 1 && f.year <= 9999,
               "read %d/%d/%d", f.year, f.month, f.day);
    FUZZ_CHECK(calendar.serial(f) == serial, "%d/%d/%d does not make %d again", f.year, f.month, f.day, serial.days());
    FUZZ_CHECK(f.day == 1 || calendar.serial(f.year, f.month, 1) == serial - (f.day - 1), "day %d is not an offset",
               f.day);

    // And in the other calendar, where it converts to a date that comes back to
    // it, or one of years the other calendar cannot make, refused on that side.
    const zelvo::Fields o = other.fields(serial);
    FUZZ_CHECK(o.month >= 1 && o.month <= 12 && o.day >= 1 && o.day <= 31, "read %d/%d/%d in the other calendar",
               o.year, o.month, o.day);
    if (o.year >= 1 && o.year <= 9999) {
        FUZZ_CHECK(other.serial(o) == serial, "conversion %d/%d/%d does not come back", o.year, o.month, o.day);
    } else {
        bool otherRefused = false;
        try {
            other.serial(o);
        } catch (const zelvo::RangeError& e) {
            otherRefused = e.bound() == (o.year < 1 ? Bound::Before : Bound::After);
        }
        FUZZ_CHECK(otherRefused, "%d/%d/%d in the other calendar is not refused on its side", o.year, o.month, o.day);
    }
    return 0;
}
