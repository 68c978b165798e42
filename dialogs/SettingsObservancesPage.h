// The settings page of the observances: each can be switched on or off.
#pragma once

#include "dialogs/SettingsPage.h"

#include <vector>

class QCheckBox;

namespace zelvo::dialogs {

class SettingsObservancesPage : public SettingsPage {
    Q_OBJECT
public:
    explicit SettingsObservancesPage(QWidget* parent);
    QString title() const override;
    void load(const zelvo::model::Settings& settings) override;
    void store(zelvo::model::Settings& settings) const override;

    // chkObservance(i), in the order of the Hijri year.
    std::vector<QCheckBox*> chkObservance;
};

} // namespace zelvo::dialogs
