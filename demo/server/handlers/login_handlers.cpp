// Login, the menu list, the rights store and the distributor login list.
#include "core/link/envelope.h"
#include "demo/server/access_rules.h"
#include "demo/server/login_guard.h"
#include "demo/server/menu_table.h"
#include "demo/server/password_hash.h"
#include "demo/server/schema.h"
#include "demo/server/session_presence.h"
#include "demo/server/user_admin_rules.h"

#include <QDateTime>
#include <QDeadlineTimer>

namespace {

const QString kBadLogin = QStringLiteral("아이디 또는 비밀번호가 일치하지 않습니다.");
// A distributor token opens that distributor's sessions, its reconnects included, for this long.
constexpr qint64 kTokenLifeSecs = 12 * 3600;


bool tokenAccepted(Db& db, const QString& userId, const QString& token) {
    if (token.size() != 32)
        return false;
    const qint64 oldest = QDateTime::currentSecsSinceEpoch() - kTokenLifeSecs;
    return !db.query(QStringLiteral("SELECT 1 FROM login_tokens WHERE token_hash = ? AND user_id = ? AND "
                                    "issued_at >= ?"),
                     {sha256Hex(token), userId, QString::number(oldest)})
                .isEmpty();
}

// A password check as the login window's calls make it. An id that does not exist or is no
// longer active is checked against a hash all the same, so the answer's time does not tell
// which ids exist; and the answer waits as the login guard says (login_guard.h), a right
// password's too, so a quick answer gives no guess away.
struct PasswordCheck {
    QStringList user;   // the columns asked for, without the hash and the use flag
    bool passed = false;
    int holdMs = 0;
};

using AfterCheck = std::function<ProcReply(ProcContext&, const PasswordCheck&)>;

// The hash runs on the server's worker, so a storm of logins does not hold up every other
// connection; the reading before it and the bookkeeping after it stay with the database.
ProcReply runCheck(ProcContext& ctx, const QString& id, const QString& password, const QString& columns,
                   bool tokenAllowed, const access_rule::LoginAttempt& attempt, const AfterCheck& next) {
    const QString peer = ctx.session.peer;
    auto check = std::make_shared<PasswordCheck>();
    const QStringList row = ctx.db.query(QStringLiteral("SELECT pw_hash, use_yn, ") + columns +
                                             QStringLiteral(" FROM users WHERE user_id = ?"),
                                         {id})
                                .value(0);
    const bool active = row.value(1) == QLatin1String("Y");
    check->user = row.mid(2);
    const QString stored = active ? row.value(0) : unmatchableHash();
    auto matches = std::make_shared<bool>(false);
    ProcReply checked = ProcReply::afterWork([password, stored, matches] { *matches = verifyPassword(password, stored); },
                                [=](ProcContext& after) {
                                    Db& db = after.db;
                                    after.session.loginAttempt = 0;
                                    check->passed =
                                        active && (*matches || (tokenAllowed && tokenAccepted(db, id, password)));
                                    check->holdMs = access_rule::endLoginAttempt(db, id, peer, attempt, check->passed);
                                    // The record is bookkeeping: a right password gets in even
                                    // when it cannot be written.
                                    try {
                                        if (!check->passed && active)
                                            recordLoginEvent(db, id, QStringLiteral("refused"));
                                    } catch (const DbError&) {
                                        // A full disk: the guard has counted the failure in memory.
                                    }
                                    return next(after, *check);
                                });
    // The ids new to the address take one turn there, each id that knows it one of its own: a
    // desk of the address waits behind no made-up id's check.
    checked.workTurn = attempt.lane == access_rule::sharedLane() ? attempt.lane : QStringLiteral("=") + id;
    return checked;
}

// How long a log-in waits for a place among its address's log-ins under way before it is told
// there are too many: inside the login window's 20 s, so the desk is told rather than timed out.
constexpr int kPlaceWaitMs = 15000;

ProcReply checkPassword(ProcContext& ctx, const QString& id, const QString& password, const QString& columns,
                        bool tokenAllowed, AfterCheck next, QDeadlineTimer placeWait = QDeadlineTimer(kPlaceWaitMs)) {
    // No id is longer than the login window's field, so no such id exists: refused as a wrong
    // password before the guard keeps any of it, lest a caller fill its memory with long texts.
    if (id.size() > access_rule::kMaxLoginIdChars)
        return next(ctx, PasswordCheck{});
    const access_rule::LoginAttempt attempt = access_rule::beginLoginAttempt(ctx.db, id, ctx.session.peer);
    if (attempt.refused) {
        // A desk room behind one address logging in at once: the places come free as the checks
        // before it end, so it waits for one instead of being refused.
        if (attempt.mayWait && !placeWait.hasExpired())
            return ProcReply::afterPlace(attempt.place, int(placeWait.remainingTime()),
                                         [=](ProcContext& after) {
                                             return checkPassword(after, id, password, columns, tokenAllowed, next,
                                                                  placeWait);
                                         });
        return *attempt.refused;
    }
    // The connection's end frees the attempt's place until its check is done.
    ctx.session.loginAttempt = attempt.ticket;
    ctx.session.loginPlace = attempt.place;
    return runCheck(ctx, id, password, columns, tokenAllowed, attempt, next);
}

ProcReply held(ProcReply reply, int holdMs) {
    reply.holdMs = holdMs;
    return reply;
}

// The user's record, the server's menu version and the user's rights text.
ProcReply login(ProcContext& ctx) {
    const QString userId = ctx.field(u"userId");
    return checkPassword(
        ctx, userId, ctx.field(u"password"),
        QStringLiteral("name, hd_code, br_code, st_code, level, menu_ver, rights, cc_code, cid_host, cid_port, "
                       "sender_tel"),
        true, [userId](ProcContext& ctx, const PasswordCheck& check) {
            if (!check.passed)
                return held(ProcReply::fail(QStringLiteral("-1"), kBadLogin), check.holdMs);
            const QStringList& u = check.user;
            // The connection's own state (its address, the saves it has under way) stays with it.
            ServerSession& session = ctx.session;
            // A login again of the same user on its live link goes on as the same desk: its
            // locks and loads stay its own instead of being left for whoever of its id loads next.
            if (session.userId != userId || session.deskToken.isEmpty())
                session.deskToken = newDeskToken();
            session.userId = userId;
            session.userType = u.value(4);
            session.hdCode = u.value(1);
            session.brCode = u.value(2);
            session.stCode = u.value(3);
            const QString serverMenuVer =
                ctx.db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'menu_version'"));
            return held(ProcReply::rowsOf({ctx.row()
                                               .set(u"result", QStringLiteral("000"))
                                               .set(u"serverMenuVer", serverMenuVer)
                                               .set(u"userName", u.value(0))
                                               .set(u"replyCol3", u.value(0))
                                               .set(u"hdCode", u.value(1))
                                               .set(u"brCode", u.value(2))
                                               .set(u"stCode", u.value(3))
                                               .set(u"userType", u.value(4))
                                               .set(u"menuVer", u.value(5))
                                               .set(u"rightsText", u.value(6))
                                               .set(u"callCenterCode", u.value(7))
                                               .set(u"cidHost", u.value(8))
                                               .set(u"cidPort", u.value(9))
                                               .set(u"senderTel", u.value(10))
                                               .take()}),
                        check.holdMs);
        });
}

// Each menu: its code in three parts, the main-menu, sub-menu and menu names, a description,
// the 12-character default flags.
ProcReply menuList(ProcContext& ctx) {
    return ProcReply::rowsOf(ctx.namedRows(QStringLiteral(
        "SELECT substr(code, 1, 2) AS mainCode, substr(code, 3, 2) AS subCode, substr(code, 5, 2) AS itemCode, "
        "main_name AS mainMenuName, sub_name AS subMenuName, name AS menuName, description AS description, "
        "default_flags AS defaultFlags FROM menus ORDER BY sort_no")));
}

bool isMenuCode(QStringView text) {
    if (text.size() != 6)
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

// The rights text a user's own login writes back. The stored rights are the user's: the
// client rebuilds the text from the rights it was sent, so the write-back may drop a right but
// never raise one, and an entry it leaves out keeps what is stored, so what a master took away
// stays away however the text is cut. A menu the stored text does not name takes the level's
// default only while the user's rights stand at an older menu version than the server's (the
// new version brought the menu); the text stored names every menu, so that default is given
// once. Entries of codes the menu list does not hold are kept, off. Empty when the text sent
// names no menu code at all.
QString writtenBackRights(Db& db, const QString& userId, const QString& userType, const QString& rights) {
    const DbRows menus = db.query(QStringLiteral("SELECT code, default_flags FROM menus ORDER BY sort_no"));
    const QStringList user = db.query(QStringLiteral("SELECT rights, menu_ver FROM users WHERE user_id = ?"), {userId}).value(0);
    const bool versionBroughtMenus =
        user.value(1) != db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'menu_version'"));
    QStringList codes;
    for (const QStringList& m : menus)
        codes.append(m.value(0));
    user_admin::UserRights held =
        versionBroughtMenus ? user_admin::UserRights::defaultsFor(menus, userType) : user_admin::UserRights::allOff(codes);
    for (const QString& entry : server_menus::rightsEntries(user.value(0)))
        if (entry.size() == 7 && (entry.at(6) == QLatin1Char('0') || entry.at(6) == QLatin1Char('1')))
            held.apply(entry);
    QStringList unknown;
    bool namesAMenu = false;
    for (const QString& entry : server_menus::rightsEntries(rights)) {
        const QStringView code = QStringView(entry).left(6);
        if (!isMenuCode(code))
            continue;
        namesAMenu = true;
        const int row = held.find(code.toString());
        if (row < 0 && !unknown.contains(code.toString()))
            unknown.append(code.toString());
        else if (row >= 0 && !(entry.size() == 7 && entry.at(6) == QLatin1Char('1')))
            held.set(row, QLatin1Char('0'));
    }
    if (!namesAMenu)
        return {};
    QString text = held.text();
    for (const QString& code : unknown) {
        if (!text.isEmpty())
            text += text.right(7).left(2) == code.left(2) ? QLatin1Char(',') : QLatin1Char('/');
        text += code + QLatin1Char('0');
    }
    return text;
}

ProcReply storeMenuRights(ProcContext& ctx) {
    const QString userId = ctx.field(u"userId");
    if (userId != ctx.scope.userId())
        return storeOtherUsersRights(ctx);
    const QString rights = writtenBackRights(ctx.db, userId, ctx.session.userType, ctx.field(u"rightsText"));
    if (rights.isEmpty())
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("메뉴권한이 없습니다."));
    // The rights now stand at the server's menu version, whatever version the call names: a
    // later write-back finds every menu named and no version to bring a default.
    ctx.db.run(QStringLiteral("UPDATE users SET menu_ver = (SELECT value FROM server_settings WHERE key = "
                              "'menu_version'), rights = ? WHERE user_id = ?"),
               {rights, userId});
    return ProcReply::rowsOf({});
}

// Each distributor's master account with a fresh login token; a new list supersedes the
// tokens handed out before it.
ProcReply distributorTokens(ProcContext& ctx) {
    Db& db = ctx.db;
    DbRows out;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QStringList& d : db.query(QStringLiteral(
             "SELECT d.name, MIN(u.user_id) FROM distributors d JOIN users u ON u.hd_code = d.hd_code AND "
             "u.level = 42 AND u.use_yn = 'Y' GROUP BY d.hd_code ORDER BY d.hd_code"))) {
        const QString token = randomToken();
        db.run(QStringLiteral("DELETE FROM login_tokens WHERE user_id = ?"), {d.value(1)});
        db.run(QStringLiteral("INSERT INTO login_tokens VALUES(?,?,?)"),
               {sha256Hex(token), d.value(1), QString::number(now)});
        out.append(ctx.row().set(u"hdName", d.value(0)).set(u"userId", d.value(1)).set(u"password", token).take());
    }
    return ProcReply::rowsOf(out);
}

