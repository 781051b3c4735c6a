#pragma once
// The caller-ID server stand-in: desks register their extension ("101") or a store user
// its 050 numbers ("106"), a second desk with an extension already taken gets "999", and a
// command rings a registered extension or number with a "117" packet. Commands come over a
// local socket scoped by the user and the program folder, as the program's own lock is, so
// stand-ins of parallel test folders never take each other's commands.
#include "demo/cid_server/cid_wire.h"
#include "platform/local_message.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace cidserver {

// The words of a command message.
enum Command : quint32 { kRing = 1, kSplit = 2, kJoin = 3 };

// The local name commands reach the stand-in of this program folder under.
QString commandName(const QString& home);
// The program folder of the running stand-ins: VELMOR_HOME, else the current folder.
QString defaultHome();

class CidServer : public QObject {
    Q_OBJECT
public:
    explicit CidServer(QObject* parent = nullptr);
    ~CidServer() override;

    bool listen(quint16 port);
    quint16 port() const;
    // Takes commands under commandName(home).
    bool listenForCommands(const QString& home, QString* error = nullptr);
    // Closes every desk's connection and stops listening.
    void close();

    // Rings the desk registered with this extension or 050 number (the number's digits however
    // grouped): a "117" packet with both numbers. False when nothing is registered under it.
    bool ring(const QString& target, const QString& callingNo, const QString& dialledNo);
    // Writes bytes that are no packet to the desk registered under target (line noise).
    // False when nothing is registered under it.
    bool sendNoise(const QString& target, const QByteArray& bytes);
    // Each packet written in two parts, a moment apart.
    void setSplitPackets(bool on) { split_ = on; }
    // Rings held until the next one, and both written at once.
    void setJoinPackets(bool on);

    // The extensions and the 050 numbers' digits.
    QStringList registered() const { return desks_.keys(); }

signals:
    void deskRegistered(const QString& target);
    void duplicateRefused(const QString& extension);
    void rang(const QString& target);

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Packet& request);
    void send(QTcpSocket* socket, const QByteArray& bytes);
    void command(quint32 word, const QByteArray& data);
    void forget(QTcpSocket* socket);

    QTcpServer* server_;
    LocalMessageServer commands_;
    QHash<QString, QPointer<QTcpSocket>> desks_;   // extension or 050 number -> its desk
    QHash<QTcpSocket*, PacketFramer> streams_;
    bool split_ = false;
    bool join_ = false;
    QPointer<QTcpSocket> heldFor_;
    QByteArray held_;
};

} // namespace cidserver
