// The territories of calendar/CoastTable.inc hold the shores their criteria
// are meant to ask and none of their neighbours': each landmark's band has a
// place on it, or no place near it. A coast box drawn wrong (Enggano clipped
// off, Christmas Island let in, Attu kept in the wrong hemisphere) fails here
// even though the table still matches what the tool writes.
#include "calendar/Sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

namespace zelvo {
namespace {

#include "calendar/CoastTable.inc"

// Whether a place of the shore lies within 0.1 degrees of latitude and 0.3 of
// longitude of the landmark (GSHHG's intermediate shore is within a kilometre).
bool holds(std::span<const sky::Place> shore, sky::Place landmark)
{
    for (const sky::Place& p : shore) {
        if (std::abs(p.latitude - landmark.latitude) <= 0.1 && std::abs(p.longitude - landmark.longitude) <= 0.3)
            return true;
    }
    return false;
}

struct Landmark {
    const char* name;
    sky::Place where; // longitudes in the table's own range (Attu at -187.1)
    bool in;
};

void expectLandmarks(std::span<const sky::Place> shore, std::span<const Landmark> landmarks)
{
    for (const Landmark& l : landmarks)
        EXPECT_EQ(holds(shore, l.where), l.in) << l.name;
}

TEST(CoastTable, IndonesiaReachesItsIslandsAndNoNeighbours)
{
    const Landmark landmarks[] = {
        {"Enggano", {-5.34, 102.10}, true},
        {"Java's western tip, Ujung Kulon", {-6.75, 105.21}, true},
        {"Simeulue", {2.49, 96.17}, true},
        {"Christmas Island (Australia)", {-10.45, 105.6}, false},
        {"Melville Island (Australia)", {-11.1, 130.3}, false},
        {"Great Nicobar (India)", {6.8, 93.85}, false},
    };
    expectLandmarks(kIndonesiaCoast, landmarks);
}

TEST(CoastTable, MalaysiaIsThePeninsulaSarawakAndSabah)
{
    const Landmark landmarks[] = {
        {"Langkawi", {6.43, 99.64}, true},
        {"Sabah's north, Balambangan and Banggi", {7.28, 116.89}, true},
        {"Batam (Indonesia)", {1.2, 104.1}, false},
        {"Tarutao (Thailand)", {6.6, 99.65}, false},
    };
    expectLandmarks(kMalaysiaCoast, landmarks);
}

TEST(CoastTable, TheAmericasAndNorthAmericasPacific)
{
    const Landmark mainland[] = {
        {"Unimak, off the Alaska Peninsula", {54.54, -164.95}, true},
        {"Cabo San Lucas", {22.88, -109.9}, true},
        {"Attu", {52.75, -187.09}, false},
        {"Niihau", {21.66, -160.55}, false},
        {"the Galapagos", {-0.4, -91.5}, false},
        {"Guadalupe", {29.0, -118.3}, false},
        {"the Marquesas", {-7.9, -140.6}, false},
    };
    expectLandmarks(kAmericasCoast, mainland);
    const Landmark pacific[] = {
        {"Attu", {52.75, -187.09}, true},
        {"Niihau", {21.66, -160.55}, true},
        {"Unimak, off the Alaska Peninsula", {54.54, -164.95}, true},
        {"Kure Atoll", {28.4, -178.3}, false},
        {"the Marquesas", {-7.9, -140.6}, false},
    };
    expectLandmarks(kNorthAmericaPacificCoast, pacific);
}

// Along the table the latitude rises and no band holds two places: the
// criteria's loops ask each band once.
TEST(CoastTable, OnePlaceABandSouthToNorth)
{
    for (std::span<const sky::Place> shore :
         {std::span<const sky::Place>(kIndonesiaCoast), std::span<const sky::Place>(kMalaysiaCoast),
          std::span<const sky::Place>(kAmericasCoast), std::span<const sky::Place>(kNorthAmericaPacificCoast)}) {
        for (std::size_t i = 1; i < shore.size(); ++i) {
            EXPECT_LT(std::floor(shore[i - 1].latitude * 10.0), std::floor(shore[i].latitude * 10.0))
                << shore[i].latitude;
        }
    }
}

} // namespace
} // namespace zelvo
