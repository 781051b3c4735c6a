// Login, the menu list, the rights store and the distributor login list.
#include "core/link/envelope.h"
#include "core/session/menu_rights.h"
#include "demo/server/access_scope.h"
#include "demo/server/password_hash.h"

#include <QDateTime>
#include <QHash>

namespace {

const QString kBadLogin = QStringLiteral("아이디 또는 비밀번호가 일치하지 않습니다.");
// A distributor token opens that distributor's sessions, its reconnects included, for this long.
constexpr qint64 kTokenLifeSecs = 12 * 3600;

QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

void record(Db& db, const QString& userId, const QString& event) {
    db.run(QStringLiteral("INSERT INTO logins VALUES(?,?,?)"), {userId, nowText(), event});
}

bool tokenAccepted(Db& db, const QString& userId, const QString& token) {
    if (token.size() != 32)
        return false;
    const qint64 oldest = QDateTime::currentSecsSinceEpoch() - kTokenLifeSecs;
    return !db.query(QStringLiteral("SELECT 1 FROM login_tokens WHERE token_hash = ? AND user_id = ? AND "
                                    "issued_at >= ?"),
                     {sha256Hex(token), userId, QString::number(oldest)})
                .isEmpty();
}

// Columns: result, server menu version, name, name, distributor, branch, store, level,
// the user's menu version, rights text, call-centre code, caller-ID host and port, sender number.
ProcReply login(ProcContext& ctx) {
    const QString userId = ctx.value(0);
    const QString password = ctx.value(1);
    const DbRows rows = ctx.db.query(
        QStringLiteral("SELECT pw_hash, name, hd_code, br_code, st_code, level, menu_ver, rights, cc_code, "
                       "cid_host, cid_port, sender_tel, use_yn FROM users WHERE user_id = ?"),
        {userId});
    if (rows.isEmpty() || rows.first().value(12) != QLatin1String("Y"))
        return ProcReply::fail(QStringLiteral("-1"), kBadLogin);
    const QStringList& u = rows.first();
    if (!verifyPassword(password, u.value(0)) && !tokenAccepted(ctx.db, userId, password)) {
        record(ctx.db, userId, QStringLiteral("refused"));
        return ProcReply::fail(QStringLiteral("-1"), kBadLogin);
    }
    ctx.session = Session{userId, u.value(5), u.value(2), u.value(3), u.value(4)};
    record(ctx.db, userId, QStringLiteral("login"));
    const QString serverMenuVer =
        ctx.db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'menu_version'"));
    return ProcReply::rowsOf({{QStringLiteral("000"), serverMenuVer, u.value(1), u.value(1), u.value(2), u.value(3),
                               u.value(4), u.value(5), u.value(6), u.value(7), u.value(8), u.value(9), u.value(10),
                               u.value(11)}});
}

// Columns: code in three parts, name, three unused, the 12-character default flags.
ProcReply menuList(ProcContext& ctx) {
    DbRows out;
    for (const QStringList& m :
         ctx.db.query(QStringLiteral("SELECT code, name, default_flags FROM menus ORDER BY sort_no"))) {
        const QString code = m.value(0);
        out.append({code.mid(0, 2), code.mid(2, 2), code.mid(4, 2), m.value(1), QString(), QString(),
                    QStringLiteral("Y"), m.value(2)});
    }
    return ProcReply::rowsOf(out);
}

bool isMenuCode(QStringView text) {
    if (text.size() != 6)
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

// The rights text with every flag the user could not have been given turned to "0": the
// client writes back the rights it was sent, so a granted flag must come from the server's
// own menu list and the defaults of the user's level, never from what the text says alone.
QString allowedRights(Db& db, const QString& userType, const QString& rights) {
    QHash<QString, bool> allowed;
    for (const QStringList& m : db.query(QStringLiteral("SELECT code, default_flags FROM menus")))
        allowed.insert(m.value(0), func_UserTypeFlag(m.value(1), userType) == QLatin1String("1"));
    QStringList pieces;
    for (const QString& piece : SplitText(QStringLiteral("/"), rights)) {
        QStringList entries;
        for (const QString& entry : SplitText(QStringLiteral(","), piece)) {
            const QStringView code = QStringView(entry).left(6);
            if (!isMenuCode(code))
                continue;
            const bool granted = entry.size() == 7 && entry.at(6) == QLatin1Char('1') &&
                                 allowed.value(code.toString(), false);
            entries.append(code.toString() + (granted ? QLatin1Char('1') : QLatin1Char('0')));
        }
        if (!entries.isEmpty())
            pieces.append(entries.join(QLatin1Char(',')));
    }
    return pieces.join(QLatin1Char('/'));
}

ProcReply storeMenuRights(ProcContext& ctx) {
    const QString userId = ctx.value(0);
    if (userId != ctx.scope.userId())
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("본인의 메뉴권한만 저장할 수 있습니다."));
    const QString menuVer = ctx.value(1);
    const QString rights = allowedRights(ctx.db, ctx.session.userType, ctx.value(2));
    if (rights.isEmpty())
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("메뉴권한이 없습니다."));
    ctx.db.run(QStringLiteral("UPDATE users SET menu_ver = ?, rights = ? WHERE user_id = ?"),
               {menuVer, rights, userId});
    return ProcReply::rowsOf({});
}

// Columns: distributor name, its master account's id, a login token in place of a password.
ProcReply distributorLoginList(ProcContext& ctx) {
    const DbRows admin = ctx.db.query(QStringLiteral("SELECT pw_hash, level FROM users WHERE user_id = ? AND "
                                                     "use_yn = 'Y'"),
                                      {ctx.value(0)});
    if (admin.isEmpty() || !verifyPassword(ctx.value(1), admin.first().value(0)) ||
        admin.first().value(1) != QLatin1String("71"))
        return ProcReply::fail(QStringLiteral("-4"), QStringLiteral("시스템관리자만 조회할 수 있습니다."));
    DbRows out;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QStringList& d : ctx.db.query(QStringLiteral(
             "SELECT d.name, MIN(u.user_id) FROM distributors d JOIN users u ON u.hd_code = d.hd_code AND "
             "u.level = 42 AND u.use_yn = 'Y' GROUP BY d.hd_code ORDER BY d.hd_code"))) {
        const QString token = randomToken();
        // A new list supersedes the tokens handed out before it.
        ctx.db.run(QStringLiteral("DELETE FROM login_tokens WHERE user_id = ?"), {d.value(1)});
        ctx.db.run(QStringLiteral("INSERT INTO login_tokens VALUES(?,?,?)"),
                   {sha256Hex(token), d.value(1), QString::number(now)});
        out.append({d.value(0), d.value(1), token});
    }
    return ProcReply::rowsOf(out);
}

} // namespace

void registerLoginHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0101_V_20140602"), AccessRule::beforeLogin(), login);
    registry.add(QStringLiteral("SP_SYS_0201_V_20131028"), AccessRule::beforeLogin(), menuList);
    registry.add(QStringLiteral("SP_SYS_0202_MOD_CS_MENU_AUTH"), AccessRule::loggedIn(), storeMenuRights);
    // The call-centre administrator picks a distributor before anyone is logged in.
    registry.add(QStringLiteral("SP_CSC_0114_GET_HD_LOGIN_LIST"), AccessRule::beforeLogin(), distributorLoginList);
}
