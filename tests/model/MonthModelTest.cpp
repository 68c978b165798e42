// The month model without any window: commands as values, refusals that
// leave the model as it was, the 42 cells and the headings.
#include "model/MonthModel.h"

#include "calendar/Names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using zelvo::CalendarKind;
using zelvo::DaySerial;
using zelvo::Fields;
using zelvo::model::MonthModel;
using zelvo::model::Outcome;

const zelvo::model::Calendars kCalendars;
constexpr auto G = CalendarKind::Gregorian;
constexpr auto H = CalendarKind::Hijri;

DaySerial Day(CalendarKind kind, int y, int m, int d) { return kCalendars.of(kind).serial(y, m, d); }

// Opens a month on the given day with the default presentation and calendars. A refusal is
// reported as a non-fatal failure carrying the refusal sentence, so a broken case in a table names
// its reason.
MonthModel Open(CalendarKind primary, int y, int m, int d)
{
    const Outcome<MonthModel> opened = MonthModel::open(kCalendars, primary, Day(primary, y, m, d));
    EXPECT_TRUE(opened) << opened.error();
    return *opened;
}

std::string Show(const Fields& f)
{
    // Writes fields as year-month-day without zero padding, e.g. 2025-3-28. Comparing these
    // strings prints readable dates when an expectation fails.
    return std::to_string(f.year) + "-" + std::to_string(f.month) + "-" + std::to_string(f.day);
}

enum class Command { MonthBack, MonthOn, YearBack, YearOn };

// Maps each command to a step of one month or one year, backwards (-1) or on (+1), so the table
// below can name its command as a value.
Outcome<MonthModel> Apply(const MonthModel& model, Command command)
{
    switch (command) {
    case Command::MonthBack: return model.stepMonth(-1);
    case Command::MonthOn: return model.stepMonth(1);
    case Command::YearBack: return model.stepYear(-1);
    case Command::YearOn: return model.stepYear(1);
    }
    // Gives the function a return on every path, for a value outside the four enumerators;
    // stepMonth(0) asks for no movement.
    return model.stepMonth(0);
}

// One step from a date. Either refusal is null and to is the date the step must reach, or refusal
// is the exact sentence and to is left empty.
struct StepCase {
    CalendarKind primary;
    Fields from;
    Command command;
    Fields to;           // when the step goes through
    const char* refusal; // else the sentence
};

TEST(MonthModel, StepsWrapYearsKeepTheDayWhereItFitsAndRefuseTheEnds)
{
    // Month steps wrap the year, and a day that does not fit the target month is clamped to that
    // month's last day: 31 January goes to 28 February, or 29 in 2024. Hijri rows clamp the same
    // way, 30 Rajab to 29 Sha'ban. The refusal rows start in the first or last month or year of
    // each calendar, so one more step leaves the range. Each refusal sentence names the edge in
    // the primary calendar.
    const StepCase cases[] = {
        {G, {2025, 12, 15}, Command::MonthOn, {2026, 1, 15}, nullptr},
        {G, {2025, 1, 15}, Command::MonthBack, {2024, 12, 15}, nullptr},
        {G, {2025, 1, 31}, Command::MonthOn, {2025, 2, 28}, nullptr}, // the last day of a shorter month
        {G, {2024, 1, 31}, Command::MonthOn, {2024, 2, 29}, nullptr}, // leap year
        {G, {2024, 2, 29}, Command::YearOn, {2025, 2, 28}, nullptr},
        {G, {2024, 2, 29}, Command::YearBack, {2023, 2, 28}, nullptr},
        {G, {2025, 3, 31}, Command::MonthBack, {2025, 2, 28}, nullptr},
        {H, {1446, 12, 29}, Command::MonthOn, {1447, 1, 29}, nullptr},
        {H, {1447, 1, 1}, Command::MonthBack, {1446, 12, 1}, nullptr},
        {H, {1446, 7, 30}, Command::MonthOn, {1446, 8, 29}, nullptr}, // Sha'ban 1446 has 29 days
        {H, {1446, 9, 14}, Command::YearOn, {1447, 9, 14}, nullptr},
        // The ends of the range, in both calendars.
        {H, {1, 1, 10}, Command::MonthBack, {}, "Dates before 1 Muharram AH 1 cannot be shown."},
        {H, {1, 12, 10}, Command::YearBack, {}, "Dates before 1 Muharram AH 1 cannot be shown."},
        {H, {9999, 12, 1}, Command::MonthOn, {}, "Dates after 29 Dhu al-Hijjah AH 9999 cannot be shown."},
        {H, {9999, 1, 1}, Command::YearOn, {}, "Dates after 29 Dhu al-Hijjah AH 9999 cannot be shown."},
        {G, {1, 1, 1}, Command::MonthBack, {}, "Dates before 1 January 1 cannot be shown."},
        {G, {1, 6, 1}, Command::YearBack, {}, "Dates before 1 January 1 cannot be shown."},
        {G, {9999, 12, 31}, Command::MonthOn, {}, "Dates after 31 December 9999 cannot be shown."},
        {G, {9999, 1, 9}, Command::YearOn, {}, "Dates after 31 December 9999 cannot be shown."},
        // Just inside the ends.
        {H, {1, 2, 10}, Command::MonthBack, {1, 1, 10}, nullptr},
        {G, {9999, 11, 30}, Command::MonthOn, {9999, 12, 30}, nullptr},
        {G, {9998, 12, 31}, Command::YearOn, {9999, 12, 31}, nullptr},
    };
    for (const StepCase& c : cases) {
        const MonthModel model = Open(c.primary, c.from.year, c.from.month, c.from.day);
        SCOPED_TRACE(Show(c.from) + (c.primary == G ? " Gregorian" : " Hijri"));
        // Keeps a copy so the check below can show that a step returns a new model and leaves the
        // one it was called on equal to before, whether or not the step is refused.
        const MonthModel before = model;
        const Outcome<MonthModel> next = Apply(model, c.command);
        EXPECT_EQ(model, before) << "a command never changes the model it was called on";
        // On a refusal the Outcome holds only the sentence, and the exact wording is checked. The
        // loop then moves on without reading a model.
        if (c.refusal) {
            ASSERT_FALSE(next);
            EXPECT_EQ(next.error(), c.refusal);
            continue;
        }
        ASSERT_TRUE(next) << next.error();
        // The result is checked three ways that must agree: the fields of the date, the day
        // serial, and the day number in the cell at selectedCell.
        EXPECT_EQ(Show(next->date()), Show(c.to));
        EXPECT_EQ(next->selected(), Day(c.primary, c.to.year, c.to.month, c.to.day));
        EXPECT_EQ(next->cells()[next->selectedCell()].primaryDay, c.to.day);
    }
}

