// A monkey on the real main window and go-to-date dialog: a seeded stream of
// clicks on cells, steps, today, the calendar options and typed dates (good
// ones and garbage), each followed by a check of everything a user relies on:
// one framed cell holding the selected day, the right numbers in both
// calendars, blank cells blank, the holiday days green, the headings of the
// month, and no message but the one that refuses a date, after which nothing
// has changed.
//
// Each action's outcome is also worked out beside the program, by a model of
// its own: the month and day it must show, or the sentence that refuses it,
// from the calendars' day arithmetic alone. It never asks the program's month
// model.
//
//   ZELVO_MONKEY_ACTIONS=N  actions in all (split over the seeds; default 24000)
//   ZELVO_MONKEY_SEED=S     run seed S alone, for N actions (a failure prints the line)
//
// A million actions: ZELVO_MONKEY_ACTIONS=1000000 build-test/tests/monkey/monkey_tests
#include "calendar/Calendar.h"
#include "calendar/Methods.h"
#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "dialogs/frmGetDate.h"
#include "monthview/ArabicCalendar.h"
#include "support/GuiTest.h"
#include "support/HolidayReference.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

using zelvo::dialogs::frmGetDate;
using zelvo::monthview::ArabicCalendar;

using zelvo::Bound;
using zelvo::CalendarKind;
using zelvo::DaySerial;

namespace {

constexpr int kTeal = 0x808000;
constexpr int kPurple = 0xC000C0;
constexpr int kYellow = 0xC0FFFF;
constexpr int kWhite = 0xFFFFFF;
constexpr int kGreen = 0x00C000;

// ---- Seeds and the random stream ----

// splitmix64: the same stream from a seed on every compiler and library,
// which the standard distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T, std::size_t N> const T& Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }

private:
    std::uint64_t state_;
};

// Everything a run depends on follows from its seed.
struct Config {
    std::uint64_t seed;
    zelvo::HijriMethod method;
    int adjust;
    bool gregorianStart;
};

Config ConfigFor(std::uint64_t seed)
{
    return {seed, static_cast<zelvo::HijriMethod>(seed % 4), static_cast<int>((seed / 8) % 5) - 2, (seed / 4) % 2 == 1};
}

// The method's keyword without its hyphen: the name is part of a test's name.
std::string MethodName(zelvo::HijriMethod v)
{
    std::string name(zelvo::MethodOf(v).keyword);
    std::erase(name, '-');
    return name;
}

// The seeds that CI runs: every Hijri method with either calendar primary at
// the start, and every day shift from -2 to +2.
constexpr std::uint64_t kSeeds[] = {16, 4, 9, 29, 34, 22, 3, 39};

std::vector<std::uint64_t> SeedsToRun()
{
    if (const char* s = std::getenv("ZELVO_MONKEY_SEED"); s && *s)
        return {std::strtoull(s, nullptr, 10)};
    return {std::begin(kSeeds), std::end(kSeeds)};
}

long ActionsPerSeed()
{
    long total = 24000;
    if (const char* s = std::getenv("ZELVO_MONKEY_ACTIONS"); s && *s)
        total = std::strtol(s, nullptr, 10);
    const long seeds = static_cast<long>(SeedsToRun().size());
    return (total + seeds - 1) / seeds;
}

// ---- The model: what the window must show, worked out on its own ----

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const Date&) const = default;
};

std::string Describe(const Date& d, bool gregorian)
{
    std::ostringstream s;
    s << d.year << '-' << d.month << '-' << d.day << (gregorian ? " Gregorian" : " Hijri");
    return s.str();
}

CalendarKind Kind(bool gregorian) { return gregorian ? CalendarKind::Gregorian : CalendarKind::Hijri; }

// Physical cell of logical index L: the Gregorian layout mirrors each row.
int Physical(int L, bool gregorian) { return gregorian ? (L / 7) * 7 + 6 - L % 7 : L; }

