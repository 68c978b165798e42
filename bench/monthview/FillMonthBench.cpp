// The real main window's month change, its month model worked out and drawn
// by FillMonth, against its floor: the same caption, colour and frame changes
// made on plain QLabels with setText, setPalette and setFrameStyle, in the
// same run.
//
// Both windows are shown (offscreen unless QT_QPA_PLATFORM says otherwise).
// Each iteration moves between two months a year apart with the year buttons,
// the one command that works out the month and fills it without reloading the
// month picture, so every changed caption and colour really changes: Ramadan
// 1446 and 1447 in the Hijri layout, March 2025 and 2026 in the Gregorian
// layout (all four hold holiday days, in other cells, so the holiday colours
// come and go too). The floor replays, label by label, exactly the changes
// that the real window made between those two months, read from it
// beforehand, so it does no calendar work at all.
//
// Second argument: 0 = no events are processed inside the timed loop (the
// fill's own cost; repaints pile up as one dirty region), 1 = pending events
// are processed after every fill, so the window repaints each time.
//
// Instruction counts under callgrind, steadier than times on a busy machine:
//   valgrind --tool=callgrind --collect-atstart=no fillmonth_bench --count=subject,0,0,200
// collects only the timed loop (subject|floor, layout, events, iterations, and
// optionally how many of the user's events are marked).
#include "calendar/Calendar.h"
#include "model/Events.h"
#include "monthview/ArabicCalendar.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using zelvo::monthview::ArabicCalendar;

