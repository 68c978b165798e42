// The real binary's windowless modes: --convert and --ics answer without a
// display (an X server that does not exist is never asked), with status 0 and
// the answer on stdout, or status 1 and one line on stderr, never a wrong date
// or a partial file.
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

struct Finished {
    int status = -1;
    bool crashed = false;
    QString out, err;
};

class Headless : public testing::Test {
protected:
    // No display to be had: DISPLAY names no server and xcb is the platform,
    // so anything that reached for a window would fail.
    Finished Start(const QStringList& args, const QString& shell = {}, const QByteArray& input = {},
                   const QStringList& env = {}, const QString& configHome = {})
    {
        QProcessEnvironment e;
        for (const char* keep :
             {"PATH", "HOME", "LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS", "ASAN_SYMBOLIZER_PATH"})
            if (qEnvironmentVariableIsSet(keep))
                e.insert(keep, qEnvironmentVariable(keep));
        e.insert("LC_ALL", "C.UTF-8");
        e.insert("QT_QPA_PLATFORM", "xcb");
        e.insert("DISPLAY", ":987");
        // Saved settings live here, not in the user's own folder, unless a test names a folder.
        e.insert("XDG_CONFIG_HOME", configHome.isEmpty() ? dir.filePath("config") : configHome);
        for (const QString& entry : env)
            e.insert(entry.section('=', 0, 0), entry.section('=', 1));
        QProcess p;
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(dir.path());
        if (shell.isEmpty()) {
            p.start(QStringLiteral(ZELVO_CALENDAR), args);
        } else {
            // The program started by a shell that sets limits first.
            QStringList quoted;
            for (const QString& a : args)
                quoted << "'" + a + "'";
            p.start("/bin/sh", {"-c", shell + "; exec '" ZELVO_CALENDAR "' " + quoted.join(' ')});
        }
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000)) << "the program did not end";
        return {p.exitCode(), p.exitStatus() != QProcess::NormalExit, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
    void SaveSettings(const QByteArray& text)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath("config/Zelvo"));
        QFile f(dir.filePath("config/Zelvo/Zelvo Calendar.conf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray Read(const QString& name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(Headless, ConvertsBothWays)
{
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{"--convert=2025-03-01"}, "Saturday 1 Ramadan 1446 / 1 March 2025\nالسبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥\n"},
        {{"--convert", "1446-09-01h"}, "Saturday 1 Ramadan 1446 / 1 March 2025\nالسبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥\n"},
        {{"--convert=2025-03-30"}, "Sunday 1 Shawwal 1446 / 30 March 2025\nالأحد ١ شوال ١٤٤٦ / ٣٠ مارس ٢٠٢٥\n"},
        // The options' calendar: civil, and a shift.
        {{"--hijri=civil", "--convert=2025-03-30"},
         "Sunday 30 Ramadan 1446 / 30 March 2025\nالأحد ٣٠ رمضان ١٤٤٦ / ٣٠ مارس ٢٠٢٥\n"},
        {{"--convert=1446-10-01h", "--hijri-adjust=1"},
         "Saturday 1 Shawwal 1446 / 29 March 2025\nالسبت ١ شوال ١٤٤٦ / ٢٩ مارس ٢٠٢٥\n"},
        // Arabic-Indic and Extended Arabic-Indic digits, as the go-to-date dialog takes them.
        {{"--convert=١٤٤٦-٠٩-٠١h"}, "Saturday 1 Ramadan 1446 / 1 March 2025\nالسبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥\n"},
        {{"--convert", "۲۰۲۵-۰۳-۰۱"}, "Saturday 1 Ramadan 1446 / 1 March 2025\nالسبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥\n"},
        {{"--convert=2025-٠٣-30"}, "Sunday 1 Shawwal 1446 / 30 March 2025\nالأحد ١ شوال ١٤٤٦ / ٣٠ مارس ٢٠٢٥\n"},
        {{"--convert=2024-12-31"},
         "Tuesday 30 Jumada al-Thani 1446 / 31 December 2024\nالثلاثاء ٣٠ جمادى الآخرة ١٤٤٦ / ٣١ ديسمبر ٢٠٢٤\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Finished run = Start(c.args);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(Headless, ConvertJsonForScripts)
{
    const Finished run = Start({"--convert=1446-09-01h", "--json", "--hijri=civil", "--hijri-adjust=-1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QJsonParseError error{};
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    // Civil 1 Ramadan 1446 is 1 March 2025; a shift of -1 puts it a day later.
    EXPECT_EQ(o["inputCalendar"].toString(), "hijri");
    EXPECT_EQ(o["gregorian"]["iso"].toString(), "2025-03-02");
    EXPECT_EQ(o["gregorian"]["year"].toInt(), 2025);
    EXPECT_EQ(o["gregorian"]["monthArabic"].toString(), "مارس");
    EXPECT_EQ(o["hijri"]["year"].toInt(), 1446);
    EXPECT_EQ(o["hijri"]["month"].toInt(), 9);
    EXPECT_EQ(o["hijri"]["day"].toInt(), 1);
    EXPECT_EQ(o["hijri"]["monthEnglish"].toString(), "Ramadan");
    EXPECT_EQ(o["hijri"]["method"].toString(), "civil");
    EXPECT_EQ(o["hijri"]["adjust"].toInt(), -1);
    EXPECT_EQ(o["weekday"]["english"].toString(), "Sunday");
    EXPECT_EQ(o["weekday"]["arabic"].toString(), "الأحد");
    EXPECT_EQ(o["weekday"]["iso"].toInt(), 7);
    EXPECT_EQ(o["english"].toString(), "Sunday 1 Ramadan 1446 / 2 March 2025");
}

TEST_F(Headless, ImpossibleDatesAreRefusedWithStatusOne)
{
    const struct {
        QString date;
        QString says;
    } cases[] = {
        {"2025-02-30", "February 2025 has 28 days: there is no day 30."},
        {"2025-13-01", "There is no month 13"},
        {"1446-09-30h", "Ramadan 1446 has 29 days: there is no day 30."},
        {"0000-01-01", "There is no Gregorian year 0"},
        {"0622-07-01", "has no Hijri date that can be shown"},
        {"9999-12-29h", "has no Gregorian date that can be shown"},
        {"1 March 2025", "is not a date"},
        {"١٤٤٦-٠٩-٣٠h", "Ramadan 1446 has 29 days: there is no day 30."},
        {"١٤٤٦٠-٠٩-٠١h", "is not a date"},
        {"", "is not a date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        for (const QStringList& extra : {QStringList{}, QStringList{"--json"}}) {
            const Finished run = Start(QStringList{"--convert=" + c.date} + extra);
            EXPECT_FALSE(run.crashed);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "") << "nothing on stdout for a refused date";
            EXPECT_TRUE(run.err.startsWith("Calendar: ")) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        }
    }
}

// Ramadan 1447 from Makkah (the place until the user picks one): the
// conjunction of 17 February 2026 at 12:01 UTC, three hours before Makkah's
// sunset on the 29th of Sha'ban, so the Moon is low and near the Sun, and no
// method begins the month the next day but the one that waits for the Americas.
TEST_F(Headless, CrescentJsonForScripts)
{
    const Finished run = Start({"--crescent=1447-09", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QJsonParseError error{};
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_TRUE(o["conjunction"].toString().startsWith("2026-02-17T12:0")) << run.out.toStdString();
    const QJsonObject evening = o["evening"].toObject();
    EXPECT_EQ(evening["date"].toString(), "2026-02-17");
    EXPECT_TRUE(evening["sunset"].toString().startsWith("2026-02-17T15:")) << run.out.toStdString();
    EXPECT_TRUE(evening["moonset"].toString().startsWith("2026-02-17T15:")) << run.out.toStdString();
    EXPECT_GT(evening["altitude"].toDouble(), -1.0);
    EXPECT_LT(evening["altitude"].toDouble(), 2.0);
    EXPECT_GT(evening["elongation"].toDouble(), 1.0);
    EXPECT_LT(evening["elongation"].toDouble(), 3.0);
    EXPECT_NEAR(evening["ageHours"].toDouble(), 3.4, 0.3);
    EXPECT_FALSE(o["beginsNextDay"]["unified"].toBool());
    EXPECT_FALSE(o["beginsNextDay"]["mabims"].toBool());

    // The place as it was given: 21.4225 is printed so, not as 21.422499999999996.
    const Finished given = Start({"--crescent=1447-09", "--json", "--location=21.4225,-0.1275"});
    ASSERT_EQ(given.status, 0) << given.err.toStdString();
    EXPECT_TRUE(given.out.contains("\"latitude\": 21.4225,\n")) << given.out.toStdString();
    EXPECT_TRUE(given.out.contains("\"longitude\": -0.1275\n")) << given.out.toStdString();

    const Finished text = Start({"--crescent=1447-09"});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith("Crescent of Ramadan 1447\nConjunction: 2026-02-17T12:0"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("the Unified Hijri Calendar: does not begin the next day")) << text.out.toStdString();
}

// The crescent is the sky's: the same evening and verdicts under every shift
// and with corrections, and each method's verdict is the month start that
// --convert gives for that method.
TEST_F(Headless, CrescentVerdictsAreEachMethodsOwnWhateverTheShift)
{
    {
        QFile corrections(dir.filePath("months.txt"));
        ASSERT_TRUE(corrections.open(QIODevice::WriteOnly));
        corrections.write("1447-09 2026-02-21\n1447-10 2026-03-22\n1446-12 2025-05-30\n");
    }
    for (const QString month : {"1447-09", "1447-10", "1446-12", "1447-01"}) {
        SCOPED_TRACE(month.toStdString());
        QString evening;
        QJsonObject verdicts;
        QJsonObject firstDays;
        for (const QStringList& calendar :
             {QStringList{"--hijri-adjust=-2"}, QStringList{"--hijri-adjust=-1"}, QStringList{},
              QStringList{"--hijri-adjust=1"}, QStringList{"--hijri-adjust=2"},
              QStringList{"--hijri=civil", "--hijri-adjust=2", "--months=" + dir.filePath("months.txt")}}) {
            SCOPED_TRACE(calendar.join(' ').toStdString());
            const Finished run =
                Start(QStringList{"--crescent=" + month, "--json", "--location=21.4225,39.8262"} + calendar);
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
            if (evening.isEmpty()) {
                evening = o["evening"]["date"].toString();
                verdicts = o["beginsNextDay"].toObject();
                firstDays = o["firstDay"].toObject();
            }
            EXPECT_EQ(o["evening"]["date"].toString(), evening);
            EXPECT_EQ(o["beginsNextDay"].toObject(), verdicts);
            EXPECT_EQ(o["firstDay"].toObject(), firstDays);
        }
        ASSERT_GE(verdicts.size(), 3);
        const QString nextDay = QDate::fromString(evening, Qt::ISODate).addDays(1).toString(Qt::ISODate);
        for (const QString& method : verdicts.keys()) {
            SCOPED_TRACE(method.toStdString());
            const Finished convert = Start({"--convert=" + month + "-01h", "--hijri=" + method, "--json"});
            ASSERT_EQ(convert.status, 0) << convert.err.toStdString();
            const QJsonObject converted = QJsonDocument::fromJson(convert.out.toUtf8()).object();
            const QString first = converted["gregorian"]["iso"].toString();
            EXPECT_EQ(firstDays[method].toString(), first);
            EXPECT_EQ(verdicts[method].toBool(), first == nextDay)
                << first.toStdString() << " after " << evening.toStdString();
        }
    }
}

TEST_F(Headless, OptionsThatDoNotFitTogetherAreUsageErrors)
{
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{"--json"}, "--json goes with --convert, --crescent or --today"},
        // The crescent's month and the methods' names.
        {{"--crescent=1447-13"}, "--crescent needs a Hijri year and month as YYYY-MM"},
        {{"--crescent=1447"}, "--crescent needs a Hijri year and month as YYYY-MM"},
        {{"--crescent=1447-9x"}, "--crescent needs a Hijri year and month as YYYY-MM"},
        {{"--crescent=1700-01"}, "worked out for AH 1300 to 1600 only"},
        {{"--crescent=1447-09", "--convert=2025-03-01"}, "--crescent cannot be used with --convert"},
        {{"--crescent=1447-09", "--pdf=x.pdf"}, "--crescent prints its report and opens no window"},
        {{"--crescent=1447-09", "--screenshot=x.png"}, "--crescent prints its report and opens no window"},
        {{"--tray", "--crescent=1447-09"}, "--crescent prints its report and opens no window"},
        {{"--hijri=isna", "--crescent=1447-09"}, "Unknown Hijri calendar \"isna\""},
        {{"--hijri=mabims2"},
         "use umalqura, umalqura-computed, civil, tabular, unified, khgt, mabims, jakim, fcna or ecfr"},
        {{"--from=1447"}, "--from and --to go with --ics"},
        {{"--convert=2025-03-01", "--ics=x.ics"}, "cannot be used together"},
        {{"--ics=x.ics", "--screenshot=x.png"}, "--screenshot needs the window"},
        {{"--ics=x.ics", "--from=1450", "--to=1449"}, "--from=1450 comes after --to=1449"},
        {{"--ics=x.ics", "--from=0"}, "--from takes a Hijri year from 1 to 9999"},
        {{"--ics=x.ics", "--to=1447.5"}, "--to takes a Hijri year"},
        {{"--ics="}, "--ics needs a file name"},
        {{"--convert"}, "\"--convert\" needs a value"},
        {{"--convert=2025-03-01", "--json=yes"}, "\"--json\" takes no value"},
        // Each option once, and one mode at a time.
        {{"--convert=2025-03-01", "--convert=2025-03-02"}, "--convert is given more than once"},
        {{"--ics=x.ics", "--from=1447", "--from=1448"}, "--from is given more than once"},
        {{"--convert=2025-03-01", "--json", "--json"}, "--json is given more than once"},
        {{"--convert=2025-03-01", "--tray"}, "--tray needs the window"},
        {{"--tray", "--ics=x.ics"}, "--tray needs the window"},
        {{"--pdf=x.pdf", "--tray"}, "--tray needs the window"},
        {{"--pdf=x.pdf", "--ics=x.ics"}, "Give one of --pdf, --convert and --ics at a time"},
        {{"--convert=2025-03-01", "--pdf=x.pdf"}, "Give one of --pdf, --convert and --ics at a time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Finished run = Start(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: Calendar")) << run.err.toStdString();
        EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
    }
}

// The executable answers a conversion itself and hands the program library
// anything it is unsure of; both must give the same answer. Saved settings
// it reads itself, and the same settings written with quotes, which only
// QSettings unquotes, send the same question down each way.
TEST_F(Headless, TheQuickAnswerAndTheProgramAgree)
{
    const QStringList argumentLists[] = {
        {"--convert=2025-03-01"},
        {"--convert", "1446-09-30h", "--json"},
        {"--convert=1446-10-01h", "--hijri=TABULAR", "--hijri-adjust=-2", "--json"},
        {"--convert=9999-12-29h"},
        {"--convert=2025-02-29", "--json"},
    };
    const QByteArray plain = "[hijri]\nmethod=civil\nshift=1\n";
    const QByteArray quoted = "[hijri]\nmethod=\"civil\"\nshift=\"1\"\n";
    for (const QStringList& args : argumentLists) {
        SCOPED_TRACE(args.join(' ').toStdString());
        SaveSettings(plain);
        const Finished quick = Start(args);
        SaveSettings(quoted);
        const Finished full = Start(args);
        EXPECT_EQ(quick.status, full.status);
        EXPECT_EQ(quick.out, full.out);
        EXPECT_EQ(quick.err, full.err);
        EXPECT_FALSE(quick.out.isEmpty() && quick.err.isEmpty());
    }
    // The saved method and shift are used: 29 March 2025 is 29 Ramadan by Umm al-Qura and by the civil
    // calendar, and a shift of one makes it the 30th.
    SaveSettings(plain);
    EXPECT_TRUE(Start({"--convert=2025-03-29"}).out.startsWith("Saturday 30 Ramadan 1446 / 29 March 2025\n"));
    // Settings to be reported are the program's: the answer comes with its message.
    SaveSettings("[hijri]\nmethod=bogus\n");
    const Finished reported = Start({"--convert=2025-03-01"});
    EXPECT_EQ(reported.status, 0);
    EXPECT_TRUE(reported.out.startsWith("Saturday 1 Ramadan 1446 / 1 March 2025\n")) << reported.out.toStdString();
    EXPECT_TRUE(reported.err.contains("Hijri method")) << reported.err.toStdString();
}

// A conversion must not pay for loading the window's libraries: the dynamic
// loader names every library it opens.
TEST_F(Headless, AConversionLoadsNoQt)
{
    for (const QStringList& args : {QStringList{"--convert=2025-03-01"}, QStringList{"--convert=-", "--json"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Finished run = Start(args, {}, "1446-09-01h\n", {"LD_DEBUG=files"});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.contains("1 March 2025")) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains("file=libc.so.6")) << "the loader said nothing: " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("libQt6")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("zelvo-calendar")) << run.err.toStdString();
    }
    // Anything else loads the program library, and Qt with it: another
    // option, or settings that only QSettings reads.
    const Finished help = Start({"--help"}, {}, {}, {"LD_DEBUG=files"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.contains("libQt6Core")) << help.err.toStdString();
    SaveSettings("[hijri]\nmethod=\"civil\"\n");
    const Finished quoted = Start({"--convert=2025-03-01"}, {}, {}, {"LD_DEBUG=files"});
    EXPECT_EQ(quoted.status, 0);
    EXPECT_TRUE(quoted.err.contains("libQt6Core")) << quoted.err.toStdString();
}

// --convert=- answers each line of standard input as --convert=LINE would:
// the same two lines joined by a tab, the same JSON on one line, a refusal
// as its own line while the rest go on, a blank line for a blank line. The
// quick answer and the program's (quoted settings send it there) alike.
TEST_F(Headless, BatchAnswersEachLineAsOneConversionWould)
{
    const QStringList lines = {
        "2025-03-01",
        "1446-09-01h",
        "",
        "2025-02-30",
        "1 March 2025",
        "1446-09-30H",
        "0622-07-01",
        "9999-12-31",
        "0001-01-01h",
        " 2025-03-01",
        "2025-03-31",
        "",
        // Quotes, a backslash and a tab, which JSON must escape.
        "say \"1446-09-01h\" \\ \t twice",
    };
    QByteArray input;
    for (const QString& line : lines)
        input += line.toUtf8() + (line == "1446-09-30H" ? "\r\n" : "\n");
    input += "1447-01-01h"; // the last line without its newline
    const QStringList asked = lines + QStringList{"1447-01-01h"};

    for (const QByteArray& settings : {QByteArray("[hijri]\nshift=0\n"), QByteArray("[hijri]\nshift=\"0\"\n")}) {
        SaveSettings(settings);
        for (const bool json : {false, true}) {
            SCOPED_TRACE(settings.toStdString() + (json ? " json" : " text"));
            const QStringList extra = json ? QStringList{"--json"} : QStringList{};
            const Finished batch = Start(QStringList{"--convert=-"} + extra, {}, input);
            EXPECT_EQ(batch.status, 1) << "some lines were refused";
            EXPECT_EQ(batch.err, "");
            QStringList answers = batch.out.split('\n');
            ASSERT_EQ(answers.takeLast(), "") << "every answer ends its line";
            ASSERT_EQ(answers.size(), asked.size()) << batch.out.toStdString();
            for (qsizetype i = 0; i < asked.size(); ++i) {
                SCOPED_TRACE(asked[i].toStdString());
                if (asked[i].isEmpty()) {
                    EXPECT_EQ(answers[i], "");
                    continue;
                }
                const Finished one = Start(QStringList{"--convert=" + asked[i]} + extra);
                if (one.status != 0) {
                    EXPECT_EQ(one.status, 1);
                    const QString why = one.err.trimmed();
                    if (json) {
                        const QJsonObject o = QJsonDocument::fromJson(answers[i].toUtf8()).object();
                        EXPECT_EQ(o["input"].toString(), asked[i]);
                        // JSON's error is the sentence as it is; stderr escapes for the terminal
                        // (here a backslash and a tab).
                        const QString shown = o["error"].toString().replace("\\", "\\\\").replace("\t", "\\t");
                        EXPECT_EQ("Calendar: " + shown, why);
                        EXPECT_EQ(o.size(), 2);
                    } else {
                        EXPECT_EQ(answers[i], why);
                    }
                } else if (json) {
                    EXPECT_FALSE(answers[i].contains('\n'));
                    QJsonParseError error{};
                    EXPECT_EQ(QJsonDocument::fromJson(answers[i].toUtf8(), &error),
                              QJsonDocument::fromJson(one.out.toUtf8()))
                        << answers[i].toStdString();
                    EXPECT_EQ(error.error, QJsonParseError::NoError);
                } else {
                    EXPECT_EQ(answers[i], one.out.trimmed().replace('\n', '\t'));
                }
            }
        }
    }
    // Every line converted: status 0.
    const Finished good = Start({"--convert=-"}, {}, "2025-03-01\n\n1446-09-01h\n");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out.count('\n'), 3);
}

// --convert=- holds no more than a line's worth of its input: a line longer
// than a date can be (256 bytes, "\r" aside) is refused by its number and
// passed over, and the lines after it are answered. 64 MiB of NUL bytes
// without a newline, as /dev/zero gives, used to be held whole; here the
// program runs in 64 MiB of address space. (AddressSanitizer reserves far
// more than that for itself, so a sanitized build runs without the limit.)
TEST_F(Headless, BatchHoldsALineAtMostWhateverComesIn)
{
#if defined(__SANITIZE_ADDRESS__)
    const QString limit = "true";
#else
    const QString limit = "ulimit -v 65536";
#endif
    const QByteArray longest(256, '1');
    const QByteArray zeros(64 << 20, '\0');
    const QByteArray input = longest + "\n" + longest + "\r\n" + longest + "1\n" + zeros + "\n2025-03-01\n" + zeros;
    const QString notADate = "\" is not a date: write YEAR-MONTH-DAY";
    const QStringList text = {
        "Calendar: \"" + longest + notADate,
        "Calendar: \"" + longest + notADate,
        "Calendar: line 3 is longer than 256 bytes: not a date",
        "Calendar: line 4 is longer than 256 bytes: not a date",
        "Saturday 1 Ramadan 1446 / 1 March 2025\tالسبت ١ رمضان ١٤٤٦ / ١ مارس ٢٠٢٥",
        "Calendar: line 6 is longer than 256 bytes: not a date",
    };
    const Finished run = Start({"--convert=-"}, limit, input);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    const QStringList answers = run.out.split('\n');
    ASSERT_EQ(answers.size(), text.size() + 1) << run.out.left(2000).toStdString();
    for (qsizetype i = 0; i < text.size(); ++i)
        EXPECT_TRUE(answers[i].startsWith(text[i])) << i << ": " << answers[i].left(300).toStdString();

    // In JSON the refusal's input is the line's first 32 bytes.
    const Finished json = Start({"--convert=-", "--json"}, limit, input);
    EXPECT_EQ(json.status, 1) << json.err.toStdString();
    const QStringList objects = json.out.split('\n');
    ASSERT_EQ(objects.size(), text.size() + 1);
    const QJsonObject tooLong = QJsonDocument::fromJson(objects[3].toUtf8()).object();
    EXPECT_EQ(tooLong["error"].toString(), "line 4 is longer than 256 bytes: not a date");
    EXPECT_EQ(tooLong["input"].toString(), QString(32, QChar(0)));
    const QJsonObject converted = QJsonDocument::fromJson(objects[4].toUtf8()).object();
    EXPECT_EQ(converted["gregorian"]["iso"].toString(), "2025-03-01");
}

// One line of 64 MiB used to be looked through again at each read of the pipe,
// its time growing with its square (a 500 MB line: minutes). It costs what
// the same bytes cut into lines of 1000 cost; the ratio of the two, each the
// quicker of two runs, leaves the machine's speed out.
TEST_F(Headless, BatchTimeGrowsWithTheInputNotItsSquare)
{
    const QByteArray oneLine = QByteArray(64 << 20, 'x') + "\n";
    QByteArray manyLines;
    manyLines.reserve(oneLine.size());
    while (manyLines.size() + 1000 <= oneLine.size())
        manyLines += QByteArray(999, 'x') + "\n";
    // The answers go to /dev/null: reading them back would be most of the time.
    const auto quickest = [this](const QByteArray& input) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 2; ++run) {
            QElapsedTimer clock;
            clock.start();
            const Finished f = Start({"--convert=-"}, "exec >/dev/null", input);
            best = std::min(best, clock.elapsed());
            EXPECT_EQ(f.status, 1);
            EXPECT_EQ(f.err, "");
        }
        return std::max<qint64>(best, 1);
    };
    const qint64 lines = quickest(manyLines);
    const qint64 line = quickest(oneLine);
    EXPECT_LT(static_cast<double>(line) / static_cast<double>(lines), 3.0)
        << "one line " << line << " ms, lines of 1000 bytes " << lines << " ms";
}