// Four digits at least, a minus before a negative year.
QString Year4(int year)
{
    const QString digits = QString::number(std::abs(year)).rightJustified(4, QLatin1Char('0'));
    return year < 0 ? QLatin1Char('-') + digits : digits;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Column of a day, 0 = Saturday: serial 0, 1 January 1970, was a Thursday.
int Column(DaySerial s) { return static_cast<int>(((std::int64_t{s.days()} + 5) % 7 + 7) % 7); }

// One month of a calendar: its first day, its length and the column of day 1.
struct Month {
    DaySerial first;
    int length = 0;
    int offset = 0; // 0 = Saturday
};

// A typed number as the dialog takes it.
struct BoxNumber {
    enum Kind { Whole, NoNumber, OutOf16 } kind = Whole;
    int value = 0;         // for Whole
    bool negative = false; // for OutOf16: too small rather than too large
    bool operator==(const BoxNumber&) const = default;
};

// What an action leads to: a refusal (one message and the screen as it was),
// or the date and calendar of the month it shows.
struct Outcome {
    bool refused = false;
    QString refusal; // text the message must contain
    Date date;
    bool gregorian = false;
};

// The two calendars of a run and what follows from them: months, the range a
// calendar can show and the sentences that refuse what lies beyond it.
class Model {
public:
    explicit Model(const zelvo::model::Calendars& calendars) : calendars_(calendars)
    {
        for (bool g : {false, true}) {
            first_[g] = Of(g).serial(1, 1, 1);
            const Month last = BuildMonth(9999, 12, g);
            last_[g] = last.first + (last.length - 1);
            lastDayOfYear9999_[g] = last.length;
        }
    }

    const zelvo::Calendar& Of(bool gregorian) const { return gregorian ? calendars_.gregorian : calendars_.hijri; }
    const zelvo::Calendar& Hijri() const { return calendars_.hijri; }
    DaySerial First(bool gregorian) const { return first_[gregorian]; }
    DaySerial Last(bool gregorian) const { return last_[gregorian]; }

    // The month's length is counted by reading the days that follow day 1.
    Month BuildMonth(int year, int month, bool gregorian) const
    {
        const zelvo::Calendar& c = Of(gregorian);
        Month m;
        m.first = c.serial(year, month, 1);
        m.length = 28;
        while (c.fields(m.first + m.length).month == month)
            ++m.length;
        m.offset = Column(m.first);
        return m;
    }

    Date Read(DaySerial s, bool gregorian) const
    {
        const zelvo::Fields f = Of(gregorian).fields(s);
        return {f.year, f.month, f.day};
    }

    // The sentence that refuses a day beyond the bound of a calendar.
    QString RangeRefusal(bool gregorian, Bound bound) const
    {
        if (gregorian)
            return bound == Bound::Before ? QStringLiteral("Dates before 1 January 1 cannot be shown.")
                                          : QStringLiteral("Dates after 31 December 9999 cannot be shown.");
        return bound == Bound::Before ? QStringLiteral("Dates before 1 Muharram AH 1 cannot be shown.")
                                      : QStringLiteral("Dates after %1 Dhu al-Hijjah AH 9999 cannot be shown.")
                                            .arg(lastDayOfYear9999_[false]);
    }

    // A step to month `month` (any number, counted on from January of `year`)
    // with the day kept, or the month's last day when the month is shorter.
    // Refused beyond the first month of year 1 and the last month of year 9999.
    Outcome StepTo(int year, int month, int day, bool gregorian) const
    {
        const std::int64_t index = std::int64_t{year} * 12 + (month - 1);
        const int y = static_cast<int>(FloorDiv(index, 12));
        const int m = static_cast<int>(index - std::int64_t{y} * 12) + 1;
        Outcome out;
        out.gregorian = gregorian;
        if (y < 1 || y > 9999) {
            out.refused = true;
            out.refusal = RangeRefusal(gregorian, y < 1 ? Bound::Before : Bound::After);
            return out;
        }
        out.date = {y, m, std::min(day, BuildMonth(y, m, gregorian).length)};
        return out;
    }

    // The month of a day with the day selected, or the refusal when the
    // calendar cannot show it.
    Outcome Show(DaySerial s, bool gregorian) const
    {
        Outcome out;
        out.gregorian = gregorian;
        if (s < First(gregorian) || s > Last(gregorian)) {
            out.refused = true;
            out.refusal = RangeRefusal(gregorian, s < First(gregorian) ? Bound::Before : Bound::After);
            return out;
        }
        out.date = Read(s, gregorian);
        return out;
    }

    // The day that typed fields name in a calendar: the month rolls into the
    // year, then the day counts on from the first of that month. Years just
    // outside 1..9999 are reckoned through whole cycles of years inside it: 400
    // Gregorian years of 146097 days, 120 tabular Hijri years of 42524 days
    // (all Hijri arithmetics are tabular so far from the Umm al-Qura table).
    std::variant<DaySerial, Bound> TypedDay(int year, int month, int day, bool gregorian) const
    {
        const std::int64_t index = std::int64_t{year} * 12 + (month - 1);
        const std::int64_t y = FloorDiv(index, 12);
        const int m = static_cast<int>(index - y * 12) + 1;
        // A 16-bit day moves the date by less than 90 years.
        if (y < -100)
            return Bound::Before;
        if (y > 10100)
            return Bound::After;
        const int cycleYears = gregorian ? 400 : 120;
        const int cycleDays = gregorian ? 146097 : 42524;
        std::int64_t first = 0;
        if (y < 1)
            first = Of(gregorian).serial(static_cast<int>(y) + cycleYears, m, 1).days() - cycleDays;
        else if (y > 9999)
            first = Of(gregorian).serial(static_cast<int>(y) - cycleYears, m, 1).days() + cycleDays;
        else
            first = Of(gregorian).serial(static_cast<int>(y), m, 1).days();
        const std::int64_t s = first + day - 1;
        if (s < First(gregorian).days())
            return Bound::Before;
        if (s > Last(gregorian).days())
            return Bound::After;
        return DaySerial(static_cast<std::int32_t>(s));
    }

    bool IsHoliday(DaySerial s) const;

private:
    zelvo::model::Calendars calendars_;
    DaySerial first_[2];
    DaySerial last_[2];
    int lastDayOfYear9999_[2] = {};
};

// The number a date box holds, as a user reads it: blanks, a sign, digits, a
// point and digits, an exponent with digits; anything else ends it. Digits
// may be Western, Arabic-Indic or Extended Arabic-Indic. Rounded to the
// nearest whole number, halves to even, in whole-number arithmetic.
BoxNumber ReadBox(const QString& text)
{
    const qsizetype n = text.size();
    const auto digitAt = [&](qsizetype k) -> int {
        if (k >= n)
            return -1;
        const char16_t c = text[k].unicode();
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= 0x0660 && c <= 0x0669)
            return c - 0x0660;
        if (c >= 0x06F0 && c <= 0x06F9)
            return c - 0x06F0;
        return -1;
    };
    qsizetype i = 0;
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    std::int64_t mantissa = 0;
    int digits = 0;
    int scale = 0;
    for (; digitAt(i) >= 0; ++i, ++digits)
        mantissa = mantissa * 10 + digitAt(i);
    if (i < n && text[i] == QLatin1Char('.'))
        for (++i; digitAt(i) >= 0; ++i, ++digits, --scale)
            mantissa = mantissa * 10 + digitAt(i);
    if (digits == 0)
        return {BoxNumber::NoNumber};
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            expNegative = text[j++] == QLatin1Char('-');
        int exponent = 0;
        bool any = false;
        for (; digitAt(j) >= 0; ++j, any = true)
            exponent = std::min(exponent * 10 + digitAt(j), 1000);
        if (any)
            scale += expNegative ? -exponent : exponent;
    }
    const BoxNumber outOf16{BoxNumber::OutOf16, 0, negative};
    std::int64_t whole = 0;
    if (mantissa == 0) {
        whole = 0;
    } else if (scale >= 0) {
        if (scale > 6)
            return outOf16;
        whole = mantissa;
        for (int k = 0; k < scale; ++k)
            whole *= 10;
    } else if (-scale > 8) {
        whole = 0; // the boxes hold at most four digits: far below one half
    } else {
        std::int64_t p = 1;
        for (int k = 0; k < -scale; ++k)
            p *= 10;
        whole = mantissa / p;
        const std::int64_t rest = mantissa % p;
        if (2 * rest > p || (2 * rest == p && whole % 2 == 1))
            ++whole;
    }
    if (negative)
        whole = -whole;
    if (whole < -32768 || whole > 32767)
        return outOf16;
    return {BoxNumber::Whole, static_cast<int>(whole)};
}

