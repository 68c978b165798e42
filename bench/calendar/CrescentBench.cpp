// The computed crescent methods against the published Umm al-Qura table:
// a month's 42 cells read through the calendar, and the month starts of
// AH 1397-1497 (the years around today, as switching method asks for them),
// from the table; and what one year of month starts costs worked out from
// the sky, the work the table saves.
#include "calendar/Calendar.h"
#include "calendar/Crescent.h"

#include <benchmark/benchmark.h>

#include <iterator>

using namespace zelvo;

namespace {

// The published table first, as the baseline, then every computed method.
constexpr HijriMethod kMethods[] = {HijriMethod::UmmAlQura, HijriMethod::Unified, HijriMethod::Khgt,
                                    HijriMethod::Mabims,    HijriMethod::Jakim,   HijriMethod::Fcna,
                                    HijriMethod::Ecfr};
constexpr int kLast = static_cast<int>(std::size(kMethods)) - 1;

// The calendar work of a month on screen: its first day, length and 42 cells.
void MonthCells(benchmark::State& state)
{
    const Calendar hijri = Calendar::hijri(kMethods[state.range(0)]);
    std::int32_t month = 0;
    for (auto _ : state) {
        const std::int32_t y = 1440 + month / 12;
        const std::int32_t m = month % 12 + 1;
        month = (month + 1) % 120;
        const DaySerial first = hijri.serial(y, m, 1);
        std::int32_t sum = hijri.monthLength(y, m);
        for (std::int32_t i = -7; i < 35; ++i)
            sum += hijri.fields(first + i).day;
        benchmark::DoNotOptimize(sum);
    }
}

// A new calendar value and every month start of a hundred years.
void HundredYears(benchmark::State& state)
{
    for (auto _ : state) {
        const Calendar hijri = Calendar::hijri(kMethods[state.range(0)]);
        std::int64_t sum = 0;
        for (std::int32_t y = 1397; y <= 1497; ++y)
            for (std::int32_t m = 1; m <= 12; ++m)
                sum += hijri.serial(y, m, 1).days();
        benchmark::DoNotOptimize(sum);
    }
}

// One year of month starts worked out from the Sun and the Moon.
void YearFromTheSky(benchmark::State& state)
{
    const auto method = static_cast<crescent::Method>(state.range(0));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t m = 1; m <= 12; ++m)
            sum += crescent::monthStart(method, 1447, m).days();
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(MonthCells)->DenseRange(0, kLast)->Unit(benchmark::kMicrosecond);
BENCHMARK(HundredYears)->DenseRange(0, kLast)->Unit(benchmark::kMicrosecond);
BENCHMARK(YearFromTheSky)->DenseRange(0, static_cast<int>(crescent::Method::Ecfr))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
