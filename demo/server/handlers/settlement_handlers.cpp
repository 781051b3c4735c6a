// The settlement window's procedures over the cash ledger: the branch and store cash of each
// business day (09:00 to 09:00, Korea time) or month, the store sales of the orders, the
// ledger's single movements portion by portion, and the branch's withdrawal, which the
// server checks in full itself: the client's checks only spare a user a useless request.
#include "demo/server/access_scope.h"
#include "demo/server/server_clock.h"
#include "demo/server/settlement_ledger.h"

#include <QRegularExpression>

namespace {

constexpr int kDailyStoreSellMenu = 80101;
constexpr int kMonthlyStoreSellMenu = 80201;
constexpr int kBranchDetailMenu = 90201;
constexpr int kWithdrawalMenu = 90202;
constexpr int kStoreDetailMenu = 90301;
constexpr int kDetailPortion = 500;
constexpr qint64 kMinWithdrawal = 2000;
constexpr qint64 kMaxWithdrawal = 9999999;

// The business day or month of a ledger time, as the replies write it.
const QString kDayOf = QStringLiteral("strftime('%Y%m%d', l.at, '-9 hours')");
const QString kMonthOf = QStringLiteral("strftime('%Y%m', l.at, '-9 hours')");

// The sum of one category's movements, named as the reply names it.
QString sumOf(const QString& category, const QString& column) {
    return QStringLiteral("SUM(CASE WHEN l.category = '%1' THEN l.amount ELSE 0 END) AS %2").arg(category, column);
}

// The sums of the grouped rows carried into the reply under their own names.
QString carried(const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns)
        out << QStringLiteral("g.%1 AS %1").arg(c);
    return out.join(QStringLiteral(", "));
}

ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

bool isStoreUser(const AccessScope& scope) { return scope.reach() == AccessScope::Reach::Stores; }

// "yyyymmdd" or "yyyymm" of the right length, digits only.
bool isPeriodText(const QString& text, int length) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return text.size() == length && digits.match(text).hasMatch();
}

// Both ends "yyyymm" for a month, "yyyymmdd" for a day.
bool isPeriod(const QString& from, const QString& to, bool monthly) {
    return isPeriodText(from, monthly ? 6 : 8) && isPeriodText(to, monthly ? 6 : 8);
}

// One unit kind's cash by day or month: the sums of its categories over the ledger, the
// balance after its last movement of the period, and the names of the unit.
struct UnitCash {
    QString unitKind;      // the ledger's unit_kind
    QString unitColumns;   // the ledger's columns of one unit, which the sums are grouped by
    QString unitFilter;    // the condition on the ledger's codes, with its placeholders
    QString names;         // the reply's columns that name the unit, over g and the joins
    QString joins;
    // Category and reply column, in the reply's order; no category: the settlement total, every
    // movement but those of the categories settled apart.
    QList<std::pair<const char*, const char*>> sums;
    QStringList settledApart;
};

// The sum of every movement but those of the categories given.
QString totalOf(const QStringList& leftOut, const QString& column) {
    if (leftOut.isEmpty())
        return QStringLiteral("SUM(l.amount) AS %1").arg(column);
    return QStringLiteral("SUM(CASE WHEN l.category IN ('%1') THEN 0 ELSE l.amount END) AS %2")
        .arg(leftOut.join(QStringLiteral("', '")), column);
}

DbRows unitCashRows(ProcContext& ctx, const UnitCash& u, bool monthly, const QStringList& params) {
    const QString period = monthly ? kMonthOf : kDayOf;
    QStringList sums;
    QStringList columns;
    for (const auto& [category, column] : u.sums) {
        sums << (category ? sumOf(QLatin1String(category), QLatin1String(column))
                          : totalOf(u.settledApart, QLatin1String(column)));
        columns << QLatin1String(column);
    }
    const QString sql =
        QStringLiteral("WITH g AS (SELECT %1, %2 AS period, MAX(l.seq) AS last_seq, %3 FROM cash_ledger l "
                       "WHERE l.unit_kind = '%4' AND %5 AND %2 BETWEEN ? AND ? GROUP BY %1, period) "
                       "SELECT %6, g.period AS period, (SELECT balance FROM cash_ledger x WHERE x.seq = g.last_seq) "
                       "AS closingBalance, %7 FROM g %8 ORDER BY g.period")
            .arg(u.unitColumns, period, sums.join(QStringLiteral(", ")), u.unitKind, u.unitFilter, u.names,
                 carried(columns), u.joins);
    return ctx.namedRows(sql, params);
}

