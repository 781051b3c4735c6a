// The store menu procedures check every call themselves: the store in the user's scope, sound
// and unique groups, goods of that store, and a staging begun before goods or the apply; the
// apply replaces the store's groups and group goods from that user's staging alone.
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <gtest/gtest.h>

namespace {

// Both kinds of batch go through this one procedure: the second value tells them apart, "1" for
// groups and "2" for goods.
const QString kStage = QStringLiteral("SP_CSC_0367_PUT_ST_GOODS_TEMP");
const QString kApply = QStringLiteral("SP_CSC_0368_PUT_ST_GOODS_SEQ");
const QString kGroups = QStringLiteral("SP_CSC_0365_GET_ST_GOODS_GRP");
const QString kOtherStore = QStringLiteral("3000003");   // outside store20's stores

// The batch is a flat list of number,name pairs with a comma after every field, so "7,신메뉴,3,사이드,"
// is two groups. `first` is "Y" on the batch that begins a staging.
QStringList groupBatch(const QString& store, const QString& first, const QString& batch) {
    return {store, "1", "Y", "N", first, batch, "store20"};
}
// Here the batch holds triples of goods number, group number and place in the group. The "N" is
// fixed, so a goods batch never begins a staging itself.
QStringList goodsBatch(const QString& store, const QString& batch) { return {store, "2", "", "", "N", batch, "store20"}; }

TEST(GoodsMenuHandlers, EveryCallIsCheckedAndTheApplyReplacesTheStoresMenu) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    Db db;
    db.open(server.dbPath());
    const QString store = demo_org::kStore1;
    // Counts from 0 in the store's own sort order; a row past the end gives an empty string.
    const auto goodsNo = [&db, &store](int row) {
        return db.query(QStringLiteral("SELECT goods_no FROM goods WHERE st_code = ? ORDER BY sort_no LIMIT 1 OFFSET ?"),
                        {store, QString::number(row)})
            .value(0)
            .value(0);
    };
    // Leaves out every number the store itself uses, since another store's goods may carry the
    // same number and would then be accepted.
    const QString foreign =
        db.query(QStringLiteral("SELECT goods_no FROM goods WHERE goods_no NOT IN (SELECT goods_no FROM goods WHERE "
                                "st_code = ?) LIMIT 1"),
                 {store})
            .value(0)
            .value(0);
    // An empty number would have the batch refused for its form, not for the store it belongs to.
    ASSERT_FALSE(foreign.isEmpty());
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    ASSERT_EQ(logIn(link, QStringLiteral("store20")).code, QStringLiteral("1"));

    struct Case {
        const char* what;
        QString proc;
        QStringList values;
        const char* code;
    };
    // The order matters: all the calls share one login and one database, so each case meets the
    // staging the earlier ones left. The refused foreign goods come between the groups and the
    // good batch, which shows that a refusal does not end the staging.
    const Case cases[] = {
        {"apply before any staging", kApply, {store}, "-1"},
        {"goods before the groups' first batch", kStage, goodsBatch(store, goodsNo(0) + ",1,1,"), "-1"},
        {"groups of a store out of scope", kStage, groupBatch(kOtherStore, "Y", "1,가,"), "-1"},
        {"groups read of a store out of scope", kGroups, {kOtherStore}, "-1"},
        {"an unknown kind", kStage, {store, "3", "Y", "N", "Y", "", "store20"}, "-1"},
        {"the reserved number 999", kStage, groupBatch(store, "Y", "999,가,"), "-1"},
        {"a reserved name", kStage, groupBatch(store, "Y", "1,전체,"), "-1"},
        {"a name twice", kStage, groupBatch(store, "Y", "1,가,2,가,"), "-1"},
        {"a batch cut short", kStage, groupBatch(store, "Y", "1,가,2,"), "-1"},
        {"groups", kStage, groupBatch(store, "Y", "7,신메뉴,3,사이드,"), "1"},
        {"a goods of another store", kStage, goodsBatch(store, foreign + ",7,1,"), "-1"},
        {"goods", kStage,
         goodsBatch(store, goodsNo(2) + ",7,2," + goodsNo(1) + ",7,1," + goodsNo(0) + ",5,1,"), "1"},
        {"apply", kApply, {store}, "1"},
        {"apply again: the staging was used", kApply, {store}, "-1"},
    };
    for (const Case& c : cases) {
        const PageInfo page = call(link, c.proc, c.values);
        EXPECT_EQ(page.code, QString::fromLatin1(c.code)) << c.what;
        if (page.code != QLatin1String("1"))
            EXPECT_FALSE(page.message.isEmpty()) << c.what;
    }

    // Group 7 was sent before group 3 and stays first: the order is that of the batch, not of the
    // numbers.
    EXPECT_EQ(db.query(QStringLiteral("SELECT group_no, group_name FROM store_groups WHERE st_code = ? ORDER BY sort_no"),
                       {store}),
              (DbRows{{"7", "신메뉴"}, {"3", "사이드"}}));
    // Staging names goods by number, but group_goods keeps their code, so the expected rows need
    // this lookup.
    const auto codeOf = [&db, &store](const QString& no) {
        return db.query(QStringLiteral("SELECT goods_code FROM goods WHERE st_code = ? AND goods_no = ?"), {store, no})
            .value(0)
            .value(0);
    };
    const QString code1 = codeOf(goodsNo(1));
    const QString code2 = codeOf(goodsNo(2));
    // goodsNo(2) was sent first but with place 2, and goodsNo(1) with place 1, so code1 leads: the
    // place sent decides, not the order of sending.
    EXPECT_EQ(db.query(QStringLiteral("SELECT group_name, goods_code FROM group_goods WHERE st_code = ? ORDER BY "
                                      "sort_no"),
                       {store}),
              (DbRows{{"신메뉴", code1}, {"신메뉴", code2}}))
        << "the goods of group 5, which was not staged, is in no group";
    EXPECT_EQ(db.query(QStringLiteral("SELECT COUNT(*) FROM store_groups WHERE st_code = ?"), {kOtherStore})
                  .value(0)
                  .value(0),
              QStringLiteral("4"))
        << "the other store's menu is untouched";
    const PageInfo read = call(link, kGroups, {store});
    // Two groups were staged, yet four rows come back: 전체 is put before them and 미분류 after. The
    // assert also guards the at(3) below.
    ASSERT_EQ(read.rows.size(), 4);
    EXPECT_EQ(read.rows.at(0).mid(1, 3), (QStringList{"0", "전체", "Y"})) << "the staged flag of 전체";
    // The "N" is the fourth value of groupBatch, as the "Y" of 전체 is the third.
    EXPECT_EQ(read.rows.at(3).mid(1, 3), (QStringList{"999", "미분류", "N"}));
}

} // namespace
