// StartSysInfo: which program it starts from which registry place, and the
// one message for every failure. The "tools" are small scripts that leave a
// file behind when they run.
#include "dialogs/SysInfo.h"
#include "support/GuiTest.h"
#include "sysinfo_fake_registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

using zelvo::dialogs::GetKeyValue;
using zelvo::dialogs::StartSysInfo;
using zelvo::dialogs::SysInfoKey;
using zelvo::dialogs::SysInfoLocationKey;
using zelvo::dialogs::SysInfoLocationValue;
using zelvo::dialogs::SysInfoValue;

using namespace sysinfotest;
using testsupport::MessageCatcher;

namespace {

// The one message that every failing case must show, and only once.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// A program at path that, when run, writes the file marker.
void makeTool(const QString& path, const QString& marker, bool executable = true)
{
    // Creates the parent folders first, so tools can sit in folders that do not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The marker path is single-quoted, so a temporary path with spaces stays one argument to
    // echo.
    f.write(QStringLiteral("#!/bin/sh\necho ran > '%1'\n").arg(marker).toUtf8());
    f.close();
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    // A tool left without ExeOwner lets the PATH cases check that files which cannot run are
    // skipped.
    if (executable)
        p |= QFile::ExeOwner;
    f.setPermissions(p);
}

// The tool runs on its own; give it time to leave its mark.
bool ranWithin(const QString& marker, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(marker)) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

constexpr int kRunTimeoutMs = 10000;
// How long a tool that must not run is given to show that it did.
constexpr int kNoRunWaitMs = 500;

// Paths are stored and returned as local 8-bit bytes, the form GetKeyValue gives back.
std::string local(const QString& s) { return s.toLocal8Bit().toStdString(); }

// What the first place (SysInfoKey / SysInfoValue) holds, and what the second place
// (SysInfoLocationKey / SysInfoLocationValue) holds.
enum class First { None, Tool, Missing, ToolWithSpaces, OtherType, Empty };
enum class Second { None, FolderWithTool, FolderWithout };
enum class Runs { Nothing, FirstTool, SecondTool };

struct StartCase {
    const char* name;
    First first;
    Second second;
    Runs runs;
};

// In every row where the first place holds a value, the second place may still hold a working
// folder. Runs::Nothing there shows the second place is used only when the first has no value.
const StartCase kStarts[] = {
    {"FirstPlaceStarts", First::Tool, Second::FolderWithTool, Runs::FirstTool},
    // No check that the file is there, and no falling back to the second place.
    {"FirstPlaceMissingFileFails", First::Missing, Second::FolderWithTool, Runs::Nothing},
    {"FirstPlacePathWithSpaces", First::ToolWithSpaces, Second::None, Runs::FirstTool},
    {"FirstPlaceOtherTypeFails", First::OtherType, Second::FolderWithTool, Runs::Nothing},
    {"FirstPlaceEmptyValueFails", First::Empty, Second::FolderWithTool, Runs::Nothing},
    {"SecondPlaceFolderWithTool", First::None, Second::FolderWithTool, Runs::SecondTool},
    {"SecondPlaceFolderWithout", First::None, Second::FolderWithout, Runs::Nothing},
    {"NeitherPlace", First::None, Second::None, Runs::Nothing},
};

// Failures name the case rather than dump its bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartSysInfoTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartSysInfoTest, StartsTheRightProgramOrSaysSo)
{
    const StartCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each tool leaves its own marker, so the checks can tell which one ran.
    const QString firstMarker = dir.filePath("first-ran");
    const QString secondMarker = dir.filePath("second-ran");
    const QString decoyMarker = dir.filePath("decoy-ran");

    FakeRegistry reg;
    // operator[] creates both keys even when a case gives them no value, so they open and only the
    // value is missing.
    auto& first = reg.keys[SysInfoKey];
    auto& second = reg.keys[SysInfoLocationKey];
    switch (c.first) {
    case First::None: break;
    case First::Tool:
        makeTool(dir.filePath("msinfo/tool"), firstMarker);
        first[SysInfoValue] = StringValue(local(dir.filePath("msinfo/tool")));
        break;
    // A path in a folder that is never created.
    case First::Missing: first[SysInfoValue] = StringValue(local(dir.filePath("no such folder/msinfo32"))); break;
    case First::ToolWithSpaces:
        // Were the path split at its space, the decoy would start instead.
        makeTool(dir.filePath("Program Files/tool"), firstMarker);
        // A file named exactly like the part of the path before the space.
        makeTool(dir.filePath("Program"), decoyMarker);
        first[SysInfoValue] = StringValue(local(dir.filePath("Program Files/tool")));
        break;
    // Type 3, which is neither string nor DWORD, with text that looks like a path. It must not be
    // run.
    case First::OtherType: first[SysInfoValue] = FakeValue{3, {'/', 'b', 'i', 'n', 0}}; break;
    // Zero bytes, for which GetKeyValue throws std::invalid_argument. StartSysInfo is expected to
    // show the message, not pass the exception on.
    case First::Empty: first[SysInfoValue] = FakeValue{zelvo::dialogs::registry::TypeString, {}}; break;
    }
    switch (c.second) {
    case Second::None: break;
    case Second::FolderWithTool:
        // The second place names a folder, and the program run is MSINFO32.EXE inside it.
        makeTool(dir.filePath("shared/MSINFO32.EXE"), secondMarker);
        second[SysInfoLocationValue] = StringValue(local(dir.filePath("shared")));
        break;
    case Second::FolderWithout:
        QDir().mkpath(dir.filePath("shared"));
        // The folder holds a tool under another name, which must not be started.
        makeTool(dir.filePath("shared/other.exe"), secondMarker);
        second[SysInfoLocationValue] = StringValue(local(dir.filePath("shared")));
        break;
    }

    // Declared after reg, so the fake is uninstalled first.
    UsingRegistry use(reg);
    MessageCatcher catcher;
    StartSysInfo();

    if (c.runs == Runs::Nothing)
        EXPECT_EQ(catcher.messages, QStringList{kUnavailable});
    else
        EXPECT_TRUE(catcher.messages.isEmpty()) << catcher.messages.join('|').toStdString();
    // A tool that should run gets the full timeout. Otherwise kNoRunWaitMs gives a wrongly started
    // tool time to show itself.
    EXPECT_EQ(ranWithin(firstMarker, c.runs == Runs::FirstTool ? kRunTimeoutMs : kNoRunWaitMs),
              c.runs == Runs::FirstTool);
    // A 0 ms wait is enough when the second tool should not run, because the wait above already
    // gave any started program its time.
    EXPECT_EQ(ranWithin(secondMarker, c.runs == Runs::SecondTool ? kRunTimeoutMs : 0), c.runs == Runs::SecondTool);
    EXPECT_FALSE(QFile::exists(decoyMarker));
    // Every key that StartSysInfo opened was closed.
    EXPECT_EQ(reg.openKeys, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, StartSysInfoTest, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32

// The stand-in registry of systems without one: the first place names the
// first system information program on the PATH.
class ScopedPath {
public:
    // Saves PATH before replacing it, and the destructor writes the saved text back.
    explicit ScopedPath(const QString& value)
    {
        if (const char* old = std::getenv("PATH"))
            old_ = old;
        setenv("PATH", value.toLocal8Bit().constData(), 1);
    }
    ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    std::string old_;
};

class ScopedCurrentDir {
public:
    // Makes "." and empty PATH entries point at the test's cwd folder, which holds a tool the
    // lookup must not find.
    explicit ScopedCurrentDir(const QString& dir) : old_(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~ScopedCurrentDir() { QDir::setCurrent(old_); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    QString old_;
};

struct PathTool {
    const char* folder; // under the test's folder
    const char* name;
    bool executable;
};

struct PathCase {
    const char* name;
    std::vector<PathTool> tools;
    const char* path;   // folders joined by ':'; "@" stands for the test's folder
    const char* chosen; // folder/name of the program found, or nullptr
};

// The expected results show the search order. Each program name is tried in the lookup's own
// order, and for each name the folders are tried in PATH order. So kinfocenter in b beats
// gnome-system-monitor in a, while the same name in a and b picks a. In ":.:cwd", "cwd" resolves
// from the cwd folder to a folder that does not exist, so only the empty entry and "." could reach
// the tool.
const PathCase kPaths[] = {
    {"OneTool", {{"a", "hardinfo", true}}, "@/a", "a/hardinfo"},
    {"ProgramOrderBeforePathOrder",
     {{"a", "gnome-system-monitor", true}, {"b", "kinfocenter", true}},
     "@/a:@/b",
     "b/kinfocenter"},
    {"FirstFolderWins",
     {{"a", "xfce4-taskmanager", true}, {"b", "xfce4-taskmanager", true}},
     "@/a:@/b",
     "a/xfce4-taskmanager"},
    {"TrailingSlashFolder", {{"a", "mate-system-monitor", true}}, "@/a/", "a/mate-system-monitor"},
    {"NotExecutableIsSkipped", {{"a", "kinfocenter", false}, {"a", "hardinfo", true}}, "@/a", "a/hardinfo"},
    {"FolderNamedLikeToolIsSkipped", {{"a/kinfocenter", "x", true}, {"b", "hardinfo", true}}, "@/a:@/b", "b/hardinfo"},
    // An empty entry or "." means the current folder, which is never searched.
    {"CurrentFolderIsNotSearched", {{"cwd", "kinfocenter", true}}, ":.:cwd", nullptr},
    {"NoToolAnywhere", {{"a", "htop", true}}, "@/a", nullptr},
    {"EmptyPath", {}, "", nullptr},
};

// Failures name the case rather than dump its bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class StandInRegistryTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(StandInRegistryTest, FindsTheToolOnThePath)
{
    const PathCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.filePath("ran");
    // All tools share one marker, because whichever one is started must leave it.
    for (const PathTool& t : c.tools)
        makeTool(dir.filePath(QStringLiteral("%1/%2").arg(t.folder, t.name)), marker, t.executable);
    QString path = QString::fromUtf8(c.path);
    // '@' becomes the temporary folder's absolute path.
    path.replace('@', dir.path());
    // Made in every case, so there is always a current folder to switch to.
    QDir().mkpath(dir.filePath("cwd"));
    ScopedCurrentDir cwd(dir.filePath("cwd"));
    ScopedPath scoped(path);

    std::string keyVal;
    const bool found = GetKeyValue(zelvo::dialogs::registry::LocalMachine, SysInfoKey, SysInfoValue, keyVal);
    ASSERT_EQ(found, c.chosen != nullptr);
    if (c.chosen) {
        // The chosen path joined onto the temporary folder, as local bytes.
        EXPECT_EQ(keyVal, local(dir.filePath(c.chosen)));
    }

    MessageCatcher catcher;
    // StartSysInfo must start the same program that GetKeyValue found.
    StartSysInfo();
    if (c.chosen) {
        EXPECT_TRUE(catcher.messages.isEmpty());
        EXPECT_TRUE(ranWithin(marker, kRunTimeoutMs)) << "the tool did not run";
    } else {
        EXPECT_EQ(catcher.messages, QStringList{kUnavailable});
        EXPECT_FALSE(ranWithin(marker, kNoRunWaitMs));
    }
}

INSTANTIATE_TEST_SUITE_P(Path, StandInRegistryTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StandInRegistry, AnswersOnlyTheToolPath)
{
    // Even with a tool on PATH, only the tool path under LocalMachine is answered. The location
    // key, another value name and another root all give false.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    makeTool(dir.filePath("kinfocenter"), dir.filePath("ran"));
    ScopedPath scoped(dir.path());

    std::string keyVal;
    EXPECT_FALSE(GetKeyValue(zelvo::dialogs::registry::LocalMachine, SysInfoLocationKey, SysInfoLocationValue, keyVal));
    EXPECT_FALSE(GetKeyValue(zelvo::dialogs::registry::LocalMachine, SysInfoKey, "MSINFO", keyVal));
    EXPECT_FALSE(GetKeyValue(0x80000001u, SysInfoKey, SysInfoValue, keyVal));
    // Registry names ignore case.
    EXPECT_TRUE(GetKeyValue(zelvo::dialogs::registry::LocalMachine, "software\\microsoft\\shared tools\\msinfo", "Path",
                            keyVal));
    // The lower-case names found the same tool.
    EXPECT_EQ(keyVal, local(dir.filePath("kinfocenter")));
}

// A path that does not fit the lookup's 1024 bytes counts as not found.
TEST(StandInRegistry, ToolPathOver1024BytesIsNotFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString folder = dir.path();
    // Deepens the folder in 19-byte steps until its path is at least 1100 bytes, past the
    // 1024-byte buffer.
    while (folder.toLocal8Bit().size() < 1100)
        folder += QStringLiteral("/deeper-folder-name");
    makeTool(folder + QStringLiteral("/hardinfo"), dir.filePath("ran"));
    ScopedPath scoped(folder);

    std::string keyVal = "stale";
    EXPECT_FALSE(GetKeyValue(zelvo::dialogs::registry::LocalMachine, SysInfoKey, SysInfoValue, keyVal));
    // The text is cleared, not left stale.
    EXPECT_EQ(keyVal, "");
}

#endif

} // namespace
