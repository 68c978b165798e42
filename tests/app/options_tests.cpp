// The command line: Hijri arithmetic, adjustment, screenshot mode, the PDF
// mode's month or year, Qt's own options, and the platform Qt will try.
#include "app/Display_linux.h"
#include "app/HeadlessPdf.h"
#include "app/Options.h"
#include "calendar/Methods.h"
#include "cli/OptionNames.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// One row of the table: the arguments, then what ParseOptions must yield. The method, adjust and
// qt fields are read only when error is false, so a refusing row's other values are never
// compared.
struct OptionCase {
    QStringList args;
    zelvo::HijriMethod method;
    int adjust;
    // Qt's options always come out in the one-dash form with the value as its own item, so
    // "--platform=offscreen" is expected as "-platform", "offscreen".
    QStringList qt; // what QApplication is handed
    // True when ParseOptions must leave a non-empty error sentence.
    bool error;
};

// Each row is parsed on its own, so one row's options never meet another's; the later checks cover
// fields the table has no column for.
TEST(Options, ParsesEveryFormAndRefusesTheRest)
{
    using V = zelvo::HijriMethod;
    // The method's spelling is matched in any case, but the option name must be spelled exactly.
    // "civil" reads as TabularFriday and "tabular" as TabularThursday. Rows with no --hijri expect
    // UmmAlQura and 0 because of the value_or defaults below.
    const OptionCase cases[] = {
        {{}, V::UmmAlQura, 0, {}, false},
        {{"--hijri=civil"}, V::TabularFriday, 0, {}, false},
        {{"--hijri", "tabular"}, V::TabularThursday, 0, {}, false},
        {{"--hijri=umalqura", "--hijri-adjust=-2"}, V::UmmAlQura, -2, {}, false},
        {{"--hijri-adjust", "2"}, V::UmmAlQura, 2, {}, false},
        // Values in any case.
        {{"--hijri=CIVIL"}, V::TabularFriday, 0, {}, false},
        {{"--hijri", "TaBuLaR"}, V::TabularThursday, 0, {}, false},
        {{"--hijri-adjust=1", "--hijri=UmmAlQura"}, V::UmmAlQura, 1, {}, false},
        {{"--hijri-adjust=1", "--hijri=UMALQURA"}, V::UmmAlQura, 1, {}, false},
        // Each of ours once: a second value would quietly win.
        {{"--hijri=civil", "--hijri=UmmAlQura"}, V::UmmAlQura, 0, {}, true},
        {{"--hijri-adjust=1", "--hijri-adjust", "1"}, V::UmmAlQura, 0, {}, true},
        {{"--months=a.txt", "--months=b.txt"}, V::UmmAlQura, 0, {}, true},
        {{"--help", "-h"}, V::UmmAlQura, 0, {}, true},
        {{"--tray", "--tray"}, V::UmmAlQura, 0, {}, true},
        // Qt's own options are Qt's to read, repeated or not.
        {{"-style", "fusion", "--style=windows"}, V::UmmAlQura, 0, {"-style", "fusion", "-style", "windows"}, false},
        {{"--hijri=umalqura-computed"}, V::UmmAlQuraComputed, 0, {}, false},
        {{"--hijri=UmAlQura-COMPUTED"}, V::UmmAlQuraComputed, 0, {}, false},
        // The computed crescent methods.
        {{"--hijri=unified"}, V::Unified, 0, {}, false},
        {{"--hijri", "MABIMS"}, V::Mabims, 0, {}, false},
        {{"--hijri=fcna", "--hijri-adjust=1"}, V::Fcna, 1, {}, false},
        {{"--hijri=isna"}, V::UmmAlQura, 0, {}, true},
        {{"--hijri=mabims-old"}, V::UmmAlQura, 0, {}, true},
        {{"--months=list.txt"}, V::UmmAlQura, 0, {}, false},
        {{"--months"}, V::UmmAlQura, 0, {}, true},
        // Qt's options: one dash or two, value attached or apart, always handed on apart.
        {{"-style", "fusion"}, V::UmmAlQura, 0, {"-style", "fusion"}, false},
        {{"-style=fusion", "--hijri=civil"}, V::TabularFriday, 0, {"-style", "fusion"}, false},
        {{"--platform=offscreen"}, V::UmmAlQura, 0, {"-platform", "offscreen"}, false},
        {{"--platform", "offscreen"}, V::UmmAlQura, 0, {"-platform", "offscreen"}, false},
        {{"-reverse", "--hijri-adjust", "-1", "--widgetcount"}, V::UmmAlQura, -1, {"-reverse", "-widgetcount"}, false},
        {{"-qwindowgeometry", "100x100", "-session", "x", "-stylesheet=a=b.qss"},
         V::UmmAlQura,
         0,
         {"-qwindowgeometry", "100x100", "-session", "x", "-stylesheet", "a=b.qss"},
         false},
        {{"-display", ":1", "-geometry", "-0-0", "-name", "n", "-title", "t"},
         V::UmmAlQura,
         0,
         {"-display", ":1", "-geometry", "-0-0", "-name", "n", "-title", "t"},
         false},
        // A Qt option's value is not read as one of ours.
        {{"-title", "--hijri=civil"}, V::UmmAlQura, 0, {"-title", "--hijri=civil"}, false},
        {{"--hijri-adjust=3"}, V::UmmAlQura, 0, {}, true},
        {{"--hijri-adjust=x"}, V::UmmAlQura, 0, {}, true},
        {{"--hijri=lunar"}, V::UmmAlQura, 0, {}, true},
        {{"--hijri"}, V::UmmAlQura, 0, {}, true},
        {{"--colour=red"}, V::UmmAlQura, 0, {}, true},
        {{"-styles", "fusion"}, V::UmmAlQura, 0, {}, true},
        {{"calendar.png"}, V::UmmAlQura, 0, {}, true},
        {{"--screenshot"}, V::UmmAlQura, 0, {}, true},
        {{"--version=2"}, V::UmmAlQura, 0, {}, true},
        {{"-reverse=1"}, V::UmmAlQura, 0, {}, true},
        {{"-style"}, V::UmmAlQura, 0, {}, true},
        // --crescent prints its report: no window, no paper.
        {{"--crescent=1447-09"}, V::UmmAlQura, 0, {}, false},
        {{"--crescent=1447-09", "--tray"}, V::UmmAlQura, 0, {}, true},
        {{"--pdf=a.pdf", "--crescent=1447-09"}, V::UmmAlQura, 0, {}, true},
        {{"--crescent=1447-09", "--screenshot=a.png"}, V::UmmAlQura, 0, {}, true},
        {{"--location=٢١٫٤٢٢٥،٣٩٫٨٢٦٢"}, V::UmmAlQura, 0, {}, false},
        {{"--location=95,0"}, V::UmmAlQura, 0, {}, true},
    };
    // SCOPED_TRACE labels any failure in this pass with the row's arguments joined by spaces.
    for (const OptionCase& c : cases) {
        const zelvo::app::Options o = zelvo::app::ParseOptions(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Only whether an error is present is compared; the sentence itself is streamed so a
        // failing row shows what the parser said.
        EXPECT_EQ(!o.error.isEmpty(), c.error) << o.error.toStdString();
        if (!c.error) {
            // method and hijriAdjust are optionals that stay empty when their option is absent.
            // value_or turns an empty one into UmmAlQura or 0, so a row cannot tell an absent
            // option from one given the default.
            EXPECT_EQ(o.method.value_or(zelvo::HijriMethod::UmmAlQura), c.method);
            EXPECT_EQ(o.hijriAdjust.value_or(0), c.adjust);
            // The whole list is compared, order included. For example, "-style fusion
            // --style=windows" must come out as the four items "-style", "fusion", "-style",
            // "windows", keeping both values for Qt to resolve.
            EXPECT_EQ(o.qtArguments, c.qt);
        }
    }
    // Three of our switches given together. Only the fields are checked here, not the error.
    const zelvo::app::Options shot = zelvo::app::ParseOptions({"--screenshot=out.png", "--version", "--help"});
    EXPECT_EQ(shot.screenshot, QStringLiteral("out.png"));
    EXPECT_TRUE(shot.version && shot.help);
    // UsageText is the --help text; it must name the adjust option.
    EXPECT_TRUE(zelvo::app::UsageText().contains(QStringLiteral("--hijri-adjust")));

    // --tray is a switch: on where given, among the others, and takes no value.
    const zelvo::app::Options tray = zelvo::app::ParseOptions({"-style", "fusion", "--tray", "--hijri=civil"});
    // --tray placed between a Qt option with its value and one of ours must not upset either.
    EXPECT_TRUE(tray.error.isEmpty()) << tray.error.toStdString();
    EXPECT_TRUE(tray.tray);
    // The optional method is compared straight to a value, so it must be both set and equal.
    EXPECT_EQ(tray.method, zelvo::HijriMethod::TabularFriday);
    EXPECT_FALSE(zelvo::app::ParseOptions({"--hijri=civil"}).tray);
    // --tray is a switch, so any "=value" attached to it is refused.
    EXPECT_FALSE(zelvo::app::ParseOptions({"--tray=yes"}).error.isEmpty());
    EXPECT_TRUE(zelvo::app::UsageText().contains(QStringLiteral("--tray")));
}

// --help and the parser agree: every option name the program has is listed,
// and every option listed is taken in the form its line shows (=VALUE: a
// value needed; none: a switch that refuses one), once.
TEST(Options, EveryOptionIsListedAndTakenAsListed)
{
    // The synopses: what stands before the help column on an option's line.
    const QString usage = zelvo::app::UsageText();
    // listed gathers each synopsis as written on its help line; names gathers the bare option name
    // of each, in the same order.
    QStringList listed, names;
    for (const QString& line : usage.split(QLatin1Char('\n'))) {
        // An option line starts with two spaces and a dash, and its first 34 characters hold the
        // synopsis. Trimming and splitting on ", " yields both forms when one line names two
        // spellings.
        if (line.startsWith(QLatin1String("  -")))
            listed += line.left(34).trimmed().split(QStringLiteral(", "));
    }
    // "--events[=FROM,TO]": a value that may be left out.
    const auto nameOf = [](const QString& synopsis) {
        // Keeps what stands before the first '=' and drops any '['. For example,
        // "--events[=FROM,TO]" gives "--events[" and then "--events", and "--pdf=FILE" gives
        // "--pdf".
        return synopsis.section(QLatin1Char('='), 0, 0).remove(QLatin1Char('['));
    };
    for (const QString& synopsis : listed)
        names << nameOf(synopsis);
    namespace name = zelvo::cli::option;
    // Every name the command-line code defines must appear in the help. A constant added there
    // without a help line fails here.
    for (const std::string_view option :
         {name::kHijri,        name::kHijriAdjust,  name::kMonths,   name::kScreenshot, name::kConvert,
          name::kCrescent,     name::kJson,         name::kIcs,      name::kFrom,       name::kTo,
          name::kPdf,          name::kMonth,        name::kYear,     name::kMonthAPage, name::kGregorian,
          name::kTray,         name::kLocation,     name::kSunset,   name::kToday,      name::kEvents,
          name::kImportEvents, name::kExportEvents, name::kExpanded, name::kHelp,       name::kVersion}) {
        // The string_view is converted by its pointer and length, so no terminating zero is
        // needed.
        const QString n = QString::fromLatin1(option.data(), static_cast<qsizetype>(option.size()));
        EXPECT_TRUE(names.contains(n)) << option << " is not listed";
    }
    // Each listed synopsis is held to the form its line shows: an optional value ("[="), a
    // required value ("="), or neither, which makes it a switch.
    for (const QString& synopsis : listed) {
        SCOPED_TRACE(synopsis.toStdString());
        const QString n = nameOf(synopsis);
        // With an optional value, "name=" with nothing after it is refused with its own sentence,
        // and giving the name twice is refused.
        if (synopsis.contains(QLatin1String("[="))) {
            EXPECT_EQ(zelvo::app::ParseOptions({n + QStringLiteral("=")}).error,
                      QStringLiteral("\"%1=\" needs its value after the '=', or no '='.").arg(n));
            EXPECT_EQ(zelvo::app::ParseOptions({n, n}).error,
                      n + QStringLiteral(" is given more than once: give it once."));
        } else if (synopsis.contains(QLatin1Char('='))) {
            EXPECT_EQ(zelvo::app::ParseOptions({n}).error, QStringLiteral("\"%1\" needs a value.").arg(n));
        } else {
            // A switch refuses any attached value and refuses being given twice.
            EXPECT_EQ(zelvo::app::ParseOptions({n + QStringLiteral("=x")}).error,
                      QStringLiteral("\"%1\" takes no value.").arg(n));
            EXPECT_EQ(zelvo::app::ParseOptions({n, n}).error,
                      n + QStringLiteral(" is given more than once: give it once."));
        }
    }
    // -h is --help under another name, and counts as it.
    EXPECT_TRUE(zelvo::app::ParseOptions({"-h"}).help);
    // The refusal of an attached value quotes "-h" as typed.
    EXPECT_EQ(zelvo::app::ParseOptions({"-h=1"}).error, QStringLiteral("\"-h\" takes no value."));
    // The repeat is reported under the name --help, so -h and --help count as one option.
    EXPECT_EQ(zelvo::app::ParseOptions({"-h", "--help"}).error,
              QStringLiteral("--help is given more than once: give it once."));

    // What is neither ours nor Qt's is refused as written, value and all.
    for (const char* unknown : {"--colour=red", "--hijri-adjusted=1", "--Help", "-help", "--", "-", "-json", "---json",
                                "calendar.png", "--plat=offscreen", "-h1"})
        EXPECT_EQ(zelvo::app::ParseOptions({QString::fromLatin1(unknown)}).error,
                  QStringLiteral("Unknown option \"%1\".").arg(QString::fromLatin1(unknown)));
}

// The image format comes from the suffix of the file name; the directory part plays no role.
TEST(Options, ScreenshotFormatIsTheSuffixAndAnUnknownOneIsRefused)
{
    // The file after "--screenshot=", and the format expected. An empty format means the file must
    // be refused.
    const struct {
        QString file;
        QByteArray format; // empty: refused
    } cases[] = {
        {"shot.png", "png"},
        {"Shot.PNG", "png"},
        {"shot.JPG", "jpg"},
        {"shot.jpeg", "jpeg"},
        {"dir.v2/shot.Bmp", "bmp"},
        {"shot.xyz", ""},
        {"shot", ""},
        {"dir.png/shot", ""},
        {"shot.png.", ""},
        {"", ""},
    };
    // The rows show the rule: the suffix after the last dot of the file name, lower-cased.
    // "Shot.PNG" gives "png" and "dir.v2/shot.Bmp" gives "bmp". "dir.png/shot" has no suffix of
    // its own, and "shot.png." ends in an empty suffix, so both are refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The file is always attached with '=', as one argument.
        const zelvo::app::Options o = zelvo::app::ParseOptions({QStringLiteral("--screenshot=") + c.file});
        // ASSERT_FALSE ends the whole test at the first refused file that wrongly goes through,
        // not just this row.
        if (c.format.isEmpty()) {
            ASSERT_FALSE(o.error.isEmpty());
            // With an empty file name there is nothing to look for in the sentence, so only the
            // presence of an error is checked.
            if (!c.file.isEmpty()) {
                EXPECT_TRUE(o.error.contains(c.file)) << o.error.toStdString();
            }
        } else {
            EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
            // The format is stored as bytes, lower-cased.
            EXPECT_EQ(o.screenshotFormat, c.format);
        }
    }
}

