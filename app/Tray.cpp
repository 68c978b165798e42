#include "app/Tray.h"

#include "app/Autostart.h"
#include "model/Observances.h"
#include "monthview/ArabicCalendar.h"
#include "monthview/ClockNotices.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <map>

namespace zelvo::app {

namespace {

QString dayText(int day, Digits digits)
{
    QString text = QString::number(day);
    if (digits == Digits::ArabicIndic) {
        for (QChar& c : text)
            c = QChar(0x0660 + c.digitValue());
    }
    return text;
}

// A bold face narrow enough for two digits on 16 pixels; the Arabic faces
// after it hold the Arabic-Indic digits where it has none.
QFont numberFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("Arial")});
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// "09:30 Dentist" for an event at a time, the title alone for an all-day one.
QString eventLabel(const zelvo::model::Event& event, Digits digits)
{
    const QString title = QString::fromStdString(event.title);
    if (!event.minutes)
        return title;
    const QString time = QStringLiteral("%1:%2")
                             .arg(*event.minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(*event.minutes % 60, 2, 10, QLatin1Char('0'));
    return QString::fromStdString(zelvo::WithDigits(time.toStdString(), digits)) + QLatin1Char(' ') + title;
}

// A day's events as one list: the all-day ones first, then by their time.
QString eventList(std::vector<const zelvo::model::Event*> events, Digits digits)
{
    std::stable_sort(events.begin(), events.end(), [](const zelvo::model::Event* a, const zelvo::model::Event* b) {
        return a->minutes.value_or(-1) < b->minutes.value_or(-1);
    });
    QStringList labels;
    for (const zelvo::model::Event* event : events)
        labels << eventLabel(*event, digits);
    return labels.join(QStringLiteral(", "));
}

} // namespace

QString EventsToolTip(const std::vector<zelvo::model::Event>& events, const zelvo::model::Calendars& calendars,
                      zelvo::DaySerial today, Digits digits)
{
    // A year on holds the next day of every yearly event but one that skips
    // a missing day; Occurrences costs by the days found, not the span.
    constexpr std::int32_t kLookAhead = 366;
    std::vector<const zelvo::model::Event*> onToday;
    std::map<std::int32_t, std::vector<const zelvo::model::Event*>> coming; // by day
    for (const zelvo::model::Event& event : events) {
        std::vector<zelvo::DaySerial> days;
        try {
            days = zelvo::model::Occurrences(event, calendars, today, today + kLookAhead);
        } catch (const zelvo::CalendarError&) {
            continue; // the events window says what is wrong with it
        }
        auto day = days.begin();
        if (day != days.end() && *day == today) {
            onToday.push_back(&event);
            ++day;
        }
        if (day != days.end())
            coming[day->days()].push_back(&event);
    }
    QStringList lines;
    if (!onToday.empty())
        lines << QStringLiteral("Today's events: ") + eventList(onToday, digits);
    if (!coming.empty()) {
        const auto& [day, next] = *coming.begin();
        const std::int32_t away = day - today.days();
        const QString when = away == 1
                                 ? QStringLiteral("tomorrow")
                                 : QStringLiteral("in %1 days")
                                       .arg(QString::fromStdString(zelvo::WithDigits(std::to_string(away), digits)));
        lines << QStringLiteral("Next event: ") + eventList(next, digits) + QLatin1Char(' ') + when;
    }
    return lines.join(QLatin1Char('\n'));
}

