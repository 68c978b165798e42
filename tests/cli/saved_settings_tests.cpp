// The executable reads the saved settings without Qt to answer a conversion
// on its own. It must read what the program's store writes exactly as the
// store reads it back, and give up (nullopt, so the program takes the run) on
// every file it cannot be sure of, above all one the store would report.
#include "app/SettingsStore.h"
#include "cli/SavedSettings.h"
#include "model/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using zelvo::model::Settings;

class SavedSettings : public ::testing::Test {
protected:
    // A zone that names no city: a place the store resets is the program's
    // own default, which the quick reader, which only checks the place, holds.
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
    std::optional<Settings> Quick() const { return zelvo::cli::ReadSettingsFile(Path().toStdString()); }
    QTemporaryDir folder;
    QByteArray savedZone;
};

TEST_F(SavedSettings, ReadsWhatTheStoreWrites)
{
    const zelvo::Calendar gregorian = zelvo::Calendar::gregorian();
    Settings changed;
    changed.method = zelvo::HijriMethod::TabularFriday;
    changed.shift = -2;
    changed.corrections = {{1447, 9, gregorian.serial(2026, 2, 17)}, {1446, 10, gregorian.serial(2025, 3, 31)}};
    changed.digits = Settings::Digits::ArabicIndic;
    changed.firstDay = zelvo::Weekday::Monday;
    changed.tray = true;
    changed.startWithDesktop = true;
    changed.observances = {{"mawlid", true}, {"ashura", false}};
    Settings one = changed;
    one.method = zelvo::HijriMethod::UmmAlQuraComputed;
    one.shift = 2;
    one.corrections.resize(1); // a list of one is written as a plain value
    for (const Settings& s : {Settings{}, changed, one}) {
        ASSERT_TRUE(zelvo::app::SettingsStore(Path()).save(s));
        const std::optional<Settings> read = Quick();
        ASSERT_TRUE(read.has_value()) << QFile(Path()).size();
        EXPECT_EQ(*read, s);
        EXPECT_EQ(*read, zelvo::app::SettingsStore(Path()).load().settings);
    }
}

TEST_F(SavedSettings, NoFileHoldsTheDefaults) { EXPECT_EQ(Quick(), Settings{}); }

