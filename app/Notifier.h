// A reminder shown the way the desktop shows notices: on Linux through the
// freedesktop.org notification service over D-Bus, on Windows as the tray's
// message. Where the service is absent or refuses, the tray's message (the
// tray's own icon, or one shown for the message alone). A click on the
// notice asks for the window on the day it reminds of.
#pragma once

#include "calendar/DaySerial.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace zelvo::app {

class Notifier : public QObject {
    Q_OBJECT
public:
    // `trayIcon` gives the tray's icon when the program is in the tray, else null.
    explicit Notifier(std::function<QSystemTrayIcon*()> trayIcon, QObject* parent = nullptr);
    ~Notifier() override;

    // Shows one notice; `day` is the day a click on it opens.
    void Show(const QString& summary, const QString& body, zelvo::DaySerial day);

signals:
    // The user clicked a notice of this day.
    void Opened(zelvo::DaySerial day);

private slots:
    void trayMessageClicked();

private:
    // The tray's message, for a desktop without the notification service.
    void showInTray(const QString& summary, const QString& body, zelvo::DaySerial day);

    struct Private;
    std::unique_ptr<Private> d_;
    std::function<QSystemTrayIcon*()> trayIcon_;
    QSystemTrayIcon* ownIcon_ = nullptr; // shown for a message while there is no tray icon
    zelvo::DaySerial trayDay_;           // the day of the tray's last message
};

} // namespace zelvo::app
