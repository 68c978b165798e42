// Reduces GSHHG's shorelines to the few places the crescent criteria evaluate
// over a territory, and writes them as calendar/CoastTable.inc, or checks that
// file:
//   coast_table GSHHS_FILE > calendar/CoastTable.inc
//   coast_table --check calendar/CoastTable.inc GSHHS_FILE
//   coast_table --all TERRITORY GSHHS_FILE    (every coast point, "lat lon" lines)
// GSHHS_FILE is GSHHG's binned shoreline file of intermediate resolution,
// /usr/share/gmt-gshhg/binned_GSHHS_i.nc (Debian's gmt-gshhg-low). Debian
// ships GSHHG only as GMT's netCDF files: 5-degree bins, each a list of
// segments of one shoreline level, each point a pair of 16-bit offsets from
// the bin's south-west corner in units of 1/65535 of the bin.
//
// Why the westernmost point of each band is enough: on one evening, along one
// latitude, the Sun sets later in UTC the farther west the place, and the
// Moon, a later hour after the conjunction, stands higher and farther from the
// Sun at a later sunset (it gains about half a degree of elongation an hour,
// and its altitude at sunset grows with its lag on the Sun). So of all the
// land of a territory within a narrow band of latitude, its westernmost shore
// meets a criterion if any of it does. Across bands that is not so (the
// season moves the best latitude north or south), so every band keeps its own
// point. The bands are a tenth of a degree: coast_verdicts compares the
// verdicts of these points with those of the whole shore over many months.
// Bands of a quarter degree gave one of Malaysia's 1464 evenings of AH
// 1440-1500 another verdict than its shore; a tenth gave none anywhere.
#include <netcdf.h>

#include "../GeneratedFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr long kBandMilli = 100; // the width of a band of latitude, thousandths of a degree

struct Point {
    double latitude;
    double longitude; // degrees east, in the territory's own range (see Territory)
};

// A territory is the shore points a test accepts. Longitudes are brought into
// [west, west + 360) first, so that the Americas can run west of 180 degrees:
// Attu in the Aleutians is 172.9 E, kept as -187.1 (its evening is North
// America's, after the one at the Alaska Peninsula).
struct Territory {
    const char* name;  // the array's name in the table
    const char* about; // what the territory holds, for the table's comment
    double west;       // the territory's longitudes lie in [west, west + 360)
    bool (*holds)(double latitude, double longitude);
};

bool inBox(double lat, double lon, double south, double north, double west, double east)
{
    return lat >= south && lat <= north && lon >= west && lon <= east;
}

// Malaysia's side of the Strait of Malacca: east of a line drawn through the
// strait's middle (Langkawi and Penang east of it, Sumatra, Rupat and
// Bengkalis west), north of the Singapore Strait (Johor's coast reaches
// 1.26 N at Tanjung Piai, Batam's 1.2 N), west of 105 E (Johor's
// islands to Pulau Aur; the Anambas are Indonesia's). Southern Thailand is
// cut off at the border's latitudes: 6.5 N on the west coast (between
// Langkawi and Tarutao), 6.25 N on the east (the Golok's mouth).
bool peninsularMalaysia(double lat, double lon)
{
    if (lat < 1.15 || lon > 105.0 || lon < 99.0)
        return false;
    if (lat > (lon < 101.0 ? 6.5 : 6.25))
        return false;
    if (lat < 1.5) // Johor's south coast, Singapore Strait
        return lon > 103.3 && lat > 1.24 && !inBox(lat, lon, 1.15, 1.48, 103.58, 104.1);
    constexpr Point kStrait[] = {{1.5, 102.8}, {2.0, 102.0}, {2.4, 101.3}, {3.0, 100.8},
                                 {4.2, 100.1}, {5.5, 99.6},  {6.6, 99.3}};
    for (std::size_t i = 0; i + 1 < std::size(kStrait); ++i) {
        const Point a = kStrait[i], b = kStrait[i + 1];
        if (lat >= a.latitude && lat <= b.latitude) {
            const double line =
                a.longitude + (lat - a.latitude) / (b.latitude - a.latitude) * (b.longitude - a.longitude);
            return lon > line;
        }
    }
    return false;
}