// Branch cash: one row per branch and day or month, the columns of the branch cash grid.
ProcReply branchCash(ProcContext& ctx, bool monthly) {
    const QString hd = ctx.field(u"hdCode"), br = ctx.field(u"brCode"), from = ctx.field(u"startDate"),
                  to = ctx.field(u"endDate");
    if (isStoreUser(ctx.scope) || !ctx.scope.mayUseBranch(br))
        return refused(QStringLiteral("조회할 수 없는 지사입니다."));
    if (!isPeriod(from, to, monthly))
        return refused(QStringLiteral("조회기간이 잘못되었습니다."));
    static const UnitCash kBranch{
        QStringLiteral("BR"),
        QStringLiteral("l.hd_code, l.br_code"),
        QStringLiteral("l.hd_code = ? AND l.br_code = ?"),
        QStringLiteral("g.hd_code AS hdCode, d.name AS hdName, g.br_code AS brCode, b.name AS brName"),
        QStringLiteral("JOIN branches b ON b.br_code = g.br_code JOIN distributors d ON d.hd_code = g.hd_code"),
        {{"topup", "topups"},
         {"withdraw", "withdrawals"},
         {"dlv_member", "deliveryMemberFees"},
         {"dlv_fee", "deliveryFees"},
         {"dlv_comm", "deliveryCommissions"},
         {"ord_member", "orderMemberFees"},
         {"ord_comm", "orderCommissions"},
         {"svc_comm", "serviceCommissions"},
         {"share_comm", "shareCommissions"},
         {"sms", "smsCharges"},
         {"rider_va", "riderAccountTopups"},
         {nullptr, "settlementTotal"}}};
    return ProcReply::rowsOf(unitCashRows(ctx, kBranch, monthly, {hd, br, from, to}));
}

// The store a store-level call names, when the session may see it and it lies in the branch.
bool storeInScope(ProcContext& ctx, const QString& br, const QString& st) {
    return ctx.scope.mayUseStore(st) &&
           ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM stores WHERE st_code = ? AND br_code = ?"),
                         {st, br}) != QLatin1String("0");
}

// Store cash: one row per store and day or month, the columns of the store cash grid.
ProcReply storeCash(ProcContext& ctx, bool monthly) {
    const QString hd = ctx.field(u"hdCode"), br = ctx.field(u"brCode"), st = ctx.field(u"stCode"),
                  from = ctx.field(u"startDate"), to = ctx.field(u"endDate");
    if (!storeInScope(ctx, br, st))
        return refused(QStringLiteral("조회할 수 없는 가맹점입니다."));
    if (!isPeriod(from, to, monthly))
        return refused(QStringLiteral("조회기간이 잘못되었습니다."));
    static const UnitCash kStore{
        QStringLiteral("ST"),
        QStringLiteral("l.st_code"),
        QStringLiteral("l.hd_code = ? AND l.br_code = ? AND l.st_code = ?"),
        QStringLiteral("s.hd_code AS hdCode, d.name AS hdName, s.br_code AS brCode, b.name AS brName, s.order_yn AS "
                       "orderAgencyYn, s.delivery_yn AS deliveryAgencyYn, s.st_code AS stCode, s.name AS stName"),
        QStringLiteral("JOIN stores s ON s.st_code = g.st_code JOIN branches b ON b.br_code = s.br_code "
                       "JOIN distributors d ON d.hd_code = s.hd_code"),
        {{"topup", "topups"},
         {"withdraw", "withdrawals"},
         {"dlv_member", "deliveryMemberFees"},
         {"dlv_fee", "deliveryFees"},
         {"ord_member", "orderMemberFees"},
         {"ord_comm", "orderCommissions"},
         {"sms", "smsCharges"},
         {nullptr, "settlementTotal"},
         {"loan_out", "loansPaidOut"},
         {"loan_repay", "loanRepayments"}},
        // A store's loans stand in their own columns and are settled apart from its cash total,
        // as the settlement window reads the total (its 기타 does not take them out again).
        {QStringLiteral("loan_out"), QStringLiteral("loan_repay")}};
    return ProcReply::rowsOf(unitCashRows(ctx, kStore, monthly, {hd, br, st, from, to}));
}

