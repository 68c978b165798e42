#include "monthview/ClockNotices.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <windows.h>

namespace zelvo::monthview {

namespace {

// Windows tells every top-level window of a set clock, a changed zone and a
// resume from sleep.
class WindowsNotices : public QObject, public QAbstractNativeEventFilter {
public:
    WindowsNotices(QObject* owner, std::function<void()> changed) : QObject(owner), changed_(std::move(changed))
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
            QTimer::singleShot(0, this, [this] { changed_(); });
        return false;
    }

private:
    std::function<void()> changed_;
};

} // namespace

void WatchClockChanges(QObject* owner, std::function<void()> changed)
{
    if (QCoreApplication::instance())
        new WindowsNotices(owner, std::move(changed));
}

// A window not shown yet has no handle to be told until one is made.
void HearClockChangesWhileHidden(QWidget& window) { window.winId(); }

} // namespace zelvo::monthview
