#pragma once
// A stand-in's listening socket on 127.0.0.1: hands each connection's bytes, with what the
// connection left over last time, to the stand-in, and keeps what it did not take.
#include <QByteArray>
#include <QObject>

class QTcpServer;
class QTcpSocket;

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    explicit LoopbackServer(QObject* parent = nullptr);
    bool listen(quint16 port);
    quint16 port() const;

protected:
    // Takes whole messages off the front of buffer and answers them on socket.
    virtual void serve(QTcpSocket* socket, QByteArray& buffer) = 0;

private:
    void readFrom(QTcpSocket* socket);

    QTcpServer* server_;
};
