#pragma once
// Salted password hashes (PBKDF2-SHA256) for the demo server's accounts.
#include <QString>

QString hashPassword(const QString& password);                 // "salt$hash", hex
bool verifyPassword(const QString& password, const QString& stored);
QString randomToken();                                         // 32 hex characters
QString sha256Hex(const QString& text);
