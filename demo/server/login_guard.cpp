#include "demo/server/login_guard.h"

#include "demo/server/db.h"
#include "demo/server/server_clock.h"

#include <limits>

namespace access_rule {

namespace {

constexpr int kDefaultFirstHoldMs = 1000;
constexpr int kHoldDoublings = 3; // 1, 2, 4, then 8 times the first hold
// At a known address nothing waits before its check, so a wrong answer's hold is what bounds
// the guessers there: 1 to 64 first holds, with the address's places of log-ins under way some
// one a second.
constexpr int kKnownHoldDoublings = 6;
// A check still running holds its place until it is answered, or its connection ends.
constexpr qint64 kNotYetAnswered = std::numeric_limits<qint64>::max();
// A check left behind by a fault of the server itself: gone after this long whatever happens.
constexpr qint64 kLongestCheckMs = 60 * 1000;
// The failures of an id, and those from each address, are remembered this long.
constexpr qint64 kFailureMemorySecs = 15 * 60;
// The lane every address shares that the id never logged in from (an address is never "*").
const QString kSharedLane = QStringLiteral("*");

QString number(qint64 n) { return QString::number(n); }

qint64 nowMs(Db& db) { return koreaNow(db).toMSecsSinceEpoch(); }

// The first hold: server_settings login_first_hold_ms where a test or the demo sets it.
int firstHoldMs(Db& db) {
    bool isNumber = false;
    const int ms = db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'login_first_hold_ms'"))
                       .toInt(&isNumber);
    return isNumber && ms >= 0 ? ms : kDefaultFirstHoldMs;
}

bool attached(Db& db) {
    return !db.query(QStringLiteral("SELECT 1 FROM pragma_database_list WHERE name = 'guard'")).isEmpty();
}

void ensureTables(Db& db) {
    if (!attached(db))
        db.exec(QStringLiteral("ATTACH DATABASE ':memory:' AS guard"));
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS guard.attempts(ticket INTEGER PRIMARY KEY, user_id TEXT NOT NULL, lane TEXT NOT "
        "NULL, peer TEXT NOT NULL, started_at INTEGER NOT NULL, answer_at INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS guard.bounds(logins_per_address INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS guard.failures(user_id TEXT NOT NULL, lane TEXT NOT NULL, failures INTEGER NOT "
        "NULL, last_at INTEGER NOT NULL, PRIMARY KEY(user_id, lane));"
        "CREATE TABLE IF NOT EXISTS guard.failed_peers(user_id TEXT NOT NULL, peer TEXT NOT NULL, last_at INTEGER "
        "NOT NULL, PRIMARY KEY(user_id, peer));"
        "CREATE TABLE IF NOT EXISTS guard.fresh_checks(user_id TEXT NOT NULL, at INTEGER NOT NULL)"));
}

// The lane of an attempt: the address itself when the id logged in rightly from it lately.
QString laneOf(Db& db, const QString& id, const QString& peer, qint64 now) {
    const qint64 oldest = now / 1000 - kKnownAddressDays * 24 * 3600;
    const bool known = !db.query(QStringLiteral("SELECT 1 FROM login_addresses WHERE user_id = ? AND peer = ? AND "
                                                "last_at >= ?"),
                                 {id, peer, number(oldest)})
                            .isEmpty();
    return known ? peer : kSharedLane;
}

int laneFailures(Db& db, const QString& id, const QString& lane, qint64 now) {
    return db.scalar(QStringLiteral("SELECT failures FROM guard.failures WHERE user_id = ? AND lane = ? AND "
                                    "last_at >= ?"),
                     {id, lane, number(now / 1000 - kFailureMemorySecs)})
        .toInt();
}

void countFailure(Db& db, const QString& id, const QString& lane, qint64 now) {
    db.run(QStringLiteral("DELETE FROM guard.failures WHERE last_at < ?"), {number(now / 1000 - kFailureMemorySecs)});
    db.run(QStringLiteral("INSERT INTO guard.failures VALUES(?, ?, 1, ?) ON CONFLICT(user_id, lane) DO UPDATE SET "
                          "failures = failures + 1, last_at = excluded.last_at"),
           {id, lane, number(now / 1000)});
}

qint64 insertAttempt(Db& db, const QString& id, const QString& peer, const LoginAttempt& attempt, qint64 now) {
    db.run(QStringLiteral("INSERT INTO guard.attempts(user_id, lane, peer, started_at, answer_at) "
                          "VALUES(?, ?, ?, ?, ?)"),
           {id, attempt.lane, peer, number(now), number(kNotYetAnswered)});
    return db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

ProcReply tooManyAttempts() {
    return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("로그인 시도가 너무 많습니다. 잠시 후 다시 시도하십시오."));
}

// The address's log-ins under way in lanes of the attempt's kind (the shared lanes of every id,
// or the lanes of the ids that know the address); with `unchecked`, those whose password is
// still to be checked.
int underWayAt(Db& db, const QString& peer, const QString& lane, bool unchecked) {
    QStringList params{peer, kSharedLane, lane, kSharedLane};
    QString sql = QStringLiteral("SELECT COUNT(*) FROM guard.attempts WHERE peer = ? AND (lane = ?) = (? = ?)");
    if (unchecked) {
        sql += QStringLiteral(" AND answer_at = ?");
        params.append(number(kNotYetAnswered));
    }
    return db.scalar(sql, params).toInt();
}

// Whether the address has its bound of log-ins under way in lanes of the attempt's kind.
bool addressBusy(Db& db, const QString& peer, const QString& lane) {
    const int bound = db.scalar(QStringLiteral("SELECT IFNULL(MAX(logins_per_address), ?) FROM guard.bounds"),
                                {number(kDefaultLoginsUnderWayPerAddress)})
                          .toInt();
    return underWayAt(db, peer, lane, false) >= bound;
}

// The shared lane's attempt: queued, past the queue, or refused unchecked.
void enterSharedLane(Db& db, const QString& id, const QString& peer, LoginAttempt& attempt, qint64 now) {
    const bool freshAddress =
        db.query(QStringLiteral("SELECT 1 FROM guard.failed_peers WHERE user_id = ? AND peer = ? AND last_at >= ?"),
                 {id, peer, number(now / 1000 - kFailureMemorySecs)})
            .isEmpty();
    const int inFlight =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM guard.attempts WHERE user_id = ? AND lane = ?"),
                  {id, kSharedLane})
            .toInt();
    const bool queued = laneFailures(db, id, kSharedLane, now) >= kFreeFailures || inFlight >= kMaxLoginAttemptsInFlight;
    if (freshAddress && queued) {
        const int spent = db.scalar(QStringLiteral("SELECT COUNT(*) FROM guard.fresh_checks WHERE user_id = ? AND "
                                                   "at > ?"),
                                    {id, number(now - kFreshWindowSecs * 1000)})
                              .toInt();
        attempt.pastQueue = spent < kFreshChecks;
    }
    if (inFlight >= kMaxLoginAttemptsInFlight && !attempt.pastQueue) {
        attempt.refused = tooManyAttempts();
        return;
    }
    // Its next attempts queue, whatever this one's password.
    if (freshAddress) {
        db.run(QStringLiteral("DELETE FROM guard.failed_peers WHERE last_at < ?"),
               {number(now / 1000 - kFailureMemorySecs)});
        db.run(QStringLiteral("INSERT OR REPLACE INTO guard.failed_peers VALUES(?, ?, ?)"), {id, peer, number(now / 1000)});
    }
    if (attempt.pastQueue) {
        db.run(QStringLiteral("DELETE FROM guard.fresh_checks WHERE at <= ?"), {number(now - kFreshWindowSecs * 1000)});
        db.run(QStringLiteral("INSERT INTO guard.fresh_checks VALUES(?, ?)"), {id, number(now)});
    }
}