// Only the shape of --month and --year is judged here. A year out of the calendar's range, like 0
// or 10000, still parses and is refused later by HeadlessJob.
TEST(Options, PdfTakesAMonthOrAYearInDigitsAndNothingElse)
{
    const struct {
        QStringList args;
        // A month comes back as Fields with day 1, e.g. "1447-09" gives {1447, 9, 1}.
        std::optional<zelvo::Fields> month;
        // Set only by --year; each accepted row gives at most one of month and year.
        std::optional<int> year;
        bool gregorian;
        bool monthAPage;
    } taken[] = {
        {{"--pdf=a.pdf"}, {}, {}, false, false},
        {{"--pdf", "a.pdf", "--month", "1447-09"}, zelvo::Fields{1447, 9, 1}, {}, false, false},
        {{"--pdf=a.pdf", "--month=1-1"}, zelvo::Fields{1, 1, 1}, {}, false, false},
        {{"--pdf=a.pdf", "--month=2025-12", "--gregorian"}, zelvo::Fields{2025, 12, 1}, {}, true, false},
        {{"--pdf=a.pdf", "--year=1447"}, {}, 1447, false, false},
        {{"--gregorian", "--year", "2025", "--month-a-page", "--pdf=a.pdf"}, {}, 2025, true, true},
        // The calendar judges the year's range, with its own sentence.
        {{"--pdf=a.pdf", "--year=0"}, {}, 0, false, false},
        {{"--pdf=a.pdf", "--month=10000-01"}, zelvo::Fields{10000, 1, 1}, {}, false, false},
    };
    // Every accepted row must parse with no error, so the later checks never see a half-parsed
    // Options.
    for (const auto& c : taken) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const zelvo::app::Options o = zelvo::app::ParseOptions(c.args);
        ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
        // Both spellings, "--pdf a.pdf" and "--pdf=a.pdf", must give the same file.
        EXPECT_EQ(o.pdf, QStringLiteral("a.pdf"));
        EXPECT_EQ(o.month, c.month);
        EXPECT_EQ(o.year, c.year);
        EXPECT_EQ(o.gregorian, c.gregorian);
        EXPECT_EQ(o.monthAPage, c.monthAPage);
    }

    // Each refused row names a piece of text the error must contain.
    const struct {
        QStringList args;
        // The piece quotes the value as typed, the option concerned, or the words "not both". A
        // value-free option like --gregorian or --month-a-page without --pdf is refused by naming
        // --pdf.
        QString says; // a part of the refusal
    } refused[] = {
        {{"--pdf=a.pdf", "--month=1447-13"}, "month 13"},
        {{"--pdf=a.pdf", "--month=1447-0"}, "month 0"},
        {{"--pdf=a.pdf", "--month=1447"}, "\"1447\""},
        {{"--pdf=a.pdf", "--month=Ramadan-1447"}, "Ramadan-1447"},
        {{"--pdf=a.pdf", "--month=-1447-09"}, "-1447-09"},
        {{"--pdf=a.pdf", "--month=1447-09-01"}, "1447-09-01"},
        {{"--pdf=a.pdf", "--month=1447-9x"}, "1447-9x"},
        {{"--pdf=a.pdf", "--year=abc"}, "abc"},
        {{"--pdf=a.pdf", "--year=-5"}, "-5"},
        {{"--pdf=a.pdf", "--year="}, "--year"},
        {{"--pdf=a.pdf", "--year=99999999999"}, "99999999999"},
        {{"--pdf="}, "--pdf"},
        {{"--pdf"}, "--pdf"},
        {{"--pdf=a.pdf", "--gregorian=yes"}, "--gregorian"},
        {{"--month=1447-09"}, "--pdf"},
        {{"--year=1447", "--month-a-page"}, "--pdf"},
        {{"--gregorian"}, "--pdf"},
        {{"--pdf=a.pdf", "--month-a-page"}, "--year"},
        {{"--pdf=a.pdf", "--month=1447-01", "--year=1447"}, "not both"},
        {{"--pdf=a.pdf", "--screenshot=a.png"}, "not both"},
    };
    // Only containment is tested, so the rest of each sentence may change freely.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString error = zelvo::app::ParseOptions(c.args).error;
        // For example, "--month=1447-13" must yield an error that contains "month 13".
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
    }
    // The help must show each PDF option's synopsis exactly as written here.
    for (const char* option : {"--pdf=FILE", "--month=YYYY-MM", "--year=YYYY", "--month-a-page", "--gregorian"})
        EXPECT_TRUE(zelvo::app::UsageText().contains(QLatin1String(option))) << option;
}

