// The doorbell a later start rings: a ring is answered and calls the running
// copy back; a socket file left by a crash is taken over; the socket is the
// user's alone; a caller that sends something else, nothing, or hangs up at
// once neither rings nor stops the listener; and a listener that is gone
// answers no ring. A ring gives up at its deadline on a listener that takes no
// calls or says nothing; idle callers are capped and hung up on; a socket or
// a listener of another user is not trusted, and another user's ring is not
// heard (those two as root, acting as "nobody").
#include "app/Doorbell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Rings from another thread while this one runs the listener's events, as the
// two processes would.
bool ringWhileServing(const QString& name)
{
    auto ring = std::async(std::launch::async, [name] {
        return zelvo::app::doorbell::Ring(name, QDeadlineTimer(5000)) == zelvo::app::doorbell::Rang::Answered;
    });
    const QDeadlineTimer deadline(10000);
    while (ring.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ring.get();
}

// A raw caller that sends `bytes` (and then hangs up), answering what came back.
std::string rawCall(const QString& path, const std::string& bytes, bool hangUpAtOnce)
{
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, file.constData(), static_cast<size_t>(file.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return "no connection";
    }
    if (!bytes.empty())
        (void)!::write(fd, bytes.data(), bytes.size());
    if (hangUpAtOnce) {
        ::close(fd);
        return {};
    }
    ::shutdown(fd, SHUT_WR);
    std::string answer;
    char buffer[64];
    for (QDeadlineTimer deadline(5000); !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            answer.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EAGAIN)
            break;
    }
    ::close(fd);
    return answer;
}

sockaddr_un addressOf(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, file.constData(), static_cast<size_t>(file.size()));
    return address;
}

// A connection that does not block the thread that serves the listener: a
// full queue is tried again while the listener's events run.
int connectServing(const QString& path)
{
    const sockaddr_un address = addressOf(path);
    for (QDeadlineTimer deadline(5000); !deadline.hasExpired();) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return fd;
        ::close(fd);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return -1;
}

// Whether the listener hangs up on `fd` within `milliseconds`, its events
// running meanwhile.
bool hungUpWithin(int fd, int milliseconds)
{
    for (QDeadlineTimer deadline(milliseconds); !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        char byte;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN))
            return true;
    }
    return false;
}

// A process of its own, as the user "nobody", running `body` and ending
// with what it returns. Only plain system calls in it: the parent has threads.
constexpr uid_t kNobody = 65534;
template <class Body> pid_t asNobody(Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(90);
        ::_exit(body());
    }
    return child;
}

// Waits for `child` to end, the listener's events running meanwhile.
int exitOf(pid_t child)
{
    int status = 0;
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired();) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -2;
}

class Doorbell : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        name = folder.filePath(QStringLiteral("bell.socket"));
        owner = std::make_unique<QObject>();
    }
    QTemporaryDir folder;
    QString name;
    std::unique_ptr<QObject> owner;
    int rings = 0;
};

TEST_F(Doorbell, ARingIsAnsweredAndCallsTheRunningCopyBack)
{
    QString why;
    ASSERT_TRUE(zelvo::app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, &why))
        << why.toStdString();
    EXPECT_TRUE(ringWhileServing(name));
    EXPECT_TRUE(ringWhileServing(name));
    EXPECT_EQ(rings, 2);
    // Only the user may ring.
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(Doorbell, ASocketLeftByACrashIsTakenOver)
{
    // A crashed copy's socket: a file of the name with nobody behind it.
    {
        QObject crashed;
        ASSERT_TRUE(zelvo::app::doorbell::Listen(&crashed, name, {}, nullptr));
    }
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray file = QFile::encodeName(name);
    std::memcpy(address.sun_path, file.constData(), static_cast<size_t>(file.size()));
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    EXPECT_EQ(zelvo::app::doorbell::Ring(name, QDeadlineTimer(1000)), zelvo::app::doorbell::Rang::NoAnswer)
        << "nobody answers a stale socket";

    QString why;
    ASSERT_TRUE(zelvo::app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, &why))
        << why.toStdString();
    EXPECT_TRUE(ringWhileServing(name));
    EXPECT_EQ(rings, 1);
}

