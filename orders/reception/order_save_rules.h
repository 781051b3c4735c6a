#pragma once
// Rules of the order save that need no window: the reservation checks, the payment spent
// across the orders of one save, the service fee each order of an order-agency save carries,
// the cook minutes against the extra delay, and the card amount that a card approval freezes.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

inline const QString kBadReservationDate = QStringLiteral("예약일자가 잘못되었습니다.");
inline const QString kReservationPassed = QStringLiteral("예약되어 접수되는 시간은 이미 지난 시간입니다.");
inline const QString kCardAmountFrozen = QStringLiteral("카드결제 후에는 카드금액을 수정할 수 없습니다.");

// The reservation's two stamps ("yyyymmddhhnnss") checked in order; every failing check shows
// its message and the save ends after the last one. Empty when the reservation passes.
QStringList reservationRefusals(const QString& reservationStamp, const QString& showStamp,
                                const QDateTime& now);

// What is still to be spent of each way of paying, carried from one order of a save to the next.
struct PaymentLeft {
    qint64 cash = 0;
    qint64 mileage = 0;
    qint64 card = 0;
};
struct PaymentParts {
    qint64 cash = 0;
    qint64 mileage = 0;
    qint64 card = 0;
    bool operator==(const PaymentParts&) const = default;
};
// One order's parts of its total: cash first, then mileage, then card, each no more than is left.
PaymentParts spendPayment(qint64 total, PaymentLeft& left);

// The service fee of one order of an order-agency save whose goods amount lies below its
// store's free-delivery amount: the last order takes what is left of the fee, any other the
// store's fee amount at most. remaining is reduced by the share.
qint64 serviceFeeShare(qint64& remaining, qint64 storeFee, bool lastOrder);

// A store user's cook minutes may not lie below the extra delay of the fee reply: they become
// the delay plus five, and the user is told. Nothing changes for "사용안함", a delay of 0 or a
// cook time above the delay.
struct CookChange {
    QString minutes;
    QString notice;
};
std::optional<CookChange> cookAfterExtraDelay(const QString& cookText, const QString& delayMinutes,
                                              bool storeUser);

// An order paid by card (approval neither empty nor "0") keeps the card amount it was paid with.
bool cardAmountChanged(const QString& approval, const QString& loadedCard, qint64 cardPart);