// A month is written the same way for the paper and for the crescent: the
// year, a dash and the month in one or two digits. Each form is taken by both
// options or refused by both, never by one only.
TEST(Options, PdfAndCrescentTakeAMonthWrittenTheSameWay)
{
    // The same text is fed to --month (with --pdf) and to --crescent.
    const struct {
        const char* month;
        // An empty value means both options must refuse the text.
        std::optional<zelvo::Fields> read; // nothing: refused
    } cases[] = {
        {"1447-9", zelvo::Fields{1447, 9, 1}},
        {"1447-09", zelvo::Fields{1447, 9, 1}},
        {"1447-1", zelvo::Fields{1447, 1, 1}},
        {"1447-12", zelvo::Fields{1447, 12, 1}},
        {"1447-009", {}},
        {"1447-", {}},
        {"-9", {}},
        {"1447-+9", {}},
        {"1447- 9", {}},
        {"1447-9x", {}},
        {"1447-13", {}},
        {"1447-0", {}},
        {"1447-00", {}},
        {"1447/9", {}},
        {"١٤٤٧-٩", {}}, // the command line's digits are Western, as for --year
    };
    // The accepted forms are digits, a dash, then one or two digits from 1 to 12. "1447-009" has
    // three month digits, "1447- 9" has a blank, and "١٤٤٧-٩" uses non-Western digits, so all
    // three are refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        const QString month = QString::fromUtf8(c.month);
        // --month is valid only beside --pdf, so the file is given too.
        const zelvo::app::Options paper = zelvo::app::ParseOptions({"--pdf=a.pdf", "--month=" + month});
        const zelvo::app::Options crescent = zelvo::app::ParseOptions({"--crescent=" + month});
        EXPECT_EQ(paper.error.isEmpty(), c.read.has_value()) << paper.error.toStdString();
        EXPECT_EQ(crescent.error.isEmpty(), c.read.has_value()) << crescent.error.toStdString();
        // Both are optional Fields. On refusal both must stay empty, and on success both must
        // carry day 1.
        EXPECT_EQ(paper.month, c.read);
        EXPECT_EQ(crescent.crescent, c.read);
        // A refusal must quote the month text as typed, in both options' sentences.
        if (!c.read) {
            EXPECT_TRUE(paper.error.contains(month)) << paper.error.toStdString();
            EXPECT_TRUE(crescent.error.contains(month)) << crescent.error.toStdString();
        }
    }
    // The years: --year in digits alone, as the year of a month; the crescent's
    // own range is named with the month as typed.
    EXPECT_EQ(zelvo::app::ParseOptions({"--pdf=a.pdf", "--year=1447"}).year, 1447);
    // --year takes plain Western digits only. A sign, blanks, Arabic-Indic digits or a decimal
    // point are each refused.
    for (const char* year : {"+1447", " 1447", "1447 ", "١٤٤٧", "1447.0"})
        EXPECT_FALSE(zelvo::app::ParseOptions({"--pdf=a.pdf", QStringLiteral("--year=") + QString::fromUtf8(year)})
                         .error.isEmpty())
            << year;
    // The crescent's own range check runs on a month that is well formed. 1601 lies past AH 1600,
    // and the sentence quotes the whole option as typed.
    EXPECT_TRUE(zelvo::app::ParseOptions({"--crescent=1601-9"})
                    .error.contains("--crescent=1601-9: the crescent is worked "
                                    "out for AH 1300 to 1600 only"));
    // The lower end, AH 1300, is inside the range.
    EXPECT_EQ(zelvo::app::ParseOptions({"--crescent=1300-1"}).crescent, (zelvo::Fields{1300, 1, 1}));
}

