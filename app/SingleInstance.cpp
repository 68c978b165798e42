#include "app/SingleInstance.h"

#include "app/Doorbell.h"
#include "app/InstanceLock.h"
#include "cli/Conversion.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelvo::app {

namespace {

// How long a start waits for the running copy, from the first try at the
// lock to the answer: a copy starting at the same moment may still be making
// its socket, and a frozen one must not hold the start for longer.
constexpr int kWaitForRunningMs = 5000;
// A socket's path has room for 107 bytes (sockaddr_un), and the name takes 38
// of them after the folder's slash.
constexpr int kLongestFolder = 107 - 1 - 38;

// The folder, and the display: two sessions of one user on two displays each
// have their own copy.
QString keyHash(const QString& folder)
{
    const QString key = folder + QLatin1Char('|') + qEnvironmentVariable("DISPLAY") + QLatin1Char('|') +
                        qEnvironmentVariable("WAYLAND_DISPLAY");
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

#ifndef Q_OS_WIN
// Why the file at `path` is not this user's own socket or lock (or folder):
// checked on the name itself, so that a link to a file of the user's does
// not pass. Empty when it is, or when there is no such file yet.
QString notOwned(const QString& path, mode_t type)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    if ((status.st_mode & S_IFMT) != type)
        return QStringLiteral("%1 is not a %2")
            .arg(path, type == S_IFSOCK ? QStringLiteral("socket") : QStringLiteral("file"));
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to user %2").arg(path).arg(status.st_uid);
    return {};
}
#endif

void say(const QString& what) { cli::Complain(what.toStdString()); }

} // namespace

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::NotPrivate(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return {}; // the user's profile folders are the user's
#else
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("\"%1\" is not an absolute path").arg(path);
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("%1 is a link").arg(path);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("%1 is not a folder").arg(path);
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to user %2").arg(path).arg(status.st_uid);
    if ((status.st_mode & 077) != 0)
        return QStringLiteral("%1 is open to others (mode %2)")
            .arg(path)
            .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
#endif
}

SingleInstance::Folder SingleInstance::ChooseFolder(const QString& runtime, const QString& cacheBase)
{
    const auto fits = [](const QString& folder) {
        return folder.toUtf8().size() <= kLongestFolder
                   ? QString()
                   : QStringLiteral("%1 is longer than the %2 bytes a socket's folder may have")
                         .arg(folder)
                         .arg(kLongestFolder);
    };
    QString why;
    if (runtime.isEmpty())
        why = QStringLiteral("XDG_RUNTIME_DIR is not set");
    else if (why = NotPrivate(runtime); why.isEmpty() && (why = fits(runtime)).isEmpty())
        return {QDir::cleanPath(runtime), {}};

    if (cacheBase.isEmpty() || !QDir::isAbsolutePath(cacheBase))
        return {{}, why + QStringLiteral("; and there is no cache folder")};
    const QString folder = QDir::cleanPath(cacheBase) + QStringLiteral("/zelvo-calendar");
    QString cacheWhy = fits(folder);
#ifndef Q_OS_WIN
    // Made with the user's rights alone; one that is there already is taken
    // as it is, never widened or narrowed, and then checked.
    if (cacheWhy.isEmpty() && QDir().mkpath(QDir::cleanPath(cacheBase)) &&
        ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
        cacheWhy = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    // If anyone may write in the folder above, they could swap this one for theirs
    // after it was checked, unless the sticky bit stops them. (A group's
    // write is let be: with a group of one's own, ~/.cache is often 0775.)
    struct stat above {};
    if (cacheWhy.isEmpty() && ::stat(QFile::encodeName(QDir::cleanPath(cacheBase)).constData(), &above) == 0 &&
        (above.st_mode & S_IWOTH) != 0 && (above.st_mode & S_ISVTX) == 0)
        cacheWhy = QStringLiteral("others may write in %1").arg(cacheBase);
#endif
    if (cacheWhy.isEmpty())
        cacheWhy = NotPrivate(folder);
    if (cacheWhy.isEmpty())
        return {folder, {}};
    return {{}, why + QStringLiteral("; and ") + cacheWhy};
}

SingleInstance::Folder SingleInstance::PrivateFolder()
{
#ifdef Q_OS_WIN
    return {QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), {}};
#else
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) // the base directory rule: a relative value counts as none
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return ChooseFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), cache);
#endif
}

QString SingleInstance::LockPath(const QString& folder)
{
    return folder + QStringLiteral("/zelvo-calendar-") + keyHash(folder) + QStringLiteral(".lock");
}

// On Windows a named pipe, kept apart by the hash. Elsewhere a socket beside
// the lock.
QString SingleInstance::ServerName(const QString& folder)
{
    const QString name = QStringLiteral("zelvo-calendar-") + keyHash(folder);
#ifdef Q_OS_WIN
    return name;
#else
    return folder + QLatin1Char('/') + name + QStringLiteral(".socket");
#endif
}

bool SingleInstance::ForwardToRunning()
{
    const Folder folder = PrivateFolder();
    if (folder.path.isEmpty()) {
        say(QStringLiteral("%1: this start does not look for a running copy, there is no private folder for its lock.")
                .arg(folder.why));
        return false;
    }
    const QString lockPath = LockPath(folder.path);
#ifndef Q_OS_WIN
    // Only this user can make files in the folder; a lock or socket of anyone
    // else's there says something is wrong, and is not trusted either way.
    for (const auto& [path, type] : {std::pair{lockPath, S_IFREG}, std::pair{ServerName(folder.path), S_IFSOCK}}) {
        if (const QString why = notOwned(path, type); !why.isEmpty()) {
            say(why + QStringLiteral(": not trusted; opening a window without looking for a running copy."));
            return false;
        }
    }
#endif
    folder_ = folder.path;
    lock_ = std::make_unique<InstanceLock>(lockPath);
    const QDeadlineTimer deadline(kWaitForRunningMs);
    do {
        if (lock_->tryLock())
            return false;
        QString why;
        switch (doorbell::Ring(ServerName(folder_), deadline, &why)) {
        case doorbell::Rang::Answered: return true;
        case doorbell::Rang::NotOurs:
            say(why + QStringLiteral(": not trusted; opening a window of its own."));
            lock_.reset();
            return false;
        case doorbell::Rang::NoAnswer: break;
        }
        QThread::msleep(static_cast<unsigned long>(qBound(qint64{0}, deadline.remainingTime(), qint64{100})));
    } while (!deadline.hasExpired());
    say(QStringLiteral("another copy holds %1 but does not answer within %2 s (it may be busy or stopped); "
                       "opening a window of its own.")
            .arg(lock_->name())
            .arg(kWaitForRunningMs / 1000));
    lock_.reset();
    return false;
}

void SingleInstance::Listen(std::function<void()> bringForward)
{
    if (!lock_ || !lock_->isLocked())
        return;
    // The lock is ours, so a name left under it is a crashed copy's.
    QString why;
    if (!doorbell::Listen(this, ServerName(folder_), std::move(bringForward), &why))
        say(QStringLiteral("later starts cannot reach this one: %1").arg(why));
}

} // namespace zelvo::app