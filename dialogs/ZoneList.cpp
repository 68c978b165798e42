#include "dialogs/ZoneList.h"

#include <QFile>
#include <QTimeZone>

namespace zelvo::dialogs {

namespace {

const QString kZoneInfo = QStringLiteral("/usr/share/zoneinfo");

// The file's text, or nothing where it cannot be read.
QByteArray ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4 << 20); // tzdata.zi is about 110 kB
}

std::string_view View(const QByteArray& text)
{
    return std::string_view(text.constData(), static_cast<std::size_t>(text.size()));
}

// A table of the folder, or the program's copy where it is missing or empty.
std::vector<zelvo::model::City> Table(const QString& path, std::string_view builtIn)
{
    auto cities = zelvo::model::ParseZoneTable(View(ReadText(path)));
    return cities.empty() ? zelvo::model::ParseZoneTable(builtIn) : cities;
}

} // namespace

std::vector<zelvo::model::City> ReadZoneCities(const QString& folder)
{
    return zelvo::model::MergeZoneTables(
        Table(folder + QStringLiteral("/zone1970.tab"), zelvo::model::BuiltInZoneTable()),
        Table(folder + QStringLiteral("/zone.tab"), zelvo::model::BuiltInZoneTab()));
}

zelvo::model::ZoneLinks ReadZoneLinks(const QString& folder)
{
    auto links = zelvo::model::ParseZoneLinks(View(ReadText(folder + QStringLiteral("/tzdata.zi"))));
    return links.empty() ? zelvo::model::BuiltInLinks() : links;
}

const std::vector<zelvo::model::City>& ZoneCities()
{
    static const std::vector<zelvo::model::City> cities = ReadZoneCities(kZoneInfo);
    return cities;
}

std::optional<zelvo::model::City> CityOfZoneIn(const QString& folder, std::string_view zone)
{
    // Looked up at every start: the zone's line is found in the tables' text,
    // without building the list the Location page shows.
    const QByteArray zone1970 = ReadText(folder + QStringLiteral("/zone1970.tab"));
    const QByteArray zoneTab = ReadText(folder + QStringLiteral("/zone.tab"));
    const std::string_view tables[] = {
        zone1970.isEmpty() ? zelvo::model::BuiltInZoneTable() : View(zone1970),
        zoneTab.isEmpty() ? zelvo::model::BuiltInZoneTab() : View(zoneTab),
    };
    QByteArray links; // read only for a zone the tables do not name
    std::string name(zone);
    for (int step = 0; step < 8; ++step) { // a loop in bad data ends
        for (const std::string_view table : tables)
            if (auto city = zelvo::model::FindZoneCity(table, name))
                return city;
        if (step == 0)
            links = ReadText(folder + QStringLiteral("/tzdata.zi"));
        auto target = zelvo::model::FindZoneLink(View(links), name);
        if (!target && links.isEmpty())
            target = zelvo::model::FindZoneLink(zelvo::model::BuiltInZoneLinks(), name);
        if (!target)
            return std::nullopt;
        name = *target;
    }
    return std::nullopt;
}

std::optional<zelvo::model::City> SystemZoneCity()
{
    return CityOfZoneIn(kZoneInfo, QTimeZone::systemTimeZoneId().toStdString());
}

zelvo::sky::Place DefaultPlace()
{
    const auto city = SystemZoneCity();
    return city ? city->place : zelvo::model::kDefaultPlace;
}

} // namespace zelvo::dialogs