TEST_F(Doorbell, OnlyTheRequestRings)
{
    ASSERT_TRUE(zelvo::app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, nullptr));
    struct Case {
        const char* what;
        std::string bytes;
        bool hangUpAtOnce;
    };
    const Case cases[] = {
        {"another line", "lower\n", false},
        {"a request without its end of line", "raise", false},
        {"a line longer than any request", std::string(4096, 'x'), false},
        {"nothing at all", "", false},
        {"a request and an immediate hang-up", "raise\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = rings;
        const std::string answer = rawCall(name, c.bytes, c.hangUpAtOnce);
        if (!c.hangUpAtOnce) {
            EXPECT_EQ(answer, "") << "only a request is answered";
            EXPECT_EQ(rings, before);
        }
        // Whatever a caller did, the next ring is answered.
        EXPECT_TRUE(ringWhileServing(name));
    }
}

TEST_F(Doorbell, NoRingIsAnsweredOnceTheOwnerIsGone)
{
    ASSERT_TRUE(zelvo::app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, nullptr));
    owner.reset();
    EXPECT_FALSE(QFile::exists(name)) << "the socket goes with its owner";
    EXPECT_EQ(zelvo::app::doorbell::Ring(name, QDeadlineTimer(1000)), zelvo::app::doorbell::Rang::NoAnswer);
    EXPECT_EQ(rings, 0);
}

TEST_F(Doorbell, AListenerThatCannotListenSaysWhy)
{
    QString why;
    const QString longName = folder.filePath(QString(200, QLatin1Char('n')));
    EXPECT_FALSE(zelvo::app::doorbell::Listen(owner.get(), longName, {}, &why));
    EXPECT_FALSE(why.isEmpty());
    why.clear();
    EXPECT_FALSE(zelvo::app::doorbell::Listen(owner.get(), QStringLiteral("/no/such/folder/bell"), {}, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(zelvo::app::doorbell::Ring(QStringLiteral("/no/such/folder/bell"), QDeadlineTimer(1000)),
              zelvo::app::doorbell::Rang::NoAnswer);
    // A bare name would be a guessable file in a shared folder: neither side takes one.
    EXPECT_FALSE(zelvo::app::doorbell::Listen(owner.get(), QStringLiteral("bell"), {}, &why));
    EXPECT_EQ(zelvo::app::doorbell::Ring(QStringLiteral("bell"), QDeadlineTimer(1000)),
              zelvo::app::doorbell::Rang::NoAnswer);
}

TEST_F(Doorbell, ARingGivesUpAtItsDeadline)
{
    struct Case {
        const char* what;
        bool queueFull;
    };
    const Case cases[] = {
        {"a listener that takes no calls, its queue full (a stopped copy)", true},
        {"a listener whose queue takes the call and that never answers", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(QFile::encodeName(name).constData());
        const sockaddr_un address = addressOf(name);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener, 0), 0);
        std::vector<int> queued;
        for (int i = 0; c.queueFull && i < 64; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                EXPECT_EQ(errno, EAGAIN);
                ::close(fd);
                break;
            }
            queued.push_back(fd);
        }
        auto ring =
            std::async(std::launch::async, [this] { return zelvo::app::doorbell::Ring(name, QDeadlineTimer(300)); });
        // Far beyond the deadline: a ring still waiting then would wait for ever.
        const bool returned = ring.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        EXPECT_TRUE(returned) << "the ring hangs";
        // Gone, the listener lets a hanging ring go, so that the test ends.
        for (int fd : queued)
            ::close(fd);
        ::close(listener);
        if (returned) {
            EXPECT_EQ(ring.get(), zelvo::app::doorbell::Rang::NoAnswer);
        }
    }
}

