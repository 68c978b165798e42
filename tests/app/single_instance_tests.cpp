// Where one copy per user keeps its lock and socket. The runtime folder is
// taken only when it is a folder of the user's alone (not a link, no rights for
// others) with room for the socket's path; else the cache's zelvo-calendar
// folder, made private when missing and refused, never changed, when it is
// wider or another's; else none, and the start runs without the check. And a
// start does not trust a lock or socket of another user in the folder.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
// The longest folder whose socket path still fits: 107 bytes less the slash
// and the 38 of "zelvo-calendar-" + 16 + ".socket".
constexpr int kLongestFolder = 68;

mode_t modeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class PrivateFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        ::chmod(QFile::encodeName(base.path()).constData(), 0700);
    }
    // A folder under the test's own, made with `mode`.
    QString folder(const QString& name, mode_t mode)
    {
        const QString path = base.filePath(name);
        EXPECT_EQ(::mkdir(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
        ::chmod(QFile::encodeName(path).constData(), mode); // past the umask
        return path;
    }
    QTemporaryDir base;
};

TEST_F(PrivateFolder, TheRuntimeFolderOnlyWhenItIsTheUsersAlone)
{
    const bool root = ::geteuid() == 0;
    const QString cache = base.filePath(QStringLiteral("cache"));
    const QString fallback = cache + QStringLiteral("/zelvo-calendar");
    const QString privateOne = folder(QStringLiteral("private"), 0700);
    const QString link = base.filePath(QStringLiteral("link"));
    ASSERT_EQ(::symlink(QFile::encodeName(privateOne).constData(), QFile::encodeName(link).constData()), 0);
    QFile file(base.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString another = folder(QStringLiteral("another"), 0700);
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(another).constData(), kNobody, kNobody), 0);
    }
    // Folders whose paths are exactly as long as a socket's folder may be, and one byte longer.
    const QString padding(kLongestFolder - base.path().toUtf8().size() - 1, QLatin1Char('p'));
    const QString longest = folder(padding, 0700);
    const QString tooLong = folder(padding + QLatin1Char('p'), 0700);
    ASSERT_EQ(longest.toUtf8().size(), kLongestFolder);
    const QString sticky = folder(QStringLiteral("sticky"), 01700);

    struct Case {
        const char* what;
        QString runtime;
        QString chosen;  // the runtime folder itself, or the cache's
        const char* why; // part of the reason the runtime folder was passed over
        bool rootOnly;
    };
    const Case cases[] = {
        {"unset", QString(), fallback, "not set", false},
        {"missing", base.filePath(QStringLiteral("missing")), fallback, "No such file", false},
        {"relative", QStringLiteral("private"), fallback, "not an absolute path", false},
        {"a file", file.fileName(), fallback, "not a folder", false},
        {"a link to a private folder", link, fallback, "is a link", false},
        {"mode 0777", folder(QStringLiteral("open"), 0777), fallback, "mode 0777", false},
        {"mode 0750", folder(QStringLiteral("group"), 0750), fallback, "mode 0750", false},
        {"mode 0701", folder(QStringLiteral("passable"), 0701), fallback, "mode 0701", false},
        {"mode 1700: the sticky bit gives others nothing", sticky, sticky, "", false},
        {"another user's", another, fallback, "belongs to user 65534", true},
        {"too long for the socket", tooLong, fallback, "longer than the 68 bytes", false},
        {"as long as may be", longest, longest, "", false},
        {"private", privateOne, privateOne, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && !root)
            continue;
        const auto chosen = zelvo::app::SingleInstance::ChooseFolder(c.runtime, cache);
        EXPECT_EQ(chosen.path, c.chosen);
        EXPECT_TRUE(chosen.why.isEmpty()) << chosen.why.toStdString();
        if (c.chosen == fallback) {
            // The reason is kept for when the cache fails too.
            const auto neither = zelvo::app::SingleInstance::ChooseFolder(c.runtime, QString());
            EXPECT_TRUE(neither.path.isEmpty());
            EXPECT_TRUE(neither.why.contains(QLatin1String(c.why))) << neither.why.toStdString();
        }
    }
    EXPECT_EQ(modeOf(fallback), 0700u) << "the cache's folder is made for the user alone";
    EXPECT_EQ(modeOf(base.filePath(QStringLiteral("open"))), 0777u) << "a runtime folder is never changed";
}