// The shared reference makes each period from its Hijri date, which the
// calendar cannot make before AH 1. Days of the years before (Gregorian
// months before July 622, shown with Gregorian primary) are judged by reading
// the days around them: a core day; a day from the Thursday before a first core
// day that falls Friday to Sunday; a day from a Wednesday-to-Friday day after
// the core up to that Friday.
bool IsHolidayByReading(const zelvo::Calendar& hijri, DaySerial s)
{
    // Days beyond the calendar's first readable day belong to no period.
    const auto read = [&hijri](DaySerial x) {
        try {
            const zelvo::Fields f = hijri.fields(x);
            return std::pair{f.month, f.day};
        } catch (const zelvo::CalendarError&) {
            return std::pair{0, 0};
        }
    };
    const auto weekday = [](DaySerial x) { return static_cast<int>(zelvo::weekdayOf(x)); }; // 1 Sunday ... 7 Saturday
    const auto [m, d] = read(s);
    if ((m == 9 && d >= 25) || (m == 10 && d <= 5) || (m == 12 && d >= 5 && d <= 15))
        return true;
    for (int k = 1; k <= 3; ++k) {
        const auto [cm, cd] = read(s + k);
        if ((cm == 9 && cd == 25) || (cm == 12 && cd == 5)) {
            const int w = weekday(s + k);
            if (w != 6 && w != 7 && w != 1)
                return false;
            const int back = (w + 7 - 5) % 7; // days back to Thursday
            return k <= back;
        }
    }
    for (int k = 0; k <= 2; ++k) {
        const auto [am, ad] = read(s - k);
        if ((am == 10 && ad == 6) || (am == 12 && ad == 16)) {
            const int w = weekday(s - k);
            return (w == 4 || w == 5 || w == 6) && k <= 6 - w;
        }
    }
    return false;
}

bool Model::IsHoliday(DaySerial s) const
{
    if (Hijri().fields(s).year >= 1)
        return testsupport::IsHolidayReference(Hijri(), s);
    return IsHolidayByReading(Hijri(), s);
}

// ---- What the window shows ----

struct Screen {
    std::array<QString, 42> day, day1;
    std::array<int, 42> dayFore{}, day1Fore{}, back{}, border{};
    QString year, month, month1, year1;
    std::array<QString, 7> headers;
    bool gregorian = false;
    bool hijri = false;
    // The window's own state: its primary calendar, selected day and that day's fields.
    bool primaryGregorian = false;
    DaySerial selectedDay;
    Date date;
    int selected = 0;

    bool operator==(const Screen&) const = default;
    // The same but for the frame and the selected day.
    bool SameContent(const Screen& o) const
    {
        return day == o.day && day1 == o.day1 && dayFore == o.dayFore && day1Fore == o.day1Fore && back == o.back &&
               year == o.year && month == o.month && month1 == o.month1 && year1 == o.year1 && headers == o.headers &&
               gregorian == o.gregorian && hijri == o.hijri && primaryGregorian == o.primaryGregorian &&
               date.year == o.date.year && date.month == o.date.month;
    }
};

Screen Capture(const ArabicCalendar& w)
{
    Screen s;
    for (int p = 0; p < 42; ++p) {
        s.day[p] = w.lblDay[p]->Caption();
        s.day1[p] = w.lblDay1[p]->Caption();
        s.dayFore[p] = w.lblDay[p]->ForeColor();
        s.day1Fore[p] = w.lblDay1[p]->ForeColor();
        s.back[p] = w.lblBorder[p]->BackColor();
        s.border[p] = w.lblBorder[p]->BorderStyle();
    }
    s.year = w.lblYear->Caption();
    s.month = w.lblMonth->Caption();
    s.month1 = w.lblMonth1->Caption();
    s.year1 = w.lblYear1->Caption();
    for (int p = 0; p < 7; ++p)
        s.headers[p] = w.lblDayLabel[p]->Caption();
    s.gregorian = w.optCalendarType[0]->Value();
    s.hijri = w.optCalendarType[1]->Value();
    const zelvo::model::MonthModel& state = w.Model();
    s.primaryGregorian = state.primary() == CalendarKind::Gregorian;
    s.selectedDay = state.selected();
    s.date = {state.date().year, state.date().month, state.date().day};
    s.selected = w.SelectedCellValue();
    return s;
}