namespace {

struct Month {
    int year, month, day;
};
// Per layout (0 Hijri, 1 Gregorian): the two months an iteration moves
// between, a year apart.
constexpr Month kMonths[2][2] = {{{1446, 9, 1}, {1447, 9, 1}}, {{2025, 3, 1}, {2026, 3, 1}}};

// What a fill leaves on one label.
struct LabelState {
    QString caption;
    int fore = 0;
    int back = 0;
    int border = 0;
    bool operator==(const LabelState&) const = default;
};

QColor colorOf(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// One change the floor makes to one plain label.
struct Op {
    enum Kind { Text, Palette, Frame } kind;
    QLabel* label;
    QString text;
    QPalette palette;
    int frame = 0;
};

// A mix of what users keep, as bench/events/make_events.py writes it: Hijri
// yearly and monthly days, Gregorian yearly and weekly ones, one-off days; half
// of them at a time of day.
std::vector<zelvo::model::Event> manyEvents(int count)
{
    using zelvo::model::Repeat;
    std::vector<zelvo::model::Event> events;
    for (int i = 0; i < count; ++i) {
        zelvo::model::Event e;
        e.uid = "bench-" + std::to_string(i);
        e.title = "Event " + std::to_string(i) + " مناسبة";
        const int kind = i % 5;
        const bool hijri = kind < 2;
        e.calendar = hijri ? zelvo::CalendarKind::Hijri : zelvo::CalendarKind::Gregorian;
        e.start = hijri ? zelvo::Fields{1441 + i % 6, 1 + (i * 7) % 12, 1 + (i * 11) % 30}
                        : zelvo::Fields{2020 + i % 6, 1 + (i * 5) % 12, 1 + (i * 13) % 28};
        if (i % 2)
            e.minutes = (9 + i % 10) * 60 + 30;
        constexpr Repeat kRepeats[] = {Repeat::HijriYearly, Repeat::HijriMonthly, Repeat::GregorianYearly,
                                       Repeat::Weekly, Repeat::None};
        e.repeat.every = kRepeats[kind];
        if (kind == 3)
            e.repeat.interval = 1 + i % 3;
        events.push_back(std::move(e));
    }
    return events;
}

class Bench {
public:
    Bench()
    {
        const zelvo::model::Calendars calendars; // Umm al-Qura, no shift
        const zelvo::DaySerial today = calendars.gregorian.serial(2025, 3, 1);
        real_ = new ArabicCalendar(calendars, [today] { return today; });
        real_->Show();

        // The labels a fill writes, in the order the floor replays them: the
        // three of each cell, then the four headings.
        for (int p = 0; p < 42; ++p) {
            subjects_.push_back(real_->lblBorder[p]);
            subjects_.push_back(real_->lblDay[p]);
            subjects_.push_back(real_->lblDay1[p]);
        }
        for (zelvo::ui::Label* heading : {real_->lblYear, real_->lblMonth, real_->lblMonth1, real_->lblYear1})
            subjects_.push_back(heading);

        // The floor: a plain window of the same size and background holding
        // plain labels where the real ones are, the weekday headers included,
        // stacked in the same order.
        floor_ = std::make_unique<QWidget>();
        floor_->resize(real_->size());
        floor_->setPalette(real_->palette());
        floor_->setAutoFillBackground(true);
        for (QObject* child : real_->children()) {
            auto* label = qobject_cast<zelvo::ui::Label*>(child);
            if (!label)
                continue;
            auto* plain = new QLabel(floor_.get());
            plain->setGeometry(label->geometry());
            plain->setFont(label->font());
            plain->setAlignment(Qt::AlignCenter);
            plain->setTextFormat(Qt::PlainText);
            plain->setAutoFillBackground(label->autoFillBackground());
            plain->setPalette(label->palette());
            plain->setText(label->text());
            plain->setFrameStyle(label->frameStyle());
            plain->setLineWidth(label->lineWidth());
            twin_[label] = plain;
        }
        floor_->show();

        for (int layout = 0; layout < 2; ++layout) {
            setLayout(layout);
            goTo(layout, 0);
            states_[layout][0] = read();
            fill(layout, 1);
            states_[layout][1] = read();
            for (int k = 0; k < 2; ++k)
                ops_[layout][k] = diff(states_[layout][1 - k], states_[layout][k]);
        }
    }

    ~Bench()
    {
        real_->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Puts both windows on month 0 of the layout, painted, ready for a loop.
    bool prepare(int layout)
    {
        setLayout(layout);
        goTo(layout, 0);
        for (std::size_t i = 0; i < subjects_.size(); ++i)
            apply(floorOf(i), states_[layout][0][i]);
        QCoreApplication::processEvents();
        return read() == states_[layout][0] && floorMatches(states_[layout][0]);
    }

    // The timed work of one iteration: from the other month of the layout
    // to month k, a year on (k 1) or back (k 0).
    void fill(int, int k) { real_->cmdYear_Click(static_cast<std::int16_t>(k)); }
    void replay(int layout, int k)
    {
        for (const Op& op : ops_[layout][k]) {
            switch (op.kind) {
            case Op::Text: op.label->setText(op.text); break;
            case Op::Palette: op.label->setPalette(op.palette); break;
            case Op::Frame: op.label->setFrameStyle(op.frame); break;
            }
        }
    }

    // After a loop: the window that ran it shows month k, exactly as read beforehand.
    bool shows(bool subject, int layout, int k) const
    {
        if (!subject)
            return floorMatches(states_[layout][k]);
        const Month& m = kMonths[layout][k];
        const zelvo::Fields date = real_->Model().date();
        return date == zelvo::Fields{m.year, m.month, m.day} && read() == states_[layout][k];
    }

    // The user's events the window marks: none, or `count` of them.
    void setEvents(int count) { real_->SetEvents(count ? manyEvents(count) : std::vector<zelvo::model::Event>{}); }

    std::size_t changes(int layout) const { return ops_[layout][0].size() + ops_[layout][1].size(); }

private:
    // Shows month k of the layout, outside the timed loops.
    void goTo(int layout, int k)
    {
        const Month& m = kMonths[layout][k];
        const zelvo::Calendar& calendar = real_->Model().primaryCalendar();
        real_->GoToDay(calendar.serial(m.year, m.month, m.day));
    }

    void setLayout(int layout)
    {
        real_->optCalendarType[layout == 1 ? 0 : 1]->setValue(true); // the switch refills and re-arranges
        for (auto [label, plain] : twin_)
            plain->setGeometry(label->geometry());
    }

    std::vector<LabelState> read() const
    {
        std::vector<LabelState> all;
        for (const zelvo::ui::Label* label : subjects_)
            all.push_back({label->Caption(), label->ForeColor(), label->BackColor(), label->BorderStyle()});
        return all;
    }

    QLabel* floorOf(std::size_t i) const { return twin_.at(subjects_[i]); }

    static QString shown(const QString& caption)
    {
        QString text = caption;
        return text.replace(QChar(13), QChar(10));
    }
    static QPalette paletteFor(const QLabel* label, const LabelState& s)
    {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colorOf(s.fore));
        p.setColor(QPalette::Window, colorOf(s.back));
        return p;
    }
    static int frameFor(int border) { return border == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame; }

    static void apply(QLabel* label, const LabelState& s)
    {
        label->setText(shown(s.caption));
        label->setPalette(paletteFor(label, s));
        label->setFrameStyle(frameFor(s.border));
    }

    std::vector<Op> diff(const std::vector<LabelState>& from, const std::vector<LabelState>& to) const
    {
        std::vector<Op> ops;
        for (std::size_t i = 0; i < to.size(); ++i) {
            QLabel* label = floorOf(i);
            if (to[i].caption != from[i].caption)
                ops.push_back({Op::Text, label, shown(to[i].caption), {}, 0});
            if (to[i].fore != from[i].fore || to[i].back != from[i].back)
                ops.push_back({Op::Palette, label, {}, paletteFor(label, to[i]), 0});
            if (to[i].border != from[i].border)
                ops.push_back({Op::Frame, label, {}, {}, frameFor(to[i].border)});
        }
        return ops;
    }

    bool floorMatches(const std::vector<LabelState>& want) const
    {
        for (std::size_t i = 0; i < want.size(); ++i) {
            const QLabel* label = floorOf(i);
            if (label->text() != shown(want[i].caption) ||
                label->palette().color(QPalette::WindowText) != colorOf(want[i].fore) ||
                label->palette().color(QPalette::Window) != colorOf(want[i].back) ||
                label->frameStyle() != frameFor(want[i].border))
                return false;
        }
        return true;
    }

    ArabicCalendar* real_ = nullptr;
    std::unique_ptr<QWidget> floor_;
    std::vector<zelvo::ui::Label*> subjects_;
    std::map<const zelvo::ui::Label*, QLabel*> twin_;
    std::array<std::array<std::vector<LabelState>, 2>, 2> states_;
    std::array<std::array<std::vector<Op>, 2>, 2> ops_; // [layout][k]: from month 1-k to month k
};

Bench* bench = nullptr;

template <bool Subject> void run(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const bool events = state.range(1) != 0;
    if (!bench->prepare(layout)) {
        state.SkipWithError("the windows do not show the prepared month");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        k = 1 - k;
        if constexpr (Subject)
            bench->fill(layout, k);
        else
            bench->replay(layout, k);
        if (events)
            QCoreApplication::processEvents();
    }
    if (!bench->shows(Subject, layout, k))
        state.SkipWithError("a window does not show the month it was given");
    state.counters["changes"] = static_cast<double>(bench->changes(layout)) / 2;
}

void FillMonth(benchmark::State& state) { run<true>(state); }

// The fill with the user's events marked, repainted each time, against the
// same without any: state.range(1) events.
void FillMonthEvents(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    bench->setEvents(static_cast<int>(state.range(1)));
    if (!bench->prepare(layout)) {
        state.SkipWithError("the windows do not show the prepared month");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        k = 1 - k;
        bench->fill(layout, k);
        QCoreApplication::processEvents();
    }
    if (!bench->shows(true, layout, k))
        state.SkipWithError("the window does not show the month it was given");
    bench->setEvents(0);
}
void Floor(benchmark::State& state) { run<false>(state); }

// Arguments: layout (0 Hijri, 1 Gregorian), events processed in the loop (0, 1).
BENCHMARK(FillMonth)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"layout", "events"})->Unit(benchmark::kMicrosecond);
BENCHMARK(FillMonthEvents)
    ->ArgsProduct({{0, 1}, {0, 1000}})
    ->ArgNames({"layout", "userevents"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Floor)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"layout", "events"})->Unit(benchmark::kMicrosecond);

