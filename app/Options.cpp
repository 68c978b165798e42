#include "app/Options.h"

#include "calendar/Methods.h"
#include "calendar/Names.h"

#include "cli/OptionNames.h"

#include "model/Cities.h"

#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>

namespace zelvo::app {

namespace {

// Qt's own options as Qt 6 takes them out of argv: QGuiApplication, QApplication
// and the xcb platform plugin. Qt accepts them with one dash or two.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"widgetcount", false},
    {"testability", false},
    // Read by the xcb plugin only; the other platforms ignore them.
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"icon", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
};

const QtOption* FindQtOption(const QString& name)
{
    QString bare;
    if (name.startsWith(QLatin1String("--")))
        bare = name.mid(2);
    else if (name.startsWith(QLatin1Char('-')))
        bare = name.mid(1);
    else
        return nullptr;
    for (const QtOption& option : kQtOptions) {
        if (bare == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// The image format a screenshot's file name asks for, or an error.
QString ScreenshotFormat(const QString& file, QByteArray& format)
{
    if (file.isEmpty())
        return QStringLiteral("--screenshot needs a file name, such as calendar.png.");
    const QString suffix = QFileInfo(file).suffix().toLower();
    QStringList known;
    for (const QByteArray& f : QImageWriter::supportedImageFormats())
        known << QLatin1Char('.') + QString::fromLatin1(f);
    if (suffix.isEmpty() || !known.contains(QLatin1Char('.') + suffix)) {
        return QStringLiteral("The screenshot \"%1\" needs a name ending in the image type to write: %2.")
            .arg(file, known.join(QLatin1String(", ")));
    }
    format = suffix.toLatin1();
    return {};
}

// A whole number written in digits alone, or nothing.
std::optional<std::int32_t> Digits(const QString& text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toInt();
}

// "1447-09" or "1447-9", as --month and --crescent both take it: the year in
// digits, a dash and the month's number in one or two digits; nothing for
// any other text. The month's and the year's ranges are the callers' to check.
std::optional<zelvo::Fields> YearAndMonth(const QString& text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString month = text.mid(dash + 1);
    const auto year = Digits(text.left(dash));
    const auto number = dash > 0 && month.size() <= 2 ? Digits(month) : std::nullopt;
    if (!year || !number)
        return std::nullopt;
    return zelvo::Fields{*year, *number, 1};
}

// The month of --month: 1 to 12; the year's range is the calendar's to
// check, with its own sentence.
QString ReadMonth(const QString& text, std::optional<zelvo::Fields>& month)
{
    const auto read = YearAndMonth(text);
    if (!read)
        return QStringLiteral("--month takes a year and a month as digits, such as 1447-09 or 1447-9, not \"%1\".")
            .arg(text);
    const std::int32_t number = read->month;
    if (number < 1 || number > 12)
        return QStringLiteral("There is no month %1 in \"%2\": months go from 1 to 12.").arg(number).arg(text);
    month = read;
    return {};
}

QString Text(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

// What an option with a value does with it: fills its part of the options and
// gives the refusal of a value it cannot take, or nothing.
using Reader = QString (*)(Options&, const QString& value);

QString ReadHijri(Options& o, const QString& v)
{
    o.method = ParseHijriMethod(v);
    if (!o.method)
        return QStringLiteral("Unknown Hijri calendar \"%1\": use %2.").arg(v, HijriMethodKeywords());
    return {};
}

QString ReadHijriAdjust(Options& o, const QString& v)
{
    o.hijriAdjust = ParseHijriAdjust(v);
    if (!o.hijriAdjust)
        return QStringLiteral("The Hijri adjustment must be a whole number from -2 to 2, not \"%1\".").arg(v);
    return {};
}

QString ReadMonthsFile(Options& o, const QString& v)
{
    o.monthsFile = v;
    if (v.isEmpty())
        return QStringLiteral("--months needs the name of a list of month starts.");
    return {};
}

QString ReadScreenshot(Options& o, const QString& v)
{
    o.screenshot = v;
    return ScreenshotFormat(v, o.screenshotFormat);
}

QString ReadConvert(Options& o, const QString& v)
{
    o.convert = v;
    return {};
}

// Written as for --month, of the years the astronomy is worked out for.
QString ReadCrescent(Options& o, const QString& v)
{
    const auto month = YearAndMonth(v);
    if (!month || month->month < 1 || month->month > 12)
        return QStringLiteral("--crescent needs a Hijri year and month as YYYY-MM, e.g. 1447-09 or 1447-9, not \"%1\".")
            .arg(v);
    if (month->year < 1300 || month->year > 1600)
        return QStringLiteral("--crescent=%1: the crescent is worked out for AH 1300 to 1600 only.").arg(v);
    o.crescent = month;
    return {};
}

QString ReadIcs(Options& o, const QString& v)
{
    o.ics = v;
    if (v.isEmpty())
        return QStringLiteral("--ics needs a file name, such as holidays.ics.");
    return {};
}

// A Hijri year of --from or --to.
QString ReadIcsYear(std::string_view name, std::optional<int>& year, const QString& v)
{
    bool ok = false;
    const int number = v.toInt(&ok);
    if (!ok || number < 1 || number > 9999)
        return QStringLiteral("%1 takes a Hijri year from 1 to 9999, not \"%2\".").arg(Text(name), v);
    year = number;
    return {};
}

QString ReadFrom(Options& o, const QString& v) { return ReadIcsYear(cli::option::kFrom, o.fromYear, v); }

QString ReadTo(Options& o, const QString& v) { return ReadIcsYear(cli::option::kTo, o.toYear, v); }

QString ReadPdf(Options& o, const QString& v)
{
    o.pdf = v;
    if (v.isEmpty())
        return QStringLiteral("--pdf needs a file name, such as calendar.pdf.");
    return {};
}

QString ReadPdfMonth(Options& o, const QString& v) { return ReadMonth(v, o.month); }

QString ReadYear(Options& o, const QString& v)
{
    o.year = Digits(v);
    if (!o.year)
        return QStringLiteral("--year takes a year as digits, such as 1447, not \"%1\".").arg(v);
    return {};
}

// A range "FROM,TO" of --events and --expanded, or nothing (empty: the
// default range). Only its shape is checked here: the dates are read with the
// run's calendars.
QString ReadRange(std::string_view name, std::optional<QString>& range, const QString& v)
{
    range = v;
    if (v.isEmpty())
        return {};
    const QStringList ends = v.split(QLatin1Char(','));
    if (ends.size() != 2 || ends[0].trimmed().isEmpty() || ends[1].trimmed().isEmpty())
        return QStringLiteral("%1 takes two dates as FROM,TO, such as 2026-01-01,2026-12-31 or "
                              "1447-09-01h,1448-08-30h, not \"%2\".")
            .arg(Text(name), v);
    return {};
}

QString ReadEventsRange(Options& o, const QString& v) { return ReadRange(cli::option::kEvents, o.events, v); }

QString ReadExpanded(Options& o, const QString& v) { return ReadRange(cli::option::kExpanded, o.expanded, v); }

// A file of --import-events or --export-events.
QString ReadEventsFile(std::string_view name, std::optional<QString>& file, const QString& v)
{
    file = v;
    if (v.isEmpty())
        return QStringLiteral("%1 needs a file name, such as events.ics.").arg(Text(name));
    return {};
}

QString ReadImportEvents(Options& o, const QString& v)
{
    return ReadEventsFile(cli::option::kImportEvents, o.importEvents, v);
}

QString ReadExportEvents(Options& o, const QString& v)
{
    return ReadEventsFile(cli::option::kExportEvents, o.exportEvents, v);
}

QString ReadLocation(Options& o, const QString& v)
{
    const zelvo::model::PlaceReading place = zelvo::model::ReadDecimalPlace(v.toStdString());
    o.location = place.place;
    if (!o.location)
        return QStringLiteral("--location: ") + QString::fromStdString(place.error);
    return {};
}

// The --hijri list from the table of methods, so that none is left out.
QString MethodsHelp()
{
    QString text;
    for (const zelvo::MethodInfo& m : zelvo::kHijriMethods) {
        const QString keyword = QString::fromLatin1(m.keyword.data(), static_cast<qsizetype>(m.keyword.size()));
        text += QStringLiteral("    %1 %2\n")
                    .arg(keyword, -29)
                    .arg(QString::fromUtf8(m.help.data(), static_cast<qsizetype>(m.help.size())));
    }
    return text;
}

// Our options, in the order --help lists them. A switch has no value and turns
// on its member of Options; any other option takes a value and reads it.
struct Option {
    std::string_view name;
    const char* value; // what the help calls the value, as in --pdf=FILE; nullptr for a switch
    bool Options::*on;
    Reader read;
    const char* help;            // its lines in --help; nullptr: listed on the line of the option above
    std::string_view alias = {}; // another name for it, as -h for --help
    QString (*list)() = nullptr; // lines listed under its help
    bool valueOptional = false;  // the value may be left out (read as a null QString), as in --events[=FROM,TO]
};

namespace name = cli::option;

constexpr Option kOptions[] = {
    {name::kHijri, "METHOD", nullptr, ReadHijri, "the Hijri method, one of:", {}, MethodsHelp},
    {name::kHijriAdjust, "N", nullptr, ReadHijriAdjust,
     "move the computed Hijri dates by N days, N from -2\n"
     "to 2 (a corrected month keeps its start):\n"
     "1 shows the day that was 14 Ramadan as 15 Ramadan"},
    {name::kMonths, "FILE", nullptr, ReadMonthsFile,
     "a list of month starts (\"1447-09 2026-02-19\" a line)\n"
     "for this run, over the saved corrections"},
    {name::kScreenshot, "FILE", nullptr, ReadScreenshot,
     "save the window to FILE once shown, then exit; the\n"
     "name's ending is the image type: .png, .jpg, .bmp"},
    {name::kConvert, "DATE", nullptr, ReadConvert,
     "print DATE in both calendars and exit, no window:\n"
     "2025-03-01 is Gregorian, 1446-09-01h Hijri, in\n"
     "Western or Arabic-Indic digits; an impossible date\n"
     "is refused with status 1;\n"
     "--convert=- converts each line of standard input"},
    {name::kCrescent, "YYYY-MM", nullptr, ReadCrescent,
     "the crescent of Hijri month YYYY-MM (AH 1300-1600) at\n"
     "your place: the conjunction, and on the first evening\n"
     "after it the sunset, moonset, the Moon's altitude,\n"
     "elongation and age, and each method's verdict"},
    {name::kJson, nullptr, &Options::json, nullptr, "with --convert, --crescent, --today or --events: as JSON"},
    {name::kIcs, "FILE", nullptr, ReadIcs,
     "export the holiday periods and observances as an\n"
     "iCalendar file and exit, no window; importing a\n"
     "new export updates the events of an earlier one"},
    {name::kFrom, "YEAR", nullptr, ReadFrom,
     "the Hijri years of --ics (default: this year and\n"
     "the next two)"},
    {name::kTo, "YEAR", nullptr, ReadTo, nullptr},
    {name::kPdf, "FILE", nullptr, ReadPdf,
     "write the month of today, or the month or year\n"
     "below, to the PDF file FILE and exit; no window\n"
     "or display is needed"},
    {name::kMonth, "YYYY-MM", nullptr, ReadPdfMonth, "with --pdf: the month to print, such as 1447-09"},
    {name::kYear, "YYYY", nullptr, ReadYear,
     "with --pdf: the whole year, twelve months on one\n"
     "landscape page"},
    {name::kMonthAPage, nullptr, &Options::monthAPage, nullptr, "with --year: one month a page instead"},
    {name::kGregorian, nullptr, &Options::gregorian, nullptr,
     "with --pdf: the month or year is Gregorian, and the\n"
     "Gregorian calendar is primary (default: Hijri)"},
    {name::kTray, nullptr, &Options::tray, nullptr,
     "live in the system tray: a click on the icon shows\n"
     "or hides the window"},
    {name::kLocation, "LAT,LON", nullptr, ReadLocation,
     "your place for this run, in decimal degrees, north\n"
     "and east positive, such as 21.4225,39.8262, in\n"
     "Western or Arabic-Indic digits (٢١٫٤٢٢٥،٣٩٫٨٢٦٢)"},
    {name::kSunset, nullptr, &Options::sunset, nullptr, "the Hijri date turns at sunset for this run"},
    {name::kToday, nullptr, &Options::today, nullptr,
     "print today in both calendars as the window shows\n"
     "it, and exit; with --json as a JSON object"},
    {name::kEvents,
     "FROM,TO",
     nullptr,
     ReadEventsRange,
     "list the days of your events from FROM to TO, dates\n"
     "as --convert takes them (default: today and a year\n"
     "on), and exit; with --json as a JSON object",
     {},
     nullptr,
     true},
    {name::kImportEvents, "FILE", nullptr, ReadImportEvents,
     "add the events of an iCalendar file to yours and\n"
     "exit; an event of the same UID is replaced; a file\n"
     "with anything that cannot be taken changes nothing,\n"
     "and the lines it cannot take are named"},
    {name::kExportEvents, "FILE", nullptr, ReadExportEvents, "write your events to an iCalendar file and exit"},
    {name::kExpanded,
     "FROM,TO",
     nullptr,
     ReadExpanded,
     "with --export-events: each day an event falls on\n"
     "from FROM to TO (default: today and a year on) as\n"
     "an event of its own, for programs without Hijri\n"
     "repeats",
     {},
     nullptr,
     true},
    {name::kHelp, nullptr, &Options::help, nullptr, "show this text", name::kHelpShort},
    {name::kVersion, nullptr, &Options::version, nullptr, "show the version"},
};

// Each row either a switch or an option that reads its value, and the first
// has lines of help of its own.
constexpr bool RowsAreWhole()
{
    for (const Option& option : kOptions) {
        if ((option.on == nullptr) == (option.read == nullptr) || (option.value == nullptr) != (option.read == nullptr))
            return false;
    }
    return kOptions[0].help != nullptr;
}
static_assert(RowsAreWhole());

// "--pdf=FILE", "--events[=FROM,TO]", or a switch's name alone.
QString Synopsis(const Option& option)
{
    if (!option.value)
        return Text(option.name);
    const QString value = QLatin1Char('=') + QLatin1String(option.value);
    return Text(option.name) + (option.valueOptional ? QLatin1Char('[') + value + QLatin1Char(']') : value);
}

// Which of our options go together. A rule is broken when one of its options
// is given and one of the others is too (Excludes), or none of them is (Needs).
enum class Relation { Needs, Excludes };
struct Combination {
    std::initializer_list<std::string_view> options;
    Relation relation;
    std::initializer_list<std::string_view> others;
    const char* refusal;
};

// The headless modes: one at a time, without a window, each with its own options.
const Combination kModeCombinations[] = {
    {{name::kJson},
     Relation::Needs,
     {name::kConvert, name::kCrescent, name::kToday, name::kEvents},
     "--json goes with --convert, --crescent or --today, and with --events."},
    {{name::kEvents},
     Relation::Excludes,
     {name::kImportEvents, name::kExportEvents, name::kConvert, name::kIcs, name::kCrescent, name::kToday, name::kPdf,
      name::kScreenshot, name::kTray},
     "--events lists your events and opens no window: give it without the other commands."},
    {{name::kImportEvents},
     Relation::Excludes,
     {name::kExportEvents, name::kConvert, name::kIcs, name::kCrescent, name::kToday, name::kPdf, name::kScreenshot,
      name::kTray},
     "--import-events opens no window: give it without the other commands."},
    {{name::kExportEvents},
     Relation::Excludes,
     {name::kConvert, name::kIcs, name::kCrescent, name::kToday, name::kPdf, name::kScreenshot, name::kTray},
     "--export-events opens no window: give it without the other commands."},
    {{name::kExpanded}, Relation::Needs, {name::kExportEvents}, "--expanded goes with --export-events=FILE."},
    {{name::kCrescent},
     Relation::Excludes,
     {name::kConvert, name::kIcs},
     "--crescent cannot be used with --convert or --ics."},
    {{name::kCrescent},
     Relation::Excludes,
     {name::kPdf, name::kScreenshot, name::kTray},
     "--crescent prints its report and opens no window: it cannot be used with --pdf, --screenshot or --tray."},
    {{name::kToday},
     Relation::Excludes,
     {name::kConvert, name::kIcs, name::kCrescent, name::kScreenshot, name::kPdf, name::kTray},
     "--today prints today and opens no window: give it alone."},
    {{name::kFrom, name::kTo}, Relation::Needs, {name::kIcs}, "--from and --to go with --ics."},
    {{name::kConvert}, Relation::Excludes, {name::kIcs}, "--convert and --ics cannot be used together."},
    {{name::kConvert, name::kIcs},
     Relation::Excludes,
     {name::kScreenshot},
     "--screenshot needs the window, which --convert and --ics do not open."},
    {{name::kTray},
     Relation::Excludes,
     {name::kConvert, name::kIcs, name::kPdf},
     "--tray needs the window, which --convert, --ics and --pdf do not open."},
};

// The printing options only mean something together.
const Combination kPrintingCombinations[] = {
    {{name::kMonth, name::kYear, name::kGregorian, name::kMonthAPage},
     Relation::Needs,
     {name::kPdf},
     "--month, --year, --month-a-page and --gregorian go with --pdf=FILE."},
    {{name::kMonth}, Relation::Excludes, {name::kYear}, "Give --month or --year, not both."},
    {{name::kMonthAPage}, Relation::Needs, {name::kYear}, "--month-a-page goes with --year."},
    {{name::kPdf}, Relation::Excludes, {name::kScreenshot}, "Give --pdf or --screenshot, not both."},
    {{name::kPdf},
     Relation::Excludes,
     {name::kConvert, name::kIcs},
     "Give one of --pdf, --convert and --ics at a time."},
};

// The refusal of the first rule the given options break, or nothing.
template <std::size_t N> QString FirstBroken(const Combination (&rules)[N], const std::vector<std::string_view>& given)
{
    const auto anyGiven = [&](std::initializer_list<std::string_view> names) {
        return std::ranges::any_of(names,
                                   [&](std::string_view n) { return std::ranges::find(given, n) != given.end(); });
    };
    for (const Combination& rule : rules) {
        if (anyGiven(rule.options) && anyGiven(rule.others) == (rule.relation == Relation::Excludes))
            return QString::fromUtf8(rule.refusal);
    }
    return {};
}

// The options given (each once, every value taken) checked together: the
// modes first, then the years of --ics in order, then the printing options.
QString CheckCombinations(const Options& o, const std::vector<std::string_view>& given)
{
    if (QString refusal = FirstBroken(kModeCombinations, given); !refusal.isEmpty())
        return refusal;
    if (o.fromYear && o.toYear && *o.fromYear > *o.toYear)
        return QStringLiteral("--from=%1 comes after --to=%2.").arg(*o.fromYear).arg(*o.toYear);
    return FirstBroken(kPrintingCombinations, given);
}

const Option* FindOption(const QString& name)
{
    for (const Option& option : kOptions) {
        if (name == Text(option.name) || (!option.alias.empty() && name == Text(option.alias)))
            return &option;
    }
    return nullptr;
}

} // namespace

QString UsageText()
{
    // The option's synopsis in a column of its own, its help to the right.
    constexpr qsizetype kHelpColumn = 34;
    QString text = QStringLiteral("Usage: Calendar [options]\n"
                                  "A month calendar for the Hijri and Gregorian calendars.\n\n"
                                  "Options:\n");
    for (const Option* option = std::begin(kOptions); option != std::end(kOptions);) {
        QString synopsis = Synopsis(*option);
        const Option* next = option + 1;
        for (; next != std::end(kOptions) && !next->help; ++next)
            synopsis += QStringLiteral(", ") + Synopsis(*next);
        const QStringList lines = QString::fromUtf8(option->help).split(QLatin1Char('\n'));
        text += QStringLiteral("  ") + synopsis.leftJustified(kHelpColumn - 3) + QLatin1Char(' ') + lines.first() +
                QLatin1Char('\n');
        for (const QString& line : lines.mid(1))
            text += QString(kHelpColumn, QLatin1Char(' ')) + line + QLatin1Char('\n');
        if (option->list)
            text += option->list();
        option = next;
    }
    return text + QStringLiteral("\nQt's own options are accepted too, such as -style fusion, -reverse,\n"
                                 "-platform offscreen and, on X11, -display :1 and -geometry 600x450.\n");
}

Options ParseOptions(const QStringList& arguments)
{
    Options o;
    // Our options, each at most once: a second value would silently win or
    // lose, so a repeat is refused rather than guessed at. Qt's own options
    // are Qt's to read.
    std::vector<std::string_view> given;
    for (int i = 0; i < arguments.size() && o.error.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        const QString name = eq >= 0 ? argument.left(eq) : argument;
        const std::optional<QString> attached = eq >= 0 ? std::optional(argument.mid(eq + 1)) : std::nullopt;
        // An option's value is attached with '=' or is the next argument.
        const auto value = [&]() -> std::optional<QString> {
            if (attached)
                return attached;
            if (i + 1 < arguments.size())
                return arguments[++i];
            o.error = QStringLiteral("\"%1\" needs a value.").arg(name);
            return std::nullopt;
        };
        const auto noValue = [&] {
            if (attached)
                o.error = QStringLiteral("\"%1\" takes no value.").arg(name);
        };

        if (const Option* option = FindOption(name)) {
            if (std::ranges::find(given, option->name) != given.end()) {
                o.error = QStringLiteral("%1 is given more than once: give it once.").arg(Text(option->name));
                break;
            }
            given.push_back(option->name);
            if (option->on) {
                noValue();
                o.*option->on = true;
            } else if (option->valueOptional) {
                // Only attached: the next argument is never taken as its value.
                if (attached && attached->isEmpty())
                    o.error = QStringLiteral("\"%1=\" needs its value after the '=', or no '='.").arg(name);
                else
                    o.error = option->read(o, attached.value_or(QString()));
            } else if (const std::optional<QString> v = value()) {
                o.error = option->read(o, *v);
            }
        } else if (const QtOption* qt = FindQtOption(name)) {
            // Handed on with one dash and the value apart: Qt reads "-platform=x" as no option at all.
            const QString dashed = QLatin1Char('-') + QLatin1String(qt->name);
            if (!qt->takesValue) {
                noValue();
                o.qtArguments << dashed;
            } else if (const std::optional<QString> v = value()) {
                o.qtArguments << dashed << *v;
            }
        } else {
            o.error = QStringLiteral("Unknown option \"%1\".").arg(argument);
        }
    }
    if (o.error.isEmpty())
        o.error = CheckCombinations(o, given);
    return o;
}

QString HijriMethodKeyword(zelvo::HijriMethod method)
{
    const std::string_view keyword = zelvo::MethodOf(method).keyword;
    return QString::fromLatin1(keyword.data(), static_cast<qsizetype>(keyword.size()));
}

QString HijriMethodKeywords()
{
    QStringList names;
    for (const zelvo::MethodInfo& m : zelvo::kHijriMethods)
        names << QString::fromLatin1(m.keyword.data(), static_cast<qsizetype>(m.keyword.size()));
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

std::optional<zelvo::HijriMethod> ParseHijriMethod(const QString& text)
{
    return zelvo::MethodFromKeyword(text.toStdString());
}

std::optional<int> ParseHijriAdjust(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < -zelvo::Calendar::kMaxShift || n > zelvo::Calendar::kMaxShift)
        return std::nullopt;
    return n;
}

QtArgv::QtArgv(const char* program, const QStringList& qtArguments)
{
    strings_.emplace_back(program);
    for (const QString& argument : qtArguments)
        strings_.push_back(argument.toLocal8Bit());
    for (QByteArray& s : strings_)
        pointers_.push_back(s.data());
    argc_ = static_cast<int>(strings_.size());
    pointers_.push_back(nullptr); // argv[argc] is null, as main's is
}

} // namespace zelvo::app