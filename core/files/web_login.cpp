/*
 * Builds the login form's address and body; encoding each value keeps the "&" between them
 * unambiguous.
 */
#include "core/files/web_login.h"

#include "core/settings/web_settings.h"

QUrl WebLoginUrl() {
    return QUrl(WebBaseUrl() + QStringLiteral("programs/loginExec.asp"));
}

QByteArray WebLoginBody(const QString& userId, const QString& password) {
    return "sInID=" + QUrl::toPercentEncoding(userId) + "&sInPW=" + QUrl::toPercentEncoding(password);
}
