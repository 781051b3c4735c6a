/*
 * Default page and byte variants of a request, both built on the virtual SendRequest, plus two
 * process-wide values: the current sender and the secrets that maskSecrets blanks out.
 */
#include "core/link/request_sender.h"

#include "core/link/envelope.h"

#include <pugixml.hpp>

namespace {
RequestSender* g_sender = nullptr;
QStringList g_secrets;
} // namespace

bool RequestSender::SendRequestPages(const QString& request, const PageVisitor& visit, int& errorCode,
                                     bool loginFlag, int timeoutMs) {
    QStringList pages;
    const bool sent = SendRequest(request, pages, errorCode, loginFlag, timeoutMs);
    // Runs even when sent is false, so the lines of a failed request reach the visitor too.
    for (const QString& page : pages) {
        pugi::xml_document doc;
        const QByteArray bytes = page.toUtf8();
        visit(ParsedPage{ParseXmlPage(page, doc) ? &doc : nullptr, bytes});
    }
    return sent;
}

bool RequestSender::SendRequestBytes(const QString& request, QList<QByteArray>& pages, int& errorCode,
                                     bool loginFlag, int timeoutMs) {
    QStringList texts;
    const bool sent = SendRequest(request, texts, errorCode, loginFlag, timeoutMs);
    pages.clear();
    pages.reserve(texts.size());
    for (const QString& text : texts)
        pages.append(text.toUtf8());
    return sent;
}

RequestSender* requestSender() { return g_sender; }
void setRequestSender(RequestSender* sender) { g_sender = sender; }

// Saved before the append, so a nested scope adds to the outer one's secrets; scopes must end in
// reverse order.
SecretScope::SecretScope(const QStringList& secrets) : previous_(g_secrets) {
    // An empty entry would match between all characters in maskSecrets.
    for (const QString& s : secrets)
        if (!s.isEmpty())
            g_secrets.append(s);
}

SecretScope::~SecretScope() { g_secrets = previous_; }

QString maskSecrets(const QString& text) {
    QString out = text;
    for (const QString& s : g_secrets) {
        // Escaped form first: for the secret a& the plain pass would turn a&amp; into ****amp; and
        // leave a tail.
        out.replace(XmlEscape(s), QStringLiteral("****"));
        out.replace(s, QStringLiteral("****"));
    }
    return out;
}
