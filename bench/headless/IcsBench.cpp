// The iCalendar export of 100 Hijri years (AH 1447-1546) with every
// observance switched on, 4,800 events, against the same events written as
// plain text lines: each stage alone and the whole export with its atomic save.
#include "ics/IcsExport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using namespace zelvo;

constexpr int kFrom = 1447;
constexpr int kTo = 1546;

model::ObservanceSet Everything()
{
    model::ObservanceSet all;
    for (const auto& o : model::AllObservances())
        all.emplace(o.id);
    return all;
}

std::vector<ics::Event> Events() { return ics::HolidayEvents(Calendar::hijri(), kFrom, kTo, Everything()); }

// The floor: one line for each event with the same dates and text.
std::string PlainText(const std::vector<ics::Event>& events)
{
    const Calendar gregorian = Calendar::gregorian();
    std::string text;
    for (const ics::Event& e : events) {
        const Fields first = gregorian.fields(e.first);
        const Fields end = gregorian.fields(e.last + 1);
        char dates[32];
        std::snprintf(dates, sizeof dates, "%04d%02d%02d %04d%02d%02d ", first.year, first.month, first.day, end.year,
                      end.month, end.day);
        text.append(dates).append(e.uid).append(" ").append(e.summary).append(" ").append(e.description).append("\n");
    }
    return text;
}

std::string TempFile()
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/zelvo-ics-bench-" + std::to_string(getpid()) + ".ics";
}

void Events(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Events());
    state.counters["events"] = static_cast<double>(Events().size());
}
BENCHMARK(Events)->Unit(benchmark::kMillisecond);

void ICalendarText(benchmark::State& state)
{
    const auto events = Events();
    for (auto _ : state)
        benchmark::DoNotOptimize(ics::ToICalendar(events, 1'700'000'000));
    state.counters["events"] = static_cast<double>(events.size());
}
BENCHMARK(ICalendarText)->Unit(benchmark::kMillisecond);

void PlainTextLines(benchmark::State& state)
{
    const auto events = Events();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainText(events));
    state.counters["events"] = static_cast<double>(events.size());
}
BENCHMARK(PlainTextLines)->Unit(benchmark::kMillisecond);

// The whole export as --ics does it: events, text, atomic save.
void WholeExport(benchmark::State& state)
{
    const std::string file = TempFile();
    for (auto _ : state)
        ics::SaveAtomically(file, ics::ToICalendar(Events(), 1'700'000'000));
    std::remove(file.c_str());
    state.counters["events"] = static_cast<double>(Events().size());
}
BENCHMARK(WholeExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same events and the same save, as plain text.
void WholePlainText(benchmark::State& state)
{
    const std::string file = TempFile();
    for (auto _ : state)
        ics::SaveAtomically(file, PlainText(Events()));
    std::remove(file.c_str());
    state.counters["events"] = static_cast<double>(Events().size());
}
BENCHMARK(WholePlainText)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
