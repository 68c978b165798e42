// Settings that last: what is saved loads back; a value that cannot be read
// is reset to its default and named once, the file kept beside once and the
// repaired settings saved; a newer version's file is not rewritten unasked;
// two programs saving at once leave a file that reads whole; and a save that
// does not fit on the disk, or under a file size limit, keeps the file as it was.
#include "app/SettingsStore.h"

#include "support/Faults.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using zelvo::model::Settings;

const zelvo::Calendar kGregorian = zelvo::Calendar::gregorian();

class Store : public ::testing::Test {
protected:
    // A zone that names no city: the default place is the program's own.
    void SetUp() override
    {
        savedZone = qgetenv("TZ");
        qputenv("TZ", "UTC");
    }
    void TearDown() override
    {
        if (savedZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", savedZone);
    }
    QString Path() const { return folder.filePath("settings.conf"); }
    void Write(const QByteArray& text)
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray Read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
    }
    QStringList Kept(const char* kind = "unreadable") const
    {
        return QDir(folder.path()).entryList({QStringLiteral("settings.conf.%1-*").arg(kind)}, QDir::Files);
    }
    QTemporaryDir folder;
    QByteArray savedZone;
};

TEST_F(Store, WhatIsSavedLoadsBack)
{
    Settings s;
    s.method = zelvo::HijriMethod::TabularThursday;
    s.shift = -2;
    s.corrections = {{1447, 9, kGregorian.serial(2026, 2, 19)}, {1446, 10, kGregorian.serial(2025, 3, 31)}};
    s.digits = Settings::Digits::ArabicIndic;
    s.firstDay = zelvo::Weekday::Monday;
    s.tray = true;
    s.startWithDesktop = true;
    s.observances = {{"mawlid", true}, {"ashura", false}};
    s.place = {-34.603722, -58.381592}; // south and west
    s.placeChosen = true;
    s.turnAtSunset = true;
    const zelvo::app::SettingsStore store(Path());
    QString why;
    ASSERT_TRUE(store.save(s, &why)) << why.toStdString();
    const zelvo::app::LoadedSettings loaded = store.load();
    EXPECT_TRUE(loaded.reset.isEmpty()) << loaded.message().toStdString();
    EXPECT_EQ(loaded.settings, s);
    EXPECT_TRUE(Kept().isEmpty());
}

// The computed methods are stored by their names and read back as themselves.
TEST_F(Store, ComputedMethodsSaveAndLoadByName)
{
    const std::pair<zelvo::HijriMethod, const char*> methods[] = {
        {zelvo::HijriMethod::Unified, "method=unified"},
        {zelvo::HijriMethod::Mabims, "method=mabims"},
        {zelvo::HijriMethod::Fcna, "method=fcna"},
    };
    for (const auto& [method, line] : methods) {
        Settings s;
        s.method = method;
        const zelvo::app::SettingsStore store(Path());
        QString why;
        ASSERT_TRUE(store.save(s, &why)) << why.toStdString();
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(line)) << line;
        EXPECT_EQ(store.load().settings.method, method);
    }
}

TEST_F(Store, NoFileGivesTheDefaultsQuietly)
{
    const zelvo::app::LoadedSettings loaded = zelvo::app::SettingsStore(Path()).load();
    EXPECT_EQ(loaded.settings, Settings{});
    EXPECT_TRUE(loaded.message().isEmpty());
}

TEST_F(Store, ValuesAreReadAsTheCommandLineReadsThem)
{
    // --hijri=CIVIL and --hijri-adjust=+1 are taken; so are the same in the file.
    Write("[hijri]\nmethod=CIVIL\nshift=+1\n");
    const zelvo::app::LoadedSettings loaded = zelvo::app::SettingsStore(Path()).loadAndRepair();
    EXPECT_TRUE(loaded.message().isEmpty()) << loaded.message().toStdString();
    EXPECT_EQ(loaded.settings.method, zelvo::HijriMethod::TabularFriday);
    EXPECT_EQ(loaded.settings.shift, 1);
    Write("[hijri]\nmethod=UmAlQura-Computed\n");
    EXPECT_EQ(zelvo::app::SettingsStore(Path()).load().settings.method, zelvo::HijriMethod::UmmAlQuraComputed);
}

struct BadCase {
    const char* name;
    QByteArray file;
    QStringList reset;
    Settings expected; // the values that could be read stay
};