// Each file below either holds a value the store resets and reports, or is
// written in a way only QSettings reads: both are the program's to handle.
TEST_F(SavedSettings, LeavesToTheProgramWhatItCannotBeSureOf)
{
    const struct {
        const char* why;
        QByteArray text;
        bool storeReports;
    } cases[] = {
        {"an unknown method", "[hijri]\nmethod=bogus\n", true},
        {"a shift out of range", "[hijri]\nshift=7\n", true},
        {"a shift that is not a number", "[hijri]\nshift=one\n", true},
        {"a correction that is not one", "[hijri]\ncorrections=1447-09\n", true},
        {"corrections that contradict each other", "[hijri]\ncorrections=1447-09 2026-02-18, 1447-09 2026-02-19\n",
         true},
        {"digits of no known kind", "[display]\ndigits=roman\n", true},
        {"a first day that cannot be", "[display]\nfirstDay=friday\n", true},
        {"a switch that is not true or false", "[tray]\nenabled=yes\n", true},
        {"an observance switch that is not true or false", "[observances]\nmawlid=1\n", true},
        {"a list where one value belongs", "[hijri]\nmethod=civil, tabular\n", true},
        {"binary garbage", QByteArray("\x7f\x45\x4c\x46\x02\x01\x01\x00\x00\x00\xff\xfe", 12), false},
        {"a quoted value", "[hijri]\nmethod=\"civil\"\n", false},
        {"an escape", "[hijri]\nmethod=civ\\x69l\n", false},
        {"a typed value", "[hijri]\nshift=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n", false},
        {"an encoded key", "[hijri]\nmet%68od=civil\n", false},
        {"a key given twice", "[hijri]\nmethod=civil\nmethod=tabular\n", false},
        {"a newer format", "[General]\nformat=2\n", false},
        {"a key this program does not know", "[hijri]\nmoon=new\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Write(c.text);
        EXPECT_EQ(Quick(), std::nullopt);
        if (c.storeReports) {
            EXPECT_FALSE(zelvo::app::SettingsStore(Path()).load().message().isEmpty())
                << "a case the store takes quietly";
        }
    }
}

// Files the store repairs at start, each read by both: the quick reader hands
// the run over (it never blocks or reads without end), the store resets and
// reports, keeps the file aside and writes a small clean one from the values,
// and the quick reader then takes that file with the very values the store
// ended with.
TEST_F(SavedSettings, BothReadersEndWithTheSameRepair)
{
    Settings civil;
    civil.method = zelvo::HijriMethod::TabularFriday;
    Settings shifted;
    shifted.shift = 1;
    QByteArray random;
    for (std::uint32_t i = 0, x = 12345; i < 300000; ++i) {
        x = x * 1103515245u + 12345u;
        random += static_cast<char>(x >> 23);
    }
    QByteArray huge = "[hijri]\nmethod=civil\n";
    huge += "[other]\n" + QByteArray(5 << 20, 'a') + "=1\n";
    enum class Kind { Bytes, Fifo, DevZero, DevNull };
    const struct {
        const char* why;
        Kind kind;
        QByteArray text;
        Settings expected;
    } cases[] = {
        {"a latitude without its longitude", Kind::Bytes, "[hijri]\nmethod=civil\n[location]\nlatitude=10\n", civil},
        {"a longitude without its latitude", Kind::Bytes, "[location]\nlongitude=10\n", Settings{}},
        {"a NUL byte", Kind::Bytes, QByteArray("[hijri]\nmethod=civil\0\n", 22), Settings{}},
        {"an unknown method", Kind::Bytes, "[hijri]\nmethod=bogus\nshift=1\n", shifted},
        {"a shift out of range", Kind::Bytes, "[hijri]\nmethod=civil\nshift=3\n", civil},
        {"random bytes", Kind::Bytes, random, Settings{}},
        {"text of junk keys around a bad value", Kind::Bytes,
         "[junk]\nqwe=rty\nzz=1\n[hijri]\nmethod=civil\nshift=9\n[more]\nx/y=z\n", civil},
        {"a file over the size read", Kind::Bytes, huge, Settings{}},
        {"a FIFO", Kind::Fifo, {}, Settings{}},
        {"a link to /dev/zero", Kind::DevZero, {}, Settings{}},
        {"a link to /dev/null", Kind::DevNull, {}, Settings{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const QString& name : QDir(folder.path()).entryList(QDir::System | QDir::Files | QDir::Hidden))
            QFile::remove(folder.filePath(name));
        const std::string path = Path().toStdString();
        switch (c.kind) {
        case Kind::Bytes: Write(c.text); break;
        case Kind::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
        case Kind::DevZero: ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); break;
        case Kind::DevNull: ASSERT_EQ(::symlink("/dev/null", path.c_str()), 0); break;
        }
        EXPECT_EQ(Quick(), std::nullopt) << "the quick reader took a file the store repairs";
        const zelvo::app::LoadedSettings loaded = zelvo::app::SettingsStore(Path()).loadAndRepair();
        EXPECT_EQ(loaded.settings, c.expected);
        EXPECT_FALSE(loaded.reset.isEmpty());
        EXPECT_FALSE(loaded.keptCopy.isEmpty()) << loaded.message().toStdString();
        EXPECT_TRUE(loaded.notSaved.isEmpty()) << loaded.notSaved.toStdString();
        // The file the store wrote holds the known keys alone.
        const QFileInfo repaired(Path());
        EXPECT_TRUE(repaired.isFile() && !repaired.isSymLink());
        EXPECT_LT(repaired.size(), 400);
        const std::optional<Settings> quick = Quick();
        ASSERT_TRUE(quick.has_value()) << "the quick reader does not take the repaired file";
        EXPECT_EQ(*quick, c.expected);
        EXPECT_EQ(*quick, zelvo::app::SettingsStore(Path()).load().settings);
        // What was there is kept aside as it was: the bytes read, or the file itself.
        const QFileInfo kept(loaded.keptCopy);
        if (c.kind == Kind::Bytes) {
            QFile copy(loaded.keptCopy);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), c.text);
        } else if (c.kind == Kind::Fifo) {
            struct stat info {};
            ASSERT_EQ(::lstat(loaded.keptCopy.toStdString().c_str(), &info), 0);
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        } else {
            EXPECT_TRUE(kept.isSymLink());
        }
    }
}

