/*
 * Keeps the rider cash ledger in step with the commissions a completed order implies. The figures
 * an order was last settled on are kept in order_rider_commission; when the order's present
 * figures differ, settleRiderCommission works out the commissions anew, compares them with the
 * ledger's sums and posts only the differences through moveRiderCash. Ledger lines are never
 * edited, so a correction is a further line. The reads and writes belong together and need the
 * caller's transaction around them.
 */
#include "demo/server/rider_commission.h"

#include "demo/server/order_cash.h"
#include "demo/server/rider_cash.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

const QString kCompletedStatus = QStringLiteral("3");
const QString kQuickService = QStringLiteral("3");

// What the commissions of a completed order stand on.
struct CommissionBase {
    QString rider, kind;
    qint64 agencyFee = 0, serviceFee = 0;
    QString deliveryGroup, serviceGroup;
    // The groups are left out because a kept base has none. A change of the rider's group or of
    // the rules alone therefore does not settle a completed order again.
    bool operator==(const CommissionBase& o) const {
        return rider == o.rider && kind == o.kind && agencyFee == o.agencyFee && serviceFee == o.serviceFee;
    }
};

// The join drops an order whose rider is missing from riders. The row is then empty, its status
// compares unequal, and the order counts as not completed.
std::optional<CommissionBase> completedBase(Db& db, const QString& orderNo) {
    const QStringList o =
        db.query(QStringLiteral("SELECT o.status, o.rider_code, o.kind, CAST(o.agency_fee AS INTEGER), "
                                "CAST(o.service_fee AS INTEGER), r.group_delivery, r.group_service FROM orders o "
                                "JOIN riders r ON r.rider_code = o.rider_code WHERE o.order_no = ?"),
                 {orderNo})
            .value(0);
    if (o.value(0) != kCompletedStatus)
        return std::nullopt;
    return CommissionBase{o.at(1), o.at(2), o.at(3).toLongLong(), o.at(4).toLongLong(), o.at(5), o.at(6)};
}

std::optional<CommissionBase> keptBase(Db& db, const QString& orderNo) {
    const QStringList k = db.query(QStringLiteral("SELECT rider_code, kind, agency_fee, service_fee FROM "
                                                  "order_rider_commission WHERE order_no = ?"),
                                   {orderNo})
                              .value(0);
    if (k.isEmpty())
        return std::nullopt;
    return CommissionBase{k.at(0), k.at(1), k.at(2).toLongLong(), k.at(3).toLongLong(), {}, {}};
}

// settleRiderCommission splits the key at the bar again, so a rider code must not contain one.
QString keyOf(const QString& rider, const QString& kind) { return rider + QLatin1Char('|') + kind; }

} // namespace

// Both ends of a band are inclusive, and where bands overlap the one with the lowest from_fee
// wins. No matching band means no commission.
qint64 groupCommission(Db& db, const QString& groupNo, qint64 fee) {
    if (fee <= 0 || groupNo.isEmpty())
        return 0;
    const QStringList band =
        db.query(QStringLiteral("SELECT fixed_fee, percent FROM rider_commission_rules WHERE group_no = ? AND "
                                "use_yn = 'Y' AND from_fee <= ? AND to_fee >= ? ORDER BY from_fee LIMIT 1"),
                 {groupNo, QString::number(fee), QString::number(fee)})
            .value(0);
    if (band.isEmpty())
        return 0;
    // The percent has two decimals: hundredths of a percent, so no rounding of a double decides.
    const qint64 hundredths = std::llround(band.at(1).toDouble() * 100);
    // Integer division drops the fraction: a fee of 3333 with a fixed 100 and 2.55 percent gives
    // 100 + 3333 * 255 / 10000 = 184.
    return band.at(0).toLongLong() + fee * hundredths / 10000;
}

