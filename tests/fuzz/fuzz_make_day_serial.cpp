// MakeDaySerial with any fields, in both calendars and every Hijri variant and
// adjustment: it returns the serial of the normalised date, which reads back
// as a date that makes the same serial, or it raises CalendarError because
// that date lies outside the calendar's range. Never a wrap, a crash or a hang.
//
// Input: kind (1 byte), variant (1), adjustment (1, signed), width (1), then
// year, month and day as 32-bit little-endian numbers (or 16-bit ones when
// the width byte is odd, which keeps them nearer the calendar's range).
#include "calendar/Calendar.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>
#include <utility>

using zelvo::CalendarKind;

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The serial of year/month/day worked out in 64 bits from a year near the
// range: the calendars repeat every 400 Gregorian years (146097 days) and, in
// every Hijri variant outside the Umm al-Qura table, every 30 years (10631
// days). Years that far out lie outside the table either side.
std::int64_t WideSerial(bool gregorian, std::int64_t year, std::int64_t month, std::int64_t day)
{
    const std::int64_t y = year + FloorDiv(month - 1, 12);
    const auto m = static_cast<std::int32_t>(month - 1 - 12 * FloorDiv(month - 1, 12)) + 1;
    const std::int64_t cycle = gregorian ? 400 : 30;
    const std::int64_t cycleDays = gregorian ? 146097 : 10631;
    // A year of the same place in its cycle: inside the range, outside the table.
    constexpr std::int64_t base = 2000;
    std::int64_t near = y;
    std::int64_t cycles = 0;
    if (y < 1 || y > 9999) {
        cycles = FloorDiv(y - base, cycle);
        near = y - cycles * cycle;
    }
    return std::int64_t{zelvo::MakeDaySerial(static_cast<std::int32_t>(near), m, 1)} + cycles * cycleDays + (day - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader in(data, size);
    const bool gregorian = (in.Take<std::uint8_t>() & 1) != 0;
    const auto variantByte = in.Take<std::uint8_t>();
    const auto adjust = static_cast<int>(in.Take<std::int8_t>());
    const bool narrow = (in.Take<std::uint8_t>() & 1) != 0;
    std::int32_t fields[3];
    for (std::int32_t& f : fields)
        f = narrow ? in.Take<std::int16_t>() : in.Take<std::int32_t>();
    const auto [year, month, day] = fields;

    // Unknown settings are refused and change nothing.
    const auto variant = static_cast<zelvo::HijriVariant>(variantByte % 4);
    zelvo::SetHijriVariant(zelvo::HijriVariant::UmmAlQura, 0);
    bool settingRefused = false;
    try {
        zelvo::SetHijriVariant(variant, adjust);
    } catch (const zelvo::CalendarError&) {
        settingRefused = true;
    }
    const bool settingValid = variantByte % 4 < 3 && adjust >= -2 && adjust <= 2;
    FUZZ_CHECK(settingRefused == !settingValid, "variant %d adjust %d", variantByte % 4, adjust);
    if (settingRefused)
        FUZZ_CHECK(zelvo::CurrentHijriVariant() == zelvo::HijriVariant::UmmAlQura && zelvo::CurrentHijriAdjust() == 0,
                   "a refused setting changed the calendar");

    const CalendarKind kind = gregorian ? CalendarKind::Gregorian : CalendarKind::Hijri;
    zelvo::SetCalendar(kind);
    const std::int64_t first = zelvo::MakeDaySerial(1, 1, 1);
    const std::int64_t last = zelvo::MakeDaySerial(10000, 1, 1);
    const std::int64_t wide = WideSerial(gregorian, year, month, day);
    const bool inRange = wide >= first && wide <= last;

    zelvo::DaySerial serial = 0;
    bool refused = false;
    try {
        serial = zelvo::MakeDaySerial(year, month, day);
    } catch (const zelvo::CalendarError&) {
        refused = true;
    }
    FUZZ_CHECK(refused == !inRange, "%s %d/%d/%d: serial %lld, range %lld..%lld, %s", gregorian ? "G" : "H", year,
               month, day, static_cast<long long>(wide), static_cast<long long>(first), static_cast<long long>(last),
               refused ? "refused" : "taken");
    if (refused)
        return 0;
    FUZZ_CHECK(serial == wide, "%d/%d/%d made %d, not %lld", year, month, day, serial, static_cast<long long>(wide));

    // Read back in the same calendar: a proper date that makes the same serial.
    zelvo::SetCalendar(kind);
    const std::int32_t y = zelvo::YearOf(serial);
    const std::int32_t m = zelvo::MonthOf(serial);
    const std::int32_t d = zelvo::DayOf(serial);
    FUZZ_CHECK(m >= 1 && m <= 12 && d >= 1 && d <= (gregorian ? 31 : 30) && y >= 1 && y <= 10000, "read %d/%d/%d", y, m,
               d);
    FUZZ_CHECK(zelvo::MakeDaySerial(y, m, d) == serial, "%d/%d/%d does not make %d again", y, m, d, serial);
    FUZZ_CHECK(d == 1 || zelvo::MakeDaySerial(y, m, 1) == serial - d + 1, "day %d is not an offset", d);

    // And in the other calendar, where it converts to a date that comes back to it.
    zelvo::SetCalendar(gregorian ? CalendarKind::Hijri : CalendarKind::Gregorian);
    const std::int32_t oy = zelvo::YearOf(serial);
    const std::int32_t om = zelvo::MonthOf(serial);
    const std::int32_t od = zelvo::DayOf(serial);
    FUZZ_CHECK(om >= 1 && om <= 12 && od >= 1 && od <= 31, "read %d/%d/%d in the other calendar", oy, om, od);
    if (gregorian ? oy >= 1 : oy <= 9999) // Hijri years before 1 are readable but cannot be made
        FUZZ_CHECK(zelvo::MakeDaySerial(oy, om, od) == serial, "conversion %d/%d/%d does not come back", oy, om, od);
    return 0;
}
