// The main window's background requests: the message poll and its acknowledgement, the
// server's clock, the logout and the change history of an order. What a reply holds is
// decided by the user logged in on the connection, whatever user the call names.
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/message_store.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/session_presence.h"

#include <QDateTime>

namespace {

// Answers the main window's calls on messages, clock, logout and order changes, and gives the rest
// of the server functions to post a message, stop a user and create the tables. The message
// handlers take the user from ctx.session, so a call can name a message but not its owner. A
// message starts in postDemoMessage with acked_at NULL, is listed by messageList, and leaves that
// list once messageAck stamps it or a later one. The stamps of posts and acknowledgements and the
// clock reply share koreaNow and one format. migrateMessages must have created both tables before
// messages or order changes are read.
const QString& kStampFormat = kServerStampFormat;

// The messages after the newest one the user acknowledged, oldest first.
ProcReply messageList(ProcContext& ctx) {
    // The highest acknowledged number is a high-water mark: with messages 3, 5 and 8 and only 5
    // acknowledged, the reply holds 8 alone, though 3 was never stamped. Without any
    // acknowledgement MAX gives NULL, which IFNULL turns into -1; a comparison with NULL would
    // drop every row.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral(
            "SELECT msg_no AS msgNo, title AS title, writer AS writer, posted_at AS postedAt, content AS content, "
            "reply_link AS replyLink, detail_link AS detailLink, kind AS msgKind FROM "
            "messages WHERE user_id = ?1 AND msg_no > IFNULL((SELECT MAX(msg_no) FROM messages WHERE "
            "user_id = ?1 AND acked_at IS NOT NULL), -1) ORDER BY msg_no"),
        {ctx.session.userId}));
}

ProcReply messageAck(ProcContext& ctx) {
    // The acked_at IS NULL condition keeps the time of the first acknowledgement; a repeat changes
    // no row.
    const int changed = ctx.db.run(
        QStringLiteral(
            "UPDATE messages SET acked_at = ? WHERE user_id = ? AND msg_no = ? AND acked_at IS NULL"),
        {koreaNow(ctx.db).toString(kStampFormat), ctx.session.userId, ctx.field(u"msgNo").trimmed()});
    // Zero changed rows has two causes. A message already acknowledged counts as success, so a
    // client may repeat the call; a number this user does not have gives -2.
    if (changed == 0 &&
        ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM messages WHERE user_id = ? AND msg_no = ?"),
                      {ctx.session.userId, ctx.field(u"msgNo").trimmed()}) == QLatin1String("0"))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("확인할 메시지가 없습니다."));
    return ProcReply::rowsOf({});
}

ProcReply systemTime(ProcContext& ctx) {
    return ProcReply::rowsOf({ctx.row().set(u"serverTime", koreaNow(ctx.db).toString(kStampFormat)).take()});
}

ProcReply logout(ProcContext& ctx) {
    // The event needs the user id, so it is recorded before the next line empties the session.
    recordLoginEvent(ctx.db, ctx.session.userId, QStringLiteral("logout"));
    ctx.session = ServerSession{};
    return ProcReply::rowsOf({});
}

// The changes of one order the user's stores may see, in the order they were made.
ProcReply orderHistory(ProcContext& ctx) {
    // The condition comes as SQL on alias h with its own values. An order outside the user's
    // stores gives an empty list, the same as an order without changes.
    const AccessScope::Condition scope = ctx.scope.storeCondition(QStringLiteral("h"));
    // The order number's placeholder stands before scope.sql, so its value must come before
    // scope.params.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT h.changed_at AS changedAt, h.order_no AS orderNo, h.status AS statusCode, "
                       "h.handler AS handler, h.handler_unit AS handlerUnit, h.handler_tel AS handlerTel, "
                       "h.change_text AS changeText, h.rider_name AS riderName, h.rider_no AS riderNo, "
                       "h.terminal AS terminal, h.contact AS contact FROM order_history h "
                       "WHERE h.order_no = ? AND ") +
            scope.sql + QStringLiteral(" ORDER BY h.changed_at, h.seq"),
        QStringList{ctx.field(u"orderNo").trimmed()} + scope.params));
}

} // namespace

int postDemoMessage(Db& db, const QString& userId, const QString& text, bool takesReply) {
    // An unknown user returns 0, which cannot be taken for a message because numbering begins at
    // 1.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE user_id = ?"), {userId}) ==
        QLatin1String("0"))
        return 0;
    // Numbers run across all users, so one user's list may have gaps: if the highest number is 7
    // for anyone, the next message is 8 for whoever gets it.
    const int number = db.scalar(QStringLiteral("SELECT IFNULL(MAX(msg_no), 0) + 1 FROM messages")).toInt();
    // The web server's notice page is where a reply is written; the detail address names the article.
    const QString replyLink = takesReply ? QStringLiteral("/notice.asp") : QString();
    // Needs the number worked out above: message 12 gives "/notice.asp?no=12".
    const QString detailLink = takesReply ? QStringLiteral("/notice.asp?no=%1").arg(number) : QString();
    // The title is cut to the first 40 characters while content keeps the whole text. acked_at is
    // not listed and so starts NULL, the state the poll and the acknowledgement look for.
    db.run(QStringLiteral("INSERT INTO messages(msg_no, user_id, title, writer, posted_at, content, reply_link, "
                          "detail_link, kind) VALUES(?,?,?,?,?,?,?,?,?)"),
           {QString::number(number), userId, text.left(40), QStringLiteral("본사"),
            koreaNow(db).toString(kStampFormat), text, replyLink, detailLink,
            takesReply ? QStringLiteral("5") : QStringLiteral("1")});
    return number;
}

