#include "monthview/ClockNotices.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace zelvo::monthview {

namespace {

// A timer on the wall clock that never expires but is cancelled whenever the
// wall clock moves other than by running: set by hand or by NTP, and on every
// resume from sleep, which the kernel reports to these timers as a clock set.
bool armClockSetTimer(int fd)
{
    itimerspec when{};
    when.it_value.tv_sec = std::int64_t{1} << 40; // beyond the kernel's largest time: never
    return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) == 0;
}

class ClockSetTimer : public QObject {
public:
    ClockSetTimer(QObject* owner, std::function<void()> changed) : QObject(owner)
    {
        fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ < 0)
            return;
        if (!armClockSetTimer(fd_)) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, changed = std::move(changed)] {
            std::uint64_t expirations = 0;
            // ECANCELED: the clock moved. The timer stays cancelled until armed again.
            if (::read(fd_, &expirations, sizeof expirations) < 0 && errno != ECANCELED)
                return;
            armClockSetTimer(fd_);
            changed();
        });
    }
    ~ClockSetTimer() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_ = -1;
};

} // namespace

void WatchClockChanges(QObject* owner, std::function<void()> changed)
{
    new ClockSetTimer(owner, changed);
    // The zone: /etc/localtime is replaced, not written, when it changes, so
    // its folder is watched. A zone named by TZ cannot change under us.
    if (qEnvironmentVariableIsEmpty("TZ")) {
        auto* zone = new QFileSystemWatcher(owner);
        if (zone->addPath(QStringLiteral("/etc")))
            QObject::connect(zone, &QFileSystemWatcher::directoryChanged, owner, [changed] { changed(); });
    }
}

void HearClockChangesWhileHidden(QWidget&) {}

} // namespace zelvo::monthview
