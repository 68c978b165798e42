#include "dialogs/ZoneList.h"

#include <QFile>
#include <QTimeZone>

std::vector<zelvo::model::City> ReadZoneCities(const QString& systemTable)
{
    QFile file(systemTable);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.read(1 << 20);
        auto cities =
            zelvo::model::ParseZoneTable(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        if (!cities.empty())
            return cities;
    }
    return zelvo::model::ParseZoneTable(zelvo::model::BuiltInZoneTable());
}

const std::vector<zelvo::model::City>& ZoneCities()
{
    static const std::vector<zelvo::model::City> cities =
        ReadZoneCities(QStringLiteral("/usr/share/zoneinfo/zone1970.tab"));
    return cities;
}

std::optional<zelvo::model::City> SystemZoneCity()
{
    return zelvo::model::CityOfZone(ZoneCities(), QTimeZone::systemTimeZoneId().toStdString());
}

zelvo::sky::Place DefaultPlace()
{
    const auto city = SystemZoneCity();
    return city ? city->place : zelvo::model::kDefaultPlace;
}
