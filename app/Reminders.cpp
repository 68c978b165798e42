#include "app/Reminders.h"

#include "app/EventStore.h"
#include "app/Notifier.h"
#include "app/Tray.h"
#include "dialogs/SettingsObservancesPage.h"
#include "dialogs/SettingsTrayPage.h"
#include "dialogs/frmSettings.h"
#include "model/TodayText.h"
#include "monthview/ArabicCalendar.h"
#include "monthview/ClockNotices.h"
#include "ui/Runtime.h"
#include "ui/SaveFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTime>

#include <algorithm>

Q_LOGGING_CATEGORY(lcReminders, "zelvo.reminders", QtInfoMsg)

namespace zelvo::app {

namespace {

// QTimer counts in int milliseconds; a reminder further away is waited for in
// steps of this, each ending in a check that finds nothing yet and waits again.
constexpr std::int64_t kLongestWaitMs = 20LL * 24 * 3600 * 1000;
constexpr std::int64_t kJulianDayOf1970 = 2440588;

std::int64_t Now() { return QDateTime::currentSecsSinceEpoch(); }

// The instant of a local wall time; in a gap of summer time Qt moves it past the gap.
std::int64_t LocalToUtc(zelvo::DaySerial day, std::int32_t minute)
{
    const QDate date = QDate::fromJulianDay(kJulianDayOf1970 + day.days());
    return QDateTime(date, QTime(minute / 60, minute % 60)).toSecsSinceEpoch();
}

QString TitleOf(const zelvo::model::Due& due)
{
    if (due.observance)
        return QString::fromUtf8(due.observance->english.data(), qsizetype(due.observance->english.size())) +
               QStringLiteral(" - ") +
               QString::fromUtf8(due.observance->arabic.data(), qsizetype(due.observance->arabic.size()));
    return QString::fromStdString(due.title);
}

} // namespace

Reminders::Reminders(monthview::ArabicCalendar& window, DesktopPresence& presence, EventStore& events,
                     const zelvo::model::Settings& settings, QObject* parent)
    : QObject(parent), window_(window), presence_(presence), events_(events)
{
    notifier_ = new Notifier(
        [this]() -> QSystemTrayIcon* {
            const Tray* tray = presence_.CurrentTray();
            return tray ? tray->Icon() : nullptr;
        },
        this);
    connect(notifier_, &Notifier::Opened, this, [this](zelvo::DaySerial day) {
        window_.GoToDay(day);
        presence_.BringForward();
    });
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer); // a coarse timer may be 5% late: minutes, an hour away
    connect(&timer_, &QTimer::timeout, this, &Reminders::Check);
    connect(&events_, &EventStore::changed, this, &Reminders::Check);
    // The clock set, the zone changed, a wake from sleep: the timer's own clock
    // stood still or no longer matches the wall clock.
    monthview::WatchClockChanges(this, [this] { Check(); });
    QCoreApplication::instance()->installEventFilter(this);
    delivered_ = readDelivered();
    settings_ = settings;
    // What came due while the program was off comes once the event loop runs.
    QTimer::singleShot(0, this, &Reminders::Check);
}

Reminders::~Reminders() = default;

QString Reminders::DeliveredPath(const QString& eventsPath)
{
    return QFileInfo(eventsPath).absoluteDir().filePath(QFileInfo(eventsPath).fileName() + QStringLiteral(".reminded"));
}

bool Reminders::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return QObject::eventFilter(watched, event);
    if (auto* page = qobject_cast<dialogs::SettingsTrayPage*>(watched))
        page->SetRemindersSet(zelvo::model::AnyReminderSet(sources()));
    if (auto* page = qobject_cast<dialogs::SettingsObservancesPage*>(watched); page && !page->RemindersGiven())
        giveObservanceReminders(*page);
    return QObject::eventFilter(watched, event);
}

