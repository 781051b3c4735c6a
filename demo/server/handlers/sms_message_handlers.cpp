// The SMS requests of the SMS send dialog, the messages to riders, and the messages to
// branches and stores. The session's user decides whose organisation pays for an SMS, which
// orders a rider message may name, and which branches and stores a message may reach.
#include "demo/server/access_scope.h"
#include "demo/server/order_store.h"
#include "demo/server/org_message.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/settlement_ledger.h"

#include <QDateTime>

namespace {

ProcReply refuse(const QString& message) {
    return ProcReply::fail(QStringLiteral("-1"), message);
}

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

// Whether the organisation code lies within the user's own organisation: a store user's
// stores; a branch user's branch and its stores; a distributor user's distributor, its
// branches and stores; anything for system users.
bool withinOrganisation(const AccessScope& scope, const QString& code) {
    if (scope.mayUseStore(code))
        return true;
    const AccessScope::Reach reach = scope.reach();
    if (reach == AccessScope::Reach::Stores)
        return false;
    if (scope.mayUseBranch(code))
        return true;
    return (reach == AccessScope::Reach::Distributor || reach == AccessScope::Reach::Everything) &&
           scope.mayUseDistributor(code);
}

// The user's own organisation: the store of a store user, else the branch, else the distributor.
QString ownOrganisation(const ServerSession& session) {
    if (!session.stCode.isEmpty())
        return session.stCode;
    return session.brCode.isEmpty() ? session.hdCode : session.brCode;
}

// What one SMS costs its payer, as the send dialog tells the user, VAT included.
constexpr qint64 kSmsCharge = 13;

// The SMS's charge on the cash of the store or branch that pays for it, under the settlement's
// SMS column (SMS차감, SMS캐쉬차감). A distributor keeps no cash ledger: its SMS are not charged.
void chargeSms(Db& db, const QString& org, const QString& userId) {
    const QStringList store = db.query(QStringLiteral("SELECT hd_code, br_code FROM stores WHERE st_code = ?"), {org}).value(0);
    const QStringList branch =
        store.isEmpty() ? db.query(QStringLiteral("SELECT hd_code FROM branches WHERE br_code = ?"), {org}).value(0)
                        : QStringList{};
    if (store.isEmpty() && branch.isEmpty())
        return;
    const bool toStore = !store.isEmpty();
    addCashMovement(db, {toStore ? QStringLiteral("ST") : QStringLiteral("BR"), toStore ? store.at(0) : branch.at(0),
                         toStore ? store.at(1) : org, toStore ? org : QString(), koreaNow(db),
                         toStore ? QStringLiteral("SMS차감") : QStringLiteral("SMS캐쉬차감"), QStringLiteral("sms"),
                         -kSmsCharge, QString(), QString(), userId});
}

// One SMS to a mobile number, now or at its reservation time, paid by the organisation sent
// when the user may use it, else by the user's own, which is charged for it.
ProcReply putSms(ProcContext& ctx) {
    const QString reservation = ctx.field(u"reservation").trimmed();
    const QString receiver = ctx.field(u"receiver").trimmed();
    const QString sender = ctx.field(u"sender").trimmed();
    const QString message = ctx.field(u"message");
    QString org = ctx.field(u"orgCode").trimmed();
    if (!allDigits(receiver) || (receiver.size() != 10 && receiver.size() != 11) ||
        !receiver.startsWith(QLatin1String("01")))
        return refuse(QStringLiteral("받는 번호가 휴대폰 번호가 아닙니다."));
    if (!allDigits(sender))
        return refuse(QStringLiteral("보내는 번호는 숫자로만 입력하십시오."));
    if (message.trimmed().isEmpty())
        return refuse(QStringLiteral("보낼 내용이 없습니다."));
    if (!reservation.isEmpty() &&
        (!allDigits(reservation) || reservation.size() != 12 ||
         !QDateTime::fromString(reservation, QStringLiteral("yyyyMMddHHmm")).isValid()))
        return refuse(QStringLiteral("예약시간이 올바르지 않습니다."));
    if (org.isEmpty())
        org = ownOrganisation(ctx.session);
    else if (!withinOrganisation(ctx.scope, org))
        return refuse(QStringLiteral("문자를 보낼 수 없는 소속입니다."));
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM sms_refused_numbers WHERE number = ?"),
                      {receiver}) != QLatin1String("0"))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("수신을 거부한 번호입니다."));
    Db::Transaction tx(ctx.db);
    ctx.db.run(QStringLiteral(
                   "INSERT INTO sms_requests(reserve_at, receiver, sender, message, store_flag, org_code, "
                   "user_id, requested_at) VALUES(?,?,?,?,?,?,?,?)"),
               {reservation, receiver, sender, message, ctx.field(u"storeFlag").trimmed(), org, ctx.scope.userId(),
                koreaNow(ctx.db).toString(kServerStampFormat)});
    chargeSms(ctx.db, org, ctx.scope.userId());
    tx.commit();
    return ProcReply::rowsOf({});
}

