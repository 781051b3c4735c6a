#include "riders/rider_profit.h"

#include "riders/rider_cash.h"

RiderCriterion riderCriterion(const QStringList& boxTexts) {
    for (int i = 0; i < boxTexts.size(); ++i) {
        const QString text = boxTexts.at(i).trimmed();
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

QStringList riderProfitValues(const QStringList& row, int number) {
    const auto n = [&row](int field) { return profitNumber(row.value(field)); };
    double profit = n(6);
    profit += n(7);
    profit += n(8);
    profit += n(9);
    double deposit = n(6);
    deposit += n(7);
    deposit += n(8);
    deposit += n(9);
    deposit += n(11);
    return {QString::number(number), row.value(0), row.value(1), row.value(2), row.value(3),
            amountText(n(4)),         amountText(n(5)), amountText(n(6)), amountText(n(7)), amountText(n(8)),
            amountText(n(9)),         amountText(profit), row.value(10), amountText(n(11)), amountText(deposit)};
}

QStringList riderProfitDetailValues(const QStringList& row, int number) {
    return {QString::number(number), row.value(0), row.value(1), row.value(2),
            numberOrZero(row.value(3)), numberOrZero(row.value(4)), row.value(5)};
}
