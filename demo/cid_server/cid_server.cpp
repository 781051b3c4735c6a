/*
 * Accepts desk connections on the local machine, records which socket stands behind each extension
 * or 050 number, and writes ring packets to that socket on request. Incoming bytes pass through
 * one framer per socket, and the registrations among the packets fill the desk table that ring()
 * looks up, so a desk has to register before it can be rung. Rings come by direct call or as
 * command messages. Two switches change only how packets are written: in two parts, or two rings
 * together.
 */
#include "demo/cid_server/cid_server.h"

#include "demo/stand_in.h"

#include "platform/user_scope.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

namespace cidserver {

namespace {

constexpr int kSplitAt = 40;
constexpr int kSplitPauseMs = 30;

// A 050 number is kept grouped as it was entered ("0505-300-1000") and shown grouped otherwise
// ("050-5300-1000"): the desk holding it is found by its digits. An extension stays as it is.
QString deskKey(const QString& target) {
    // Up to four characters counts as an extension, the same limit ring() uses to fill the
    // extension column. Longer targets are reduced to digits, so "0505-300-1000" and
    // "050-5300-1000" both give "05053001000".
    if (target.size() <= 4)
        return target;
    QString digits;
    for (const QChar c : target)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

} // namespace

QString commandName(const QString& home) {
    return QStringLiteral("velmor-cid-") + userFolderHash(home);
}

QString defaultHome() { return standInHome(); }

CidServer::CidServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &CidServer::accept);
    connect(&commands_, &LocalMessageServer::messageReceived, this, &CidServer::command);
}

CidServer::~CidServer() { close(); }

bool CidServer::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

quint16 CidServer::port() const { return server_->serverPort(); }

bool CidServer::listenForCommands(const QString& home, QString* error) {
    if (commands_.listen(commandName(home)))
        return true;
    if (error)
        *error = commands_.errorString();
    return false;
}

void CidServer::close() {
    server_->close();
    const QList<QTcpSocket*> sockets = streams_.keys();
    streams_.clear();
    desks_.clear();
    for (QTcpSocket* socket : sockets) {
        // Dropped before abort(), which would otherwise emit disconnected and run the handler from
        // accept() on a socket already being torn down here. With that handler gone, the
        // deleteLater() below has to be done here.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void CidServer::accept() {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        streams_.insert(socket, PacketFramer());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
    }
}

void CidServer::forget(QTcpSocket* socket) {
    streams_.remove(socket);
    // The whole table is walked because one socket may hold several 050 numbers. Entries whose
    // socket has already been destroyed read as null and go too.
    for (auto it = desks_.begin(); it != desks_.end();)
        it = it.value() == socket || !it.value() ? desks_.erase(it) : std::next(it);
}

void CidServer::readFrom(QTcpSocket* socket) {
    auto stream = streams_.find(socket);
    if (stream == streams_.end())
        return;
    for (const QByteArray& bytes : stream->take(socket->readAll())) {
        const Packet request = readPacket(bytes);
        if (request.code == QLatin1String("101"))
            answer(socket, request);
    }
}

// A desk registers its extension; a store user's program registers each 050 number.
void CidServer::answer(QTcpSocket* socket, const Packet& request) {
    // An empty extension column marks a 050 registration, whose number travels in the calling
    // column.
    const bool number050 = request.extension.isEmpty();
    const QString target = number050 ? request.calling : request.extension;
    Packet reply = request;
    const QPointer<QTcpSocket> holder = desks_.value(deskKey(target));
    // Only an extension held by another live socket is refused. The same desk may register again,
    // and a 050 number simply passes to the latest socket that registers it.
    if (!number050 && holder && holder != socket) {
        reply.code = QStringLiteral("999");
        send(socket, packetBytes(reply));
        emit duplicateRefused(target);
        return;
    }
    if (!target.isEmpty())
        desks_.insert(deskKey(target), socket);
    reply.code = number050 ? QStringLiteral("106") : QStringLiteral("101");
    reply.result = QStringLiteral("00");
    send(socket, packetBytes(reply));
    emit deskRegistered(target);
}

bool CidServer::ring(const QString& target, const QString& callingNo, const QString& dialledNo) {
    QTcpSocket* socket = desks_.value(deskKey(target));
    if (!socket)
        return false;
    Packet f;
    f.code = QStringLiteral("117");
    f.flag = QStringLiteral("0000");
    f.dialled = dialledNo;
    f.extension = target.size() <= 4 ? target : QString();
    f.result = QStringLiteral("00");
    f.calling = callingNo;
    const QByteArray packet = packetBytes(f);
    // With joining on, the first ring is only kept. The next one for the same desk goes out behind
    // it in a single write of 2 x 93 = 186 bytes, while a ring for another desk is sent at once
    // and leaves the kept one waiting.
    if (join_ && held_.isEmpty()) {
        held_ = packet;
        heldFor_ = socket;
    } else if (join_ && heldFor_ == socket) {
        send(socket, std::exchange(held_, QByteArray()) + packet);
    } else {
        send(socket, packet);
    }
    emit rang(target);
    return true;
}

bool CidServer::sendNoise(const QString& target, const QByteArray& bytes) {
    QTcpSocket* socket = desks_.value(deskKey(target));
    if (!socket)
        return false;
    socket->write(bytes);
    return true;
}

void CidServer::setJoinPackets(bool on) {
    join_ = on;
    // Switching off sends a ring still waiting for its partner, provided its desk is still
    // connected.
    if (!on && heldFor_ && !held_.isEmpty())
        send(heldFor_, std::exchange(held_, QByteArray()));
    held_.clear();
}

void CidServer::send(QTcpSocket* socket, const QByteArray& bytes) {
    // A 93-byte packet goes out as 40 bytes and then 53. Anything of 40 bytes or less is written
    // whole even with splitting on.
    if (!split_ || bytes.size() <= kSplitAt) {
        socket->write(bytes);
        socket->flush();
        return;
    }
    socket->write(bytes.left(kSplitAt));
    socket->flush();
    // The desk may disconnect during the pause; the guarded pointer then reads null and the rest
    // is dropped.
    const QPointer<QTcpSocket> guarded = socket;
    const QByteArray rest = bytes.mid(kSplitAt);
    QTimer::singleShot(kSplitPauseMs, this, [guarded, rest] {
        if (guarded) {
            guarded->write(rest);
            guarded->flush();
        }
    });
}

// Ring: "target\tcalling\tdialled"; split and join: "1" or "0".
void CidServer::command(quint32 word, const QByteArray& data) {
    const QString text = QString::fromUtf8(data);
    switch (word) {
    case kRing: {
        // value() gives an empty string for a missing part, so a short command rings with blank
        // numbers.
        const QStringList parts = text.split(QLatin1Char('\t'));
        // The command that asked cannot be answered; whoever runs the stand-in sees it here.
        if (!ring(parts.value(0), parts.value(1), parts.value(2)))
            QTextStream(stderr) << "velmor-cid-server: no desk registered under " << parts.value(0) << Qt::endl;
        break;
    }
    case kSplit: setSplitPackets(text == QLatin1String("1")); break;
    case kJoin: setJoinPackets(text == QLatin1String("1")); break;
    default: break;
    }
}

} // namespace cidserver