TEST_F(Store, ABadValueIsReportedOnceKeptOnceAndRepaired)
{
    Settings civil;
    civil.method = zelvo::HijriMethod::TabularFriday;
    Settings shifted;
    shifted.shift = 1;
    QByteArray garbage;
    for (int i = 0; i < 600; ++i)
        garbage += static_cast<char>((i * 37 + 11) % 256);
    const BadCase cases[] = {
        {"unknown method", "[hijri]\nmethod=bogus\nshift=1\n", {"Hijri method"}, shifted},
        {"shift out of range", "[hijri]\nmethod=civil\nshift=7\n", {"day shift"}, civil},
        {"shift not a number", "[hijri]\nmethod=civil\nshift=one\n", {"day shift"}, civil},
        {"bad correction", "[hijri]\nshift=1\ncorrections=1447-09 2026-02-30\n", {"month corrections"}, shifted},
        {"contradicting corrections",
         "[hijri]\nshift=1\ncorrections=1447-09 2026-02-19, 1447-10 2026-03-19\n",
         {"month corrections"},
         shifted},
        {"display and tray nonsense",
         "[display]\ndigits=roman\nfirstDay=friday\n[tray]\nenabled=maybe\n",
         {"digits", "first day of the week", "tray"},
         Settings{}},
        {"binary garbage", garbage, {"all settings (the file is not text)"}, Settings{}},
        {"not UTF-8", "[hijri]\nmethod=civil\n# \xC3\x28\n", {"all settings (the file is not text)"}, Settings{}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& old : Kept())
            QFile::remove(folder.filePath(old));
        Write(c.file);
        const zelvo::app::SettingsStore store(Path());
        const zelvo::app::LoadedSettings first = store.loadAndRepair();
        EXPECT_EQ(first.reset, c.reset);
        EXPECT_EQ(first.settings, c.expected);
        EXPECT_TRUE(first.message().contains(c.reset.join(", "))) << first.message().toStdString();
        // The file as it was is kept beside, byte for byte, and named.
        ASSERT_EQ(Kept().size(), 1);
        EXPECT_EQ(Read(folder.filePath(Kept()[0])), c.file);
        EXPECT_TRUE(first.message().contains(folder.filePath(Kept()[0]))) << first.message().toStdString();
        // The repaired settings were saved: the next start says nothing, keeps
        // no second copy and runs with the same settings.
        EXPECT_NE(Read(Path()), c.file);
        for (int start = 0; start < 2; ++start) {
            const zelvo::app::LoadedSettings next = store.loadAndRepair();
            EXPECT_TRUE(next.message().isEmpty()) << next.message().toStdString();
            EXPECT_EQ(next.settings, c.expected);
            EXPECT_EQ(Kept().size(), 1);
        }
    }
}

TEST_F(Store, LoadAloneChangesNothing)
{
    const QByteArray bad = "[hijri]\nmethod=bogus\n";
    Write(bad);
    const zelvo::app::LoadedSettings loaded = zelvo::app::SettingsStore(Path()).load();
    EXPECT_EQ(loaded.reset, QStringList{"Hijri method"});
    EXPECT_EQ(Read(Path()), bad);
    EXPECT_TRUE(Kept().isEmpty());
}

TEST_F(Store, ANewerVersionsFileIsNotRewrittenUnasked)
{
    // A newer version wrote a method this one does not know, and more besides.
    const QByteArray newer = "[General]\nformat=7\n[hijri]\nmethod=sighting\nshift=1\n[future]\nthing=1\n";
    Write(newer);
    const zelvo::app::SettingsStore store(Path());
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const zelvo::app::LoadedSettings loaded = store.loadAndRepair();
        EXPECT_EQ(loaded.newerFormat, 7);
        EXPECT_EQ(loaded.settings.shift, 1) << "what can be read is used";
        EXPECT_TRUE(loaded.message().contains("newer version")) << loaded.message().toStdString();
        EXPECT_TRUE(loaded.message().contains("Hijri method")) << loaded.message().toStdString();
        EXPECT_EQ(Read(Path()), newer) << "left as it was";
        EXPECT_TRUE(Kept().isEmpty());
    }
    // Saving (OK in the settings window) is the user's choice: the newer file
    // is kept beside first, and the note says where.
    QString why, note;
    ASSERT_TRUE(store.save(Settings{}, &why, &note)) << why.toStdString();
    ASSERT_EQ(Kept("newer").size(), 1);
    EXPECT_EQ(Read(folder.filePath(Kept("newer")[0])), newer);
    EXPECT_TRUE(note.contains(folder.filePath(Kept("newer")[0]))) << note.toStdString();
    const zelvo::app::LoadedSettings after = store.loadAndRepair();
    EXPECT_TRUE(after.message().isEmpty()) << after.message().toStdString();
    EXPECT_EQ(after.newerFormat, 0);
    // An own file saved again gives no note.
    note.clear();
    ASSERT_TRUE(store.save(Settings{}, &why, &note));
    EXPECT_TRUE(note.isEmpty());
}

