// Serial -> (year, month, day) and back, for each calendar and Hijri variant,
// set against ICU's Calendar for the same calendar and, for the Gregorian
// calendar, against std::chrono.
#include "calendar/Calendar.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace zelvo;

namespace {

// Serials of AH 1300-1600 (the Umm al-Qura table), visited in a scattered order.
constexpr DaySerial kFirst = -31826;
constexpr DaySerial kDays = 106665;
constexpr DaySerial kStep = 7919; // prime: every day is reached

DaySerial nth(std::int64_t i)
{
    return kFirst + static_cast<DaySerial>((i * kStep) % kDays);
}

struct Setting {
    CalendarKind kind;
    HijriVariant variant;
    const char* icuLocale;
};

const Setting kSettings[] = {
    {CalendarKind::Hijri, HijriVariant::UmmAlQura, "en@calendar=islamic-umalqura"},
    {CalendarKind::Hijri, HijriVariant::Civil, "en@calendar=islamic-civil"},
    {CalendarKind::Hijri, HijriVariant::Tabular, "en@calendar=islamic-tbla"},
    {CalendarKind::Gregorian, HijriVariant::UmmAlQura, nullptr},
};

std::unique_ptr<icu::Calendar> icuFor(const Setting& s)
{
    UErrorCode status = U_ZERO_ERROR;
    if (!s.icuLocale) {
        auto cal = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createTimeZone("UTC"), status);
        cal->setGregorianChange(-184303902528000000.0, status);
        return cal;
    }
    return std::unique_ptr<icu::Calendar>(
        icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"), icu::Locale(s.icuLocale), status));
}

struct Ymd {
    std::int32_t y, m, d;
};

// The fields of every serial, to feed the fields -> serial direction.
std::vector<Ymd> fieldsOfAll(const Setting& s)
{
    SetCalendar(s.kind);
    SetHijriVariant(s.variant, 0);
    std::vector<Ymd> all(kDays);
    for (std::int64_t i = 0; i < kDays; ++i)
        all[i] = {YearOf(nth(i)), MonthOf(nth(i)), DayOf(nth(i))};
    return all;
}

void OursToFields(benchmark::State& state)
{
    const Setting& s = kSettings[state.range(0)];
    SetCalendar(s.kind);
    SetHijriVariant(s.variant, 0);
    std::int64_t i = 0;
    for (auto _ : state) {
        const DaySerial serial = nth(i++);
        benchmark::DoNotOptimize(YearOf(serial));
        benchmark::DoNotOptimize(MonthOf(serial));
        benchmark::DoNotOptimize(DayOf(serial));
    }
}

void IcuToFields(benchmark::State& state)
{
    auto cal = icuFor(kSettings[state.range(0)]);
    UErrorCode status = U_ZERO_ERROR;
    std::int64_t i = 0;
    for (auto _ : state) {
        cal->setTime(nth(i++) * 86400000.0, status);
        benchmark::DoNotOptimize(cal->get(UCAL_EXTENDED_YEAR, status));
        benchmark::DoNotOptimize(cal->get(UCAL_MONTH, status));
        benchmark::DoNotOptimize(cal->get(UCAL_DATE, status));
    }
}

void OursToSerial(benchmark::State& state)
{
    const Setting& s = kSettings[state.range(0)];
    const auto all = fieldsOfAll(s);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ymd& f = all[i++ % all.size()];
        benchmark::DoNotOptimize(MakeDaySerial(f.y, f.m, f.d));
    }
}

void IcuToSerial(benchmark::State& state)
{
    const Setting& s = kSettings[state.range(0)];
    const auto all = fieldsOfAll(s);
    auto cal = icuFor(s);
    UErrorCode status = U_ZERO_ERROR;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ymd& f = all[i++ % all.size()];
        cal->clear();
        cal->set(UCAL_EXTENDED_YEAR, f.y);
        cal->set(UCAL_MONTH, f.m - 1);
        cal->set(UCAL_DATE, f.d);
        benchmark::DoNotOptimize(cal->getTime(status));
    }
}

void ChronoToFields(benchmark::State& state)
{
    using namespace std::chrono;
    std::int64_t i = 0;
    for (auto _ : state) {
        const year_month_day ymd{sys_days{days{nth(i++)}}};
        benchmark::DoNotOptimize(int(ymd.year()));
        benchmark::DoNotOptimize(unsigned(ymd.month()));
        benchmark::DoNotOptimize(unsigned(ymd.day()));
    }
}

void ChronoToSerial(benchmark::State& state)
{
    using namespace std::chrono;
    const auto all = fieldsOfAll(kSettings[3]);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ymd& f = all[i++ % all.size()];
        const sys_days serial{year{f.y} / month(unsigned(f.m)) / day(unsigned(f.d))};
        benchmark::DoNotOptimize(serial.time_since_epoch().count());
    }
}

// Arguments: 0 Umm al-Qura, 1 civil, 2 tabular, 3 Gregorian.
BENCHMARK(OursToFields)->DenseRange(0, 3);
BENCHMARK(IcuToFields)->DenseRange(0, 3);
BENCHMARK(ChronoToFields);
BENCHMARK(OursToSerial)->DenseRange(0, 3);
BENCHMARK(IcuToSerial)->DenseRange(0, 3);
BENCHMARK(ChronoToSerial);

} // namespace

BENCHMARK_MAIN();
