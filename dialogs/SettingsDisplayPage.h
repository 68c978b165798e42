// The settings window's display page: the digits every number is shown in,
// and the day each week of the grid starts on.
#pragma once

#include "dialogs/SettingsPage.h"
#include "ui/Controls.h"

class QComboBox;

namespace zelvo::dialogs {

class SettingsDisplayPage : public SettingsPage {
    Q_OBJECT
public:
    explicit SettingsDisplayPage(QWidget* parent = nullptr);

    QString title() const override;
    void load(const zelvo::model::Settings& settings) override;
    void store(zelvo::model::Settings& settings) const override;

    // Controls, by name.
    ui::Label* lblDigits = nullptr;
    QComboBox* cboDigits = nullptr;
    ui::Label* lblFirstDay = nullptr;
    QComboBox* cboFirstDay = nullptr;
};

} // namespace zelvo::dialogs
