#pragma once
// Salted password hashes (PBKDF2-SHA256) for the demo server's accounts.
#include <QString>

QString hashPassword(const QString& password);                 // "salt$hash", hex
bool verifyPassword(const QString& password, const QString& stored);
// A stored hash no password matches, for ids that have none: checking against it costs
// the same hash run as checking a real one.
QString unmatchableHash();
QString randomToken();                                         // 32 hex characters
QString sha256Hex(const QString& text);
// The PBKDF2 runs this process has made. A login answer must cost one run whatever the id,
// or its timing tells which ids exist; tests count them.
quint64 passwordHashRuns();