// --count=subject|floor,layout,events,iterations[,userevents]: the same loop,
// untimed, with callgrind collecting only inside it; the subject window marks
// that many of the user's events.
int countOnly(const char* what)
{
    char who[16] = {};
    int layout = 0, events = 0, iterations = 0, userEvents = 0;
    const int read = std::sscanf(what, "%15[a-z],%d,%d,%d,%d", who, &layout, &events, &iterations, &userEvents);
    if (read < 4 || layout < 0 || layout > 1 || userEvents < 0 || iterations <= 0 ||
        (std::strcmp(who, "subject") != 0 && std::strcmp(who, "floor") != 0)) {
        std::fprintf(stderr, "--count=subject|floor,LAYOUT,EVENTS,ITERATIONS[,USEREVENTS]\n");
        return 2;
    }
    const bool subject = std::strcmp(who, "subject") == 0;
    bench->setEvents(userEvents);
    if (!bench->prepare(layout))
        return 1;
    int k = 0;
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < iterations; ++i) {
        k = 1 - k;
        if (subject)
            bench->fill(layout, k);
        else
            bench->replay(layout, k);
        if (events)
            QCoreApplication::processEvents();
    }
    CALLGRIND_TOGGLE_COLLECT;
    return bench->shows(subject, layout, k) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    zelvo::ui::InstallFontSubstitutes();
    int code = 0;
    {
        Bench b;
        bench = &b;
        if (argc == 2 && std::strncmp(argv[1], "--count=", 8) == 0) {
            code = countOnly(argv[1] + 8);
        } else {
            benchmark::Initialize(&argc, argv);
            if (benchmark::ReportUnrecognizedArguments(argc, argv))
                return 1;
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
        bench = nullptr;
    }
    return code;
}