TEST_F(PrivateFolder, TheCachesFolderIsMadePrivateAndNeverWidenedNorNarrowed)
{
    struct Case {
        const char* what;
        mode_t baseMode; // of the cache folder, made first when not 0
        mode_t existing; // of zelvo-calendar in it, made first when not 0
        bool another;    // zelvo-calendar (or the cache, with sharedBase) belongs to "nobody"
        bool sharedBase; // the cache folder belongs to "nobody" and others may write in it
        bool link;       // zelvo-calendar is a link to a private folder
        bool taken;
        const char* why;
        bool rootOnly;
    };
    const Case cases[] = {
        {"nothing there yet: made", 0, 0, false, false, false, true, "", false},
        {"there already, private", 0700, 0700, false, false, false, true, "", false},
        {"there already, mode 0755", 0700, 0755, false, false, false, false, "mode 0755", false},
        {"there already, mode 0770", 0700, 0770, false, false, false, false, "mode 0770", false},
        {"a link to a private folder", 0700, 0, false, false, true, false, "is a link", false},
        {"another user's", 0700, 0700, true, false, false, false, "belongs to user 65534", true},
        {"in a folder others may write in", 0777, 0, false, true, false, false, "others may write", true},
        {"in a folder of the user's that others may write in", 0777, 0, false, false, false, false, "others may write",
         false},
        {"in a folder of the user's that the group may write in", 0775, 0, false, false, false, true, "", false},
        {"in a shared folder with the sticky bit", 01777, 0, false, true, false, true, "", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && ::geteuid() != 0)
            continue;
        const QString cache = base.filePath(QStringLiteral("cache%1/.cache").arg(++n));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(cache).path()));
        const QString ours = cache + QStringLiteral("/zelvo-calendar");
        if (c.baseMode != 0) {
            folder(cache.mid(base.path().size() + 1), c.baseMode);
            if (c.sharedBase) {
                ASSERT_EQ(::chown(QFile::encodeName(cache).constData(), kNobody, kNobody), 0);
            }
        }
        if (c.existing != 0) {
            folder(ours.mid(base.path().size() + 1), c.existing);
            if (c.another) {
                ASSERT_EQ(::chown(QFile::encodeName(ours).constData(), kNobody, kNobody), 0);
            }
        }
        if (c.link) {
            const QString target = folder(QStringLiteral("target%1").arg(n), 0700);
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(ours).constData()), 0);
        }
        const auto chosen = zelvo::app::SingleInstance::ChooseFolder(QString(), cache);
        if (c.taken) {
            EXPECT_EQ(chosen.path, ours);
            EXPECT_EQ(modeOf(ours), 0700u);
        } else {
            EXPECT_TRUE(chosen.path.isEmpty()) << chosen.path.toStdString();
            EXPECT_TRUE(chosen.why.contains(QLatin1String(c.why))) << chosen.why.toStdString();
            if (c.existing != 0) {
                EXPECT_EQ(modeOf(ours), c.existing) << "refused as it was, not changed";
            }
        }
    }
    EXPECT_TRUE(zelvo::app::SingleInstance::ChooseFolder(QString(), QStringLiteral("relative/cache")).path.isEmpty());
}

// ForwardToRunning as a later start runs it, against the folder the
// environment names.
class LaterStart : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved); }
    // A later start in a thread of its own, while this one serves the first.
    bool forwardWhileServing(zelvo::app::SingleInstance& later)
    {
        auto forwarded = std::async(std::launch::async, [&later] { return later.ForwardToRunning(); });
        for (QDeadlineTimer deadline(15000);
             forwarded.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return forwarded.get();
    }
    QTemporaryDir runtime;
    QByteArray saved;
};

TEST_F(LaterStart, ReachesTheFirstAndDistrustsAnotherUsersLockOrSocket)
{
    int raised = 0;
    auto first = std::make_unique<zelvo::app::SingleInstance>();
    ASSERT_FALSE(first->ForwardToRunning()) << "the first start holds the lock";
    first->Listen([&raised] { ++raised; });
    const QString lock = zelvo::app::SingleInstance::LockPath(runtime.path());
    const QString socket = zelvo::app::SingleInstance::ServerName(runtime.path());
    ASSERT_TRUE(QFile::exists(lock));
    ASSERT_TRUE(QFile::exists(socket));
    {
        zelvo::app::SingleInstance later;
        EXPECT_TRUE(forwardWhileServing(later));
        EXPECT_EQ(raised, 1);
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user's needs root";
    for (const QString& path : {lock, socket}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
        zelvo::app::SingleInstance later;
        EXPECT_FALSE(forwardWhileServing(later)) << "another user's file is not trusted";
        EXPECT_EQ(raised, 1);
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), 0, 0), 0);
    }
}

} // namespace