// The user stands stopped (정지), a status the user windows show and the user editor keeps.
bool revokeDemoUser(Db& db, const QString& userId) {
    // False means that no user has this id.
    return db.run(QStringLiteral("UPDATE users SET use_yn = 'S' WHERE user_id = ?"), {userId}) > 0;
}

// Users revoked before under a status the user windows do not know.
void migrateRevokedUsers(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("UPDATE users SET use_yn = 'S' WHERE use_yn = 'N'"));
}

void migrateMessages(Db& db, const SeedOptions&) {
    using namespace demo_org;
    // Plain CREATE TABLE fails on an existing table, so this step runs once per database. acked_at
    // alone may be NULL, as NULL is what marks an open message.
    db.exec(QStringLiteral(
        "CREATE TABLE messages(msg_no INTEGER NOT NULL, user_id TEXT NOT NULL, title TEXT NOT NULL, "
        "  writer TEXT NOT NULL, posted_at TEXT NOT NULL, content TEXT NOT NULL, reply_link TEXT NOT NULL "
        "  DEFAULT '', detail_link TEXT NOT NULL DEFAULT '', kind TEXT NOT NULL DEFAULT '1', acked_at TEXT, "
        "  PRIMARY KEY(msg_no, user_id));"
        "CREATE TABLE order_history(order_no TEXT NOT NULL, seq INTEGER NOT NULL, hd_code TEXT NOT NULL, "
        "  br_code TEXT NOT NULL, st_code TEXT NOT NULL, changed_at TEXT NOT NULL, status INTEGER NOT NULL, "
        "  handler TEXT NOT NULL, handler_unit TEXT NOT NULL, handler_tel TEXT NOT NULL, change_text TEXT "
        "NOT "
        "  NULL, rider_name TEXT NOT NULL DEFAULT '', rider_no TEXT NOT NULL DEFAULT '', terminal TEXT NOT "
        "NULL "
        "  DEFAULT '', contact TEXT NOT NULL DEFAULT '', PRIMARY KEY(order_no, seq));"));
    db.run(QStringLiteral("INSERT OR IGNORE INTO server_settings VALUES('clock_shift_secs', '0')"));
    // A few finished orders of the demo store: accepted, dispatched, picked up, delivered.
    struct Step {
        const char* at;
        int status;
        const char* handler;
        const char* unit;
        const char* tel;
        const char* change;
        // Whether the row carries the rider's name, number and terminal; the accepting step has no
        // rider yet.
        bool rider;
    };
    // Kept in time order, because seq is taken from the position in this list.
    const Step steps[] = {
        {"15:30:01", 1, "이가맹", "강남 한식당", "0255501000", "주문 접수", false},
        {"15:31:12", 2, "정지사", "강남지사", "0255500100", "배차 (기사 지정)", true},
        {"15:42:40", 3, "정지사", "강남지사", "0255500100", "픽업 완료", true},
        {"16:05:09", 5, "정지사", "강남지사", "0255500100", "배송 완료", true},
    };
    // migrateOrders counts its shift from 2014-05-29, the last of these days; change the two
    // together.
    const QStringList days = {QStringLiteral("2014-05-27"), QStringLiteral("2014-05-28"),
                              QStringLiteral("2014-05-29")};
    for (int d = 0; d < days.size(); ++d) {
        // The day's digits and a five-digit counter: the first day gives 2014052700001, the third
        // 2014052900003.
        const QString orderNo = days.at(d).mid(0, 4) + days.at(d).mid(5, 2) + days.at(d).mid(8, 2) +
                                QStringLiteral("%1").arg(d + 1, 5, 10, QLatin1Char('0'));
        int seq = 0;
        // The insert names no columns, so its values must follow the fifteen of the table above.
        // migrateOrders adds another column to this table and therefore has to run later.
        for (const Step& s : steps)
            db.run(QStringLiteral("INSERT INTO order_history VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {orderNo, QString::number(++seq), kHd1, kBrGangnam, kStore1,
                    days.at(d) + QLatin1Char(' ') + QString::fromUtf8(s.at), QString::number(s.status),
                    QString::fromUtf8(s.handler), QString::fromUtf8(s.unit), QString::fromUtf8(s.tel),
                    QString::fromUtf8(s.change), s.rider ? QStringLiteral("김기사") : QString(),
                    s.rider ? QStringLiteral("R0007") : QString(),
                    s.rider ? QStringLiteral("01012345678") : QString(), QStringLiteral("01098765432")});
    }
}

void registerMessageHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_SYS_0207_V_20131219"), AccessRule::loggedIn(), messageList);
    registry.add(QStringLiteral("SP_SYS_0208_V_20131219"), AccessRule::loggedIn(), messageAck);
    registry.add(QStringLiteral("SP_SYS_0203_GET_SYSTEM_TIME"), AccessRule::loggedIn(), systemTime);
    registry.add(QStringLiteral("SP_CSC_0107_PUT_LOGOUT_INFO"), AccessRule::loggedIn(), logout);
    registry.add(QStringLiteral("SP_CSC_0215_GET_ORDER_HIS_LIST"), AccessRule::loggedIn(), orderHistory);
}
