// Serial -> (year, month, day) and back, for each calendar and Hijri method,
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
constexpr DaySerial kFirst{-31826};
constexpr std::int32_t kDays = 106665;
constexpr std::int64_t kStep = 7919; // prime: every day is reached

DaySerial nth(std::int64_t i) { return kFirst + static_cast<std::int32_t>((i * kStep) % kDays); }

struct Setting {
    CalendarKind kind;
    HijriMethod method;
    const char* icuLocale;
};

// The computed Umm al-Qura table stays at 0, where the series began; the
// published record (the default method) is 4. ICU has no published record, so
// the published method is set against ICU's islamic-umalqura (IcuTo*/0).
const Setting kSettings[] = {
    {CalendarKind::Hijri, HijriMethod::UmmAlQuraComputed, "en@calendar=islamic-umalqura"},
    {CalendarKind::Hijri, HijriMethod::TabularFriday, "en@calendar=islamic-civil"},
    {CalendarKind::Hijri, HijriMethod::TabularThursday, "en@calendar=islamic-tbla"},
    {CalendarKind::Gregorian, HijriMethod::UmmAlQura, nullptr},
    {CalendarKind::Hijri, HijriMethod::UmmAlQura, nullptr},
};

Calendar calendarOf(const Setting& s)
{
    return s.kind == CalendarKind::Gregorian ? Calendar::gregorian() : Calendar::hijri(s.method, 0);
}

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

// The fields of every serial, to feed the fields -> serial direction.
std::vector<Fields> fieldsOfAll(const Setting& s)
{
    const Calendar calendar = calendarOf(s);
    std::vector<Fields> all(kDays);
    for (std::int64_t i = 0; i < kDays; ++i)
        all[i] = calendar.fields(nth(i));
    return all;
}

void OursToFields(benchmark::State& state)
{
    const Calendar calendar = calendarOf(kSettings[state.range(0)]);
    std::int64_t i = 0;
    for (auto _ : state) {
        const Fields f = calendar.fields(nth(i++));
        benchmark::DoNotOptimize(f.year);
        benchmark::DoNotOptimize(f.month);
        benchmark::DoNotOptimize(f.day);
    }
}

void IcuToFields(benchmark::State& state)
{
    auto cal = icuFor(kSettings[state.range(0)]);
    UErrorCode status = U_ZERO_ERROR;
    std::int64_t i = 0;
    for (auto _ : state) {
        cal->setTime(nth(i++).days() * 86400000.0, status);
        benchmark::DoNotOptimize(cal->get(UCAL_EXTENDED_YEAR, status));
        benchmark::DoNotOptimize(cal->get(UCAL_MONTH, status));
        benchmark::DoNotOptimize(cal->get(UCAL_DATE, status));
    }
}

void OursToSerial(benchmark::State& state)
{
    const Setting& s = kSettings[state.range(0)];
    const Calendar calendar = calendarOf(s);
    const auto all = fieldsOfAll(s);
    std::size_t i = 0;
    for (auto _ : state) {
        const Fields& f = all[i++ % all.size()];
        benchmark::DoNotOptimize(calendar.serial(f));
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
        const Fields& f = all[i++ % all.size()];
        cal->clear();
        cal->set(UCAL_EXTENDED_YEAR, f.year);
        cal->set(UCAL_MONTH, f.month - 1);
        cal->set(UCAL_DATE, f.day);
        benchmark::DoNotOptimize(cal->getTime(status));
    }
}

void ChronoToFields(benchmark::State& state)
{
    using namespace std::chrono;
    std::int64_t i = 0;
    for (auto _ : state) {
        const year_month_day ymd{sys_days{days{nth(i++).days()}}};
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
        const Fields& f = all[i++ % all.size()];
        const sys_days serial{year{f.year} / month(unsigned(f.month)) / day(unsigned(f.day))};
        benchmark::DoNotOptimize(serial.time_since_epoch().count());
    }
}

// Arguments: 0 Umm al-Qura computed, 1 civil, 2 tabular, 3 Gregorian, 4 Umm
// al-Qura published (ours only).
BENCHMARK(OursToFields)->DenseRange(0, 4);
BENCHMARK(IcuToFields)->DenseRange(0, 3);
BENCHMARK(ChronoToFields);
BENCHMARK(OursToSerial)->DenseRange(0, 4);
BENCHMARK(IcuToSerial)->DenseRange(0, 3);
BENCHMARK(ChronoToSerial);

} // namespace

BENCHMARK_MAIN();
