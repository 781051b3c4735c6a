#pragma once
// The stand-in photo-upload server: takes one picture per message and files it where the
// web stand-in serves it.
#include "demo/web_server/loopback_server.h"

#include <QByteArray>
#include <QString>
#include <functional>

class PhotoUploadServer : public LoopbackServer {
    Q_OBJECT
public:
    explicit PhotoUploadServer(QString imagesRoot, QObject* parent = nullptr);

    // Told of each picture filed: its kind ("0" rider, "1" store, "2" goods) and its code.
    using StoredHandler = std::function<void(char kind, const QString& code)>;
    void setStoredHandler(StoredHandler handler) { stored_ = std::move(handler); }

    // A reply as the client reads it: the byte count of what follows as seven digits,
    // the result code, the message.
    static QByteArray reply(char code, const QString& message);

private:
    void serve(QTcpSocket* socket, QByteArray& buffer) override;
    // The reply to one complete message.
    QByteArray store(char kind, const QString& fileName, const QByteArray& picture) const;

    QString imagesRoot_;
    StoredHandler stored_;
};