QPixmap DrawDayPage(int day, int pixels, Digits digits)
{
    using namespace ui::look;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);

    // The page: light yellow as a day's cell, framed in the rule's olive, with
    // a teal binding across its top. Whole pixels, so that small sizes stay sharp.
    const int binding = std::max(3, pixels / 5);
    painter.fillRect(QRect(0, 0, pixels, pixels), ui::ColorFromBgr(kRuleColour));
    painter.fillRect(QRect(1, 1, pixels - 2, pixels - 2), ui::ColorFromBgr(kCellColour));
    painter.fillRect(QRect(0, 0, pixels, binding), ui::ColorFromBgr(kDayColour));
    if (pixels >= 22) {
        // Two rings of the binding, where there is room for them.
        const int ring = std::max(2, pixels / 11);
        for (const int x : {pixels / 4, pixels - pixels / 4 - ring})
            painter.fillRect(QRect(x, (binding - ring) / 2, ring, ring), ui::ColorFromBgr(kCellColour));
    }

    // The number fills what is left below the binding, less a pixel each side:
    // the largest size whose inked shape fits. Measured once large and scaled,
    // then stepped down where hinting makes it a pixel too big: every size
    // tried is a font engine loaded, and a full font cache keeps a timer
    // waking the program every ten seconds.
    const QString text = dayText(day, digits);
    const QRect room(1, binding + 1, pixels - 2, pixels - binding - 2);
    QFont font = numberFont();
    font.setPixelSize(100);
    QRect ink = QFontMetrics(font).tightBoundingRect(text);
    int size = static_cast<int>(100 * std::min(static_cast<double>(room.width()) / std::max(1, ink.width()),
                                               static_cast<double>(room.height()) / std::max(1, ink.height())));
    for (size = std::max(size, 6);; --size) {
        font.setPixelSize(size);
        ink = QFontMetrics(font).tightBoundingRect(text);
        if ((ink.width() <= room.width() && ink.height() <= room.height()) || size <= 6)
            break;
    }
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(ui::ColorFromBgr(kDayColour));
    // The inked shape's centre on the room's centre; ink is measured from the baseline origin.
    const QPoint origin(room.left() + (room.width() - ink.width()) / 2 - ink.left(),
                        room.top() + (room.height() - ink.height()) / 2 - ink.top());
    painter.drawText(origin, text);
    painter.end();
    return QPixmap::fromImage(image);
}

QIcon DayIcon(int day, Digits digits)
{
    QIcon icon;
    for (const int size : kTraySizes)
        icon.addPixmap(DrawDayPage(day, size, digits));
    return icon;
}

zelvo::model::NextObservanceSource ObservancesMarkedIn(const monthview::ArabicCalendar& window)
{
    return [w = QPointer<const monthview::ArabicCalendar>(&window)](
               zelvo::DaySerial day) -> std::optional<zelvo::model::ComingObservance> {
        if (!w)
            return std::nullopt;
        const auto next = zelvo::model::NextObservance(w->Model().calendars().hijri, day, w->Model().observances());
        if (!next || next->observances.empty())
            return std::nullopt;
        const zelvo::model::Observance* o = next->observances.front();
        // "Ramadan begins in 12 days" reads better than "First day of Ramadan begins".
        const std::string name = o->id == "ramadan-start" ? std::string("Ramadan") : std::string(o->english);
        std::string onTheDay;
        for (const zelvo::model::Observance* each : next->observances)
            onTheDay.append(onTheDay.empty() ? "" : ", ").append(each->english);
        return zelvo::model::ComingObservance{name, next->daysAway, onTheDay};
    };
}

// ---- Tray ----

Tray::Tray(monthview::ArabicCalendar& window, QObject* parent)
    : QObject(parent), window_(&window), windowMenu_(window.ContextMenu()), icon_(new QSystemTrayIcon(this)),
      menu_(std::make_unique<QMenu>()), shownOnce_(window.isVisible())
{
    icon_->setObjectName(QStringLiteral("sysTray"));
    menu_->setObjectName(QStringLiteral("mnuTray"));
    const auto action = [this](const char* name, const QString& text, void (Tray::*command)()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        ui::OnEvent(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return a;
    };
    actOpen_ = action("actOpen", QStringLiteral("فتح  Open"), &Tray::OpenWindow);
    actGotoToday_ = action("actGotoToday", QStringLiteral("اذهب إلى اليوم  Go to Today"), &Tray::GoToToday);
    actExit_ = action("actExit", QStringLiteral("خروج  Exit"), &Tray::Exit);
    fillMenu();
    icon_->setContextMenu(menu_.get());

    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            ui::RunHandler([this] { ToggleWindow(); });
    });
    connect(&window, &monthview::ArabicCalendar::TodayChanged, this, [this] { ui::RunHandler([this] { Refresh(); }); });
    // The close box puts the window away; Exit ends the program.
    window.SetCloseBoxHandler([this] {
        if (window_)
            window_->hide();
    });
    // Today's turn is heard through a window, even while this one is hidden.
    HearClockChangesWhileHidden(window);
    // The menu follows the window's: commands added later show here too.
    windowMenu_->installEventFilter(this);
    Refresh();
    icon_->show();
}

