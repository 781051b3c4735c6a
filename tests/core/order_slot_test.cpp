// What the board keeps for one order window, read back through the window's OrderSlot.
#include "core/ui/order_slot.h"

#include <gtest/gtest.h>

namespace {

// The slot works on mod and dong themselves, not on copies: a test can look into mod.s1 after a
// setter, or change dong and read it back through the slot. Both are declared before slot because
// members are initialised in declaration order.
struct Kept {
    TORDER_MOD mod;
    QString dong;
    OrderSlot slot{mod, dong};
};

QStringList loadedRowOf(const QString& kind, const QString& status, const QString& own, const QString& custNo,
                        const QString& acceptTime) {
    // Ninety-one fields make index 90 the last one, so the "last" mark shows that the row is
    // stored to its end.
    QStringList row(91);
    row[0] = kind;
    row[3] = status;
    row[4] = own;
    row[6] = custNo;
    row[23] = acceptTime;
    row[62] = QStringLiteral("3,000");
    row[90] = QStringLiteral("last");
    return row;
}

} // namespace

TEST(OrderSlotTest, NamedFieldsReadBackTheRowTheBoardStored) {
    Kept kept;
    EXPECT_FALSE(kept.slot.editing()) << "a new order";
    kept.slot.setLoadedRow(loadedRowOf("2", "6", "1", "C0042", "2026-12-14 09:30:00"));
    kept.slot.setOrderNo(QStringLiteral("20261214000123"));

    EXPECT_EQ(kept.slot.kind(), "2");
    EXPECT_EQ(kept.slot.status(), "6");
    EXPECT_EQ(kept.slot.ownDelivery(), "1");
    EXPECT_EQ(kept.slot.customerNo(), "C0042");
    EXPECT_EQ(kept.slot.acceptTime(), "2026-12-14 09:30:00");
    EXPECT_EQ(kept.slot.mileage(), "3,000");
    EXPECT_EQ(kept.slot.orderNo(), "20261214000123");
    EXPECT_TRUE(kept.slot.editing());
    EXPECT_EQ(kept.mod.s1[200], "20261214000123") << "the board's own record holds it";

    // The loaded row brought indexes 0 to 90 only, yet 201 fields come back, 0 to 200, with the
    // separately set order number in the last.
    const QStringList row = kept.slot.loadedRow();
    ASSERT_EQ(row.size(), 201) << "every field up to the order number";
    EXPECT_EQ(row[90], "last");
    EXPECT_EQ(row[200], "20261214000123");
}

TEST(OrderSlotTest, ARowLongerThanTheRecordLeavesTheOrderNumberAlone) {
    Kept kept;
    // The number goes in first, so a row that ran over it would show. Of the 250 fields index 199
    // is the last one taken; the "x" at index 200 must not replace the number.
    kept.slot.setOrderNo(QStringLiteral("20261214000123"));
    kept.slot.setLoadedRow(QStringList(250, QStringLiteral("x")));
    EXPECT_EQ(kept.slot.orderNo(), "20261214000123");
    EXPECT_EQ(kept.slot.loadedRow()[199], "x");
}

TEST(OrderSlotTest, TheReceiptIsKeptWithTheLoadedOrder) {
    Kept kept;
    kept.slot.keepReceipt(QStringLiteral("0101234567"), QStringLiteral("1"), QStringLiteral("12000"));
    EXPECT_EQ(kept.slot.receiptIdNo(), "0101234567");
    EXPECT_EQ(kept.slot.receiptCustType(), "1");
    EXPECT_EQ(kept.slot.receiptAmount(), "12000");
}

TEST(OrderSlotTest, ClearingTheLoadedOrderKeepsTheChosenDongClearingTheSlotDoesNot) {
    Kept kept;
    // Runs before each of the two clearing calls, since the first one empties what the second is
    // to be tested on.
    const auto fill = [&kept] {
        kept.slot.setLoadedRow(loadedRowOf("1", "3", "", "C1", "2026-12-14 10:00:00"));
        kept.slot.setOrderNo(QStringLiteral("20261214000001"));
        kept.slot.keepReceipt(QStringLiteral("0101234567"), QStringLiteral("0"), QStringLiteral("5000"));
        kept.dong = QStringLiteral("강남구 역삼동");
    };
    fill();
    kept.slot.clearLoadedOrder();
    EXPECT_FALSE(kept.slot.editing());
    EXPECT_EQ(kept.slot.kind(), "");
    EXPECT_EQ(kept.slot.acceptTime(), "");
    EXPECT_EQ(kept.slot.receiptIdNo(), "") << "the receipt went with its order";
    EXPECT_EQ(kept.slot.chosenDong(), "강남구 역삼동") << "a window kept open after a save keeps its dong";

    fill();
    kept.slot.clear();
    EXPECT_FALSE(kept.slot.editing());
    EXPECT_EQ(kept.slot.receiptAmount(), "");
    EXPECT_EQ(kept.slot.chosenDong(), "") << "a closed window's slot keeps nothing";
}

TEST(OrderSlotTest, AWindowWithoutABoardReadsEmptyAndKeepsNothing) {
    // No record stands behind this slot, so the setters have nowhere to write. loadedRow() still
    // gives 201 fields, which lets a caller index up to 200 without asking whether there is a
    // board.
    OrderSlot alone;
    alone.setLoadedRow(loadedRowOf("2", "6", "", "C1", "2026-12-14 10:00:00"));
    alone.setOrderNo(QStringLiteral("20261214000001"));
    alone.keepReceipt(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("5000"));
    EXPECT_FALSE(alone.editing());
    EXPECT_EQ(alone.kind(), "");
    EXPECT_EQ(alone.receiptIdNo(), "");
    EXPECT_EQ(alone.loadedRow().size(), 201);
}
