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
    shifted.hijri = zelvo::Calendar::hijri(zelvo::HijriVariant::UmmAlQura, 1);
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
    const auto coming = [&askedFor](std::optional<ComingObservance> answer) {
        return [&askedFor, answer](DaySerial day) {
            askedFor.push_back(day);
            return answer;
        };
    };
    const struct {
        zelvo::model::NextObservanceSource next;
        std::string text;
    } cases[] = {
        {{}, dates},
        {coming(std::nullopt), dates},
        {coming(ComingObservance{"Ramadan", 12}), dates + "\nRamadan begins in 12 days"},
        {coming(ComingObservance{"Eid al-Fitr", 2}), dates + "\nEid al-Fitr begins in 2 days"},
        {coming(ComingObservance{"Laylat al-Qadr", 1}), dates + "\nLaylat al-Qadr begins tomorrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        askedFor.clear();
        EXPECT_EQ(zelvo::model::TodayToolTip(kCalendars, today, c.next), c.text);
        // The list is asked about today, once, whenever there is one to ask.
        EXPECT_EQ(askedFor, c.next ? std::vector<DaySerial>{today} : std::vector<DaySerial>{});
    }
}

} // namespace
