#include "app/Doorbell.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

// A Unix socket of the plain kind: the two short lines that pass through it
// do not need Qt Network, whose libraries (and Kerberos' behind them) every
// start would otherwise load.
namespace app::doorbell {

namespace {

constexpr char kRequest[] = "raise\n";
constexpr char kAnswer[] = "ok\n";
constexpr int kLongest = 16; // a line longer than any request is not one

// A bare name lives in the temporary folder, as a local socket's would.
QByteArray socketPath(const QString& name)
{
    const QString path = QDir::isAbsolutePath(name) ? name : QDir::tempPath() + QLatin1Char('/') + name;
    return QFile::encodeName(path);
}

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
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Reads until a whole line (or kLongest bytes, or the end) has come, waiting
// at most `milliseconds` in all.
QByteArray readLine(int fd, int milliseconds)
{
    QByteArray line;
    char buffer[kLongest];
    while (line.size() < kLongest && !line.endsWith('\n')) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, milliseconds) <= 0)
            break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<int>(n));
    }
    return line;
}

// One caller's connection: its line is read as it comes, without ever
// blocking the window, and answered once.
class Caller : public QObject {
public:
    Caller(QObject* parent, int fd, const std::function<void()>& answer)
        : QObject(parent), fd_(fd), answer_(answer), notifier_(fd, QSocketNotifier::Read, this)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { readSome(); });
    }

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
        notifier_.setEnabled(false);
        if (line_ == kRequest) {
            if (answer_)
                answer_();
            // A caller that hung up must not end the program with SIGPIPE.
            (void)!::send(fd_.get(), kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        }
        deleteLater();
    }

    Fd fd_;
    std::function<void()> answer_;
    QSocketNotifier notifier_;
    QByteArray line_;
};

// The listening socket, closed and its file removed with its owner.
class Server : public QObject {
public:
    Server(QObject* owner, int fd, QByteArray path, std::function<void()> answer)
        : QObject(owner), fd_(fd), path_(std::move(path)), answer_(std::move(answer)),
          notifier_(fd, QSocketNotifier::Read, this)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { acceptAll(); });
    }
    ~Server() override { ::unlink(path_.constData()); }

private:
    void acceptAll()
    {
        for (;;) {
            const int caller = ::accept4(fd_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (caller < 0)
                return;
            new Caller(this, caller, answer_);
        }
    }

    Fd fd_;
    QByteArray path_;
    std::function<void()> answer_;
    QSocketNotifier notifier_;
};

} // namespace

bool Ring(const QString& name)
{
    sockaddr_un address;
    if (!fillAddress(socketPath(name), &address))
        return false;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0 || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    if (::send(fd.get(), kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof kRequest - 1))
        return false;
    return readLine(fd.get(), 3000) == kAnswer;
}

bool Listen(QObject* owner, const QString& name, std::function<void()> answer, QString* why)
{
    const auto fail = [why](const char* what) {
        if (why)
            *why =
                QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    const QByteArray path = socketPath(name);
    sockaddr_un address;
    if (!fillAddress(path, &address)) {
        errno = ENAMETOOLONG;
        return fail("socket path");
    }
    // The socket is made in a folder only this user can enter and given the
    // user's rights alone before it takes its name, so that no other user can
    // ring in between, even in a shared temporary folder.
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

} // namespace app::doorbell