// Every way the screen can disagree with the date the window holds.
std::vector<std::string> Check(const Screen& s, const Model& model)
{
    std::vector<std::string> faults;
    const auto fault = [&faults](const std::string& text) {
        if (faults.size() < 12)
            faults.push_back(text);
    };
    const auto str = [](const QString& q) { return "\"" + q.toStdString() + "\""; };

    if (s.gregorian == s.hijri)
        fault("the options are both " + std::string(s.gregorian ? "selected" : "clear"));
    const bool g = s.gregorian;
    if (s.primaryGregorian != g)
        fault(std::string("the options show the ") + (g ? "Gregorian" : "Hijri") + " calendar but the window's is " +
              (s.primaryGregorian ? "Gregorian" : "Hijri"));
    if (model.Read(s.selectedDay, g) != s.date)
        fault("the selected day reads " + Describe(model.Read(s.selectedDay, g), g) + ", not the window's date " +
              Describe(s.date, g));

    int framed = 0;
    for (int p = 0; p < 42; ++p)
        framed += s.border[p] == 1;
    if (framed != 1)
        fault(std::to_string(framed) + " cells are framed");
    if (s.border[s.selected] != 1)
        fault("SelectedCell " + std::to_string(s.selected) + " has no frame");
    if (s.day[s.selected] != QString::number(s.date.day))
        fault("the selected day is " + std::to_string(s.date.day) + " but the framed cell shows " +
              str(s.day[s.selected]));

    Month m;
    try {
        m = model.BuildMonth(s.date.year, s.date.month, g);
    } catch (const zelvo::CalendarError& e) {
        fault("the window's date " + Describe(s.date, g) + " is no month: " + e.what());
        return faults;
    }
    for (int L = 0; L < 42; ++L) {
        const int p = Physical(L, g);
        const int d = L - m.offset + 1;
        const std::string where = "cell L" + std::to_string(L) + " (p" + std::to_string(p) + ")";
        if (d < 1 || d > m.length) {
            if (!s.day[p].isEmpty() || !s.day1[p].isEmpty())
                fault(where + " outside the month shows " + str(s.day[p]) + " / " + str(s.day1[p]));
            if (s.dayFore[p] != kTeal || s.day1Fore[p] != kPurple || s.back[p] != kYellow)
                fault(where + " outside the month is not in the normal colours");
            continue;
        }
        const DaySerial serial = m.first + (d - 1);
        if (s.day[p] != QString::number(d))
            fault(where + " shows " + str(s.day[p]) + ", not day " + std::to_string(d));
        // The other calendar shows only its own years 1 to 9999; elsewhere
        // its side is blank, and a day with no Hijri date has no holiday.
        const Date other = model.Read(serial, !g);
        const bool otherExists = other.year >= 1 && other.year <= 9999;
        const QString small = otherExists ? QString::number(other.day) : QString();
        if (s.day1[p] != small)
            fault(where + " day " + std::to_string(d) + " shows small " + str(s.day1[p]) + ", not " + str(small));
        const bool holiday = (!g || otherExists) && model.IsHoliday(serial);
        const bool green = s.back[p] == kGreen && s.dayFore[p] == kWhite && s.day1Fore[p] == kWhite;
        const bool normal = s.back[p] == kYellow && s.dayFore[p] == kTeal && s.day1Fore[p] == kPurple;
        if (holiday ? !green : !normal)
            fault(where + " day " + std::to_string(d) +
                  (holiday ? " is a holiday but not green" : " is no holiday but not normal"));
    }

    // Headings: the primary month and year; every month of the other
    // calendar that the month's days fall in, in order, and the years of its
    // first and last day.
    if (s.year != Year4(s.date.year))
        fault("lblYear " + str(s.year));
    if (s.month != QString::fromUtf8(zelvo::MonthName(Kind(g), s.date.month).data()))
        fault("lblMonth " + str(s.month));
    QString months;
    int previous = 0;
    std::optional<int> firstYear;
    int lastYear = 0;
    for (int d = 0; d < m.length; ++d) {
        const Date other = model.Read(m.first + d, !g);
        if (other.year < 1 || other.year > 9999)
            continue; // a day the other calendar does not have names none of its months
        firstYear = firstYear.value_or(other.year);
        lastYear = other.year;
        const int sm = other.month;
        if (sm == previous)
            continue;
        if (previous != 0)
            months += QStringLiteral(" / ");
        months += QString::fromUtf8(zelvo::MonthName(Kind(!g), sm).data());
        previous = sm;
    }
    if (s.month1 != months)
        fault("lblMonth1 " + str(s.month1) + ", not " + str(months));
    const QString years = !firstYear               ? QString()
                          : *firstYear == lastYear ? Year4(lastYear)
                                                   : Year4(*firstYear) + QStringLiteral(" / ") + Year4(lastYear);
    if (s.year1 != years)
        fault("lblYear1 " + str(s.year1) + ", not " + str(years));
    if (!s.headers[Physical(0, g)].endsWith(QStringLiteral("Sat")) ||
        !s.headers[Physical(6, g)].endsWith(QStringLiteral("Fri")))
        fault("the weekday headers are not in the " + std::string(g ? "Gregorian" : "Hijri") + " layout");
    return faults;
}

// ---- The monkey ----

// What the dialog's driver did, for the model and the log.
struct DialogRun {
    bool found = false;
    bool dialogGregorian = false;
    std::array<QString, 3> typed; // the boxes' text when OK or Cancel was pressed
    int finish = 0;               // 0 OK, 1 Cancel, 2 Esc
    bool stayedOpen = false;      // OK left it open (and Cancel closed it)
    int messagesAtOk = 0;         // messages taken while OK ran
    std::vector<std::string> faults;
    std::string log;
};

// What a run did, printed at its end so that a log shows what was covered.
struct Tally {
    long cells = 0, steps = 0, today = 0, switches = 0, dialogs = 0, dialogOk = 0, refused = 0, gregorian = 0;
    int minYear = 99999, maxYear = -99999;
};

zelvo::model::Calendars CalendarsFor(const Config& c)
{
    zelvo::model::Calendars calendars;
    calendars.hijri = zelvo::Calendar::hijri(c.method, c.adjust);
    return calendars;
}

// The digits of a number in Arabic-Indic (zero U+0660) or Extended
// Arabic-Indic (zero U+06F0) form, as another keyboard types them.
QString WithDigits(const QString& number, char16_t zero)
{
    QString out;
    for (QChar c : number)
        out += c.isDigit() ? QChar(static_cast<char16_t>(zero + (c.unicode() - u'0'))) : c;
    return out;
}

class MonkeyRun {
public:
    explicit MonkeyRun(const Config& c) : config_(c), random_(c.seed), model_(CalendarsFor(c)) {}

    // Runs the actions; false after the first fault, with a report.
    bool Run(long actions, std::string& report);

private:
    void Open();
    void Close();
    DaySerial PickToday(bool startUp);
    std::string Act(long index, Outcome& expected, bool& unchanged, bool& clickOnly);
    void DriveDialog(DialogRun& run, bool primaryGregorian);
    QString PickBoxText(int box, bool dialogGregorian);
    Date PickGoodDate(bool gregorian);
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    Config config_;
    Random random_;
    Model model_;
    DaySerial today_; // what the window's clock says
    Tally tally_;
    QPointer<ArabicCalendar> window_;
    testsupport::MessageCatcher messages_;
    std::deque<std::string> recent_;
};

DaySerial MonkeyRun::PickToday(bool startUp)
{
    // Mostly the present era; now and then any day the window can open on,
    // and later in a run now and then a day before AH 1, which a clock set
    // far back could give and which the Hijri calendar cannot show.
    const int r = random_.Below(100);
    if (r < 70)
        return model_.Of(true).serial(random_.Between(1900, 2100), 1, random_.Between(1, 365));
    const auto between = [this](DaySerial lo, DaySerial hi) {
        return lo + static_cast<std::int32_t>(random_.Next() % static_cast<std::uint64_t>(hi - lo + 1));
    };
    if (r < 85 || startUp)
        return between(model_.First(false), model_.Last(true));
    return between(model_.First(true), model_.First(false) - 1);
}

void MonkeyRun::Open()
{
    today_ = PickToday(true);
    window_ = new ArabicCalendar(CalendarsFor(config_), [this] { return today_; });
    window_->Show();
    testsupport::Pump();
}