Tray::~Tray()
{
    if (window_)
        window_->SetCloseBoxHandler({});
    if (windowMenu_)
        windowMenu_->removeEventFilter(this);
}

void Tray::fillMenu()
{
    menu_->clear();
    menu_->addAction(actOpen_);
    menu_->addAction(actGotoToday_);
    // While the window is being destroyed its menu is a QMenu no more: the
    // cast then gives nothing and its last actions are left out.
    const auto* windowMenu = qobject_cast<const QMenu*>(windowMenu_.data());
    if (windowMenu && !windowMenu->actions().isEmpty()) {
        menu_->addSeparator();
        // The window's Today would be a second Go to Today, and one that
        // leaves a hidden window hidden.
        for (QAction* a : windowMenu->actions())
            if (a->objectName() != QLatin1String(monthview::ArabicCalendar::kTodayCommand))
                menu_->addAction(a);
    }
    menu_->addSeparator();
    menu_->addAction(actExit_);
}

bool Tray::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowMenu_.data() &&
        (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved))
        fillMenu();
    return false;
}

void Tray::SetNextObservance(zelvo::model::NextObservanceSource next)
{
    next_ = std::move(next);
    Refresh();
}

void Tray::SetEvents(EventStore* events)
{
    disconnect(eventsChanged_);
    events_ = events;
    // Read after the window is up, and changed by the events window or by
    // another program: the tooltip follows.
    if (events)
        eventsChanged_ = connect(events, &EventStore::changed, this, [this] { ui::RunHandler([this] { Refresh(); }); });
    Refresh();
}

void Tray::SetDigits(Digits digits)
{
    if (digits == digits_)
        return;
    digits_ = digits;
    Refresh();
}

void Tray::Refresh()
{
    if (!window_)
        return;
    // From sunset, where the Hijri date turns then, the icon's day is the next one.
    const zelvo::TodayInForce today{window_->Watch()->Today(), window_->Watch()->FromSunset()};
    const zelvo::model::Calendars& calendars = window_->Model().calendars();
    QString tip;
    int day = 0;
    try {
        tip = QString::fromStdString(zelvo::model::TodayToolTip(calendars, today, next_, digits_));
        day = calendars.hijri.fields(today.day).day;
        if (events_)
            if (const QString lines = EventsToolTip(events_->book().events, calendars, today.day, digits_);
                !lines.isEmpty())
                tip += QLatin1Char('\n') + lines;
    } catch (const zelvo::CalendarError& error) {
        // A clock far outside the calendars: the icon says so rather than lie.
        tip = QString::fromUtf8(error.what());
    }
    icon_->setIcon(day > 0 ? DayIcon(day, digits_) : QIcon(DrawDayPage(0, 32, digits_)));
    icon_->setToolTip(tip);
}

void Tray::OpenWindow()
{
    if (!window_)
        return;
    if (!shownOnce_) {
        shownOnce_ = true;
        window_->Show(); // loads and centres it the first time
    } else {
        window_->QWidget::show();
    }
    if (window_->isMinimized())
        window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

void Tray::ToggleWindow()
{
    if (window_ && window_->isVisible() && !window_->isMinimized())
        window_->hide();
    else
        OpenWindow();
}

void Tray::GoToToday()
{
    OpenWindow();
    if (window_)
        window_->cmdGotoToday_Click();
}

void Tray::Exit()
{
    if (window_)
        window_->Unload();
    else
        QCoreApplication::quit();
}

// ---- DesktopPresence ----

TrayHostWatcher::TrayHostWatcher()
{
    // Qt re-embeds its icons on that notice by itself; the window, and an
    // icon not made yet, are ours to mind. Qt sends it once it tracks the
    // tray, which QSystemTrayIcon::isSystemTrayAvailable() starts; Apply asks
    // that before it waits for a tray. The D-Bus (StatusNotifier) tray needs
    // no watching of ours: Qt 6 settles on it or on X11's once a run, at that
    // first question, so a StatusNotifier host coming later would not take
    // our icon anyway, while desktops that have one (KDE's xembedsniproxy)
    // also hold X11's tray selection. The native interface is a QObject (its
    // only base) whose class is declared in Qt's private headers only.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !qGuiApp->platformNativeInterface())
        return;
    auto* native = reinterpret_cast<QObject*>(qGuiApp->platformNativeInterface());
    connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(systemTrayWindowChanged(QScreen*)));
}