// Each key of the table, in a file the program could have written but for
// that one value, read by both readers: what the store takes quietly the
// quick reader takes with the same settings, and what the store reports (a
// reset, a newer format) the quick reader hands over. The place is only
// checked by the quick reader, so each part comes with the other.
TEST_F(SavedSettings, BothReadersGiveEachKeyTheSameVerdict)
{
    namespace keys = zelvo::model::keys;
    const struct {
        keys::Key key;
        const char* value;
        const char* says; // what the store's message says of it; empty when taken quietly
    } cases[] = {
        {keys::kFormat, "1", ""},
        {keys::kFormat, "2", "written by a newer version of Zelvo Calendar (format 2;"},
        {keys::kMethod, "civil", ""},
        {keys::kMethod, "CIVIL", ""},
        {keys::kMethod, "islamic-umalqura", ""},
        {keys::kMethod, "bogus", "back to their defaults: Hijri method."},
        {keys::kMethod, "civil, tabular", "back to their defaults: Hijri method."},
        {keys::kShift, "-2", ""},
        {keys::kShift, "+1", ""},
        {keys::kShift, "3", "back to their defaults: day shift."},
        {keys::kShift, "-3", "back to their defaults: day shift."},
        {keys::kShift, "0x1", "back to their defaults: day shift."},
        {keys::kShift, "1, 2", "back to their defaults: day shift."},
        {keys::kCorrections, "1447-09 2026-02-18", ""},
        {keys::kCorrections, "1447-09 2026-02-18, 1446-10 2025-03-30", ""},
        {keys::kCorrections, "@Invalid()", ""},
        {keys::kCorrections, "1447-09", "back to their defaults: month corrections."},
        {keys::kCorrections, "1447-09 2026-02-18, 1447-09 2026-02-19", "back to their defaults: month corrections."},
        {keys::kDigits, "arabic-indic", ""},
        {keys::kDigits, "Western", "back to their defaults: digits."},
        {keys::kFirstDay, "monday", ""},
        {keys::kFirstDay, "friday", "back to their defaults: first day of the week."},
        {keys::kTray, "true", ""},
        {keys::kTray, "yes", "back to their defaults: tray."},
        {keys::kStartWithDesktop, "false", ""},
        {keys::kStartWithDesktop, "1", "back to their defaults: start with the desktop."},
        {keys::kLatitude, "-89.999999", ""},
        {keys::kLatitude, "90.000001", "back to their defaults: location."},
        {keys::kLatitude, "north", "back to their defaults: location."},
        {keys::kLatitude, "nan", "back to their defaults: location."},
        {keys::kLatitude, "0x10", "back to their defaults: location."},
        {keys::kLongitude, "180", ""},
        {keys::kLongitude, "-180.5", "back to their defaults: location."},
        {keys::kLongitude, "inf", "back to their defaults: location."},
        {keys::kTurnAtSunset, "true", ""},
        {keys::kTurnAtSunset, "dusk", "back to their defaults: the Hijri date turning at sunset."},
        {keys::kObservances, "false", ""},
        {keys::kObservances, "off", "back to their defaults: observance mawlid."},
    };
    for (const keys::Key& key : keys::kAll) {
        bool taken = false, reported = false;
        for (const auto& c : cases)
            if (c.key == key)
                (*c.says ? reported : taken) = true;
        EXPECT_TRUE(taken && reported) << key.group << '/' << key.name << " needs a value taken and one reported";
    }
    for (const auto& c : cases) {
        const std::string name = c.key.name.empty() ? "mawlid" : std::string(c.key.name);
        std::string text = '[' + std::string(c.key.group) + "]\n" + name + '=' + c.value + '\n';
        if (c.key == keys::kLatitude)
            text += "longitude=0\n";
        if (c.key == keys::kLongitude)
            text += "latitude=0\n";
        SCOPED_TRACE(text);
        Write(QByteArray::fromStdString(text));
        const zelvo::app::LoadedSettings store = zelvo::app::SettingsStore(Path()).load();
        std::optional<Settings> quick = Quick();
        if (*c.says) {
            EXPECT_TRUE(store.message().contains(c.says)) << store.message().toStdString();
            EXPECT_EQ(quick, std::nullopt) << "the quick reader took a value the store reports";
            continue;
        }
        EXPECT_EQ(store.message(), "");
        ASSERT_TRUE(quick.has_value()) << "the quick reader hands over a value the store takes";
        quick->place = store.settings.place;
        quick->placeChosen = store.settings.placeChosen;
        EXPECT_EQ(*quick, store.settings);
    }
}

TEST_F(SavedSettings, ReadsAtMostTheLimitAndOnlyARegularFile)
{
    using State = zelvo::cli::SettingsBytes::State;
    const std::string path = Path().toStdString();
    EXPECT_EQ(zelvo::cli::ReadSettingsBytes(path).state, State::Missing);
    Write(QByteArray(static_cast<qsizetype>(zelvo::cli::kMaxSettingsBytes), '#'));
    EXPECT_EQ(zelvo::cli::ReadSettingsBytes(path).state, State::Read);
    EXPECT_EQ(zelvo::cli::ReadSettingsBytes(path).bytes.size(), zelvo::cli::kMaxSettingsBytes);
    Write(QByteArray(static_cast<qsizetype>(zelvo::cli::kMaxSettingsBytes) + 1, '#'));
    EXPECT_EQ(zelvo::cli::ReadSettingsBytes(path).state, State::TooLarge);
    // A link to a regular file is read through.
    const std::string target = folder.filePath("elsewhere.conf").toStdString();
    ASSERT_EQ(std::rename(path.c_str(), target.c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    EXPECT_EQ(zelvo::cli::ReadSettingsBytes(path).state, State::TooLarge);
    EXPECT_EQ(zelvo::cli::ReadSettingsBytes(folder.path().toStdString()).state, State::NotAFile);
}

} // namespace
