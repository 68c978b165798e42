// The go-to-date dialog's way from typed text to a day, in the order its OK
// button takes: each box's number (year, month, day), refused when the box
// holds none or it does not fit 16 bits; the day those fields name in the
// dialog's calendar, refused beyond that calendar's years 1 to 9999; and that
// day checked against what the primary calendar can show. What it takes must
// be a day whose month the main window can show: a proper date of the primary
// calendar naming the same day.
//
// Input: flags (1 byte: bit 0 the dialog's calendar is Gregorian, bit 1 the
// primary is), method (1), shift (1), then the day, month and year boxes'
// text separated by line feeds (which a box cannot hold).
#include "calendar/Calendar.h"
#include "calendar/NumberText.h"
#include "tests/fuzz/FuzzCheck.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

using zelvo::Bound;
using zelvo::Calendar;
using zelvo::CalendarKind;
using zelvo::DaySerial;

namespace {

// A refusal names the calendar it came from and the bound the day crossed,
// and its sentence says which.
void CheckRefusal(const zelvo::RangeError& e, const Calendar& calendar, Bound crossed)
{
    FUZZ_CHECK(e.calendar() == calendar.kind(), "the refusal names the other calendar");
    FUZZ_CHECK(e.bound() == crossed, "\"%s\" for a day %s the range", e.what(),
               crossed == Bound::Before ? "before" : "after");
    const char* side = crossed == Bound::Before ? "Dates before " : "Dates after ";
    FUZZ_CHECK(std::strncmp(e.what(), side, std::strlen(side)) == 0, "\"%s\" does not begin \"%s\"", e.what(), side);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader in(data, size);
    const auto flags = in.Take<std::uint8_t>();
    const bool dialogGregorian = (flags & 1) != 0;
    const bool primaryGregorian = (flags & 2) != 0;
    const auto method = static_cast<zelvo::HijriMethod>(in.Take<std::uint8_t>() % 4);
    const int shift = static_cast<int>(in.Take<std::uint8_t>() % 5) - 2;
    const Calendar gregorian = Calendar::gregorian();
    const Calendar hijri = Calendar::hijri(method, shift);
    const Calendar& typedIn = dialogGregorian ? gregorian : hijri;
    const Calendar& primary = primaryGregorian ? gregorian : hijri;

    std::array<std::string_view, 3> boxes{}; // day, month, year
    std::string_view rest(reinterpret_cast<const char*>(in.Rest()), in.RestSize());
    for (std::string_view& box : boxes) {
        const std::size_t end = rest.find('\n');
        box = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    // The numbers, year first: a box without one, or with one beyond 16 bits, is refused.
    std::array<std::int16_t, 3> typed{};
    for (int index : {2, 1, 0}) {
        const std::optional<double> value = zelvo::ParseNumber(boxes[index]);
        if (!value) {
            FUZZ_CHECK(zelvo::NumberFromText(boxes[index]) == 0, "no number, yet NumberFromText reads one");
            return 0;
        }
        FUZZ_CHECK(!std::isnan(*value), "a NaN from the text");
        try {
            typed[index] = zelvo::ToInt16(*value);
        } catch (const zelvo::CalendarError&) {
            FUZZ_CHECK(std::fabs(*value) > 32767, "%.17g refused", *value);
            return 0;
        }
        FUZZ_CHECK(std::fabs(typed[index] - *value) <= 0.5, "%.17g taken as %d", *value, typed[index]);
    }

    // The day in the dialog's calendar; refused only beyond its years 1 to 9999.
    DaySerial day;
    try {
        day = typedIn.serial(typed[2], typed[1], typed[0]);
    } catch (const zelvo::RangeError& e) {
        // A 16-bit day moves the date by less than 90 years: the month the
        // fields roll into, counted from January of year 0, tells which end
        // was crossed.
        const std::int64_t months = std::int64_t{typed[2]} * 12 + typed[1] - 1;
        CheckRefusal(e, typedIn, months < 5000 * 12 ? Bound::Before : Bound::After);
        FUZZ_CHECK(
            !(typed[2] >= 1 && typed[2] <= 9999 && typed[1] >= 1 && typed[1] <= 12 && typed[0] >= 1 && typed[0] <= 28),
            "the proper date %d/%d/%d refused: %s", typed[2], typed[1], typed[0], e.what());
        return 0;
    }
    FUZZ_CHECK(day >= typedIn.firstDay() && day <= typedIn.lastDay(), "%d/%d/%d made serial %d outside the range",
               typed[2], typed[1], typed[0], day.days());
    // What was typed, if it was a proper date already, is that date in the dialog's calendar.
    if (typed[1] >= 1 && typed[1] <= 12 && typed[0] >= 1 && typed[0] <= 28)
        FUZZ_CHECK((typedIn.fields(day) == zelvo::Fields{typed[2], typed[1], typed[0]}),
                   "typed %d/%d/%d reads back otherwise", typed[2], typed[1], typed[0]);

    // The primary calendar must be able to show the day's month.
    try {
        primary.checkShowable(day);
    } catch (const zelvo::RangeError& e) {
        FUZZ_CHECK(day < primary.firstDay() || day > primary.lastDay(), "serial %d refused inside the range",
                   day.days());
        CheckRefusal(e, primary, day < primary.firstDay() ? Bound::Before : Bound::After);
        return 0;
    }
    FUZZ_CHECK(day >= primary.firstDay() && day <= primary.lastDay(), "serial %d taken outside the range", day.days());

    // Taken: the window shows it as a proper date of the primary calendar.
    const zelvo::Fields shown = primary.fields(day);
    FUZZ_CHECK(shown.year >= 1 && shown.year <= 9999 && shown.month >= 1 && shown.month <= 12 && shown.day >= 1 &&
                   shown.day <= primary.monthLength(shown.year, shown.month),
               "took %d/%d/%d", shown.year, shown.month, shown.day);
    FUZZ_CHECK(primary.serial(shown) == day, "%d/%d/%d is not the typed day", shown.year, shown.month, shown.day);
    return 0;
}