void TrayHostWatcher::systemTrayWindowChanged(QScreen*) { emit Changed(); }

DesktopPresence::DesktopPresence(monthview::ArabicCalendar& window, bool inTray)
    : window_(&window), startInTray_(inTray)
{
    QObject::connect(&watcher_, &TrayHostWatcher::Changed, &watcher_,
                     [this] { ui::RunHandler([this] { trayHostChanged(); }); });
}

void DesktopPresence::trayHostChanged()
{
    if (!window_)
        return;
    if (!tray_) {
        // The tray asked for was missing at start and has come up since, as
        // when the panel starts after the autostart entry at login. The
        // window the user was given stays open; its close box now hides it.
        if (trayAwaited_ && QSystemTrayIcon::isSystemTrayAvailable())
            showTray();
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Nothing left to click: the window is the only way back in.
        if (!window_->isVisible() || window_->isMinimized())
            tray_->OpenWindow();
        return;
    }
    // A tray again: Qt embeds the icon anew when it is shown; draw it afresh.
    tray_->Refresh();
}

void DesktopPresence::BringForward()
{
    if (!window_)
        return;
    if (tray_) {
        tray_->OpenWindow();
        return;
    }
    if (!window_->isVisible())
        window_->Show();
    if (window_->isMinimized())
        window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

DesktopPresence::~DesktopPresence() = default;

void DesktopPresence::showTray()
{
    trayAwaited_ = false;
    tray_ = std::make_unique<Tray>(*window_);
    tray_->SetNextObservance(next_);
    tray_->SetEvents(events_);
    QApplication::setQuitOnLastWindowClosed(false);
}

void DesktopPresence::SetNextObservance(zelvo::model::NextObservanceSource next)
{
    next_ = next;
    if (tray_)
        tray_->SetNextObservance(std::move(next));
}

void DesktopPresence::SetEvents(EventStore& events)
{
    events_ = &events;
    if (tray_)
        tray_->SetEvents(&events);
}

void DesktopPresence::Apply(const zelvo::model::Settings& settings)
{
    if (!window_)
        return;
    const bool first = !applied_;
    const bool trayChanged = first || settings.tray != traySetting_;
    applied_ = true;
    traySetting_ = settings.tray;

    if (trayChanged) {
        const bool wanted = settings.tray || (first && startInTray_);
        if (wanted && !tray_) {
            if (QSystemTrayIcon::isSystemTrayAvailable()) {
                showTray();
            } else {
                trayAwaited_ = true;
                QTimer::singleShot(0, [] {
                    ui::MsgBox(QStringLiteral("This desktop has no system tray, so the calendar opens as a window."));
                });
            }
        } else if (!wanted) {
            trayAwaited_ = false;
            if (tray_) {
                tray_.reset();
                QApplication::setQuitOnLastWindowClosed(true);
                if (!first && !window_->isVisible())
                    window_->Show();
            }
        }
    }
    if (tray_) {
        tray_->SetDigits(settings.digits);
        tray_->Refresh(); // the calendars may have changed the Hijri day
    }

    QString why;
    if (settings.startWithDesktop || StartsWithDesktop()) {
        if (!SetStartWithDesktop(settings.startWithDesktop, &why))
            QTimer::singleShot(0, [why] { ui::MsgBox(why); });
    }
}

} // namespace zelvo::app