// Sarawak and Sabah: Borneo's north coast from Tanjung Datu (the border meets
// the west coast at 2.08 N, 109.64 E) to Sebatik (the border crosses it at
// 4.17 N), less Brunei's two parts, and the Sabah islands to 7.45 N (the
// Philippines' Mangsee and Balabac lie north of that). The Philippine Turtle
// Islands and Cagayan de Tawi-Tawi, east of 118.3 E between 6 and 7.2 N, are
// left out by a box.
bool sarawakSabah(double lat, double lon)
{
    if (!inBox(lat, lon, 0.8, 7.45, 109.6, 119.5))
        return false;
    if (lon < 110.5 && lat < 1.3) // Kalimantan's west coast
        return false;
    if (lon > 117.4 && lat < 4.17) // Kalimantan's east coast and Sebatik's south
        return false;
    if (inBox(lat, lon, 4.0, 5.1, 114.07, 114.75) || inBox(lat, lon, 4.6, 5.02, 115.0, 115.37))
        return false; // Brunei: Brunei-Muara, Tutong and Belait; Temburong
    if (inBox(lat, lon, 6.0, 7.2, 118.3, 119.5))
        return false;
    return true;
}

bool malaysia(double lat, double lon) { return peninsularMalaysia(lat, lon) || sarawakSabah(lat, lon); }

// Indonesia: the box from Rondo (6.1 N) and Sabang to Rote (11 S) and to the
// border on New Guinea at 141 E, less Malaysia, Singapore, Brunei, East
// Timor, the Philippines' south, and Australia's Christmas Island and Tiwi
// Islands; the Nicobars (India) lie west of
// 94.9 E or north of 6.2 N.
bool indonesia(double lat, double lon)
{
    if (!inBox(lat, lon, -11.1, 6.2, 94.9, 141.0))
        return false;
    if (malaysia(lat, lon) || inBox(lat, lon, 1.15, 1.48, 103.58, 104.1) || inBox(lat, lon, 4.0, 5.1, 114.07, 115.37))
        return false;
    if (inBox(lat, lon, -10.6, -10.35, 105.5, 105.8)) // Christmas Island
        return false;
    if (lat < -10.9 && lon > 124.0) // Australia's Tiwi Islands (Rote's south is 123 E)
        return false;
    if (inBox(lat, lon, -9.55, -8.1, 124.95, 127.4) && !(lon < 125.1 && lat < -9.2)) // East Timor
        return false;
    if (inBox(lat, lon, -9.45, -9.1, 124.0, 124.5)) // Oecusse, East Timor's exclave
        return false;
    if (inBox(lat, lon, 4.6, 6.2, 118.3, 126.0)) // the Philippines' south (Tawi-Tawi to Mindanao)
        return false;
    return true;
}

// The Americas as the western hemisphere's mainland with its coastal islands,
// 56 S to 60 N, Alaska to its Peninsula and Unimak (164.9 W at 54.5 N). A
// line drawn through the Pacific west of the coast, band by band, leaves out
// the oceanic islands (Polynesia, Pitcairn, Easter Island, Juan Fernandez,
// San Felix, the Galapagos, Cocos, Clipperton, the Revillagigedos,
// Guadalupe, the Pribilofs, the Aleutian chain west of Unimak Pass, Hawaii)
// and keeps those on the shelf (Chiloe, Vancouver Island, Haida Gwaii, the
// Channel Islands, Cedros, the Tres Marias, Kodiak, Nunivak). Malpelo, west
// of Colombia's coast within the line, is left out by a box.
bool americas(double lat, double lon)
{
    if (!inBox(lat, lon, -56.0, 60.0, -170.0, -30.0))
        return false;
    constexpr double kReach[][2] = {
        // north edge of the band, westernmost longitude kept
        {-15.0, -76.5}, {-10.0, -79.0}, {2.0, -81.5},   {7.0, -82.0},   {12.0, -88.0},  {20.0, -106.5}, {23.0, -110.5},
        {33.0, -117.5}, {35.0, -121.0}, {50.0, -129.0}, {54.0, -134.0}, {59.5, -165.0}, {60.0, -167.0},
    };
    for (const auto& band : kReach) {
        if (lat <= band[0])
            return lon >= band[1] && !inBox(lat, lon, 3.9, 4.1, -81.7, -81.5);
    }
    return false;
}

