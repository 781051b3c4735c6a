#pragma once
// Messages between programs of the same user on this machine, in place of WM_COPYDATA to a
// window found by its title: a program listens on a local socket named like its window,
// and each message carries a data word and bytes. Only peers running as the same user are
// spoken to or listened to, since messages may carry the user's secrets.
#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

enum class LocalSendResult {
    NoPeer, // nothing listens under that name: the program is not running
    Sent,
    Failed, // a peer was found but did not take the message, or runs as another user
};

// Sends one message to the program listening under name, waiting at most timeoutMs.
LocalSendResult sendLocalMessage(const QString& name, quint32 dataWord, const QByteArray& data,
                                 int timeoutMs = 2000, QString* error = nullptr);

// The listening side: every whole message from a peer of the same user is emitted.
class LocalMessageServer : public QObject {
    Q_OBJECT
public:
    explicit LocalMessageServer(QObject* parent = nullptr);
    ~LocalMessageServer() override;
    // Takes over the name from a program of the same name that ended without freeing it.
    bool listen(const QString& name);
    QString errorString() const;

signals:
    void messageReceived(quint32 dataWord, const QByteArray& data);

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    QLocalServer* server_;
};

// True when the peer of a connected local socket runs as this process's user.
bool localPeerIsSameUser(const QLocalSocket& socket);
