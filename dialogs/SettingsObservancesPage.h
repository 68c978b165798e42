// The settings page of the observances: each can be switched on or off, and
// each can have a reminder of its days (kept with the events, not with the
// settings: whoever shows the page gives them and takes them back).
#pragma once

#include "dialogs/SettingsPage.h"
#include "model/Reminders.h"

#include <vector>

class QCheckBox;
class QComboBox;

namespace zelvo::dialogs {

class SettingsObservancesPage : public SettingsPage {
    Q_OBJECT
public:
    explicit SettingsObservancesPage(QWidget* parent);
    QString title() const override;
    void load(const zelvo::model::Settings& settings) override;
    void store(zelvo::model::Settings& settings) const override;

    // The observances' reminders as saved; ids the page does not show are
    // kept as they are. A reminder none of the choices names (one set in
    // another program's file) is shown as it is and kept unless changed.
    void SetReminders(const std::vector<zelvo::model::ObservanceAlarm>& reminders);
    bool RemindersGiven() const { return remindersGiven_; }
    // The reminders as chosen now: one for each observance that has one.
    std::vector<zelvo::model::ObservanceAlarm> Reminders() const;

    // chkObservance(i) and cboReminder(i), in the order of the Hijri year.
    std::vector<QCheckBox*> chkObservance;
    std::vector<QComboBox*> cboReminder;

private:
    std::vector<zelvo::model::ObservanceAlarm> others_; // ids no row shows
    bool remindersGiven_ = false;
};

// The reminders a row offers, in their order.
std::vector<zelvo::model::Reminder> ObservanceReminderChoices();

} // namespace zelvo::dialogs
