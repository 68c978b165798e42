// Settings that last: what is saved loads back, a value that cannot be read
// is reset to its default and named while the file is kept beside, and two
// programs saving at once leave a file that reads whole.
#include "app/SettingsStore.h"

#include <QDir>
#include <QFile>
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
    QStringList Kept() const { return QDir(folder.path()).entryList({"settings.conf.unreadable-*"}, QDir::Files); }
    QTemporaryDir folder;
    QByteArray savedZone;
};

TEST_F(Store, WhatIsSavedLoadsBack)
{
    Settings s;
    s.method = zelvo::HijriVariant::Tabular;
    s.shift = -2;
    s.corrections = {{1447, 9, kGregorian.serial(2026, 2, 19)}, {1446, 10, kGregorian.serial(2025, 3, 31)}};
    s.digits = Settings::Digits::ArabicIndic;
    s.firstDay = zelvo::Weekday::Monday;
    s.tray = true;
    s.startWithDesktop = true;
    s.observances = {{"mawlid", true}, {"ashura", false}};
    s.place = {-34.603722, -58.381592}; // south and west
    s.turnAtSunset = true;
    const app::SettingsStore store(Path());
    QString why;
    ASSERT_TRUE(store.save(s, &why)) << why.toStdString();
    const app::LoadedSettings loaded = store.load();
    EXPECT_TRUE(loaded.reset.isEmpty()) << loaded.message().toStdString();
    EXPECT_EQ(loaded.settings, s);
    EXPECT_TRUE(Kept().isEmpty());
}

TEST_F(Store, NoFileGivesTheDefaultsQuietly)
{
    const app::LoadedSettings loaded = app::SettingsStore(Path()).load();
    EXPECT_EQ(loaded.settings, Settings{});
    EXPECT_TRUE(loaded.message().isEmpty());
}

struct BadCase {
    const char* name;
    QByteArray file;
    QStringList reset;
    Settings expected; // the values that could be read stay
};

TEST_F(Store, EachBadValueIsResetNamedAndTheFileKept)
{
    Settings civil;
    civil.method = zelvo::HijriVariant::Civil;
    Settings shifted;
    shifted.shift = 1;
    const BadCase cases[] = {
        {"unknown method", "[hijri]\nmethod=lunar\nshift=1\n", {"Hijri method"}, shifted},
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
        {"a newer file with more in it", "[General]\nformat=7\n[hijri]\nmethod=civil\n[future]\nthing=1\n", {}, civil},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& old : Kept())
            QFile::remove(folder.filePath(old));
        Write(c.file);
        const app::LoadedSettings loaded = app::SettingsStore(Path()).load();
        EXPECT_EQ(loaded.reset, c.reset);
        EXPECT_EQ(loaded.settings, c.expected);
        if (c.reset.isEmpty()) {
            EXPECT_TRUE(loaded.message().isEmpty());
            EXPECT_TRUE(Kept().isEmpty());
            continue;
        }
        EXPECT_TRUE(loaded.message().contains(c.reset.join(", "))) << loaded.message().toStdString();
        // The file as it was is kept beside, byte for byte.
        ASSERT_EQ(Kept().size(), 1);
        QFile copy(folder.filePath(Kept()[0]));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), c.file);
        EXPECT_TRUE(loaded.message().contains(copy.fileName()));
    }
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
        const app::LoadedSettings loaded = app::SettingsStore(Path()).load();
        EXPECT_NEAR(loaded.settings.place.latitude, z.place.latitude, 1e-9);
        EXPECT_NEAR(loaded.settings.place.longitude, z.place.longitude, 1e-9);
        EXPECT_FALSE(loaded.settings.turnAtSunset);
        EXPECT_TRUE(loaded.reset.isEmpty());
    }
    // A saved place is the user's, whatever the zone.
    qputenv("TZ", "Asia/Riyadh");
    Write("[location]\nlatitude=51.5\nlongitude=-0.12\nturnAtSunset=true\n");
    const app::LoadedSettings saved = app::SettingsStore(Path()).load();
    EXPECT_EQ(saved.settings.place, (zelvo::sky::Place{51.5, -0.12}));
    EXPECT_TRUE(saved.settings.turnAtSunset);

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
        const app::LoadedSettings loaded = app::SettingsStore(Path()).load();
        EXPECT_EQ(loaded.reset, c.reset);
        EXPECT_EQ(loaded.settings.place, zelvo::model::kDefaultPlace);
        EXPECT_FALSE(loaded.settings.turnAtSunset);
        EXPECT_EQ(Kept().size(), 1);
    }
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
            const app::SettingsStore store(Path());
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
    const app::LoadedSettings loaded = app::SettingsStore(Path()).load();
    EXPECT_TRUE(loaded.reset.isEmpty()) << loaded.message().toStdString();
    const int child = loaded.settings.shift + 2;
    ASSERT_TRUE(child >= 0 && child < kChildren);
    ASSERT_EQ(loaded.settings.corrections.size(), 1u);
    EXPECT_EQ(loaded.settings.corrections[0].first, kGregorian.serial(2026, 2, 17 + child % 3));
}

} // namespace
