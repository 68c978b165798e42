#include "dialogs/SettingsLocationPage.h"

#include "dialogs/ZoneList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using zelvo::model::Settings;

namespace {

constexpr int kDecimals = 4; // about 10 m: finer than a sunset can tell

// Two places the spin boxes show alike.
bool samePlace(const zelvo::sky::Place& a, const zelvo::sky::Place& b)
{
    const double step = 0.5 * std::pow(10.0, -kDecimals);
    return std::abs(a.latitude - b.latitude) <= step && std::abs(a.longitude - b.longitude) <= step;
}

} // namespace

SettingsLocationPage::SettingsLocationPage(QWidget* parent, std::vector<zelvo::model::City> cities)
    : SettingsPage(parent), cities_(cities.empty() ? ZoneCities() : std::move(cities))
{
    setObjectName(QStringLiteral("pgLocation"));
    std::stable_sort(cities_.begin(), cities_.end(),
                     [](const zelvo::model::City& a, const zelvo::model::City& b) { return a.name < b.name; });
    const auto label = [this](const char* name, ui::Place place, const QString& caption) {
        auto* l = new ui::Label(this, QString::fromLatin1(name), -1, place);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setCaption(caption);
        return l;
    };
    const auto note = [this](const char* name, ui::Place place, const QString& caption) {
        auto* l = new ui::Label(this, QString::fromLatin1(name), -1, place);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
        l->setCaption(caption);
        return l;
    };
    const auto degrees = [this](const char* name, ui::Place place, double limit, QLabel* label) {
        auto* box = new QDoubleSpinBox(this);
        ui::SetUpControl(box, QString::fromLatin1(name), -1, place);
        box->setRange(-limit, limit);
        box->setDecimals(kDecimals);
        box->setSuffix(QStringLiteral("°"));
        label->setBuddy(box);
        return box;
    };

    lblCity = label("lblCity", {120, 150, 2040, 315}, QStringLiteral("المدينة  City"));
    cboCity = new QComboBox(this);
    ui::SetUpControl(cboCity, QStringLiteral("cboCity"), -1, {2220, 120, 4080, 375});
    cboCity->setPlaceholderText(QStringLiteral("مكان آخر  Another place"));
    cboCity->setMaxVisibleItems(20);
    // As wide as the longest city and zone, so that the chosen one shows whole.
    cboCity->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblCity->setBuddy(cboCity);
    for (const zelvo::model::City& city : cities_)
        cboCity->addItem(QString::fromStdString(city.name + "  (" + city.zone + ")"));

    lblLatitude = label("lblLatitude", {120, 630, 2040, 315}, QStringLiteral("خط العرض  Latitude"));
    spnLatitude = degrees("spnLatitude", {2220, 600, 1560, 375}, 90, lblLatitude);
    lblLongitude = label("lblLongitude", {120, 1110, 2040, 315}, QStringLiteral("خط الطول  Longitude"));
    spnLongitude = degrees("spnLongitude", {2220, 1080, 1560, 375}, 180, lblLongitude);
    note("lblLocationNote", {120, 1560, 6180, 555},
         QStringLiteral("North and east are positive: Makkah is 21.4225, 39.8262. The time zone's city is the "
                        "default."));

    chkTurnAtSunset =
        new QCheckBox(QStringLiteral("يتغير التاريخ الهجري عند الغروب  The Hijri date turns at sunset"), this);
    ui::SetUpControl(chkTurnAtSunset, QStringLiteral("chkTurnAtSunset"), -1, {120, 2280, 6180, 375});
    note("lblSunsetNote", {420, 2670, 5880, 795},
         QStringLiteral("After sunset at this place, today's Hijri date is the next day's: the today mark, the tray "
                        "and Copy today's date say \"from sunset\"."));

    // A city fills in its place; a place typed by hand is no city's.
    connect(cboCity, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (row < 0 || row >= static_cast<int>(cities_.size()))
            return;
        const zelvo::sky::Place place = cities_[static_cast<std::size_t>(row)].place;
        const QSignalBlocker blockLatitude(spnLatitude);
        const QSignalBlocker blockLongitude(spnLongitude);
        spnLatitude->setValue(place.latitude);
        spnLongitude->setValue(place.longitude);
    });
    for (QDoubleSpinBox* box : {spnLatitude, spnLongitude})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { showCityOfPlace(); });

    setTabOrder(cboCity, spnLatitude);
    setTabOrder(spnLatitude, spnLongitude);
    setTabOrder(spnLongitude, chkTurnAtSunset);
}

QString SettingsLocationPage::title() const { return QStringLiteral("الموقع  Location"); }

void SettingsLocationPage::showCityOfPlace()
{
    const zelvo::sky::Place shown{spnLatitude->value(), spnLongitude->value()};
    const int current = cboCity->currentIndex();
    if (current >= 0 && samePlace(cities_[static_cast<std::size_t>(current)].place, shown))
        return;
    const auto found = std::find_if(cities_.begin(), cities_.end(),
                                    [&](const zelvo::model::City& c) { return samePlace(c.place, shown); });
    const QSignalBlocker block(cboCity);
    cboCity->setCurrentIndex(found == cities_.end() ? -1 : static_cast<int>(found - cities_.begin()));
}

void SettingsLocationPage::load(const Settings& settings)
{
    {
        const QSignalBlocker blockLatitude(spnLatitude);
        const QSignalBlocker blockLongitude(spnLongitude);
        spnLatitude->setValue(settings.place.latitude);
        spnLongitude->setValue(settings.place.longitude);
    }
    showCityOfPlace();
    chkTurnAtSunset->setChecked(settings.turnAtSunset);
}

void SettingsLocationPage::store(Settings& settings) const
{
    const zelvo::sky::Place shown{spnLatitude->value(), spnLongitude->value()};
    // Unchanged, the place keeps its every digit; the boxes round to four.
    if (!samePlace(settings.place, shown))
        settings.place = shown;
    settings.turnAtSunset = chkTurnAtSunset->isChecked();
}
