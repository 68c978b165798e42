#include "monthview/DayWatch.h"

#include "monthview/ClockNotices.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

namespace zelvo::monthview {

namespace {

using std::chrono::milliseconds;

// The timer fires this long after the computed midnight, so that the clock
// read then surely shows the new date.
constexpr milliseconds kMargin(20);
// Never a shorter wait, so that a clock that keeps saying "now" cannot spin
// the timer; never a longer one than a day of 25 hours and a little.
constexpr milliseconds kShortest(50);
constexpr milliseconds kLongest(std::chrono::hours(26));

} // namespace

DayWatch::DayWatch(Clock today, UntilNextDay untilNextDay, QObject* parent)
    : QObject(parent), clock_(std::move(today)), untilNextDay_(std::move(untilNextDay)), today_(clock_()),
      timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    // A coarse timer may fire up to 5% early or late: on a ten-hour wait, half
    // an hour. It fires once a day, so precision costs nothing.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &DayWatch::Recheck);
    arm();
    watchSystem();
}

DayWatch::~DayWatch() = default;

void DayWatch::SetClock(Clock today, UntilNextDay untilNextDay)
{
    clock_ = std::move(today);
    untilNextDay_ = std::move(untilNextDay);
    Recheck();
}

void DayWatch::Recheck()
{
    const zelvo::TodayInForce now = clock_();
    const zelvo::TodayInForce before = today_;
    today_ = now;
    arm();
    if (!(now == before))
        emit dayChanged(before.day, now.day);
}

void DayWatch::arm()
{
    const milliseconds wait = std::clamp(untilNextDay_() + kMargin, kShortest, kLongest);
    timer_->start(static_cast<int>(wait.count()));
}

milliseconds DayWatch::Remaining() const { return milliseconds(std::max(0, timer_->remainingTime())); }

void DayWatch::watchSystem()
{
    WatchClockChanges(this, [this] { Recheck(); });
    // Coming back to the program is a cheap moment to look again, should a
    // notice have been missed.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Recheck();
        });
    }
}

} // namespace zelvo::monthview