void MonkeyRun::Close()
{
    if (window_)
        window_->Unload();
    testsupport::Pump();
}

Date MonkeyRun::PickGoodDate(bool gregorian)
{
    int y = 0;
    const int r = random_.Below(10);
    if (r < 5)
        y = gregorian ? random_.Between(1930, 2070) : random_.Between(1350, 1490);
    else if (r < 8)
        y = random_.Between(1, 9999);
    else
        y = random_.Pick({1, 2, 99, 100, 621, 622, 623, 1299, 1300, 1600, 1601, 9998, 9999});
    const int m = random_.Between(1, 12);
    return {y, m, random_.Between(1, 29)};
}

QString MonkeyRun::PickBoxText(int box, bool dialogGregorian)
{
    static const char* const kEdgeDay[] = {"0", "00", "29", "30", "31", "32", "99", "-1", "-9", "+1", " 5", "01"};
    static const char* const kEdgeMonth[] = {"0", "00", "1", "12", "13", "99", "-1", "-9", "+9", " 9"};
    static const char* const kEdgeYear[] = {"0",   "0000", "1",    "2",    "9999", "-1",   "-999", "100",
                                            "621", "622",  "1300", "1600", "9998", "+999", " 1"};
    static const char* const kGarbage[] = {
        "",     " ",    "-",    "+",    ".",    "e",    "E",    "1.5",  "2.5",  "0.5",  ".5",   "-.5", "14.5", "15.5",
        "1e1",  "1e3",  "1e4",  "3e4",  "4e4",  "9e99", "1e-9", "-1e5", "-3e4", "1E+3", "abcd", "x",   "1x",   "12ab",
        "0x1f", "inf",  "nan",  "NaN",  "-inf", "1,5",  "e5",   "++1",  "--1",  "+-1",  "1..2", "\t7", "7\t",  "1e",
        "1e+",  "2e-1", "5e-1", "1e-1", "٣",    "١٢",   "۱۲",   "1٢",   "-٥",   "٣e٣",  "é",    "1 2", "-0",   "00.5",
    };
    const int r = random_.Below(100);
    if (r < 40) {
        const Date d = PickGoodDate(dialogGregorian);
        const int v = box == 0 ? d.day : box == 1 ? d.month : d.year;
        QString number = random_.Chance(50) ? QString::number(v)
                                            : QString::number(v).rightJustified(box == 2 ? 4 : 2, QLatin1Char('0'));
        if (random_.Chance(10))
            number = WithDigits(number, random_.Chance(50) ? u'\u0660' : u'\u06F0');
        return number;
    }
    if (r < 60)
        return QString::fromUtf8(box == 0   ? random_.Pick(kEdgeDay)
                                 : box == 1 ? random_.Pick(kEdgeMonth)
                                            : random_.Pick(kEdgeYear));
    if (r < 85)
        return QString::fromUtf8(random_.Pick(kGarbage));
    // Four characters of junk, more than the small boxes take.
    static const char16_t kJunk[] = u"0123456789+-.eE ax,\t\u0663\u06F5";
    QString junk;
    const int n = random_.Between(1, 5);
    for (int k = 0; k < n; ++k)
        junk += QChar(kJunk[random_.Below(static_cast<int>(std::size(kJunk)) - 1)]);
    return junk;
}

frmGetDate* OpenDialog()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<frmGetDate*>(top); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

void MonkeyRun::DriveDialog(DialogRun& run, bool primaryGregorian)
{
    frmGetDate* dialog = OpenDialog();
    if (!dialog) {
        run.faults.push_back("the go-to-date dialog did not open");
        return;
    }
    run.found = true;
    QPointer<frmGetDate> alive(dialog);
    const Screen before = Capture(*window_);
    // It opens on the window's date, in the primary calendar.
    const QString opened[3] = {QString::number(before.date.day).rightJustified(2, QLatin1Char('0')),
                               QString::number(before.date.month).rightJustified(2, QLatin1Char('0')),
                               Year4(before.date.year)};
    for (int b = 0; b < 3; ++b)
        if (dialog->txtDate[b]->Text() != opened[b])
            run.faults.push_back("the dialog opened with box " + std::to_string(b) + " \"" +
                                 dialog->txtDate[b]->Text().toStdString() + "\", not \"" + opened[b].toStdString() +
                                 "\"");
    if (dialog->optCalendarType[0]->Value() != primaryGregorian ||
        dialog->optCalendarType[1]->Value() == primaryGregorian)
        run.faults.push_back("the dialog opened in the wrong calendar");

    std::ostringstream log;
    if (random_.Chance(25)) {
        const int option = random_.Below(2);
        Click(dialog->optCalendarType[option]);
        log << " option " << (option == 0 ? "Gregorian" : "Hijri") << ";";
    }
    run.dialogGregorian = dialog->optCalendarType[0]->Value();
    static const char* const kBox[] = {"day", "month", "year"};
    for (int b = 0; b < 3; ++b) {
        if (random_.Chance(20))
            continue; // left as it opened
        const QString text = PickBoxText(b, run.dialogGregorian);
        zelvo::ui::TextBox* box = dialog->txtDate[b];
        // Keys for plain ASCII text; the Text property for the rest.
        const bool ascii =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
        const bool keys = random_.Chance(30) && ascii;
        if (keys) {
            box->clear();
            QTest::keyClicks(box, text);
        } else {
            box->setTextValue(text);
        }
        log << ' ' << kBox[b] << (keys ? " keys \"" : " \"") << text.toStdString() << "\"";
        const QString kept = text.left(b == 2 ? 4 : 2);
        if (box->Text() != kept)
            run.faults.push_back(std::string("the ") + kBox[b] + " box holds \"" + box->Text().toStdString() +
                                 "\" after \"" + text.toStdString() + "\"");
    }
    for (int b = 0; b < 3; ++b)
        run.typed[b] = dialog->txtDate[b]->Text();

    run.finish = random_.Below(100) < 70 ? 0 : random_.Chance(70) ? 1 : 2;
    const int messagesBefore = static_cast<int>(messages_.messages.size());
    if (run.finish == 0) {
        Click(dialog->cmdOK);
        run.messagesAtOk = static_cast<int>(messages_.messages.size()) - messagesBefore;
        log << "; OK";
        if (alive && alive->isVisible()) {
            run.stayedOpen = true;
            // A refusal keeps what was typed, for the user to correct.
            for (int b = 0; b < 3; ++b)
                if (alive->txtDate[b]->Text() != run.typed[b])
                    run.faults.push_back(std::string("after OK the ") + kBox[b] + " box holds \"" +
                                         alive->txtDate[b]->Text().toStdString() + "\", not the typed \"" +
                                         run.typed[b].toStdString() + "\"");
            log << ", Cancel";
            Click(alive->cmdCancel);
        }
    } else if (run.finish == 1) {
        log << "; Cancel";
        Click(dialog->cmdCancel);
    } else {
        log << "; Esc";
        QTest::keyClick(dialog->txtDate[random_.Below(3)], Qt::Key_Escape);
    }
    if (alive && alive->isVisible()) {
        run.faults.push_back("the dialog is still open after" + log.str());
        alive->Unload();
    }
    run.log = log.str();
}

