// The program in the system tray: an icon drawn at run time with today's
// Hijri day on a small page, a tooltip with both dates and the next
// observance, today's events and the next one, a click that shows or hides
// the window, and a menu holding the window's own commands between Open, Go
// to Today and Exit.
#pragma once

#include "app/EventStore.h"
#include "model/Events.h"
#include "model/Settings.h"
#include "model/TodayText.h"

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <memory>
#include <vector>

namespace zelvo::monthview {
class ArabicCalendar;
}
class QAction;
class QMenu;
class QScreen;
class QSystemTrayIcon;

namespace zelvo::app {

using Digits = zelvo::model::Settings::Digits;

// The sizes trays ask for, in pixels; the page is drawn for each, not scaled.
inline constexpr int kTraySizes[] = {16, 22, 24, 32, 48, 64};

// Today's Hijri day number on a small page, `pixels` square, in the design's
// colours; the number as large as the page leaves room for.
QPixmap DrawDayPage(int day, int pixels, Digits digits = Digits::Western);
QIcon DayIcon(int day, Digits digits = Digits::Western);

// The next observance after a day among those the window marks, named for the
// tray: "Ramadan begins in 12 days", and on the day "First day of Ramadan".
zelvo::model::NextObservanceSource ObservancesMarkedIn(const monthview::ArabicCalendar& window);

// The tooltip's lines for the user's events: "Today's events: 09:30 Dentist,
// Birthday", then "Next event: Meeting in 3 days" ("tomorrow"), the first day
// after today that any event falls on, looked for up to a year on. A line
// with nothing to say is left out; an event that cannot be taken is passed
// over. Times and counts in `digits`.
QString EventsToolTip(const std::vector<zelvo::model::Event>& events, const zelvo::model::Calendars& calendars,
                      zelvo::DaySerial today, Digits digits = Digits::Western);

class Tray : public QObject {
    Q_OBJECT
public:
    // Shows the icon at once; the window stays as it is.
    explicit Tray(monthview::ArabicCalendar& window, QObject* parent = nullptr);
    ~Tray() override;

    // Where the tooltip's next observance comes from; none leaves the line out.
    void SetNextObservance(zelvo::model::NextObservanceSource next);
    // The user's events, named in the tooltip and followed as they change;
    // none leaves them out.
    void SetEvents(EventStore* events);
    void SetDigits(Digits digits);
    // Draws the icon and writes the tooltip for today again: after a day
    // turns, and after the settings change.
    void Refresh();

    QSystemTrayIcon* Icon() const { return icon_; }
    QMenu* Menu() const { return menu_.get(); }

    // What a click on the icon does: shows the window, or hides it when shown.
    void ToggleWindow();
    void OpenWindow();
    void GoToToday();
    void Exit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillMenu();

    QPointer<monthview::ArabicCalendar> window_;
    // The window's menu, held as a plain object: it sends its last events
    // while being destroyed, when it may not be taken for a QMenu.
    QPointer<QObject> windowMenu_;
    QSystemTrayIcon* icon_ = nullptr;
    std::unique_ptr<QMenu> menu_;
    QAction* actOpen_ = nullptr;
    QAction* actGotoToday_ = nullptr;
    QAction* actExit_ = nullptr;
    zelvo::model::NextObservanceSource next_;
    QPointer<EventStore> events_;
    QMetaObject::Connection eventsChanged_;
    Digits digits_ = Digits::Western;
    bool shownOnce_ = false;
};

// Tells when the desktop's tray comes or goes, also a first tray where there
// was none at start. X11 says so through the xcb platform's native interface,
// by a signal named in text only: Qt watches the tray's selection for us (its
// MANAGER notice on the root window, the tray window's destruction), so there
// is nothing to poll.
class TrayHostWatcher : public QObject {
    Q_OBJECT
public:
    TrayHostWatcher();
signals:
    void Changed();
private slots:
    void systemTrayWindowChanged(QScreen* screen);
};

// How the program sits on the desktop, as the settings and the command line
// say: a window, or an icon in the tray with the window a click away; and
// whether it starts with the desktop.
class DesktopPresence {
public:
    // inTray: --tray was given, so this run starts in the tray whatever the settings say.
    DesktopPresence(monthview::ArabicCalendar& window, bool inTray);
    ~DesktopPresence();

    // At start-up, before the window is shown, and after every change of the
    // settings. The tray comes or goes only when asked for or when its setting
    // changed; where the desktop has no tray the user is told and the window
    // opens, and the icon follows once a tray comes up. The autostart entry
    // is written or removed to match.
    void Apply(const zelvo::model::Settings& settings);
    // True while the program lives in the tray.
    bool InTray() const { return tray_ != nullptr; }
    // Shows the window, raised and active: for a second start of the program.
    void BringForward();
    Tray* CurrentTray() const { return tray_.get(); }
    void SetNextObservance(zelvo::model::NextObservanceSource next);
    void SetEvents(EventStore& events);

private:
    // The desktop's tray went away or came back: a hidden window comes back
    // with the tray gone; the icon returns with the tray, or appears for the
    // first time when the tray was asked for before there was one.
    void trayHostChanged();
    void showTray();

    QPointer<monthview::ArabicCalendar> window_;
    TrayHostWatcher watcher_;
    bool startInTray_;
    bool applied_ = false;
    bool traySetting_ = false;
    // The tray was asked for while the desktop had none: it is shown when one comes up.
    bool trayAwaited_ = false;
    zelvo::model::NextObservanceSource next_;
    QPointer<EventStore> events_;
    std::unique_ptr<Tray> tray_;
};

} // namespace zelvo::app