// Clamping is not remembered. Once 31 January becomes 28 February, the next month step keeps the
// 28th instead of going back to the 31st.
TEST(MonthModel, AClampedDayStaysClampedOnTheNextStep)
{
    // 31 January, then February (28), then March: the 28th, as the frame showed.
    const auto february = Open(G, 2025, 1, 31).stepMonth(1);
    ASSERT_TRUE(february);
    const auto march = february->stepMonth(1);
    ASSERT_TRUE(march);
    EXPECT_EQ(Show(march->date()), "2025-3-28");
}

struct SwitchCase {
    CalendarKind from;
    Fields date;
    Fields other;        // the same day in the other calendar
    const char* refusal; // or why the other calendar cannot show it
};

// Switching the primary calendar keeps the same day serial, and is refused when the new primary
// cannot show that day. 18 July 622 is one day before the row that reads as 1 Muharram AH 1, and
// June of AH 9999 lies past Gregorian 9999. The refusal sentence names the edge of the calendar
// being switched to.
TEST(MonthModel, SwitchingThePrimaryCalendarKeepsTheDayOrIsRefused)
{
    const SwitchCase cases[] = {
        {H, {1446, 9, 1}, {2025, 3, 1}, nullptr},
        {G, {2025, 3, 1}, {1446, 9, 1}, nullptr},
        {G, {2026, 12, 13}, {1448, 7, 4}, nullptr},
        {G, {622, 7, 19}, {1, 1, 1}, nullptr}, // the first day of the Hijri era
        {G, {622, 7, 18}, {}, "Dates before 1 Muharram AH 1 cannot be shown."},
        {G, {202, 3, 1}, {}, "Dates before 1 Muharram AH 1 cannot be shown."},
        {H, {9999, 6, 1}, {}, "Dates after 31 December 9999 cannot be shown."},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(Show(c.date));
        const MonthModel model = Open(c.from, c.date.year, c.date.month, c.date.day);
        const CalendarKind to = zelvo::otherKind(c.from);
        const Outcome<MonthModel> next = model.withPrimary(to);
        if (c.refusal) {
            ASSERT_FALSE(next);
            EXPECT_EQ(next.error(), c.refusal);
            continue;
        }
        ASSERT_TRUE(next) << next.error();
        EXPECT_EQ(next->primary(), to);
        EXPECT_EQ(next->selected(), model.selected());
        EXPECT_EQ(Show(next->date()), Show(c.other));
        // Switching back must give a model equal to the one first opened, so a round trip loses
        // neither the day nor anything else the model holds.
        const auto back = next->withPrimary(c.from);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, model);
    }
}

TEST(MonthModel, GoToAndOpenRefuseDaysThePrimaryCalendarCannotShow)
{
    const MonthModel model = Open(H, 1446, 9, 14);
    // One serial before the first Hijri day and one after the last Gregorian day. Serial
    // arithmetic by whole days reaches just past each edge.
    const auto before = kCalendars.hijri.firstDay() - 1;
    const auto after = kCalendars.gregorian.lastDay() + 1;
    // goTo is checked against the Hijri primary's lower edge, and open against a Gregorian
    // primary's upper edge. Both refuse with the same sentences the steps use.
    EXPECT_EQ(model.goTo(before).error(), "Dates before 1 Muharram AH 1 cannot be shown.");
    EXPECT_EQ(MonthModel::open(kCalendars, G, after).error(), "Dates after 31 December 9999 cannot be shown.");
    // goTo takes a serial made in the other calendar and reads it in the primary one: 1 March 2025
    // is 1 Ramadan 1446.
    const auto ok = model.goTo(Day(G, 2025, 3, 1));
    ASSERT_TRUE(ok);
    EXPECT_EQ(Show(ok->date()), "1446-9-1");
}

struct MonthCase {
    CalendarKind primary;
    int year, month;
    // Column of day 1, counted from Saturday as 0; these rows rely on the default presentation
    // starting the week there.
    int firstCell; // Saturday 0
    int length;
    const char* heading;
    const char* secondaryMonths;
    const char* secondaryYears;
};

