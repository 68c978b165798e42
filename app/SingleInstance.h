// One calendar per user session. The first windowed start holds a lock
// (app/InstanceLock.h: a file in a folder of the user's alone, or on Windows a
// named mutex) and answers a doorbell (app/Doorbell.h); a
// later start finds the lock held, asks the running copy to bring its window
// forward, and ends. A lock left by a copy that crashed is taken over.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zelvo::app {

class InstanceLock;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance();
    ~SingleInstance() override;

    // Before the application object: true when another copy runs and took the
    // request to come forward, so that this start can end. False when this
    // copy is the first (it then holds the lock), and also when a copy holds
    // the lock but does not answer within 5 s, or when the lock, the socket or
    // the one answering is not this user's: a second window is better than
    // none. Says on stderr why it opens a window beside a running copy.
    bool ForwardToRunning();
    // Once the application object exists: answers later starts by calling
    // bringForward. Does nothing unless this copy holds the lock.
    void Listen(std::function<void()> bringForward);

    // A folder for the lock and the socket, or why there is none.
    struct Folder {
        QString path;
        QString why;
    };
    // `runtime` ($XDG_RUNTIME_DIR) when it is the user's alone and the socket's
    // path fits in it; else `cacheBase`'s zelvo-calendar folder, made with the
    // user's rights alone when missing and refused when it is wider or
    // another's; else none, with the reasons.
    static Folder ChooseFolder(const QString& runtime, const QString& cacheBase);
    // The same from the environment: $XDG_RUNTIME_DIR, and $XDG_CACHE_HOME or ~/.cache.
    static Folder PrivateFolder();
    // Why `path` is not a folder of this user's alone, or empty when it is: a
    // folder (not a link to one) the user owns, with no rights for others.
    static QString NotPrivate(const QString& path);

    // The lock and the socket in `folder`, for this display.
    static QString LockPath(const QString& folder);
    static QString ServerName(const QString& folder);

private:
    std::unique_ptr<InstanceLock> lock_;
    QString folder_;
};

} // namespace zelvo::app