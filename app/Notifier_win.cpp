// Windows shows a program's notices as its tray icon's message (a balloon, or
// a toast on Windows 10 and later); a click on it comes back as messageClicked.
#include "app/Notifier.h"

namespace zelvo::app {

struct Notifier::Private {};

Notifier::Notifier(std::function<QSystemTrayIcon*()> trayIcon, QObject* parent)
    : QObject(parent), trayIcon_(std::move(trayIcon))
{
}

Notifier::~Notifier() = default;

void Notifier::Show(const QString& summary, const QString& body, zelvo::DaySerial day)
{
    showInTray(summary, body, day);
}

} // namespace zelvo::app