void rememberAddress(Db& db, const QString& id, const QString& peer, qint64 now) {
    try {
        db.run(QStringLiteral("DELETE FROM login_addresses WHERE last_at < ?"),
               {number(now / 1000 - kKnownAddressDays * 24 * 3600)});
        db.run(QStringLiteral("INSERT OR REPLACE INTO login_addresses VALUES(?, ?, ?)"), {id, peer, number(now / 1000)});
    } catch (const DbError&) {
        // Not written (a full disk): the address is known from its next login on.
    }
}

} // namespace

const QString& sharedLane() { return kSharedLane; }

void prepareLoginAttempts(Db& db, int loginsPerAddress) {
    ensureTables(db);
    db.exec(QStringLiteral("DELETE FROM guard.bounds"));
    db.run(QStringLiteral("INSERT INTO guard.bounds VALUES(?)"), {number(qMax(1, loginsPerAddress))});
}

LoginAttempt beginLoginAttempt(Db& db, const QString& id, const QString& peer) {
    // Made at the server's start; a handler called without a server makes them here.
    if (!attached(db))
        prepareLoginAttempts(db);
    const qint64 now = nowMs(db);
    LoginAttempt attempt;
    // An answered attempt leaves; so does a check that never finished, lest it block the id.
    db.run(QStringLiteral("DELETE FROM guard.attempts WHERE answer_at <= ? OR started_at < ?"),
           {number(now), number(now - kLongestCheckMs)});
    attempt.lane = laneOf(db, id, peer, now);
    attempt.place = peer + QChar(1) + (attempt.lane == kSharedLane ? kSharedLane : QString());
    if (addressBusy(db, peer, attempt.lane)) {
        attempt.refused = tooManyAttempts();
        // A check ends within moments, a held answer only after seconds.
        attempt.mayWait = underWayAt(db, peer, attempt.lane, true) > 0;
        return attempt;
    }
    if (attempt.lane == kSharedLane)
        enterSharedLane(db, id, peer, attempt, now);
    if (!attempt.refused)
        attempt.ticket = insertAttempt(db, id, peer, attempt, now);
    return attempt;
}