// Store sales: one row per day or month of the store's sales by channel: in-store (counter
// sales), own delivery (none in the demo), delivery agency (orders the store gave the service)
// and order agency (orders the service took for the store); cancelled orders do not count.
ProcReply storeSell(ProcContext& ctx, bool monthly) {
    const QString br = ctx.field(u"brCode"), st = ctx.field(u"stCode"), from = ctx.field(u"startDate"),
                  to = ctx.field(u"endDate");
    if (!storeInScope(ctx, br, st))
        return refused(QStringLiteral("조회할 수 없는 가맹점입니다."));
    if (!isPeriod(from, to, monthly))
        return refused(QStringLiteral("조회기간이 잘못되었습니다."));
    const QString format = monthly ? QStringLiteral("%Y%m") : QStringLiteral("%Y%m%d");
    const QString sql = QStringLiteral(
        "WITH sales AS ("
        "  SELECT strftime('%1', at, '-9 hours') AS period, 'C' AS channel, amount FROM counter_sales "
        "  WHERE st_code = ? "
        "  UNION ALL SELECT strftime('%1', accept_at, '-9 hours'), CASE WHEN kind = '2' THEN 'D' ELSE 'O' END, "
        "  CAST(goods_amt AS INTEGER) FROM orders WHERE cancel_at = '' AND ((kind = '2' AND agency_st_code = ?) "
        "  OR (kind IN ('1', '4') AND perf_st_code = ?))) "
        "SELECT period AS period, SUM(channel = 'C') AS counterCount, "
        "SUM(CASE WHEN channel = 'C' THEN amount ELSE 0 END) AS counterAmount, 0 AS ownDeliveryCount, "
        "0 AS ownDeliveryAmount, SUM(channel = 'D') AS deliveryAgencyCount, "
        "SUM(CASE WHEN channel = 'D' THEN amount ELSE 0 END) AS deliveryAgencyAmount, "
        "SUM(channel = 'O') AS orderAgencyCount, SUM(CASE WHEN channel = 'O' THEN amount ELSE 0 END) AS "
        "orderAgencyAmount FROM sales WHERE period BETWEEN ? AND ? GROUP BY period ORDER BY period").arg(format);
    return ProcReply::rowsOf(ctx.namedRows(sql, {st, st, st, from, to}));
}

// The ledger's movements of the business days from `from` up to the day before `to` (the
// settlement window sends a day as that date and the next), or of the one day when both are
// equal, after the offset's sequence number, a portion at a time.
ProcReply ledgerDetail(ProcContext& ctx, const QString& unitKind, const QString& code) {
    const QString from = ctx.field(u"startDate"), offset = ctx.field(u"offset"), to = ctx.field(u"endDate");
    if (!isPeriodText(from, 8) || !isPeriodText(to, 8) || from > to)
        return refused(QStringLiteral("캐쉬상세정보 조회일이 잘못되었습니다."));
    const QDate first = QDate::fromString(from, QStringLiteral("yyyyMMdd"));
    const QDate last = QDate::fromString(to, QStringLiteral("yyyyMMdd"));
    if (!first.isValid() || !last.isValid() || first.daysTo(last) > 7)
        return refused(QStringLiteral("상세조회는 기간은 최대 7일 입니다."));
    const QString lastDay = from == to ? to : last.addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    const QString column = unitKind == QLatin1String("BR") ? QStringLiteral("br_code") : QStringLiteral("st_code");
    const QString nameOf = unitKind == QLatin1String("BR")
                               ? QStringLiteral("(SELECT name FROM branches WHERE br_code = l.br_code)")
                               : QStringLiteral("(SELECT name FROM stores WHERE st_code = l.st_code)");
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT l.seq AS seq, %1 AS unitName, l.at AS movedAt, l.item AS item, l.category AS category, "
                       "l.amount AS amount, l.balance AS balance, l.memo AS memo, l.order_no AS orderNo, "
                       "l.handler AS handler FROM cash_ledger l WHERE l.unit_kind = ? AND l.%2 = ? AND %3 BETWEEN ? AND ? "
                       "AND l.seq > ? ORDER BY l.seq LIMIT %4")
            .arg(nameOf, column, kDayOf)
            .arg(kDetailPortion),
        {unitKind, code, from, lastDay, QString::number(offset.toLongLong())}));
}

ProcReply branchDetail(ProcContext& ctx) {
    const QString br = ctx.field(u"brCode");
    if (isStoreUser(ctx.scope) || !ctx.scope.mayUseBranch(br))
        return refused(QStringLiteral("조회할 수 없는 지사입니다."));
    return ledgerDetail(ctx, QStringLiteral("BR"), br);
}

