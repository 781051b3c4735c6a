#pragma once
// The amounts of a counter sale, in whole won: the basket's lines, the six amount boxes and
// what Enter in them works out, the mileage limit, the split of a cash receipt into taxed and
// tax-free goods, the card amount, the text that holds a basket and the cash count.
#include <QList>
#include <QString>
#include <optional>

// An amount box: a whole number of won, or empty.
using AmountBox = std::optional<qint64>;

// The box's text as a number: blanks and thousands separators ignored; empty, and empty too
// when the text is no whole number.
AmountBox amountOfText(const QString& text);
// The number grouped by thousands; "" for an empty box.
QString textOfAmount(const AmountBox& amount);

struct SaleLine {
    QString name;
    qint64 unitPrice = 0;
    qint64 quantity = 0;
    QString barcode;
    int taxKind = 0;   // 1 taxed, 2 tax-free; any other kind counts in neither
    qint64 amount() const { return unitPrice * quantity; }
};

qint64 goodsPriceOf(const QList<SaleLine>& lines);

struct SaleAmounts {
    AmountBox goodsPrice;   // 상품가격
    AmountBox received;     // 받은금액
    AmountBox discount;     // 할인금액
    AmountBox change;       // 거스름돈
    AmountBox mileage;      // 마일리지
    AmountBox card;         // 카드
};

// Enter in the received, mileage, card or discount box.
void settleOnPayment(SaleAmounts& amounts);
// Enter in the goods price box: what is still open becomes the discount.
void settleOnGoodsPrice(SaleAmounts& amounts);

// The mileage a sale may use: the shown customer's, when its code is a number of 1 or more.
qint64 mileageLimit(const QString& customerCode, const QString& customerMileage);
// A mileage box above the limit is told so and set to the limit; true when it was cut.
bool applyMileageLimit(SaleAmounts& amounts, qint64 limit);

// The VAT included in a taxed total: a tenth of it, rounded up to the next whole won.
qint64 vatOf(qint64 taxedTotal);

// What the cash-receipt keypad shows for a basket.
struct CashReceiptAmounts {
    qint64 taxed = 0;     // the lines of tax kind 1
    qint64 taxFree = 0;   // the lines of tax kind 2
    qint64 vat = 0;
    qint64 total = 0;     // 합계: both totals less the received and mileage amounts
    qint64 taxedGoods() const { return taxed - vat; }   // 과세물품가액
};
CashReceiptAmounts cashReceiptAmounts(const QList<SaleLine>& lines, const SaleAmounts& amounts);

// The card dialog's "결재금액": empty received and mileage boxes become 0 first.
qint64 cardPayment(SaleAmounts& amounts);

// Baskets held at most at one time.
inline constexpr int kHeldBasketLimit = 10;
// A held basket as one text: its title, ";", the goods price and "원", then per line the
// character 3, the barcode, ";" and the quantity.
QString holdText(const QList<SaleLine>& lines, qint64 goodsPrice);

// The withdrawal that the cash count proposes: the safe balance shown, less 200000.
qint64 settlementWithdrawal(const QString& balanceText);

// The notes and coins of the cash count, largest first.
inline constexpr qint64 kCashCountValues[] = {100000, 50000, 10000, 5000, 1000, 500, 100, 50, 10};
// A row's total: its value times the count typed (0 when the count is no number).
qint64 cashCountTotal(qint64 value, const QString& countText);
