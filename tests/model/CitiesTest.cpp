// Places: ISO 6709 points as the time-zone database writes them, the lines of
// its zone table, the program's own copy of it, and the decimal degrees of the
// command line with their refusals.
#include "model/Cities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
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
        const char* says = ""; // a part of the refusal
    } cases[] = {
        {"21.4225,39.8262", Place{21.4225, 39.8262}},
        {"-33.8688,151.2093", Place{-33.8688, 151.2093}},
        {"40.7128,-74.006", Place{40.7128, -74.006}},
        {"+51.5,-0.1275", Place{51.5, -0.1275}},
        {"0,0", Place{0, 0}},
        {"90,180", Place{90, 180}},
        {"-90,-180", Place{-90, -180}},
        // Arabic-Indic digits, the Arabic decimal separator and comma; blanks around a number.
        {"٢١٫٤٢٢٥،٣٩٫٨٢٦٢", Place{21.4225, 39.8262}},
        {"٢١.٤٢٢٥,-٧٤", Place{21.4225, -74}},
        {"۲۱٫۵,۳۹", Place{21.5, 39}}, // Extended Arabic-Indic, as Persian keyboards type them
        {"21.4225, 39.8262", Place{21.4225, 39.8262}},
        {"−33.8688,151.2093", Place{-33.8688, 151.2093}}, // U+2212 minus
        // Off the globe: the range is named.
        {"90.0001,0", std::nullopt, "latitude goes from -90 to 90 degrees: 90.0001 is off the globe"},
        {"0,180.5", std::nullopt, "longitude goes from -180 to 180 degrees: 180.5 is off the globe"},
        {"-91,0", std::nullopt, "latitude goes from -90 to 90"},
        {"٩٥,٠", std::nullopt, "latitude goes from -90 to 90 degrees: ٩٥ is off"},
        // Of another form: how a place is written.
        {"21.4225", std::nullopt, "such as 21.4225,39.8262, not \"21.4225\""},
        {"21.4225;39.8262", std::nullopt, "not \"21.4225;39.8262\""},
        {"21.4225,", std::nullopt, "not"},
        {",39.8262", std::nullopt, "not"},
        {"21.4225,39.8262,10", std::nullopt, "not"},
        {"21,4225,39,8262", std::nullopt, "not"},
        {"21٫4225،39,8262", std::nullopt, "not"}, // two separators
        {"1e1,20", std::nullopt, "not \"1e1,20\""},
        {"nan,0", std::nullopt, "not"},
        {"inf,0", std::nullopt, "not"},
        {"21.,39", std::nullopt, "not"},
        {".5,39", std::nullopt, "not"},
        {"21 .5,39", std::nullopt, "not"},
        {"21°25',39°49'", std::nullopt, "not"},
        {"N21.4,E39.8", std::nullopt, "not"},
        {"", std::nullopt, "not \"\""},
        {",", std::nullopt, "not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = zelvo::model::ReadDecimalPlace(c.text);
        ASSERT_EQ(read.place.has_value(), c.place.has_value()) << read.error;
        if (read.place) {
            EXPECT_EQ(read.error, "");
            // Exactly the double nearest the decimal typed, so that it prints
            // back as typed (21.4225, never 21.422499999999996).
            EXPECT_EQ(read.place->latitude, c.place->latitude);
            EXPECT_EQ(read.place->longitude, c.place->longitude);
        } else {
            EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        }
    }
}

