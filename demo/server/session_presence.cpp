#include "demo/server/session_presence.h"

#include "demo/server/server_clock.h"

namespace {

void addLive(Db& db, const QString& userId, int delta) {
    const QString now = koreaNow(db).toString(kServerStampFormat);
    db.run(QStringLiteral("INSERT OR IGNORE INTO session_presence(user_id, live, gone_at) VALUES(?, 0, ?)"),
           {userId, now});
    db.run(QStringLiteral("UPDATE session_presence SET live = MAX(0, live + ?2), "
                          "gone_at = CASE WHEN live + ?2 <= 0 THEN ?3 ELSE gone_at END WHERE user_id = ?1"),
           {userId, QString::number(delta), now});
}

} // namespace

void resetSessionPresence(Db& db, int graceSecs) {
    const QString now = koreaNow(db).toString(kServerStampFormat);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS session_presence(user_id TEXT PRIMARY KEY, "
                           "live INTEGER NOT NULL, gone_at TEXT NOT NULL)"));
    db.run(QStringLiteral("UPDATE session_presence SET live = 0, gone_at = ?"), {now});
    db.run(QStringLiteral("INSERT OR IGNORE INTO session_presence(user_id, live, gone_at) "
                          "SELECT DISTINCT lock_holder, 0, ? FROM orders WHERE lock_holder <> ''"),
           {now});
    db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('lock_grace_secs', ?)"),
           {QString::number(qMax(0, graceSecs))});
}

void notePresence(Db& db, const QString& before, const QString& after) {
    if (before == after)
        return;
    if (!before.isEmpty())
        addLive(db, before, -1);
    if (!after.isEmpty())
        addLive(db, after, +1);
}

bool presenceExpired(Db& db, const QString& userId) {
    const DbRows rows =
        db.query(QStringLiteral("SELECT live, gone_at FROM session_presence WHERE user_id = ?"), {userId});
    if (rows.isEmpty() || rows.first().at(0).toInt() > 0)
        return false;
    bool ok = false;
    int grace = db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'lock_grace_secs'")).toInt(&ok);
    if (!ok)
        grace = kDefaultLockGraceSecs;
    const QDateTime gone = QDateTime::fromString(rows.first().at(1), kServerStampFormat);
    return gone.isValid() && gone.addSecs(grace) <= koreaNow(db);
}
