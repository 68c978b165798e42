// The doorbell a later start rings: a ring is answered and calls the running
// copy back; a socket file left by a crash is taken over; the socket is the
// user's alone; a caller that sends something else, nothing, or hangs up at
// once neither rings nor stops the listener; and a listener that is gone
// answers no ring.
#include "app/Doorbell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Rings from another thread while this one runs the listener's events, as the
// two processes would.
bool ringWhileServing(const QString& name)
{
    auto ring = std::async(std::launch::async, [name] { return app::doorbell::Ring(name); });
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
    ASSERT_TRUE(app::doorbell::Listen(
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
        ASSERT_TRUE(app::doorbell::Listen(&crashed, name, {}, nullptr));
    }
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray file = QFile::encodeName(name);
    std::memcpy(address.sun_path, file.constData(), static_cast<size_t>(file.size()));
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    EXPECT_FALSE(app::doorbell::Ring(name)) << "nobody answers a stale socket";

    QString why;
    ASSERT_TRUE(app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, &why))
        << why.toStdString();
    EXPECT_TRUE(ringWhileServing(name));
    EXPECT_EQ(rings, 1);
}

TEST_F(Doorbell, OnlyTheRequestRings)
{
    ASSERT_TRUE(app::doorbell::Listen(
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
    ASSERT_TRUE(app::doorbell::Listen(
        owner.get(), name, [this] { ++rings; }, nullptr));
    owner.reset();
    EXPECT_FALSE(QFile::exists(name)) << "the socket goes with its owner";
    EXPECT_FALSE(app::doorbell::Ring(name));
    EXPECT_EQ(rings, 0);
}

TEST_F(Doorbell, AListenerThatCannotListenSaysWhy)
{
    QString why;
    const QString longName = folder.filePath(QString(200, QLatin1Char('n')));
    EXPECT_FALSE(app::doorbell::Listen(owner.get(), longName, {}, &why));
    EXPECT_FALSE(why.isEmpty());
    why.clear();
    EXPECT_FALSE(app::doorbell::Listen(owner.get(), QStringLiteral("/no/such/folder/bell"), {}, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(app::doorbell::Ring(QStringLiteral("/no/such/folder/bell")));
}

} // namespace
