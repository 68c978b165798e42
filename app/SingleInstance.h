// One calendar per user session. The first windowed start holds a lock file
// in the user's runtime folder and answers a doorbell (app/Doorbell.h); a later start
// finds the lock held, asks the running copy to bring its window forward,
// and ends. A lock left by a copy that crashed is taken over.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance();
    ~SingleInstance() override;

    // Before the application object: true when another copy runs and took the
    // request to come forward, so that this start can end. False when this
    // copy is the first (it then holds the lock), and also when a copy holds
    // the lock but does not answer: a second window is better than none.
    bool ForwardToRunning();
    // Once the application object exists: answers later starts by calling
    // bringForward. Does nothing unless this copy holds the lock.
    void Listen(std::function<void()> bringForward);

    // Where the lock lives and the socket's name, for this user and display.
    static QString LockPath();
    static QString ServerName();

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace app
