#include "demo/server/order_cash.h"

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

int paidShare(const QStringList& ratios, int row) {
    return ratios.value(row).trimmed().toInt() + ratios.value(kRatioRows + row).trimmed().toInt();
}

qint64 percentOf(qint64 amount, int percent) { return amount * percent / 100; }

bool isOrderAgency(const QString& kind) { return kind == QLatin1String("1") || kind == QLatin1String("4"); }

} // namespace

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

QList<CashMovement> OrderCashRules::completionLines(const OrderForCash& order, const QDateTime& at,
                                                    const QString& memo, const QString& handler) {
    const QString stCode = order.kind == QLatin1String("2") ? order.agencyStore
                           : isOrderAgency(order.kind)      ? order.perfStore
                                                            : QString();
    if (stCode.isEmpty())
        return {};
    const Store& st = store(stCode);
    if (st.br.isEmpty())
        return {};
    const Shares& br = shares(st.br);
    QList<CashMovement> lines;
    const auto add = [&](const QString& unit, const char* item, const char* category, qint64 amount) {
        if (amount != 0)
            lines.append({unit, st.hd, st.br, unit == kStoreUnit ? stCode : QString(), at, QString::fromUtf8(item),
                          QString::fromLatin1(category), amount, memo, order.orderNo, handler});
    };
    const qint64 membershipFee = isOrderAgency(order.kind) ? st.orderFeePerOrder : st.deliveryFeePerOrder;
    const char* membership = isOrderAgency(order.kind) ? "ord_member" : "dlv_member";
    const char* membershipItem = isOrderAgency(order.kind) ? "주문가맹비정산" : "배달가맹비정산";
    add(kStoreUnit, "배달대행료정산", "dlv_fee", -order.agencyFee);
    add(kStoreUnit, membershipItem, membership, -membershipFee);
    add(kBranchUnit, "배달대행료캐쉬정산", "dlv_fee", order.agencyFee);
    add(kBranchUnit, membershipItem, membership, membershipFee);
    add(kBranchUnit, "배달대행수수료정산", "dlv_comm", -percentOf(order.agencyFee, br.deliveryFeePercent));
    add(kBranchUnit, "봉사료수수료정산", "svc_comm", -percentOf(order.serviceFee, br.serviceChargePercent));
    return lines;
}

QList<CashMovement> impliedOrderLines(Db& db, const QString& orderNo, const QDateTime& at, const QString& memo,
                                      const QString& handler) {
    const QStringList o = db.query(QStringLiteral("SELECT status, kind, agency_st_code, perf_st_code, agency_fee, "
                                                  "service_fee FROM orders WHERE order_no = ?"),
                                   {orderNo})
                              .value(0);
    if (o.value(0) != kCompletedStatus)
        return {};
    OrderCashRules rules(db);
    return rules.completionLines({orderNo, o.at(1), o.at(2), o.at(3), o.at(4).toLongLong(), o.at(5).toLongLong()}, at,
                                 memo, handler);
}

void settleOrderCash(Db& db, const QString& orderNo, const QString& handler) {
    const QDateTime now = koreaNow(db);
    const auto keyOf = [](const CashMovement& m) {
        return m.unitKind + QLatin1Char('|') + m.brCode + QLatin1Char('|') + m.stCode + QLatin1Char('|') + m.category;
    };
    // What the ledger holds for the order so far, line by unit and category.
    QHash<QString, CashMovement> posted;
    QStringList postedOrder;
    for (const QStringList& r : db.query(QStringLiteral("SELECT unit_kind, hd_code, br_code, st_code, item, category, "
                                                        "SUM(amount) FROM cash_ledger WHERE order_no = ? GROUP BY "
                                                        "unit_kind, br_code, st_code, category ORDER BY MIN(seq)"),
                                         {orderNo})) {
        const CashMovement m{r.at(0), r.at(1), r.at(2), r.at(3), now, r.at(4), r.at(5), r.at(6).toLongLong(),
                             QString(), orderNo, handler};
        posted.insert(keyOf(m), m);
        postedOrder.append(keyOf(m));
    }
    const QList<CashMovement> implied = impliedOrderLines(db, orderNo, now, QString(), handler);
    const QString memo = posted.isEmpty() ? kCompletedMemo : implied.isEmpty() ? kUncompletedMemo : kAmendedMemo;
    QList<CashMovement> moves;
    for (CashMovement m : implied) {
        m.amount -= posted.take(keyOf(m)).amount;
        moves.append(m);
    }
    for (const QString& key : postedOrder) {
        if (!posted.contains(key))
            continue;
        CashMovement m = posted.value(key);
        m.amount = -m.amount;
        moves.append(m);
    }
    for (CashMovement& m : moves) {
        if (m.amount == 0)
            continue;
        m.memo = memo;
        addCashMovement(db, m);
    }
}
