/*
 * Tracks who is connected in two tables: session_presence counts live connections per user, and
 * desk_sessions holds one row per login token. Both stamp gone_at when a session ends, and the
 * expiry checks compare that stamp plus the grace time with the server's clock.
 * resetSessionPresence has to run first, as it creates the tables the rest read and write.
 */
#include "demo/server/session_presence.h"

#include "demo/server/server_clock.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {

// The insert makes sure there is a row to update. The count never falls below 0, and gone_at moves
// only when no connection is left: from 2 to 1 it stays, from 1 to 0 it becomes now.
void addLive(Db& db, const QString& userId, int delta) {
    const QString now = koreaNow(db).toString(kServerStampFormat);
    db.run(QStringLiteral("INSERT OR IGNORE INTO session_presence(user_id, live, gone_at) VALUES(?, 0, ?)"),
           {userId, now});
    db.run(QStringLiteral("UPDATE session_presence SET live = MAX(0, live + ?2), "
                          "gone_at = CASE WHEN live + ?2 <= 0 THEN ?3 ELSE gone_at END WHERE user_id = ?1"),
           {userId, QString::number(delta), now});
}

int graceSecs(Db& db) {
    bool ok = false;
    const int grace =
        db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'lock_grace_secs'")).toInt(&ok);
    // A setting that does not parse as an integer gives the default; a stored 0 is valid and means
    // no grace.
    return ok ? grace : kDefaultLockGraceSecs;
}

// The limit itself counts as expired: gone at 10:00:00 with 300 s of grace is true from 10:05:00.
// A stamp that cannot be parsed never expires.
bool goneLongerThanGrace(Db& db, const QString& goneAt) {
    const QDateTime gone = QDateTime::fromString(goneAt, kServerStampFormat);
    return gone.isValid() && gone.addSecs(graceSecs(db)) <= koreaNow(db);
}

} // namespace

void resetSessionPresence(Db& db, int graceSecs) {
    const QString now = koreaNow(db).toString(kServerStampFormat);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS session_presence(user_id TEXT PRIMARY KEY, "
                           "live INTEGER NOT NULL, gone_at TEXT NOT NULL)"));
    db.run(QStringLiteral("UPDATE session_presence SET live = 0, gone_at = ?"), {now});
    // Lock holders without a row get one, because presenceExpired answers false for an unknown
    // user and would never report them gone.
    db.run(QStringLiteral("INSERT OR IGNORE INTO session_presence(user_id, live, gone_at) "
                          "SELECT DISTINCT lock_holder, 0, ? FROM orders WHERE lock_holder <> ''"),
           {now});
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS desk_sessions(token TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
                           "peer TEXT NOT NULL, live INTEGER NOT NULL, gone_at TEXT NOT NULL)"));
    // Sessions that had already ended keep their gone_at, so a restart does not lengthen their
    // grace.
    db.run(QStringLiteral("UPDATE desk_sessions SET live = 0, gone_at = ? WHERE live <> 0"), {now});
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
    // An unknown user is not expired, whereas deskSessionExpired treats an unknown token as
    // expired.
    if (rows.isEmpty() || rows.first().at(0).toInt() > 0)
        return false;
    return goneLongerThanGrace(db, rows.first().at(1));
}

QString newDeskToken() {
    quint64 bits[2];
    QRandomGenerator::system()->fillRange(bits);
    return QString::number(bits[0], 16) + QString::number(bits[1], 16);
}

void recordLoginEvent(Db& db, const QString& userId, const QString& event) {
    db.run(QStringLiteral("INSERT INTO logins VALUES(?,?,?)"),
           {userId, koreaNow(db).toString(kServerStampFormat), event});
}

void openDeskSession(Db& db, const QString& token, const QString& userId, const QString& peer) {
    const QString now = koreaNow(db).toString(kServerStampFormat);
    Db::Transaction tx(db);
    // gone_at is only a filler here: it is not consulted while live is 1, and closeDeskSession
    // overwrites it.
    db.run(QStringLiteral("INSERT OR REPLACE INTO desk_sessions(token, user_id, peer, live, gone_at) "
                          "VALUES(?, ?, ?, 1, ?)"),
           {token, userId, peer, now});
    tx.commit();
}

void closeDeskSession(Db& db, const QString& token) {
    if (token.isEmpty())
        return;
    db.run(QStringLiteral("UPDATE desk_sessions SET live = 0, gone_at = ? WHERE token = ?"),
           {koreaNow(db).toString(kServerStampFormat), token});
}

bool deskSessionExpired(Db& db, const QString& token) {
    const DbRows rows = db.query(QStringLiteral("SELECT live, gone_at FROM desk_sessions WHERE token = ?"), {token});
    return rows.isEmpty() || (rows.first().at(0).toInt() == 0 && goneLongerThanGrace(db, rows.first().at(1)));
}

// Token, user and address must all match one row. With 300 s of grace, a session that ended 4
// minutes ago passes, while one still live or ended 5 minutes ago does not.
bool mayTakeOverLock(Db& db, const QString& token, const QString& userId, const QString& peer) {
    const DbRows rows = db.query(
        QStringLiteral("SELECT live FROM desk_sessions WHERE token = ? AND user_id = ? AND peer = ?"), {token, userId, peer});
    return !rows.isEmpty() && rows.first().at(0).toInt() == 0 && !deskSessionExpired(db, token);
}