TEST_F(Store, ThePlaceIsTheTimeZonesCityUntilChosenAndABadOneIsReset)
{
    // Nothing saved: the city of the system's zone, or Makkah where the zone names none.
    const struct {
        const char* zone;
        zelvo::sky::Place place;
    } zones[] = {
        {"Asia/Riyadh", {24 + 38 / 60.0, 46 + 43 / 60.0}},
        {"America/Argentina/Buenos_Aires", {-(34 + 36 / 60.0), -(58 + 27 / 60.0)}},
        {"Asia/Jakarta", {-(6 + 10 / 60.0), 106 + 48 / 60.0}},
        {"UTC", zelvo::model::kDefaultPlace},
    };
    for (const auto& z : zones) {
        SCOPED_TRACE(z.zone);
        qputenv("TZ", z.zone);
        const zelvo::app::LoadedSettings loaded = zelvo::app::SettingsStore(Path()).load();
        EXPECT_NEAR(loaded.settings.place.latitude, z.place.latitude, 1e-9);
        EXPECT_NEAR(loaded.settings.place.longitude, z.place.longitude, 1e-9);
        EXPECT_FALSE(loaded.settings.turnAtSunset);
        EXPECT_TRUE(loaded.reset.isEmpty());
    }
    // A saved place is the user's, whatever the zone.
    qputenv("TZ", "Asia/Riyadh");
    Write("[location]\nlatitude=51.5\nlongitude=-0.12\nturnAtSunset=true\n");
    const zelvo::app::LoadedSettings saved = zelvo::app::SettingsStore(Path()).load();
    EXPECT_EQ(saved.settings.place, (zelvo::sky::Place{51.5, -0.12}));
    EXPECT_TRUE(saved.settings.placeChosen);
    EXPECT_TRUE(saved.settings.turnAtSunset);

    // Settings saved before a place was chosen hold none: after a move to
    // another zone the default is the new zone's city, not the old one's.
    QFile::remove(Path());
    Settings unchosen = zelvo::app::SettingsStore(Path()).load().settings;
    EXPECT_FALSE(unchosen.placeChosen);
    unchosen.turnAtSunset = true;
    ASSERT_TRUE(zelvo::app::SettingsStore(Path()).save(unchosen));
    EXPECT_FALSE(Read(Path()).contains("latitude")) << Read(Path()).toStdString();
    qputenv("TZ", "Asia/Jakarta");
    const Settings moved = zelvo::app::SettingsStore(Path()).load().settings;
    EXPECT_NEAR(moved.place.latitude, -(6 + 10 / 60.0), 1e-9);
    EXPECT_FALSE(moved.placeChosen);
    EXPECT_TRUE(moved.turnAtSunset);

    qputenv("TZ", "UTC");
    const struct {
        const char* name;
        QByteArray file;
        QStringList reset;
    } bad[] = {
        {"latitude off the globe", "[location]\nlatitude=95\nlongitude=10\n", {"location"}},
        {"longitude not a number", "[location]\nlatitude=21\nlongitude=east\n", {"location"}},
        {"half a place", "[location]\nlatitude=21\n", {"location"}},
        {"not a number at all", "[location]\nlatitude=nan\nlongitude=nan\n", {"location"}},
        {"the switch neither true nor false", "[location]\nturnAtSunset=dusk\n", {"the Hijri date turning at sunset"}},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        for (const QString& old : Kept())
            QFile::remove(folder.filePath(old));
        Write(c.file);
        const zelvo::app::LoadedSettings loaded = zelvo::app::SettingsStore(Path()).loadAndRepair();
        EXPECT_EQ(loaded.reset, c.reset);
        EXPECT_EQ(loaded.settings.place, zelvo::model::kDefaultPlace);
        EXPECT_FALSE(loaded.settings.turnAtSunset);
        EXPECT_EQ(Kept().size(), 1);
    }
}

// Settings with every part filled in, over 2 KB written.
Settings Full()
{
    Settings s;
    s.method = zelvo::HijriMethod::TabularThursday;
    s.shift = 1;
    s.corrections = {{1447, 9, kGregorian.serial(2026, 2, 19)}, {1446, 10, kGregorian.serial(2025, 3, 31)}};
    s.digits = Settings::Digits::ArabicIndic;
    s.place = {21.4225, 39.8262};
    for (int i = 0; i < 60; ++i)
        s.observances["an-observance-of-a-later-version-" + std::to_string(i)] = i % 2 == 0;
    return s;
}

