// The order's money: how the payment follows the total and absorbs what the user types,
// and the mileage and credit rules.
#include "orders/reception/payment_split.h"

#include <gtest/gtest.h>

namespace {

using F = PaymentField;

std::ostream& operator<<(std::ostream& out, const PaymentAmounts& a) {
    return out << "cash " << a.cash << " card " << a.card << " mileage " << a.mileage << " credit " << a.credit;
}

// Cash takes the difference when there is cash: for 15000 with 4000 cash and 6000 card, the card
// stays and cash becomes 15000 - 6000 = 9000. Card or credit follows when it is the only payment.
// Mileage alone stays at 10000 of 12000, so the payment can fall short of the total.
TEST(PaymentSplit, TheTotalLandsInCashThenCardThenCreditAndNeverInMileage) {
    struct Case {
        const char* what;
        double total;
        // The braces give cash, card, mileage and credit in this order, here and in the other
        // tests.
        PaymentAmounts before;
        PaymentAmounts after;
    };
    const Case cases[] = {
        {"nothing paid yet", 10000, {}, {10000, 0, 0, 0}},
        {"cash follows a raised goods price", 12000, {10000, 0, 0, 0}, {12000, 0, 0, 0}},
        {"card alone follows", 12000, {0, 10000, 0, 0}, {0, 12000, 0, 0}},
        {"credit alone follows, card stays 0", 12000, {0, 0, 0, 10000}, {0, 0, 0, 12000}},
        {"mileage alone does not follow", 12000, {0, 0, 10000, 0}, {0, 0, 10000, 0}},
        {"a negative cash counts as nothing paid", 5000, {-300, 0, 0, 0}, {5000, 0, 0, 0}},
        {"cash and card: cash takes the change first", 15000, {4000, 6000, 0, 0}, {9000, 6000, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(followTotal(c.total, c.before), c.after);
    }
}

// After typed cash, credit is served first, then mileage, and the card takes what is left: 2000
// cash of 10000 leaves 8000, less 3000 credit and 2000 mileage gives 3000 on the card. A typed
// amount above the total stays as typed.
TEST(PaymentSplit, TheOtherAmountsAbsorbTheTypedOneInTheirFixedOrder) {
    struct Case {
        const char* what;
        F typed;
        // The typed amount is already in here; the others are still as they were.
        PaymentAmounts typedState;
        // 99999 keeps the cap out of play. Only the mileage row has 3000, so the 5000 typed there
        // becomes 3000 and cash takes the other 7000.
        double available;
        PaymentAmounts after;
    };
    // Total 10000 throughout.
    const Case cases[] = {
        {"cash 6000: credit kept, mileage takes the rest", F::Cash, {6000, 0, 2000, 3000}, 99999, {6000, 0, 1000, 3000}},
        {"cash 2000: card takes what is left", F::Cash, {2000, 0, 2000, 3000}, 99999, {2000, 3000, 2000, 3000}},
        {"cash above the total clears the rest", F::Cash, {12000, 500, 2000, 3000}, 99999, {12000, 0, 0, 0}},
        {"card: credit large enough takes it all", F::Card, {1000, 4000, 0, 8000}, 99999, {0, 4000, 0, 6000}},
        {"mileage capped at what the customer has", F::Mileage, {10000, 0, 5000, 0}, 3000, {7000, 0, 3000, 0}},
        {"credit: mileage then card then cash", F::Credit, {0, 0, 0, 10000}, 99999, {0, 0, 0, 10000}},
        {"credit 4000 leaves 6000 for cash", F::Credit, {9000, 0, 0, 4000}, 99999, {6000, 0, 0, 4000}},
        {"only the first negative amount is cleared", F::Card, {-5, 3000, 0, -7}, 99999, {7007, 3000, 0, -7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the last row cash -5 is cleared but credit -7 stays, so cash must become 10000 - 3000
        // + 7 = 7007 for the sum to come out.
        EXPECT_EQ(splitPayment(10000, c.typedState, c.typed, c.available), c.after);
    }
}

// Mileage is rounded down to hundreds, 2550 to 2500, and never exceeds the total, 15000 to 10000.
// Cash pays the remainder.
TEST(PaymentSplit, TheMileageButtonUsesHundredsOfWhatIsAvailableFromAThousand) {
    EXPECT_FALSE(useMileage(10000, 999).has_value());
    EXPECT_EQ(useMileage(10000, 1000), (PaymentAmounts{9000, 0, 1000, 0}));
    EXPECT_EQ(useMileage(10000, 2550), (PaymentAmounts{7500, 0, 2500, 0}));
    EXPECT_EQ(useMileage(10000, 15000), (PaymentAmounts{0, 0, 10000, 0}));
}

TEST(PaymentSplit, LeavingTheMileageEditChecksTheMinimumThenTheBalance) {
    EXPECT_EQ(checkMileage(500, 99999), MileageCheck::BelowMinimum);
    // Zero means that no mileage is used, so the minimum does not apply.
    EXPECT_EQ(checkMileage(0, 0), MileageCheck::Accepted);
    EXPECT_EQ(checkMileage(1000, 1000), MileageCheck::Accepted);
    EXPECT_EQ(checkMileage(1500, 1000), MileageCheck::AboveAvailable);
}

TEST(PaymentSplit, CreditTakesTheTotalAndKeepsAnEditedOrdersMileage) {
    EXPECT_EQ(payOnCredit(10000, {2000, 1000, 3000, 0}, false), (PaymentAmounts{0, 0, 0, 10000}));
    // The last argument marks an edited order: its 3000 mileage stays and credit takes the other
    // 7000.
    EXPECT_EQ(payOnCredit(10000, {2000, 1000, 3000, 0}, true), (PaymentAmounts{0, 0, 3000, 7000}));
}

// 현금 and 카드 of the fee panel pay the whole total one way, as 외상 does.
TEST(PaymentSplit, CashAndCardButtonsPayTheTotalOneWay) {
    // The card, cash and credit given here are all replaced. Only the mileage can survive, and the
    // button then pays 10000 - 3000 = 7000.
    const PaymentAmounts before{2000, 1000, 3000, 500};
    EXPECT_EQ(payAllBy(F::Cash, 10000, before, false), (PaymentAmounts{10000, 0, 0, 0}));
    EXPECT_EQ(payAllBy(F::Cash, 10000, before, true), (PaymentAmounts{7000, 0, 3000, 0}));
    EXPECT_EQ(payAllBy(F::Card, 10000, before, false), (PaymentAmounts{0, 10000, 0, 0}));
    EXPECT_EQ(payAllBy(F::Card, 10000, before, true), (PaymentAmounts{0, 7000, 3000, 0}));
}

TEST(PaymentSplit, AnEditedOrdersMileageCountsAsAvailableAgain) {
    // The balance of 500 plus the 3,000 this order already holds.
    EXPECT_EQ(availableMileage(QStringLiteral("500"), QStringLiteral("3,000"), true), 3500);
    EXPECT_EQ(availableMileage(QStringLiteral("1,500"), QStringLiteral("3,000"), false), 1500);
    // Text that is not a number counts as 0 on both sides.
    EXPECT_EQ(availableMileage(QStringLiteral("없음"), QStringLiteral("x"), true), 0);
}

} // namespace