int endLoginAttempt(Db& db, const QString& id, const QString& peer, const LoginAttempt& attempt, bool passed) {
    const qint64 now = nowMs(db);
    const int failuresBefore = laneFailures(db, id, attempt.lane, now);
    const bool shared = attempt.lane == kSharedLane;
    if (passed) {
        // The owner got in where it was not known: the guessers it shared a lane with start
        // over. At a known address they stay counted, whoever else of the shop got in.
        if (shared)
            db.run(QStringLiteral("DELETE FROM guard.failures WHERE user_id = ? AND lane = ?"), {id, attempt.lane});
        db.run(QStringLiteral("DELETE FROM guard.failed_peers WHERE user_id = ? AND peer = ?"), {id, peer});
        rememberAddress(db, id, peer, now);
    } else {
        countFailure(db, id, attempt.lane, now);
    }
    qint64 answerAt = now;
    if (!shared && !passed && failuresBefore >= kFreeFailures) {
        answerAt = now + (qint64(firstHoldMs(db)) << qMin(failuresBefore - kFreeFailures, kKnownHoldDoublings));
    } else if (shared && !attempt.pastQueue && failuresBefore >= kFreeFailures) {
        const qint64 hold = qint64(firstHoldMs(db)) << qMin(failuresBefore - kFreeFailures, kHoldDoublings);
        const qint64 lastQueued =
            db.scalar(QStringLiteral("SELECT IFNULL(MAX(answer_at), 0) FROM guard.attempts WHERE user_id = ? AND "
                                     "lane = ? AND answer_at <> ? AND ticket <> ?"),
                      {id, kSharedLane, number(kNotYetAnswered), number(attempt.ticket)})
                .toLongLong();
        answerAt = qMax(now, lastQueued) + hold;
    }
    db.run(QStringLiteral("UPDATE guard.attempts SET answer_at = ? WHERE ticket = ?"),
           {number(answerAt), number(attempt.ticket)});
    return int(qMin<qint64>(answerAt - now, std::numeric_limits<int>::max()));
}

void dropUncheckedLoginAttempt(Db& db, qint64 ticket) {
    db.run(QStringLiteral("DELETE FROM guard.attempts WHERE ticket = ? AND answer_at = ?"),
           {number(ticket), number(kNotYetAnswered)});
}

} // namespace access_rule
