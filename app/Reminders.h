// Reminders delivered while the program runs: one timer to the next reminder
// due, set again whenever what it depends on changes (the events, the
// settings, the clock, a wake from sleep). Each delivery keeps the instant it
// reached, so a reminder never comes twice, and one due while the program was
// off or the machine asleep comes once at the next start or wake; several
// due together come as one notice.
#pragma once

#include "model/Reminders.h"
#include "model/Settings.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvo::monthview {
class ArabicCalendar;
}

namespace zelvo::dialogs {
class SettingsObservancesPage;
}

namespace zelvo::app {

class DesktopPresence;
class EventStore;
class Notifier;

class Reminders : public QObject {
    Q_OBJECT
public:
    // Delivers at once what came due since the last run (nothing on the very
    // first run), then arms the timer. A click on a notice opens the window
    // on its day.
    Reminders(monthview::ArabicCalendar& window, DesktopPresence& presence, EventStore& events,
              const zelvo::model::Settings& settings, QObject* parent = nullptr);
    ~Reminders() override;

    // The settings changed: the calendars, the place, the observances switched on.
    void SetSettings(const zelvo::model::Settings& settings);
    // Delivers what is due by now and arms the timer for the next one.
    void Check();

    // Where the instant delivered up to is kept: a small file beside the
    // events, so that it goes with them (ZELVO_EVENTS_FILE moves both) and is
    // written without rewriting the settings the user edits.
    static QString DeliveredPath(const QString& eventsPath);
    // The next reminder the timer waits for, if any.
    const std::optional<zelvo::model::Due>& Next() const { return next_; }

protected:
    // The settings window's tray page, when shown, is told whether any
    // reminder is set, and its observances page is given the observances'
    // reminders: the settings it edits do not hold the events.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The book's events and observance reminders, with the settings in force.
    zelvo::model::ReminderSources sources();
    void giveObservanceReminders(dialogs::SettingsObservancesPage& page);
    void deliver(const std::vector<zelvo::model::Due>& due);
    void arm(std::int64_t now);
    std::optional<std::int64_t> readDelivered() const;
    void keepDelivered(std::int64_t at);

    monthview::ArabicCalendar& window_;
    DesktopPresence& presence_;
    EventStore& events_;
    zelvo::model::Settings settings_;
    std::vector<zelvo::model::ObservanceAlarm> alarms_;
    Notifier* notifier_ = nullptr;
    QTimer timer_;
    std::optional<std::int64_t> delivered_; // reminders due up to this instant came
    std::optional<zelvo::model::Due> next_;
};

} // namespace zelvo::app