// Each distributor: its name, its master account's id, a login token in place of a password.
ProcReply distributorLoginList(ProcContext& ctx) {
    return checkPassword(ctx, ctx.field(u"userId"), ctx.field(u"password"), QStringLiteral("level"), false,
                         [](ProcContext& ctx, const PasswordCheck& admin) {
                             if (!admin.passed || admin.user.value(0) != QLatin1String("71"))
                                 return held(ProcReply::fail(QStringLiteral("-4"),
                                                             QStringLiteral("시스템관리자만 조회할 수 있습니다.")),
                                             admin.holdMs);
                             return held(distributorTokens(ctx), admin.holdMs);
                         });
}

} // namespace

// The table is no longer read (the login guard counts in memory, login_guard.h) and a later
// migration drops it; this one stays, so later ones keep their numbers.
void migrateLoginFailures(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("CREATE TABLE login_failures(user_id TEXT PRIMARY KEY, failures INTEGER NOT NULL, "
                           "last_at INTEGER NOT NULL)"));
}

void migrateLoginAddresses(Db& db, const SeedOptions&) {
    // Databases of an earlier server have the table already: the login guard made it at the
    // server's start, with its counts beside it, which it now keeps in memory.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS login_addresses(user_id TEXT NOT NULL, peer TEXT NOT NULL, "
                           "last_at INTEGER NOT NULL, PRIMARY KEY(user_id, peer));"
                           "DROP TABLE IF EXISTS login_failures; DROP TABLE IF EXISTS login_attempts;"
                           "DROP TABLE IF EXISTS login_failure_peers"));
}

void registerLoginHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0101_V_20140602"), AccessRule::loginFrame(), login);
    // The client asks for the menu list only once its login is accepted, on the same connection.
    registry.add(QStringLiteral("SP_SYS_0201_V_20131028"), AccessRule::loggedIn(), menuList);
    registry.add(QStringLiteral("SP_SYS_0202_MOD_CS_MENU_AUTH"), AccessRule::loggedIn(), storeMenuRights);
    // The call-centre administrator picks a distributor before anyone is logged in.
    registry.add(QStringLiteral("SP_CSC_0114_GET_HD_LOGIN_LIST"), AccessRule::beforeLogin(), distributorLoginList);
}
