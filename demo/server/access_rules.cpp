/*
 * Decides whether a user may do what a request asks, and whether its values are acceptable. The
 * rules that return a Refusal give an empty one for "allowed" and otherwise the reply, with code
 * and message, to send back. Who may do what comes from the AccessScope passed in; the order rule
 * also looks up stores, shares and mappings through the scope's database.
 */
#include "demo/server/access_rules.h"

#include "demo/server/user_admin_rules.h"

#include <QRegularExpression>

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
    // The store must belong to the named branch, and the branch to the named hd. This holds for
    // every caller, even one whose reach is Everything.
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
        // The call centre is judged by its branches alone; the shares and mappings below do not
        // count for it.
        return scope.mayUseBranch(branch) ? Refusal() : refuse("-7", outside);
    case AccessScope::Reach::Nothing:
        return refuse("-7", outside);
    default:
        break;
    }
    if (scope.mayUseBranch(branch))
        return std::nullopt;
    // A share works one way: from the ordering branch, which the caller must be able to use, to
    // the performing one.
    if (scope.mayUseBranch(orderingBranch) &&
        exists(db, QStringLiteral("SELECT 1 FROM br_shares WHERE from_br = ? AND to_br = ?"),
               {orderingBranch, branch}))
        return std::nullopt;
    // A mapping works both ways. For a row with st_code A and mapped_st B, asking about A picks B
    // and asking about B picks A; the caller's own condition is then tested on that partner store.
    const AccessScope::Condition own = scope.storeCondition(QStringLiteral("s"));
    const bool mapped =
        exists(db,
               QStringLiteral(
                   "SELECT 1 FROM st_mappings m JOIN stores s ON s.st_code = CASE WHEN m.st_code = ? THEN "
                   "m.mapped_st ELSE m.st_code END WHERE (m.st_code = ? OR m.mapped_st = ?) AND ") +
                   own.sql,
               QStringList{store, store, store} + own.params);
    // The three store values fill the marks in the order of the text, and the condition's own
    // parameters come last because its SQL does.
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
    // Nine digits at most, so the conversion below cannot overflow. Empty text, a sign, a decimal
    // point or "1,000" is refused.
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

// Users may change their own record. Otherwise the target's level must be a number strictly below
// the caller's: a caller of level 50 may change 49 but not 50.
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
    // An empty Refusal means that userChange already allows it.
    if (!userChange(scope, targetId, targetLevel))
        return std::nullopt;
    bool number = false;
    const int level = targetLevel.toInt(&number);
    // Wider than userChange by one case: a colleague of the same level, as long as that is not a
    // master level and the level itself stays as it was.
    if (number && level == scope.level() && !user_admin::isMasterLevel(level) && newLevel == targetLevel)
        return std::nullopt;
    return refuse("-1", QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다."));
}

// Any kind other than Branch is checked as a store.
Refusal cashPayer(const AccessScope& scope, Account kind, const QString& code) {
    const bool own = kind == Account::Branch ? scope.mayUseBranch(code) : scope.mayUseStore(code);
    if (own)
        return std::nullopt;
    return refuse("-5", QStringLiteral("출금 대상이 관리할 수 없는 캐쉬입니다."));
}

// Takes no branch, so it does not tell which branches the caller may use.
bool maySetBranchRatios(const AccessScope& scope) {
    return systemLevel(scope) || scope.reach() == AccessScope::Reach::Distributor;
}

Refusal branchNumbers(const AccessScope& scope, const QString& branch) {
    const AccessScope::Reach reach = scope.reach();
    // Both conditions are needed: a call centre user who may use the branch is still refused here.
    const bool administration = reach == AccessScope::Reach::Everything ||
                                reach == AccessScope::Reach::Distributor ||
                                reach == AccessScope::Reach::Branch;
    if (administration && scope.mayUseBranch(branch))
        return std::nullopt;
    return refuse("-1", QStringLiteral("관리할 수 없는 지사입니다."));
}

} // namespace access_rule
