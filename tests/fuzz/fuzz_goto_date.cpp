// The go-to-date dialog's way from typed text to the shared date, in the
// order its OK button takes: each box's number to 16 bits (year, month, day),
// the serial in the dialog's calendar, and its date read in the primary
// calendar. Each step may refuse with a CalendarError, which the dialog shows;
// what it takes must be a proper date of the primary calendar naming the
// same day, with the 16-bit fields of the shared date.
//
// Input: flags (1 byte: bit 0 the dialog's calendar is Gregorian, bit 1 the
// primary is), variant (1), adjustment (1, signed), then the day, month and
// year boxes' text separated by line feeds (which a box cannot hold).
#include "calendar/Calendar.h"
#include "tests/fuzz/FuzzCheck.h"

#include <array>
#include <cmath>
#include <string_view>

using zelvo::CalendarKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader in(data, size);
    const auto flags = in.Take<std::uint8_t>();
    const bool dialogGregorian = (flags & 1) != 0;
    const bool primaryGregorian = (flags & 2) != 0;
    const auto variant = static_cast<zelvo::HijriVariant>(in.Take<std::uint8_t>() % 3);
    const int adjust = static_cast<int>(in.Take<std::uint8_t>() % 5) - 2;
    zelvo::SetHijriVariant(variant, adjust);

    std::array<std::string_view, 3> boxes{}; // day, month, year
    std::string_view rest(reinterpret_cast<const char*>(in.Rest()), in.RestSize());
    for (std::string_view& box : boxes) {
        const std::size_t end = rest.find('\n');
        box = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    // 1-2: the numbers, year first.
    zelvo::SetCalendar(dialogGregorian ? CalendarKind::Gregorian : CalendarKind::Hijri);
    std::array<std::int16_t, 3> typed{};
    for (int index : {2, 1, 0}) {
        const double value = zelvo::NumberFromText(boxes[index]);
        try {
            typed[index] = zelvo::ToInt16(value);
        } catch (const zelvo::CalendarError&) {
            FUZZ_CHECK(std::fabs(value) > 32767, "%.17g refused", value);
            return 0;
        }
    }

    // 3-5: the serial in the dialog's calendar, read in the primary one.
    zelvo::DaySerial serial = 0;
    std::int16_t day = 0, month = 0, year = 0;
    try {
        serial = zelvo::MakeDaySerial(typed[2], typed[1], typed[0]);
        zelvo::SetCalendar(primaryGregorian ? CalendarKind::Gregorian : CalendarKind::Hijri);
        day = zelvo::ToInt16(zelvo::DayOf(serial));
        month = zelvo::ToInt16(zelvo::MonthOf(serial));
        year = zelvo::ToInt16(zelvo::YearOf(serial));
    } catch (const zelvo::CalendarError&) {
        return 0;
    }

    FUZZ_CHECK(month >= 1 && month <= 12 && day >= 1 && day <= 31, "took %d/%d/%d", year, month, day);
    // The same day: made again in the primary calendar, where that calendar can make it.
    const bool makeable = primaryGregorian ? year <= 9999 : year >= 1;
    if (makeable)
        FUZZ_CHECK(zelvo::MakeDaySerial(year, month, day) == serial, "%d/%d/%d is not the typed day", year, month, day);
    // What was typed, if it was a proper date already, is that date in the dialog's calendar.
    zelvo::SetCalendar(dialogGregorian ? CalendarKind::Gregorian : CalendarKind::Hijri);
    if (typed[1] >= 1 && typed[1] <= 12 && typed[0] >= 1 && typed[0] <= 28)
        FUZZ_CHECK(zelvo::YearOf(serial) == typed[2] && zelvo::MonthOf(serial) == typed[1] &&
                       zelvo::DayOf(serial) == typed[0],
                   "typed %d/%d/%d reads back otherwise", typed[2], typed[1], typed[0]);
    return 0;
}
