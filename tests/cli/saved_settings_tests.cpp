// The executable reads the saved settings without Qt to answer a conversion
// on its own. It must read what the program's store writes exactly as the
// store reads it back, and give up (nullopt, so the program takes the run) on
// every file it cannot be sure of, above all one the store would report.
#include "app/SettingsStore.h"
#include "cli/SavedSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using zelvo::model::Settings;

class SavedSettings : public ::testing::Test {
protected:
    QString Path() const { return folder.filePath("settings.conf"); }
    void Write(const QByteArray& text)
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    std::optional<Settings> Quick() const { return cli::ReadSettingsFile(Path().toStdString()); }
    QTemporaryDir folder;
};

TEST_F(SavedSettings, ReadsWhatTheStoreWrites)
{
    const zelvo::Calendar gregorian = zelvo::Calendar::gregorian();
    Settings changed;
    changed.method = zelvo::HijriVariant::Civil;
    changed.shift = -2;
    changed.corrections = {{1447, 9, gregorian.serial(2026, 2, 17)}, {1446, 10, gregorian.serial(2025, 3, 31)}};
    changed.digits = Settings::Digits::ArabicIndic;
    changed.firstDay = zelvo::Weekday::Monday;
    changed.tray = true;
    changed.startWithDesktop = true;
    changed.observances = {{"mawlid", true}, {"ashura", false}};
    Settings one = changed;
    one.method = zelvo::HijriVariant::UmmAlQuraComputed;
    one.shift = 2;
    one.corrections.resize(1); // a list of one is written as a plain value
    for (const Settings& s : {Settings{}, changed, one}) {
        ASSERT_TRUE(app::SettingsStore(Path()).save(s));
        const std::optional<Settings> read = Quick();
        ASSERT_TRUE(read.has_value()) << QFile(Path()).size();
        EXPECT_EQ(*read, s);
        EXPECT_EQ(*read, app::SettingsStore(Path()).load().settings);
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
            EXPECT_FALSE(app::SettingsStore(Path()).load().message().isEmpty()) << "a case the store takes quietly";
        }
    }
}

} // namespace
