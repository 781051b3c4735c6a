#include "demo/server/access_rules.h"

#include "demo/server/server_clock.h"
#include "demo/server/user_admin_rules.h"

#include <QRegularExpression>
#include <limits>

namespace access_rule {

namespace {

ProcReply refuse(const char* code, const QString& message) {
    return ProcReply::fail(QString::fromLatin1(code), message);
}

bool exists(Db& db, const QString& sql, const QStringList& params) {
    return !db.query(sql, params).isEmpty();
}

bool systemLevel(const AccessScope& scope) {
    return scope.reach() == AccessScope::Reach::Everything;
}

} // namespace

Refusal orderPerformer(const AccessScope& scope, const QString& orderingBranch, const QString& hd,
                       const QString& branch, const QString& store) {
    Db& db = scope.db();
    const QString wrong = QStringLiteral("주문대행 가맹점이 올바르지 않습니다.");
    if (store.isEmpty() ||
        !exists(db,
                QStringLiteral(
                    "SELECT 1 FROM stores s JOIN branches b ON b.br_code = s.br_code WHERE s.st_code = ? "
                    "AND s.br_code = ? AND b.hd_code = ?"),
                {store, branch, hd}))
        return refuse("-7", wrong);
    const QString outside = QStringLiteral("주문을 보낼 수 없는 가맹점입니다.");
    switch (scope.reach()) {
    case AccessScope::Reach::Everything:
        return std::nullopt;
    case AccessScope::Reach::CallCentre:
        return scope.mayUseBranch(branch) ? Refusal() : refuse("-7", outside);
    case AccessScope::Reach::Nothing:
        return refuse("-7", outside);
    default:
        break;
    }
    if (scope.mayUseBranch(branch))
        return std::nullopt;
    if (scope.mayUseBranch(orderingBranch) &&
        exists(db, QStringLiteral("SELECT 1 FROM br_shares WHERE from_br = ? AND to_br = ?"),
               {orderingBranch, branch}))
        return std::nullopt;
    const AccessScope::Condition own = scope.storeCondition(QStringLiteral("s"));
    const bool mapped =
        exists(db,
               QStringLiteral(
                   "SELECT 1 FROM st_mappings m JOIN stores s ON s.st_code = CASE WHEN m.st_code = ? THEN "
                   "m.mapped_st ELSE m.st_code END WHERE (m.st_code = ? OR m.mapped_st = ?) AND ") +
                   own.sql,
               QStringList{store, store, store} + own.params);
    return mapped ? Refusal() : refuse("-7", outside);
}

Refusal newOrderStatus(const QString& status) {
    static const QStringList kNewStatuses = {QStringLiteral("1"), QStringLiteral("14"), QStringLiteral("5"),
                                             QStringLiteral("6"), QStringLiteral("18")};
    if (kNewStatuses.contains(status))
        return std::nullopt;
    return refuse("-4", QStringLiteral("신규 오더의 상태가 올바르지 않습니다: ") + status.left(20));
}

Refusal orderAmounts(const QList<Amount>& amounts) {
    static const QRegularExpression wholeWon(QStringLiteral("^[0-9]{1,9}$"));
    for (const Amount& a : amounts) {
        const QString text = a.text.trimmed();
        if (!wholeWon.match(text).hasMatch() || text.toLongLong() > kMaxOrderAmount)
            return refuse("-4", QStringLiteral("%1은(는) 0에서 %2 사이의 정수여야 합니다.")
                                    .arg(QString::fromUtf8(a.name))
                                    .arg(kMaxOrderAmount));
    }
    return std::nullopt;
}

Refusal userChange(const AccessScope& scope, const QString& targetId, const QString& targetLevel) {
    if (targetId == scope.userId())
        return std::nullopt;
    bool number = false;
    const int level = targetLevel.toInt(&number);
    if (number && level < scope.level())
        return std::nullopt;
    return refuse("-1", QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다."));
}

Refusal userRecordChange(const AccessScope& scope, const QString& targetId, const QString& targetLevel,
                         const QString& newLevel) {
    if (!userChange(scope, targetId, targetLevel))
        return std::nullopt;
    bool number = false;
    const int level = targetLevel.toInt(&number);
    if (number && level == scope.level() && !user_admin::isMasterLevel(level) && newLevel == targetLevel)
        return std::nullopt;
    return refuse("-1", QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다."));
}

Refusal cashPayer(const AccessScope& scope, Account kind, const QString& code) {
    const bool own = kind == Account::Branch ? scope.mayUseBranch(code) : scope.mayUseStore(code);
    if (own)
        return std::nullopt;
    return refuse("-5", QStringLiteral("출금 대상이 관리할 수 없는 캐쉬입니다."));
}

bool maySetBranchRatios(const AccessScope& scope) {
    return systemLevel(scope) || scope.reach() == AccessScope::Reach::Distributor;
}

Refusal branchNumbers(const AccessScope& scope, const QString& branch) {
    const AccessScope::Reach reach = scope.reach();
    const bool administration = reach == AccessScope::Reach::Everything ||
                                reach == AccessScope::Reach::Distributor ||
                                reach == AccessScope::Reach::Branch;
    if (administration && scope.mayUseBranch(branch))
        return std::nullopt;
    return refuse("-1", QStringLiteral("관리할 수 없는 지사입니다."));
}

// ---- logins

namespace {

constexpr int kFreeFailures = 3;
constexpr int kDefaultFirstHoldMs = 1000;
constexpr int kHoldDoublings = 3; // 1, 2, 4, then 8 times the first hold
// A check still running holds its place until it is answered.
constexpr qint64 kNotYetAnswered = std::numeric_limits<qint64>::max();
constexpr qint64 kLongestCheckMs = 60 * 1000;

qint64 nowMs(Db& db) {
    return koreaNow(db).toMSecsSinceEpoch();
}

// The first hold: server_settings login_first_hold_ms where a test or the demo sets it.
int firstHoldMs(Db& db) {
    bool number = false;
    const int ms =
        db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'login_first_hold_ms'"))
            .toInt(&number);
    return number && ms >= 0 ? ms : kDefaultFirstHoldMs;
}

// The failures remembered per address live as long as the id's.
constexpr qint64 kAddressMemorySecs = 15 * 60;

void ensureAttemptTables(Db& db) {
    // The attempts live only while they are answered, so the tables need no migration.
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS login_attempts(user_id TEXT NOT NULL, started_at INTEGER NOT "
        "NULL, answer_at INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS login_failure_peers(user_id TEXT NOT NULL, peer TEXT NOT NULL, "
        "last_at INTEGER NOT NULL, PRIMARY KEY(user_id, peer))"));
}

} // namespace

void prepareLoginAttempts(Db& db) { ensureAttemptTables(db); }

LoginAttempt beginLoginAttempt(Db& db, const QString& id, const QString& peer) {
    try {
        ensureAttemptTables(db);
    } catch (const DbError&) {
        // There already, made at the server's start; nothing can be written now.
    }
    const qint64 now = nowMs(db);
    LoginAttempt attempt;
    attempt.freshAddress =
        db.query(QStringLiteral("SELECT 1 FROM login_failure_peers WHERE user_id = ? AND peer = ? AND last_at >= ?"),
                 {id, peer, QString::number(now / 1000 - kAddressMemorySecs)})
            .isEmpty();
    try {
        // An answered attempt leaves; so does a check that never finished, lest it block the id.
        db.run(QStringLiteral("DELETE FROM login_attempts WHERE answer_at <= ? OR started_at < ?"),
               {QString::number(now), QString::number(now - kLongestCheckMs)});
    } catch (const DbError&) {
        // Bookkeeping that cannot be written (a full disk) stops no login.
    }
    const int inFlight =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM login_attempts WHERE user_id = ?"), {id}).toInt();
    if (inFlight >= kMaxLoginAttemptsInFlight && !attempt.freshAddress) {
        attempt.refused =
            refuse("-1", QStringLiteral("로그인 시도가 너무 많습니다. 잠시 후 다시 시도하십시오."));
        return attempt;
    }
    try {
        // The address's one check past the queue is under way: its next ones queue.
        if (attempt.freshAddress)
            noteLoginFailureFrom(db, id, peer);
        db.run(QStringLiteral("INSERT INTO login_attempts(user_id, started_at, answer_at) VALUES(?, ?, ?)"),
               {id, QString::number(now), QString::number(kNotYetAnswered)});
        attempt.ticket = db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    } catch (const DbError&) {
        attempt.ticket = 0;
    }
    return attempt;
}

int endLoginAttempt(Db& db, const QString& id, const LoginAttempt& attempt, int failuresBefore) {
    const qint64 now = nowMs(db);
    qint64 answerAt = now;
    if (failuresBefore >= kFreeFailures && !attempt.freshAddress) {
        const qint64 hold = qint64(firstHoldMs(db)) << qMin(failuresBefore - kFreeFailures, kHoldDoublings);
        const qint64 lastQueued =
            db.scalar(
                  QStringLiteral("SELECT IFNULL(MAX(answer_at), 0) FROM login_attempts WHERE user_id = ? AND "
                                 "answer_at < ? AND rowid <> ?"),
                  {id, QString::number(kNotYetAnswered), QString::number(attempt.ticket)})
                .toLongLong();
        answerAt = qMax(now, lastQueued) + hold;
    }
    db.run(QStringLiteral("UPDATE login_attempts SET answer_at = ? WHERE rowid = ?"),
           {QString::number(answerAt), QString::number(attempt.ticket)});
    return int(qMin<qint64>(answerAt - now, std::numeric_limits<int>::max()));
}

void noteLoginFailureFrom(Db& db, const QString& id, const QString& peer) {
    ensureAttemptTables(db);
    const qint64 now = nowMs(db) / 1000;
    db.run(QStringLiteral("DELETE FROM login_failure_peers WHERE last_at < ?"), {QString::number(now - kAddressMemorySecs)});
    db.run(QStringLiteral("INSERT OR REPLACE INTO login_failure_peers VALUES(?, ?, ?)"),
           {id, peer, QString::number(now)});
}

void forgetLoginAddress(Db& db, const QString& id, const QString& peer) {
    db.run(QStringLiteral("DELETE FROM login_failure_peers WHERE user_id = ? AND peer = ?"), {id, peer});
}

int unrecordedLoginHoldMs(Db& db) { return firstHoldMs(db); }

} // namespace access_rule
