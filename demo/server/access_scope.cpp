/*
 * Turns a session's level into a reach, and the reach into SQL conditions, yes-or-no checks on
 * single codes, and refusals. The conditions and checks branch on reach(), so a level's scope is
 * decided in one place; the checks by branch or store code run the same conditions a listing would
 * append. Menu rights and the active flag take another path: they come from the stored user row,
 * which userRow() caches against the connection's change count. refusal() joins both worlds for a
 * call, testing login first, then the row, then the menu.
 */
#include "demo/server/access_scope.h"

QString menuFlagsOf(const QString& rightsText) { return server_menus::flagsOf(rightsText); }

namespace {

// A position of 0 or less means the table has no place for the code, which counts as not held, so
// flagAt is asked only for real positions.
bool holdsMenu(QStringView rightsText, int menuCode) {
    const int position = server_menus::positionOfCode(menuCode);
    return position > 0 && server_menus::flagAt(rightsText, position) == QLatin1Char('1');
}

} // namespace

AccessScope::Reach AccessScope::reach() const {
    if (!loggedIn())
        return Reach::Nothing;
    // Text that is no number gives level 0. Levels between the bands reach nothing: 35 passes the
    // 40 to 42 test and fails 30 to 32, 20 to 22 and 10, ending at Nothing.
    const int n = level();
    if (n >= 70)
        return Reach::Everything;
    if (n >= 40 && n <= 42)
        return Reach::Distributor;
    if (n >= 30 && n <= 32)
        return Reach::Branch;
    if (n >= 20 && n <= 22)
        return Reach::Stores;
    if (n == 10)
        return Reach::CallCentre;
    return Reach::Nothing;
}

// The alias goes into the SQL text itself, so it must be a fixed name from code, while codes and
// user ids are bound. Each result is one predicate without a top-level OR, so a caller may append
// it after AND without parentheses.
AccessScope::Condition AccessScope::branchCondition(const QString& alias) const {
    const QString column = alias + QStringLiteral(".br_code");
    switch (reach()) {
    case Reach::Everything:
        return {QStringLiteral("1 = 1"), {}};
    case Reach::Distributor:
        return {column + QStringLiteral(" IN (SELECT br_code FROM branches WHERE hd_code = ?)"), {session_.hdCode}};
    case Reach::Branch:
        return {column + QStringLiteral(" = ?"), {session_.brCode}};
    case Reach::Stores:
        return {column + QStringLiteral(" IN (SELECT s2.br_code FROM stores s2 JOIN user_stores us ON "
                                        "us.st_code = s2.st_code WHERE us.user_id = ?)"),
                {session_.userId}};
    case Reach::CallCentre:
        // The call centre is looked up when the query runs; a user with no row or a NULL cc_code
        // yields NULL here, which equals nothing, so no branch matches.
        return {column + QStringLiteral(" IN (SELECT br_code FROM branches WHERE cc_code = "
                                        "(SELECT cc_code FROM users WHERE user_id = ?))"),
                {session_.userId}};
    case Reach::Nothing:
        break;
    }
    // A false predicate rather than empty text keeps the caller's statement valid and returns no
    // rows.
    return {QStringLiteral("1 = 0"), {}};
}

AccessScope::Condition AccessScope::storeCondition(const QString& alias) const {
    // A store user reaches its own stores, not every store of the branch they belong to.
    if (reach() == Reach::Stores)
        return {alias + QStringLiteral(".st_code IN (SELECT st_code FROM user_stores WHERE user_id = ?)"),
                {session_.userId}};
    return branchCondition(alias);
}

// The prefix keeps equal codes of different kinds apart: distributor 12 gives "hd:12", branch 12
// "br:12".
QString AccessScope::reachKey() const {
    switch (reach()) {
    case Reach::Everything:
        return QStringLiteral("all");
    case Reach::Distributor:
        return QStringLiteral("hd:") + session_.hdCode;
    case Reach::Branch:
        return QStringLiteral("br:") + session_.brCode;
    case Reach::CallCentre:
        return QStringLiteral("cc:") + userRow().ccCode;
    case Reach::Stores:
    case Reach::Nothing:
        break;
    }
    return QStringLiteral("user:") + session_.userId;
}

