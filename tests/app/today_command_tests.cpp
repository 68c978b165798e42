// Calendar --today of the real binary, its clock set by libfaketime in
// Riyadh's zone: both sides of the sunset and of the midnight after it, with
// the setting or --sunset, as text and as JSON; and the refusals of
// --location.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Finished {
    int status = -1;
    QString out, err;
};

class TodayCommand : public testing::Test {
protected:
    // The program with its clock at `clock` (local time in TZ), its settings
    // in a folder of the test's own.
    Finished Start(const QString& clock, const QStringList& args, const QString& zone = "Asia/Riyadh")
    {
        QProcessEnvironment e;
        for (const char* keep : {"PATH", "LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS", "ASAN_SYMBOLIZER_PATH"})
            if (qEnvironmentVariableIsSet(keep))
                e.insert(keep, qEnvironmentVariable(keep));
        e.insert("HOME", dir.path());
        e.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        e.insert("LC_ALL", "C.UTF-8");
        e.insert("TZ", zone);
        e.insert("QT_QPA_PLATFORM", "xcb");
        e.insert("DISPLAY", ":987"); // no display: --today needs none
        // libfaketime preloaded as it is, not through the faketime command:
        // that one names its semaphore after its process number and refuses
        // to start ("sem_open: File exists") where a killed run left one of
        // the same number behind. It goes ahead of a sanitized build's
        // runtime, which AddressSanitizer otherwise refuses.
        if (!clock.isEmpty()) {
            e.insert("LD_PRELOAD", QStringLiteral(ZELVO_LIBFAKETIME));
            e.insert("FAKETIME", "@" + clock); // in TZ's local time, and running on from there
            if (e.contains("ASAN_OPTIONS"))
                e.insert("ASAN_OPTIONS", e.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        }
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(ZELVO_CALENDAR), args);
        EXPECT_TRUE(p.waitForFinished(60000)) << "the program did not end";
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    void SaveSettings(const QByteArray& ini)
    {
        ASSERT_TRUE(QDir().mkpath(dir.filePath("config/Zelvo")));
        QFile f(dir.filePath("config/Zelvo/Zelvo Calendar.conf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }

    QTemporaryDir dir;
};

const QStringList kRiyadhAtSunset{"--sunset", "--location=24.6333,46.7167"};

TEST_F(TodayCommand, TheHijriDateTurnsAtSunsetAndStaysPastMidnight)
{
    // 10 March 2026 is 21 Ramadan 1447; the sun sets in Riyadh at about 17:59.
    const struct {
        const char* clock;
        QStringList args;
        const char* gregorian;
        int hijriDay;
        bool fromSunset;
        const char* english;
    } cases[] = {
        {"2026-03-10 12:00:00", kRiyadhAtSunset, "2026-03-10", 21, false, "Tuesday 21 Ramadan 1447 / 10 March 2026"},
        {"2026-03-10 17:50:00", kRiyadhAtSunset, "2026-03-10", 21, false, "Tuesday 21 Ramadan 1447 / 10 March 2026"},
        {"2026-03-10 18:10:00", kRiyadhAtSunset, "2026-03-10", 22, true,
         "22 Ramadan 1447 from sunset / Tuesday 10 March 2026"},
        {"2026-03-10 23:59:58", kRiyadhAtSunset, "2026-03-10", 22, true,
         "22 Ramadan 1447 from sunset / Tuesday 10 March 2026"},
        {"2026-03-11 00:00:02", kRiyadhAtSunset, "2026-03-11", 22, false, "Wednesday 22 Ramadan 1447 / 11 March 2026"},
        // Without the setting the date turns at midnight only.
        {"2026-03-10 18:10:00",
         {"--location=24.6333,46.7167"},
         "2026-03-10",
         21,
         false,
         "Tuesday 21 Ramadan 1447 / 10 March 2026"},
        // The place in Arabic-Indic digits, with the Arabic decimal separator and comma.
        {"2026-03-10 18:10:00",
         {"--sunset", "--location=٢٤٫٦٣٣٣،٤٦٫٧١٦٧"},
         "2026-03-10",
         22,
         true,
         "22 Ramadan 1447 from sunset / Tuesday 10 March 2026"},
        // Far west of Riyadh (Rabat) the sun is still up at that hour.
        {"2026-03-10 18:10:00",
         {"--sunset", "--location=34.0209,-6.8416"},
         "2026-03-10",
         21,
         false,
         "Tuesday 21 Ramadan 1447 / 10 March 2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clock) + " " + c.args.join(' ').toStdString());
        const Finished text = Start(c.clock, QStringList{"--today"} + c.args);
        ASSERT_EQ(text.status, 0) << text.err.toStdString();
        EXPECT_EQ(text.out.section('\n', 0, 0), c.english);
        EXPECT_EQ(text.out.count('\n'), 2); // the English line and the Arabic one
        EXPECT_EQ(text.out.section('\n', 1, 1).contains("من الغروب"), c.fromSunset);

        const Finished json = Start(c.clock, QStringList{"--today", "--json"} + c.args);
        ASSERT_EQ(json.status, 0) << json.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        EXPECT_EQ(o["fromSunset"].toBool(true), c.fromSunset);
        EXPECT_EQ(o["gregorian"]["iso"].toString(), c.gregorian);
        EXPECT_EQ(o["hijri"]["day"].toInt(), c.hijriDay);
        EXPECT_EQ(o["hijri"]["month"].toInt(), 9);
        EXPECT_EQ(o["english"].toString(), c.english);
        // The place as it was given, not as a sum of its digits came out.
        EXPECT_TRUE(json.out.contains(QRegularExpression("\"latitude\": (24.6333|34.0209),\n")))
            << json.out.toStdString();
    }
}

TEST_F(TodayCommand, TheSavedSettingsAreTodaysAsTheWindowShowsIt)
{
    // The saved place and setting, the method, the shift and the digits: the
    // Hijri day in Arabic-Indic digits, a day on for the shift, from sunset.
    SaveSettings("[hijri]\nmethod=umalqura\nshift=1\n[display]\ndigits=arabic-indic\n"
                 "[location]\nlatitude=24.6333\nlongitude=46.7167\nturnAtSunset=true\n");
    const Finished after = Start("2026-03-10 18:10:00", {"--today", "--json"});
    ASSERT_EQ(after.status, 0) << after.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(after.out.toUtf8()).object();
    EXPECT_TRUE(o["fromSunset"].toBool());
    EXPECT_TRUE(o["turnsAtSunset"].toBool());
    EXPECT_EQ(o["hijri"]["day"].toInt(), 23);
    EXPECT_EQ(o["hijri"]["dayShown"].toString(), "٢٣");
    EXPECT_EQ(o["hijri"]["adjust"].toInt(), 1);
    EXPECT_EQ(o["hijri"]["method"].toString(), "umalqura");
    EXPECT_EQ(o["gregorian"]["dayShown"].toString(), "١٠");
    EXPECT_EQ(o["digits"].toString(), "arabic-indic");
    EXPECT_NEAR(o["location"]["latitude"].toDouble(), 24.6333, 1e-9);

    // --location for one run moves the sunset; the saved place stays saved.
    const Finished west = Start("2026-03-10 18:10:00", {"--today", "--json", "--location=34.0209,-6.8416"});
    EXPECT_FALSE(QJsonDocument::fromJson(west.out.toUtf8()).object()["fromSunset"].toBool(true));
    QFile saved(dir.filePath("config/Zelvo/Zelvo Calendar.conf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("latitude=24.6333"));
}

// libstdc++'s system_clock counts nanoseconds in 64 bits, which run out at
// 2262-04-11 23:47:16 UTC (02:47:16 on the 12th in Riyadh): past it today
// was a day of 1677, and a sunset of the 12th, out of that range, was taken
// for one long gone. The clock is read in seconds, and today goes on.
TEST_F(TodayCommand, TodayGoesOnPastTheYear2262)
{
    const struct {
        const char* clock;
        const char* gregorian;
        bool fromSunset;
        const char* english;
    } cases[] = {
        {"2262-04-11 12:00:00", "2262-04-11", false, "Friday 20 Muharram 1691 / 11 April 2262"},
        {"2262-04-11 20:00:00", "2262-04-11", true, "21 Muharram 1691 from sunset / Friday 11 April 2262"},
        {"2262-04-12 02:47:00", "2262-04-12", false, "Saturday 21 Muharram 1691 / 12 April 2262"},
        {"2262-04-12 02:48:00", "2262-04-12", false, "Saturday 21 Muharram 1691 / 12 April 2262"},
        {"2262-04-12 20:00:00", "2262-04-12", true, "22 Muharram 1691 from sunset / Saturday 12 April 2262"},
        {"2263-03-01 12:00:00", "2263-03-01", false, "Sunday 19 Dhu al-Hijjah 1691 / 1 March 2263"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        const Finished run = Start(c.clock, QStringList{"--today", "--json"} + kRiyadhAtSunset);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
        EXPECT_EQ(o["gregorian"]["iso"].toString(), c.gregorian);
        EXPECT_EQ(o["fromSunset"].toBool(!c.fromSunset), c.fromSunset);
        EXPECT_EQ(o["english"].toString(), c.english);
    }
}

TEST_F(TodayCommand, ABadLocationIsRefusedLikeAnyBadOption)
{
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        // Off the globe: which range, and the number as typed.
        {{"--location=91,0"}, "--location: The latitude goes from -90 to 90 degrees: 91 is off the globe."},
        {{"--location=0,180.5"}, "The longitude goes from -180 to 180 degrees: 180.5 is off the globe."},
        {{"--location=-90.5,10"}, "The latitude goes from -90 to 90 degrees: -90.5 is off"},
        {{"--location=٩١,٠"}, "The latitude goes from -90 to 90 degrees: ٩١ is off"},
        // Not a place: how one is written.
        {{"--location=21.4225"}, "--location: Give a latitude and a longitude in decimal degrees"},
        {{"--location=21.4225"}, "not \"21.4225\""},
        {{"--location=21.4225,39.8262,5"}, "not \"21.4225,39.8262,5\""},
        {{"--location=21.4225;39.8262"}, "not \"21.4225;39.8262\""},
        {{"--location=N21,E39"}, "not \"N21,E39\""},
        {{"--location=1e1,20"}, "not \"1e1,20\""},
        {{"--location="}, "not \"\""},
        {{"--location"}, "\"--location\" needs a value"},
        {{"--sunset=yes"}, "\"--sunset\" takes no value"},
        {{"--today=yes"}, "\"--today\" takes no value"},
        {{"--today", "--convert=2025-03-01"}, "--today prints today and opens no window"},
        {{"--today", "--pdf=x.pdf"}, "--today prints today and opens no window"},
        {{"--json", "--sunset"}, "--json goes with --convert, --crescent or --today"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Finished run = Start({}, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("Usage: Calendar")) << run.err.toStdString();
    }
}

} // namespace
