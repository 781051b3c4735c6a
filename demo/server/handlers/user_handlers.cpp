// Users: the user list, registering and changing a user, the ID check, and another user's
// menu rights. The editor's level rules are checked here again, by the server's own rules, for
// the user logged in on the connection.
#include "demo/server/menu_table.h"
#include "demo/server/access_rules.h"
#include "demo/server/menu_names.h"
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/password_hash.h"
#include "demo/server/schema.h"
#include "demo/server/user_admin_rules.h"

#include <QDate>
#include <QDateTime>

namespace {

using namespace demo_org;
using namespace user_admin;

// Nearly every refusal built in these handlers goes out with code -1 and differs only in its
// message; the missing menu right in storeOtherUsersRights answers -6 instead.
ProcReply refuse(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// Local time of the server, in the same form the seeded reg_date values have, so the texts sort in
// the order of time.
QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The editor's own levels are asked first; only a level outside them and from 70 up takes the
// server's title. Anything else gets an empty name rather than a refusal, so the list still shows
// the row.
QString levelNameOf(int level) {
    if (isEditorLevel(level))
        return editorLevelName(level);
    return level >= 70 ? server_menus::levelTitle(level) : QString();
}

// A user the session's user may see and administer: distributor and system users only from
// the distributor's own levels up, others by the branch (and store) they belong to.
struct UserScope {
    // A condition to paste after an AND, with its values in the order of its placeholders. Whoever
    // joins it to a query must bind these values after those of the placeholders that stand before
    // it.
    QString sql;
    QStringList params;
};

// The alias is the name the caller's query gives the users table. With "u" and a reach of Stores
// the result is "u.level < 40 AND u.st_code IN (...)" and one value, the session's user id.
UserScope userScope(const AccessScope& scope, const QString& alias) {
    switch (scope.reach()) {
    case AccessScope::Reach::Everything:
        // A condition that holds for each row, so callers can write their AND without asking
        // whether there is a limit.
        return {QStringLiteral("1 = 1"), {}};
    case AccessScope::Reach::Distributor:
        return {alias + QStringLiteral(".hd_code = ?"), {scope.session().hdCode}};
    case AccessScope::Reach::Stores:
        return {alias + QStringLiteral(".level < 40 AND ") + alias +
                    QStringLiteral(".st_code IN (SELECT st_code FROM user_stores WHERE user_id = ?)"),
                {scope.userId()}};
    case AccessScope::Reach::Branch:
    case AccessScope::Reach::CallCentre: {
        const AccessScope::Condition c = scope.branchCondition(alias);
        return {alias + QStringLiteral(".level < 40 AND ") + c.sql, c.params};
    }
    case AccessScope::Reach::Nothing:
        break;
    }
    // Matches no row: a session without reach gets an empty list and finds no user to change.
    return {QStringLiteral("1 = 0"), {}};
}

// The row as it was before a save, all as text. The level stays text because modUser compares it
// with the sent level as it is.
struct StoredUser {
    QString id, level, hd, br, st;
    bool exists() const { return !id.isEmpty(); }
};

// A missing row comes back with all fields empty, so exists() is false both for an unknown id and
// for a user outside the session's scope; callers can't tell the two apart. The id is bound first
// because its placeholder stands before those of the scope.
StoredUser storedUserInScope(ProcContext& ctx, const QString& id) {
    const UserScope s = userScope(ctx.scope, QStringLiteral("u"));
    const QStringList row = ctx.db
                                .query(QStringLiteral("SELECT u.user_id, u.level, u.hd_code, u.br_code, u.st_code "
                                                      "FROM users u WHERE u.user_id = ? AND ") +
                                           s.sql,
                                       QStringList{id} + s.params)
                                .value(0);
    return {row.value(0), row.value(1), row.value(2), row.value(3), row.value(4)};
}

// The password column stays empty.
ProcReply userList(ProcContext& ctx) {
    const QString hd = ctx.field(u"hdCode");
    // The distributor is checked by itself, and the scope condition is added to the query as well:
    // a branch user who may name the distributor still gets only the users of its own reach.
    if (!ctx.scope.mayUseDistributor(hd))
        return refuse(QStringLiteral("조회할 수 없는 총판입니다."));
    const UserScope s = userScope(ctx.scope, QStringLiteral("u"));
    // The rows below are read by position, 0 to 14, so a column added or moved here must be moved
    // there too. The left joins keep users who have no branch or store, and COALESCE gives them an
    // empty name.
    QString sql = QStringLiteral(
        "SELECT u.hd_code, u.br_code, COALESCE(b.name, ''), u.st_code, COALESCE(st.name, ''), u.level, u.user_id, "
        "u.name, u.tel, u.use_yn, u.reg_date, u.leave_date, u.memo, COALESCE(d.name, ''), u.reg_by "
        "FROM users u LEFT JOIN branches b ON b.br_code = u.br_code LEFT JOIN stores st ON st.st_code = u.st_code "
        "LEFT JOIN distributors d ON d.hd_code = u.hd_code WHERE u.hd_code = ? AND ");
    QStringList params{hd};
    sql += s.sql;
    params += s.params;
    // Adds a condition and its value together, which keeps the values in the order of the
    // placeholders; an empty field sets no limit.
    const auto filter = [&](const QString& value, const QString& condition) {
        if (value.isEmpty())
            return;
        sql += QStringLiteral(" AND ") + condition;
        params.append(value);
    };
    filter(ctx.field(u"brCode"), QStringLiteral("u.br_code = ?"));
    // instr finds the text anywhere in the id and, unlike LIKE, takes % and _ as plain characters;
    // it tells upper from lower case.
    filter(ctx.field(u"userId"), QStringLiteral("instr(u.user_id, ?) > 0"));
    filter(ctx.field(u"userName"), QStringLiteral("instr(u.name, ?) > 0"));
    filter(ctx.field(u"stName"), QStringLiteral("instr(COALESCE(st.name, ''), ?) > 0"));
    filter(ctx.field(u"status"), QStringLiteral("u.use_yn = ?"));
    // The conditions for userGroup 1 to 7, in that order. The last three split the store users of
    // group 2 by the two flags of their store; a user without a store row has NULL there and falls
    // in none of them.
    static const char* groups[] = {
        "u.level = 10",
        "u.level BETWEEN 20 AND 22",
        "u.level BETWEEN 30 AND 32",
        "u.level BETWEEN 40 AND 42",
        "u.level BETWEEN 20 AND 22 AND st.order_yn = 'Y' AND st.delivery_yn <> 'Y'",
        "u.level BETWEEN 20 AND 22 AND st.delivery_yn = 'Y' AND st.order_yn <> 'Y'",
        "u.level BETWEEN 20 AND 22 AND st.order_yn = 'Y' AND st.delivery_yn = 'Y'",
    };
    // An empty or non-numeric field becomes 0, which is outside 1 to 7 and leaves the list without
    // a group condition. The range check also guards the array index: group 5 reads groups[4].
    const int group = ctx.field(u"userGroup").toInt();
    if (group >= 1 && group <= 7)
        sql += QStringLiteral(" AND ") + QString::fromLatin1(groups[group - 1]);
    sql += QStringLiteral(" ORDER BY u.hd_code, u.br_code, u.level DESC, u.user_id");
    DbRows out;
    for (const QStringList& u : ctx.db.query(sql, params)) {
        out.append(ctx.row()
                       .set(u"hdCode", u.value(0))
                       .set(u"brCode", u.value(1))
                       .set(u"brName", u.value(2))
                       .set(u"stCode", u.value(3))
                       .set(u"stName", u.value(4))
                       .set(u"level", u.value(5))
                       .set(u"levelName", levelNameOf(u.value(5).toInt()))
                       .set(u"userId", u.value(6))
                       .set(u"userName", u.value(7))
                       .set(u"tel", u.value(8))
                       .set(u"status", u.value(9))
                       .set(u"regDate", u.value(10))
                       .set(u"leaveDate", u.value(11))
                       .set(u"memo", u.value(12))
                       .set(u"hdName", u.value(13))
                       .set(u"regBy", u.value(14))
                       .take());
    }
    return ProcReply::rowsOf(out);
}

// Answers with the trimmed id when it is free. Nothing is reserved, so putUser asks again before
// it inserts.
ProcReply idCheck(ProcContext& ctx) {
    const QString id = ctx.field(u"userId").trimmed();
    if (id.isEmpty())
        return refuse(QStringLiteral("아이디가 없습니다."));
    // Counts over all users, without the session's scope: an id used by another distributor is
    // taken too, although the caller could not see that user. The count comes back as text, hence
    // the comparison with "0".
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE user_id = ?"), {id}) != QLatin1String("0"))
        return refuse(QStringLiteral("이미 사용중인 아이디입니다."));
    return ProcReply::rowsOf({ctx.row().set(u"userId", id).take()});
}

// The values of both saves.
struct UserValues {
    // The order matters: of() fills these by position, so a field put in between must be put at
    // the same place there.
    QString id, password, name, hd, br, st, level, status, tel, leaveDate, memo;

    // Only the id is trimmed. The password is taken as typed, so spaces around it are part of what
    // is hashed.
    static UserValues of(const ProcContext& ctx) {
        return {ctx.field(u"userId").trimmed(), ctx.field(u"password"), ctx.field(u"userName"),
                ctx.field(u"hdCode"),           ctx.field(u"brCode"),   ctx.field(u"stCode"),
                ctx.field(u"level"),            ctx.field(u"status"),   ctx.field(u"tel"),
                ctx.field(u"leaveDate"),        ctx.field(u"memo")};
    }
    // Whether the user must have a store. placeRefusal, the clearing of st before a save and
    // placeStoreUser all ask this, so they agree on who keeps one.
    bool storeLevel() const { return isEditorLevel(level.toInt()) && isStoreUserLevel(level.toInt()); }
};

// Values the editor never sends.
QString valueRefusal(const UserValues& v) {
    if (v.id.isEmpty() || v.id.size() > 12)
        return QStringLiteral("아이디가 올바르지 않습니다.");
    // Writing the number back and comparing refuses texts such as "030" or "+30", which toInt
    // reads as 30. The later steps rely on it, because they compare the level as text ("22", "10")
    // and store it as sent.
    if (!isEditorLevel(v.level.toInt()) || v.level != QString::number(v.level.toInt()))
        return QStringLiteral("사용자레벨이 올바르지 않습니다.");
    if (v.status != QLatin1String("Y") && v.status != QLatin1String("S") && v.status != QLatin1String("E"))
        return QStringLiteral("상태가 올바르지 않습니다.");
    // Empty means no leaving date. Otherwise it must be a real day as eight digits: "20140131"
    // passes, "20140231" does not.
    if (!v.leaveDate.isEmpty() && !QDate::fromString(v.leaveDate, QStringLiteral("yyyyMMdd")).isValid())
        return QStringLiteral("퇴사일자가 잘못되었습니다.");
    return {};
}

// Where the user goes: a branch of the distributor, a store of the branch, all in the session's scope.
// A distributor's user (levels 40 to 42) belongs to the distributor alone: its branch is not asked.
QString placeRefusal(ProcContext& ctx, const UserValues& v) {
    // Expects a level that valueRefusal has passed, since the number decides which of the checks
    // apply.
    const bool distributorLevel = v.level.toInt() >= 40;
    // Level 41 needs only an existing distributor; level 31 needs a branch whose row names the
    // sent distributor, so a branch code with another distributor's code is refused.
    if (distributorLevel
            ? ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM distributors WHERE hd_code = ?"), {v.hd}) ==
                  QLatin1String("0")
            : ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM branches WHERE br_code = ? AND hd_code = ?"),
                            {v.br, v.hd}) == QLatin1String("0"))
        return QStringLiteral("총판과 지사가 맞지 않습니다.");
    // The store must belong to the sent branch, which the check above has tied to the distributor.
    // For other levels the store isn't looked at, and the saves clear it.
    if (v.storeLevel() &&
        ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM stores WHERE st_code = ? AND br_code = ?"),
                      {v.st, v.br}) == QLatin1String("0"))
        return QStringLiteral("가맹점은 반드시 선택 해야합니다.");
    const int level = v.level.toInt();
    // The codes fit together by now; this asks whether the session may use them. A level 40 or
    // higher needs a reach of Everything, or of Distributor with that distributor. Level 21 needs
    // both the branch and the store, level 31 the branch alone.
    const bool inScope = level >= 40 ? ctx.scope.reach() == AccessScope::Reach::Everything ||
                                           (ctx.scope.reach() == AccessScope::Reach::Distributor &&
                                            ctx.scope.mayUseDistributor(v.hd))
                                     : ctx.scope.mayUseBranch(v.br) && (!v.storeLevel() || ctx.scope.mayUseStore(v.st));
    if (!inScope)
        return QStringLiteral("관리할 수 없는 소속입니다.");
    return {};
}

