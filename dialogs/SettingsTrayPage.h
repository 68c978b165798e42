// The settings window's tray page: whether the program lives in the system
// tray, and whether it starts with the desktop (in the tray, whatever the
// first switch says). Reminders come only while the program runs, so with
// reminders set and the start with the desktop off, the page says so.
#pragma once

#include "dialogs/SettingsPage.h"

class QCheckBox;
class QLabel;

namespace zelvo::dialogs {

class SettingsTrayPage : public SettingsPage {
    Q_OBJECT
public:
    explicit SettingsTrayPage(QWidget* parent);

    QString title() const override;
    void load(const zelvo::model::Settings& settings) override;
    void store(zelvo::model::Settings& settings) const override;

    // Whether any event or observance has a reminder; the page is told by
    // whoever knows the events, as the settings do not hold them.
    void SetRemindersSet(bool set);

private:
    void showReminderNote();

    bool remindersSet_ = false;
    QLabel* lblRemindersNote = nullptr;
    QCheckBox* chkTray = nullptr;
    QCheckBox* chkStartWithDesktop = nullptr;
};

} // namespace zelvo::dialogs
