// The amounts of a counter sale without a window: Enter in the boxes, the mileage limit, the
// cash-receipt split, the card amount, held baskets and the cash count's proposal.
#include "customers/sale_amounts.h"
#include "tests/support/box_responder.h"

#include <gtest/gtest.h>

namespace {

// An empty box is a state of its own, not 0. The card amount depends on it: a discount of 0 counts
// as set, an empty one does not.
const AmountBox kEmpty = std::nullopt;

// Builds a basket line from literals. The name is read as UTF-8 because it holds Korean, the
// barcode as Latin-1; the barcode may be left out where the amounts alone matter.
SaleLine line(const char* name, qint64 price, qint64 quantity, int taxKind, const char* barcode = "") {
    return SaleLine{QString::fromUtf8(name), price, quantity, QString::fromLatin1(barcode), taxKind};
}

// Grouping commas and outer spaces are dropped and a minus is kept. A fraction makes the whole
// text read as empty instead of being cut to 12.
TEST(SaleAmounts, BoxTextsReadAsWholeWonOrEmpty) {
    EXPECT_EQ(amountOfText(QStringLiteral("12,500")), AmountBox(12500));
    EXPECT_EQ(amountOfText(QStringLiteral(" -200,000 ")), AmountBox(-200000));
    EXPECT_EQ(amountOfText(QString()), kEmpty);
    EXPECT_EQ(amountOfText(QStringLiteral("12.5")), kEmpty);
    EXPECT_EQ(textOfAmount(AmountBox(1234567)), QStringLiteral("1,234,567"));
    EXPECT_EQ(textOfAmount(kEmpty), QString());
}

// The change is received + discount + mileage + card less the goods price, with empty boxes
// counted as 0: 10000 + 2000 + 3000 + 15000 - 30000 gives 0, whatever stood in the change before.
TEST(SaleAmounts, EnterInAPaymentBoxGivesTheChange) {
    struct Case {
        const char* name;
        // The values stand in the order goods price, received, discount, change, mileage, card.
        // Empty received, mileage and card boxes come back as 0, while an empty goods price or
        // discount stays empty.
        SaleAmounts before;
        SaleAmounts after;
    };
    const Case cases[] = {
        {"all empty but the goods price", {30000, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}, {30000, 0, kEmpty, -30000, 0, 0}},
        {"received over the price", {30000, 50000, kEmpty, kEmpty, kEmpty, kEmpty}, {30000, 50000, kEmpty, 20000, 0, 0}},
        {"discount, mileage and card count", {30000, 10000, 2000, 999, 3000, 15000}, {30000, 10000, 2000, 0, 3000, 15000}},
        {"no goods price at all", {kEmpty, 1000, kEmpty, kEmpty, kEmpty, kEmpty}, {kEmpty, 1000, kEmpty, 1000, 0, 0}},
    };
    for (const Case& c : cases) {
        SaleAmounts a = c.before;
        settleOnPayment(a);
        EXPECT_EQ(a.goodsPrice, c.after.goodsPrice) << c.name;
        EXPECT_EQ(a.received, c.after.received) << c.name;
        EXPECT_EQ(a.discount, c.after.discount) << c.name;
        EXPECT_EQ(a.change, c.after.change) << c.name;
        EXPECT_EQ(a.mileage, c.after.mileage) << c.name;
        EXPECT_EQ(a.card, c.after.card) << c.name;
    }
}

// Here the discount is what gives way: 30000 - 20000 - 1000 - 5000 = 4000, ignoring the old
// discount of 7. It is not held at zero, so paying 40000 for 30000 gives -10000.
TEST(SaleAmounts, EnterInTheGoodsPriceMakesTheRestADiscount) {
    struct Case {
        const char* name;
        SaleAmounts before;
        qint64 discount;
    };
    const Case cases[] = {
        {"nothing paid yet", {30000, kEmpty, kEmpty, 500, kEmpty, kEmpty}, 30000},
        {"received, mileage and card", {30000, 20000, 7, 500, 1000, 5000}, 4000},
        {"paid more than the price", {30000, 40000, kEmpty, kEmpty, kEmpty, kEmpty}, -10000},
    };
    for (const Case& c : cases) {
        SaleAmounts a = c.before;
        settleOnGoodsPrice(a);
        EXPECT_EQ(a.discount, AmountBox(c.discount)) << c.name;
        EXPECT_EQ(a.change, AmountBox(0)) << c.name;
        // This asks whether the boxes hold a value, not whether it differs from 0: an optional
        // holding 0 is true, so boxes that began empty must have been filled.
        EXPECT_TRUE(a.received && a.mileage && a.card) << c.name;
    }
}

// The limit is the shown mileage if the customer code is a number other than 0, else 0. So 5000
// typed for a customer of 3,000 is kept as 3000, and even 100 is cut to 0 under code A17.
TEST(SaleAmounts, MileageIsCutToTheShownCustomersMileage) {
    struct Case {
        const char* name;
        const char* customerCode;
        const char* customerMileage;
        AmountBox typed;
        AmountBox kept;
        bool told;
    };
    const Case cases[] = {
        {"no customer shown", "", "0", 5000, 0, true},
        {"a customer of 3 000", "17", "3,000", 5000, 3000, true},
        {"within the customer's mileage", "17", "3000", 3000, 3000, false},
        {"a code that is no number", "A17", "3000", 100, 0, true},
        {"code 0 is no customer", "0", "3000", 100, 0, true},
        {"an empty box is left alone", "", "", kEmpty, kEmpty, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the message count below belongs to this case alone.
        BoxResponder boxes;
        SaleAmounts a;
        a.mileage = c.typed;
        const qint64 limit =
            mileageLimit(QString::fromLatin1(c.customerCode), QString::fromLatin1(c.customerMileage));
        EXPECT_EQ(applyMileageLimit(a, limit), c.told) << c.name;
        EXPECT_EQ(a.mileage, c.kept) << c.name;
        // Fatal on a mismatch, because first() below needs a list that is not empty.
        ASSERT_EQ(boxes.shown().size(), c.told ? 1 : 0) << c.name;
        if (c.told) {
            EXPECT_EQ(boxes.shown().first().message,
                      QStringLiteral("고객마일리지보다 더 많은 마일리지는 사용할수 없습니다."));
            EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
        }
    }
}

TEST(SaleAmounts, TheCashReceiptSplitsTaxedAndTaxFreeGoods) {
    struct Case {
        const char* name;
        QList<SaleLine> lines;
        SaleAmounts paid;
        CashReceiptAmounts expected;
        qint64 taxedGoods;
    };
    const Case cases[] = {
        {"all taxed, 10 005 won", {line("라면", 3335, 3, 1)}, {}, {10005, 0, 1001, 10005}, 9004},
        // a tenth of 110 taken in floating point is 11.000000000000002
        {"taxed 110 won", {line("껌", 55, 2, 1)}, {}, {110, 0, 11, 110}, 99},
        {"mixed, a kind 3 line in neither",
         {line("라면", 1000, 2, 1), line("우유", 1500, 1, 2), line("봉투", 50, 4, 3), line("빵", 2000, 1, 1)},
         {kEmpty, 1000, kEmpty, kEmpty, 500, kEmpty},
         {4000, 1500, 400, 4000},
         3600},
        {"a returned taxed line", {line("라면", 1005, -1, 1)}, {}, {-1005, 0, -100, -1005}, -905},
    };
    for (const Case& c : cases) {
        const CashReceiptAmounts r = cashReceiptAmounts(c.lines, c.paid);
        EXPECT_EQ(r.taxed, c.expected.taxed) << c.name;
        EXPECT_EQ(r.taxFree, c.expected.taxFree) << c.name;
        EXPECT_EQ(r.vat, c.expected.vat) << c.name;
        EXPECT_EQ(r.taxedGoods(), c.taxedGoods) << c.name;
        // Received money and mileage come off the sum of both kinds of goods. In the mixed case
        // 4000 + 1500 - 1000 - 500 leaves 4000; the kind 3 line of 200 won is not in it.
        EXPECT_EQ(r.total, c.expected.taxFree + c.expected.taxed - c.paid.received.value_or(0) -
                               c.paid.mileage.value_or(0))
            << c.name;
    }
    // The same rule against a fixed number instead of a formula: 2000 + 1500 - 1000 - 500.
    EXPECT_EQ(cashReceiptAmounts({line("라면", 1000, 2, 1), line("우유", 1500, 1, 2)},
                                 {kEmpty, 1000, kEmpty, kEmpty, 500, kEmpty})
                  .total,
              2000);
}

// A card amount of 0 counts as none and lets the next rule apply. What is open is the price less
// received and mileage: 50000 - 10000 - 2000 = 38000.
TEST(SaleAmounts, TheCardAmountTakesTheCardThenTheDiscountThenWhatIsOpen) {
    struct Case {
        const char* name;
        SaleAmounts amounts;
        qint64 payment;
    };
    const Case cases[] = {
        {"a card amount wins", {50000, 10000, 3000, -1000, 2000, 30000}, 30000},
        {"a discount set: the change negated", {50000, 10000, 3000, -37000, kEmpty, kEmpty}, 37000},
        {"a discount set, change empty", {50000, kEmpty, 0, kEmpty, kEmpty, 0}, 0},
        {"neither: what is still open", {50000, 10000, kEmpty, kEmpty, 2000, 0}, 38000},
        {"neither, nothing paid", {50000, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}, 50000},
    };
    for (const Case& c : cases) {
        // A copy, because cardPayment writes to its argument: the empty received and mileage boxes
        // are filled with 0.
        SaleAmounts a = c.amounts;
        EXPECT_EQ(cardPayment(a), c.payment) << c.name;
        EXPECT_TRUE(a.received && a.mileage) << c.name << ": empty boxes become 0";
    }
}

// The text opens with the first name and the total, then has one barcode;quantity part per line,
// each led by character 3. The count after the name is of the other lines, so three lines give 2.
TEST(SaleAmounts, AHeldBasketIsOneText) {
    const QString etx(QChar(3));
    EXPECT_EQ(holdText({line("신라면", 1200, 2, 1, "8801043")}, 2400),
              QStringLiteral("신라면;2400원") + etx + QStringLiteral("8801043;2"));
    EXPECT_EQ(holdText({line("신라면", 1200, 2, 1, "8801043"), line("우유", 1500, 1, 2, "8801115"),
                        line("봉투", 50, 3, 3, "20")},
                       4050),
              QStringLiteral("신라면 외 2개;4050원") + etx + QStringLiteral("8801043;2") + etx +
                  QStringLiteral("8801115;1") + etx + QStringLiteral("20;3"));
}

// A balance that is empty or no number counts as 0, hence -200000. A count row is worth its
// denomination times its count, and an empty count gives 0.
TEST(SaleAmounts, TheCashCountProposesTheBalanceLessTwoHundredThousand) {
    EXPECT_EQ(settlementWithdrawal(QString()), -200000);
    EXPECT_EQ(settlementWithdrawal(QStringLiteral("금고")), -200000);
    EXPECT_EQ(settlementWithdrawal(QStringLiteral("1,250,000")), 1050000);
    EXPECT_EQ(cashCountTotal(50000, QStringLiteral("3")), 150000);
    EXPECT_EQ(cashCountTotal(500, QString()), 0);
}

} // namespace
