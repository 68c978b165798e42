// The settings window's location page: the user's place, as a city of the
// time-zone database or as latitude and longitude, and whether the Hijri date
// turns at its sunset.
#pragma once

#include "dialogs/SettingsPage.h"
#include "model/Cities.h"
#include "ui/Controls.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;

namespace zelvo::dialogs {

class SettingsLocationPage : public SettingsPage {
    Q_OBJECT
public:
    // cities: the list to pick from, the time-zone database's by default.
    explicit SettingsLocationPage(QWidget* parent, std::vector<zelvo::model::City> cities = {});

    QString title() const override;
    void load(const zelvo::model::Settings& settings) override;
    void store(zelvo::model::Settings& settings) const override;
    QWidget* refused(QString& why) const override;

    // Controls, by name.
    ui::Label* lblCity = nullptr;
    QComboBox* cboCity = nullptr; // by name; none chosen when the place is no city's
    ui::Label* lblLatitude = nullptr;
    ui::TextBox* txtLatitude = nullptr; // degrees as typed, north positive
    ui::Label* lblLongitude = nullptr;
    ui::TextBox* txtLongitude = nullptr; // degrees as typed, east positive
    QCheckBox* chkTurnAtSunset = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Widens the city box to its longest city in the box's own face.
    void fitCityBox();
    // Chooses the city at the place typed, or none.
    void showCityOfPlace();
    // Writes a place into the boxes.
    void showPlace(const zelvo::sky::Place& place);
    // The place the boxes hold, where both read.
    std::optional<zelvo::sky::Place> typedPlace() const;

    std::vector<zelvo::model::City> cities_; // in the list's order
    // The last place written into the boxes, every digit, and its text: the
    // boxes show four decimals, and a place not typed over keeps the rest.
    zelvo::sky::Place shown_;
    QString shownText_[2];
    bool chosen_ = false; // the user picked a city or typed a place since load()
};

} // namespace zelvo::dialogs