ProcReply storeDetail(ProcContext& ctx) {
    if (!isStoreUser(ctx.scope) && !ctx.scope.hasMenu(kStoreDetailMenu))
        return ProcReply::fail(QStringLiteral("-6"), QStringLiteral("메뉴 권한이 없는 사용자입니다. (메뉴 090301)"));
    const QString br = ctx.field(u"brCode"), st = ctx.field(u"stCode");
    if (!storeInScope(ctx, br, st))
        return refused(QStringLiteral("조회할 수 없는 가맹점입니다."));
    return ledgerDetail(ctx, QStringLiteral("ST"), st);
}

struct BranchAccount {
    QString hd, bank, account, holder;
    qint64 balance = 0;
    qint64 deduction = 0;
};

// The registered account of a branch and what its cash must keep: the deposit, the stores'
// negative balances and the riders' cash.
BranchAccount branchAccount(Db& db, const QString& br) {
    const DbRows r = db.query(
        QStringLiteral("SELECT b.hd_code, b.out_bank, b.out_account, b.out_owner, CAST(b.deposit AS INTEGER) + "
                       "IFNULL((SELECT -SUM(CAST(s.cash AS INTEGER)) FROM stores s WHERE s.br_code = b.br_code "
                       "AND CAST(s.cash AS INTEGER) < 0), 0) + IFNULL((SELECT SUM(r.cash) FROM riders r WHERE "
                       "r.br_code = b.br_code AND r.cash > 0), 0) FROM branches b WHERE b.br_code = ?"),
        {br});
    if (r.isEmpty())
        return {};
    return {r[0][0], r[0][1], r[0][2], r[0][3], cashBalance(db, QStringLiteral("BR"), br), r[0][4].toLongLong()};
}

// Only a branch's own users ask for and send its withdrawals.
std::optional<ProcReply> notOwnBranch(ProcContext& ctx, const QString& reqKind, const QString& br) {
    if (ctx.scope.reach() != AccessScope::Reach::Branch)
        return refused(QStringLiteral("지사 사용자만 출금요청을 할 수 있습니다."));
    if (reqKind != QLatin1String("1") || br != ctx.session.brCode)
        return refused(QStringLiteral("소속 지사의 캐쉬만 출금요청을 할 수 있습니다."));
    return std::nullopt;
}

// The branch's account, its cash balance and what the balance must keep.
ProcReply bankInfo(ProcContext& ctx) {
    const QString br = ctx.field(u"requestCode");
    if (auto refusal = notOwnBranch(ctx, ctx.field(u"requestKind"), br))
        return *refusal;
    const BranchAccount a = branchAccount(ctx.db, br);
    return ProcReply::rowsOf({ctx.row()
                                  .set(u"bankCode", a.bank)
                                  .set(u"accountNo", a.account)
                                  .set(u"accountHolder", a.holder)
                                  .set(u"cashBalance", QString::number(a.balance))
                                  .set(u"cashKept", QString::number(a.deduction))
                                  .take()});
}

ProcReply sendMoney(ProcContext& ctx) {
    const QString br = ctx.field(u"brCode");
    const QString reqKind = ctx.field(u"requestKind");
    if (auto refusal = notOwnBranch(ctx, reqKind, br))
        return *refusal;
    if (ctx.field(u"hdCode") != ctx.session.hdCode)
        return refused(QStringLiteral("총판코드가 잘못되었습니다."));
    const QTime time = koreaNow(ctx.db).time();
    if (time >= QTime(23, 0) || time < QTime(1, 0))
        return refused(QStringLiteral("23시00분부터 01시00분까지는 은행 내부업무로 인해 출금요청이 제한됩니다."));
    bool ok = false;
    const qint64 amount = ctx.field(u"amount").toLongLong(&ok);
    if (!ok || amount < kMinWithdrawal || amount > kMaxWithdrawal)
        return refused(QStringLiteral("출금금액은 2,000원부터 9,999,999원까지입니다."));
    Db::Transaction tx(ctx.db);
    const BranchAccount a = branchAccount(ctx.db, br);
    if (a.account.isEmpty() || ctx.field(u"bankCode") != a.bank || ctx.field(u"accountNo").trimmed() != a.account ||
        ctx.field(u"accountHolder") != a.holder)
        return refused(QStringLiteral("지사에 등록된 출금계좌로만 출금할 수 있습니다."));
    const qint64 available = a.balance + a.deduction > 0 ? a.balance - a.deduction : 0;
    if (amount >= available)
        return refused(QStringLiteral("출금금액은 출금가능금액보다 작아야합니다."));
    const QDateTime now = koreaNow(ctx.db);
    CashMovement m{QStringLiteral("BR"), a.hd, br, QString(), now, QStringLiteral("출금"), QStringLiteral("withdraw"),
                   -amount, ctx.field(u"memo").left(60), QString(), ctx.session.userId};
    addCashMovement(ctx.db, m);
    ctx.db.run(QStringLiteral("INSERT INTO cash_withdrawals(req_kind, hd_code, br_code, amount, bank, account, "
                              "holder, memo, user_id, at, ledger_seq) VALUES(?,?,?,?,?,?,?,?,?,?, "
                              "(SELECT MAX(seq) FROM cash_ledger))"),
               {reqKind, a.hd, br, QString::number(amount), a.bank, a.account, a.holder, m.memo,
                ctx.session.userId, now.toString(kServerStampFormat)});
    tx.commit();
    return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).take()});
}

} // namespace