// A branch or store without a master takes its first one; that is how its editor registers it.
bool firstMasterOf(ProcContext& ctx, const UserValues& v, const QString& exceptId) {
    // The count ignores the status, so a master who has left still holds the place. A change
    // passes the user's own id as exceptId so that the user isn't counted against itself.
    const int level = v.level.toInt();
    if (level == 32)
        return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE level = 32 AND br_code = ? AND "
                                            "user_id <> ?"),
                             {v.br, exceptId}) == QLatin1String("0");
    if (level == 22)
        return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE level = 22 AND st_code = ? AND "
                                            "user_id <> ?"),
                             {v.st, exceptId}) == QLatin1String("0");
    // No other level has a first master, so a new user of level 42 goes by the user editor's right
    // and the rules for a new user.
    return false;
}

// The rights text a new user of this level starts with, made from each menu's default flags in
// menu order, the order storeOtherUsersRights uses as well.
QString defaultRights(Db& db, const QString& level) {
    return UserRights::defaultsFor(db.query(QStringLiteral("SELECT code, default_flags FROM menus ORDER BY sort_no")),
                                   level)
        .text();
}

// Removes the old row before adding the new one, so a user moved to another store has one row and
// a user no longer at a store level has none. userScope reads this table to decide whom a store's
// session sees.
void placeStoreUser(Db& db, const UserValues& v) {
    db.run(QStringLiteral("DELETE FROM user_stores WHERE user_id = ?"), {v.id});
    if (v.storeLevel())
        db.run(QStringLiteral("INSERT INTO user_stores VALUES(?, ?)"), {v.id, v.st});
}

