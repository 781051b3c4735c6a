// The goods menu's choices over the delivery-agency goods table: the tiles four to a row, a
// store user's groups ("전체", "미분류", a named group), the consonant filter and the kind
// choice, each leaving out the goods off the menu, and the panels and items of the kind menu.
#include "core/master/master_data.h"
#include "core/session/code_lists.h"
#include "core/settings/startup_settings.h"
#include "orders/reception/goods_tiles.h"
#include "tests/core/fake_master_server.h"

#include <gtest/gtest.h>

namespace {

const QString kStore = QStringLiteral("3000001");
const QString kOtherStore = QStringLiteral("3000002");

// The tests fill this by position, so the order of the fields matters: a fifth value of false
// takes the goods off the menu, while true followed by false leaves them on the menu but off sale.
struct Goods {
    const char* code;
    const char* name;
    const char* kind = "02";
    const char* detail = "05";
    bool menu = true;
    bool sell = true;
    QString store = kStore;
};

// The choices return row numbers of the global goods table, and rows are numbered in the order a
// test adds them, starting at 0. No store rows are needed, since a choice goes by the store code
// on the goods row.
class GoodsTilesTest : public ::testing::Test {
protected:
    void SetUp() override { ClearMasterData(); }
    // The table outlives the test, so it is emptied again for whatever runs next in the same
    // program.
    void TearDown() override { ClearMasterData(); }

    void add(const Goods& g, int price2 = 8500) {
        QStringList row = fake_rows::goods(QString::fromUtf8(g.code), g.store, QString::fromUtf8(g.name), g.sell, true);
        row[7] = QString::fromUtf8(g.kind);
        row[8] = QString::fromUtf8(g.detail);
        row[19] = QString::number(price2);
        row[22] = g.menu ? QStringLiteral("Y") : QStringLiteral("N");
        // A failed assertion here leaves only this helper; the test itself goes on and is reported
        // as failed.
        ASSERT_TRUE(g_GoodsListA().appendColumns(row));
    }
    // Turns row numbers back into goods codes, keeping their order. Goods of different stores may
    // share a code, so a wrong store shows up as an extra or repeated code.
    static QStringList codes(const QList<int>& rows) {
        QStringList out;
        for (const int row : rows)
            out.append(g_GoodsListA()[row].GoodsCode());
        return out;
    }
};

// A row holds four captions, then four prices, then four codes. The fourth tile therefore uses
// columns 3, 7 and 11, and the fifth starts the next row at columns 0, 4 and 8. The price is
// grouped as 12,000 in the caption but stays plain in its own column.
TEST_F(GoodsTilesTest, TilesGoFourToARowWithPriceAndCodeBesideThem) {
    for (const char* code : {"G1", "G2", "G3", "G4", "G5"})
        add({code, "김밥"}, 12000);
    const QList<QStringList> five = goodsTileRows(g_GoodsListA(), {0, 1, 2, 3, 4});
    ASSERT_EQ(five.size(), 2);
    EXPECT_EQ(five[0][3], QStringLiteral("김밥\r\n12,000"));
    EXPECT_EQ(five[0][7], QStringLiteral("12000"));
    EXPECT_EQ(five[0][11], QStringLiteral("G4"));
    EXPECT_EQ(five[1][0], QStringLiteral("김밥\r\n12,000"));
    EXPECT_EQ(five[1][8], QStringLiteral("G5"));
    EXPECT_TRUE(five[1][1].isEmpty());
    for (const QStringList& row : five)
        EXPECT_EQ(row.size(), kGoodsTileColumns);

    // A new row follows every fourth tile; nothing at all still leaves one empty row.
    EXPECT_EQ(goodsTileRows(g_GoodsListA(), {0, 1, 2, 3}).size(), 2);
    const QList<QStringList> none = goodsTileRows(g_GoodsListA(), {});
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].join(QString()), QString());
}

// Both stores have a G1 in the group 대표메뉴, so a group looked up without regard to the store would
// list G1 twice.
TEST_F(GoodsTilesTest, StoreMenuGroupsListTheirOwnGoodsOnTheMenuOnly) {
    add({"G1", "김치찌개"});
    add({"G2", "된장찌개"});
    add({"G3", "불고기"});
    add({"G4", "비빔밥", "02", "05", false});         // off the menu
    add({"G5", "갈비탕", "02", "05", true, false});   // off sale, still on the menu
    add({"G6", "제육덮밥"});
    add({"G1", "짜장면", "02", "05", true, true, kOtherStore});
    // Groups: 대표메뉴 holds G3 then G1 (its order), 세트 G4; the other store's G1 is in 대표메뉴 too.
    for (const auto& [goods, group] : {std::pair{"G3", "대표메뉴"}, std::pair{"G1", "대표메뉴"}, std::pair{"G4", "세트"}})
        AddGroupGoodsRow({QString::fromUtf8(group), kStore, QString::fromUtf8(goods)});
    AddGroupGoodsRow({QStringLiteral("대표메뉴"), kOtherStore, QStringLiteral("G1")});

    EXPECT_EQ(codes(storeMenuGoodsRows(QStringLiteral("전체"), kStore)),
              (QStringList{"G1", "G2", "G3", "G5", "G6"}));
    // The order follows the group rows, where G3 was added before G1, and not the goods table.
    EXPECT_EQ(codes(storeMenuGoodsRows(QStringLiteral("대표메뉴"), kStore)), (QStringList{"G3", "G1"}));
    EXPECT_TRUE(storeMenuGoodsRows(QStringLiteral("세트"), kStore).isEmpty()) << "its only goods is off the menu";
    // What is left after the groups: G1 and G3 belong to one, and G4 is both in a group and off
    // the menu.
    EXPECT_EQ(codes(storeMenuGoodsRows(QStringLiteral("미분류"), kStore)), (QStringList{"G2", "G5", "G6"}));
    EXPECT_EQ(storeMenuGoodsRows(QString(), kStore), storeMenuGoodsRows(QStringLiteral("미분류"), kStore));
}

