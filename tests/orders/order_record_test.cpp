/*
 * Checks the plain rules and the state that the order window relies on, with no window built.
 * Tables of cases drive the two free functions, one turning a key code into an action and the
 * other deciding whether an order was accepted before the current business day began. The
 * remaining tests each fill a fresh OrderRecord and check what its clearing, adding and lookup
 * leave behind, so no state passes between tests.
 */
#include "orders/reception/order_record.h"

#include <gtest/gtest.h>

namespace {

TEST(OrderKeys, OnlyTheFiveFunctionKeysAct) {
    // These are Windows virtual key codes, not Qt::Key values: 118 to 121 are F7 to F10 and 123 is
    // F12. F11 lies between acting keys, so a simple range check would be wrong.
    const std::pair<int, OrderKeyAction> cases[] = {
        {118, OrderKeyAction::UpdateSave}, {119, OrderKeyAction::Exit},   {120, OrderKeyAction::Accept},
        {121, OrderKeyAction::Wait},       {123, OrderKeyAction::Question}, {122, OrderKeyAction::None}, // F11
        {27, OrderKeyAction::None},        {13, OrderKeyAction::None},    {117, OrderKeyAction::None},
    };
    for (const auto& [key, action] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(orderKeyAction(key), action);
    }
}

TEST(OrderBusinessDay, SettledOrdersAreThoseAcceptedBeforeNineOfTheBusinessDay) {
    struct Case {
        const char* accepted;
        const char* now;
        bool settled;
    };
    // At 10:00 on the 14th the day began at 09:00 that morning, so 08:59:59 is settled and
    // 09:00:00 is not. At 07:00 it began at 09:00 on the 13th. An empty accept time is not
    // settled.
    const Case cases[] = {
        {"2026-12-14 08:59:59", "2026-12-14 10:00:00", true},
        {"2026-12-14 09:00:00", "2026-12-14 10:00:00", false},
        {"2026-12-14 09:00:00", "2026-12-14 09:00:00", false},
        // Before nine the business day is still yesterday's.
        {"2026-12-13 10:00:00", "2026-12-14 07:00:00", false},
        {"2026-12-13 08:59:00", "2026-12-14 07:00:00", true},
        {"2026-12-14 01:00:00", "2026-12-14 08:59:00", false},
        // New year: yesterday is in the old year.
        {"2026-12-31 08:00:00", "2027-01-01 03:00:00", true},
        {"", "2026-12-14 10:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.accepted) + " at " + c.now);
        const QDateTime now = QDateTime::fromString(QString::fromLatin1(c.now), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_TRUE(now.isValid());
        EXPECT_EQ(acceptedBeforeBusinessDay(QString::fromLatin1(c.accepted), now), c.settled);
    }
}

TEST(OrderRecordState, TheCustomerStateClearsButTheBranchNameStays) {
    OrderRecord record;
    record.LastTelNo = QStringLiteral("0101234");
    record.CustNo = QStringLiteral("77");
    record.DialledNo = QStringLiteral("1588");
    record.HdCode = QStringLiteral("H1");
    record.HdName = QStringLiteral("본사");
    record.BrCode = QStringLiteral("B1");
    record.BrName = QStringLiteral("강남");
    record.clearCustomerState();
    for (const QString& cleared : {record.LastTelNo, record.CustNo, record.DialledNo, record.HdCode, record.HdName,
                                   record.BrCode})
        EXPECT_TRUE(cleared.isEmpty());
    EXPECT_EQ(record.BrName, QStringLiteral("강남"));
}

TEST(OrderRecordState, TheGoodsOfOneOrderStopAtTheirCapacity) {
    OrderRecord record;
    // Each add up to the capacity must succeed; the next is refused and leaves the size as it was.
    for (int i = 0; i < OrderRecord::kGoodsCapacity; ++i)
        ASSERT_TRUE(record.addGoods(TGOODS_LIST{}));
    EXPECT_FALSE(record.addGoods(TGOODS_LIST{}));
    EXPECT_EQ(int(record.Goods.size()), OrderRecord::kGoodsCapacity);
    record.zeroGoods();
    EXPECT_TRUE(record.Goods.empty());
}

TEST(OrderRecordState, ABranchCodeOutsideTheListIsEmpty) {
    OrderRecord record;
    record.BranchCodes = {QStringLiteral("B1"), QStringLiteral("B2")};
    EXPECT_EQ(record.branchCodeAt(1), QStringLiteral("B2"));
    EXPECT_TRUE(record.branchCodeAt(-1).isEmpty()) << "nothing selected";
    // With two codes the valid places are 0 and 1, so 2 is the first one past the end.
    EXPECT_TRUE(record.branchCodeAt(2).isEmpty());
}

} // namespace
