// The full download from the demo server, for users of every kind: each table holds what
// the seeded database holds for that user, column by column.
#include "tests/support/acting_user.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/recording_hosts.h"
#include "core/session/session.h"
#include "core/master/map_updater.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/settings/paths.h"
#include "core/session/user_info.h"
#include "demo/server/db.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"

#include <gtest/gtest.h>

namespace {

// Which stores and branches a user's download covers, stated as the seed sees them.
struct Expected {
    const char* user;
    // Decides which tables must be filled: store groups, group goods and the card flag only when
    // true, branch phone numbers only when false.
    bool storeLevel;
    // This text is pasted into IN (...) and must therefore be a SELECT of one column without a
    // closing semicolon.
    const char* stores;     // SQL: the store codes of the user
    const char* branches;   // SQL: the branch codes of the user
};

// The users differ in what bounds them: two by their own list of stores, one by a call centre, one
// by a single branch and one by a distributor. The constant SELECT '20001' lets the single branch
// fit the same queries as the others.
const Expected kUsers[] = {
    {"store20", true, "SELECT st_code FROM user_stores WHERE user_id = 'store20'",
     "SELECT DISTINCT br_code FROM stores WHERE st_code IN (SELECT st_code FROM user_stores WHERE user_id = "
     "'store20')"},
    {"store22", true, "SELECT st_code FROM user_stores WHERE user_id = 'store22'",
     "SELECT DISTINCT br_code FROM stores WHERE st_code IN (SELECT st_code FROM user_stores WHERE user_id = "
     "'store22')"},
    {"counsel10", false,
     "SELECT st_code FROM stores WHERE br_code IN (SELECT br_code FROM branches WHERE cc_code = "
     "(SELECT cc_code FROM users WHERE user_id = 'counsel10'))",
     "SELECT br_code FROM branches WHERE cc_code = (SELECT cc_code FROM users WHERE user_id = 'counsel10')"},
    {"branch30", false, "SELECT st_code FROM stores WHERE br_code = '20001'", "SELECT '20001'"},
    {"hanbit42", false, "SELECT st_code FROM stores WHERE hd_code = '10002'",
     "SELECT br_code FROM branches WHERE hd_code = '10002'"},
};

// Starts each test with map areas switched on and the master tables empty, and reads the seeded
// database directly, so that the expected values do not pass through the download being tested.
class DemoDownloadTest : public DemoProgramTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up ends this one too, so the lines below do not run on a
        // half-made session.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        g_MapAreaUse.fill(QStringLiteral("Y"));
        ClearMasterData();
    }
    void TearDown() override {
        // These globals outlive the test, so they are put back before the base fixture takes its
        // own parts down.
        g_MapAreaUse.fill(QStringLiteral("N"));
        actAsNobody();
        DemoProgramTest::TearDown();
    }

    bool login(const QString& id) { return session->login(id); }

    DbRows query(const QString& sql) {
        Db db;
        db.open(session->dbPath());
        return db.query(sql);
    }
    // A query without rows yields an empty text here and so counts as 0, because value() tolerates
    // an index out of range.
    int count(const QString& sql) { return query(sql).value(0).value(0).toInt(); }
};

