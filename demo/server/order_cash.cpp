/*
 * Works out which cash ledger lines a completed order implies and moves the ledger towards them.
 * OrderCashRules picks the paying store, reads that store's fees and its branch's ratios, and
 * turns them into movements. settleOrderCash compares those movements with the sums already posted
 * for the order and posts just the differences, so corrections are added as further lines. It
 * depends on the order row being written first, and on order_cash_rates to keep a completed order
 * at its own rates.
 */
#include "demo/server/order_cash.h"

#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

namespace {

const QString kStoreUnit = QStringLiteral("ST");
const QString kBranchUnit = QStringLiteral("BR");
const QString kCompletedStatus = QStringLiteral("3");

// The branch's fifteen ratios are five rows (order membership fee, service charge, delivery
// membership fee, delivery fee, goods fee) for the head office, then the distributor, then the
// branch itself; the branch pays the first two their shares.
constexpr int kRatioRows = 5;
constexpr int kServiceChargeRow = 1;
constexpr int kDeliveryFeeRow = 3;

// Adds the head office's entry and the distributor's entry for one row. For the delivery fee, row
// 3, these are entries 3 and 8 of the list. An entry that is missing or not a number counts as 0.
int paidShare(const QStringList& ratios, int row) {
    return ratios.value(row).trimmed().toInt() + ratios.value(kRatioRows + row).trimmed().toInt();
}

// Integer division drops the fraction: 7 percent of 3333 is 23331 / 100, giving 233.
qint64 percentOf(qint64 amount, int percent) { return amount * percent / 100; }

bool isOrderAgency(const QString& kind) { return kind == QLatin1String("1") || kind == QLatin1String("4"); }

} // namespace

// A store that is not found is cached too, with blank codes and zero fees, and ratesNow then
// refuses it for its blank branch. Treat the returned reference as good only until the next store
// is inserted, because QHash may move its entries.
const OrderCashRules::Store& OrderCashRules::store(const QString& stCode) {
    auto it = stores_.find(stCode);
    if (it != stores_.end())
        return *it;
    const QStringList r =
        db_.query(QStringLiteral("SELECT hd_code, br_code, fee_dlv_won, fee_order_won FROM stores WHERE st_code = ?"),
                  {stCode})
            .value(0);
    return *stores_.insert(stCode, {r.value(0), r.value(1), r.value(2).toLongLong(), r.value(3).toLongLong()});
}

const OrderCashRules::Shares& OrderCashRules::shares(const QString& brCode) {
    auto it = shares_.find(brCode);
    if (it != shares_.end())
        return *it;
    const QStringList ratios =
        db_.scalar(QStringLiteral("SELECT ratios FROM branches WHERE br_code = ?"), {brCode}).split(QLatin1Char(','));
    return *shares_.insert(brCode, {paidShare(ratios, kDeliveryFeeRow), paidShare(ratios, kServiceChargeRow)});
}

// Kind "2" is paid by the agency store, "1" and "4" by the performing store; any other kind gives
// an empty code, which means no cash lines.
QString OrderCashRules::payingStore(const OrderForCash& order) {
    return order.kind == QLatin1String("2") ? order.agencyStore : isOrderAgency(order.kind) ? order.perfStore : QString();
}

std::optional<OrderCashRates> OrderCashRules::ratesNow(const OrderForCash& order) {
    const QString stCode = payingStore(order);
    if (stCode.isEmpty())
        return std::nullopt;
    const Store& st = store(stCode);
    if (st.br.isEmpty())
        return std::nullopt;
    const Shares& br = shares(st.br);
    // Kinds without a paying store have already left, so the second fee is reached just for kind
    // "2".
    return OrderCashRates{isOrderAgency(order.kind) ? st.orderFeePerOrder : st.deliveryFeePerOrder,
                          br.deliveryFeePercent, br.serviceChargePercent};
}

QList<CashMovement> OrderCashRules::completionLines(const OrderForCash& order, const QDateTime& at,
                                                    const QString& memo, const QString& handler) {
    const std::optional<OrderCashRates> rates = ratesNow(order);
    return rates ? completionLines(order, *rates, at, memo, handler) : QList<CashMovement>{};
}