TEST_F(Doorbell, IdleCallersAreCappedAndHungUpOn)
{
    ASSERT_TRUE(zelvo::app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, nullptr));
    std::vector<int> idle;
    for (int i = 0; i < zelvo::app::doorbell::kMostCallers; ++i) {
        idle.push_back(connectServing(name));
        ASSERT_GE(idle.back(), 0);
    }
    EXPECT_FALSE(hungUpWithin(idle.front(), 200)) << "a caller is heard out for a while";
    // One caller too many is hung up on at once, well before the idle ones
    // time out; a ring among them is refused too, and says so at once.
    const int extra = connectServing(name);
    ASSERT_GE(extra, 0);
    EXPECT_TRUE(hungUpWithin(extra, zelvo::app::doorbell::kCallerMilliseconds / 2));
    ::close(extra);
    EXPECT_FALSE(ringWhileServing(name));
    // The idle callers are hung up on, and the bell answers again.
    for (int fd : idle) {
        EXPECT_TRUE(hungUpWithin(fd, zelvo::app::doorbell::kCallerMilliseconds + 3000));
        ::close(fd);
    }
    EXPECT_TRUE(ringWhileServing(name));
    EXPECT_EQ(rings, 1);
}

TEST_F(Doorbell, ALinkToTheSocketIsNotTrusted)
{
    ASSERT_TRUE(zelvo::app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, nullptr));
    const QString link = folder.filePath(QStringLiteral("link.socket"));
    ASSERT_EQ(::symlink(QFile::encodeName(name).constData(), QFile::encodeName(link).constData()), 0);
    QString why;
    EXPECT_EQ(zelvo::app::doorbell::Ring(link, QDeadlineTimer(1000), &why), zelvo::app::doorbell::Rang::NotOurs);
    EXPECT_TRUE(why.contains(QStringLiteral("not a socket"))) << why.toStdString();
    EXPECT_EQ(rings, 0);
}

TEST_F(Doorbell, AnotherUsersSocketOrListenerIsNotTrusted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    // The socket file is another user's, though the one listening is ours.
    ASSERT_TRUE(zelvo::app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, nullptr));
    ASSERT_EQ(::lchown(QFile::encodeName(name).constData(), kNobody, kNobody), 0);
    QString why;
    EXPECT_EQ(zelvo::app::doorbell::Ring(name, QDeadlineTimer(1000), &why), zelvo::app::doorbell::Rang::NotOurs);
    EXPECT_TRUE(why.contains(QStringLiteral("belongs to user 65534"))) << why.toStdString();
    EXPECT_EQ(rings, 0);
    owner.reset();

    // The file is ours, but another user listens on it and answers every ring.
    ::unlink(QFile::encodeName(name).constData());
    const sockaddr_un address = addressOf(name);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t impostor = asNobody([listener, ready] {
        if (::listen(listener, 8) != 0)
            return 91;
        (void)!::write(ready[1], "!", 1);
        for (;;) {
            const int caller = ::accept(listener, nullptr, nullptr);
            if (caller < 0)
                return 92;
            (void)!::write(caller, "ok\n", 3);
            ::close(caller);
        }
    });
    ASSERT_GT(impostor, 0);
    ::close(listener);
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    why.clear();
    EXPECT_EQ(zelvo::app::doorbell::Ring(name, QDeadlineTimer(3000), &why), zelvo::app::doorbell::Rang::NotOurs);
    EXPECT_TRUE(why.contains(QStringLiteral("runs as user 65534"))) << why.toStdString();
    ::kill(impostor, SIGKILL);
    ::waitpid(impostor, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(Doorbell, AnotherUsersRingIsNotHeard)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    ASSERT_TRUE(zelvo::app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, nullptr));
    // Opened up so that the other user can reach the socket at all.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0666), 0);
    const sockaddr_un address = addressOf(name);
    // 0: answered; 1: hung up on without an answer; 2: no connection.
    const pid_t stranger = asNobody([address] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return 2;
        // The listener may have hung up already: a write must not end the child with SIGPIPE.
        (void)!::send(fd, "raise\n", 6, MSG_NOSIGNAL);
        pollfd ready{fd, POLLIN, 0};
        char answer[8] = {};
        if (::poll(&ready, 1, 5000) <= 0 || ::read(fd, answer, sizeof answer) <= 0)
            return 1;
        return std::strncmp(answer, "ok\n", 3) == 0 ? 0 : 1;
    });
    ASSERT_GT(stranger, 0);
    EXPECT_EQ(exitOf(stranger), 1);
    EXPECT_EQ(rings, 0);
    EXPECT_TRUE(ringWhileServing(name)) << "the user's own ring is still heard";
    EXPECT_EQ(rings, 1);
}

} // namespace
