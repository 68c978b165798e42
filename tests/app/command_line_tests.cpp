// The real Calendar binary from the command line: Qt's own options reach Qt,
// the screenshot's type follows its name, a display that cannot be opened
// is a one-line message and status 1 rather than Qt's abort, and --pdf writes
// its pages with no display at all, whole or not at all.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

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
        // Saved settings live here, not in the user's own folder.
        e.insert("XDG_CONFIG_HOME", dir.filePath("config"));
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

    // The pages of a PDF in the folder as pdftotext reads them, with the
    // letters Arabic presentation forms stand for.
    QStringList PdfPages(const QString& file)
    {
        QProcess p;
        p.start(QStringLiteral(ZELVO_PDFTOTEXT), {dir.filePath(file), QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202E]")));
        QStringList pages = text.split(QLatin1Char('\f'));
        pages.removeLast();
        return pages;
    }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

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

// A screenshot that cannot be written says why, as --pdf and --ics do, and
// leaves nothing behind.
TEST_F(CommandLine, ScreenshotThatCannotBeWrittenSaysWhy)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    const struct {
        QString file;
        QString why;
    } cases[] = {
        {"missing/d.png", "No such file or directory"},
        {"folder.png", "directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Outcome run = Start({"QT_QPA_PLATFORM=offscreen"}, {"--screenshot=" + c.file});
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains("Calendar: Could not write " + c.file + ": ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.why)) << run.err.toStdString();
        EXPECT_EQ(Files(), QStringList{"folder.png"});
    }
}

// --help names every option the README documents.
TEST_F(CommandLine, HelpListsEveryOption)
{
    QProcess p;
    p.start(QStringLiteral(ZELVO_CALENDAR), {"--help"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* option : {"--hijri=METHOD", "--hijri-adjust=N", "--months=FILE", "--screenshot=FILE",
                               "--convert=DATE", "--json", "--ics=FILE", "--from=YEAR", "--pdf=FILE", "--month=YYYY-MM",
                               "--year=YYYY", "--month-a-page", "--gregorian", "--tray", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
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

// A list of month starts for one run: taken when good, refused with its line
// number and status 2 when not; saved settings that cannot be read are reset
// with a message, and the program starts.
TEST_F(CommandLine, MonthListsAndSavedSettingsAreCheckedBeforeTheWindow)
{
    const auto write = [this](const QString& name, const QByteArray& text) {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return dir.filePath(name);
    };
    const QString good = write("good.txt", "# Shawwal seen a day late\n1446-10 2025-03-31\n");
    const QString bad = write("bad.txt", "1446-10 2025-03-31\n\n1446-11 2025-04-31\n");
    const QString clash = write("clash.txt", "1446-09 2025-03-02\n1446-10 2025-03-30\n");
    const struct {
        QStringList args;
        int status;
        const char* errHas;
    } cases[] = {
        {{"--months=" + good, "--screenshot=shot.png"}, 0, nullptr},
        {{"--months", bad, "--screenshot=shot.png"}, 2, "bad.txt, line 3: There is no day 2025-04-31."},
        {{"--months=" + clash, "--screenshot=shot.png"},
         2,
         "clash.txt, line 2: 1 Ramadan 1446 (2 March 2025) and 1 Shawwal 1446 (30 March 2025) cannot both be right"},
        {{"--months=" + dir.filePath("missing.txt"), "--screenshot=shot.png"}, 2, "missing.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome o = Start({"QT_QPA_PLATFORM=offscreen"}, c.args);
        EXPECT_EQ(o.status, c.status) << o.err.toStdString();
        if (c.errHas) {
            EXPECT_TRUE(o.err.contains(QString::fromUtf8(c.errHas))) << o.err.toStdString();
        }
    }

    // Saved settings with a value that cannot be read: one message, and the
    // program shows its window all the same.
    write("config/Zelvo/Zelvo Calendar.conf", "[hijri]\nmethod=lunar\nshift=1\n");
    const Outcome o = Start({"QT_QPA_PLATFORM=offscreen"}, {"--screenshot=shot.png"});
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains("Some settings could not be read and are back to their defaults: Hijri method."))
        << o.err.toStdString();
    EXPECT_EQ(QDir(dir.filePath("config/Zelvo")).entryList({"*.unreadable-*"}, QDir::Files).size(), 1);
}

TEST_F(CommandLine, PdfIsWrittenWithoutADisplay)
{
    const struct {
        QStringList env;
        QStringList args;
        QString file;
        int pages;
        QStringList has; // on the first page
    } cases[] = {
        // No platform chosen and no display: offscreen, no window.
        {{}, {"--pdf=m.pdf", "--month=1447-09"}, "m.pdf", 1, {"رمضان", "1447", "Umm al-Qura"}},
        {{}, {"--pdf", "y.pdf", "--year", "1447"}, "y.pdf", 1, {"محرم", "ذو الحجة", "1447"}},
        {{"DISPLAY=@DEAD"},
         {"--pdf=g.pdf", "--year=2025", "--gregorian", "--month-a-page", "--hijri=civil"},
         "g.pdf",
         12,
         {"January 2025", "the civil tabular calendar"}},
        {{}, {"--pdf=today.pdf"}, "today.pdf", 1, {"Sat", "السبت"}},
        // A platform the user chose is the one used.
        {{"QT_QPA_PLATFORM=xcb", "DISPLAY=@DEAD"}, {"-platform", "offscreen", "--pdf=p.pdf"}, "p.pdf", 1, {"Sat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.env + c.args).join(' ').toStdString());
        const Outcome run = Start(c.env, c.args);
        EXPECT_FALSE(run.crashed);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(Head(c.file, 5), QByteArray("%PDF-"));
        const QStringList pages = PdfPages(c.file);
        EXPECT_EQ(pages.size(), c.pages);
        for (const QString& text : c.has)
            EXPECT_TRUE(pages.value(0).contains(text)) << text.toStdString() << " in\n" << pages.value(0).toStdString();
    }
    // Chosen but with no display to open: said so, as for the window.
    const Outcome xcb = Start({"QT_QPA_PLATFORM=xcb", "DISPLAY=@DEAD"}, {"--pdf=x.pdf"});
    EXPECT_EQ(xcb.status, 1);
    EXPECT_TRUE(xcb.err.contains("cannot open the display")) << xcb.err.toStdString();
    EXPECT_FALSE(Files().contains("x.pdf"));
}

// The windowless PDF follows the saved display settings as the window does
// (the digits, the first day of the week), and its footer names the method
// and counts only the corrections that touch the printed months.
TEST_F(CommandLine, PdfFollowsTheDisplaySettingsAndCountsItsOwnCorrections)
{
    QDir().mkpath(dir.filePath("config/Zelvo"));
    QFile conf(dir.filePath("config/Zelvo/Zelvo Calendar.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[display]\ndigits=arabic-indic\nfirstDay=monday\n");
    conf.close();
    QFile list(dir.filePath("ramadan.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("1447-09 2026-02-19\n"); // a day after the table's 18 February
    list.close();
    const QString months = "--months=" + dir.filePath("ramadan.txt");
    const QString none = QStringLiteral("no month corrections applied");
    const QString one = QStringLiteral("١ month correction applied");
    const struct {
        QStringList args;
        QStringList has;
        QStringList hasNot;
    } cases[] = {
        {{"--pdf=m.pdf", "--month=1447-09"},
         {"١٤٤٧", "٣٠", "the Umm al-Qura calendar as published", none},
         {"computed by"}},
        {{"--pdf=c.pdf", "--month=1447-09", months}, {one}, {none}},
        // Sha'ban ends where the corrected Ramadan begins; Shawwal is not touched.
        {{"--pdf=s.pdf", "--month=1447-08", months}, {one}, {none}},
        {{"--pdf=w.pdf", "--month=1447-10", months}, {none}, {one}},
        {{"--pdf=y.pdf", "--year=1446", months}, {none}, {one}},
        {{"--pdf=t.pdf", "--month=1447-09", "--hijri=umalqura-computed"},
         {"Hijri dates from the computed Umm al-Qura table"},
         {"computed by the computed"}},
        // A Gregorian page: the Hijri years in the window's order.
        {{"--pdf=g.pdf", "--year=2025", "--gregorian"}, {"١٤٤٦ / ١٤٤٧"}, {"١٤٤٧ / ١٤٤٦"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome run = Start({}, c.args);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString page = PdfPages(c.args[0].mid(6)).value(0).simplified();
        EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("[0-9]")))) << page.toStdString();
        for (const QString& text : c.has)
            EXPECT_TRUE(page.contains(text)) << text.toStdString() << " in\n" << page.toStdString();
        for (const QString& text : c.hasNot)
            EXPECT_FALSE(page.contains(text)) << text.toStdString() << " in\n" << page.toStdString();
        // Monday first: on a Hijri page it stands at the right, where pdftotext reads it last.
        // (On a year's page pdftotext mixes the rows of its months.)
        if (!c.args[1].startsWith("--month="))
            continue;
        const QStringList words = page.split(QLatin1Char(' '));
        QList<qsizetype> at;
        for (const char* day : {"Sun", "Sat", "Fri", "Thu", "Wed", "Tue", "Mon"})
            at << words.indexOf(QString::fromLatin1(day));
        EXPECT_TRUE(at.front() >= 0 && std::is_sorted(at.begin(), at.end())) << page.toStdString();
    }
}

TEST_F(CommandLine, PdfMonthOrYearIsCheckedBeforeAnything)
{
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{"--pdf=a.pdf", "--month=1447-13"}, "There is no month 13"},
        {{"--pdf=a.pdf", "--month=Ramadan"}, "\"Ramadan\""},
        {{"--pdf=a.pdf", "--year=1447a"}, "\"1447a\""},
        {{"--pdf=a.pdf", "--year=0"}, "Calendar: Dates before 1 Muharram AH 1 cannot be shown."},
        {{"--pdf=a.pdf", "--year=10000"}, "Calendar: Dates after 29 Dhu al-Hijjah AH 9999 cannot be shown."},
        {{"--pdf=a.pdf", "--month=0-01", "--gregorian"}, "Calendar: Dates before 1 January 1 cannot be shown."},
        {{"--pdf=a.pdf", "--year=10000", "--gregorian"}, "Calendar: Dates after 31 December 9999 cannot be shown."},
        {{"--year=1447"}, "--pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // No display: the refusal comes before any is looked for.
        const Outcome run = Start({"QT_QPA_PLATFORM=xcb", "DISPLAY=@DEAD"}, c.args);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
    }
}

TEST_F(CommandLine, PdfThatCannotBeWrittenLeavesNothing)
{
    // Even as root: no file can be made in a folder that is a file.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    for (const QString& target : {QStringLiteral("plain/out.pdf"), QStringLiteral("folder")}) {
        SCOPED_TRACE(target.toStdString());
        const Outcome run = Start({}, {"--pdf=" + target, "--year=1447", "--month-a-page"});
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QRegularExpression("(^|\n)Calendar: Could not write " + target + ": [^\n]+\n$")))
            << run.err.toStdString();
        EXPECT_EQ(Files(), QStringList({"folder", "plain"}));
        EXPECT_TRUE(QDir(dir.filePath("folder")).isEmpty());
        EXPECT_EQ(QFileInfo(dir.filePath("plain")).size(), 0);
    }
    // A write that fails partway, here at a file size limit of 8 KB, leaves
    // the file that was there as it was and no temporary file beside it.
    QFile old(dir.filePath("old.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file, not a PDF");
    old.close();
    QProcess limited;
    limited.setWorkingDirectory(dir.path());
    limited.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    limited.start("bash", {"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" --pdf=old.pdf --year=1447 --month-a-page",
                           QStringLiteral(ZELVO_CALENDAR)});
    ASSERT_TRUE(limited.waitForFinished(60000));
    EXPECT_EQ(limited.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode(), 1);
    EXPECT_TRUE(limited.readAllStandardError().contains("Calendar: Could not write old.pdf: "));
    EXPECT_EQ(Files(), QStringList({"folder", "old.pdf", "plain"}));
    EXPECT_EQ(Head("old.pdf", 100), QByteArray("an older file, not a PDF"));

    // Without the limit, the file there is replaced by the whole PDF.
    const Outcome run = Start({}, {"--pdf=old.pdf", "--year=1447", "--month-a-page"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(PdfPages("old.pdf").size(), 12);
    EXPECT_EQ(Files(), QStringList({"folder", "old.pdf", "plain"}));
}

} // namespace
