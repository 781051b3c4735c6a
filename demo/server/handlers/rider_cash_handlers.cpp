// The riders' cash: the ledger list of the rider window, a rider's deposits and withdrawals
// with their history, and cash moved between the parties of an order. Who may see or move
// what is decided by the user logged in on the connection; the codes a call carries only
// narrow it, and every amount and bound is checked here again.
#include "demo/server/access_rules.h"
#include "demo/server/order_store.h"
#include "demo/server/rider_cash.h"
#include "demo/server/rider_filter.h"
#include "demo/server/select_columns.h"
#include "demo/server/server_clock.h"

#include <optional>

namespace {

// The charge menu is asked for where the handler is registered; the send menu is tested inside
// sendCash, because some transfer kinds need it and others do not.
constexpr int kCashChargeMenu = 40101;
constexpr int kCashSendMenu = 20109;

ProcReply fail(const char* code, const QString& words) { return ProcReply::fail(QString::fromLatin1(code), words); }

// A rider the session may reach: hd_code, br_code, cash; nothing otherwise.
std::optional<QStringList> reachableRider(ProcContext& ctx, const QString& riderCode) {
    const DbRows rows = ctx.db.query(QStringLiteral("SELECT hd_code, br_code, cash FROM riders WHERE rider_code = ?"),
                                     {riderCode});
    // An unknown code and a rider of a branch outside the session's scope give the same empty
    // result, so the refusal does not tell the caller which it was.
    if (rows.isEmpty() || !ctx.scope.mayUseBranch(rows.first().at(1)))
        return std::nullopt;
    return rows.first();
}

// "yyyymmddhhnnss" as the ledger stores times; empty when it is not a moment.
QString stampOf(const QString& bound) {
    // Parsing and writing the moment again gives the bound the ledger's own format, which the text
    // comparison with l.at in the queries depends on.
    const QDateTime t = QDateTime::fromString(bound.trimmed(), QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t.toString(kServerStampFormat) : QString();
}

// Reply columns, shared by the list and the history: the time, branch name, staff number,
// rider code and name, item, amount, balance, then the list's or the history's own columns
// (%1), and the handling user's name.
const QString kLedgerHead =
    QStringLiteral("SELECT ") +
    selectColumns({{"l.at", "movedAt"}, {"b.name", "brName"}, {"r.staff_no", "staffNo"}, {"l.rider_code", "riderCode"},
                   {"r.name", "riderName"}, {"l.item", "item"}, {"l.amount", "amount"}, {"l.balance", "balance"}}) +
    QStringLiteral(", %1, COALESCE(u.name, l.handler) AS handlerName FROM rider_cash_ledger l "
                   "JOIN riders r ON r.rider_code = l.rider_code JOIN branches b ON b.br_code = r.br_code "
                   "LEFT JOIN users u ON u.user_id = l.handler WHERE ");

// The bounds are moments "yyyymmdd090000".
ProcReply cashList(ProcContext& ctx) {
    const QString from = stampOf(ctx.field(u"startDate"));
    const QString to = stampOf(ctx.field(u"endDate"));
    if (from.isEmpty() || to.isEmpty())
        return fail("-2", QStringLiteral("조회기간이 올바르지 않습니다."));
    const AccessScope::Condition scope = ctx.scope.branchCondition(QStringLiteral("r"));
    // The placeholders are filled by position: the scope's own parameters first, then kind, from
    // and to, then whatever the filters below append. The end bound is exclusive, so a row stamped
    // exactly at it belongs to the next period.
    QString sql = kLedgerHead.arg(selectColumns({{"l.memo", "memo"}, {"l.br_code", "brCode"}, {"l.order_no", "orderNo"}})) +
                  scope.sql +
                  QStringLiteral(" AND l.kind = ? AND l.at >= ? AND l.at < ?");
    QStringList params = scope.params;
    params << ctx.field(u"kind").trimmed() << from << to;
    // Adds a condition and its parameter together so that their numbers stay equal; an empty value
    // means no filter.
    const auto narrow = [&](const QString& value, const QString& condition) {
        if (value.isEmpty())
            return;
        sql += QStringLiteral(" AND ") + condition;
        params.append(value);
    };
    narrow(ctx.field(u"hdCode").trimmed(), QStringLiteral("r.hd_code = ?"));
    narrow(ctx.field(u"brCode").trimmed(), QStringLiteral("r.br_code = ?"));
    // This condition brings no parameter, so it is joined on directly instead of going through
    // narrow.
    const QString status = riderStatusCondition(ctx.field(u"statusCode").trimmed(), QStringLiteral("r"));
    if (!status.isEmpty())
        sql += QStringLiteral(" AND ") + status;
    const QString criterion = ctx.field(u"criterionKind").trimmed();
    const QString text = ctx.field(u"criterionText").trimmed();
    // Kind "1" finds the text anywhere in the name, "2" wants the whole staff number; with another
    // kind the text is ignored.
    if (criterion == QLatin1String("1"))
        narrow(text, QStringLiteral("instr(r.name, ?) > 0"));
    else if (criterion == QLatin1String("2"))
        narrow(text, QStringLiteral("r.staff_no = ?"));
    // The sequence number settles the order of movements that carry the same time.
    sql += QStringLiteral(" ORDER BY l.at, l.seq");
    return ProcReply::rowsOf(ctx.namedRows(sql, params));
}

// The period's days ("yyyy-mm-dd") both included.
ProcReply cashHistory(ProcContext& ctx) {
    const QString rider = ctx.field(u"riderCode").trimmed();
    const QDate from = QDate::fromString(ctx.field(u"startDate").trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QDate to = QDate::fromString(ctx.field(u"endDate").trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!from.isValid() || !to.isValid())
        return fail("-2", QStringLiteral("조회기간이 올바르지 않습니다."));
    // The history query has no scope condition of its own, so this check is what keeps riders of
    // other branches out of it.
    if (!reachableRider(ctx, rider))
        return fail("-3", QStringLiteral("조회할 수 없는 기사입니다."));
    // The end is midnight after the last day, exclusive: a period from the 1st to the 3rd reads up
    // to, but not including, 00:00 on the 4th.
    return ProcReply::rowsOf(ctx.namedRows(
        kLedgerHead.arg(selectColumns({{"l.order_no", "orderNo"}, {"l.memo", "memo"}, {"l.at", "date"}})) +
            QStringLiteral("l.rider_code = ? AND l.at >= ? AND l.at < ? ORDER BY l.at, l.seq"),
        {rider, QDateTime(from, QTime(0, 0)).toString(kServerStampFormat),
         QDateTime(to.addDays(1), QTime(0, 0)).toString(kServerStampFormat)}));
}

// Kind "03" deposit or "04" withdrawal (its amount negative); the session's user is the one
// recorded, whatever user id the call carries.
ProcReply cashCharge(ProcContext& ctx) {
    const QString riderCode = ctx.field(u"riderCode").trimmed();
    const std::optional<QStringList> rider = reachableRider(ctx, riderCode);
    if (!rider)
        return fail("-3", QStringLiteral("충전할 수 없는 기사입니다."));
    // The codes sent must match the rider's stored ones, so a call made from an outdated view of
    // the rider is refused. The stored branch is the one whose room is tested below.
    if (rider->at(0) != ctx.field(u"hdCode").trimmed() || rider->at(1) != ctx.field(u"brCode").trimmed())
        return fail("-3", QStringLiteral("기사의 총판 또는 지사 코드가 맞지 않습니다."));
    const QString kind = ctx.field(u"kind").trimmed();
    bool number = false;
    const qint64 amount = ctx.field(u"amount").trimmed().toLongLong(&number);
    if (kind != QLatin1String("03") && kind != QLatin1String("04"))
        return fail("-4", QStringLiteral("입출금 구분이 올바르지 않습니다."));
    const bool deposit = kind == QLatin1String("03");
    // The sign has to agree with the kind: "04" with -5000 passes, "04" with 5000 is refused.
    // Empty or overflowing text leaves number false.
    if (!number || amount == 0 || (deposit ? amount < 0 : amount > 0))
        return fail("-4", QStringLiteral("입출금액이 올바르지 않습니다."));
    Db::Transaction tx(ctx.db);
    // A deposit is limited by what the rider's branch may still charge, a withdrawal by the
    // rider's own cash. Withdrawing -5000 from 3000 is refused, while taking out exactly 3000 is
    // allowed. Both refusals leave before anything is written.
    if (deposit) {
        const qint64 room = branchChargeRoom(ctx.db, rider->at(1));
        // A room below zero is shown as 0 in the message.
        if (amount > room)
            return fail("-8", QStringLiteral("지사충전금 범위를 넘었습니다. (충전가능금액 %1원)").arg(qMax<qint64>(0, room)));
    } else if (-amount > rider->at(2).toLongLong()) {
        return fail("-8", QStringLiteral("기사캐쉬 잔액이 부족합니다. (잔액 %1원)").arg(rider->at(2)));
    }
    const QString memo = ctx.field(u"memo").left(200);
    // The amount keeps its sign, so one call serves deposits and withdrawals; the balance it
    // returns is what the reply carries.
    const qint64 balance = moveRiderCash(ctx.db, riderCode, amount,
                                         {riderCode, kCashMove, amount, 0, memo, QString(), ctx.session.userId,
                                          koreaNow(ctx.db).toString(kServerStampFormat)});
    tx.commit();
    return ProcReply::rowsOf({ctx.row().set(u"cash", QString::number(balance)).take()});
}

// The parties of an order that cash moves between.
enum class Party { OrderingStore, OrderingBranch, ExecutingStore, ExecutingBranch, Rider, RiderBranch };

struct TransferKind {
    Party from;
    Party to;
};

// The transfer kind is the position in this table counted from 1: kind 1 is ordering store to
// ordering branch, kind 7 ordering branch to executing branch. Inserting or reordering entries
// changes the meaning of the numbers in offeredKinds and needsStoreRight.
const TransferKind kTransfers[] = {
    {Party::OrderingStore, Party::OrderingBranch},  {Party::OrderingStore, Party::Rider},
    {Party::OrderingBranch, Party::OrderingStore},  {Party::OrderingBranch, Party::Rider},
    {Party::OrderingBranch, Party::RiderBranch},    {Party::OrderingBranch, Party::ExecutingStore},
    {Party::OrderingBranch, Party::ExecutingBranch}, {Party::ExecutingStore, Party::OrderingBranch},
    {Party::ExecutingStore, Party::Rider},          {Party::ExecutingStore, Party::ExecutingBranch},
};

// The kinds a level may send for an order of a service kind, as the order board offers them.
QList<int> offeredKinds(int level, const QString& serviceKind) {
    // Text that is no number becomes 0, which falls outside 1 to 4 and so offers nothing.
    const int s = serviceKind.toInt();
    const bool branchSide = (level >= 30 && level <= 32) || (level >= 40 && level <= 42) || level == 70 || level == 71;
    if (branchSide) {
        // The empty first list lets the service kind index directly: service kind 2 offers
        // transfers 3 and 4.
        static const QList<int> bySvc[] = {{}, {7, 6}, {3, 4}, {5, 4}, {7, 6, 4}};
        return s >= 1 && s <= 4 ? bySvc[s] : QList<int>{};
    }
    if (level >= 20 && level <= 22) {
        // These levels are offered the transfers a store pays for; service kind 3 has none.
        static const QList<int> bySvc[] = {{}, {8, 10}, {1, 2}, {}, {8, 10, 9}};
        return s >= 1 && s <= 4 ? bySvc[s] : QList<int>{};
    }
    return {};
}

// Exactly the kinds whose payer in kTransfers is a store, so this list has to change along with
// the table.
bool needsStoreRight(int kind) { return kind == 1 || kind == 2 || kind == 8 || kind == 9 || kind == 10; }

struct PartyAccount {
    Party party;
    QString code;
};

// The party's enum value is the column index, so the enum and the SELECT in sendCash must keep the
// same order. Column 6, the service kind, lies beyond the parties.
QString codeOf(const QStringList& order, Party party) {
    // order: agency_st_code, ord_br_code, perf_st_code, perf_br_code, rider_code, rider_br_code
    return order.at(int(party)).trimmed();
}

// The default covers the three branch parties. credit divides the parties the same way, so the
// balance tested and the account moved belong together.
qint64 balanceOf(Db& db, const PartyAccount& a) {
    switch (a.party) {
    case Party::OrderingStore:
    case Party::ExecutingStore:
        return storeCash(db, a.code);
    case Party::Rider:
        return db.scalar(QStringLiteral("SELECT cash FROM riders WHERE rider_code = ?"), {a.code}).toLongLong();
    default:
        return branchCash(db, a.code);
    }
}

// A negative amount takes cash out, which lets the payer and the receiver go through the same
// function.
void credit(Db& db, const PartyAccount& a, qint64 amount, const LedgerRow& what) {
    switch (a.party) {
    case Party::OrderingStore:
    case Party::ExecutingStore:
        addStoreCash(db, a.code, amount, what);
        break;
    case Party::Rider:
        moveRiderCash(db, a.code, amount, what);
        break;
    default:
        addBranchCash(db, a.code, amount, what);
    }
}

// The parties come from the order itself; the rider code names the receiving rider (empty
// when the receiver is no rider), and the service kind and status the call carries are not read.
ProcReply sendCash(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const AccessScope::Condition scope = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    const DbRows found = ctx.db.query(
        QStringLiteral("SELECT o.agency_st_code, o.ord_br_code, o.perf_st_code, o.perf_br_code, o.rider_code, "
                       "o.rider_br_code, o.kind FROM orders o WHERE o.order_no = ? AND ") +
            scope.sql,
        QStringList{orderNo} + scope.params);
    // An order that does not exist and one outside the session's scope are refused alike.
    if (found.isEmpty())
        return fail("-3", QStringLiteral("송금할 수 없는 오더입니다."));
    const QStringList& order = found.first();
    const int kind = ctx.field(u"transferKind").trimmed().toInt();
    // This also bounds the table index used below: the lists hold only 1 to 10, and a missing or
    // unreadable kind becomes 0, which none of them contains.
    if (!offeredKinds(ctx.scope.level(), order.at(6)).contains(kind))
        return fail("-4", QStringLiteral("이 오더에서 사용할 수 없는 송금 구분입니다."));
    if (needsStoreRight(kind) && !ctx.scope.hasMenu(kCashSendMenu))
        return fail("-6", QStringLiteral("캐쉬송금 권한이 없는 사용자입니다. (메뉴 %1)")
                              .arg(kCashSendMenu, 6, 10, QLatin1Char('0')));
    bool number = false;
    const qint64 amount = ctx.field(u"amount").trimmed().toLongLong(&number);
    // A negative amount would turn the transfer round, since the payer is credited with its
    // negation.
    if (!number || amount <= 0)
        return fail("-4", QStringLiteral("송금액은 0원보다 커야 합니다."));
    const TransferKind& t = kTransfers[kind - 1];
    const PartyAccount from{t.from, codeOf(order, t.from)};
    const PartyAccount to{t.to, codeOf(order, t.to)};
    // A party the order does not have, such as a rider not yet assigned, shows up as an empty
    // code.
    if (from.code.isEmpty() || to.code.isEmpty())
        return fail("-7", QStringLiteral("송금 대상이 없는 오더입니다."));
    // Every payer in kTransfers is either a store or a branch, so this one flag is enough to
    // choose the account type for the payer rule.
    const bool storePays = from.party == Party::OrderingStore || from.party == Party::ExecutingStore;
    if (auto refused = access_rule::cashPayer(
            ctx.scope, storePays ? access_rule::Account::Store : access_rule::Account::Branch, from.code))
        return *refused;
    const QString named = ctx.field(u"riderCode").trimmed();
    // Kind 2 must name the order's present rider, so a call made before the rider changed does not
    // pay the new one; kind 1 must leave the code empty.
    if (to.party == Party::Rider ? named != to.code : !named.isEmpty())
        return fail("-7", QStringLiteral("입금 대상 기사가 오더의 기사와 다릅니다."));
    Db::Transaction tx(ctx.db);
    // The balance is read inside the transaction that also holds both movements; an amount equal
    // to the balance is allowed.
    const qint64 balance = balanceOf(ctx.db, from);
    if (balance < amount)
        return fail("-8", QStringLiteral("출금 대상의 캐쉬가 부족합니다. (잔액 %1원)").arg(balance));
    // Both movements share this row with its amount left at 0; the signed amount goes to credit
    // separately.
    const LedgerRow what{QString(), kCashMove, 0, 0, QStringLiteral("캐쉬송금"), orderNo, ctx.session.userId,
                         koreaNow(ctx.db).toString(kServerStampFormat)};
    // With 10000 on the payer's account and 3000 sent, the payer gets -3000 and the receiver 3000.
    // Both come before the one commit, so neither is committed without the other.
    credit(ctx.db, from, -amount, what);
    credit(ctx.db, to, amount, what);
    tx.commit();
    return ProcReply::rowsOf({ctx.row().set(u"balance", QString::number(balance - amount)).take()});
}

} // namespace

void registerRiderCashHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0430_GET_WK_CASH_LIST"), AccessRule::loggedIn(), cashList);
    registry.add(QStringLiteral("SP_CSC_0402_GET_WK_CASH_HIS"), AccessRule::loggedIn(), cashHistory);
    registry.add(QStringLiteral("SP_CSC_0401_V_20131011"), AccessRule::menu(kCashChargeMenu), cashCharge);
    // A login is enough to reach this handler; level, menu right and payer are judged inside it,
    // once the order and the transfer kind are known.
    registry.add(QStringLiteral("SP_SYS_0302_SEND_CASH"), AccessRule::loggedIn(), sendCash);
}
