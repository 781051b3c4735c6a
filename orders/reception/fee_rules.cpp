/*
 * Turns reply rows and master tables into the amounts and texts of an order's fees. Number text
 * that cannot be read counts as 0 instead of failing. The per-store sums start in storeTotals, on
 * which the service-charge value, the edit switch and the goods pickup build. Store, branch and
 * surcharge lookups find a position in a code list and use it as the row of the matching table, so
 * list and table must stay in the same order.
 */
#include "orders/reception/fee_rules.h"

#include "core/master/master_data.h"
#include "core/text/distance.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Lower than the starting value below, so a branch without coordinates can still be chosen when no
// located one is nearer.
constexpr double kUnlocatedKm = 9999.0;
constexpr double kNoBranchYetKm = 99999.0;
constexpr int kLastSurchargeRow = 10000;

double numberOrZero(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

bool hasCoordinate(const QString& value) { return !value.isEmpty() && value != QLatin1String("0"); }

} // namespace

qint64 wholeOrZero(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

QString distanceText(double km) { return groupedNumber(km, 1); }

DeliveryFeeRow readDeliveryFeeRow(const WireRow& row) {
    DeliveryFeeRow r;
    if (row.has(u"surcharged")) {
        r.fee = numberOrZero(row[u"fee"]);
        r.surcharged = row[u"surcharged"] == QLatin1String("Y");
    } else {
        r.boxesReset = true;
    }
    if (!row.has(u"cookMinutes")) {
        r.missing = QStringLiteral("cook minutes");
        return r;
    }
    const QString cook = row[u"cookMinutes"];
    // A cook time of 0 marks the box unused whatever the delay is; otherwise the two are added, so
    // 20 and 10 give "30".
    if (cook == QLatin1String("0")) {
        r.cookTime = kMinutesNotUsed;
    } else if (!row.has(u"delayMinutes")) {
        r.missing = QStringLiteral("extra delay minutes");
        return r;
    } else {
        r.cookTime = QString::number(wholeOrZero(cook) + wholeOrZero(row[u"delayMinutes"]));
    }
    // Still needed for a cook time of 0, which gets here without the delay column having been
    // checked.
    if (!row.has(u"delayMinutes")) {
        r.missing = QStringLiteral("extra delay minutes");
        return r;
    }
    r.delayMinutes = int(wholeOrZero(row[u"delayMinutes"]));
    if (!row.has(u"autoCancelMinutes")) {
        r.missing = QStringLiteral("auto-cancel minutes");
        return r;
    }
    const QString autoCancel = row[u"autoCancelMinutes"];
    r.autoCancel = autoCancel == QLatin1String("0") ? kMinutesNotUsed : autoCancel;
    return r;
}

QuickFeeRow readQuickFeeRow(const WireRow& row) {
    if (!row.has(u"surcharged"))
        return {};
    return {numberOrZero(row[u"fee"]), row[u"surcharged"] == QLatin1String("Y")};
}

QList<BranchPoint> branchPoints(const QStringList& branchCodes) {
    QList<BranchPoint> points;
    for (const QString& code : branchCodes) {
        BranchPoint p;
        // An empty or unknown code still yields an unlocated point, so positions in the result
        // match those in branchCodes and an index from nearestBranch fits both.
        const qsizetype row = code.isEmpty() ? -1 : g_BranchCodes.indexOf(code);
        if (row >= 0) {
            const TBR_NO_LIST branch = g_BranchList.at(int(row));
            p.x = branch.MapX();
            p.y = branch.MapY();
            p.roadFactor = branch.RoadFactor();
            p.located = hasCoordinate(p.x) && hasCoordinate(p.y);
        }
        points.append(p);
    }
    return points;
}

int nearestBranch(const QList<BranchPoint>& branches, const QString& x, const QString& y) {
    double best = kNoBranchYetKm;
    int chosen = -1;
    for (int i = 0; i < branches.size(); ++i) {
        const BranchPoint& b = branches.at(i);
        const double d = b.located ? GetRoadDistanceKm(b.x, b.y, x, y, b.roadFactor) : kUnlocatedKm;
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    return chosen;
}

double goodsSurcharge(const QString& storeCode, double goodsTotal) {
    // The scan starts at the store's first row. Rows of other stores in between are skipped, and a
    // blank code ends the table.
    const qsizetype first = g_StoreSurchargeCodes.indexOf(storeCode);
    if (first < 0 || first > kLastSurchargeRow)
        return 0;
    for (int row = int(first); row <= kLastSurchargeRow && row < g_StoreSurchargeList.count(); ++row) {
        const TSTORE_SURCHARGE band = g_StoreSurchargeList.at(row);
        if (band.StCode().isEmpty())
            break;
        if (band.StCode() != storeCode)
            continue;
        const double from = double(wholeOrZero(band.LowerAmount()));
        const double to = double(wholeOrZero(band.UpperAmount()));
        // Both ends belong to the band, so a total on a shared border takes the earlier row. For
        // 12,345 won at 3 percent plus a fixed 500, 370.35 is cut to 370 and the result is 870.
        if (from <= goodsTotal && goodsTotal <= to)
            return std::trunc(goodsTotal * numberOrZero(band.RatePercent()) / 100 / 10) * 10 +
                   double(wholeOrZero(band.FixedAmount()));
    }
    return 0;
}

QList<StoreTotal> storeTotals(const QList<GoodsLine>& lines) {
    QList<StoreTotal> totals;
    for (const GoodsLine& line : lines) {
        if (line.storeCode.isEmpty())
            continue;
        // The grouping commas must go first: toLongLong rejects them, and "12,000" would count as
        // 0.
        const qint64 amount = wholeOrZero(QString(line.saleAmount).remove(QLatin1Char(',')));
        auto it = std::find_if(totals.begin(), totals.end(),
                               [&line](const StoreTotal& t) { return t.storeCode == line.storeCode; });
        if (it == totals.end())
            totals.append({line.storeCode, amount});
        else
            it->total += amount;
    }
    return totals;
}

QString serviceChargeValue(const QList<StoreTotal>& totals) {
    // Two stores give, for example, "12000,S1,5000,S2,"; the last comma stays, and no stores give
    // an empty text.
    QString value;
    for (const StoreTotal& t : totals)
        value += QString::number(t.total) + QLatin1Char(',') + t.storeCode + QLatin1Char(',');
    return value;
}

bool serviceEditEnabled(const QList<GoodsLine>& lines) { return storeTotals(lines).size() < 2; }

QString orderAgencyPickup(const QString& storeCode) {
    const qsizetype row = g_StoreCodesC.indexOf(storeCode);
    return row >= 0 && row < g_StoreListC().count() ? g_StoreListC().at(int(row)).StAddr() : QString();
}

QString goodsPickup(const QList<GoodsLine>& lines) {
    const QList<StoreTotal> totals = storeTotals(lines);
    return totals.isEmpty() ? QString() : orderAgencyPickup(totals.first().storeCode);
}

std::optional<SummaryStore> summaryStore(const QString& storeCode) {
    const qsizetype row = g_StoreCodesC.indexOf(storeCode);
    // None means the store is not in the table; a known store with unreadable amounts is still
    // returned, with 0 for them.
    if (row < 0)
        return std::nullopt;
    const TST_NO_LIST store = g_StoreListC().at(int(row));
    return SummaryStore{store.StName(), wholeOrZero(store.DeliveryAmount()),
                        wholeOrZero(store.text(StoreSchema::Col40))};
}

QStringList storeSummaryRecord(const SummaryStore& store, qint64 goodsTotal, const QString& support) {
    // With a free-delivery amount of 20,000 and a fee of 3,000, a total of 19,999 is charged 3,000
    // and a total of 20,000 nothing.
    const qint64 fee = goodsTotal < store.freeDeliveryAmount ? store.belowAmountFee : 0;
    return {store.name,
            QString::number(goodsTotal),
            QString::number(fee),
            QString::number(wholeOrZero(support)),
            QString::number(store.freeDeliveryAmount),
            QString::number(store.belowAmountFee)};
}