// A message to the rider the order is dispatched to.
ProcReply putRiderMessage(ProcContext& ctx) {
    const QString rider = ctx.field(u"riderCode").trimmed();
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString title = ctx.field(u"title");
    const QString content = ctx.field(u"content");
    if (title.trimmed().isEmpty() || content.trimmed().isEmpty())
        return refuse(QStringLiteral("제목과 내용은 반드시 입력 해야합니다."));
    const std::optional<QStringList> order = scopedOrderRow(ctx, orderNo, QStringLiteral("o.rider_code"));
    if (!order)
        return refuse(QStringLiteral("오더를 찾을 수 없습니다."));
    if (rider.isEmpty() || order->value(0) != rider)
        return refuse(QStringLiteral("이 오더에 배차된 기사가 아닙니다."));
    ctx.db.run(
        QStringLiteral("INSERT INTO rider_messages(rider_code, order_no, title, content, writer, posted_at) "
                       "VALUES(?,?,?,?,?,?)"),
        {rider, orderNo, title, content, ctx.scope.userId(), koreaNow(ctx.db).toString(kServerStampFormat)});
    return ProcReply::rowsOf({});
}

} // namespace

// The target kind is "2" for a branch, "3" for a store; the writer's id in the call is not trusted,
// the session's user is the writer.
ProcReply postOrgMessage(ProcContext& ctx) {
    const QString targetKind = ctx.field(u"targetKind").trimmed();
    const QString title = ctx.field(u"title");
    const QString content = ctx.field(u"content");
    if (title.trimmed().isEmpty() || content.trimmed().isEmpty())
        return refuse(QStringLiteral("제목과 내용은 반드시 입력 해야합니다."));
    const bool everything = ctx.scope.reach() == AccessScope::Reach::Everything;
    QString targetHd;
    QString recipientsSql;
    QString target;
    if (targetKind == QLatin1String("2")) {
        target = ctx.field(u"brCode").trimmed();
        targetHd = ctx.db.scalar(QStringLiteral("SELECT hd_code FROM branches WHERE br_code = ?"), {target});
        recipientsSql =
            QStringLiteral("SELECT user_id FROM users WHERE br_code = ? AND level BETWEEN 30 AND 39");
    } else if (targetKind == QLatin1String("3")) {
        target = ctx.field(u"stCode").trimmed();
        targetHd = ctx.db.scalar(QStringLiteral("SELECT hd_code FROM stores WHERE st_code = ?"), {target});
        recipientsSql =
            QStringLiteral("SELECT user_id FROM users WHERE level BETWEEN 20 AND 29 AND (st_code = ?1 OR "
                           "user_id IN (SELECT user_id FROM user_stores WHERE st_code = ?1))");
    } else {
        return refuse(QStringLiteral("메세지를 받을 곳의 구분이 올바르지 않습니다."));
    }
    if (targetHd.isEmpty())
        return refuse(QStringLiteral("메세지를 받을 지사나 가맹점이 없습니다."));
    if (!everything && targetHd != ctx.session.hdCode)
        return refuse(QStringLiteral("소속 총판 밖의 지사나 가맹점에는 메세지를 보낼 수 없습니다."));
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    const QString writer =
        ctx.db.scalar(QStringLiteral("SELECT name FROM users WHERE user_id = ?"), {ctx.scope.userId()});
    Db::Transaction tx(ctx.db);
    const QString number =
        ctx.db.scalar(QStringLiteral("SELECT IFNULL(MAX(article_no), 0) + 1 FROM articles"));
    ctx.db.run(QStringLiteral("INSERT INTO articles VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"),
               {number, ctx.field(u"kind"), targetKind, title, content, ctx.scope.userId(), targetHd,
                ctx.field(u"brCode").trimmed(), ctx.field(u"stCode").trimmed(), ctx.field(u"senderCode"), ctx.field(u"flags"), now});
    for (const QStringList& user : ctx.db.query(recipientsSql, {target})) {
        const QString msg = ctx.db.scalar(QStringLiteral("SELECT IFNULL(MAX(msg_no), 0) + 1 FROM messages"));
        ctx.db.run(
            QStringLiteral("INSERT INTO messages(msg_no, user_id, title, writer, posted_at, content, kind) "
                           "VALUES(?,?,?,?,?,?,?)"),
            {msg, user.value(0), title, writer, now, content, QStringLiteral("1")});
    }
    tx.commit();
    return ProcReply::rowsOf({ctx.row().set(u"articleNo", number).take()});
}

void migrateSmsMessages(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE sms_requests(req_no INTEGER PRIMARY KEY AUTOINCREMENT, reserve_at TEXT NOT NULL, "
        "receiver TEXT "
        "  NOT NULL, sender TEXT NOT NULL, message TEXT NOT NULL, store_flag TEXT NOT NULL, org_code TEXT "
        "NOT NULL, "
        "  user_id TEXT NOT NULL, requested_at TEXT NOT NULL);"
        "CREATE TABLE sms_refused_numbers(number TEXT PRIMARY KEY);"
        // Numbers the demo gateway refuses, so that the failed-number report can be seen.
        "INSERT INTO sms_refused_numbers VALUES('01099990001'), ('01099990002'), ('0109999003');"
        "CREATE TABLE rider_messages(msg_no INTEGER PRIMARY KEY AUTOINCREMENT, rider_code TEXT NOT NULL, "
        "order_no "
        "  TEXT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL, writer TEXT NOT NULL, posted_at TEXT "
        "NOT "
        "  NULL);"));
}

void registerSmsMessageHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_SYS_0206_PUT_SMS_INFO"), AccessRule::loggedIn(), putSms);
    registry.add(QStringLiteral("SP_SYS_0212_PUT_CS_WK_BOARD"), AccessRule::loggedIn(), putRiderMessage);
}
