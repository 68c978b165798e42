// The Sun and the Moon as seen from a place on Earth, worked out by libnova
// (VSOP87 for the Sun, ELP 2000-82B for the Moon). Pure C++, no Qt.
// Instants are seconds since 1970-01-01 00:00 UTC.
//
// The conventions every function here keeps (the crescent criteria name them):
// - Sunset: the Sun's upper limb on a sea-level horizon, with the standard
//   34' of refraction and 16' of semi-diameter, so the Sun's centre stands at
//   -0.8333 degrees. The Sun is so far that topocentric and geocentric agree.
// - The Moon's altitude: its centre, topocentric (parallax taken off), without
//   refraction (the "airless" altitude crescent criteria use).
// - Elongation: the arc between the centres of the Sun and the Moon as seen
//   from the Earth's centre (geocentric).
// - Conjunction: the instant when the geocentric apparent ecliptic longitudes
//   of the Sun and the Moon are equal (the astronomical new moon).
// Positions are computed in Terrestrial Time; deltaT() turns UTC into it.
#pragma once

#include "calendar/DaySerial.h"

#include <optional>

namespace zelvo::sky {

using UtcSeconds = double;

// Degrees: latitude north positive, longitude east positive.
struct Place {
    double latitude = 0;
    double longitude = 0;
    friend constexpr bool operator==(const Place&, const Place&) = default;
};

// The sunset at the place on the local day `day`, the day whose mean noon at
// the place's longitude falls on that serial. Empty where the Sun does not set.
std::optional<UtcSeconds> sunset(Place place, DaySerial day);

// The instant on the local day `day` (as for sunset) when the Sun's centre
// crosses `altitude` degrees, rising in the morning or setting in the evening.
// Dawn for the morning prayer is the rising crossing of -18 degrees.
std::optional<UtcSeconds> sunCrossing(Place place, DaySerial day, double altitude, bool rising);

// The moonset nearest to `near` (within half a day either way): the Moon's upper
// limb on a sea-level horizon with 34' of refraction, topocentric. Empty when
// the Moon does not set in that window.
std::optional<UtcSeconds> moonset(Place place, UtcSeconds near);

// The Moon's topocentric airless altitude of its centre, degrees.
double moonAltitude(Place place, UtcSeconds at);
// The Sun's geometric altitude of its centre, degrees (no refraction).
double sunAltitude(Place place, UtcSeconds at);
// The Moon's geocentric altitude of its centre, degrees: the altitude of its
// direction from the Earth's centre over the place's horizon, without parallax
// or refraction. Muhammadiyah's global calendar states its 5 degrees so; it
// stands about 0.95 degrees above the topocentric one near the horizon.
double moonGeocentricAltitude(Place place, UtcSeconds at);
// The geocentric elongation of the Moon from the Sun, degrees.
double elongation(UtcSeconds at);

// The conjunction nearest to `near` (new moons are 29.3 to 29.8 days apart, so
// `near` within 14 days of one finds it).
UtcSeconds conjunctionNear(UtcSeconds near);
// The first conjunction at or after `after`, and the last one at or before `at`.
UtcSeconds conjunctionAfter(UtcSeconds after);
UtcSeconds conjunctionBefore(UtcSeconds at);
// The Moon's age at `at`: seconds since the conjunction before it.
double moonAge(UtcSeconds at);

// Terrestrial Time minus UTC at the instant, seconds: Espenak and Meeus's
// polynomials (NASA, 2006), which follow the measured values to 2005 and
// extrapolate after.
double deltaT(UtcSeconds at);

// An angle in degrees brought into (-180, 180].
double normalise180(double degrees);

// The instant a day begins: 00:00 UTC of the serial.
constexpr UtcSeconds startOf(DaySerial day) { return 86400.0 * day.days(); }

// Geocentric apparent positions at an instant, for work that asks many places
// about one instant (the global criteria scan the whole Earth at once).
struct Geocentric {
    double sunRa = 0, sunDec = 0;   // degrees
    double moonRa = 0, moonDec = 0; // degrees
    double moonDistanceKm = 0;
    double siderealDegrees = 0; // Greenwich apparent sidereal time
};
Geocentric geocentric(UtcSeconds at);
// The same quantities as the functions above, from positions already worked out.
double moonAltitude(const Geocentric& g, Place place);
double moonGeocentricAltitude(const Geocentric& g, Place place);
double sunAltitude(const Geocentric& g, Place place);
// How far the Moon's upper limb stands above a sea-level horizon with 34' of
// refraction, topocentric, degrees: the quantity moonset() brings to zero, so
// above 0 at sunset the Moon sets after the Sun.
double moonUpperLimb(const Geocentric& g, Place place);
double elongation(const Geocentric& g);

} // namespace zelvo::sky
