// The lock that makes one copy of the calendar the running one for a user's
// session, with a file for each platform: a lock file beside the doorbell's
// socket on Linux (InstanceLock_qt.cpp: QLockFile alone), a named mutex in
// the session's namespace on Windows (InstanceLock_win.cpp), which the system
// hands on when its holder dies, so that a reused process number cannot keep it.
#pragma once

#include <QString>

#include <memory>

namespace zelvo::app {

class InstanceLock {
public:
    // `path` is the lock file's, where the platform keeps one.
    explicit InstanceLock(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this copy holds the lock, taking it if it is free or its
    // holder is gone; false while a live copy holds it.
    bool tryLock();
    bool isLocked() const;
    // What the lock is, for a message: the file's path, or the mutex's name.
    QString name() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zelvo::app