ProcReply putUser(ProcContext& ctx) {
    UserValues v = UserValues::of(ctx);
    // Worked out first because both the right asked for and the level rule below depend on it. The
    // database is asked only for a master level.
    const bool firstMaster = isMasterLevel(v.level.toInt()) && firstMasterOf(ctx, v, QString());
    // A branch or store editor registers its first master with the right to register the branch
    // or store; every other user needs the user editor's right.
    const int right = !firstMaster ? 50101 : v.level == QLatin1String("22") ? 30301 : 30101;
    // The first master of a store (22) asks for menu 30301 and that of a branch (32) for 30101; a
    // second 32 in the same branch asks for 50101 like any other user.
    if (auto refused = ctx.scope.refusal(AccessRule::menu(right)))
        return *refused;
    if (const QString r = valueRefusal(v); !r.isEmpty())
        return refuse(r);
    // A new user must have a password, and one of spaces alone counts as none. In modUser an empty
    // password means no change instead.
    if (v.password.trimmed().isEmpty())
        return refuse(QStringLiteral("비밀번호는 반드시 입력 해야합니다."));
    // A first master is judged as its own kind of save, apart from other new users, against the
    // level of the logged-in user.
    const QString levelRefusal =
        saveLevelRefusal(ctx.session.userType, v.level, firstMaster ? UserSave::FirstMaster : UserSave::NewUser);
    if (!levelRefusal.isEmpty())
        return refuse(levelRefusal);
    if (const QString r = placeRefusal(ctx, v); !r.isEmpty())
        return refuse(r);
    // Asked here again because idCheck is a separate call: the id may have been taken since, or
    // never checked.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE user_id = ?"), {v.id}) != QLatin1String("0"))
        return refuse(QStringLiteral("이미 사용중인 ID 입니다."));
    // placeRefusal did not look at the store of such a user, so whatever was sent is dropped
    // instead of being stored unchecked.
    if (!v.storeLevel())
        v.st.clear();
    // The same for the branch: a level 41 sent with a branch code is stored with the distributor
    // alone.
    if (v.level.toInt() >= 40)
        v.br.clear();
    const QString menuVer =
        ctx.db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'menu_version'"));
    // Read by the branch as it is after the clearing above; only level 10 stores it, the others
    // get no call centre code.
    const QString cc = ctx.db.scalar(QStringLiteral("SELECT cc_code FROM branches WHERE br_code = ?"), {v.br});
    ctx.db.run(QStringLiteral("INSERT INTO users(user_id, pw_hash, name, level, hd_code, br_code, st_code, cc_code, "
                              "menu_ver, rights, use_yn, tel, memo, reg_date, leave_date, reg_by) "
                              "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {v.id, hashPassword(v.password), v.name, v.level, v.hd, v.br, v.st,
                v.level == QLatin1String("10") ? cc : QString(), menuVer, defaultRights(ctx.db, v.level), v.status,
                v.tel, v.memo, nowText(), v.leaveDate, ctx.scope.userId()});
    placeStoreUser(ctx.db, v);
    return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).take()});
}