bool AccessScope::mayUseDistributor(const QString& hdCode) const {
    switch (reach()) {
    case Reach::Everything:
        return true;
    case Reach::Distributor:
    case Reach::Branch:
    case Reach::Stores:
        return hdCode == session_.hdCode;
    case Reach::CallCentre: {
        // A counsellor may use a distributor once at least one branch of its call centre belongs
        // to it.
        const Condition c = branchCondition(QStringLiteral("b"));
        return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM branches b WHERE b.hd_code = ? AND ") + c.sql,
                          QStringList{hdCode} + c.params) != QLatin1String("0");
    }
    case Reach::Nothing:
        break;
    }
    return false;
}

bool AccessScope::mayUseBranch(const QString& brCode) const {
    const Condition c = branchCondition(QStringLiteral("b"));
    // The asked code is bound first because its "?" stands before those of the condition. Even
    // with everything in reach the row must exist, so an unknown code is refused.
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM branches b WHERE b.br_code = ? AND ") + c.sql,
                      QStringList{brCode} + c.params) != QLatin1String("0");
}

bool AccessScope::mayUseStore(const QString& stCode) const {
    const Condition c = storeCondition(QStringLiteral("s"));
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM stores s WHERE s.st_code = ? AND ") + c.sql,
                      QStringList{stCode} + c.params) != QLatin1String("0");
}

bool AccessScope::hasMenu(int menuCode) const { return hasMenus({menuCode}).first(); }

// Answers stand in the order of the codes given. The active flag is not looked at here;
// userRefusal does that.
QList<bool> AccessScope::hasMenus(std::initializer_list<int> menuCodes) const {
    QList<bool> held(qsizetype(menuCodes.size()), false);
    if (!loggedIn())
        return held;
    const QString& rights = userRow().rights;
    qsizetype i = 0;
    for (const int code : menuCodes)
        held[i++] = holdsMenu(rights, code);
    return held;
}

// Whether the user is still active and, when the rule names a menu, holds it: one read of the
// user's row, as every call needing a login asks it.
std::optional<ProcReply> AccessScope::userRefusal(int menuCode) const {
    const UserRow& row = userRow();
    // A revoked user's open session ends its rights at once, not at its next login.
    if (!row.found || row.useYn != QLatin1String("Y"))
        return revoked();
    if (menuCode != 0 && !holdsMenu(row.rights, menuCode))
        return ProcReply::fail(QStringLiteral("-6"), QStringLiteral("메뉴 권한이 없는 사용자입니다. (메뉴 %1)")
                                                         .arg(menuCode, 6, 10, QLatin1Char('0')));
    return std::nullopt;
}

const AccessScope::UserRow& AccessScope::userRow() const {
    // The count starts at -1, which no real change count equals, so the first call reads. If the
    // row was read at 12 changes and a handler then updates one row, the count is 13 and the next
    // call reads again. A missing user is cached too, as found = false.
    const qint64 changes = db_.ownChanges();
    if (userRowAt_ == changes && userRowOf_ == session_.userId)
        return userRow_;
    const DbRows rows = db_.query(QStringLiteral("SELECT use_yn, rights, cc_code FROM users WHERE user_id = ?"),
                                  {session_.userId});
    userRow_ = rows.isEmpty() ? UserRow{} : UserRow{true, rows.first().at(0), rows.first().at(1), rows.first().at(2)};
    userRowOf_ = session_.userId;
    userRowAt_ = changes;
    return userRow_;
}

std::optional<ProcReply> AccessScope::refusal(const AccessRule& rule, bool loginFrame) const {
    if (rule.kind == AccessRule::Kind::LoginFrame && !loginFrame)
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("로그인 전문으로만 로그인할 수 있습니다."));
    if (rule.kind == AccessRule::Kind::BeforeLogin || rule.kind == AccessRule::Kind::LoginFrame)
        return std::nullopt;
    // Must come before userRefusal, which would look up an empty user id and answer as revoked
    // instead of not logged in.
    if (!loggedIn())
        return notLoggedIn();
    return userRefusal(rule.menuCode);
}

ProcReply AccessScope::notLoggedIn() {
    return ProcReply::fail(QStringLiteral("-5"), QStringLiteral("로그인한 사용자만 이용할 수 있습니다."));
}

ProcReply AccessScope::revoked() {
    return ProcReply::fail(QStringLiteral("2"), QStringLiteral("접속권한이 해지된 사용자입니다."));
}

// Shares code -1 with branchOutOfReach and the login-frame refusal; only the text tells them
// apart.
ProcReply AccessScope::storeOutOfReach() {
    return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("조회 권한이 없는 가맹점입니다."));
}

ProcReply AccessScope::branchOutOfReach() {
    return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("조회 권한이 없는 지사입니다."));
}
