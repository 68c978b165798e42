#include "app/Doorbell.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

// A Unix socket of the plain kind: the two short lines that pass through it
// do not need Qt Network, whose libraries (and Kerberos' behind them) every
// start would otherwise load.
namespace zelvo::app::doorbell {

namespace {

constexpr char kRequest[] = "raise\n";
constexpr char kAnswer[] = "ok\n";
constexpr int kLongest = 16; // a line longer than any request is not one
// Accepted in one go before the window's other events get their turn.
constexpr int kAcceptsAtOnce = 64;
// How long the listener rests when the process is out of files, instead of
// being woken again at once by the caller it cannot take.
constexpr int kOutOfFilesRestMs = 250;

bool fillAddress(const QByteArray& path, sockaddr_un* address)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= static_cast<int>(sizeof address->sun_path))
        return false;
    std::memcpy(address->sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset()
    {
        if (fd_ >= 0)
            ::close(std::exchange(fd_, -1));
    }

private:
    int fd_;
};

// The user on the other end of a connected socket, or -1 when unknown.
long peerUid(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return -1;
    return static_cast<long>(peer.uid);
}

// Waits until `fd` is ready for `events` or the deadline has passed.
bool waitFor(int fd, short events, QDeadlineTimer deadline)
{
    for (;;) {
        pollfd ready{fd, events, 0};
        const qint64 left = deadline.remainingTime(); // -1: no deadline
        const int n = ::poll(&ready, 1, left < 0 ? -1 : static_cast<int>(qMin<qint64>(left, 1 << 30)));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// Reads until a whole line (or kLongest bytes, or the end) has come, or the
// deadline has passed.
QByteArray readLine(int fd, QDeadlineTimer deadline)
{
    QByteArray line;
    char buffer[kLongest];
    while (line.size() < kLongest && !line.endsWith('\n') && waitFor(fd, POLLIN, deadline)) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            break;
        line.append(buffer, static_cast<int>(n));
    }
    return line;
}

// One caller's connection: its line is read as it comes, without ever
// blocking the window, and answered once. A caller that says nothing is hung
// up on after kCallerMilliseconds. `open` counts the callers being heard.
class Caller : public QObject {
public:
    Caller(QObject* parent, int fd, const std::function<void()>& answer, std::shared_ptr<int> open)
        : QObject(parent), fd_(fd), answer_(answer), notifier_(fd, QSocketNotifier::Read, this), open_(std::move(open))
    {
        ++*open_;
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { readSome(); });
        QTimer::singleShot(kCallerMilliseconds, this, [this] { hangUp(); });
    }
    ~Caller() override
    {
        if (fd_.get() >= 0)
            --*open_;
    }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

private:
    void readSome()
    {
        char buffer[kLongest];
        const ssize_t n = ::read(fd_.get(), buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n > 0)
            line_.append(buffer, static_cast<int>(n));
        if (n > 0 && line_.size() < kLongest && !line_.endsWith('\n'))
            return;
        if (line_ == kRequest) {
            if (answer_)
                answer_();
            // A caller that hung up must not end the program with SIGPIPE.
            (void)!::send(fd_.get(), kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        }
        hangUp();
    }

    // The file is given back at once; the object goes with the event loop.
    void hangUp()
    {
        if (fd_.get() < 0)
            return;
        notifier_.setEnabled(false);
        fd_.reset();
        --*open_;
        deleteLater();
    }

    Fd fd_;
    std::function<void()> answer_;
    QSocketNotifier notifier_;
    std::shared_ptr<int> open_;
    QByteArray line_;
};

// The listening socket, closed and its file removed with its owner.
class Server : public QObject {
public:
    Server(QObject* owner, int fd, QByteArray path, std::function<void()> answer)
        : QObject(owner), fd_(fd), path_(std::move(path)), answer_(std::move(answer)),
          notifier_(fd, QSocketNotifier::Read, this)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { acceptSome(); });
    }
    ~Server() override { ::unlink(path_.constData()); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

private:
    void acceptSome()
    {
        for (int i = 0; i < kAcceptsAtOnce; ++i) {
            Fd caller(::accept4(fd_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (caller.get() < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                // The socket stays readable while a caller waits that cannot
                // be taken: without a rest the window would spin on it.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    notifier_.setEnabled(false);
                    QTimer::singleShot(kOutOfFilesRestMs, this, [this] { notifier_.setEnabled(true); });
                }
                return;
            }
            // Another user (root included) is not heard, and a flood beyond
            // kMostCallers is hung up on at once.
            if (peerUid(caller.get()) != static_cast<long>(::geteuid()) || *open_ >= kMostCallers)
                continue;
            new Caller(this, caller.release(), answer_, open_);
        }
    }

    Fd fd_;
    QByteArray path_;
    std::function<void()> answer_;
    QSocketNotifier notifier_;
    std::shared_ptr<int> open_ = std::make_shared<int>(0);
};

} // namespace

Rang Ring(const QString& name, QDeadlineTimer deadline, QString* why)
{
    const auto notOurs = [why](const QString& reason) {
        if (why)
            *why = reason;
        return Rang::NotOurs;
    };
    // Only a path the caller chose: a bare name would be a guessable file in
    // a folder every user shares.
    if (!QDir::isAbsolutePath(name))
        return Rang::NoAnswer;
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address;
    if (!fillAddress(path, &address))
        return Rang::NoAnswer;
    // The file itself, not what a link points to, must be this user's socket.
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return Rang::NoAnswer;
    if (!S_ISSOCK(status.st_mode))
        return notOurs(QStringLiteral("%1 is not a socket").arg(name));
    if (status.st_uid != ::geteuid())
        return notOurs(QStringLiteral("%1 belongs to user %2").arg(name).arg(status.st_uid));

    // Not blocking: a running copy that is frozen with its queue full would
    // hold a blocking connect for ever. A full queue fails at once (EAGAIN).
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return Rang::NoAnswer;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS || !waitFor(fd.get(), POLLOUT, deadline))
            return Rang::NoAnswer;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return Rang::NoAnswer;
    }
    // The one listening, as the kernel knows it: a socket file can be renamed
    // into place by whoever made it.
    if (const long uid = peerUid(fd.get()); uid != static_cast<long>(::geteuid()))
        return notOurs(QStringLiteral("the copy listening on %1 runs as user %2").arg(name).arg(uid));
    if (!waitFor(fd.get(), POLLOUT, deadline) ||
        ::send(fd.get(), kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof kRequest - 1))
        return Rang::NoAnswer;
    return readLine(fd.get(), deadline) == kAnswer ? Rang::Answered : Rang::NoAnswer;
}

