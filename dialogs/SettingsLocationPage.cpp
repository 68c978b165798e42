#include "dialogs/SettingsLocationPage.h"

#include "dialogs/ZoneList.h"
#include "ui/Runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace zelvo::dialogs {

using zelvo::model::Settings;

namespace {

constexpr int kDecimals = 4;        // about 10 m: finer than a sunset can tell
constexpr int kCityBoxTwips = 4080; // the city box's width at the least

// Two places the boxes show alike.
bool samePlace(const zelvo::sky::Place& a, const zelvo::sky::Place& b)
{
    const double step = 0.5 * std::pow(10.0, -kDecimals);
    return std::abs(a.latitude - b.latitude) <= step && std::abs(a.longitude - b.longitude) <= step;
}

// "21.4225", "-58.45", "0": four decimals at most, no trailing zeros.
QString degreesText(double value)
{
    QString text = QString::number(value, 'f', kDecimals);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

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
    // Text boxes rather than spin boxes: a spin box's validator drops what it
    // cannot take (95 in a box of -90..90 became 9) and reads Western digits
    // alone. What is typed stays as typed until OK reads it.
    const auto degrees = [this](const char* name, ui::Place place, QLabel* label) {
        auto* box = new ui::TextBox(this, QString::fromLatin1(name), -1, place, 24);
        label->setBuddy(box);
        return box;
    };

    lblCity = label("lblCity", {120, 150, 2040, 315}, QStringLiteral("المدينة  City"));
    cboCity = new QComboBox(this);
    ui::SetUpControl(cboCity, QStringLiteral("cboCity"), -1, {2220, 120, kCityBoxTwips, 375});
    cboCity->setPlaceholderText(QStringLiteral("مكان آخر  Another place"));
    cboCity->setMaxVisibleItems(20);
    lblCity->setBuddy(cboCity);
    // Each city in English and Arabic; its zone (which says its country)
    // in its tip and as its data.
    for (const zelvo::model::City& city : cities_) {
        const QString zone = qs(city.zone);
        cboCity->addItem(city.arabicName.empty() ? qs(city.name) : qs(city.name + "  " + city.arabicName), zone);
        cboCity->setItemData(cboCity->count() - 1, zone, Qt::ToolTipRole);
    }
    fitCityBox();

    lblLatitude = label("lblLatitude", {120, 630, 2040, 315}, QStringLiteral("خط العرض  Latitude"));
    txtLatitude = degrees("txtLatitude", {2220, 600, 1560, 375}, lblLatitude);
    lblLongitude = label("lblLongitude", {120, 1110, 2040, 315}, QStringLiteral("خط الطول  Longitude"));
    txtLongitude = degrees("txtLongitude", {2220, 1080, 1560, 375}, lblLongitude);
    note("lblLocationNote", {120, 1560, 6180, 555},
         QStringLiteral("Degrees, north and east positive: Makkah is 21.4225, 39.8262. The time zone's city is the "
                        "default."));

    chkTurnAtSunset =
        new QCheckBox(QStringLiteral("يتغير التاريخ الهجري عند الغروب  The Hijri date turns at sunset"), this);
    ui::SetUpControl(chkTurnAtSunset, QStringLiteral("chkTurnAtSunset"), -1, {120, 2280, 6180, 375});
    note("lblSunsetNote", {420, 2670, 5880, 795},
         QStringLiteral("After sunset at this place, today's Hijri date is the next day's: the today mark, the tray "
                        "and Copy today's date say \"from sunset\"."));

    // A city fills in its place; a place typed by hand is no city's.
    // Either is the user choosing a place; the list following the boxes is not.
    connect(cboCity, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(cities_.size())) {
            showPlace(cities_[static_cast<std::size_t>(row)].place);
            chosen_ = true;
        }
    });
    for (ui::TextBox* box : {txtLatitude, txtLongitude})
        connect(box, &QLineEdit::textEdited, this, [this] {
            showCityOfPlace();
            chosen_ = true;
        });

    setTabOrder(cboCity, txtLatitude);
    setTabOrder(txtLatitude, txtLongitude);
    setTabOrder(txtLongitude, chkTurnAtSunset);
}

