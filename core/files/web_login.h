#pragma once
// The notice pages' login form as the web window posts it.
#include <QByteArray>
#include <QString>
#include <QUrl>

inline const QByteArray kWebLoginContentType = QByteArrayLiteral("application/x-www-form-urlencoded");

// The web server's base address followed by "programs/loginExec.asp".
QUrl WebLoginUrl();
// "sInID=%s&sInPW=%s" with both values UTF-8 and percent-encoded, so "&", "%", "=" and "+"
// in a password reach the server as part of it. Holds the password: never log it.
QByteArray WebLoginBody(const QString& userId, const QString& password);
