#pragma once
// The core's one HTTP client. A fetch blocks its caller, as every request of the client
// does, while a local event loop keeps timers running.
#include <QString>

class QIODevice;

constexpr int kHttpTimeoutMs = 20000;

// Writes the body of a successful answer into stream; false on any failure (no answer in
// time, an error status, a write that failed), with the reason in error when given.
bool HttpGetToStream(const QString& url, QIODevice& stream, QString* error = nullptr,
                     int timeoutMs = kHttpTimeoutMs);