// HeadlessJob turns parsed options, the calendars and today's day into the months to print. The
// primary calendar is Gregorian with --gregorian and Hijri otherwise.
TEST(Options, PdfJobIsTheMonthOrYearOfThePrimaryCalendar)
{
    using zelvo::CalendarKind;
    // Standard calendars with the Hijri side switched to the civil tabular method. The job must
    // carry these calendars into its months unchanged.
    zelvo::model::Calendars civil;
    civil.hijri = zelvo::Calendar::hijri(zelvo::HijriMethod::TabularFriday);
    const zelvo::model::Calendars standard;
    // Today's day, 14 Ramadan 1446 in the default Hijri method. It is what a job with no --month
    // or --year shows. Read in the Gregorian calendar, the table expects it to be 14 March 2025.
    const zelvo::DaySerial today = standard.hijri.serial(1446, 9, 14);
    const struct {
        QStringList args;
        zelvo::model::Calendars calendars;
        zelvo::print::Extent extent;
        CalendarKind primary;
        std::size_t months;
        // With no month or year this is today's date itself; a given month or year starts on its
        // day 1.
        zelvo::Fields first; // the first month's shown day
    } cases[] = {
        {{}, standard, zelvo::print::Extent::Month, CalendarKind::Hijri, 1, {1446, 9, 14}},
        {{"--month=1447-09"}, standard, zelvo::print::Extent::Month, CalendarKind::Hijri, 1, {1447, 9, 1}},
        {{"--month=2025-03", "--gregorian"},
         standard,
         zelvo::print::Extent::Month,
         CalendarKind::Gregorian,
         1,
         {2025, 3, 1}},
        {{"--gregorian"}, standard, zelvo::print::Extent::Month, CalendarKind::Gregorian, 1, {2025, 3, 14}},
        {{"--year=1447"}, standard, zelvo::print::Extent::YearOnOnePage, CalendarKind::Hijri, 12, {1447, 1, 1}},
        {{"--year=1447", "--month-a-page"},
         civil,
         zelvo::print::Extent::YearMonthAPage,
         CalendarKind::Hijri,
         12,
         {1447, 1, 1}},
        {{"--year=9999", "--gregorian"},
         standard,
         zelvo::print::Extent::YearOnOnePage,
         CalendarKind::Gregorian,
         12,
         {9999, 1, 1}},
    };
    // Each row is parsed with "--pdf=a.pdf" in front, since --month, --year and --gregorian are
    // refused without it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const zelvo::app::Options o = zelvo::app::ParseOptions(QStringList{"--pdf=a.pdf"} + c.args);
        ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
        // The result converts to true on success and otherwise carries error(), which is streamed
        // when the assertion fails.
        const auto job = zelvo::app::HeadlessJob(o, c.calendars, today);
        ASSERT_TRUE(job) << job.error();
        EXPECT_EQ(job->extent, c.extent);
        // ASSERT_EQ stops the test before front() is called on a wrong or empty list of months.
        ASSERT_EQ(job->months.size(), c.months);
        EXPECT_EQ(job->months.front().primary(), c.primary);
        EXPECT_EQ(job->months.front().date(), c.first);
        // The month must keep the calendars it was given, e.g. the civil set in the month-a-page
        // row.
        EXPECT_EQ(job->months.front().calendars(), c.calendars);
    }

    // Years that parse but lie outside the primary calendar's range, AH 1 to 9999 or AD 1 to 9999,
    // are refused here with a sentence naming that calendar's first or last day.
    const struct {
        QStringList args;
        std::string refusal;
    } refused[] = {
        {{"--year=0"}, "Dates before 1 Muharram AH 1 cannot be shown."},
        {{"--month=0-12"}, "Dates before 1 Muharram AH 1 cannot be shown."},
        {{"--year=10000"}, "Dates after 29 Dhu al-Hijjah AH 9999 cannot be shown."},
        {{"--year=0", "--gregorian"}, "Dates before 1 January 1 cannot be shown."},
        {{"--month=10000-01", "--gregorian"}, "Dates after 31 December 9999 cannot be shown."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The parse is not checked first; these arguments reach HeadlessJob, and only its refusal
        // is compared.
        const auto job =
            zelvo::app::HeadlessJob(zelvo::app::ParseOptions(QStringList{"--pdf=a.pdf"} + c.args), standard, today);
        ASSERT_FALSE(job);
        // The refusal sentence must match in full, not just in part.
        EXPECT_EQ(job.error(), c.refusal);
    }
}

