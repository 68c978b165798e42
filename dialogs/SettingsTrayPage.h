// The settings window's tray page: whether the program lives in the system
// tray, and whether it starts with the desktop (in the tray, whatever the
// first switch says).
#pragma once

#include "dialogs/SettingsPage.h"

class QCheckBox;

namespace zelvo::dialogs {

class SettingsTrayPage : public SettingsPage {
    Q_OBJECT
public:
    explicit SettingsTrayPage(QWidget* parent);

    QString title() const override;
    void load(const zelvo::model::Settings& settings) override;
    void store(zelvo::model::Settings& settings) const override;

private:
    QCheckBox* chkTray = nullptr;
    QCheckBox* chkStartWithDesktop = nullptr;
};

} // namespace zelvo::dialogs