// Every month fills the same fixed grid of kCells. Day d sits at cell firstCell + d - 1, and all
// other cells are blank. For August 2025, firstCell is 6, so 1 August is cell 6, 31 August is cell
// 36, and cells 37 and up are blank. The secondary headings list each month of the other calendar
// the grid touches, joined by " / ", and list the years the same way. A single year is written
// once when all those months share it, as 1446 does for two months.
TEST(MonthModel, CellsHoldTheMonthInBothCalendarsWithBlanksAround)
{
    const MonthCase cases[] = {
        {H, 1446, 9, 0, 29, "رمضان", "March", "2025"},
        {G, 2025, 3, 0, 31, "March", "رمضان / شوال", "1446"},
        {G, 2025, 8, 6, 31, "August", "صفر / ربيع الأول", "1447"},
        {H, 1447, 7, 1, 30, "رجب", "December / January", "2025 / 2026"}, // Sunday 21 December 2025
        // A Gregorian month across a Hijri new year names all three months.
        {G, 2019, 8, 5, 31, "August", "ذو القعدة / ذو الحجة / محرم", "1440 / 1441"},
        {G, 2024, 2, 5, 29, "February", "رجب / شعبان", "1445"},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        const MonthModel model = Open(c.primary, c.year, c.month, 1);
        EXPECT_EQ(model.firstCell(), c.firstCell);
        EXPECT_EQ(model.monthLength(), c.length);
        EXPECT_EQ(model.headings().month, c.heading);
        EXPECT_EQ(model.headings().year, std::to_string(c.year));
        EXPECT_EQ(model.headings().secondaryMonths, c.secondaryMonths);
        EXPECT_EQ(model.headings().secondaryYears, c.secondaryYears);
        const zelvo::Calendar& secondary = kCalendars.of(zelvo::otherKind(c.primary));
        for (int L = 0; L < zelvo::model::kCells; ++L) {
            const auto& cell = model.cells()[L];
            // The primary day number cell L would hold if it were in the month. Outside 1 to
            // length the cell must be blank, with day 0 and no spoken name.
            const int d = L - c.firstCell + 1;
            ASSERT_EQ(cell.inMonth, d >= 1 && d <= c.length) << "cell " << L;
            if (!cell.inMonth) {
                EXPECT_EQ(cell.primaryDay, 0);
                EXPECT_TRUE(cell.spokenName.empty());
                continue;
            }
            EXPECT_EQ(cell.serial, Day(c.primary, c.year, c.month, d));
            EXPECT_EQ(cell.primaryDay, d);
            // The secondary day is the other calendar's reading of the same serial. The hijri
            // fields are filled whichever calendar is primary, and cellOf maps the serial back to
            // the same grid position.
            EXPECT_EQ(cell.secondaryDay, secondary.fields(cell.serial).day);
            EXPECT_EQ(cell.hijri, kCalendars.hijri.fields(cell.serial));
            EXPECT_EQ(model.cellOf(cell.serial), L);
        }
    }
}

// Each calendar shows only its own years 1 to 9999. Where the other calendar
// has no such date (before 1 Muharram AH 1, after 31 December 9999) a day's
// other side is blank, has no holiday or observance, and the heading names
// only the months and years that exist.
struct EdgeCase {
    const char* what;
    // Each case carries its own calendars, so a different Hijri epoch can be compared with the
    // default one.
    zelvo::model::Calendars calendars;
    CalendarKind primary;
    int year, month;
    // Inclusive range of primary days whose other-calendar side is shown. A firstShown of 0 means
    // no day of the month shows it, and lastShown is then unused.
    int firstShown, lastShown; // the days of the month with the other side shown; 0: none
    Fields firstOther;         // the other calendar's date of firstShown
    const char* secondaryMonths;
    const char* secondaryYears;
};