// An answer that could not be written is a failure: with stdout on a full
// device every windowless mode ends with status 1 and says why on stderr,
// the quick conversion and the program's alike. A batch to a file that
// reaches its size limit stops there, as on a full disk.
TEST_F(Headless, ALostAnswerIsAFailure)
{
    const struct {
        QStringList args;
        QByteArray input;
    } cases[] = {
        {{"--convert=2025-03-01"}, {}},
        {{"--convert=2025-03-01", "--json"}, {}},
        {{"--convert=-"}, "2025-03-01\n"},
        {{"--convert=-", "--json"}, "2025-03-01\n"},
        {{"--today"}, {}},
        {{"--today", "--json"}, {}},
        {{"--crescent=1447-09"}, {}},
        {{"--crescent=1447-09", "--json"}, {}},
        {{"--ics=holidays.ics", "--from=1446", "--to=1446"}, {}},
        {{"--help"}, {}},
        {{"--version"}, {}},
    };
    // Unquoted settings are the quick answer's, quoted ones the program's.
    for (const QByteArray& settings : {QByteArray("[hijri]\nshift=0\n"), QByteArray("[hijri]\nshift=\"0\"\n")}) {
        SaveSettings(settings);
        for (const auto& c : cases) {
            SCOPED_TRACE(settings.toStdString() + c.args.join(' ').toStdString());
            const Finished run = Start(c.args, "exec >/dev/full", c.input);
            EXPECT_FALSE(run.crashed);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err,
                      "Calendar: the answer could not be written to standard output: No space left on device\n");
        }
    }
    SaveSettings("[hijri]\nshift=0\n");
    QByteArray dates;
    for (int i = 0; i < 10000; ++i)
        dates += "2025-03-01\n";
    const Finished cut = Start({"--convert=-"}, "trap '' XFSZ; ulimit -f 16; exec >answers.txt", dates);
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "Calendar: the answer could not be written to standard output: File too large\n");
    EXPECT_LE(Read("answers.txt").size(), 16 * 1024);
}

