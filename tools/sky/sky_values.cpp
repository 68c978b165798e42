// Prints what calendar/Sky.h works out, for a comparison with an independent
// library (tests/calendar/sky_vs_ephem.py). Reads one question a line:
//   conj UNIX              the conjunction nearest to that instant
//   sunset LAT LON SERIAL  the sunset of that local day, or "none"
//   moon LAT LON UNIX      the Moon's altitude and elongation then, degrees
//   geo LAT LON UNIX       the Moon's geocentric altitude and its upper limb
//                          over the refracted horizon then, degrees
// and answers each on a line of its own.
#include "calendar/Sky.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

int main()
{
    using namespace zelvo;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        if (what == "conj") {
            double near = 0;
            in >> near;
            std::printf("%.1f\n", sky::conjunctionNear(near));
        } else if (what == "sunset") {
            double lat = 0, lon = 0;
            int serial = 0;
            in >> lat >> lon >> serial;
            const auto s = sky::sunset({lat, lon}, DaySerial(serial));
            if (s)
                std::printf("%.1f\n", *s);
            else
                std::printf("none\n");
        } else if (what == "moon") {
            double lat = 0, lon = 0, at = 0;
            in >> lat >> lon >> at;
            std::printf("%.5f %.5f\n", sky::moonAltitude({lat, lon}, at), sky::elongation(at));
        } else if (what == "geo") {
            double lat = 0, lon = 0, at = 0;
            in >> lat >> lon >> at;
            const sky::Geocentric g = sky::geocentric(at);
            std::printf("%.5f %.5f\n", sky::moonGeocentricAltitude(g, {lat, lon}), sky::moonUpperLimb(g, {lat, lon}));
        } else if (!what.empty()) {
            std::fprintf(stderr, "unknown question: %s\n", line.c_str());
            return 2;
        }
    }
    return 0;
}
