#include "app/Notifier.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>

namespace zelvo::app {

namespace {
// How long the tray shows a message; an icon shown for it alone goes after.
constexpr int kMessageMs = 15000;
} // namespace

void Notifier::showInTray(const QString& summary, const QString& body, zelvo::DaySerial day)
{
    trayDay_ = day;
    QSystemTrayIcon* icon = trayIcon_ ? trayIcon_() : nullptr;
    if (!icon) {
        // Not in the tray: an icon of our own carries the message and goes after it.
        if (!ownIcon_) {
            ownIcon_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
            ownIcon_->setToolTip(QApplication::applicationName());
        }
        icon = ownIcon_;
        ownIcon_->show();
        QTimer::singleShot(kMessageMs + 1000, ownIcon_, [this] { ownIcon_->hide(); });
    }
    connect(icon, &QSystemTrayIcon::messageClicked, this, &Notifier::trayMessageClicked, Qt::UniqueConnection);
    icon->showMessage(summary, body, QSystemTrayIcon::Information, kMessageMs);
}

void Notifier::trayMessageClicked()
{
    if (ownIcon_)
        ownIcon_->hide();
    emit Opened(trayDay_);
}

} // namespace zelvo::app
