// SaveWhole: a file the user keeps is saved whole or not at all. A disk that
// fills and a file size limit cut writes short partway, also in the last block
// a buffered file writes only when it is closed; the file that was there must
// then stay as it was, nothing be left beside it, and the answer say why.
#include "ui/SaveFile.h"

#include "support/Faults.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Bytes;
using testsupport::FilesIn;

QByteArray Text(qsizetype size)
{
    QByteArray text;
    while (text.size() < size)
        text += "BEGIN:VEVENT\r\nSUMMARY:1 Ramadan\r\nEND:VEVENT\r\n";
    return text.left(size);
}

struct Fault {
    const char* name;
    long room;        // bytes left on a small disk, or -1
    long limit;       // the file size limit, or -1
    qsizetype size;   // bytes to save
    const char* says; // the reason the answer gives
};

// Sizes on either side of the 16 KB a buffered Qt file holds back until it is
// closed, and cut at the first byte, partway and at the very last.
constexpr Fault kFaults[] = {
    {"no room at all", 0, -1, 100, "the disk is full"},
    {"a page short, all of it in one buffered block", 4096, -1, 6000, "the disk is full"},
    {"room for the first blocks only", 16384, -1, 40000, "the disk is full"},
    {"a limit below the whole", -1, 16384, 23408, "larger than the system allows"},
    {"a limit one byte short", -1, 4096, 4097, "larger than the system allows"},
    {"a limit of nothing", -1, 0, 10, "larger than the system allows"},
};

class SaveWhole : public testing::TestWithParam<Fault> {
protected:
    void SetUp() override
    {
        if (!disk.mounted())
            GTEST_SKIP() << disk.problem().toStdString();
    }
    // Saves `bytes` at `path` under the case's fault.
    QString SaveUnderFault(const QString& path, const QByteArray& bytes)
    {
        const Fault& f = GetParam();
        if (f.room >= 0) {
            if (!disk.Fill(f.room))
                return QStringLiteral("(the disk could not be filled)");
            return zelvo::ui::SaveWhole(path, bytes);
        }
        const testsupport::FileSizeLimit limit(f.limit);
        return zelvo::ui::SaveWhole(path, bytes);
    }
    testsupport::SmallDisk disk;
};

TEST_P(SaveWhole, AFileThatWasThereStaysAsItWas)
{
    const Fault& f = GetParam();
    const QString path = disk.filePath("holidays.ics");
    ASSERT_EQ(zelvo::ui::SaveWhole(path, "the old export"), "");
    const QString why = SaveUnderFault(path, Text(f.size));
    EXPECT_TRUE(why.contains(f.says)) << why.toStdString();
    EXPECT_TRUE(why.endsWith("; the file that was there is kept as it was")) << why.toStdString();
    EXPECT_EQ(Bytes(path), "the old export");
    EXPECT_EQ(FilesIn(disk.path()), QStringList{"holidays.ics"}) << "no temporary file is left";
}

TEST_P(SaveWhole, ANewFileIsNotMadeAtAll)
{
    const Fault& f = GetParam();
    const QString path = disk.filePath("out.pdf");
    const QString why = SaveUnderFault(path, Text(f.size));
    EXPECT_TRUE(why.contains(f.says)) << why.toStdString();
    EXPECT_TRUE(why.endsWith("; nothing was written there")) << why.toStdString();
    EXPECT_EQ(FilesIn(disk.path()), QStringList{});
}

// The faults are real: the same bytes written plainly come up short.
TEST_P(SaveWhole, TheFaultCutsAPlainWriteShort)
{
    const Fault& f = GetParam();
    const QString path = disk.filePath("plain");
    const QByteArray text = Text(f.size);
    qint64 wrote = 0;
    {
        QFile plain(path);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        if (f.room >= 0) {
            ASSERT_TRUE(disk.Fill(f.room));
            wrote = plain.write(text);
            plain.flush();
        } else {
            const testsupport::FileSizeLimit limit(f.limit);
            wrote = plain.write(text);
            plain.close(); // under the limit: Qt keeps what it could not write for later
        }
    }
    EXPECT_LT(QFileInfo(path).size(), text.size()) << "wrote " << wrote;
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveWhole, testing::ValuesIn(kFaults), [](const testing::TestParamInfo<Fault>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// With room to spare, and with just the room the file needs, it is saved whole.
TEST(SaveWholeWithRoom, TheBytesArriveWholeAndReplaceTheOldFile)
{
    testsupport::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.problem().toStdString();
    const QString path = disk.filePath("month-starts.txt");
    ASSERT_EQ(zelvo::ui::SaveWhole(path, "1447-09 2026-02-19\n"), "");
    for (const qsizetype size : {0, 1, 16384, 16385, 100000}) {
        SCOPED_TRACE(size);
        const QByteArray text = Text(size);
        EXPECT_EQ(zelvo::ui::SaveWhole(path, text), "");
        EXPECT_EQ(Bytes(path), text);
    }
    // Exactly the room the new file needs while the old one is still there.
    ASSERT_TRUE(disk.Fill(8192));
    const QByteArray fits = Text(8192);
    EXPECT_EQ(zelvo::ui::SaveWhole(path, fits), "");
    EXPECT_EQ(Bytes(path), fits);
    EXPECT_EQ(FilesIn(disk.path()), QStringList{"month-starts.txt"});
}

// What stops root too: a folder that is a file, a name that is a folder.
TEST(SaveWholeRefused, TheReasonIsTheSystemsAndNothingIsLeft)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_EQ(zelvo::ui::SaveWhole(dir.filePath("plain/x.txt"), "x"), "Not a directory; nothing was written there");
    EXPECT_TRUE(
        zelvo::ui::SaveWhole(dir.filePath("folder"), "x").endsWith("; the file that was there is kept as it was"));
    EXPECT_EQ(FilesIn(dir.path()), QStringList({"folder", "plain"}));
    EXPECT_EQ(FilesIn(dir.filePath("folder")), QStringList{});
}

} // namespace
