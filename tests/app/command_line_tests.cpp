// The real Calendar binary from the command line: Qt's own options reach Qt,
// the screenshot's type follows its name, and a display that cannot be opened
// is a one-line message and status 1 rather than Qt's abort.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A display number with no X server behind it.
QString DeadDisplay()
{
    for (int n = 990;; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
}

struct Outcome {
    int status = -1;
    bool crashed = false;
    QString err;
};

class CommandLine : public testing::Test {
protected:
    // Starts the program in a fresh folder with only PATH, HOME, the sanitizers'
    // settings and the given variables; "@DEAD" stands for a display without a server.
    Outcome Start(const QStringList& env, QStringList args)
    {
        QProcessEnvironment e;
        for (const char* keep : {"PATH", "HOME", "XDG_RUNTIME_DIR", "LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS",
                                 "ASAN_SYMBOLIZER_PATH"}) {
            if (qEnvironmentVariableIsSet(keep))
                e.insert(keep, qEnvironmentVariable(keep));
        }
        e.insert("LC_ALL", "C.UTF-8");
        for (QString entry : env) {
            entry.replace("@DEAD", dead);
            e.insert(entry.section('=', 0, 0), entry.section('=', 1));
        }
        for (QString& a : args)
            a.replace("@DEAD", dead);
        QProcess p;
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(ZELVO_CALENDAR), args);
        EXPECT_TRUE(p.waitForFinished(60000)) << "the program did not end";
        return {p.exitCode(), p.exitStatus() != QProcess::NormalExit, QString::fromLocal8Bit(p.readAllStandardError())};
    }
    QByteArray Head(const QString& file, int n)
    {
        QFile f(dir.filePath(file));
        return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
    }

    QTemporaryDir dir;
    const QString dead = DeadDisplay();
};

TEST_F(CommandLine, QtOptionsAreTakenAndOursStillWork)
{
    QFile sheet(dir.filePath("style.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.close();
    const struct {
        QStringList env;
        QStringList args;
    } cases[] = {
        {{"QT_QPA_PLATFORM=offscreen"},
         {"-style",
          "fusion",
          "-reverse",
          "-qwindowgeometry",
          "300x200",
          "-session",
          "s",
          "-display",
          ":1",
          "-geometry",
          "1x1",
          "-name",
          "n",
          "-title",
          "t",
          "-widgetcount",
          "-stylesheet",
          "style.qss",
          "--hijri=CIVIL",
          "--hijri-adjust",
          "1"}},
        // The platform on the command line wins over the environment's, in
        // every spelling: here the environment's xcb has no display to open.
        {{"QT_QPA_PLATFORM=xcb", "DISPLAY=@DEAD"}, {"-platform=offscreen", "-style=fusion", "--hijri=UmmAlQura"}},
        {{"QT_QPA_PLATFORM=xcb", "DISPLAY=@DEAD"}, {"--platform", "offscreen", "-stylesheet=style.qss"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.env + c.args).join(' ').toStdString());
        QFile::remove(dir.filePath("shot.png"));
        const Outcome run = Start(c.env, c.args + QStringList{"--screenshot=shot.png"});
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(Head("shot.png", 4), QByteArray("\x89PNG"));
    }
    const Outcome unknown = Start({"QT_QPA_PLATFORM=offscreen"}, {"-style", "fusion", "--colour=red"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("--colour=red")) << unknown.err.toStdString();
}

TEST_F(CommandLine, ScreenshotIsWrittenInTheTypeItsNameSays)
{
    const struct {
        QString file;
        QByteArray magic;
    } cases[] = {
        {"shot.png", "\x89PNG"},       {"Shot.PNG", "\x89PNG"}, {"shot.JPG", "\xFF\xD8\xFF"},
        {"shot.jpeg", "\xFF\xD8\xFF"}, {"shot.Bmp", "BM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Outcome run = Start({"QT_QPA_PLATFORM=offscreen"}, {"--screenshot=" + c.file});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(Head(c.file, c.magic.size()), c.magic);
    }
}

TEST_F(CommandLine, UnknownScreenshotTypeIsRefusedBeforeAnyWindow)
{
    // No display either: the refusal must come first, with nothing written.
    for (const QString file : {"shot.xyz", "shot", "shot.png.", "dir.png/shot"}) {
        SCOPED_TRACE(file.toStdString());
        const Outcome run = Start({"QT_QPA_PLATFORM=xcb", "DISPLAY=@DEAD"}, {"--screenshot=" + file});
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains('"' + file + '"')) << run.err.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }
}

TEST_F(CommandLine, NoDisplayIsOneLineAndStatusOne)
{
    const struct {
        QStringList env;
        QStringList args;
        QString says;
    } cases[] = {
        {{"QT_QPA_PLATFORM=xcb", "DISPLAY=@DEAD"}, {}, "cannot open the display \"@DEAD\""},
        {{"DISPLAY=@DEAD"}, {"--hijri=civil"}, "cannot open the display \"@DEAD\""},
        {{"QT_QPA_PLATFORM=offscreen", "DISPLAY=:0"},
         {"-platform", "xcb", "-display", "@DEAD"},
         "cannot open the display \"@DEAD\""},
        {{"QT_QPA_PLATFORM=xcb"}, {}, "DISPLAY is not set"},
        {{}, {}, "DISPLAY is not set"},
        {{"WAYLAND_DISPLAY=wayland-0"}, {}, "DISPLAY is not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.env + c.args).join(' ').toStdString());
        const Outcome run = Start(c.env, c.args);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.status, 1);
        QString says = c.says;
        says.replace("@DEAD", dead);
        EXPECT_TRUE(run.err.startsWith("Calendar: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(says)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith('\n'));
    }
}

// The saved "start with the desktop" setting is put into effect at start-up:
// the autostart entry starts this very program in the tray, or is removed.
TEST_F(CommandLine, StartingWithTheDesktopFollowsTheSavedSetting)
{
    const QString config = dir.filePath("config");
    const QString entry = config + "/autostart/zelvo-calendar.desktop";
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        ASSERT_TRUE(QDir().mkpath(config + "/Zelvo"));
        QFile settings(config + "/Zelvo/Zelvo Calendar.conf");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(on ? "[tray]\nstartWithDesktop=true\n" : "[tray]\nstartWithDesktop=false\n");
        settings.close();
        const Outcome run =
            Start({"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + config}, {"--screenshot=shot.png"});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        QFile written(entry);
        EXPECT_EQ(written.exists(), on);
        if (on) {
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(written.readAll());
            EXPECT_TRUE(text.contains(QStringLiteral("\nExec=%1 --tray\n").arg(ZELVO_CALENDAR))) << text.toStdString();
        }
    }
}

// A display given with -display is the one checked and the one Qt opens,
// whatever DISPLAY says.
TEST_F(CommandLine, DisplayOptionReachesALiveServer)
{
    QProcess xvfb;
    xvfb.start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
    ASSERT_TRUE(xvfb.waitForStarted(10000)) << "Xvfb did not start";
    QByteArray number;
    while (!number.endsWith('\n') && xvfb.waitForReadyRead(10000))
        number += xvfb.readAllStandardOutput();
    ASSERT_FALSE(number.trimmed().isEmpty()) << "Xvfb gave no display number";
    const QString live = ":" + QString::fromLatin1(number.trimmed());

    const Outcome run = Start({"QT_QPA_PLATFORM=xcb", "DISPLAY=@DEAD"}, {"-display", live, "--screenshot=shot.png"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(Head("shot.png", 4), QByteArray("\x89PNG"));

    xvfb.terminate();
    xvfb.waitForFinished(10000);
}

} // namespace
