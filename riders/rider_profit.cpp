/*
 * Chooses the search criterion from the page's boxes and turns reply rows into the texts of the
 * profit list and its detail. List amounts are read as numbers first, so an unreadable field
 * counts as 0 in its cell and in the sums.
 */
#include "riders/rider_profit.h"

#include "riders/rider_cash.h"

RiderCriterion riderCriterion(const QStringList& boxTexts) {
    for (int i = 0; i < boxTexts.size(); ++i) {
        const QString text = boxTexts.at(i).trimmed();
        // The kind is the box's position counted from 1: "", " kim ", "x" gives kind "2" with
        // "kim", and the third box is ignored.
        if (!text.isEmpty())
            return {QString::number(i + 1), text};
    }
    return {};
}

double profitNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

namespace {
// Whole amounts without a decimal point; a fraction the server sent is kept.
QString amountText(double v) { return QString::number(v, 'g', 15); }
} // namespace

QStringList riderProfitValues(const WireRow& row, int number) {
    const auto n = [&row](const char* column) { return profitNumber(row[QLatin1String(column)]); };
    double profit = n("serviceFees");
    profit += n("deliveryFees");
    profit += n("serviceCommission");
    profit += n("deliveryCommission");
    // Summed afresh from the same four fields: 1000, 2000, 100 and 200 give a profit of 3300, and
    // 5000 of goods makes the deposit 8300.
    double deposit = n("serviceFees");
    deposit += n("deliveryFees");
    deposit += n("serviceCommission");
    deposit += n("deliveryCommission");
    deposit += n("cashGoodsAmount");
    // The order here must match the positions in profit_col, such as Profit at 11 and BranchCode
    // at 12.
    return {QString::number(number),
            row["brName"],
            row["staffNo"],
            row["riderCode"],
            row["riderName"],
            amountText(n("cash")),
            amountText(n("completedOrders")),
            amountText(n("serviceFees")),
            amountText(n("deliveryFees")),
            amountText(n("serviceCommission")),
            amountText(n("deliveryCommission")),
            amountText(profit),
            row["brCode"],
            amountText(n("cashGoodsAmount")),
            amountText(deposit)};
}

QStringList riderProfitDetailValues(const WireRow& row, int number) {
    return {QString::number(number), row["movedAt"], row["item"], row["amount"],
            numberOrZero(row["balance"]), numberOrZero(row["orderNo"]), row["handlerName"]};
}
