/*
 * Carries framed messages between programs over local sockets. The sender connects, checks the
 * peer's user, writes one frame and disconnects. The server checks each new connection the same
 * way, then cuts the incoming stream back into messages and emits them. Both ends rely on the same
 * eight-byte header, so a change to it must be made in frame and readFrom together.
 */
#include "platform/local_message.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// A message is its data word and its size, each four bytes big-endian, then the bytes.
constexpr int kHeaderBytes = 8;
// Larger claims come from something that is not a peer of ours.
constexpr quint32 kMaxMessageBytes = 1 << 20;

QByteArray frame(quint32 dataWord, const QByteArray& data) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    // Five bytes sent with data word 7 become 00000007 00000005 and the five bytes, 13 in all.
    out << dataWord << quint32(data.size());
    bytes.append(data);
    return bytes;
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

// On Linux the kernel supplies the peer's user id, so the peer does not state it itself. A failed
// query counts as a different user.
bool localPeerIsSameUser(const QLocalSocket& socket) {
#ifdef Q_OS_LINUX
    struct ucred peer {};
    socklen_t size = sizeof(peer);
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == geteuid();
#else
    // Elsewhere the socket's own access rights keep other users out.
    return socket.state() == QLocalSocket::ConnectedState;
#endif
}

LocalSendResult sendLocalMessage(const QString& name, quint32 dataWord, const QByteArray& data, int timeoutMs,
                                 QString* error) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) {
        const auto reason = socket.error();
        setError(error, socket.errorString());
        // A name left behind by a program that ended refuses the connection.
        if (reason == QLocalSocket::ServerNotFoundError || reason == QLocalSocket::ConnectionRefusedError)
            return LocalSendResult::NoPeer;
        return LocalSendResult::Failed;
    }
    // Checked before the first write, so no part of the message reaches a program of another user.
    if (!localPeerIsSameUser(socket)) {
        setError(error, QStringLiteral("the program listening as %1 runs as another user").arg(name));
        socket.abort();
        return LocalSendResult::Failed;
    }
    const QByteArray bytes = frame(dataWord, data);
    if (socket.write(bytes) != bytes.size()) {
        setError(error, socket.errorString());
        return LocalSendResult::Failed;
    }
    // write only queues the bytes, so they are pushed out here before disconnecting. timeoutMs
    // limits each single wait, not the whole loop.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs)) {
            setError(error, socket.errorString());
            return LocalSendResult::Failed;
        }
    }
    socket.disconnectFromServer();
    return LocalSendResult::Sent;
}

LocalMessageServer::LocalMessageServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &LocalMessageServer::accept);
}

LocalMessageServer::~LocalMessageServer() = default;

bool LocalMessageServer::listen(const QString& name) {
    // On Unix a socket file left by a program that crashed would make listen fail.
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

QString LocalMessageServer::errorString() const {
    return server_->errorString();
}

void LocalMessageServer::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Connected before the user check so that a rejected socket, which abort disconnects, is
        // freed too.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!localPeerIsSameUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Bytes may have arrived before readyRead was connected, and no signal would follow for
        // those.
        readFrom(socket);
    }
}

void LocalMessageServer::readFrom(QLocalSocket* socket) {
    while (socket->bytesAvailable() >= kHeaderBytes) {
        // Peeking leaves the header in the socket, so a message that is still incomplete is
        // examined again from its start at the next readyRead.
        QByteArray header = socket->peek(kHeaderBytes);
        QDataStream in(header);
        in.setByteOrder(QDataStream::BigEndian);
        quint32 dataWord = 0;
        quint32 size = 0;
        in >> dataWord >> size;
        // Refused on the header alone, before waiting for the claimed bytes to pile up. The limit
        // is 1048576 bytes, and a message of exactly that size still passes.
        if (size > kMaxMessageBytes) {
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < kHeaderBytes + qint64(size))
            return;
        socket->skip(kHeaderBytes);
        const QByteArray data = socket->read(size);
        // The loop goes on because one arrival can hold several messages.
        emit messageReceived(dataWord, data);
    }
}