// The boxes of the settings window read one number each, a comma being the
// decimal mark a European keyboard gives.
TEST(DecimalPlace, OneBoxsDegreesAndWhyTheyAreRefused)
{
    using zelvo::model::Axis;
    const struct {
        const char* text;
        Axis axis;
        std::optional<double> degrees;
        const char* says = "";
    } cases[] = {
        {"21.4225", Axis::Latitude, 21.4225},
        {"  -33.8688 ", Axis::Latitude, -33.8688},
        {"21,5", Axis::Latitude, 21.5},
        {"٢١٫٥", Axis::Latitude, 21.5},
        {"٢١,٥", Axis::Latitude, 21.5},
        {"-١٧٩٫٩٩", Axis::Longitude, -179.99},
        {"+5", Axis::Longitude, 5},
        {"90", Axis::Latitude, 90},
        {"180", Axis::Longitude, 180},
        // 95 is refused with its range, never read as 9 or 90.
        {"95", Axis::Latitude, std::nullopt, "The latitude goes from -90 to 90 degrees: 95 is off the globe."},
        {"95", Axis::Longitude, 95},
        {"-180.0001", Axis::Longitude, std::nullopt, "The longitude goes from -180 to 180 degrees"},
        {"١٩٠", Axis::Longitude, std::nullopt, "The longitude goes from -180 to 180 degrees: ١٩٠ is off"},
        {"", Axis::Latitude, std::nullopt, "Type the latitude in degrees as a decimal number, north positive"},
        {"   ", Axis::Longitude, std::nullopt, "Type the longitude in degrees as a decimal number, east positive"},
        {"21.4.5", Axis::Latitude, std::nullopt, "The latitude \"21.4.5\" is not a number of degrees"},
        {"21,5,3", Axis::Latitude, std::nullopt, "is not a number"},
        {"21 5", Axis::Latitude, std::nullopt, "is not a number"},
        {"21°", Axis::Latitude, std::nullopt, "is not a number"},
        {"2e1", Axis::Latitude, std::nullopt, "is not a number"},
        {"-", Axis::Latitude, std::nullopt, "is not a number"},
        {"21N", Axis::Latitude, std::nullopt, "such as 21.4225 or -33.8688"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = zelvo::model::ReadDegrees(c.text, c.axis);
        ASSERT_EQ(read.degrees.has_value(), c.degrees.has_value()) << read.error;
        if (read.degrees)
            EXPECT_EQ(*read.degrees, *c.degrees);
        else
            EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
}

TEST(ZoneTable, ZoneTabsCitiesJoinTheListAndOldNamesFollowTheLinks)
{
    const char* zone1970 = "SA,AQ,KW,YE\t+2438+04643\tAsia/Riyadh\n"
                           "SG,MY\t+0117+10351\tAsia/Singapore\n"
                           "IN\t+2232+08822\tAsia/Kolkata\n";
    const char* zoneTab = "KW\t+2920+04759\tAsia/Kuwait\n"
                          "MY\t+0310+10142\tAsia/Kuala_Lumpur\tMalaysia (peninsula)\n"
                          "SA\t+2500+04600\tAsia/Riyadh\n" // listed in both: zone1970.tab's row wins
                          "SG\t+0117+10351\tAsia/Singapore\n";
    const char* links = "# version 2025b\n"
                        "Z Asia/Kolkata 5:53:28 - LMT 1854 Jun 28\n"
                        "L Asia/Kolkata Asia/Calcutta\n"
                        "Link\tAsia/Riyadh\tAsia/Aden\t# as tzdata's own files write it\n"
                        "L Asia/Calcutta Asia/Old_Name\n" // a link to a link
                        "L Loop/A Loop/B\nL Loop/B Loop/A\n"
                        "R Nonsense\n";
    const auto cities =
        zelvo::model::MergeZoneTables(zelvo::model::ParseZoneTable(zone1970), zelvo::model::ParseZoneTable(zoneTab));
    ASSERT_EQ(cities.size(), 5u);
    EXPECT_EQ(cities[3].zone, "Asia/Kuwait");
    EXPECT_EQ(cities[4].zone, "Asia/Kuala_Lumpur");
    const zelvo::model::ZoneLinks table = zelvo::model::ParseZoneLinks(links);
    ASSERT_EQ(table.size(), 5u);
    const struct {
        const char* zone;
        const char* city; // nothing: no city
    } cases[] = {
        {"Asia/Kuala_Lumpur", "Kuala Lumpur"}, // zone.tab's own row, not Singapore's
        {"Asia/Kuwait", "Kuwait"},
        {"Asia/Riyadh", "Riyadh"},
        {"Asia/Calcutta", "Kolkata"},
        {"Asia/Old_Name", "Kolkata"},
        {"Asia/Aden", "Riyadh"},
        {"Loop/A", nullptr},
        {"UTC", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const auto city = zelvo::model::CityOfZone(cities, c.zone, table);
        ASSERT_EQ(city.has_value(), c.city != nullptr);
        if (city) {
            EXPECT_EQ(city->name, c.city);
        }
    }
    EXPECT_NEAR(zelvo::model::CityOfZone(cities, "Asia/Riyadh")->place.latitude, 24 + 38 / 60.0, 1e-9);
    EXPECT_NEAR(zelvo::model::CityOfZone(cities, "Asia/Kuala_Lumpur")->place.latitude, 3 + 10 / 60.0, 1e-9);
    EXPECT_FALSE(zelvo::model::CityOfZone(cities, "Asia/Calcutta")); // no links given

    // One zone found in the text without reading the rest: the same city,
    // and a zone whose name begins or ends another's is not taken for it.
    const char* near = "XX\t+0000+00000\tAsia/Kuala_Lumpur_Old\n"
                       "XX\t+0000+00000\tNot/Asia/Kuala_Lumpur\n";
    for (const char* zone : {"Asia/Riyadh", "Asia/Kuala_Lumpur", "Asia/Kuwait"}) {
        SCOPED_TRACE(zone);
        const std::string text = std::string(near) + zone1970 + zoneTab + near;
        const auto found = zelvo::model::FindZoneCity(text, zone);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->zone, zone);
        EXPECT_EQ(found->place, zelvo::model::CityOfZone(cities, zone)->place);
    }
    EXPECT_FALSE(zelvo::model::FindZoneCity(near, "Asia/Kuala_Lumpur"));
    EXPECT_FALSE(zelvo::model::FindZoneCity(zone1970, ""));
    EXPECT_EQ(zelvo::model::FindZoneLink(links, "Asia/Calcutta"), "Asia/Kolkata");
    EXPECT_EQ(zelvo::model::FindZoneLink(links, "Asia/Aden"), "Asia/Riyadh");
    EXPECT_FALSE(zelvo::model::FindZoneLink(links, "Asia/Kolkata")); // a zone, not a link
    EXPECT_FALSE(zelvo::model::FindZoneLink(links, "Asia/Calc"));
}

// The zones users reported falling back to Makkah, through the program's own
// copies alone: what a system without tzdata (Windows) gets.
TEST(ZoneTable, TheProgramsCopiesGiveEveryZoneItsCityInBothLanguages)
{
    const auto& cities = zelvo::model::BuiltInCities();
    const auto& links = zelvo::model::BuiltInLinks();
    const struct {
        const char* zone;
        const char* name;
        const char* arabic;
        Place place;
    } cases[] = {
        {"Asia/Kuala_Lumpur", "Kuala Lumpur", "كوالا لامبور", {3 + 10 / 60.0, 101 + 42 / 60.0}},
        {"Asia/Kuwait", "Kuwait", "الكويت", {29 + 20 / 60.0, 47 + 59 / 60.0}},
        {"Asia/Bahrain", "Bahrain", "البحرين", {26 + 23 / 60.0, 50 + 35 / 60.0}},
        {"Asia/Aden", "Aden", "عدن", {12 + 45 / 60.0, 45 + 12 / 60.0}},
        {"Asia/Muscat", "Muscat", "مسقط", {23 + 36 / 60.0, 58 + 35 / 60.0}},
        {"Asia/Brunei", "Brunei", "بروناي", {4 + 56 / 60.0, 114 + 55 / 60.0}},
        {"Asia/Calcutta", "Kolkata", "كالكتا", {22 + 32 / 60.0, 88 + 22 / 60.0}},
        {"US/Eastern", "New York", "نيويورك", {40 + 42 / 60.0 + 51 * kSecond, -(74 + 23 * kSecond)}},
        {"Asia/Istanbul", "Istanbul", "إسطنبول", {41 + 1 / 60.0, 28 + 58 / 60.0}},
        {"Asia/Riyadh", "Riyadh", "الرياض", {24 + 38 / 60.0, 46 + 43 / 60.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const auto city = zelvo::model::CityOfZone(cities, c.zone, links);
        ASSERT_TRUE(city);
        EXPECT_EQ(city->name, c.name);
        EXPECT_EQ(city->arabicName, c.arabic);
        EXPECT_NEAR(city->place.latitude, c.place.latitude, 1e-9);
        EXPECT_NEAR(city->place.longitude, c.place.longitude, 1e-9);
    }
    // Every city is there once, and nearly all have an Arabic name.
    std::set<std::string> zones;
    int named = 0;
    for (const City& c : cities) {
        EXPECT_TRUE(zones.insert(c.zone).second) << c.zone;
        named += !c.arabicName.empty();
    }
    EXPECT_GT(cities.size(), 400u);
    EXPECT_GT(named, static_cast<int>(cities.size()) * 9 / 10);
    EXPECT_EQ(zelvo::model::ArabicCityName("Etc/Nowhere"), "");
}

} // namespace