bool Listen(QObject* owner, const QString& name, std::function<void()> answer, QString* why)
{
    const auto fail = [why](const char* what) {
        if (why)
            *why =
                QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    if (!QDir::isAbsolutePath(name)) {
        errno = EINVAL;
        return fail("socket path is not absolute");
    }
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address;
    if (!fillAddress(path, &address)) {
        errno = ENAMETOOLONG;
        return fail("socket path");
    }
    // The socket is made in a folder only this user can enter and given the
    // user's rights alone before it takes its name, so that no other user can
    // ring in between.
    const int slash = path.lastIndexOf('/');
    QByteArray folder = path.left(slash + 1) + ".zelvo-XXXXXX"; // shorter than the name it stands in for
    if (!::mkdtemp(folder.data()))
        return fail("socket folder");
    const QByteArray staging = folder + "/s";
    sockaddr_un stagingAddress;
    const bool staged = fillAddress(staging, &stagingAddress);
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // A socket left by a crashed copy is replaced: the caller holds the lock.
    const bool ok = staged && fd.get() >= 0 &&
                    ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&stagingAddress), sizeof stagingAddress) == 0 &&
                    ::chmod(staging.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd.get(), 8) == 0 &&
                    ::rename(staging.constData(), path.constData()) == 0;
    const int error = errno;
    ::unlink(staging.constData());
    ::rmdir(folder.constData());
    if (!ok) {
        errno = staged ? error : ENAMETOOLONG;
        return fail("listening socket");
    }
    new Server(owner, fd.release(), path, std::move(answer));
    return true;
}

} // namespace zelvo::app::doorbell