TEST(MonthModel, TheOtherCalendarShowsOnlyItsOwnYearsOneTo9999)
{
    // The same calendars as the default, with only the Hijri method replaced by TabularThursday.
    zelvo::model::Calendars tabular;
    tabular.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::TabularThursday);
    // 31 December 9999 is in Rabi al-Thani 9666 under every method.
    const Fields lastGregorian = kCalendars.hijri.fields(Day(G, 9999, 12, 31));
    // These guards pin the fields that the December 9999 and Rabi al-Thani 9666 rows are built on,
    // so a different reading fails here rather than inside the table.
    ASSERT_EQ(lastGregorian.year, 9666);
    ASSERT_EQ(lastGregorian.month, 4);
    const EdgeCase cases[] = {
        // 1 Muharram AH 1 is 19 July 622 (civil epoch), 18 July (Thursday epoch).
        {"July 622", kCalendars, G, 622, 7, 19, 31, {1, 1, 1}, "محرم", "0001"},
        {"July 622, Thursday epoch", tabular, G, 622, 7, 18, 31, {1, 1, 1}, "محرم", "0001"},
        // Days that once read as Dhu al-Qa'dah / Dhu al-Hijjah of AH 0, with Eid al-Adha in green.
        {"June 622", kCalendars, G, 622, 6, 0, 0, {}, "", ""},
        {"January 1", kCalendars, G, 1, 1, 0, 0, {}, "", ""},
        {"Muharram AH 1", kCalendars, H, 1, 1, 1, 30, {622, 7, 19}, "July / August", "0622"},
        {"December 9999", kCalendars, G, 9999, 12, 1, 31, kCalendars.hijri.fields(Day(G, 9999, 12, 1)),
         "ربيع الأول / ربيع الآخر", "9666"},
        {"Rabi al-Thani 9666", kCalendars, H, 9666, 4, 1, lastGregorian.day,
         kCalendars.gregorian.fields(Day(H, 9666, 4, 1)), "December", "9999"},
        // Once shown as Gregorian year 10322.
        {"Dhu al-Hijjah 9999", kCalendars, H, 9999, 12, 0, 0, {}, "", ""},
        {"Jumada al-Ula 9666", kCalendars, H, 9666, 5, 0, 0, {}, "", ""},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const zelvo::Calendar& primary = c.calendars.of(c.primary);
        const auto opened = MonthModel::open(c.calendars, c.primary, primary.serial(c.year, c.month, 1));
        ASSERT_TRUE(opened) << opened.error();
        const MonthModel& model = *opened;
        EXPECT_EQ(model.headings().secondaryMonths, c.secondaryMonths);
        EXPECT_EQ(model.headings().secondaryYears, c.secondaryYears);
        // The spoken secondary years drop the shown zero padding through stoi and to_string, so
        // "0622" is spoken as 622. When no year is shown, the spoken form is empty as well.
        EXPECT_EQ(model.headings().spokenSecondaryYears,
                  c.secondaryYears[0] ? std::to_string(std::stoi(c.secondaryYears)) : "");
        int holidays = 0;
        for (int d = 1; d <= model.monthLength(); ++d) {
            const auto& cell = model.cells()[model.firstCell() + d - 1];
            // A day shows the other side only inside firstShown..lastShown. The leading test on
            // firstShown makes every day blank when it is 0.
            const bool shown = c.firstShown && d >= c.firstShown && d <= c.lastShown;
            ASSERT_EQ(cell.secondaryShown, shown) << "day " << d;
            // The bool adds 0 or 1, so this counts the holiday days of the month.
            holidays += cell.holiday;
            if (d == c.firstShown) {
                EXPECT_EQ(cell.secondary, c.firstOther);
                EXPECT_EQ(cell.secondaryDay, c.firstOther.day);
            }
            if (shown)
                continue;
            // A day without the other side has a secondary day of 0. Its spoken name must not
            // contain any English month name of the other calendar.
            EXPECT_EQ(cell.secondaryDay, 0) << "day " << d;
            // Only the primary date is spoken: "Sunday 1 July 622", no month of the other calendar.
            for (int m = 1; m <= 12; ++m)
                EXPECT_EQ(cell.spokenName.find(zelvo::EnglishMonthName(zelvo::otherKind(c.primary), m)),
                          std::string::npos)
                    << cell.spokenName;
            // With a Gregorian primary, a day before the Hijri era or past AH 9999 has no Hijri
            // fields at all. It therefore carries no holiday and no observance.
            if (c.primary == G) {
                EXPECT_FALSE(cell.hasHijri) << "day " << d;
                EXPECT_FALSE(cell.holiday) << "day " << d;
                EXPECT_TRUE(cell.observances.empty()) << "day " << d;
            }
        }
        // The Hijri month note has a line for each Hijri month that exists.
        const std::string& note = model.headings().hijriMonthNote;
        // Counts occurrences by restarting the search one position past each match. The parts
        // searched here, a newline and " / ", cannot overlap themselves.
        const auto count = [](const std::string& text, const std::string& part) {
            int n = 0;
            for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
                ++n;
            return n;
        };
        // A Hijri primary has a single-line note. A Gregorian primary has one line per Hijri month
        // it shows, which is the number of " / " separators in secondaryMonths plus one. When no
        // Hijri side is shown, the note is empty.
        if (c.primary == H)
            EXPECT_EQ(count(note, "\n"), 0) << note;
        else
            EXPECT_EQ(note.empty() ? 0 : count(note, "\n") + 1, c.firstShown ? count(c.secondaryMonths, " / ") + 1 : 0)
                << note;
        // A Gregorian month with no day on the Hijri side has no holidays at all.
        if (c.primary == G && c.firstShown == 0) {
            EXPECT_EQ(holidays, 0);
        }
    }
    // A Hijri month whose Gregorian side is gone keeps its own holidays:
    // Eid al-Adha of AH 9999 is a Hijri date like any other.
    const MonthModel dhulHijjah = Open(H, 9999, 12, 10);
    EXPECT_TRUE(dhulHijjah.cells()[dhulHijjah.selectedCell()].holiday);
}

// The Hijri month's note names where an unconfirmed month comes from, once,
// in the model's language (the method's Arabic name from the method table),
// each line opening with its direction's mark: a tooltip lays the lines out
// in that direction whatever the letters it starts with.
TEST(MonthModel, TheMonthNoteNamesItsMethodOnceInTheModelsLanguage)
{
    using zelvo::HijriMethod;
    using zelvo::Language;
    // Each expected note opens every line with the Unicode left-to-right mark (U+200E) for English
    // or the right-to-left mark (U+200F) for Arabic.
    const struct {
        HijriMethod method;
        CalendarKind primary;
        Language language;
        const char* note;
    } cases[] = {
        {HijriMethod::UmmAlQura, CalendarKind::Hijri, Language::English, "\u200Ecomputed by Umm al-Qura"},
        {HijriMethod::UmmAlQuraComputed, CalendarKind::Hijri, Language::English,
         "\u200Ecomputed by the arithmetic Umm al-Qura table"},
        {HijriMethod::TabularFriday, CalendarKind::Hijri, Language::English,
         "\u200Ecomputed by the civil tabular calendar"},
        {HijriMethod::Unified, CalendarKind::Hijri, Language::English, "\u200Ecomputed by the Unified Hijri Calendar"},
        {HijriMethod::UmmAlQura, CalendarKind::Hijri, Language::Arabic, "\u200Fمحسوب وفق أم القرى"},
        {HijriMethod::Mabims, CalendarKind::Hijri, Language::Arabic, "\u200Fمحسوب وفق معيار مابيمس"},
        // A Gregorian month names each Hijri month it touches, in order.
        {HijriMethod::UmmAlQura, CalendarKind::Gregorian, Language::English,
         "\u200ERamadan: computed by Umm al-Qura\n\u200EShawwal: computed by Umm al-Qura"},
        {HijriMethod::UmmAlQura, CalendarKind::Gregorian, Language::Arabic,
         "\u200Fرمضان: محسوب وفق أم القرى\n\u200Fشوال: محسوب وفق أم القرى"},
    };
    for (const auto& c : cases) {
        // Fresh calendars per case, with only the Hijri method changed, so one case cannot leak
        // into the next.
        zelvo::model::Calendars calendars;
        calendars.hijri = zelvo::Calendar::hijri(c.method);
        zelvo::model::Presentation presentation;
        presentation.language = c.language;
        // 10 March 2026 is in Ramadan 1447 by all of them; March holds 1 Shawwal.
        const auto opened =
            MonthModel::open(calendars, c.primary, calendars.gregorian.serial(2026, 3, 10), presentation);
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_EQ(opened->headings().hijriMonthNote, c.note);
    }
}

