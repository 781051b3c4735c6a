/*
 * Works out an order's cash, card, mileage and credit from its total. The public functions take
 * amounts by value and return the result, so nothing is kept here and the caller has to store what
 * comes back. availableMileage gives the figure that splitPayment, useMileage and checkMileage
 * take as their limit.
 */
#include "orders/reception/payment_split.h"

#include "core/text/number_text.h"

#include <array>
#include <cmath>

std::optional<PaymentField> paymentFieldOf(const QString& editName) {
    if (editName == QLatin1String("cxCash"))
        return PaymentField::Cash;
    if (editName == QLatin1String("cxCard"))
        return PaymentField::Card;
    if (editName == QLatin1String("cxPoint"))
        return PaymentField::Mileage;
    if (editName == QLatin1String("EditCredit"))
        return PaymentField::Credit;
    return std::nullopt;
}

PaymentAmounts followTotal(double total, PaymentAmounts a) {
    if (a.cash < 0)
        a.cash = 0;
    const bool nothingPaid = a.cash == 0 && a.card == 0 && a.mileage == 0 && a.credit == 0;
    // Runs after negative cash is zeroed, so such cash counts as unpaid. Once cash has taken the
    // change, the card and credit steps below work out to their old values; they matter only when
    // cash stayed 0. With card 10000 and a total of 12000, card becomes 12000.
    if (nothingPaid || a.cash > 0)
        a.cash = total - a.card - a.mileage - a.credit;
    if (a.card > 0)
        a.card = total - a.cash - a.mileage - a.credit;
    if (a.credit > 0)
        a.credit = total - a.cash - a.card - a.mileage;
    return a;
}

namespace {

// Returns a reference into the caller's amounts, so assigning through it changes the payment
// itself.
double& amountOf(PaymentAmounts& a, PaymentField field) {
    switch (field) {
    case PaymentField::Cash:
        return a.cash;
    case PaymentField::Card:
        return a.card;
    case PaymentField::Mileage:
        return a.mileage;
    case PaymentField::Credit:
        break;
    }
    return a.credit;
}

// Which of the other amounts absorbs the rest first, second and last.
std::array<PaymentField, 3> absorbOrder(PaymentField typed) {
    using F = PaymentField;
    switch (typed) {
    case F::Cash:
        return {F::Credit, F::Mileage, F::Card};
    case F::Card:
        return {F::Credit, F::Mileage, F::Cash};
    case F::Mileage:
        return {F::Credit, F::Card, F::Cash};
    case F::Credit:
        break;
    }
    return {F::Mileage, F::Card, F::Cash};
}

} // namespace

PaymentAmounts splitPayment(double total, PaymentAmounts a, PaymentField typed, double availableMileage) {
    if (typed == PaymentField::Mileage && a.mileage > availableMileage)
        a.mileage = availableMileage;
    for (double* amount : {&a.cash, &a.card, &a.mileage, &a.credit}) {
        if (*amount < 0) {
            *amount = 0;
            break;
        }
    }
    const double rest = total - amountOf(a, typed);
    // The first field keeps its amount longest and the last gives way first, also taking any
    // surplus. Total 20000, cash typed as 8000, credit 10000, mileage 3000, card 2000: the rest is
    // 12000, so credit stays 10000, mileage drops to 2000 and card to 0.
    const auto [first, second, last] = absorbOrder(typed);
    double& A = amountOf(a, first);
    double& B = amountOf(a, second);
    double& C = amountOf(a, last);
    if (rest < 0) {
        A = B = C = 0;
    } else if (rest <= A) {
        A = rest;
        B = C = 0;
    } else if (rest - A <= B) {
        B = rest - A;
        C = 0;
    } else {
        C = rest - A - B;
    }
    return a;
}

std::optional<PaymentAmounts> useMileage(double total, double available) {
    if (available < kMinimumMileage)
        return std::nullopt;
    // Starts from zeros, so card and credit entered earlier are dropped. With 5250 available and a
    // total of 12000, mileage is 5200 and cash 6800.
    PaymentAmounts a;
    if (available > total) {
        a.mileage = total;
    } else {
        a.mileage = std::floor(available / 100) * 100;
        a.cash = total - a.mileage;
    }
    return a;
}

MileageCheck checkMileage(double amount, double available) {
    // Zero passes, since it means no mileage is used.
    if (amount != 0 && amount < kMinimumMileage)
        return MileageCheck::BelowMinimum;
    if (amount > available)
        return MileageCheck::AboveAvailable;
    return MileageCheck::Accepted;
}

PaymentAmounts payAllBy(PaymentField field, double total, PaymentAmounts a, bool editing) {
    const double rest = editing ? total - a.mileage : total;
    if (!editing)
        a.mileage = 0;
    a.cash = field == PaymentField::Cash ? rest : 0;
    a.card = field == PaymentField::Card ? rest : 0;
    a.credit = field == PaymentField::Credit ? rest : 0;
    return a;
}

PaymentAmounts payOnCredit(double total, PaymentAmounts a, bool editing) {
    return payAllBy(PaymentField::Credit, total, a, editing);
}

double availableMileage(const QString& balanceText, const QString& editedOrderMileage, bool editing) {
    double available = groupedAmountOrZero(balanceText);
    // A balance of 2000 and an edited order that used 3000 give 5000, so that order can keep its
    // mileage.
    if (editing)
        available += groupedAmountOrZero(editedOrderMileage);
    return available;
}
