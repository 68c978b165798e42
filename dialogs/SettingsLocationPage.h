// The settings window's location page: the user's place, as a city of the
// time-zone database or as latitude and longitude, and whether the Hijri date
// turns at its sunset.
#pragma once

#include "dialogs/SettingsPage.h"
#include "model/Cities.h"
#include "ui/Controls.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

class SettingsLocationPage : public SettingsPage {
    Q_OBJECT
public:
    // cities: the list to pick from, the time-zone database's by default.
    explicit SettingsLocationPage(QWidget* parent, std::vector<zelvo::model::City> cities = {});

    QString title() const override;
    void load(const zelvo::model::Settings& settings) override;
    void store(zelvo::model::Settings& settings) const override;

    // Controls, by name.
    ui::Label* lblCity = nullptr;
    QComboBox* cboCity = nullptr; // by name; none chosen when the place is no city's
    ui::Label* lblLatitude = nullptr;
    QDoubleSpinBox* spnLatitude = nullptr; // degrees, north positive
    ui::Label* lblLongitude = nullptr;
    QDoubleSpinBox* spnLongitude = nullptr; // degrees, east positive
    QCheckBox* chkTurnAtSunset = nullptr;

private:
    // Chooses the city at the place shown, or none.
    void showCityOfPlace();

    std::vector<zelvo::model::City> cities_; // in the list's order
};
