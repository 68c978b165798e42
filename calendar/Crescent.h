// The crescent criteria of the computed Hijri methods: on the evening of a
// day, does the month begin the next day? Pure C++ over calendar/Sky.h.
//
// Each criterion is stated in Sky.h's conventions: sunset is the Sun's upper
// limb on a sea-level horizon with standard refraction; the Moon's altitude is
// that of its centre, topocentric and without refraction; the elongation is
// geocentric. The README's table of authorities says why.
#pragma once

#include "calendar/DaySerial.h"
#include "calendar/Sky.h"

#include <cstdint>

namespace zelvo::crescent {

enum class Method : std::int8_t {
    // Unified Hijri Calendar (Istanbul 2016): at a sunset before 00:00 UTC
    // anywhere on Earth (60 S to 60 N), altitude >= 5 and elongation >= 8; or
    // met at a sunset in the Americas (kAmericasCoast) after 00:00 UTC with
    // the conjunction before dawn (Sun at -18 degrees) in Wellington, New Zealand.
    Unified,
    // MABIMS as Indonesia's Kemenag applies it: at a sunset anywhere on
    // Indonesia's shore (kIndonesiaCoast: Sumatra and its islands to Enggano,
    // Java's western tip, the islands to Rote), from AH 1443 altitude >= 3 and
    // elongation >= 6.4; before AH 1443 altitude >= 2 and either elongation
    // >= 3 or age >= 8 hours.
    Mabims,
    // The Fiqh Council of North America: "FCNA uses the criteria of European
    // Council of Fatwa and Research", altitude >= 5 and elongation >= 8 at a
    // sunset "somewhere on the globe"
    // (http://myemail.constantcontact.com/From-the-Desk-of-Dr--Muzammil-Siddiqi.html?soid=1102150755525&aid=vYmXpxDC7Ys):
    // before 00:00 UTC anywhere, after it along the Americas with Alaska's
    // Aleutians and Hawaii, for "North America shares night with Hawaii"
    // (http://www.fiqhcouncil.org/node/88); not the Pacific's other islands.
    // Its Dhu al-Hijjah follows Makkah's (tools/crescent/crescent_table takes
    // that month from Umm al-Qura).
    Fcna,
    // Muhammadiyah. From AH 1447 (kKhgtFirstYear) its Kalender Hijriah Global
    // Tunggal: the Unified Hijri Calendar's 5 and 8 degrees with the Moon's
    // geocentric altitude, before 00:00 UTC at any latitude where the Sun sets,
    // after it on the Americas' mainland with the conjunction before dawn in
    // Wellington. Before AH 1447 wujudul hilal: the conjunction before sunset
    // at Yogyakarta and the Moon's upper limb over its refracted horizon then
    // (the Moon sets after the Sun). The altitude an Evening gives is the one
    // the rule measures: geocentric, or the upper limb's.
    Khgt,
    // MABIMS as Malaysia's JAKIM applies it, over Malaysia's own shore
    // (kMalaysiaCoast: the Peninsula from Langkawi, Sarawak and Sabah): the
    // same rules and years as Mabims (2 and 3 degrees or 8 hours,
    // https://www.islam.gov.my/en/media-statement/333-kenyataan-media-kp-jakim-berkenaan-kadar-penentuan-awal-syawal-1431h-di-malaysia;
    // 3 and 6.4 from Muharram 1443,
    // https://www.muftiselangor.gov.my/2024/04/05/prosedur-cerapan-anak-bulan-di-malaysia/).
    Jakim,
    // The European Council for Fatwa and Research: the crescent possible to
    // see by eye or telescope anywhere on Earth (its resolution of 4 June
    // 2009, https://www.islamiskaforbundet.se/the-first-of-ramadan-1433/),
    // as altitude >= 5 and elongation >= 8 at a sunset: before 00:00 UTC
    // anywhere, after it along the Americas' mainland and coastal islands
    // (kAmericasCoast), the evening its statements name ("visible after sunset
    // in North America", https://en.royanews.tv/news/67428). Its Eid al-Adha
    // follows the Day of Arafah in Makkah, as the FCNA's does
    // (https://www.zawaj.com/eid-ul-adha-special-announcement/).
    Ecfr,
};

// The first year of MABIMS's 3 degrees and 6.4 degrees.
inline constexpr std::int32_t kNewMabimsYear = 1443;
// The first year of Muhammadiyah's global calendar (1 Muharram 1447, 26 June 2025).
inline constexpr std::int32_t kKhgtFirstYear = 1447;

// The years whose months the criteria are worked out for: the years the
// astronomy is checked over (tests/calendar/sky_vs_ephem.py).
inline constexpr std::int32_t kFirstYear = 1300;
inline constexpr std::int32_t kLastYear = 1600;

// The conjunction that opens Hijri month `month` (1..12) of `year`.
sky::UtcSeconds conjunctionOf(std::int32_t year, std::int32_t month);

// What a criterion found on one evening: whether it is met, and the Moon where
// it came nearest (the highest Moon the criterion looked at).
struct Evening {
    bool begins = false;
    double altitude = -90; // degrees
    double elongation = 0; // degrees
    sky::Place where;
};

// The evening of the Gregorian day `evening` (the 29th of the month before, or
// the 30th) under `method`, for the month of AH `year` whose conjunction is given.
Evening look(Method method, DaySerial evening, sky::UtcSeconds conjunction, std::int32_t year);

// The first day of the month by the criterion alone: the day after the first
// evening that meets it.
DaySerial monthStart(Method method, std::int32_t year, std::int32_t month);

} // namespace zelvo::crescent
