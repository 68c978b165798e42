// Places: ISO 6709 points as the time-zone database writes them, the lines of
// its zone table, the program's own copy of it, and the decimal degrees of the
// command line with their refusals.
#include "model/Cities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace {

using zelvo::model::City;
using zelvo::sky::Place;

constexpr double kSecond = 1.0 / 3600;

TEST(Iso6709, DegreesMinutesAndSecondsEitherSideOfTheEquatorAndGreenwich)
{
    const struct {
        const char* text;
        std::optional<Place> place;
    } cases[] = {
        {"+2438+04643", Place{24 + 38 / 60.0, 46 + 43 / 60.0}},                        // Riyadh
        {"+4230+00131", Place{42.5, 1 + 31 / 60.0}},                                   // Andorra: a longitude under 10
        {"-3352+15113", Place{-(33 + 52 / 60.0), 151 + 13 / 60.0}},                    // Sydney: south
        {"+404251-0740023", Place{40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0)}}, // New York: seconds, west
        {"-720041+0023206", Place{-(72 + 41 / 3600.0), 2 + 32 / 60.0 + 6 / 3600.0}},   // Troll
        {"-1350-17144", Place{-(13 + 50 / 60.0), -(171 + 44 / 60.0)}},                 // Apia: south and west
        {"+0000+00000", Place{0, 0}},
        {"+90-180", Place{90, -180}},                                     // degrees alone, the extremes
        {"+21.4225+039.8262", Place{21.4225, 39.8262}},                   // decimal degrees
        {"+2125.35+03949.572", Place{21 + 25.35 / 60, 39 + 49.572 / 60}}, // decimal minutes
        {"+2438+04643/", Place{24 + 38 / 60.0, 46 + 43 / 60.0}},          // ISO 6709's terminator
        // Refused: no sign, a unit short or over, minutes or seconds of 60,
        // off the globe, something after, nothing.
        {"2438+04643", std::nullopt},
        {"+2438", std::nullopt},
        {"+243+04643", std::nullopt},
        {"+2438+0464", std::nullopt},
        {"+2460+04643", std::nullopt},
        {"+243860+0464300", std::nullopt},
        {"+9100+00000", std::nullopt},
        {"+0000+18100", std::nullopt},
        {"+2438+04643 ", std::nullopt},
        {"+2438.+04643", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto place = zelvo::model::ParseIso6709(c.text);
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (place) {
            EXPECT_NEAR(place->latitude, c.place->latitude, 1e-9);
            EXPECT_NEAR(place->longitude, c.place->longitude, 1e-9);
        }
    }
}

TEST(ZoneTable, ZonesWithTheirCitiesAndPlacesAndUnreadableLinesLeftOut)
{
    const char* table = "# tzdb timezone descriptions\n"
                        "#codes\tcoordinates\tTZ\tcomments\n"
                        "SA,AQ,KW,YE\t+2438+04643\tAsia/Riyadh\n"
                        "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
                        "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\tBuenos Aires (BA, CF)\r\n"
                        "XX\tsomewhere\tEtc/Nowhere\n"
                        "YY\t+0000+00000\n"
                        "\n"
                        "HT\t+1832-07220\tAmerica/Port-au-Prince"; // the last line without its end
    const std::vector<City> cities = zelvo::model::ParseZoneTable(table);
    ASSERT_EQ(cities.size(), 4u);
    EXPECT_EQ(cities[0].zone, "Asia/Riyadh");
    EXPECT_EQ(cities[0].name, "Riyadh");
    EXPECT_NEAR(cities[0].place.latitude, 24.6333, 1e-3);
    EXPECT_EQ(cities[1].name, "New York");
    EXPECT_NEAR(cities[1].place.longitude, -(74 + 23 * kSecond), 1e-9);
    EXPECT_EQ(cities[2].zone, "America/Argentina/Buenos_Aires");
    EXPECT_EQ(cities[2].name, "Buenos Aires");
    EXPECT_NEAR(cities[2].place.latitude, -(34 + 36 / 60.0), 1e-9);
    EXPECT_EQ(cities[3].name, "Port-au-Prince");

    EXPECT_EQ(zelvo::model::CityOfZone(cities, "America/New_York")->name, "New York");
    EXPECT_FALSE(zelvo::model::CityOfZone(cities, "Etc/Nowhere"));
    EXPECT_FALSE(zelvo::model::CityOfZone(cities, "UTC"));
}