// With a delivery fee of 3000, a service fee of 2000, a membership fee of 100 and shares of 10 and
// 5 percent, the store gets -3000 and -100, and the branch +3000, +100, -300 and -100. The store's
// payments and the branch's receipts cancel out; the last two lines are what the branch passes on.
QList<CashMovement> OrderCashRules::completionLines(const OrderForCash& order, const OrderCashRates& rates,
                                                    const QDateTime& at, const QString& memo, const QString& handler) {
    const QString stCode = payingStore(order);
    if (stCode.isEmpty())
        return {};
    const Store& st = store(stCode);
    if (st.br.isEmpty())
        return {};
    QList<CashMovement> lines;
    // A zero amount makes no line. When a fee drops to zero, settleOrderCash therefore finds no
    // implied line for it and takes back what was posted. Branch lines carry a blank store code.
    const auto add = [&](const QString& unit, const char* item, const char* category, qint64 amount) {
        if (amount != 0)
            lines.append({unit, st.hd, st.br, unit == kStoreUnit ? stCode : QString(), at, QString::fromUtf8(item),
                          QString::fromLatin1(category), amount, memo, order.orderNo, handler});
    };
    const char* membership = isOrderAgency(order.kind) ? "ord_member" : "dlv_member";
    const char* membershipItem = isOrderAgency(order.kind) ? "주문가맹비정산" : "배달가맹비정산";
    add(kStoreUnit, "배달대행료정산", "dlv_fee", -order.agencyFee);
    add(kStoreUnit, membershipItem, membership, -rates.membershipFee);
    add(kBranchUnit, "배달대행료캐쉬정산", "dlv_fee", order.agencyFee);
    add(kBranchUnit, membershipItem, membership, rates.membershipFee);
    add(kBranchUnit, "배달대행수수료정산", "dlv_comm", -percentOf(order.agencyFee, rates.deliveryFeePercent));
    add(kBranchUnit, "봉사료수수료정산", "svc_comm", -percentOf(order.serviceFee, rates.serviceChargePercent));
    return lines;
}

namespace {

std::optional<OrderForCash> completedOrder(Db& db, const QString& orderNo) {
    const QStringList o = db.query(QStringLiteral("SELECT status, kind, agency_st_code, perf_st_code, agency_fee, "
                                                  "service_fee FROM orders WHERE order_no = ?"),
                                   {orderNo})
                              .value(0);
    // An order number that is not in the table gives an empty status here, so it is treated like
    // an order that is not completed.
    if (o.value(0) != kCompletedStatus)
        return std::nullopt;
    return OrderForCash{orderNo, o.at(1), o.at(2), o.at(3), o.at(4).toLongLong(), o.at(5).toLongLong()};
}

// The rates kept for the order at its completion. A database being brought up to date has no
// table of them until its step that keeps them: its seeded orders are all at today's rates.
bool ratesAreKept(Db& db) {
    return !db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'order_cash_rates'"))
                .isEmpty();
}

std::optional<OrderCashRates> keptRates(Db& db, const QString& orderNo) {
    const QStringList r = db.query(QStringLiteral("SELECT membership_fee, dlv_pct, svc_pct FROM order_cash_rates "
                                                  "WHERE order_no = ?"),
                                   {orderNo})
                              .value(0);
    if (r.isEmpty())
        return std::nullopt;
    return OrderCashRates{r.at(0).toLongLong(), r.at(1).toInt(), r.at(2).toInt()};
}

// The order number is the primary key, so a later call overwrites the order's row instead of
// adding a second one.
void keepRates(Db& db, const QString& orderNo, const OrderCashRates& rates) {
    db.run(QStringLiteral("INSERT OR REPLACE INTO order_cash_rates(order_no, membership_fee, dlv_pct, svc_pct) "
                          "VALUES(?,?,?,?)"),
           {orderNo, QString::number(rates.membershipFee), QString::number(rates.deliveryFeePercent),
            QString::number(rates.serviceChargePercent)});
}

} // namespace

// Uses the rates in force now, not those in order_cash_rates, so the result can differ from the
// ledger once a store's or branch's rates have changed.
QList<CashMovement> impliedOrderLines(Db& db, const QString& orderNo, const QDateTime& at, const QString& memo,
                                      const QString& handler) {
    const std::optional<OrderForCash> order = completedOrder(db, orderNo);
    if (!order)
        return {};
    OrderCashRules rules(db);
    return rules.completionLines(*order, at, memo, handler);
}

