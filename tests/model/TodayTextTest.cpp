// Today in words: both dates in full, Arabic and English, and the next
// observance with its distance, through a stand-in for the observance list.
#include "model/TodayText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zelvo::CalendarKind;
using zelvo::DaySerial;
using zelvo::model::Calendars;
using zelvo::model::ComingObservance;

const Calendars kCalendars;

DaySerial Gregorian(int y, int m, int d) { return kCalendars.gregorian.serial(y, m, d); }

TEST(TodayText, BothDatesInFullHijriInArabicGregorianInEnglish)
{
    Calendars shifted;
    shifted.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::UmmAlQura, 1);
    const struct {
        const Calendars& calendars;
        DaySerial day;
        const char* text;
    } cases[] = {
        {kCalendars, Gregorian(2026, 12, 12), "السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026"},
        // Every weekday's Arabic name, two-digit days and a Gregorian year's turn.
        {kCalendars, Gregorian(2026, 12, 13), "الأحد ٤ رجب ١٤٤٨ - Sunday 13 December 2026"},
        {kCalendars, Gregorian(2026, 12, 14), "الاثنين ٥ رجب ١٤٤٨ - Monday 14 December 2026"},
        {kCalendars, Gregorian(2026, 12, 15), "الثلاثاء ٦ رجب ١٤٤٨ - Tuesday 15 December 2026"},
        {kCalendars, Gregorian(2026, 12, 16), "الأربعاء ٧ رجب ١٤٤٨ - Wednesday 16 December 2026"},
        {kCalendars, Gregorian(2026, 12, 17), "الخميس ٨ رجب ١٤٤٨ - Thursday 17 December 2026"},
        {kCalendars, Gregorian(2027, 1, 1), "الجمعة ٢٣ رجب ١٤٤٨ - Friday 1 January 2027"},
        {kCalendars, Gregorian(2025, 3, 1), "السبت ١ رمضان ١٤٤٦ - Saturday 1 March 2025"},
        // The calendars given are the ones read: a shift of one day.
        {shifted, Gregorian(2026, 12, 12), "السبت ٤ رجب ١٤٤٨ - Saturday 12 December 2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zelvo::model::BothDates(c.calendars, c.day), c.text);
    }
}

TEST(TodayText, TheNextObservanceComesOnALineOfItsOwnWithItsDistance)
{
    const DaySerial today = Gregorian(2026, 12, 12);
    const std::string dates = "السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026";
    std::vector<DaySerial> askedFor;
    // A stand-in list that knows only what comes after today.
    const auto coming = [&askedFor, today](std::optional<ComingObservance> answer) {
        return [&askedFor, answer, today](DaySerial day) -> std::optional<ComingObservance> {
            askedFor.push_back(day);
            return day == today ? answer : std::nullopt;
        };
    };
    const struct {
        zelvo::model::NextObservanceSource next;
        std::string text;
    } cases[] = {
        {{}, dates},
        {coming(std::nullopt), dates},
        {coming(ComingObservance{"Ramadan", 12, ""}), dates + "\nRamadan begins in 12 days"},
        {coming(ComingObservance{"Eid al-Fitr", 2, ""}), dates + "\nEid al-Fitr begins in 2 days"},
        {coming(ComingObservance{"Laylat al-Qadr", 1, ""}), dates + "\nLaylat al-Qadr begins tomorrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        askedFor.clear();
        EXPECT_EQ(zelvo::model::TodayToolTip(kCalendars, today, c.next), c.text);
        // The list is asked about yesterday (for today's own) and today, whenever there is one to ask.
        const std::vector<DaySerial> expected =
            c.next ? std::vector<DaySerial>{today - 1, today} : std::vector<DaySerial>{};
        EXPECT_EQ(askedFor, expected);
    }
}

TEST(TodayText, AnObservanceDayIsNamedFirstAndTheNumbersFollowTheDigits)
{
    const DaySerial today = Gregorian(2026, 3, 20);
    // The next observance after a day, as a list of two would give it.
    const zelvo::model::NextObservanceSource list = [today](DaySerial day) -> std::optional<ComingObservance> {
        if (day < today)
            return ComingObservance{"Eid al-Fitr", today - day, "Eid al-Fitr"};
        return ComingObservance{"Ramadan", 323, "First day of Ramadan"};
    };
    const struct {
        zelvo::Digits digits;
        DaySerial day;
        std::string text;
    } cases[] = {
        {zelvo::Digits::Western, today,
         "Today: Eid al-Fitr\nالجمعة ١ شوال ١٤٤٧ - Friday 20 March 2026\nRamadan begins in 323 days"},
        {zelvo::Digits::ArabicIndic, today,
         "Today: Eid al-Fitr\nالجمعة ١ شوال ١٤٤٧ - Friday ٢٠ March ٢٠٢٦\nRamadan begins in ٣٢٣ days"},
        // The day before: the Eid is tomorrow, not today.
        {zelvo::Digits::ArabicIndic, today - 1,
         "الخميس ٣٠ رمضان ١٤٤٧ - Thursday ١٩ March ٢٠٢٦\nEid al-Fitr begins tomorrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zelvo::model::TodayToolTip(kCalendars, c.day, list, c.digits), c.text);
    }
    // The clipboard's line keeps Western digits unless asked.
    EXPECT_EQ(zelvo::model::BothDates(kCalendars, today), "الجمعة ١ شوال ١٤٤٧ - Friday 20 March 2026");
}

// The note on today's Gregorian cell from sunset: the Hijri date in force,
// the next day's, through the user's calendar (its shift too); nothing before
// sunset.
TEST(TodayText, TheSunsetNoteGivesTheHijriDateInForce)
{
    Calendars shifted;
    shifted.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::UmmAlQura, 1);
    const DaySerial tuesday = Gregorian(2026, 3, 10); // 21 Ramadan 1447
    const struct {
        const Calendars& calendars;
        zelvo::TodayInForce today;
        zelvo::Language language;
        const char* note;
    } cases[] = {
        {kCalendars, {tuesday + 1, true}, zelvo::Language::English, "Hijri date from sunset: 22 Ramadan 1447"},
        {kCalendars, {tuesday + 1, true}, zelvo::Language::Arabic, "التاريخ الهجري من الغروب: ٢٢ رمضان ١٤٤٧"},
        {shifted, {tuesday + 1, true}, zelvo::Language::English, "Hijri date from sunset: 23 Ramadan 1447"},
        {kCalendars, {tuesday, false}, zelvo::Language::English, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zelvo::model::SunsetHijriNote(c.calendars, c.today, c.language), c.note);
}

} // namespace
