/*
 * Computes the rules of the order save from plain values, with no window or link involved.
 * spendPayment and serviceFeeShare reduce a rest passed by reference, so they must be called once
 * per order, in the orders' sequence, with the same variable. The other functions keep nothing
 * between calls.
 */
#include "orders/reception/order_save_rules.h"

#include "orders/reception/fee_rules.h"
#include "orders/reception/order_wire.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString kNotUsed = QStringLiteral("사용안함");
constexpr int kCookMargin = 5;

qint64 take(qint64& total, qint64& left) {
    // The lower bound of 0 keeps a negative total or rest from giving a negative part.
    const qint64 part = std::max<qint64>(0, std::min(total, left));
    total -= part;
    left -= part;
    return part;
}

} // namespace

QStringList reservationRefusals(const QString& reservationStamp, const QString& showStamp,
                                const QDateTime& now) {
    QStringList shown;
    if (!isValidStamp(reservationStamp))
        shown.append(kBadReservationDate);
    if (!isValidStamp(showStamp))
        shown.append(kBadReservationDate);
    // Stamps of fixed width sort as text in time order; a stamp equal to now passes.
    if (showStamp < now.toString(QStringLiteral("yyyyMMddHHmmss")))
        shown.append(kReservationPassed);
    return shown;
}

// With a total of 10000 and 7000 cash, 2000 mileage and 5000 card left, the parts are 7000, 2000
// and 1000, and 4000 stays on the card.
PaymentParts spendPayment(qint64 total, PaymentLeft& left) {
    PaymentParts parts;
    parts.cash = take(total, left.cash);
    parts.mileage = take(total, left.mileage);
    parts.card = take(total, left.card);
    return parts;
}

qint64 serviceFeeShare(qint64& remaining, qint64 storeFee, bool lastOrder) {
    const qint64 share = lastOrder || remaining <= storeFee ? remaining : storeFee;
    remaining -= share;
    return share;
}

std::optional<CookChange> cookAfterExtraDelay(const QString& cookText, const QString& delayMinutes,
                                              bool storeUser) {
    if (!storeUser || cookText == kNotUsed)
        return std::nullopt;
    const qint64 delay = wholeOrZero(delayMinutes);
    // An equal delay changes the time too: cook 20 and delay 20 give 25.
    if (delay == 0 || delay < wholeOrZero(cookText))
        return std::nullopt;
    const QString minutes = QString::number(delay + kCookMargin);
    return CookChange{minutes, QStringLiteral("조리시간은 추가지연시간보다 작을 수 없습니다.\r\n") + minutes +
                                   QStringLiteral("분으로 자동으로 변경됩니다.")};
}

bool cardAmountChanged(const QString& approval, const QString& loadedCard, qint64 cardPart) {
    if (approval.isEmpty() || approval == QLatin1String("0"))
        return false;
    return cardPart != wholeOrZero(loadedCard);
}