// A refused date is quoted back with its control characters escaped as JSON
// escapes them: an escape sequence typed or piped in is shown, never obeyed
// by the terminal. Bytes that are not UTF-8 show as \xNN, a backslash as
// two; Arabic as it is. JSON's input is the line itself.
TEST_F(Headless, ARefusalShowsControlCharactersEscaped)
{
    const struct {
        QByteArray input;
        QString shown;
    } cases[] = {
        {QByteArray("\x1b[31m\0x", 7), R"("\u001b[31m\u0000x")"},
        {"\x7f", R"("\u007f")"},
        {"\xc2\x9b"
         "2J",
         R"("\u009b2J")"},
        {"\xff", R"("\xff")"},
        {"a\\b\tc", R"("a\\b\tc")"},
        {"١٤٤٦/٠٩/٠١", "\"١٤٤٦/٠٩/٠١\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const QString says = "Calendar: " + c.shown + " is not a date: ";
        const Finished batch = Start({"--convert=-"}, {}, c.input + "\n");
        EXPECT_EQ(batch.status, 1);
        EXPECT_TRUE(batch.out.startsWith(says)) << batch.out.toStdString();
        const Finished json = Start({"--convert=-", "--json"}, {}, c.input + "\n");
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        // JSON escapes for itself: its error quotes the line as it is, not escaped twice.
        if (QString::fromUtf8(c.input).toUtf8() == c.input) {
            EXPECT_EQ(o["input"].toString(), QString::fromUtf8(c.input));
            EXPECT_TRUE(o["error"].toString().startsWith('"' + QString::fromUtf8(c.input) + "\" is not a date: "))
                << json.out.toStdString();
        }
        // One date on the command line: NUL cannot be in an argument.
        if (c.input.contains('\0'))
            continue;
        const Finished one = Start({"--convert=" + QString::fromUtf8(c.input)});
        EXPECT_EQ(one.status, 1);
        if (QString::fromUtf8(c.input).toUtf8() == c.input) {
            EXPECT_TRUE(one.err.startsWith(says)) << one.err.toStdString();
        }
        EXPECT_FALSE(one.err.contains('\x1b') || one.err.contains('\x7f') || one.err.contains(QChar(0x9b)))
            << one.err.toStdString();
    }
}

TEST_F(Headless, ExportWritesTheFileWithoutADisplay)
{
    const Finished run = Start({"--ics=holidays.ics", "--from=1446", "--to=1447"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "18 events of AH 1446 to 1447 written to holidays.ics\n");
    const QByteArray ics = Read("holidays.ics");
    EXPECT_TRUE(ics.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(ics.contains("UID:eid-al-fitr-1446@zelvo-calendar\r\n"));
    EXPECT_TRUE(ics.contains("DTSTART;VALUE=DATE:20250330\r\n"));
    EXPECT_EQ(Files(), QStringList{"holidays.ics"});

    // The default years: this Hijri year and the next two.
    const Finished defaults = Start({"--ics=default.ics"});
    EXPECT_EQ(defaults.status, 0) << defaults.err.toStdString();
    EXPECT_EQ(Read("default.ics").count("BEGIN:VEVENT"), 3 * 9);
    // --from alone: that year and the next two; --to alone, before this year: that year.
    EXPECT_EQ(Start({"--ics=from.ics", "--from=1446"}).out, "27 events of AH 1446 to 1448 written to from.ics\n");
    EXPECT_EQ(Start({"--ics=to.ics", "--to=1440"}).out, "9 events of AH 1440 to 1440 written to to.ics\n");

    const Finished beyond = Start({"--ics=far.ics", "--hijri=civil", "--from=2450", "--to=2460"});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_TRUE(beyond.err.contains("AH 2452 reaches past 31 December 3000")) << beyond.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("far.ics")));
}

TEST_F(Headless, AFailedExportLeavesNoFileAndKeepsAnOldOne)
{
    // Failures that stop root too: a folder that is a regular file, /proc, and
    // a file size limit that cuts the write short as a full disk would.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile old(dir.filePath("holidays.ics"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old export");
    old.close();
    const struct {
        QString file;
        QString shell;
        QString says;
    } cases[] = {
        {dir.filePath("plain/holidays.ics"), {}, "Not a directory"},
        {"/proc/zelvo-holidays.ics", {}, "Could not save"},
        {"holidays.ics", "trap '' XFSZ; ulimit -f 16", "larger than the system allows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Finished run = Start({"--ics=" + c.file, "--from=1400", "--to=1500"}, c.shell);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.startsWith("Calendar: Could not save the calendar file \"" + c.file + "\": "))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1);
        EXPECT_EQ(Files(), (QStringList{"holidays.ics", "plain"}));
        EXPECT_EQ(Read("holidays.ics"), "the old export");
    }
}

