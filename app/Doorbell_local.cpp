#include "app/Doorbell.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace app::doorbell {

namespace {
constexpr char kRequest[] = "raise\n";
constexpr char kAnswer[] = "ok\n";
} // namespace

bool Ring(const QString& name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(500))
        return false;
    socket.write(kRequest);
    return socket.waitForBytesWritten(2000) && socket.waitForReadyRead(3000) && socket.readAll() == kAnswer;
}

bool Listen(QObject* owner, const QString& name, std::function<void()> answer, QString* why)
{
    auto* server = new QLocalServer(owner);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        if (why)
            *why = server->errorString();
        delete server;
        return false;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, answer = std::move(answer)] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, answer] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == kRequest) {
                    if (answer)
                        answer();
                    socket->write(kAnswer);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

} // namespace app::doorbell
