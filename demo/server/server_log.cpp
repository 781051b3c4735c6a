/*
 * Writes escaped lines to standard error and thins out repeated events, keeping one open burst per
 * kind in a hash that note fills and flush empties.
 */
#include "demo/server/server_log.h"

#include <QTextStream>

namespace {

QString escapedControls(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A newline becomes \x0a. The backslash is doubled below, so that a caller's own "\x0a"
        // stays distinguishable from an escaped newline.
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (u == '\\')
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    return out;
}

} // namespace

void logLine(const QString& line) {
    QTextStream err(stderr);
    err << "velmor-demo-server: " << escapedControls(line) << Qt::endl;
}

QString loggedText(QStringView text) {
    if (text.size() <= kLoggedTextLength)
        return text.toString();
    return text.first(kLoggedTextLength).toString() +
           QStringLiteral("... (%1 more characters)").arg(text.size() - kLoggedTextLength);
}

void BurstLog::note(const QString& kind, const QString& line, qint64 nowSecs) {
    // Closes finished bursts first, or an event 10 s after the first would be counted into the old
    // burst instead of being written.
    flush(nowSecs);
    auto it = bursts_.find(kind);
    if (it != bursts_.end()) {
        ++it->more;
        return;
    }
    logLine(line);
    bursts_.insert(kind, Burst{nowSecs, 0});
}

void BurstLog::flush(qint64 nowSecs) {
    for (auto it = bursts_.begin(); it != bursts_.end();) {
        if (nowSecs - it->startedAt < kBurstSecs) {
            ++it;
            continue;
        }
        if (it->more > 0)
            logLine(QStringLiteral("%1 more times in the %2 s after: %3").arg(it->more).arg(kBurstSecs).arg(it.key()));
        // erase already returns the next entry, so the loop advances by hand only past bursts it
        // keeps.
        it = bursts_.erase(it);
    }
}