// Outside the years a crescent method is worked out for, and for a confirmed
// month, the note says so in Arabic too.
TEST(MonthModel, TheMonthNoteSaysWhereAMonthComesFromInArabic)
{
    zelvo::model::Calendars calendars;
    calendars.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::Mabims);
    zelvo::model::Presentation arabic;
    arabic.language = zelvo::Language::Arabic;
    // Opened in AH 1200, a year the expected note marks as outside the years this method is worked
    // out for. The note therefore names the method the month is read by instead, and why.
    const auto old = MonthModel::open(calendars, CalendarKind::Hijri, calendars.hijri.serial(1200, 1, 1), arabic);
    ASSERT_TRUE(old) << old.error();
    EXPECT_EQ(old->headings().hijriMonthNote,
              "\u200Fمحسوب وفق الجدولي المدني: لا يُحسب معيار مابيمس إلا للسنوات 1300 إلى 1600 هـ");
}

// Holidays belong to day serials, not to grid positions. The same inclusive range must be flagged
// in Gregorian March and in Ramadan and Shawwal, and no other day in those months.
TEST(MonthModel, HolidayCellsAreTheSameDaysWhicheverCalendarIsPrimary)
{
    // Eid al-Fitr 1446: Tuesday 25 March to Friday 4 April 2025 (6 Shawwal is a Thursday).
    const MonthModel march = Open(G, 2025, 3, 1);
    const MonthModel ramadan = Open(H, 1446, 9, 1);
    const MonthModel shawwal = Open(H, 1446, 10, 1);
    for (const MonthModel* model : {&march, &ramadan, &shawwal})
        for (const auto& cell : model->cells()) {
            if (!cell.inMonth)
                continue;
            const bool expected = cell.serial >= Day(G, 2025, 3, 25) && cell.serial <= Day(G, 2025, 4, 4);
            EXPECT_EQ(cell.holiday, expected) << cell.spokenName;
        }
}

// The month in another layout or language: the same day, opened afresh.
MonthModel Presented(const MonthModel& model, zelvo::Weekday firstDay, zelvo::Language language)
{
    // Presentation is brace-initialised in the order first day, then language.
    return model.withPresentation({firstDay, language});
}

struct SpokenCase {
    const char* name;
    zelvo::Language language;
    CalendarKind primary;
    Fields date;
    // True selects calendars corrected so that 1 Shawwal 1446 starts one day after the table's
    // start.
    bool corrected; // 1 Shawwal 1446 announced a day after the table's
    const char* spoken;
};

TEST(MonthModel, SpokenNamesSayBothDatesPrimaryFirstInTheUsersLanguage)
{
    constexpr auto En = zelvo::Language::English;
    constexpr auto Ar = zelvo::Language::Arabic;
    // A spoken name is the primary date with its weekday, then the other date, then the day's
    // observances, then "holiday" when the day is one. With a correction in use, a Hijri date is
    // tagged as confirmed or computed.
    const SpokenCase cases[] = {
        {"Hijri, English", En, H, {1446, 9, 1}, false, "Saturday 1 Ramadan 1446, 1 March 2025, First day of Ramadan"},
        {"Gregorian, English",
         En,
         G,
         {2025, 3, 1},
         false,
         "Saturday 1 March 2025, 1 Ramadan 1446, First day of Ramadan"},
        {"Hijri, Arabic", Ar, H, {1446, 9, 1}, false, "السبت ١ رمضان ١٤٤٦، ١ مارس ٢٠٢٥، أول رمضان"},
        {"Gregorian, Arabic", Ar, G, {2025, 3, 1}, false, "السبت ١ مارس ٢٠٢٥، ١ رمضان ١٤٤٦، أول رمضان"},
        {"holiday, English", En, H, {1446, 9, 25}, false, "Tuesday 25 Ramadan 1446, 25 March 2025, holiday"},
        {"holiday, Arabic", Ar, G, {2025, 3, 25}, false, "الثلاثاء ٢٥ مارس ٢٠٢٥، ٢٥ رمضان ١٤٤٦، عطلة"},
        {"December, Arabic", Ar, G, {2024, 12, 31}, false, "الثلاثاء ٣١ ديسمبر ٢٠٢٤، ٣٠ جمادى الآخرة ١٤٤٦"},
        {"confirmed, English",
         En,
         H,
         {1446, 10, 1},
         true,
         "Monday 1 Shawwal 1446 (confirmed), 31 March 2025, Eid al-Fitr, holiday"},
        {"confirmed, Arabic", Ar, H, {1446, 10, 1}, true, "الاثنين ١ شوال ١٤٤٦ (مؤكد)، ٣١ مارس ٢٠٢٥، عيد الفطر، عطلة"},
        {"computed, Arabic", Ar, G, {2025, 3, 2}, true, "الأحد ٢ مارس ٢٠٢٥، ٢ رمضان ١٤٤٦ (محسوب)"},
        {"computed, English", En, G, {2025, 3, 2}, true, "Sunday 2 March 2025, 2 Ramadan 1446 (computed)"},
    };
    zelvo::model::Calendars corrected = kCalendars;
    // A UmmAlQura calendar with a shift of 0 and one correction: Hijri 1446 month 10 starts one
    // serial after the table's start. Under it, 31 March 2025 reads as a confirmed 1 Shawwal.
    corrected.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::UmmAlQura, 0,
                                             {{1446, 10, kCalendars.hijri.serial(1446, 10, 1) + 1}});
    for (const SpokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const zelvo::model::Calendars& calendars = c.corrected ? corrected : kCalendars;
        const zelvo::model::Presentation presentation{zelvo::Weekday::Saturday, c.language};
        // Opens on the case's date read in its primary calendar, under the chosen calendars and
        // the case's language.
        const auto model = MonthModel::open(calendars, c.primary, calendars.of(c.primary).serial(c.date), presentation);
        ASSERT_TRUE(model) << model.error();
        EXPECT_EQ(model->cells()[model->selectedCell()].spokenName, c.spoken);
    }
}