// The id is the key and can't be changed. The checks look at both sides: the stored user decides
// who may be touched, the sent values what the user may become. The rights, the registration time
// and the registrar stay as they were.
ProcReply modUser(ProcContext& ctx) {
    UserValues v = UserValues::of(ctx);
    // Comes before the value checks, so a user outside the scope is refused whatever else was
    // sent.
    const StoredUser target = storedUserInScope(ctx, v.id);
    if (!target.exists())
        return refuse(QStringLiteral("수정할 수 없는 사용자입니다."));
    if (const QString r = valueRefusal(v); !r.isEmpty())
        return refuse(r);
    const QString levelRefusal = saveLevelRefusal(ctx.session.userType, v.level, UserSave::Change);
    if (!levelRefusal.isEmpty())
        return refuse(levelRefusal);
    if (const QString r = placeRefusal(ctx, v); !r.isEmpty())
        return refuse(r);
    // A master stays one; another user becomes one only where the branch or store has none.
    const int level = v.level.toInt();
    // Raising a 31 to 32 is refused while the branch has another 32; saving a 32 as 32 again
    // passes without the count.
    if (isMasterLevel(level) && target.level != v.level && !firstMasterOf(ctx, v, v.id))
        return refuse(QStringLiteral("MASTER 는 저장 할 수 없습니다."));
    // Asked only when a new password was sent, and by the stored level of the target, not by the
    // level in the same request.
    if (!v.password.isEmpty() &&
        passwordLocked(ctx.session.userType, ctx.scope.userId(), target.level, target.id))
        return refuse(QStringLiteral("비밀번호를 변경할 수 없는 사용자입니다."));
    // The record: a user below the caller, the caller itself, or a colleague of its level.
    if (auto refused = access_rule::userRecordChange(ctx.scope, target.id, target.level, v.level))
        return *refused;
    if (!v.storeLevel())
        v.st.clear();
    if (v.level.toInt() >= 40)
        v.br.clear();
    ctx.db.run(QStringLiteral("UPDATE users SET name = ?, level = ?, hd_code = ?, br_code = ?, st_code = ?, "
                              "use_yn = ?, tel = ?, memo = ?, leave_date = ? WHERE user_id = ?"),
               {v.name, v.level, v.hd, v.br, v.st, v.status, v.tel, v.memo, v.leaveDate, v.id});
    // A statement of its own, so that a save without a password leaves the stored hash alone.
    if (!v.password.isEmpty())
        ctx.db.run(QStringLiteral("UPDATE users SET pw_hash = ? WHERE user_id = ?"),
                   {hashPassword(v.password), v.id});
    // Runs on each change, since the level or the store may have moved; it must come after the
    // checks, as it writes v.st as it stands.
    placeStoreUser(ctx.db, v);
    return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).take()});
}

