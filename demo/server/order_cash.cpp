#include "demo/server/order_cash.h"

#include "demo/server/server_clock.h"

#include <QMap>
#include <limits>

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

void repostSeededOrderLines(Db& db, const QStringList& orderNos) {
    const auto keyOf = [](const QString& unitKind, const QString& brCode, const QString& stCode,
                          const QString& category) {
        return unitKind + QLatin1Char('|') + brCode + QLatin1Char('|') + stCode + QLatin1Char('|') + category;
    };
    const QString seedHandler = QStringLiteral("시스템");
    // The change of each seeded line, by unit (kind and code, as the balance goes) and sequence.
    struct Unit {
        QString kind, code;
        QMap<qint64, qint64> changes;
        qint64 total = 0;
    };
    QHash<QString, Unit> units;
    QStringList reposted;
    for (const QString& orderNo : orderNos) {
        const DbRows posted = db.query(QStringLiteral("SELECT seq, unit_kind, br_code, st_code, category, amount, seeded "
                                                      "FROM cash_ledger WHERE order_no = ? ORDER BY seq"),
                                       {orderNo});
        if (posted.isEmpty())
            continue; // not completed within the ledger's days, or never completed
        const QString completedAt =
            db.scalar(QStringLiteral("SELECT complete_at FROM orders WHERE order_no = ?"), {orderNo});
        // What the order's lines should add up to, against what every line of it (the seed's
        // and any amendment since) adds up to.
        QHash<QString, qint64> difference;
        for (const CashMovement& m : impliedOrderLines(db, orderNo, QDateTime::fromString(completedAt, kServerStampFormat),
                                                       kCompletedMemo, seedHandler))
            difference[keyOf(m.unitKind, m.brCode, m.stCode, m.category)] += m.amount;
        QHash<QString, QStringList> seededLine;
        for (const QStringList& l : posted) {
            const QString key = keyOf(l.at(1), l.at(2), l.at(3), l.at(4));
            difference[key] -= l.at(5).toLongLong();
            if (l.at(6) == QLatin1String("1") && !seededLine.contains(key))
                seededLine.insert(key, l);
        }
        for (auto it = difference.cbegin(); it != difference.cend(); ++it) {
            const auto line = seededLine.constFind(it.key());
            if (it.value() == 0 || line == seededLine.cend())
                continue;
            const QStringList& l = *line;
            const qint64 amount = l.at(5).toLongLong() + it.value();
            if (amount == 0)
                db.run(QStringLiteral("DELETE FROM cash_ledger WHERE seq = ?"), {l.at(0)});
            else
                db.run(QStringLiteral("UPDATE cash_ledger SET amount = ? WHERE seq = ?"), {QString::number(amount), l.at(0)});
            const bool branch = l.at(1) == QLatin1String("BR");
            Unit& unit = units[l.at(1) + (branch ? l.at(2) : l.at(3))];
            unit.kind = l.at(1);
            unit.code = branch ? l.at(2) : l.at(3);
            unit.changes[l.at(0).toLongLong()] += it.value();
            unit.total += it.value();
        }
        reposted.append(orderNo);
    }
    for (Unit& unit : units) {
        const QString column = unit.kind == QLatin1String("BR") ? QStringLiteral("br_code") : QStringLiteral("st_code");
        const QString carried =
            db.scalar(QStringLiteral("SELECT MIN(seq) FROM cash_ledger WHERE unit_kind = ? AND %1 = ? AND seeded = 1 "
                                     "AND item = '이월' AND order_no = ''")
                          .arg(column),
                      {unit.kind, unit.code});
        if (!carried.isEmpty()) {
            db.run(QStringLiteral("UPDATE cash_ledger SET amount = amount - ? WHERE seq = ?"),
                   {QString::number(unit.total), carried});
            unit.changes[carried.toLongLong()] -= unit.total;
            unit.total = 0;
        }
        // Each balance moves by the changes up to its line, less their sum, so the last stays:
        // the same shift from one changed line to the next.
        const QString shift = QStringLiteral("UPDATE cash_ledger SET balance = balance + ? WHERE unit_kind = ? AND "
                                             "%1 = ? AND seq >= ? AND seq < ?")
                                  .arg(column);
        qint64 sinceStart = -unit.total;
        qint64 from = 0;
        for (auto it = unit.changes.cbegin(); it != unit.changes.cend(); ++it) {
            if (sinceStart != 0)
                db.run(shift, {QString::number(sinceStart), unit.kind, unit.code, QString::number(from),
                               QString::number(it.key())});
            sinceStart += it.value();
            from = it.key();
        }
        if (sinceStart != 0)
            db.run(shift, {QString::number(sinceStart), unit.kind, unit.code, QString::number(from),
                           QString::number(std::numeric_limits<qint64>::max())});
    }
    for (const QString& orderNo : reposted)
        settleOrderCash(db, orderNo, seedHandler);
}