// North America's evening as the Fiqh Council counts it: the Americas with
// Alaska's Aleutian chain to Attu (172.9 E, kept as -187.1) and the inhabited
// Hawaiian Islands, Niihau to the Big Island (the uninhabited northwestern
// islands, to Kure at 178 W, are left out).
bool northAmericaPacific(double lat, double lon)
{
    return americas(lat, lon) || inBox(lat, lon, 51.0, 56.0, -188.0, -162.0) ||
           inBox(lat, lon, 18.8, 22.3, -160.6, -154.7);
}

constexpr Territory kTerritories[] = {
    {"kIndonesiaCoast", "Indonesia", 90.0, indonesia},
    {"kMalaysiaCoast", "Malaysia: the Peninsula, Sarawak and Sabah", 90.0, malaysia},
    {"kAmericasCoast", "the Americas, 56 S to 60 N, to the Alaska Peninsula", -200.0, americas},
    {"kNorthAmericaPacificCoast", "the Americas with the Aleutians and Hawaii", -200.0, northAmericaPacific},
};

// Every point of the ocean shoreline (level 1: land against sea) in the file.
std::vector<Point> shorePoints(const std::string& path)
{
    int id = 0;
    if (nc_open(path.c_str(), NC_NOWRITE, &id) != NC_NOERR)
        throw std::runtime_error("cannot open " + path);
    const auto var = [&](const char* name) {
        int v = 0;
        if (nc_inq_varid(id, name, &v) != NC_NOERR)
            throw std::runtime_error(path + " has no variable " + name);
        return v;
    };
    const auto one = [&](const char* name) {
        int value = 0;
        const std::size_t start[1] = {0};
        nc_get_var1_int(id, var(name), start, &value);
        return value;
    };
    const int binMinutes = one("Bin_size_in_minutes");
    const int binsAcross = one("N_bins_in_360_longitude_range");
    const int bins = one("N_bins_in_file");
    const int segments = one("N_segments_in_file");
    const int points = one("N_points_in_file");
    std::vector<int> firstSegment(bins), segmentInfo(segments), firstPoint(segments);
    std::vector<short> segmentsInBin(bins), dx(points), dy(points);
    bool ok = nc_get_var_int(id, var("Id_of_first_segment_in_a_bin"), firstSegment.data()) == NC_NOERR;
    ok = ok && nc_get_var_short(id, var("N_segments_in_a_bin"), segmentsInBin.data()) == NC_NOERR;
    ok = ok && nc_get_var_int(id, var("Embedded_npts_levels_exit_entry_for_a_segment"), segmentInfo.data()) == NC_NOERR;
    ok = ok && nc_get_var_int(id, var("Id_of_first_point_in_a_segment"), firstPoint.data()) == NC_NOERR;
    ok = ok && nc_get_var_short(id, var("Relative_longitude_from_SW_corner_of_bin"), dx.data()) == NC_NOERR;
    ok = ok && nc_get_var_short(id, var("Relative_latitude_from_SW_corner_of_bin"), dy.data()) == NC_NOERR;
    nc_close(id);
    if (!ok)
        throw std::runtime_error("cannot read the shorelines of " + path);

    const double size = binMinutes / 60.0;
    const double unit = size / 65535.0;
    std::vector<Point> out;
    for (int b = 0; b < bins; ++b) {
        const double west = (b % binsAcross) * size;
        const double south = 90.0 - (b / binsAcross + 1) * size;
        for (int s = firstSegment[b]; s < firstSegment[b] + segmentsInBin[b]; ++s) {
            const int level = (segmentInfo[s] >> 6) & 7;
            const int n = segmentInfo[s] >> 9;
            if (level != 1)
                continue;
            for (int k = firstPoint[s]; k < firstPoint[s] + n; ++k) {
                out.push_back({south + static_cast<std::uint16_t>(dy[k]) * unit,
                               west + static_cast<std::uint16_t>(dx[k]) * unit});
            }
        }
    }
    return out;
}

