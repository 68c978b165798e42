#include "app/SingleInstance.h"

#include "app/Doorbell.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <cstdio>

namespace app {

namespace {

// The user's runtime folder (private to the user, emptied at log-out), and
// the display: two sessions of one user on two displays each have their own.
QString sessionKey()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('|') + qEnvironmentVariable("DISPLAY") + QLatin1Char('|') +
           qEnvironmentVariable("WAYLAND_DISPLAY");
}

QString keyHash()
{
    return QString::fromLatin1(
        QCryptographicHash::hash(sessionKey().toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

} // namespace

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::LockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/zelvo-calendar-") + keyHash() + QStringLiteral(".lock");
}

// On Windows a named pipe, kept apart by the hash. Elsewhere a socket in the
// user's runtime folder, which is private to the user and emptied at log-out,
// so that a crashed copy's socket goes with the session.
QString SingleInstance::ServerName()
{
    const QString name = QStringLiteral("zelvo-calendar-") + keyHash();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // A socket's path has room for 107 bytes, and the name takes 39 of them.
    if (QSysInfo::productType() == QLatin1String("windows") || folder.isEmpty() || folder.toUtf8().size() > 64)
        return name;
    return folder + QLatin1Char('/') + name + QStringLiteral(".socket");
}

bool SingleInstance::ForwardToRunning()
{
    lock_ = std::make_unique<QLockFile>(LockPath());
    // Only a lock whose process is gone is stale, however old it is.
    lock_->setStaleLockTime(0);
    // A copy that starts at the same moment may still be making its socket:
    // ask for a few seconds before giving up on it.
    const QDeadlineTimer deadline(5000);
    do {
        if (lock_->tryLock(0))
            return false;
        if (doorbell::Ring(ServerName()))
            return true;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    std::fprintf(stderr, "Calendar: another copy holds %s but does not answer; opening a window of its own.\n",
                 qPrintable(QDir::toNativeSeparators(LockPath())));
    lock_.reset();
    return false;
}

void SingleInstance::Listen(std::function<void()> bringForward)
{
    if (!lock_ || !lock_->isLocked())
        return;
    // The lock is ours, so a name left under it is a crashed copy's.
    QString why;
    if (!doorbell::Listen(this, ServerName(), std::move(bringForward), &why))
        std::fprintf(stderr, "Calendar: later starts cannot reach this one: %s\n", qPrintable(why));
}

} // namespace app
