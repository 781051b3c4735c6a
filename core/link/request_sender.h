#pragma once
// What the request helper needs of the server link: the one request routine.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace pugi {
class xml_document;
}

// One reply page as it is read, parsed once from its bytes, in the local code page's
// characters. It lasts only for the call it is handed to and is dropped afterwards.
struct ParsedPage {
    const pugi::xml_document* doc = nullptr;   // null: the page is not XML (a failed read's empty line too)
    QByteArrayView bytes;                      // the page as it came, UTF-8, for one kept as received
    // The same parse, with the bytes it points into, for a visitor that reads it after its call
    // (while the next page is read); the link then parses the next page elsewhere. Null where
    // the sender cannot hand it on.
    std::shared_ptr<const pugi::xml_document> held;
};
using PageVisitor = std::function<void(const ParsedPage& page)>;

// The link's own account of why the last request could not go out or come back whole: the
// socket's error number and text. Empty when the request went through.
struct LinkFailure {
    int code = 0;
    QString text;
    bool isSet() const { return !text.isEmpty(); }
};

class RequestSender {
public:
    virtual ~RequestSender() = default;
    virtual bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                             int timeoutMs) = 0;
    // The same request, each line that SendRequest would put in the list handed to visit
    // instead, in order, as it comes. This one collects the list first and parses each line.
    virtual bool SendRequestPages(const QString& request, const PageVisitor& visit, int& errorCode, bool loginFlag,
                                  int timeoutMs);
    // The same request, each line as the UTF-8 bytes it came in as, for a caller that parses
    // large replies itself and should not pay for text it turns back into bytes. This one
    // encodes the lines of SendRequest.
    virtual bool SendRequestBytes(const QString& request, QList<QByteArray>& pages, int& errorCode, bool loginFlag,
                                  int timeoutMs);
    // A request without a stored-procedure call (the card-accept envelope), which SendRequest
    // would refuse. This one hands it to SendRequest.
    virtual bool SendRequestUnchecked(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                                      int timeoutMs) {
        return SendRequest(request, pages, errorCode, loginFlag, timeoutMs);
    }
    // The caller found that the reply it was given answers another call: the sender starts
    // afresh, so that nothing more of that exchange is taken for a later call.
    virtual void dropLink() {}
    // False while the link must not be written to; the request helper then sends nothing.
    virtual bool canSend() const { return true; }
    // Why the last request failed on the link, for the boxes that name it.
    virtual LinkFailure lastLinkFailure() const { return {}; }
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