TEST(ZoneTable, TheProgramsCopyHoldsTheSameZonesAsTheSystemsTable)
{
    const std::vector<City> own = zelvo::model::ParseZoneTable(zelvo::model::BuiltInZoneTable());
    // Cities of every quarter of the globe, and the seconds form, read from the copy.
    for (const auto& [zone, latitude, longitude] :
         {std::tuple{"Asia/Riyadh", 24 + 38 / 60.0, 46 + 43 / 60.0},
          std::tuple{"Africa/Cairo", 30 + 3 / 60.0, 31 + 15 / 60.0},
          std::tuple{"Asia/Jakarta", -(6 + 10 / 60.0), 106 + 48 / 60.0},
          std::tuple{"America/Sao_Paulo", -(23 + 32 / 60.0), -(46 + 37 / 60.0)},
          std::tuple{"Antarctica/Troll", -(72 + 41 * kSecond), 2 + 32 / 60.0 + 6 * kSecond}}) {
        SCOPED_TRACE(zone);
        const auto city = zelvo::model::CityOfZone(own, zone);
        ASSERT_TRUE(city);
        EXPECT_NEAR(city->place.latitude, latitude, 1e-9);
        EXPECT_NEAR(city->place.longitude, longitude, 1e-9);
    }
    // Where the system has the table, each zone both hold is at the same place
    // in both: the script copied the coordinates as they were. (A newer tzdata
    // may add zones; the script brings the copy up to date.)
    std::ifstream file("/usr/share/zoneinfo/zone1970.tab");
    if (!file)
        GTEST_SKIP() << "this system has no zone1970.tab";
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<City> system = zelvo::model::ParseZoneTable(text.str());
    ASSERT_FALSE(system.empty());
    int shared = 0;
    for (const City& c : system) {
        if (const auto mine = zelvo::model::CityOfZone(own, c.zone)) {
            ++shared;
            EXPECT_EQ(mine->place, c.place) << c.zone;
        }
    }
    EXPECT_GT(shared, 0);
}

TEST(DecimalPlace, TheCommandLinesLatitudeAndLongitude)
{
    const struct {
        const char* text;
        std::optional<Place> place;
    } cases[] = {
        {"21.4225,39.8262", Place{21.4225, 39.8262}},
        {"-33.8688,151.2093", Place{-33.8688, 151.2093}},
        {"40.7128,-74.006", Place{40.7128, -74.006}},
        {"+51.5,-0.1275", Place{51.5, -0.1275}},
        {"0,0", Place{0, 0}},
        {"90,180", Place{90, 180}},
        {"-90,-180", Place{-90, -180}},
        // Refused: off the globe, a part missing or of another form.
        {"90.0001,0", std::nullopt},
        {"0,180.5", std::nullopt},
        {"-91,0", std::nullopt},
        {"21.4225", std::nullopt},
        {"21.4225;39.8262", std::nullopt},
        {"21.4225,", std::nullopt},
        {",39.8262", std::nullopt},
        {"21.4225,39.8262,10", std::nullopt},
        {"21.4225, 39.8262", std::nullopt},
        {"21,4225,39,8262", std::nullopt},
        {"1e1,20", std::nullopt},
        {"nan,0", std::nullopt},
        {"inf,0", std::nullopt},
        {"21.,39", std::nullopt},
        {".5,39", std::nullopt},
        {"21°25',39°49'", std::nullopt},
        {"N21.4,E39.8", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto place = zelvo::model::ParseDecimalPlace(c.text);
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (place) {
            EXPECT_NEAR(place->latitude, c.place->latitude, 1e-9);
            EXPECT_NEAR(place->longitude, c.place->longitude, 1e-9);
        }
    }
}

} // namespace