// The spoken headings change with the language, Arabic included, down to the digits of the years.
// The shown headings stay identical across languages: the primary month, the secondary month
// names, and the years in Western digits.
TEST(MonthModel, SpokenHeadingsFollowTheLanguageShownOnesDoNot)
{
    // August 2019 touches three Hijri months across a Hijri new year.
    const MonthModel english = Open(G, 2019, 8, 1);
    const MonthModel arabic = Presented(english, zelvo::Weekday::Saturday, zelvo::Language::Arabic);
    EXPECT_EQ(english.headings().spokenMonth, "August");
    EXPECT_EQ(english.headings().spokenYear, "2019");
    EXPECT_EQ(english.headings().spokenSecondaryMonths, "Dhu al-Qadah / Dhu al-Hijjah / Muharram");
    EXPECT_EQ(english.headings().spokenSecondaryYears, "1440 / 1441");
    EXPECT_EQ(arabic.headings().spokenMonth, "أغسطس");
    EXPECT_EQ(arabic.headings().spokenYear, "٢٠١٩");
    EXPECT_EQ(arabic.headings().spokenSecondaryMonths, "ذو القعدة / ذو الحجة / محرم");
    EXPECT_EQ(arabic.headings().spokenSecondaryYears, "١٤٤٠ / ١٤٤١");
    for (const MonthModel* model : {&english, &arabic}) {
        EXPECT_EQ(model->headings().month, "August");
        EXPECT_EQ(model->headings().year, "2019");
        EXPECT_EQ(model->headings().secondaryMonths, "ذو القعدة / ذو الحجة / محرم");
        EXPECT_EQ(model->headings().secondaryYears, "1440 / 1441");
    }
}

struct FirstDayCase {
    CalendarKind primary;
    Fields month; // day 1
    zelvo::Weekday firstDay;
    int firstCell;
};

// Day 1's column is its weekday's distance after the first day of the week. 1 September 2025 is a
// Monday, two days after Saturday, so it sits in column 2 when the week starts on Saturday.
TEST(MonthModel, TheFirstDayOfTheWeekStartsEveryRow)
{
    using zelvo::Weekday;
    const FirstDayCase cases[] = {
        // 1 Ramadan 1446 and 1 March 2025 are Saturdays.
        {H, {1446, 9, 1}, Weekday::Saturday, 0},
        {H, {1446, 9, 1}, Weekday::Sunday, 6},
        {H, {1446, 9, 1}, Weekday::Monday, 5},
        {G, {2025, 3, 1}, Weekday::Monday, 5},
        // 1 Rajab 1447 is Sunday 21 December 2025.
        {H, {1447, 7, 1}, Weekday::Saturday, 1},
        {H, {1447, 7, 1}, Weekday::Sunday, 0},
        {H, {1447, 7, 1}, Weekday::Monday, 6},
        // 1 September 2025 is a Monday.
        {G, {2025, 9, 1}, Weekday::Saturday, 2},
        {G, {2025, 9, 1}, Weekday::Sunday, 1},
        {G, {2025, 9, 1}, Weekday::Monday, 0},
    };
    for (const FirstDayCase& c : cases) {
        SCOPED_TRACE(Show(c.month) + " from weekday " + std::to_string(static_cast<int>(c.firstDay)));
        const MonthModel model =
            Presented(Open(c.primary, c.month.year, c.month.month, 1), c.firstDay, zelvo::Language::English);
        EXPECT_EQ(model.firstCell(), c.firstCell);
        EXPECT_EQ(Show(model.date()), Show(c.month)) << "the selected day stays";
        for (int L = 0; L < zelvo::model::kCells; ++L) {
            const auto& cell = model.cells()[L];
            if (!cell.inMonth)
                continue;
            // Column L mod 7 is the first day plus that many days.
            const int weekday = static_cast<int>(zelvo::weekdayOf(cell.serial));
            // Adding 7 keeps the left operand of % non-negative, because in C++ % of a negative
            // number gives a negative remainder.
            EXPECT_EQ((weekday - static_cast<int>(c.firstDay) + 7) % 7, L % 7) << "cell " << L;
        }
        // Commands keep the layout.
        const auto next = model.stepMonth(1);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->presentation().firstDay, c.firstDay);
    }
}