ProcReply userRights(ProcContext& ctx) {
    const QString id = ctx.field(u"userId").trimmed();
    // One's own rights can be read even when the scope finds no users at all, as with a reach of
    // Nothing; for anyone else the user must be in scope.
    if (id != ctx.scope.userId() && !storedUserInScope(ctx, id).exists())
        return refuse(QStringLiteral("조회할 수 없는 사용자입니다."));
    return ProcReply::rowsOf(
        {ctx.row().set(u"rights", ctx.db.scalar(QStringLiteral("SELECT rights FROM users WHERE user_id = ?"), {id})).take()});
}

// The rights dialog shows each menu under its main menu and sub-menu, with a line on what it allows.
void nameMenus(Db& db) {
    // Indexed by the first two digits of a menu code. Entry 0 only fills the place so that the
    // numbers can be used as they are.
    static const char* mains[] = {"",     "공통", "주문", "조직", "기사", "사용자", "고객",
                                  "상품", "매출", "정산", "시스템", "메인", "대출"};
    for (const QStringList& m : db.query(QStringLiteral("SELECT code FROM menus"))) {
        const QString code = m.value(0);
        // "050201" gives 5, so its main menu is mains[5]; a number outside 1 to 12 takes the
        // general word instead of reading past the array.
        const int top = code.left(2).toInt();
        const QString main = QString::fromUtf8(top > 0 && top <= 12 ? mains[top] : "메뉴");
        const QString known = demoMenuName(code);
        // A menu without a known name gets its main menu and its code, so no name is left empty
        // and the sub-menu names below can be copied from the head rows.
        const QString name = known.isEmpty() ? main + QStringLiteral(" ") + code : known;
        db.run(QStringLiteral("UPDATE menus SET name = ?, main_name = ?, description = ? WHERE code = ?"),
               {name, main + QStringLiteral("메뉴"), name + QStringLiteral(" 권한"), code});
    }
    // A sub-menu is named by its head row.
    db.run(QStringLiteral("UPDATE menus SET sub_name = (SELECT h.name FROM menus h WHERE h.code = "
                          "substr(menus.code, 1, 4) || '00')"));
}

} // namespace