std::string MonkeyRun::Act(long index, Outcome& expected, bool& unchanged, bool& clickOnly)
{
    ArabicCalendar& w = *window_;
    const Screen before = Capture(w);
    const bool g = before.gregorian;
    const Date date = before.date;
    std::ostringstream what;
    what << '#' << index << ' ';
    unchanged = false;
    clickOnly = false;
    expected = {};
    expected.gregorian = g;
    expected.date = date;

    const int r = random_.Below(100);
    if (r < 30) {
        // A cell: its background, big number or small number.
        const int p = random_.Below(42);
        const int part = random_.Below(3);
        static const char* const kPart[] = {"lblBorder", "lblDay", "lblDay1"};
        what << "click " << kPart[part] << '(' << p << ')';
        ++tally_.cells;
        clickOnly = true;
        if (before.day[p].isEmpty() || p == before.selected)
            unchanged = true;
        else
            expected.date.day = before.day[p].toInt();
        Click(part == 0 ? static_cast<QWidget*>(w.lblBorder[p]) : part == 1 ? w.lblDay[p] : w.lblDay1[p]);
        return what.str();
    }
    if (r < 50) {
        const int k = random_.Below(2);
        what << "cmdMonth(" << k << ')';
        ++tally_.steps;
        expected = model_.StepTo(date.year, date.month + (k == 0 ? -1 : 1), date.day, g);
        Click(w.cmdMonth[k]);
        return what.str();
    }
    if (r < 62) {
        const int k = random_.Below(2);
        what << "cmdYear(" << k << ')';
        ++tally_.steps;
        expected = model_.StepTo(date.year + (k == 0 ? -1 : 1), date.month, date.day, g);
        Click(w.cmdYear[k]);
        return what.str();
    }
    if (r < 67) {
        if (random_.Chance(25)) {
            today_ = PickToday(false);
            what << "(today is serial " << today_.days() << ") ";
        }
        what << "cmdGotoToday";
        ++tally_.today;
        expected = model_.Show(today_, g);
        Click(w.cmdGotoToday);
        return what.str();
    }
    if (r < 77) {
        const int k = random_.Below(2);
        what << "optCalendarType(" << k << ')';
        ++tally_.switches;
        if ((k == 0) == g)
            unchanged = true; // already selected: no handler runs
        else
            expected = model_.Show(model_.Of(g).serial(date.year, date.month, date.day), !g);
        Click(w.optCalendarType[k]);
        return what.str();
    }

    // The go-to-date dialog, modal: driven from inside its own event loop.
    DialogRun run;
    QTimer::singleShot(0, &w, [this, &run, g] { DriveDialog(run, g); });
    Click(w.cmdGotoDate);
    what << "cmdGotoDate:" << run.log;
    ++tally_.dialogs;
    tally_.dialogOk += run.finish == 0;
    for (const std::string& f : run.faults)
        throw std::runtime_error(what.str() + "\n  " + f);
    if (run.finish != 0) {
        unchanged = true;
        return what.str();
    }
    // OK: the boxes read in the dialog's calendar, year first. Whatever the
    // dialog refuses, from a box without a number to a day the primary
    // calendar cannot show, keeps it open with one message until Cancel, and
    // the window as it was.
    static const char* const kField[] = {"day", "month", "year"};
    std::array<int, 3> typed{};
    bool refused = false;
    for (int b : {2, 1, 0}) {
        const BoxNumber v = ReadBox(run.typed[b]);
        const QLatin1String field(kField[b]);
        if (v.kind == BoxNumber::NoNumber) {
            refused = true;
            expected.refusal = QStringLiteral("Type the %1 as a number.").arg(field);
            break;
        }
        if (v.kind == BoxNumber::OutOf16) {
            refused = true;
            expected.refusal =
                QStringLiteral("The %1 \"%2\" is too %3 a number for a date.")
                    .arg(field, run.typed[b], v.negative ? QStringLiteral("small") : QStringLiteral("large"));
            break;
        }
        typed[b] = v.value;
    }
    if (!refused) {
        const auto day = model_.TypedDay(typed[2], typed[1], typed[0], run.dialogGregorian);
        if (const Bound* bound = std::get_if<Bound>(&day)) {
            refused = true;
            expected.refusal = model_.RangeRefusal(run.dialogGregorian, *bound);
        } else {
            expected = model_.Show(std::get<DaySerial>(day), g);
            refused = expected.refused;
        }
    }
    expected.refused = refused;
    if (run.stayedOpen != refused || run.messagesAtOk != (refused ? 1 : 0))
        throw std::runtime_error(what.str() + "\n  the dialog " + (run.stayedOpen ? "stayed open" : "closed") +
                                 " after OK with " + std::to_string(run.messagesAtOk) + " message(s); expected it to " +
                                 (refused ? "refuse with " + expected.refusal.toStdString() : std::string("accept")));
    return what.str();
}