// Holidays are collected from every Hijri month of 1445 to 1447 and every Gregorian month they
// overlap, once for each first day of the week. The three resulting sets must be equal.
TEST(MonthModel, HolidaysAreTheSameDatesWhicheverDayTheWeekStartsOn)
{
    // Every month of AH 1445 to 1447, and every Gregorian month they touch.
    using zelvo::Weekday;
    const Weekday firstDays[] = {Weekday::Saturday, Weekday::Sunday, Weekday::Monday};
    std::vector<MonthModel> months;
    for (int year = 1445; year <= 1447; ++year)
        for (int month = 1; month <= 12; ++month)
            months.push_back(Open(H, year, month, 1));
    const Fields first = kCalendars.gregorian.fields(Day(H, 1445, 1, 1));
    const Fields last = kCalendars.gregorian.fields(Day(H, 1448, 1, 1) - 1);
    // Months are counted as year * 12 + month - 1, so incrementing the count crosses years. For
    // example, December 2023 is 2023 * 12 + 11, and one more gives 2024 * 12 + 0, which is January
    // 2024.
    for (int index = first.year * 12 + first.month - 1; index <= last.year * 12 + last.month - 1; ++index)
        months.push_back(Open(G, index / 12, index % 12 + 1, 1));

    // One set per first day of the week. A day seen in both a Hijri and a Gregorian month is
    // stored once.
    std::set<std::int32_t> holidays[3];
    for (int f = 0; f < 3; ++f)
        for (const MonthModel& month : months) {
            const MonthModel laidOut = Presented(month, firstDays[f], zelvo::Language::English);
            for (const auto& cell : laidOut.cells())
                if (cell.inMonth && cell.holiday)
                    holidays[f].insert(cell.serial.days());
        }
    // Two periods a year of at least 11 days each.
    EXPECT_GE(holidays[0].size(), 3u * 2 * 11);
    EXPECT_EQ(holidays[1], holidays[0]) << "Sunday first";
    EXPECT_EQ(holidays[2], holidays[0]) << "Monday first";
    // Eid al-Adha 1446: 5 to 15 Dhu al-Hijjah, Sunday 1 to Wednesday 11 June
    // 2025, reaching back to Thursday 29 May and on to Friday 13 June.
    for (int day = 0; day < 16; ++day)
        EXPECT_TRUE(holidays[2].count(Day(G, 2025, 5, 29).days() + day)) << "29 May + " << day;
    EXPECT_FALSE(holidays[2].count(Day(G, 2025, 5, 28).days()));
    EXPECT_FALSE(holidays[2].count(Day(G, 2025, 6, 14).days()));
}

struct DayStepCase {
    CalendarKind primary;
    Fields from;
    int days;
    Fields to;           // when the step goes through
    const char* refusal; // else the sentence
};

TEST(MonthModel, DayStepsCrossMonthsAndYearsAndRefuseTheEnds)
{
    const DayStepCase cases[] = {
        {H, {1446, 9, 29}, 1, {1446, 10, 1}, nullptr}, // Ramadan 1446 has 29 days
        {H, {1446, 10, 1}, -1, {1446, 9, 29}, nullptr},
        {H, {1446, 9, 3}, -7, {1446, 8, 25}, nullptr},
        {H, {1446, 12, 27}, 7, {1447, 1, 5}, nullptr},
        {G, {2024, 12, 31}, 1, {2025, 1, 1}, nullptr},
        {G, {2024, 2, 26}, 7, {2024, 3, 4}, nullptr},
        {G, {2025, 3, 10}, -7, {2025, 3, 3}, nullptr},
        {H, {1, 1, 1}, -1, {}, "Dates before 1 Muharram AH 1 cannot be shown."},
        {H, {1, 1, 6}, -7, {}, "Dates before 1 Muharram AH 1 cannot be shown."},
        {H, {9999, 12, 29}, 1, {}, "Dates after 29 Dhu al-Hijjah AH 9999 cannot be shown."},
        {G, {1, 1, 1}, -1, {}, "Dates before 1 January 1 cannot be shown."},
        {G, {9999, 12, 25}, 7, {}, "Dates after 31 December 9999 cannot be shown."},
        {G, {9999, 12, 24}, 7, {9999, 12, 31}, nullptr},
    };
    for (const DayStepCase& c : cases) {
        SCOPED_TRACE(Show(c.from) + " + " + std::to_string(c.days));
        // Steps are taken with a Monday-first Arabic layout, so the check that the presentation is
        // carried through is not made on the default layout.
        const MonthModel model = Presented(Open(c.primary, c.from.year, c.from.month, c.from.day),
                                           zelvo::Weekday::Monday, zelvo::Language::Arabic);
        const auto next = model.stepDays(c.days);
        if (c.refusal) {
            ASSERT_FALSE(next);
            EXPECT_EQ(next.error(), c.refusal);
            continue;
        }
        ASSERT_TRUE(next) << next.error();
        EXPECT_EQ(Show(next->date()), Show(c.to));
        // The difference of the two serials is exactly the number of days stepped, across month
        // and year ends alike.
        EXPECT_EQ(next->selected() - model.selected(), c.days);
        EXPECT_EQ(next->presentation(), model.presentation());
    }
}

TEST(MonthModel, SpokenNamesNameTheObservancesOfTheDay)
{
    EXPECT_EQ(Open(H, 1446, 9, 1).cells()[0].spokenName, "Saturday 1 Ramadan 1446, 1 March 2025, First day of Ramadan");
    EXPECT_EQ(Open(G, 2025, 3, 1).cells()[0].spokenName, "Saturday 1 March 2025, 1 Ramadan 1446, First day of Ramadan");
    // With the observances switched off, the spoken name ends after the two dates.
    EXPECT_EQ(Open(H, 1446, 9, 1).withObservances({}).cells()[0].spokenName, "Saturday 1 Ramadan 1446, 1 March 2025");
    EXPECT_EQ(Open(H, 1446, 9, 2).cells()[1].spokenName, "Sunday 2 Ramadan 1446, 2 March 2025");
}

