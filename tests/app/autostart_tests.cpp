// Starting with the desktop: the XDG autostart entry, written under
// XDG_CONFIG_HOME and removed again, read back by GLib's own launcher (as a
// desktop session would start it) and by desktop-file-validate, for program
// paths with blanks, quotes and the characters the Exec line reserves.
#include "app/Autostart.h"

#include "support/Faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class Autostart : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    }
    void TearDown() override
    {
        if (saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved);
    }
    QString Entry() const { return home.filePath("config/autostart/zelvo-calendar.desktop"); }

    // A stand-in program at `path` that writes how it was started, one line
    // each: its own path, then its arguments.
    void MakeProgram(const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$ZELVO_STARTED\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

    // Starts the entry as GLib does for a session's autostart; what the
    // program was started as, line by line.
    QStringList Launch()
    {
        const QString started = home.filePath("started.txt");
        QFile::remove(started);
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZELVO_STARTED", started);
        env.remove("DISPLAY");
        gio.setProcessEnvironment(env);
        gio.start("gio", {"launch", Entry()});
        EXPECT_TRUE(gio.waitForFinished(20000));
        EXPECT_EQ(gio.exitCode(), 0) << gio.readAllStandardError().toStdString();
        for (int i = 0; i < 100 && !QFileInfo(started).size(); ++i)
            QThread::msleep(50);
        QFile file(started);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir home;
    QByteArray saved;
};

TEST_F(Autostart, TheEntryStartsTheProgramInTheTrayWhateverItsPath)
{
    const QString programs[] = {
        home.filePath("bin/Calendar"),
        home.filePath("Zelvo Calendar/Calendar"),
        home.filePath("it's here/Calendar"),
        home.filePath("we ird$dir/pro\"g`x (1)"),
        home.filePath("back\\slash;&|/Calendar*"),
        home.filePath("تقويم/Calendar"),
    };
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        MakeProgram(program);
        QString why;
        ASSERT_TRUE(zelvo::app::SetStartWithDesktop(true, &why, program)) << why.toStdString();
        EXPECT_EQ(zelvo::app::AutostartLocation(), Entry());
        EXPECT_TRUE(zelvo::app::StartsWithDesktop());

        QProcess validate;
        validate.start("desktop-file-validate", {Entry()});
        ASSERT_TRUE(validate.waitForFinished(20000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();

        EXPECT_EQ(Launch(), (QStringList{program, "--tray"}));
    }
}

TEST_F(Autostart, RemovingLeavesNothingAndRepeatingChangesNothing)
{
    const QString program = home.filePath("bin/Calendar");
    ASSERT_TRUE(zelvo::app::SetStartWithDesktop(true, nullptr, program));
    const QDateTime written = QFileInfo(Entry()).lastModified();
    QThread::msleep(20);
    ASSERT_TRUE(zelvo::app::SetStartWithDesktop(true, nullptr, program));
    EXPECT_EQ(QFileInfo(Entry()).lastModified(), written) << "an unchanged entry was written again";

    // The program moved: the entry follows it.
    ASSERT_TRUE(zelvo::app::SetStartWithDesktop(true, nullptr, home.filePath("elsewhere/Calendar")));
    QFile entry(Entry());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains(home.filePath("elsewhere/Calendar").toUtf8()));
    entry.close();

    for (int i = 0; i < 2; ++i) {
        QString why;
        EXPECT_TRUE(zelvo::app::SetStartWithDesktop(false, &why)) << why.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Entry()));
        EXPECT_FALSE(zelvo::app::StartsWithDesktop());
    }
}

TEST_F(Autostart, AnEntryThatCannotBeWrittenOrRemovedIsAReasonNotACrash)
{
    // The configuration folder is a file: no autostart folder can be made.
    QFile blocker(home.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString why;
    EXPECT_FALSE(zelvo::app::SetStartWithDesktop(true, &why, home.filePath("bin/Calendar")));
    EXPECT_TRUE(why.contains(Entry())) << why.toStdString();
    EXPECT_FALSE(zelvo::app::StartsWithDesktop());

    // Something in the entry's place that is no file (here a folder, which
    // holds even for root) cannot be removed as an entry.
    ASSERT_TRUE(QFile::remove(home.filePath("config")));
    ASSERT_TRUE(QDir().mkpath(Entry() + "/inside"));
    EXPECT_FALSE(zelvo::app::SetStartWithDesktop(false, &why));
    EXPECT_TRUE(why.contains("remove") && why.contains(Entry())) << why.toStdString();
}

// On a full disk or under a file size limit the entry that was there stays
// as it was (it still starts the program from where it was) and the reason says so.
TEST_F(Autostart, AnEntryThatDoesNotFitKeepsTheOldOne)
{
    testsupport::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem().toStdString();
    qputenv("XDG_CONFIG_HOME", disk.filePath("config").toLocal8Bit());
    const QString entry = disk.filePath("config/autostart/zelvo-calendar.desktop");
    const QString program = home.filePath("bin/Calendar");
    ASSERT_TRUE(zelvo::app::SetStartWithDesktop(true, nullptr, program));
    const QByteArray before = testsupport::Bytes(entry);
    // A path long enough that the new entry needs more than the page the old one had.
    const QString moved = home.filePath("elsewhere/" + QString(3000, 'x') + "/Calendar");
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "a full disk" : "a file size limit");
        QString why;
        bool written = true;
        if (full) {
            ASSERT_TRUE(disk.Fill(0));
            written = zelvo::app::SetStartWithDesktop(true, &why, moved);
            ASSERT_TRUE(disk.Fill(1 << 16));
        } else {
            const testsupport::FileSizeLimit limit(1024);
            written = zelvo::app::SetStartWithDesktop(true, &why, moved);
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(why.startsWith("Could not write the autostart entry " + entry + ": ")) << why.toStdString();
        EXPECT_TRUE(why.contains(full ? "the disk is full" : "larger than the system allows")) << why.toStdString();
        EXPECT_EQ(testsupport::Bytes(entry), before);
        EXPECT_EQ(testsupport::FilesIn(QFileInfo(entry).path()), QStringList{"zelvo-calendar.desktop"});
    }
}

} // namespace