bool MonkeyRun::Run(long actions, std::string& report)
{
    std::ostringstream head;
    head << "seed " << config_.seed << " (" << MethodName(config_.method) << ", shift " << config_.adjust << ", "
         << (config_.gregorianStart ? "Gregorian" : "Hijri") << " first)";
    const auto fail = [&](long index, const std::string& why) {
        std::ostringstream out;
        out << "Monkey failed at action " << index << " of " << head.str() << ":\n  " << why << "\nLast actions:\n";
        for (const std::string& a : recent_)
            out << "  " << a << '\n';
        out << "Replay: ZELVO_MONKEY_SEED=" << config_.seed << " ZELVO_MONKEY_ACTIONS=" << index << ' '
            << QCoreApplication::applicationFilePath().toStdString() << '\n';
        report = out.str();
        Close();
        return false;
    };
    const auto faultsText = [](const std::vector<std::string>& faults) {
        std::string t;
        for (const std::string& f : faults)
            t += "\n  " + f;
        return t;
    };

    Open();
    {
        // Start-up: today's Hijri date, framed.
        const Outcome start = model_.Show(today_, false);
        const Screen s = Capture(*window_);
        recent_.push_back("open on serial " + std::to_string(today_.days()) + ", " + Describe(start.date, false));
        if (start.refused)
            return fail(0, "the monkey picked a today that the Hijri calendar cannot show");
        if (!messages_.messages.isEmpty())
            return fail(0, "message at start: " + messages_.messages.join('\n').toStdString());
        if (s.date != start.date || s.gregorian)
            return fail(0, "opened on " + Describe(s.date, s.gregorian) + ", not " + Describe(start.date, false));
        if (const auto faults = Check(s, model_); !faults.empty())
            return fail(0, "the window opened wrong:" + faultsText(faults));
        if (config_.gregorianStart) {
            Click(window_->optCalendarType[0]);
            recent_.push_back("optCalendarType(0)");
            const Screen after = Capture(*window_);
            const Outcome switched = model_.Show(today_, true);
            if (!messages_.messages.isEmpty() || !after.gregorian || after.date != switched.date)
                return fail(0, "the switch to Gregorian at start shows " + Describe(after.date, after.gregorian) +
                                   ", not " + Describe(switched.date, true));
        }
    }

    for (long i = 1; i <= actions; ++i) {
        const Screen before = Capture(*window_);
        const int messagesBefore = static_cast<int>(messages_.messages.size());
        Outcome expected;
        bool unchanged = false;
        bool clickOnly = false;
        std::string what;
        try {
            what = Act(i, expected, unchanged, clickOnly);
        } catch (const std::exception& e) {
            recent_.push_back(e.what());
            return fail(i, "the dialog misbehaved");
        }
        recent_.push_back(what);
        if (recent_.size() > 50)
            recent_.pop_front();
        testsupport::Pump();
        if (!window_)
            return fail(i, "the main window went away");

        const Screen after = Capture(*window_);
        const QStringList taken = messages_.messages.mid(messagesBefore);
        const std::string said = taken.join(QStringLiteral(" | ")).toStdString();
        if (expected.refused) {
            if (taken.size() != 1)
                return fail(i, "expected one message refusing the date (" + expected.refusal.toStdString() + "), got " +
                                   std::to_string(taken.size()) + ": " + said);
            if (!taken[0].contains(expected.refusal))
                return fail(i, "the message \"" + said + "\" does not say \"" + expected.refusal.toStdString() + "\"");
            if (!(after == before))
                return fail(i, "a refused date changed the window: now " + Describe(after.date, after.gregorian) +
                                   ", was " + Describe(before.date, before.gregorian));
        } else {
            if (!taken.isEmpty())
                return fail(i, "unexpected message: " + said);
            if (unchanged) {
                if (!(after == before))
                    return fail(i, "the window changed: now " + Describe(after.date, after.gregorian) + ", was " +
                                       Describe(before.date, before.gregorian));
            } else {
                if (after.date != expected.date || after.gregorian != expected.gregorian)
                    return fail(i, "shows " + Describe(after.date, after.gregorian) + ", expected " +
                                       Describe(expected.date, expected.gregorian));
                if (clickOnly && !after.SameContent(before))
                    return fail(i, "a click on a day changed more than the frame");
            }
        }
        if (const auto faults = Check(after, model_); !faults.empty())
            return fail(i,
                        "the window shows " + Describe(after.date, after.gregorian) + " wrong:" + faultsText(faults));
        tally_.refused += expected.refused;
        tally_.gregorian += after.gregorian;
        tally_.minYear = std::min(tally_.minYear, after.date.year);
        tally_.maxYear = std::max(tally_.maxYear, after.date.year);
    }
    Close();
    std::printf("%s: %ld actions: %ld cell clicks, %ld steps, %ld today, %ld option clicks, %ld dialogs (%ld OK), "
                "%ld refused dates; %ld with Gregorian primary; years %d to %d\n",
                head.str().c_str(), actions, tally_.cells, tally_.steps, tally_.today, tally_.switches, tally_.dialogs,
                tally_.dialogOk, tally_.refused, tally_.gregorian, tally_.minYear, tally_.maxYear);
    return true;
}

class Monkey : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Monkey, EveryActionKeepsTheWindowTrue)
{
    const Config config = ConfigFor(GetParam());
    const long actions = ActionsPerSeed();
    std::string report;
    MonkeyRun run(config);
    const bool ok = run.Run(actions, report);
    EXPECT_TRUE(ok) << report;
    if (ok)
        RecordProperty("actions", static_cast<int>(actions));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(SeedsToRun()), [](const auto& info) {
    const Config c = ConfigFor(info.param);
    return "seed" + std::to_string(c.seed) + "_" + MethodName(c.method) + "_shift" + (c.adjust < 0 ? "m" : "p") +
           std::to_string(std::abs(c.adjust)) + (c.gregorianStart ? "_gregorian" : "_hijri");
});