// Observances sit on their Hijri dates, as the calendar in use puts them: a
// correction that starts Shawwal a day later moves Eid al-Fitr with it.
TEST(MonthModel, ObservanceCellsFollowTheCorrectedCalendar)
{
    struct Marked {
        DaySerial day;
        const char* id;
    };
    // Lists each observance as a pair of its day serial and id, in cell order. The expected
    // vectors are therefore in date order, and a cell with several observances adds several pairs.
    const auto observed = [](const MonthModel& m) {
        std::vector<std::pair<DaySerial, std::string>> all;
        for (const auto& cell : m.cells())
            for (const auto* o : cell.observances)
                all.emplace_back(cell.serial, std::string(o->id));
        return all;
    };
    const MonthModel march = Open(G, 2025, 3, 1);
    const std::vector<std::pair<DaySerial, std::string>> plain = {{Day(G, 2025, 3, 1), "ramadan-start"},
                                                                  {Day(G, 2025, 3, 27), "laylat-al-qadr"},
                                                                  {Day(G, 2025, 3, 30), "eid-al-fitr"}};
    EXPECT_EQ(observed(march), plain);

    zelvo::model::Calendars corrected = kCalendars;
    // A correction that starts Shawwal 1446 on 31 March instead of 30 March. Eid al-Fitr moves
    // with it, while the Ramadan observances keep their days.
    corrected.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::UmmAlQura, 0, {{1446, 10, Day(G, 2025, 3, 31)}});
    // Changing the calendars is an Outcome, because the selected day might not be showable under
    // the new ones.
    const auto moved = march.withCalendars(corrected);
    ASSERT_TRUE(moved);
    const std::vector<std::pair<DaySerial, std::string>> after = {{Day(G, 2025, 3, 1), "ramadan-start"},
                                                                  {Day(G, 2025, 3, 27), "laylat-al-qadr"},
                                                                  {Day(G, 2025, 3, 31), "eid-al-fitr"}};
    EXPECT_EQ(observed(*moved), after);

    // Switched off, an observance leaves its cell.
    EXPECT_TRUE(observed(march.withObservances({})).empty());
    EXPECT_EQ(observed(march.withObservances({"eid-al-fitr", "mawlid"})).size(), 1u);
}

TEST(MonthModel, SelectingACellTakesItsDayAndABlankCellChangesNothing)
{
    // With Saturday-first columns, day 1 sits in cell 4, so cell 10 holds day 10 - 4 + 1 = 7.
    // Cells before 4, cells past the month's last day, and the indexes -1 and 42 outside the grid
    // all return the model unchanged.
    const MonthModel model = Open(H, 1446, 7, 20); // 1 Rajab 1446 is a Wednesday: cells 0-3 blank
    ASSERT_EQ(model.firstCell(), 4);
    const MonthModel picked = model.selectCell(10);
    EXPECT_EQ(picked.date().day, 7);
    EXPECT_EQ(picked.selectedCell(), 10);
    EXPECT_EQ(picked.selected(), Day(H, 1446, 7, 7));
    for (int blank : {0, 3, 34, 41, -1, 42})
        EXPECT_EQ(model.selectCell(blank), model) << blank;
}

TEST(MonthModel, OtherCalendarsReadTheSameDayAnew)
{
    const MonthModel model = Open(H, 1446, 9, 14);
    zelvo::model::Calendars shifted = kCalendars;
    // Same UmmAlQura method with a shift of 1, so the same serial reads one Hijri day later.
    shifted.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::UmmAlQura, 1);
    const auto next = model.withCalendars(shifted);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->selected(), model.selected());
    EXPECT_EQ(Show(next->date()), "1446-9-15"); // a shift of +1 reads the day one later
}

} // namespace

namespace {

struct DayTurnCase {
    const char* what;
    CalendarKind primary;
    DaySerial selected;
    DaySerial oldToday;
    DaySerial newToday;
    DaySerial expected; // the selected day afterwards
};

// afterDayTurn moves the selection to the new today only when the old today was the selected day;
// any other selection is kept. The new today may be a day or many days away, or even earlier. When
// the primary calendar cannot show the new today, the selection stays on the old one. The month
// shown always follows the selected day.
TEST(MonthModel, ADayTurnMovesOnlyAViewThatHadTheOldTodaySelected)
{
    const DaySerial d = Day(G, 2026, 12, 12); // 3 Rajab 1448
    const DaySerial lastOfMonth = Day(G, 2026, 12, 31);
    const DaySerial lastHijri = kCalendars.hijri.lastDay();
    const DayTurnCase cases[] = {
        {"midnight, today selected", H, d, d, d + 1, d + 1},
        {"midnight, Gregorian primary", G, d, d, d + 1, d + 1},
        {"midnight into the next month and year", G, lastOfMonth, lastOfMonth, lastOfMonth + 1, lastOfMonth + 1},
        {"a wake days later", H, d, d, d + 9, d + 9},
        {"the clock set back", H, d, d, d - 40, d - 40},
        {"another day of the same month selected", H, d + 5, d, d + 1, d + 5},
        {"the new today selected already", H, d + 1, d, d + 1, d + 1},
        {"another month shown", H, d - 60, d, d + 1, d - 60},
        {"a new today the primary calendar cannot show", H, lastHijri, lastHijri, lastHijri + 1, lastHijri},
    };
    for (const DayTurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome<MonthModel> before = MonthModel::open(kCalendars, c.primary, c.selected);
        ASSERT_TRUE(before) << before.error();
        const MonthModel after = before->afterDayTurn(c.oldToday, c.newToday);
        EXPECT_EQ(after.selected(), c.expected);
        EXPECT_EQ(after.primary(), c.primary);
        // The shown month is the month of the selected day, cells and all.
        const auto cell = after.cellOf(c.expected);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(after.selectedCell(), *cell);
        EXPECT_EQ(after.cells()[*cell].serial, c.expected);
    }
}

} // namespace