void Reminders::giveObservanceReminders(dialogs::SettingsObservancesPage& page)
{
    sources(); // the book's, as they are now
    page.SetReminders(alarms_);
    auto* form = qobject_cast<dialogs::frmSettings*>(page.window());
    if (!form)
        return;
    // OK keeps the chosen reminders with the events; Cancel leaves them.
    connect(form, &dialogs::frmSettings::Accepted, this, [this, page = QPointer(&page)] {
        if (!page)
            return;
        std::vector<ics::ObservanceReminder> chosen;
        for (const auto& alarm : page->Reminders())
            chosen.push_back({alarm.id, alarm.reminder});
        if (chosen == events_.book().observances)
            return;
        const QString why = events_.update([&chosen](ics::EventsBook& book) { book.observances = chosen; },
                                           window_.Model().calendars());
        if (!why.isEmpty())
            ui::MsgBox(why);
    });
}

void Reminders::SetSettings(const zelvo::model::Settings& settings)
{
    settings_ = settings;
    Check();
}

zelvo::model::ReminderSources Reminders::sources()
{
    alarms_.clear(); // the sources see them, not the book's own type
    for (const auto& o : events_.book().observances)
        alarms_.push_back({o.id, o.reminder});
    zelvo::model::ReminderSources s;
    s.events = events_.book().events;
    s.observances = alarms_;
    s.on = settings_.observancesOn();
    s.calendars = window_.Model().calendars();
    s.place = settings_.place;
    s.localToUtc = LocalToUtc;
    return s;
}

void Reminders::Check()
{
    const std::int64_t now = Now();
    if (!delivered_) {
        // The first run: nothing was missed, as nothing was asked for before.
        keepDelivered(now);
    } else if (now > *delivered_) {
        const auto due = zelvo::model::RemindersBetween(sources(), *delivered_, now);
        deliver(due);
        keepDelivered(now);
    }
    // A clock set back keeps the instant reached: what came up to it never comes again.
    arm(now);
}

void Reminders::deliver(const std::vector<zelvo::model::Due>& due)
{
    if (due.empty())
        return;
    const auto& calendars = window_.Model().calendars();
    const auto dayText = [&](zelvo::DaySerial day) {
        return QString::fromStdString(zelvo::model::BothDates(calendars, day, settings_.digits));
    };
    qCDebug(lcReminders) << due.size() << "reminder(s) due";
    if (due.size() == 1) {
        notifier_->Show(TitleOf(due[0]), dayText(due[0].day), due[0].day);
        return;
    }
    // Several at once (missed while off or asleep, or due together): one notice.
    QStringList lines;
    for (const auto& d : due)
        lines << TitleOf(d) + QStringLiteral(": ") + dayText(d.day);
    notifier_->Show(QStringLiteral("%1 reminders").arg(due.size()), lines.join(QLatin1Char('\n')), due.front().day);
}

void Reminders::arm(std::int64_t now)
{
    timer_.stop();
    next_ = zelvo::model::NextReminder(sources(), std::max(now, delivered_.value_or(now)));
    if (!next_)
        return;
    const std::int64_t ms = std::clamp<std::int64_t>((next_->at - now) * 1000, 0, kLongestWaitMs);
    timer_.start(std::chrono::milliseconds(ms));
}

std::optional<std::int64_t> Reminders::readDelivered() const
{
    QFile file(DeliveredPath(events_.path()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 at = QString::fromLatin1(file.read(64)).trimmed().toLongLong(&ok);
    if (!ok) {
        qCDebug(lcReminders) << "unreadable" << file.fileName() << "taken as a first run";
        return std::nullopt;
    }
    return at;
}

void Reminders::keepDelivered(std::int64_t at)
{
    delivered_ = std::max(at, delivered_.value_or(at));
    const QString why = ui::SaveWhole(DeliveredPath(events_.path()), QByteArray::number(*delivered_) + '\n');
    // In memory it still holds for this run; only a restart could repeat a reminder.
    if (!why.isEmpty())
        qCWarning(lcReminders) << "could not keep the reminders' last instant:" << why;
}

} // namespace zelvo::app
