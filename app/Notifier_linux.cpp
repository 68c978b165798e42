// Linux desktops show notices through org.freedesktop.Notifications on the
// session bus, as freedesktop.org desktops define it: Notify with a
// "default" action, which the server invokes when the notice itself is
// clicked, and ActionInvoked saying which. No service on the bus, or a call
// that fails, leaves the message to the tray.
#include "app/Notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

#include <map>

Q_LOGGING_CATEGORY(lcNotifier, "zelvo.reminders", QtInfoMsg)

namespace zelvo::app {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Hears the server's signals; a slot each, as QDBusConnection::connect asks.
class NotificationSignals : public QObject {
    Q_OBJECT
public:
    std::function<void(uint id, const QString& action)> invoked;
    std::function<void(uint id)> closed;
public slots:
    void actionInvoked(uint id, const QString& action)
    {
        if (invoked)
            invoked(id, action);
    }
    void notificationClosed(uint id, uint /*reason*/)
    {
        if (closed)
            closed(id);
    }
};

} // namespace

struct Notifier::Private {
    NotificationSignals listener;
    std::map<uint, zelvo::DaySerial> shown; // the notices on screen, by the server's id
    bool listening = false;
};

Notifier::Notifier(std::function<QSystemTrayIcon*()> trayIcon, QObject* parent)
    : QObject(parent), d_(std::make_unique<Private>()), trayIcon_(std::move(trayIcon))
{
    d_->listener.invoked = [this](uint id, const QString& action) {
        const auto it = d_->shown.find(id);
        if (it == d_->shown.end() || action != QLatin1String("default"))
            return;
        const zelvo::DaySerial day = it->second;
        d_->shown.erase(it);
        emit Opened(day);
    };
    d_->listener.closed = [this](uint id) { d_->shown.erase(id); };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        d_->listening = bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), &d_->listener,
                                    SLOT(actionInvoked(uint, QString))) &&
                        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), &d_->listener,
                                    SLOT(notificationClosed(uint, uint)));
}

Notifier::~Notifier() = default;

void Notifier::Show(const QString& summary, const QString& body, zelvo::DaySerial day)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcNotifier) << "no session bus; the tray shows the reminder";
        showInTray(summary, body, day);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QStringLiteral("Zelvo Calendar") << uint(0) << QStringLiteral("zelvo-calendar") << summary << body
         << QStringList{QStringLiteral("default"), QStringLiteral("Open")} << QVariantMap{} << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, summary, body, day] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            qCDebug(lcNotifier) << "the notification service refused:" << reply.error().message();
            showInTray(summary, body, day);
            return;
        }
        d_->shown[reply.value()] = day;
    });
}

} // namespace zelvo::app

#include "Notifier_linux.moc"