// Another user's rights, from a user who may set rights: only the rights the setter holds
// change, the others keep what the user had; the user administration's own rights go only
// to a branch or distributor master.
ProcReply storeOtherUsersRights(ProcContext& ctx) {
    const QString id = ctx.field(u"userId").trimmed();
    if (!ctx.scope.hasMenu(50201))
        return ProcReply::fail(QStringLiteral("-6"), QStringLiteral("메뉴 권한이 없는 사용자입니다. (메뉴 050201)"));
    const StoredUser target = storedUserInScope(ctx, id);
    // Store users are left out whatever the scope says, and userChange gives a refusal when the
    // caller may not change a user of this level.
    if (!target.exists() || server_menus::isStoreLevel(target.level.toInt()) || access_rule::userChange(ctx.scope, id, target.level))
        return refuse(QStringLiteral("권한을 설정할 수 없는 사용자입니다."));
    // Read from the database at each call, so a right taken from the setter since login no longer
    // counts here.
    const QString setterFlags =
        menuFlagsOf(ctx.db.scalar(QStringLiteral("SELECT rights FROM users WHERE user_id = ?"), {ctx.scope.userId()}));
    QStringList codes;
    for (const QStringList& m : ctx.db.query(QStringLiteral("SELECT code FROM menus ORDER BY sort_no")))
        codes.append(m.value(0));
    // Starts with each menu off and lays the user's stored rights over it, so a menu the stored
    // text does not name counts as off.
    UserRights table = UserRights::allOff(codes);
    table.apply(ctx.db.scalar(QStringLiteral("SELECT rights FROM users WHERE user_id = ?"), {id}));
    QString refusal;
    for (const QString& entry : server_menus::rightsEntries(ctx.field(u"rightsText"))) {
        // An entry is a six-digit code and a flag: "0502011" turns 050201 on. The length is
        // checked first, because a row of -1 then keeps the next line from reading a seventh
        // character that isn't there.
        const int row = entry.size() == 7 ? table.find(entry.left(6)) : -1;
        if (row < 0 || (entry.at(6) != QLatin1Char('1') && entry.at(6) != QLatin1Char('0')))
            continue;
        const QString code = entry.left(6);
        // Only turning such a right on is refused; turning it off is allowed for any target. The
        // loop goes on, but nothing has been written yet, and the check after it drops the whole
        // request.
        if (entry.at(6) == QLatin1Char('1') && UserRights::isMasterRight(code) &&
            !UserRights::mayHoldMasterRights(target.level))
            refusal = kMasterRightsOnly;
        // Positions count from 1, the flags from 0. An entry for a menu the setter lacks is passed
        // over without a refusal, and the target keeps its value for it.
        const int position = server_menus::positionOfCode(code.toInt());
        if (position > 0 && setterFlags.at(position - 1) == QLatin1Char('1'))
            table.apply(entry);
    }
    if (!refusal.isEmpty())
        return refuse(refusal);
    // Writes the whole table, not just the changed entries, along with the menu version the caller
    // sent.
    ctx.db.run(QStringLiteral("UPDATE users SET menu_ver = ?, rights = ? WHERE user_id = ?"),
               {ctx.field(u"menuVer"), table.text(), id});
    return ProcReply::rowsOf({});
}