// The reading of the date boxes that the monkey predicts with, on the cases
// where it matters: no number, halves, signs, exponents, Arabic-Indic digits
// and what does not fit 16 bits.
TEST(MonkeyModel, ReadsBoxesAsTheUserMeansThem)
{
    const BoxNumber none{BoxNumber::NoNumber};
    const BoxNumber tooLarge{BoxNumber::OutOf16, 0, false};
    const BoxNumber tooSmall{BoxNumber::OutOf16, 0, true};
    const auto whole = [](int v) { return BoxNumber{BoxNumber::Whole, v}; };
    struct Case {
        const char* text;
        BoxNumber value;
    } const cases[] = {
        {"", none},
        {" ", none},
        {"-", none},
        {".", none},
        {"x7", none},
        {"e5", none},
        {"+-1", none},
        {"7x", whole(7)},
        {" 7", whole(7)},
        {"\t7", whole(7)},
        {"+5", whole(5)},
        {"-9", whole(-9)},
        {"14.5", whole(14)},
        {"15.5", whole(16)},
        {"0.5", whole(0)},
        {"-.5", whole(0)},
        {"-1.5", whole(-2)},
        {"2e-1", whole(0)},
        {"5e-1", whole(0)},
        {"15e-1", whole(2)},
        {"1e3", whole(1000)},
        {"1e", whole(1)},
        {"1e+", whole(1)},
        {"1E+3", whole(1000)},
        {"3e4", whole(30000)},
        {"4e4", tooLarge},
        {"-3e4", whole(-30000)},
        {"-1e5", tooSmall},
        {"9e99", tooLarge},
        {"1e-9", whole(0)},
        {"0x1f", whole(0)},
        {"1,5", whole(1)},
        {"\u0663", whole(3)},
        {"\u0661\u0662", whole(12)},
        {"\u06F1\u06F2", whole(12)},
        {"1\u0662", whole(12)},
        {"-\u0665", whole(-5)},
        {"\u0663e\u0663", whole(3000)},
        {"1..2", whole(1)},
        {"00.5", whole(0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadBox(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
        // The program reads them alike.
        BoxNumber program{BoxNumber::NoNumber};
        if (const std::optional<double> v = zelvo::ParseNumber(c.text)) {
            try {
                program = whole(zelvo::ToInt16(*v));
            } catch (const zelvo::CalendarError&) {
                program = {BoxNumber::OutOf16, 0, *v < 0};
            }
        }
        EXPECT_EQ(program, c.value) << '"' << c.text << '"';
    }
}

// Typed fields that roll over the ends of a calendar's range: a day before
// year 1 or after year 9999 is refused at the bound it crossed, and one that
// rolls back inside is taken, whatever Hijri arithmetic and shift.
TEST(MonkeyModel, TypedDatesRollOverTheRangeEdges)
{
    struct Case {
        int year, month, day;
        std::optional<zelvo::Fields> named; // the day the fields name, or refused
        Bound bound = Bound::Before;
    };
    // Year 0 is a Gregorian leap year; Hijri year 0 a common one of 354 days.
    const Case gregorian[] = {
        {0, 12, 31, std::nullopt},
        {0, 13, 1, zelvo::Fields{1, 1, 1}},
        {0, 12, 32, zelvo::Fields{1, 1, 1}},
        {1, 1, 0, std::nullopt},
        {0, 1, 367, zelvo::Fields{1, 1, 1}},
        {0, 1, 366, std::nullopt},
        {-1, 25, 1, zelvo::Fields{1, 1, 1}},
        {-1, 24, 31, std::nullopt},
        {-200, 1, 1, std::nullopt},
        {9999, 12, 31, zelvo::Fields{9999, 12, 31}},
        {9999, 12, 32, std::nullopt, Bound::After},
        {9999, 13, 0, zelvo::Fields{9999, 12, 31}},
        {10000, 1, 0, zelvo::Fields{9999, 12, 31}},
        {10000, 1, 1, std::nullopt, Bound::After},
        {12000, 1, 1, std::nullopt, Bound::After},
    };
    const auto check = [](const Model& model, bool g, const Case& c) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month << "/" << c.day);
        const auto got = model.TypedDay(c.year, c.month, c.day, g);
        if (c.named) {
            ASSERT_TRUE(std::holds_alternative<DaySerial>(got));
            EXPECT_EQ(std::get<DaySerial>(got), model.Of(g).serial(*c.named));
        } else {
            ASSERT_TRUE(std::holds_alternative<Bound>(got));
            EXPECT_EQ(std::get<Bound>(got), c.bound);
        }
    };
    const Model plain{zelvo::model::Calendars{}};
    for (const Case& c : gregorian)
        check(plain, true, c);

    for (int v = 0; v < 4; ++v)
        for (int shift : {-2, 0, 2}) {
            const auto method = static_cast<zelvo::HijriMethod>(v);
            SCOPED_TRACE(testing::Message() << MethodName(method) << " " << shift);
            zelvo::model::Calendars calendars;
            calendars.hijri = zelvo::Calendar::hijri(method, shift);
            const Model model(calendars);
            const int last = calendars.hijri.monthLength(9999, 12);
            const Case hijri[] = {
                {0, 12, 29, std::nullopt},
                {0, 12, 30, zelvo::Fields{1, 1, 1}},
                {0, 13, 1, zelvo::Fields{1, 1, 1}},
                {1, 1, 0, std::nullopt},
                {0, 1, 355, zelvo::Fields{1, 1, 1}},
                {0, 1, 354, std::nullopt},
                {-150, 1, 1, std::nullopt},
                {9999, 12, last, zelvo::Fields{9999, 12, last}},
                {9999, 12, last + 1, std::nullopt, Bound::After},
                {9999, 13, 0, zelvo::Fields{9999, 12, last}},
                {10000, 1, 0, zelvo::Fields{9999, 12, last}},
                {10000, 1, 1, std::nullopt, Bound::After},
            };
            for (const Case& c : hijri)
                check(model, false, c);
        }
}

} // namespace

// The reading rule that judges the days before AH 1 marks exactly what the
// shared reference marks where both can judge.
TEST(MonkeyModel, ReadingRuleAgreesWithTheSharedReference)
{
    for (int v = 0; v < 4; ++v)
        for (int shift : {-2, 0, 2}) {
            const auto method = static_cast<zelvo::HijriMethod>(v);
            const zelvo::Calendar hijri = zelvo::Calendar::hijri(method, shift);
            SCOPED_TRACE(testing::Message() << MethodName(method) << " " << shift);
            for (const auto& [from, to] : {std::pair{2, 40}, std::pair{1420, 1460}}) {
                const DaySerial first = hijri.serial(from, 1, 1);
                const DaySerial last = hijri.serial(to, 1, 1);
                int marked = 0;
                for (DaySerial s = first; s < last; ++s) {
                    const bool reference = testsupport::IsHolidayReference(hijri, s);
                    marked += reference;
                    ASSERT_EQ(IsHolidayByReading(hijri, s), reference) << "serial " << s;
                }
                EXPECT_GT(marked, 20 * (to - from));
            }
        }
}
