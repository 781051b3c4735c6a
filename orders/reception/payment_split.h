#pragma once
// The order's money: the total follows the goods price and the service fee, and the four
// ways of paying it (cash, card, mileage, credit) always add up to that total.
#include <QString>
#include <optional>

struct PaymentAmounts {
    double cash = 0;
    double card = 0;
    double mileage = 0;
    double credit = 0;
    bool operator==(const PaymentAmounts&) const = default;
};

enum class PaymentField { Cash, Card, Mileage, Credit };

// The payment edit a key-up came from, by the edit's object name.
std::optional<PaymentField> paymentFieldOf(const QString& editName);

// The payment after the total changed: the change lands in cash when cash is above 0 or
// nothing is paid yet, else in card, else in credit. Mileage never follows the total.
PaymentAmounts followTotal(double total, PaymentAmounts amounts);

// The payment after the user typed into one amount: the others absorb the difference in a
// fixed order per field. A mileage amount is first capped at what the customer has.
PaymentAmounts splitPayment(double total, PaymentAmounts amounts, PaymentField typed, double availableMileage);

// Mileage is usable from this amount on, and only in whole hundreds by the button.
inline constexpr double kMinimumMileage = 1000;

// The 마일리지 button: the whole total or the available mileage in hundreds; nothing when
// the customer has less than the minimum.
std::optional<PaymentAmounts> useMileage(double total, double availableMileage);

enum class MileageCheck { Accepted, BelowMinimum, AboveAvailable };
// Leaving the mileage edit: an amount it cannot keep is reset to 0 by the caller.
MileageCheck checkMileage(double amount, double availableMileage);

// The total paid one way (현금, 카드, 외상): the other ways go to 0. While an order is edited
// the mileage it already used stays; otherwise the mileage goes to 0 as well.
PaymentAmounts payAllBy(PaymentField field, double total, PaymentAmounts amounts, bool editing);

// The 외상 button. While an order is edited the mileage it already used stays.
PaymentAmounts payOnCredit(double total, PaymentAmounts amounts, bool editing);

// The mileage the customer may spend: the popup's balance plus, while an order is edited,
// the mileage that order already used. Both are grouped texts; a non-number counts 0.
double availableMileage(const QString& balanceText, const QString& editedOrderMileage, bool editing);
