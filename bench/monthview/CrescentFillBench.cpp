// A month fill under a computed crescent method with the crescent note on,
// against the fill with the published Umm al-Qura table as it was before the
// crescent, in the same run.
//
// Each iteration moves between Ramadan 1446 and 1447 with the year buttons
// (the Hijri layout), as fillmonth_bench does. Cases (the argument):
//   0  Umm al-Qura as published, no place: no crescent (the baseline);
//   1  unified with a place: the fill names the months and starts the crescent's
//      idle timer, which a fill every iteration keeps from firing (stepping
//      through months works nothing out);
//   2  as 0, then the note's tooltip asked for (and shown) after every fill;
//   3  as 1, then the tooltip asked for, which writes the crescent into the
//      note at once before it shows (both months' reports worked out before
//      the timed loop, so this is the note's text, not the astronomy).
// Pending events are processed after every fill in all cases, so repaints and
// timers count too. Report times one uncached report: the astronomy a month's
// note costs once per month and place.
#include "calendar/Calendar.h"
#include "model/CrescentReport.h"
#include "monthview/ArabicCalendar.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QHelpEvent>

#include <benchmark/benchmark.h>

#include <memory>

using zelvo::monthview::ArabicCalendar;

namespace {

const zelvo::sky::Place kMakkah{21.4225, 39.8262};

std::unique_ptr<ArabicCalendar> windowFor(int which, zelvo::HijriMethod method = zelvo::HijriMethod::Unified)
{
    zelvo::model::Calendars calendars;
    const bool computed = which % 2 == 1;
    calendars.hijri = zelvo::Calendar::hijri(computed ? method : zelvo::HijriMethod::UmmAlQura);
    auto window = std::make_unique<ArabicCalendar>(calendars, [] { return zelvo::DaySerial(20500); });
    window->SetDisplay(zelvo::Digits::Western, zelvo::Weekday::Saturday, zelvo::Language::English);
    if (computed)
        window->SetPlace(kMakkah);
    window->Show();
    window->GoToDay(calendars.hijri.serial(1446, 9, 1));
    QCoreApplication::processEvents();
    return window;
}

// What hovering over the Hijri month's name does.
void askForTheNote(ArabicCalendar& window)
{
    QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), window.lblMonth->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(window.lblMonth, &ask);
}

void Fill(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    auto window = windowFor(which);
    std::int16_t k = 0;
    // Both months' reports are worked out before the timed loop: Report times that.
    for (int i = 0; i < 2 && which >= 2; ++i) {
        k = static_cast<std::int16_t>(1 - k);
        window->cmdYear_Click(k);
        askForTheNote(*window);
    }
    for (auto _ : state) {
        k = static_cast<std::int16_t>(1 - k);
        window->cmdYear_Click(k);
        if (which >= 2)
            askForTheNote(*window);
        QCoreApplication::processEvents();
    }
    if (which == 3 && !window->lblMonth->toolTip().contains(QStringLiteral("Conjunction")))
        state.SkipWithError("the note has no crescent");
    window->Unload();
    QCoreApplication::processEvents();
}

// Case 1 under each computed method, the argument its HijriMethod: each reads
// a table of its own, so a fill under any of them costs what case 1 costs.
void FillUnder(benchmark::State& state)
{
    auto window = windowFor(1, static_cast<zelvo::HijriMethod>(state.range(0)));
    std::int16_t k = 0;
    for (auto _ : state) {
        k = static_cast<std::int16_t>(1 - k);
        window->cmdYear_Click(k);
        QCoreApplication::processEvents();
    }
    window->Unload();
    QCoreApplication::processEvents();
}

void Report(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zelvo::model::MakeCrescentReport(1447, 9, kMakkah));
}

} // namespace

BENCHMARK(Fill)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillUnder)
    ->Arg(static_cast<int>(zelvo::HijriMethod::Khgt))
    ->Arg(static_cast<int>(zelvo::HijriMethod::Mabims))
    ->Arg(static_cast<int>(zelvo::HijriMethod::Fcna))
    ->Arg(static_cast<int>(zelvo::HijriMethod::Jakim))
    ->Arg(static_cast<int>(zelvo::HijriMethod::Ecfr))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Report)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    zelvo::ui::InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
