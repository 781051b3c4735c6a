/*
 * Does the sums of a sale: payments, change, discount, mileage, VAT and the text of a held sale.
 * An AmountBox may be empty, which differs from 0, and the settling functions fill empty payments
 * before they read them. settleOnPayment lets the change take up the difference,
 * settleOnGoodsPrice the discount.
 */
#include "customers/sale_amounts.h"

#include "core/session/message_box.h"
#include "core/text/number_text.h"

namespace {

// A text of digits, perhaps signed and grouped, as a number; empty when it is none.
AmountBox wholeNumber(QString text) {
    text.remove(QLatin1Char(','));
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? AmountBox(value) : std::nullopt;
}

// Must run before the payment boxes are dereferenced, since reading an empty optional is
// undefined.
void emptyPaymentsToZero(SaleAmounts& a) {
    for (AmountBox* box : {&a.received, &a.mileage, &a.card})
        if (!box->has_value())
            *box = 0;
}

} // namespace

AmountBox amountOfText(const QString& text) { return wholeNumber(text); }

QString textOfAmount(const AmountBox& amount) { return amount ? groupedNumber(*amount) : QString(); }

qint64 goodsPriceOf(const QList<SaleLine>& lines) {
    qint64 sum = 0;
    for (const SaleLine& line : lines)
        sum += line.amount();
    return sum;
}

void settleOnPayment(SaleAmounts& a) {
    emptyPaymentsToZero(a);
    // Goods of 10000 with a discount of 1000 and 6000 received leave -3000: a negative change is
    // what is still owed.
    a.change = a.discount.value_or(0) + *a.received + *a.mileage + *a.card - a.goodsPrice.value_or(0);
}

void settleOnGoodsPrice(SaleAmounts& a) {
    emptyPaymentsToZero(a);
    // With 9000 received for 10000 the discount becomes 1000, replacing any earlier one.
    a.discount = a.goodsPrice.value_or(0) - *a.received - *a.mileage - *a.card;
    a.change = 0;
}

qint64 mileageLimit(const QString& customerCode, const QString& customerMileage) {
    const AmountBox code = wholeNumber(customerCode);
    // Without a customer code of 1 or more the limit is 0, whatever the mileage text says.
    return code && *code >= 1 ? wholeNumber(customerMileage).value_or(0) : 0;
}

bool applyMileageLimit(SaleAmounts& a, qint64 limit) {
    if (!a.mileage || *a.mileage <= limit)
        return false;
    ShowMessageBox(QStringLiteral("고객마일리지보다 더 많은 마일리지는 사용할수 없습니다."), QStringLiteral("I"));
    // The change is not worked out again here; the result true tells the caller that the mileage
    // was cut.
    a.mileage = limit;
    return true;
}

// Worked in whole numbers: a tenth taken in binary floating point is a hair above the true
// value now and then (110 × 0.1), and rounding up would add a won that is not owed.
qint64 vatOf(qint64 taxedTotal) {
    // 105 gives 11. Division truncates toward zero, so a negative total rounds up without the 9:
    // -105 gives -10.
    return taxedTotal >= 0 ? (taxedTotal + 9) / 10 : taxedTotal / 10;
}

CashReceiptAmounts cashReceiptAmounts(const QList<SaleLine>& lines, const SaleAmounts& a) {
    CashReceiptAmounts r;
    for (const SaleLine& line : lines) {
        // Lines of any other tax kind count in neither sum.
        if (line.taxKind == 1)
            r.taxed += line.amount();
        else if (line.taxKind == 2)
            r.taxFree += line.amount();
    }
    r.vat = vatOf(r.taxed);
    r.total = r.taxFree + r.taxed - a.received.value_or(0) - a.mileage.value_or(0);
    return r;
}

qint64 cardPayment(SaleAmounts& a) {
    for (AmountBox* box : {&a.received, &a.mileage})
        if (!box->has_value())
            *box = 0;
    if (a.card.value_or(0) > 0)
        return *a.card;
    // Relies on the change settled before: a change of -3000 gives a card payment of 3000.
    if (a.discount)
        return -a.change.value_or(0);
    return a.goodsPrice.value_or(0) - *a.received - *a.mileage;
}

QString holdText(const QList<SaleLine>& lines, qint64 goodsPrice) {
    if (lines.isEmpty())
        return QString();
    QString text = lines.first().name;
    if (lines.size() > 1)
        text += QStringLiteral(" 외 ") + QString::number(lines.size() - 1) + QStringLiteral("개");
    text += QLatin1Char(';') + QString::number(goodsPrice) + QStringLiteral("원");
    // The character 3 sets each line's barcode and quantity apart from the summary and from the
    // line before.
    for (const SaleLine& line : lines)
        text += QChar(3) + line.barcode + QLatin1Char(';') + QString::number(line.quantity);
    return text;
}

qint64 settlementWithdrawal(const QString& balanceText) {
    return wholeNumber(balanceText).value_or(0) - 200000;
}

qint64 cashCountTotal(qint64 value, const QString& countText) {
    return value * wholeNumber(countText).value_or(0);
}