TEST_F(DemoDownloadTest, EveryTableHoldsTheSeededRowsOfTheUser) {
    for (const Expected& e : kUsers) {
        SCOPED_TRACE(e.user);
        // Each user starts as the program does, with empty tables.
        ClearMasterData();
        ASSERT_TRUE(login(QString::fromLatin1(e.user)));
        RunDownloadSteps(kFullDownload, {});
        // A step that complains does so in a box, so the first message is printed with the
        // failure.
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).message.toStdString();
        const QString stores = QString::fromLatin1(e.stores);
        const QString branches = QString::fromLatin1(e.branches);
        // Counts the rows of a table that belong to the user's stores. For example, goods with
        // "AND sell_yn = 'Y'" becomes SELECT count(*) FROM goods WHERE st_code IN (the user's
        // stores) AND sell_yn = 'Y'.
        const auto inStores = [&](const char* table, const char* extra = "") {
            return count(QStringLiteral("SELECT count(*) FROM %1 WHERE st_code IN (%2) %3")
                             .arg(QLatin1String(table), stores, QLatin1String(extra)));
        };

        // The branch query is counted as a subquery, so its DISTINCT holds and a branch with
        // several stores counts once.
        EXPECT_EQ(g_BranchList.count(), count(QStringLiteral("SELECT count(*) FROM (%1)").arg(branches)));
        // The code lists run beside their tables with one entry per row, and a differing length
        // would make an index found in one wrong for the other.
        EXPECT_EQ(g_BranchCodes.size(), g_BranchList.count());
        EXPECT_EQ(g_StoreList.count(), inStores("stores"));
        EXPECT_EQ(g_StoreListB().count(), inStores("stores", "AND delivery_yn = 'Y'"));
        EXPECT_EQ(g_StoreListC().count(), inStores("stores", "AND order_yn = 'Y'"));
        EXPECT_EQ(g_StoreCodesB.size(), g_StoreListB().count());
        // Stores sharing a number count once and stores without a number do not count, so this
        // size may be below the number of stores.
        EXPECT_EQ(g_Store050Numbers.size(),
                  count(QStringLiteral("SELECT count(DISTINCT tel050) FROM stores WHERE st_code IN (%1) AND tel050 "
                                       "<> ''")
                            .arg(stores)));
        // One store with card service is enough for Y, but only for a store-level user; for the
        // others N is expected whatever their stores have.
        EXPECT_EQ(g_StoreCardServiceFlag,
                  e.storeLevel && inStores("stores", "AND card_yn = 'Y'") ? QStringLiteral("Y") : QStringLiteral("N"));
        EXPECT_EQ(g_GoodsListB().count(), inStores("goods", "AND sell_yn = 'Y'"));
        EXPECT_EQ(g_GoodsListA().count(), inStores("goods", "AND list_a_yn = 'Y'"));
        // Without this line, an empty list would agree with an empty seed and the comparison above
        // would prove nothing.
        EXPECT_GT(g_GoodsListA().count(), 0);
        EXPECT_EQ(g_StoreSurchargeList.count(), inStores("surcharge_bands"));
        EXPECT_EQ(g_StoreSurchargeCodes.size(), g_StoreSurchargeList.count());
        // One seed table feeds two lists, split by kind: 02 goes to the store numbers and 01 to
        // the branch's store numbers.
        EXPECT_EQ(g_StoreTelList.count(), inStores("store_tels", "AND kind = '02'"));
        EXPECT_EQ(g_BranchStoreTelList.count(), inStores("store_tels", "AND kind = '01'"));
        EXPECT_EQ(g_StoreGroups.size(), e.storeLevel ? inStores("store_groups") : 0);
        EXPECT_EQ(g_GroupGoodsKeys.size(), e.storeLevel ? inStores("group_goods") : 0);
        EXPECT_EQ(g_BranchTelList.count(),
                  e.storeLevel ? 0 : count(QStringLiteral("SELECT count(*) FROM branch_tels WHERE br_code IN (%1)")
                                               .arg(branches)));
        // Banks fill the array from slot 0 without a gap. With 3 codes, slot 2 must be filled and
        // slot 3 empty, so the array needs at least one slot more than there are codes.
        const int banks = count(QStringLiteral("SELECT count(*) FROM code_list WHERE grp = 'BK'"));
        EXPECT_FALSE(g_BankCodes[std::size_t(banks - 1)].isEmpty());
        EXPECT_TRUE(g_BankCodes[std::size_t(banks)].isEmpty());
        boxes.clear();
    }
}

