#pragma once
// The stand-in web and image server: pictures under "/images/", the notice pages and the
// notice login "programs/loginExec.asp".
#include "demo/web_server/http_message.h"
#include "demo/web_server/loopback_server.h"

#include <QHash>
#include <QString>
#include <functional>

// Whether the notice login lets an id in with a password.
using NoticeAccounts = std::function<bool(const QString& id, const QString& password)>;

// Demo accounts of the notice pages, one "id:password" a line; "#" starts a comment.
QHash<QString, QString> readDemoAccounts(const QString& file, QString* error);
// The accounts of such a list.
NoticeAccounts listedAccounts(QHash<QString, QString> accounts);

class WebServer : public LoopbackServer {
    Q_OBJECT
public:
    WebServer(QString imagesRoot, NoticeAccounts accounts, QObject* parent = nullptr);
    // Answers one request; the network side only frames it.
    HttpResponse answer(const HttpRequest& request);

private:
    void serve(QTcpSocket* socket, QByteArray& buffer) override;
    HttpResponse image(const HttpRequest& request) const;
    HttpResponse login(const HttpRequest& request);
    HttpResponse notice(const HttpRequest& request) const;
    HttpResponse mapPage(const HttpRequest& request) const;
    QString sessionUser(const HttpRequest& request) const;

    QString imagesRoot_;
    NoticeAccounts accounts_;
    QHash<QByteArray, QString> sessions_; // session token -> user id
};