TEST_F(Headless, ABadSettingIsReportedOnceAndRepaired)
{
    // Every start used to say it again and leave one more copy of the file.
    const QString config = dir.filePath("config");
    ASSERT_TRUE(QDir().mkpath(config + "/Zelvo"));
    QFile conf(config + "/Zelvo/Zelvo Calendar.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[hijri]\nmethod=bogus\nshift=7\n");
    conf.close();
    const QString answer = "Saturday 1 Ramadan 1446 / 1 March 2025\n";
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        const Finished f = Start({"--convert=2025-03-01"}, {}, {}, {}, config);
        EXPECT_EQ(f.status, 0) << f.err.toStdString();
        EXPECT_TRUE(f.out.startsWith(answer)) << f.out.toStdString();
        if (start == 0)
            EXPECT_TRUE(f.err.contains("Hijri method, day shift")) << f.err.toStdString();
        else
            EXPECT_EQ(f.err, QString()) << "said once";
        EXPECT_EQ(QDir(config + "/Zelvo").entryList({"*.unreadable-*"}, QDir::Files).size(), 1);
    }
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    const QByteArray repaired = conf.readAll();
    EXPECT_TRUE(repaired.contains("method=umalqura") && repaired.contains("shift=0")) << repaired.toStdString();
}

} // namespace