// G6 starts with ㄹ and G8 with ㄱ, so each falls inside a tested range and is kept out only by its
// menu flag or its store.
TEST_F(GoodsTilesTest, TheConsonantFilterTakesHangulNamesOfTheRangeOnly) {
    add({"G1", "만두"});
    add({"G2", "보쌈"});
    add({"G3", "뻥튀기"});
    add({"G4", "1인세트"});
    add({"G5", "Coke"});
    add({"G6", "라면", "02", "05", false});
    add({"G7", "떡볶이", "02", "05", true, false});
    add({"G8", "고기만두", "02", "05", true, true, kOtherStore});
    struct Case {
        int range;
        QStringList codes;
    } cases[] = {
        {1, {"G1", "G2", "G3", "G7"}},   // ㄱ..ㅎ: every Hangul initial, ㅃ included
        {4, {"G1", "G2"}},               // ㅁ..ㅂ: ㅃ lies beyond ㅂ
        {3, {"G7"}},                     // ㄷ..ㄹ: ㄸ inside, the off-sale goods kept
        {2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(storeGoodsFilterRows(c.range, kStore)), c.codes) << "range " << c.range;
}

TEST_F(GoodsTilesTest, TheKindChoiceTakesKindAndDetailOfTheStore) {
    add({"G1", "짜장면", "02", "04"});
    add({"G2", "탕수육", "02", "05"});
    add({"G3", "짬뽕", "02", "04", false});
    add({"G4", "우동", "02", "04", true, false});
    add({"G5", "간짜장", "02", "04", true, true, kOtherStore});
    EXPECT_EQ(codes(storeGoodsByKindRows(QStringLiteral("02"), QStringLiteral("04"), kStore)),
              (QStringList{"G1", "G4"}));
    // With the code for all in both places, kind and detail are not compared; G3 is still left out
    // for being off the menu.
    EXPECT_EQ(codes(storeGoodsByKindRows(kAllGoodsCode, kAllGoodsCode, kStore)), (QStringList{"G1", "G2", "G4"}));
    // The code for all counts only when given for both. Beside a definite kind it is compared like
    // any other detail, and no goods carry it.
    EXPECT_TRUE(storeGoodsByKindRows(QStringLiteral("02"), kAllGoodsCode, kStore).isEmpty());
    EXPECT_TRUE(storeGoodsByKindRows(kAllGoodsCode, kAllGoodsCode, QString()).isEmpty());
}

TEST_F(GoodsTilesTest, MenuPanelsAndItemsFollowTheCodeLists) {
    // The lists are global and of fixed size, so both are blanked first; entries left blank yield
    // no panel and no item.
    g_GoodsKindList.fill({});
    g_GoodsDetailKindList.fill({});
    g_GoodsKindList[0] = {QStringLiteral("00"), QStringLiteral("기타")};
    g_GoodsKindList[1] = {QStringLiteral("01"), QStringLiteral("한식")};
    g_GoodsKindList[2] = {QStringLiteral("02"), QStringLiteral("중식")};
    g_GoodsKindList[3] = {QStringLiteral("03"), QStringLiteral("일식")};
    g_GoodsKindList[4] = {QStringLiteral("04"), QStringLiteral("치킨")};
    g_GoodsKindList[5] = {QStringLiteral("02"), QStringLiteral("중식2")};
    // One kind is refused and one already accepted. 중식 and 중식2 are in neither list, and they share
    // the code 02.
    g_MenuNoList = {QStringLiteral("일식")};
    g_MenuOkList = {QStringLiteral("치킨")};
    const QList<GoodsMenuEntry> panels = goodsMenuPanels();
    EXPECT_EQ(panels, (QList<GoodsMenuEntry>{{"전체", "1213"}, {"중식", "02"}, {"치킨", "04"}, {"중식2", "02"}}));
    // Building the panels also changes this list: kinds shown for the first time are appended
    // after those already there. 기타 and 한식 get no panel and are not added.
    EXPECT_EQ(g_MenuOkList, (QStringList{"치킨", "중식", "중식2"}));

    // Each entry is the item's code, its name and the code of the kind it belongs to.
    g_GoodsDetailKindList[0] = {QStringLiteral("01"), QStringLiteral("찌개"), QStringLiteral("01")};
    g_GoodsDetailKindList[1] = {QStringLiteral("04"), QStringLiteral("면류"), QStringLiteral("02")};
    g_GoodsDetailKindList[2] = {QStringLiteral("09"), QStringLiteral("후라이드"), QStringLiteral("04")};
    g_GoodsDetailKindList[3] = {QStringLiteral("05"), QStringLiteral("요리"), QStringLiteral("02")};
    QStringList panelCodes;
    for (const GoodsMenuEntry& p : panels)
        panelCodes.append(p.code);
    using Item = std::pair<int, GoodsMenuEntry>;
    // The number is the panel's index. 면류 and 요리 have kind 02, which panels 1 and 3 share, and
    // both go to 1. 찌개 has kind 01, which has no panel, so it is dropped.
    EXPECT_EQ(goodsMenuItems(panelCodes), (QList<Item>{{0, {"전체", "1213"}}, {1, {"면류", "04"}},
                                                       {2, {"후라이드", "09"}}, {1, {"요리", "05"}}}))
        << "an item goes under the first panel of its kind; a kind without a panel takes none";
    // Without panels even the 전체 item is left out.
    EXPECT_TRUE(goodsMenuItems({}).isEmpty());
}

} // namespace
