#pragma once
// What the request helper needs of the server link: the one request routine.
#include <QString>
#include <QStringList>

class RequestSender {
public:
    virtual ~RequestSender() = default;
    virtual bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                             int timeoutMs) = 0;
    // False while the link must not be written to; the request helper then sends nothing.
    virtual bool canSend() const { return true; }
};

RequestSender* requestSender();
void setRequestSender(RequestSender* sender);

// Values that must never reach a dump or trace line while a request is built and sent.
class SecretScope {
public:
    explicit SecretScope(const QStringList& secrets);
    ~SecretScope();
    SecretScope(const SecretScope&) = delete;
    SecretScope& operator=(const SecretScope&) = delete;

private:
    QStringList previous_;
};
// The text with every current secret (plain and XML-escaped) replaced by "****".
QString maskSecrets(const QString& text);