void settleRiderCommission(Db& db, const QString& orderNo, const QString& handler) {
    const std::optional<CommissionBase> base = completedBase(db, orderNo);
    const std::optional<CommissionBase> kept = keptBase(db, orderNo);
    if (base && kept && *base == *kept)
        return;
    // What the rider ledger holds for the order so far, by rider and kind.
    QHash<QString, qint64> posted;
    // QHash has no dependable order, so the lists fix the sequence in which lines are posted.
    QStringList postedOrder;
    // "<> ''": the riders' ledger's index by order holds only lines of an order.
    for (const QStringList& r : db.query(QStringLiteral("SELECT rider_code, kind, SUM(amount) FROM rider_cash_ledger "
                                                        "WHERE order_no = ? AND order_no <> '' AND kind IN (?, ?, ?) "
                                                        "GROUP BY rider_code, kind ORDER BY MIN(seq)"),
                                         {orderNo, kCashDelivery, kCashService, kCashQuick})) {
        posted.insert(keyOf(r.at(0), r.at(1)), r.at(2).toLongLong());
        postedOrder.append(keyOf(r.at(0), r.at(1)));
    }
    QHash<QString, qint64> implied;
    QStringList impliedOrder;
    if (base) {
        const QString feeKind = base->kind == kQuickService ? kCashQuick : kCashDelivery;
        for (const auto& [kind, amount] : {std::pair{feeKind, groupCommission(db, base->deliveryGroup, base->agencyFee)},
                                           std::pair{kCashService, groupCommission(db, base->serviceGroup,
                                                                                   base->serviceFee)}}) {
            // Negative, because a commission is taken off the rider's cash. A commission of 0 is
            // entered too, so that an earlier posting under the same key is cancelled by the first
            // loop below.
            implied.insert(keyOf(base->rider, kind), -amount);
            impliedOrder.append(keyOf(base->rider, kind));
        }
        db.run(QStringLiteral("INSERT OR REPLACE INTO order_rider_commission(order_no, rider_code, kind, agency_fee, "
                              "service_fee) VALUES(?,?,?,?,?)"),
               {orderNo, base->rider, base->kind, QString::number(base->agencyFee), QString::number(base->serviceFee)});
    } else {
        // With no base nothing is implied, so the second loop below gives back everything posted
        // for the order.
        db.run(QStringLiteral("DELETE FROM order_rider_commission WHERE order_no = ?"), {orderNo});
    }
    const QString at = koreaNow(db).toString(kServerStampFormat);
    const auto post = [&](const QString& key, qint64 amount) {
        if (amount == 0)
            return;
        const QStringList parts = key.split(QLatin1Char('|'));
        moveRiderCash(db, parts.at(0), amount, {parts.at(0), parts.at(1), amount, 0, QString(), orderNo, handler, at});
    };
    // Posts what is missing: with -300 in the ledger and -500 implied, a line of -200 is added.
    for (const QString& key : impliedOrder)
        post(key, implied.value(key) - posted.value(key));
    // Reverses postings under keys the order no longer implies. When it passes from rider A to
    // rider B, A's -300 is answered by +300 here, while B was charged in the loop above.
    for (const QString& key : postedOrder)
        if (!implied.contains(key))
            post(key, -posted.value(key));
}

void settleOrderLedgers(Db& db, const QString& orderNo, const QString& handler) {
    settleOrderCash(db, orderNo, handler);
    settleRiderCommission(db, orderNo, handler);
}

// A completed order whose rider has no ledger line for it gets no kept base, so its next
// settlement works its commissions out in full. For the others, settling with unchanged figures
// posts nothing. The tables and index are created unconditionally, so this can run only once on a
// database.
void migrateRiderCommissions(Db& db, const SeedOptions&) {
    // The bases of the commissions each completed order stands at; a seeded order stands at the
    // commissions the seed posted for it.
    db.exec(QStringLiteral("CREATE INDEX rider_cash_ledger_order ON rider_cash_ledger(order_no) WHERE order_no <> '';"
                           "CREATE TABLE order_rider_commission(order_no TEXT PRIMARY KEY, rider_code TEXT NOT NULL, "
                           "kind TEXT NOT NULL, agency_fee INTEGER NOT NULL, service_fee INTEGER NOT NULL);"
                           "INSERT INTO order_rider_commission SELECT o.order_no, o.rider_code, o.kind, "
                           "CAST(o.agency_fee AS INTEGER), CAST(o.service_fee AS INTEGER) FROM orders o WHERE "
                           "o.status = '3' AND o.rider_code <> '' AND EXISTS (SELECT 1 FROM rider_cash_ledger l "
                           "WHERE l.order_no = o.order_no AND l.rider_code = o.rider_code);"));
}