// A save that cannot be completed on a small disk that is full, or under a
// file size limit, says so and leaves the file as it was; the settings it
// held still load. No copy or lock is left beside it.
TEST_F(Store, ASaveThatDoesNotFitKeepsTheFileAsItWas)
{
    testsupport::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem().toStdString();
    const QString path = disk.filePath("Zelvo Calendar.conf");
    const zelvo::app::SettingsStore store(path);
    Settings old;
    old.method = zelvo::HijriMethod::TabularFriday;
    old.corrections = {{1447, 9, kGregorian.serial(2026, 2, 19)}};
    QString why;
    ASSERT_TRUE(store.save(old, &why)) << why.toStdString();
    const QByteArray before = Read(path);
    ASSERT_GT(Full().corrections.size(), 0u);

    const struct {
        const char* name;
        long room;  // bytes left on the disk, or -1
        long limit; // the file size limit, or -1
        const char* says;
    } faults[] = {
        {"no room", 0, -1, "the disk is full"},
        {"one page, taken by QSettings' lock", 4096, -1, "the disk is full"},
        {"a limit of 1 KB", -1, 1024, "did not read back whole"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        bool saved = true;
        why.clear();
        if (f.room >= 0) {
            ASSERT_TRUE(disk.Fill(f.room));
            saved = store.save(Full(), &why);
            ASSERT_TRUE(disk.Fill(1 << 16));
        } else {
            const testsupport::FileSizeLimit limit(f.limit);
            saved = store.save(Full(), &why);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(why.startsWith("The settings could not be written to " + path + ": ")) << why.toStdString();
        EXPECT_TRUE(why.contains(f.says)) << why.toStdString();
        EXPECT_TRUE(why.endsWith("; the file that was there is kept as it was.")) << why.toStdString();
        EXPECT_EQ(Read(path), before);
        EXPECT_EQ(store.load().settings, old);
        EXPECT_EQ(testsupport::FilesIn(disk.path()), QStringList{"Zelvo Calendar.conf"});
    }
    // With room again the same settings are saved whole.
    ASSERT_TRUE(store.save(Full(), &why)) << why.toStdString();
    EXPECT_EQ(store.load().settings, Full());
}

// The repair at start on a full disk: the message says the repaired settings
// were not saved, and the file stays as it was for the next start.
TEST_F(Store, ARepairThatCannotBeSavedSaysSo)
{
    testsupport::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem().toStdString();
    const QString path = disk.filePath("Zelvo Calendar.conf");
    const QByteArray bad = "[hijri]\nmethod=civil\nshift=7\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bad), bad.size());
    }
    ASSERT_TRUE(disk.Fill(4096));
    const zelvo::app::LoadedSettings loaded = zelvo::app::SettingsStore(path).loadAndRepair();
    EXPECT_EQ(loaded.reset, QStringList{"day shift"});
    EXPECT_EQ(loaded.settings.method, zelvo::HijriMethod::TabularFriday) << "in force for this run";
    EXPECT_TRUE(loaded.notSaved.contains("the disk is full")) << loaded.notSaved.toStdString();
    EXPECT_TRUE(loaded.message().contains(loaded.notSaved)) << loaded.message().toStdString();
    EXPECT_EQ(Read(path), bad);
}

// Keys this version does not write, a newer version's among them, stay in the file.
TEST_F(Store, KeysOfOthersAreKept)
{
    Write("[General]\nformat=1\n[future]\nthing=a, b\nother=1\n");
    QString why;
    ASSERT_TRUE(zelvo::app::SettingsStore(Path()).save(Full(), &why)) << why.toStdString();
    const QSettings back(Path(), QSettings::IniFormat);
    EXPECT_EQ(back.value("future/thing").toStringList(), (QStringList{"a", "b"}));
    EXPECT_EQ(back.value("future/other").toString(), "1");
    EXPECT_EQ(zelvo::app::SettingsStore(Path()).load().settings, Full());
}

TEST_F(Store, TwoProgramsSavingAtOnceLeaveAWholeFile)
{
    // Each child saves its own settings over and over; the file must always
    // read whole, and hold one child's settings entirely.
    constexpr int kChildren = 4;
    std::vector<pid_t> children;
    for (int child = 0; child < kChildren; ++child) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Settings s;
            s.shift = child - 2;
            s.corrections = {{1447, 9, kGregorian.serial(2026, 2, 17 + child % 3)}};
            const zelvo::app::SettingsStore store(Path());
            for (int i = 0; i < 50; ++i)
                if (!store.save(s))
                    _exit(1);
            _exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const zelvo::app::LoadedSettings loaded = zelvo::app::SettingsStore(Path()).load();
    EXPECT_TRUE(loaded.reset.isEmpty()) << loaded.message().toStdString();
    const int child = loaded.settings.shift + 2;
    ASSERT_TRUE(child >= 0 && child < kChildren);
    ASSERT_EQ(loaded.settings.corrections.size(), 1u);
    EXPECT_EQ(loaded.settings.corrections[0].first, kGregorian.serial(2026, 2, 17 + child % 3));
}

} // namespace
