#include "monthview/DayWatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

#if defined(Q_OS_LINUX)
#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>
#endif
#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

using std::chrono::milliseconds;

// The timer fires this long after the computed midnight, so that the clock
// read then surely shows the new date.
constexpr milliseconds kMargin(20);
// Never a shorter wait, so that a clock that keeps saying "now" cannot spin
// the timer; never a longer one than a day of 25 hours and a little.
constexpr milliseconds kShortest(50);
constexpr milliseconds kLongest(std::chrono::hours(26));

#if defined(Q_OS_LINUX)
// A timer on the wall clock that never expires but is cancelled whenever the
// wall clock moves other than by running: set by hand or by NTP, and on every
// resume from sleep, which the kernel reports to these timers as a clock set.
bool armClockSetTimer(int fd)
{
    itimerspec when{};
    when.it_value.tv_sec = std::int64_t{1} << 40; // beyond the kernel's largest time: never
    return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) == 0;
}
#endif

#if defined(Q_OS_WIN)
// Windows tells every top-level window of a set clock, a changed zone and a
// resume from sleep.
class WindowsNotices : public QObject, public QAbstractNativeEventFilter {
public:
    WindowsNotices(DayWatch* watch) : QObject(watch), watch_(watch)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~WindowsNotices() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        const bool resumed = msg->message == WM_POWERBROADCAST &&
                             (msg->wParam == PBT_APMRESUMEAUTOMATIC || msg->wParam == PBT_APMRESUMESUSPEND);
        if (msg->message == WM_TIMECHANGE || resumed)
            QTimer::singleShot(0, watch_, [watch = watch_] { watch->Recheck(); });
        return false;
    }

private:
    DayWatch* watch_;
};
#endif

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

DayWatch::~DayWatch()
{
#if defined(Q_OS_LINUX)
    if (clockSetFd_ >= 0)
        ::close(clockSetFd_);
#endif
}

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
#if defined(Q_OS_LINUX)
    clockSetFd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clockSetFd_ >= 0 && armClockSetTimer(clockSetFd_)) {
        auto* notifier = new QSocketNotifier(clockSetFd_, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            // ECANCELED: the clock moved. The timer stays cancelled until armed again.
            if (::read(clockSetFd_, &expirations, sizeof expirations) < 0 && errno != ECANCELED)
                return;
            armClockSetTimer(clockSetFd_);
            Recheck();
        });
    } else if (clockSetFd_ >= 0) {
        ::close(clockSetFd_);
        clockSetFd_ = -1;
    }
    // The zone: /etc/localtime is replaced, not written, when it changes, so
    // its folder is watched. A zone named by TZ cannot change under us.
    if (qEnvironmentVariableIsEmpty("TZ")) {
        auto* zone = new QFileSystemWatcher(this);
        if (zone->addPath(QStringLiteral("/etc")))
            connect(zone, &QFileSystemWatcher::directoryChanged, this, [this] { Recheck(); });
    }
#elif defined(Q_OS_WIN)
    new WindowsNotices(this);
#endif
    // Coming back to the program is a cheap moment to look again, should a
    // notice have been missed.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Recheck();
        });
    }
}