// If -3000 is posted and the fee becomes 3500, the implied -3500 less the posted -3000 adds a line
// of -500. If the order is then cancelled, nothing is implied and the sum of -3500 is answered
// with +3500. Calling it again with nothing changed posts nothing, as the differences are zero.
void settleOrderCash(Db& db, const QString& orderNo, const QString& handler) {
    const QDateTime now = koreaNow(db);
    // The same four columns the query groups by, so one result row gives one key. A changed paying
    // store or a category that moves between "dlv_member" and "ord_member" gives a new key: the
    // old line is reversed and a new one posted.
    const auto keyOf = [](const CashMovement& m) {
        return m.unitKind + QLatin1Char('|') + m.brCode + QLatin1Char('|') + m.stCode + QLatin1Char('|') + m.category;
    };
    // What the ledger holds for the order so far, line by unit and category. The ledger's index
    // by order holds only lines of an order; unless the query says its lines are such, SQLite
    // cannot use it and reads every line of the ledger, on every save of an order.
    QHash<QString, CashMovement> posted;
    QStringList postedOrder;
    bool standing = false;   // the order's lines are posted and not taken back
    for (const QStringList& r : db.query(QStringLiteral("SELECT unit_kind, hd_code, br_code, st_code, item, category, "
                                                        "SUM(amount) FROM cash_ledger WHERE order_no = ? AND order_no <> '' GROUP BY "
                                                        "unit_kind, br_code, st_code, category ORDER BY MIN(seq)"),
                                         {orderNo})) {
        const CashMovement m{r.at(0), r.at(1), r.at(2), r.at(3), now, r.at(4), r.at(5), r.at(6).toLongLong(),
                             QString(), orderNo, handler};
        posted.insert(keyOf(m), m);
        postedOrder.append(keyOf(m));
        // After a cancel the lines sum to zero, so the order does not count as standing, and
        // completing it again takes the rates of that moment.
        standing = standing || m.amount != 0;
    }
    const bool kept = ratesAreKept(db);
    QList<CashMovement> implied;
    if (const std::optional<OrderForCash> order = completedOrder(db, orderNo)) {
        OrderCashRules rules(db);
        // A completion takes today's rates; an order that stands completed keeps its own.
        std::optional<OrderCashRates> rates = standing && kept ? keptRates(db, orderNo) : std::nullopt;
        // Reached for a fresh completion, and for a standing order that has no kept rates or no
        // table to keep them in.
        if (!rates)
            rates = rules.ratesNow(*order);
        if (rates) {
            implied = rules.completionLines(*order, *rates, now, QString(), handler);
            if (kept)
                keepRates(db, orderNo, *rates);
        }
    } else if (kept) {
        // Dropping the row when the order leaves completion keeps old rates from outliving the
        // lines they were used for.
        db.run(QStringLiteral("DELETE FROM order_cash_rates WHERE order_no = ?"), {orderNo});
    }
    const QString memo = implied.isEmpty() ? kUncompletedMemo : standing ? kAmendedMemo : kCompletedMemo;
    QList<CashMovement> moves;
    for (CashMovement m : implied) {
        // take also removes the entry, so what stays in posted after this loop are the lines the
        // order no longer implies.
        m.amount -= posted.take(keyOf(m)).amount;
        moves.append(m);
    }
    // The hash has no order of its own; postedOrder makes the reversals follow the order in which
    // the lines were first posted.
    for (const QString& key : postedOrder) {
        if (!posted.contains(key))
            continue;
        CashMovement m = posted.value(key);
        m.amount = -m.amount;
        moves.append(m);
    }
    for (CashMovement& m : moves) {
        // Lines whose amount is unchanged end here, which is why an edit that touches no fee
        // leaves the ledger alone.
        if (m.amount == 0)
            continue;
        m.memo = memo;
        addCashMovement(db, m);
    }
}

// Expects the table not to exist yet. Completed orders that have ledger lines receive the rates in
// force when this step runs. The two fees are passed as 0 because ratesNow reads just the kind and
// the store codes.
void migrateOrderCashRates(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("CREATE TABLE order_cash_rates(order_no TEXT PRIMARY KEY, membership_fee INTEGER NOT NULL, "
                           "dlv_pct INTEGER NOT NULL, svc_pct INTEGER NOT NULL)"));
    // One object serves the whole loop, so a store or branch shared by many orders is read once.
    OrderCashRules rules(db);
    // "<> ''": the ledger's index by order holds only lines of an order (see settleOrderCash).
    for (const QStringList& o : db.query(QStringLiteral(
             "SELECT order_no, kind, agency_st_code, perf_st_code FROM orders o WHERE status = '3' AND EXISTS("
             "SELECT 1 FROM cash_ledger l WHERE l.order_no = o.order_no AND l.order_no <> '')")))
        if (const std::optional<OrderCashRates> rates = rules.ratesNow({o.at(0), o.at(1), o.at(2), o.at(3), 0, 0}))
            keepRates(db, o.at(0), *rates);
}