// PlanDisplay decides, from Qt's arguments and the environment, which platforms Qt will try in
// order and which X11 display it will use.
TEST(Display, PlatformIsChosenAsQtChoosesIt)
{
    // The rows show the precedence the plan keeps. A -platform argument beats QT_QPA_PLATFORM,
    // which beats the session hints. "XCB:nograb" is lower-cased and cut at ':'. "wayland;xcb"
    // becomes two entries. A -display argument beats DISPLAY.
    const struct {
        QStringList env;
        QStringList qtArgs;
        QStringList platforms;
        // Empty when neither DISPLAY nor a -display argument gives one.
        QString x11Display;
    } cases[] = {
        {{}, {}, {"xcb"}, ""},
        {{"DISPLAY=:0"}, {}, {"xcb"}, ":0"},
        {{"DISPLAY=:0", "QT_QPA_PLATFORM=offscreen"}, {}, {"offscreen"}, ":0"},
        {{"QT_QPA_PLATFORM=xcb"}, {"-platform", "offscreen"}, {"offscreen"}, ""},
        {{"QT_QPA_PLATFORM=offscreen"}, {"-platform", "XCB:nograb"}, {"xcb"}, ""},
        {{"QT_QPA_PLATFORM=wayland;xcb"}, {}, {"wayland", "xcb"}, ""},
        {{"XDG_SESSION_TYPE=wayland"}, {}, {"wayland", "xcb"}, ""},
        {{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=ubuntu:GNOME"}, {}, {"xcb"}, ""},
        {{"XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM=xcb"}, {}, {"xcb"}, ""},
        {{"XDG_SESSION_TYPE=x11", "WAYLAND_DISPLAY=wayland-0"}, {}, {"xcb"}, ""},
        {{"DISPLAY=:0"}, {"-style", "fusion", "-display", ":5"}, {"xcb"}, ":5"},
    };
    // Each row is checked against an environment built only from its own entries.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.env + c.qtArgs).join(' ').toStdString());
        // A new QProcessEnvironment starts empty, so the machine's own variables never reach the
        // plan.
        QProcessEnvironment env;
        for (const QString& entry : c.env)
            env.insert(entry.section('=', 0, 0), entry.section('=', 1));
        // The same pairs are traced above, so a failure names both the environment and the
        // arguments.
        const zelvo::app::DisplayPlan plan = zelvo::app::PlanDisplay(c.qtArgs, env);
        EXPECT_EQ(plan.platforms, c.platforms);
        EXPECT_EQ(plan.x11Display, c.x11Display);
    }
}

} // namespace

