/*
 * Accepts connections on the loopback address and passes each one's bytes to serve(), keeping the
 * unread rest as a property of the socket, so it goes when the socket does.
 */
#include "demo/web_server/loopback_server.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {
const char* const kPendingProperty = "pending";
} // namespace

LoopbackServer::LoopbackServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool LoopbackServer::listen(quint16 port) {
    return server_->listen(QHostAddress::LocalHost, port);
}

quint16 LoopbackServer::port() const {
    return server_->serverPort();
}

void LoopbackServer::readFrom(QTcpSocket* socket) {
    QByteArray buffer = socket->property(kPendingProperty).toByteArray() + socket->readAll();
    serve(socket, buffer);
    // Must follow serve(), which has shortened the buffer by then.
    socket->setProperty(kPendingProperty, buffer);
}