// Can run only once on a database, as adding a column that exists fails. The order counts: columns
// first, then the menus' default flags, then the extra users, whose rights are made from those
// defaults.
void migrateUsers(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("ALTER TABLE users ADD COLUMN tel TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE users ADD COLUMN memo TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE users ADD COLUMN reg_date TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE users ADD COLUMN leave_date TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE users ADD COLUMN reg_by TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE menus ADD COLUMN main_name TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE menus ADD COLUMN sub_name TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE menus ADD COLUMN description TEXT NOT NULL DEFAULT '';"));
    // The user administration's rights belong to the masters (and the system) only, so the
    // defaults and the demo users' rights follow that rule.
    db.run(QStringLiteral("UPDATE menus SET default_flags = '111001000000' WHERE code IN ('050200', '050201')"));
    // The rights are one text of code and flag entries, so replacing "0502001" with "0502000"
    // turns off 050200 and leaves the rest as it is.
    db.run(QStringLiteral("UPDATE users SET rights = replace(replace(rights, '0502001', '0502000'), '0502011', "
                          "'0502010') WHERE level NOT IN (32, 42, 70, 71)"));
    // Runs on through both loops, so with 20 users already there the first extra user's number
    // ends in 1021. Reading the users by id gives each the same number on each new database.
    int serial = 0;
    for (const QStringList& u : db.query(QStringLiteral("SELECT user_id FROM users ORDER BY user_id"))) {
        db.run(QStringLiteral("UPDATE users SET tel = ?, reg_date = ?, memo = ?, reg_by = 'sys71' WHERE user_id = ?"),
               {QStringLiteral("010-5550-%1").arg(1000 + ++serial), QStringLiteral("2024-01-02 09:00:00"),
                QStringLiteral("데모 계정"), u.value(0)});
    }
    // The values follow what the saves accept: status Y, S or E, and a leaving date of eight
    // digits or none.
    struct Extra {
        const char* id;
        const char* name;
        int level;
        QString hd, br, st;
        const char* status;
        const char* leave;
    };
    const Extra extras[] = {
        {"counsel11", "한상담", 10, kHd1, kBrGangnam, "", "Y", ""},
        {"seocho30", "문서초", 30, kHd1, kBrSeocho, "", "Y", ""},
        {"seocho31", "배서초", 31, kHd1, kBrSeocho, "", "S", ""},
        {"seocho32", "노서초", 32, kHd1, kBrSeocho, "", "Y", ""},
        {"retired30", "하퇴직", 30, kHd1, kBrGangnam, "", "E", "20140131"},
        {"store20b", "남가맹", 20, kHd1, kBrSeocho, QStringLiteral("3000007"), "Y", ""},
        {"store21b", "유가맹", 21, kHd1, kBrSeocho, QStringLiteral("3000007"), "S", ""},
        {"dist40b", "구총판", 40, kHd1, "", "", "Y", ""},
        {"hanbit30", "우분당", 30, kHd2, kBrBundang, "", "Y", ""},
    };
    const QString menuVer = QStringLiteral("1");
    for (const Extra& e : extras) {
        const QString level = QString::number(e.level);
        // Written straight to the table, as no session exists to check against; the values must
        // therefore already keep putUser's rules, such as no branch for level 40.
        db.run(QStringLiteral("INSERT INTO users(user_id, pw_hash, name, level, hd_code, br_code, st_code, cc_code, "
                              "menu_ver, rights, use_yn, tel, memo, reg_date, leave_date, reg_by) "
                              "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {QString::fromLatin1(e.id), hashPassword(kDemoPassword), QString::fromUtf8(e.name), level, e.hd, e.br,
                e.st, e.level == 10 ? kCallCenter : QString(), menuVer, defaultRights(db, level),
                QString::fromLatin1(e.status), QStringLiteral("010-5551-%1").arg(1000 + ++serial),
                QStringLiteral("추가 데모 계정"), QStringLiteral("2024-02-01 10:00:00"), QString::fromLatin1(e.leave),
                QStringLiteral("sys71")});
        // Without this row a store user's own session would find no users, as its scope goes by
        // user_stores.
        if (!e.st.isEmpty())
            db.run(QStringLiteral("INSERT INTO user_stores VALUES(?, ?)"), {QString::fromLatin1(e.id), e.st});
    }
    // Last, since it fills the menu columns added above.
    nameMenus(db);
}

// Databases named before every menu had its name take the names now.
void migrateMenuNames(Db& db, const SeedOptions&) { nameMenus(db); }

void registerUserHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0503_GET_USR_LIST"), AccessRule::loggedIn(), userList);
    registry.add(QStringLiteral("SP_CSC_0505_GET_ID_CHECK"), AccessRule::loggedIn(), idCheck);
    // Open to each logged-in user at this point, because the right depends on the values sent;
    // putUser works it out and asks for it. A change needs the same right each time, so it is
    // asked for in the registration.
    registry.add(QStringLiteral("SP_CSC_0501_PUT_USR_INFO"), AccessRule::loggedIn(), putUser);
    registry.add(QStringLiteral("SP_CSC_0502_MOD_USR_INFO"), AccessRule::menu(50102), modUser);
    registry.add(QStringLiteral("SP_SYS_0213_GET_USR_AUTH"), AccessRule::loggedIn(), userRights);
}