// Every method of the table is taken by --hijri under its keyword and its
// aliases, and --help lists it on a line of its own with what it is.
TEST(Options, EveryHijriMethodIsTakenAndListed)
{
    // The help text is built once and searched for each method's line.
    const QString usage = zelvo::app::UsageText();
    // Every entry of the method table is checked, so a method added to the table must parse and be
    // listed without this test changing.
    for (const zelvo::MethodInfo& m : zelvo::kHijriMethods) {
        const QString keyword = QString::fromLatin1(m.keyword.data(), static_cast<qsizetype>(m.keyword.size()));
        SCOPED_TRACE(keyword.toStdString());
        QStringList names{keyword};
        // Empty entries in the alias list are skipped, so they are never parsed as a method name.
        for (std::string_view alias : m.aliases)
            if (!alias.empty())
                names << QString::fromLatin1(alias.data(), static_cast<qsizetype>(alias.size()));
        for (const QString& name : names) {
            // Each name is given with '=' and must set exactly this entry's method.
            const zelvo::app::Options o = zelvo::app::ParseOptions({QStringLiteral("--hijri=") + name});
            EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
            EXPECT_EQ(o.method, m.method);
        }
        // A method's help line begins with a newline, four spaces, its keyword and one space. The
        // trailing space stops "fcna" from matching a longer keyword that starts the same way.
        const QString line = QStringLiteral("\n    ") + keyword + QLatin1Char(' ');
        const qsizetype at = usage.indexOf(line);
        ASSERT_GE(at, 0);
        const QString help = QString::fromUtf8(m.help.data(), static_cast<qsizetype>(m.help.size()));
        // Takes the line from just after its newline up to the next newline. If the match is at
        // 100 and the next newline at 140, mid(101, 39) gives characters 101 to 139.
        const QString text = usage.mid(at + 1, usage.indexOf(QLatin1Char('\n'), at + 1) - at - 1);
        // The line must end with one space followed by the method's own help text from the table.
        EXPECT_TRUE(text.endsWith(QLatin1Char(' ') + help)) << text.toStdString();
    }
}