void SettingsLocationPage::fitCityBox()
{
    // The designed width fits the longest city in Liberation Sans with little
    // to spare; other faces (DejaVu Sans, a bold face, the user's own) are
    // wider. Measured in the face the box gets, it grows to the right, where
    // the page has room.
    int longest = 0;
    const QFontMetrics metrics = cboCity->fontMetrics();
    for (int i = 0; i < cboCity->count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(cboCity->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(cboCity);
    option.editable = cboCity->isEditable();
    option.rect = QRect(0, 0, ui::TwipsToPixels(kCityBoxTwips), cboCity->height());
    const QRect field =
        cboCity->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, cboCity);
    // The style draws the text a pixel in from either side of its field.
    const int missing = longest + 2 - field.width();
    cboCity->resize(option.rect.width() + std::max(0, missing), cboCity->height());
}

void SettingsLocationPage::changeEvent(QEvent* event)
{
    SettingsPage::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitCityBox();
}

QString SettingsLocationPage::title() const { return QStringLiteral("الموقع  Location"); }

void SettingsLocationPage::showPlace(const zelvo::sky::Place& place)
{
    shown_ = place;
    shownText_[0] = degreesText(place.latitude);
    shownText_[1] = degreesText(place.longitude);
    txtLatitude->setText(shownText_[0]);
    txtLongitude->setText(shownText_[1]);
}

std::optional<zelvo::sky::Place> SettingsLocationPage::typedPlace() const
{
    // Untouched, the place keeps every digit it had.
    if (txtLatitude->text() == shownText_[0] && txtLongitude->text() == shownText_[1])
        return shown_;
    const auto latitude = zelvo::model::ReadDegrees(txtLatitude->text().toStdString(), zelvo::model::Axis::Latitude);
    const auto longitude = zelvo::model::ReadDegrees(txtLongitude->text().toStdString(), zelvo::model::Axis::Longitude);
    if (!latitude.degrees || !longitude.degrees)
        return std::nullopt;
    return zelvo::sky::Place{*latitude.degrees, *longitude.degrees};
}

void SettingsLocationPage::showCityOfPlace()
{
    const auto typed = typedPlace();
    const int current = cboCity->currentIndex();
    if (typed && current >= 0 && samePlace(cities_[static_cast<std::size_t>(current)].place, *typed))
        return;
    const auto found = typed ? std::find_if(cities_.begin(), cities_.end(),
                                            [&](const zelvo::model::City& c) { return samePlace(c.place, *typed); })
                             : cities_.end();
    const QSignalBlocker block(cboCity);
    cboCity->setCurrentIndex(found == cities_.end() ? -1 : static_cast<int>(found - cities_.begin()));
}

void SettingsLocationPage::load(const Settings& settings)
{
    showPlace(settings.place);
    showCityOfPlace();
    chosen_ = false;
    chkTurnAtSunset->setChecked(settings.turnAtSunset);
}

QWidget* SettingsLocationPage::refused(QString& why) const
{
    for (ui::TextBox* box : {txtLatitude, txtLongitude}) {
        const auto axis = box == txtLatitude ? zelvo::model::Axis::Latitude : zelvo::model::Axis::Longitude;
        const auto reading = zelvo::model::ReadDegrees(box->text().toStdString(), axis);
        if (!reading.degrees) {
            why = qs(reading.error);
            return box;
        }
    }
    return nullptr;
}

void SettingsLocationPage::store(Settings& settings) const
{
    // OK asks refused() first; a box that does not read keeps the saved place.
    // A place untouched stays the time zone's default and is not saved as the user's.
    if (const auto typed = typedPlace(); typed && chosen_) {
        settings.place = *typed;
        settings.placeChosen = true;
    }
    settings.turnAtSunset = chkTurnAtSunset->isChecked();
}

} // namespace zelvo::dialogs