std::vector<Point> territoryPoints(const Territory& t, const std::vector<Point>& shore)
{
    std::vector<Point> out;
    for (Point p : shore) {
        p.longitude = t.west + std::fmod(std::fmod(p.longitude - t.west, 360.0) + 360.0, 360.0);
        if (t.holds(p.latitude, p.longitude))
            out.push_back(p);
    }
    return out;
}

// The westernmost point of each band, south to north. Points are taken to the
// thousandth of a degree the table prints (about 100 m) before they are
// banded, so that a printed place always lies in its own band.
std::vector<Point> reduce(const std::vector<Point>& points)
{
    std::map<long, Point> west;
    for (const Point& p : points) {
        const long milli = std::lround(p.latitude * 1000.0);
        const long band = (milli >= 0 ? milli : milli - kBandMilli + 1) / kBandMilli;
        const Point q{milli / 1000.0, std::round(p.longitude * 1000.0) / 1000.0};
        const auto it = west.find(band);
        if (it == west.end() || q.longitude < it->second.longitude)
            west[band] = q;
    }
    std::vector<Point> out;
    for (const auto& [band, p] : west)
        out.push_back(p);
    return out;
}

std::string table(const std::vector<Point>& shore, const std::string& source)
{
    std::ostringstream out;
    out << "// The places the crescent criteria evaluate over a territory: for every tenth of a degree\n"
           "// of latitude, the westernmost point of its shore, {latitude, longitude} in degrees\n"
           "// east. Generated by tools/coast/coast_table from GSHHG 2.3.7 ("
        << source
        << ",\n"
           "// intermediate resolution; Debian's gmt-gshhg-low); do not edit. Regenerate with\n"
           "//   coast_table /usr/share/gmt-gshhg/binned_GSHHS_i.nc > calendar/CoastTable.inc\n";
    char buffer[64];
    for (const Territory& t : kTerritories) {
        const std::vector<Point> reduced = reduce(territoryPoints(t, shore));
        out << "\n// " << t.about << ".\nconstexpr sky::Place " << t.name << "[] = {\n";
        for (std::size_t i = 0; i < reduced.size(); ++i) {
            std::snprintf(buffer, sizeof buffer, "{%.3f, %.3f},", reduced[i].latitude, reduced[i].longitude);
            out << (i % 5 == 0 ? "    " : " ") << buffer << (i % 5 == 4 || i + 1 == reduced.size() ? "\n" : "");
        }
        out << "};\n";
    }
    return out.str();
}

std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 4 && std::string(argv[1]) == "--all") {
            for (const Territory& t : kTerritories) {
                if (std::string(argv[2]) != t.name)
                    continue;
                for (const Point& p : territoryPoints(t, shorePoints(argv[3])))
                    std::printf("%.5f %.5f\n", p.latitude, p.longitude);
                return 0;
            }
            std::fprintf(stderr, "no territory %s\n", argv[2]);
            return 2;
        }
        if (argc == 4 && std::string(argv[1]) == "--check")
            return tools::CheckGenerated(argv[2], table(shorePoints(argv[3]), baseName(argv[3])),
                                         "The coast table holds what GSHHG gives.", "GSHHG");
        if (argc != 2) {
            std::fputs("usage: coast_table [--check TABLE | --all TERRITORY] GSHHS_FILE\n", stderr);
            return 2;
        }
        std::fputs(table(shorePoints(argv[1]), baseName(argv[1])).c_str(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coast_table: %s\n", e.what());
        return 1;
    }
}
