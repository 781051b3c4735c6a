// The save's rules without a window: the reservation checks against the clock, the payment
// spent across the orders of one save, the order-agency fee shares, the cook minutes against
// the extra delay and the card amount frozen by an approval.
#include "orders/reception/order_save_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(OrderSaveRules, ReservationChecksShowEachFailureInOrder) {
    // The clock is fixed, so the cases below can sit right at its edge: a show time of 13:50:00 is
    // accepted and 13:45:00 has passed.
    const QDateTime now(QDate(2026, 3, 10), QTime(13, 50, 0));
    const struct {
        const char* resv;
        const char* show;
        // The messages are compared in order and with repeats: 30 February gives the bad date
        // twice and then the passed reservation. A seconds value of 60 in the show time is a bad
        // date too.
        QStringList shown;
    } cases[] = {
        {"20260310143000", "20260310140000", {}},
        {"20260310143000", "20260310135000", {}},                   // the show time is now: not yet past
        {"20260310140000", "20260310134500", {kReservationPassed}}, // reserved ahead, shown too early
        {"20260230143000", "", {kBadReservationDate, kBadReservationDate, kReservationPassed}},
        {"20260311143000", "20260311141560", {kBadReservationDate}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        EXPECT_EQ(reservationRefusals(QString::fromLatin1(c.resv), QString::fromLatin1(c.show), now),
                  c.shown);
    }
}

TEST(OrderSaveRules, CashThenMileageThenCardCarryOverToTheNextOrder) {
    // spendPayment takes its parts out of left, so the order of the calls matters. The three
    // orders of 6000 use up exactly 10000 + 3000 + 5000 = 18000: the second takes the last 4000 of
    // cash and 2000 of mileage, the third 1000 of mileage and the whole card amount.
    PaymentLeft left{10000, 3000, 5000};
    EXPECT_EQ(spendPayment(6000, left), (PaymentParts{6000, 0, 0}));
    EXPECT_EQ(spendPayment(6000, left), (PaymentParts{4000, 2000, 0}));
    EXPECT_EQ(spendPayment(6000, left), (PaymentParts{0, 1000, 5000}));
    EXPECT_EQ(spendPayment(1000, left), (PaymentParts{0, 0, 0})) << "nothing left to spend";
    PaymentLeft credit{0, 0, 0};
    // A negative amount spends nothing and must not turn into negative parts.
    EXPECT_EQ(spendPayment(-500, credit), (PaymentParts{0, 0, 0}));
}

TEST(OrderSaveRules, OrderAgencyFeeShares) {
    // Each share is taken out of remaining: 5000 - 2000 leaves 3000, so the next order gets 3000
    // although its fee is 4000.
    qint64 remaining = 5000;
    EXPECT_EQ(serviceFeeShare(remaining, 2000, false), 2000);
    EXPECT_EQ(serviceFeeShare(remaining, 4000, false), 3000) << "not above the store's fee: all that is left";
    EXPECT_EQ(remaining, 0);
    remaining = 5000;
    // With the last flag set the order's own fee of 1000 no longer limits the share, so no part of
    // the 5000 is lost.
    EXPECT_EQ(serviceFeeShare(remaining, 1000, true), 5000) << "the last order takes the rest";
}

TEST(OrderSaveRules, CookMinutesFollowTheExtraDelayForStoreUsers) {
    const struct {
        const char* cook;
        const char* delay;
        bool storeUser;
        // Equal minutes are raised as well: 10 against a delay of 10 becomes 15, and so does an
        // empty cook time. Text that is no number, a delay of zero or none, and users other than
        // store users leave the value alone.
        const char* becomes; // nullptr: unchanged
    } cases[] = {
        {"5", "10", true, "15"},           {"10", "10", true, "15"},  {"20", "10", true, nullptr},
        {"사용안함", "10", true, nullptr}, {"5", "0", true, nullptr}, {"5", "", true, nullptr},
        {"5", "10", false, nullptr},       {"", "10", true, "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cook) + "/" + c.delay);
        const auto change =
            cookAfterExtraDelay(QString::fromUtf8(c.cook), QString::fromLatin1(c.delay), c.storeUser);
        // The assertion ends the test on a mismatch, so a wrongly missing change is not read
        // below.
        ASSERT_EQ(change.has_value(), c.becomes != nullptr);
        if (change) {
            EXPECT_EQ(change->minutes, QString::fromLatin1(c.becomes));
            EXPECT_EQ(change->notice, QStringLiteral("조리시간은 추가지연시간보다 작을 수 없습니다.\r\n") +
                                          change->minutes + QStringLiteral("분으로 자동으로 변경됩니다."));
        }
    }
}

TEST(OrderSaveRules, AnApprovedCardAmountCannotChange) {
    // The approval number decides first: "0" and an empty one count as no approval, and then a
    // differing amount is no refusal.
    EXPECT_TRUE(cardAmountChanged(QStringLiteral("30012345"), QStringLiteral("9000"), 8000));
    EXPECT_FALSE(cardAmountChanged(QStringLiteral("30012345"), QStringLiteral("9000"), 9000));
    EXPECT_FALSE(cardAmountChanged(QStringLiteral("0"), QStringLiteral("9000"), 8000));
    EXPECT_FALSE(cardAmountChanged(QString(), QStringLiteral("9000"), 8000));
}

} // namespace