// Compares one known row of each table field by field, which a matching row count cannot vouch
// for. The values in each query result are numbered in SELECT order, so a column added in the
// middle shifts every at() after it.
TEST_F(DemoDownloadTest, EachColumnLandsInItsField) {
    ASSERT_TRUE(login(QStringLiteral("counsel10")));
    RunDownloadSteps(kFullDownload, {});

    const QStringList b = query(QStringLiteral(
        "SELECT d.name, b.tel, b.map_x, b.map_y, b.v_account, b.van_code, b.base_fee, b.road_factor, b.address, "
        "b.fax FROM branches b JOIN distributors d ON d.hd_code = b.hd_code WHERE b.br_code = '20002'")).value(0);
    // The position in the code list is also the row in g_BranchList. A missing code gives -1,
    // which the assertion stops before it is used as an index.
    const int bi = int(g_BranchCodes.indexOf(QStringLiteral("20002")));
    ASSERT_GE(bi, 0);
    const TBR_NO_LIST branch = g_BranchList[bi];
    EXPECT_EQ(branch.HdCode(), QStringLiteral("10001"));
    EXPECT_EQ(branch.HdName(), b.at(0));
    EXPECT_EQ(branch.BrName(), QStringLiteral("서초지사"));
    EXPECT_EQ(branch.CallCenterCode(), QStringLiteral("40001"));
    EXPECT_EQ(branch.BrTel(), b.at(1));
    EXPECT_EQ(branch.MapX(), b.at(2));
    EXPECT_EQ(branch.MapY(), b.at(3));
    EXPECT_EQ(branch.VAccount(), b.at(4));
    EXPECT_EQ(branch.VanCode(), b.at(5));
    // Read as a number on both sides, so a difference in how the text is written does not matter.
    EXPECT_EQ(branch.integer(BranchSchema::Col13), b.at(6).toInt());
    EXPECT_EQ(branch.RoadFactor(), b.at(7));
    EXPECT_EQ(branch.column(u"address"), b.at(8));
    EXPECT_EQ(branch.column(u"fax"), b.at(9));

    const QStringList s = query(QStringLiteral(
        "SELECT s.name, s.br_code, b.name, s.order_yn, s.delivery_yn, s.map_x, s.map_y, s.addr_dong, s.addr_road, "
        "s.address, s.tel050, s.road_factor, s.min_amount, s.fee_cap, s.card_yn, s.van_code, s.hours, s.tel2, "
        "s.kind_code FROM stores s JOIN branches b ON b.br_code = s.br_code WHERE s.st_code = '3000005'")).value(0);
    int si = 0;
    // The search goes through the table itself and ends at count() when the store is missing,
    // which the assertion below catches.
    while (si < g_StoreList.count() && g_StoreList.text(si, StoreSchema::StCode) != QLatin1String("3000005"))
        ++si;
    ASSERT_LT(si, g_StoreList.count());
    const TST_NO_LIST store = g_StoreList[si];
    EXPECT_EQ(store.StName(), s.at(0));
    EXPECT_EQ(store.BrCode(), s.at(1));
    EXPECT_EQ(store.BrName(), s.at(2));
    EXPECT_EQ(store.OrderAgencyYn(), s.at(3));
    EXPECT_EQ(store.DeliveryAgencyYn(), s.at(4));
    EXPECT_EQ(store.MapX(), s.at(5));
    EXPECT_EQ(store.MapY(), s.at(6));
    EXPECT_EQ(store.AddressPart(2), s.at(7));
    EXPECT_EQ(store.AddressPart(5), s.at(8));
    EXPECT_EQ(store.StAddr(), s.at(9));
    EXPECT_EQ(store.Tel050(), s.at(10));
    EXPECT_EQ(store.RoadFactor(), s.at(11));
    EXPECT_EQ(store.DeliveryAmount(), s.at(12));
    EXPECT_EQ(store.column(u"feeCap"), s.at(13));
    EXPECT_EQ(store.CardServiceYn(), s.at(14));
    EXPECT_EQ(store.VanCode(), s.at(15));
    // The seed keeps the hours as one text and the table as two fields: the first four characters
    // and the rest. A value of 10002200 would give 1000 and 2200.
    EXPECT_EQ(store.text(StoreSchema::Col13First), s.at(16).left(4));
    EXPECT_EQ(store.text(StoreSchema::Col13Second), s.at(16).mid(4));
    EXPECT_EQ(store.column(u"tel2"), s.at(17));
    EXPECT_EQ(store.column(u"kindCode"), s.at(18));
    // An order-agency order takes over the store's auto-cancel and cooking minutes from these.
    const QStringList minutes =
        query(QStringLiteral("SELECT cancel_min, cook_min FROM stores WHERE st_code = '3000005'")).value(0);
    EXPECT_EQ(store.text(StoreSchema::Col29), minutes.at(0));
    EXPECT_EQ(store.text(StoreSchema::Col30), minutes.at(1));

    // The seventh goods on sale of a convenience store (with a barcode).
    const QStringList g = query(QStringLiteral(
        "SELECT name, price, price2, goods_code, search_yn, kind_code, detail_code, category, sort_weight, menu_yn, "
        "barcode, unit, stock FROM goods WHERE st_code = '3000010' AND sell_yn = 'Y' ORDER BY sort_no "
        "LIMIT 1 OFFSET 6")).value(0);
    // An empty result would make the at() calls below run out of range, so the test stops here.
    ASSERT_FALSE(g.isEmpty());
    // The key is the goods code followed directly by the store code, which ties the search to this
    // store's row.
    const qsizetype gi = g_GoodsKeysB.indexOf(g.at(3) + QStringLiteral("3000010"));
    ASSERT_GE(gi, 0);
    const TGOODS_LIST goods = g_GoodsListB()[int(gi)];
    EXPECT_EQ(goods.BrCode(), QStringLiteral("20002"));
    EXPECT_EQ(goods.StCode(), QStringLiteral("3000010"));
    EXPECT_EQ(goods.GoodsCode(), g.at(3));
    EXPECT_EQ(goods.GoodsName(), g.at(0));
    EXPECT_EQ(goods.Price(), g.at(1).toInt());
    EXPECT_EQ(goods.Price2(), g.at(2).toInt());
    EXPECT_EQ(goods.SearchYn(), g.at(4));
    EXPECT_EQ(goods.KindCode(), g.at(5));
    EXPECT_EQ(goods.DetailKindCode(), g.at(6));
    EXPECT_EQ(goods.Category(), g.at(7));
    // Both sides come from decimal text, and this comparison allows for tiny rounding differences.
    EXPECT_DOUBLE_EQ(goods.SortWeight(), g.at(8).toDouble());
    EXPECT_EQ(goods.MenuYn(), g.at(9));
    EXPECT_EQ(goods.Barcode(), g.at(10));
    EXPECT_EQ(goods.column(u"unit"), g.at(11));
    EXPECT_EQ(goods.integer(GoodsSchema::Col16), g.at(12).toInt());
    EXPECT_EQ(goods.StName(), QStringLiteral("양재 24시편의점"));

    const QStringList t = query(QStringLiteral("SELECT tel, br_code, name, memo FROM store_tels WHERE st_code = "
                                               "'3000005' AND kind = '02' ORDER BY tel")).value(0);
    // Numbers, codes and rows share one index, so the position found here serves all three lists.
    const int ti = int(g_StoreTelNumbers.indexOf(t.at(0)));
    ASSERT_GE(ti, 0);
    const TTEL_INFO tel = g_StoreTelList[ti];
    // Code() holds the branch code in this row, and the store code has a field of its own.
    EXPECT_EQ(tel.Code(), t.at(1));
    EXPECT_EQ(tel.StCode(), QStringLiteral("3000005"));
    EXPECT_EQ(tel.Kind(), QStringLiteral("02"));
    EXPECT_EQ(tel.text(TelSchema::Col4), t.at(2));
    EXPECT_EQ(tel.text(TelSchema::Col5), t.at(3));
    EXPECT_EQ(g_StoreTelCodes.at(ti), QStringLiteral("3000005"));

    const QStringList band = query(QStringLiteral("SELECT lower_amount, upper_amount, fixed_amount, rate FROM "
                                                  "surcharge_bands WHERE st_code = '3000004' ORDER BY seq")).value(0);
    // indexOf finds the store's first band and the query takes the lowest seq, so the download has
    // to keep the bands in seq order.
    const int first = int(g_StoreSurchargeCodes.indexOf(QStringLiteral("3000004")));
    ASSERT_GE(first, 0);
    EXPECT_EQ(g_StoreSurchargeList[first].LowerAmount(), band.at(0));
    EXPECT_EQ(g_StoreSurchargeList[first].UpperAmount(), band.at(1));
    EXPECT_EQ(g_StoreSurchargeList[first].FixedAmount(), band.at(2));
    EXPECT_EQ(g_StoreSurchargeList[first].RatePercent(), band.at(3));
    EXPECT_EQ(g_BankNames[0], QStringLiteral("산업은행"));
}

// A user with two stores gets both of them, together with the groups of each.
TEST_F(DemoDownloadTest, AStoreMasterGetsItsGroupsAndBothStores) {
    ASSERT_TRUE(login(QStringLiteral("store22")));
    // Created before the download so that it is there to record the label set meanwhile.
    RecordingBoard board;
    RunDownloadSteps(kFullDownload, {});
    EXPECT_EQ(g_StoreList.count(), 2);
    EXPECT_EQ(board.label, QStringLiteral("강남 한식당[KSNET](멀티)"));
    // Group keys put the store code first, here 3000002 and then the group name.
    EXPECT_TRUE(g_StoreGroups.contains(QStringLiteral("3000002대표메뉴")));
    // Goods keys go the other way round: G00001 followed by store 3000001.
    const qsizetype grouped = g_GroupGoodsKeys.indexOf(QStringLiteral("G000013000001"));
    ASSERT_GE(grouped, 0);
    // The entry at the same index is the full group key, store code included, so equal group names
    // in two stores stay apart.
    EXPECT_EQ(g_GroupGoodsGroups.at(grouped), QStringLiteral("3000001대표메뉴"));
}

} // namespace