qint64 cashBalance(Db& db, const QString& unitKind, const QString& code) {
    const QString column = unitKind == QLatin1String("BR") ? QStringLiteral("br_code") : QStringLiteral("st_code");
    return db
        .scalar(QStringLiteral("SELECT balance FROM cash_ledger WHERE unit_kind = ? AND %1 = ? ORDER BY seq DESC "
                               "LIMIT 1")
                    .arg(column),
                {unitKind, code})
        .toLongLong();
}

qint64 addCashMovement(Db& db, const CashMovement& m) {
    const bool branch = m.unitKind == QLatin1String("BR");
    const qint64 balance = cashBalance(db, m.unitKind, branch ? m.brCode : m.stCode) + m.amount;
    db.run(QStringLiteral("INSERT INTO cash_ledger(unit_kind, hd_code, br_code, st_code, at, item, category, amount, "
                          "balance, memo, order_no, handler) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"),
           {m.unitKind, m.hdCode, m.brCode, m.stCode, m.at.toString(kServerStampFormat), m.item, m.category,
            QString::number(m.amount), QString::number(balance), m.memo, m.orderNo, m.handler});
    if (branch)
        db.run(QStringLiteral("UPDATE branches SET cash = ? WHERE br_code = ?"), {QString::number(balance), m.brCode});
    else
        db.run(QStringLiteral("UPDATE stores SET cash = ? WHERE st_code = ?"), {QString::number(balance), m.stCode});
    return balance;
}

void registerSettlementHandlers(HandlerRegistry& registry) {
    const AccessRule any = AccessRule::loggedIn();
    registry.add(QStringLiteral("SP_CSC_0701_GET_BR_CASH_DAILY"), any,
                 [](ProcContext& ctx) { return branchCash(ctx, false); });
    registry.add(QStringLiteral("SP_CSC_0702_GET_BR_CASH_MONTH"), any,
                 [](ProcContext& ctx) { return branchCash(ctx, true); });
    registry.add(QStringLiteral("SP_CSC_0704_GET_ST_CASH_DAILY"), any,
                 [](ProcContext& ctx) { return storeCash(ctx, false); });
    registry.add(QStringLiteral("SP_CSC_0705_GET_ST_CASH_MONTH"), any,
                 [](ProcContext& ctx) { return storeCash(ctx, true); });
    registry.add(QStringLiteral("SP_CSC_0707_GET_ST_SELL_DAILY"), AccessRule::menu(kDailyStoreSellMenu),
                 [](ProcContext& ctx) { return storeSell(ctx, false); });
    registry.add(QStringLiteral("SP_CSC_0708_GET_ST_SELL_MONTH"), AccessRule::menu(kMonthlyStoreSellMenu),
                 [](ProcContext& ctx) { return storeSell(ctx, true); });
    registry.add(QStringLiteral("SP_CSC_0703_V_20131004"), AccessRule::menu(kBranchDetailMenu), branchDetail);
    // A store user reads its own store's ledger without the menu right; the handler decides.
    registry.add(QStringLiteral("SP_CSC_0706_V_20131004"), any, storeDetail);
    registry.add(QStringLiteral("SP_CSC_0709_GET_BANK_INFO"), AccessRule::menu(kWithdrawalMenu), bankInfo);
    registry.add(QStringLiteral("SP_CSC_0710_PUT_BANK_SENDMONEY"), AccessRule::menu(kWithdrawalMenu), sendMoney);
}
