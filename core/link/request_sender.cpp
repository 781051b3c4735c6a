#include "core/link/request_sender.h"

#include "core/link/envelope.h"

namespace {
RequestSender* g_sender = nullptr;
QStringList g_secrets;
} // namespace

RequestSender* requestSender() { return g_sender; }
void setRequestSender(RequestSender* sender) { g_sender = sender; }

SecretScope::SecretScope(const QStringList& secrets) : previous_(g_secrets) {
    for (const QString& s : secrets)
        if (!s.isEmpty())
            g_secrets.append(s);
}

SecretScope::~SecretScope() { g_secrets = previous_; }

QString maskSecrets(const QString& text) {
    QString out = text;
    for (const QString& s : g_secrets) {
        out.replace(XmlEscape(s), QStringLiteral("****"));
        out.replace(s, QStringLiteral("****"));
    }
    return out;
}
