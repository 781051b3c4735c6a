#pragma once
// The fee rules of the order window without any window: the distance as it is shown and
// sent, the reading of the fee replies, the nearest branch, the goods-price surcharge and
// the per-store sums of an order-agency order.
#include "core/wire/wire_row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The distance as curKm shows it (",0.0") and as the fee requests carry it: one decimal and
// thousands separated ("3.0", "1,234.5").
QString distanceText(double km);

// The text the minute boxes show when a minute value is 0.
inline const QString kMinutesNotUsed = QStringLiteral("사용안함");

// One row of the delivery-agency tariff reply. A row ends where a column is missing: the
// values after it stay unset, and `missing` says which column ended it.
struct DeliveryFeeRow {
    double fee = 0;
    bool surcharged = false;
    bool boxesReset = false;             // fewer than two columns: both minute boxes unused
    std::optional<QString> cookTime;     // "사용안함" or cook + extra minutes
    std::optional<int> delayMinutes;
    std::optional<QString> autoCancel;   // "사용안함" or the reply's minutes as sent
    QString missing;
};
DeliveryFeeRow readDeliveryFeeRow(const WireRow& row);

// One row of the quick-service tariff reply (fewer than two columns: 0, not surcharged).
struct QuickFeeRow {
    double fee = 0;
    bool surcharged = false;
};
QuickFeeRow readQuickFeeRow(const WireRow& row);

// A branch as a quick-service start is measured from; without coordinates it counts 9999 km.
struct BranchPoint {
    bool located = false;
    QString x;
    QString y;
    QString roadFactor;
};
// The branches of the given codes as the branch table holds them.
QList<BranchPoint> branchPoints(const QStringList& branchCodes);
// The index of the branch nearest to (x, y): strictly nearer replaces, so of equal distances
// the earlier stays; -1 for an empty list.
int nearestBranch(const QList<BranchPoint>& branches, const QString& x, const QString& y);

// The goods-price surcharge of a delivery-agency store for the goods total: the first band
// of the store that holds the total, its rate cut to whole tens of won plus its amount; 0
// when no band holds it.
double goodsSurcharge(const QString& storeCode, double goodsTotal);

// One line of the order goods grid as the order-agency sums read it.
struct GoodsLine {
    QString storeCode;
    QString saleAmount; // grouped text; a text that is not a whole number counts 0
};
struct StoreTotal {
    QString storeCode;
    qint64 total = 0;
};
// The sale amounts summed per store, stores in the order they first appear; lines without a
// store code are left out.
QList<StoreTotal> storeTotals(const QList<GoodsLine>& lines);
// The service-charge request's value: per store its total and code, each followed by ",".
QString serviceChargeValue(const QList<StoreTotal>& totals);
// The service fee can be typed only while the goods come from one store at most.
bool serviceEditEnabled(const QList<GoodsLine>& lines);
// Where an order-agency order is picked up: the store's address, empty for a store the
// order-agency list does not hold.
QString orderAgencyPickup(const QString& storeCode);
// The pickup of the first store the goods come from, which is the order the save stores
// first; empty when no line names a store.
QString goodsPickup(const QList<GoodsLine>& lines);

// A store of the order-agency table as the store summary shows it.
struct SummaryStore {
    QString name;
    qint64 freeDeliveryAmount = 0;
    qint64 belowAmountFee = 0;
};
std::optional<SummaryStore> summaryStore(const QString& storeCode);
// The summary row of a store: name, goods total, the fee below the free-delivery amount (0
// from that amount on), the support the server answered, the free-delivery amount and the fee.
QStringList storeSummaryRecord(const SummaryStore& store, qint64 goodsTotal, const QString& support);

// A whole number of a reply column; 0 when it is not one.
qint64 wholeOrZero(const QString& text);
