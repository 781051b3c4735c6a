// The goods search without its window: the keys read from the two search texts, and which
// goods of the downloaded tables a search lists, in what order, over a small set of stores
// at known road distances from the destination.
#include "core/master/master_data.h"
#include "orders/reception/goods_search.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/program_state_guard.h"

#include <gtest/gtest.h>

namespace {

// Each row gives the two texts as typed and the three keys they must yield. In the goods text
// everything up to the last of the marks ], # and $ is dropped, then the first slash parts
// category from name. Blanks leave the name but stay in the category, so " 찌개 /김치/볶음" gives " 찌개 "
// and "김치/볶음". The store key is what follows the first comma, or the whole text when there is
// none.
TEST(GoodsSearchKeys, TheTextsGiveCategoryNameAndStoreKeys) {
    const struct {
        const char* goods;
        const char* store;
        const char* category;
        const char* name;
        const char* storeKey;
    } cases[] = {
        {"김치 찌개", "", "", "김치찌개", ""},
        {"[신메뉴]김치", "", "", "김치", ""},
        {"12#김치", "", "", "김치", ""},
        {"x]a#b$찌개", "", "", "찌개", ""},
        {"$김치", "", "", "김치", ""},
        {"찌개·탕/김 치", "", "찌개·탕", "김치", ""},
        {" 찌개 /김치/볶음", "", " 찌개 ", "김치/볶음", ""},
        {"", "강남,한식", "", "", "한식"},
        {"", "강남 한식", "", "", "강남 한식"},
        {"", "a,b,c", "", "", "b,c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods);
        const GoodsSearchKeys keys = parseGoodsSearchKeys(QString::fromUtf8(c.goods), QString::fromUtf8(c.store));
        EXPECT_EQ(keys.category, QString::fromUtf8(c.category));
        EXPECT_EQ(keys.name, QString::fromUtf8(c.name));
        EXPECT_EQ(keys.store, QString::fromUtf8(c.storeKey));
    }
}

// The destination, and stores due north of it: a degree of latitude is 111.19 km, and the
// stores' road factor is 1, so the road distance is the offset's km rounded to one decimal.
const QString kEndX = QStringLiteral("127.000000");
// Worked for the store closest to the limit: 37.53507 lies 0.03507 degrees north of this, and
// 0.03507 x 111.19 = 3.899, which rounds to 3.9. Moving this latitude shifts all the distances the
// tests below expect.
const QString kEndY = QStringLiteral("37.500000");

struct StoreAt {
    const char* code;
    const char* name;
    const char* y;       // 8 characters: the search cuts the latitude there
    bool orderAgency;
    bool deliveryAgency;
};

// Every test starts with the same five stores and no goods, adds the goods it needs, and runs the
// search directly on the global tables.
class GoodsSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMasterData();
        // 3000003 and 3000004 lie 0.0009 degrees apart, on either side of the distance limit.
        // 3000005 is the nearest of all but takes no order-agency orders, so its absence from such
        // a list cannot be put down to distance.
        const StoreAt stores[] = {
            {"3000001", "가까운 한식당", "37.50900", true, true},  // 1.0 km
            {"3000002", "중간 분식", "37.52700", true, false},      // 3.0 km
            {"3000003", "경계 치킨", "37.53507", true, false},      // 3.9 km
            {"3000004", "먼 피자", "37.53597", true, false},        // 4.0 km
            {"3000005", "배달 전문점", "37.50450", false, true},    // 0.5 km
        };
        for (const StoreAt& s : stores) {
            // Columns are set by position over a ready-made row; only those the search results
            // depend on here are replaced.
            QStringList row = fake_rows::store(QString::fromLatin1(s.code), QString::fromUtf8(s.name),
                                               s.orderAgency, s.deliveryAgency);
            row[15] = kEndX;
            row[16] = QString::fromLatin1(s.y);
            row[37] = QStringLiteral("1.0"); // road factor
            row[39] = QStringLiteral("12000"); // deliverable amount
            AddStoreRow(row, false);
        }
    }

    // A goods row on sale, searchable and on the menu, in both tables.
    static void addGoods(const QString& code, const QString& store, const QString& name, const QString& category,
                         const QString& weight, int price, int price2) {
        // The two prices go into separate columns, 3 and 19, so a test that gives them different
        // values can tell which one a search took.
        QStringList row = fake_rows::goods(code, store, name, true, true);
        row[3] = QString::number(price);
        row[5] = code + QStringLiteral("-bar");
        // The store name carried by the goods row itself. It differs from the name in the store
        // table, and the store key "3000001 상" below matches only this one.
        row[13] = store + QStringLiteral(" 상호");
        row[15] = category;
        row[17] = weight;
        row[19] = QString::number(price2);
        // Both tables get the same row, so a test can run either kind of search over the same
        // goods.
        g_GoodsListB().appendColumns(row);
        g_GoodsListA().appendColumns(row);
    }

    // A request for a new order: no order stores and no editing flag are set, and the tests change
    // only the fields they are about.
    static GoodsSearchRequest orderAgency(const QString& name) {
        GoodsSearchRequest r;
        r.kind = GoodsSearchKind::OrderAgency;
        r.keys = parseGoodsSearchKeys(name, QString());
        r.endX = kEndX;
        r.endY = kEndY;
        return r;
    }

    // The codes keep the order of the hits, so comparing them checks the sequence as well as the
    // selection.
    static QStringList codesOf(const QList<GoodsHit>& hits) {
        QStringList codes;
        for (const GoodsHit& h : hits)
            codes.append(h.goodsCode);
        return codes;
    }

    // As a member it is constructed before SetUp clears the tables and destroyed only after the
    // test has ended, so its lifetime spans every change a test makes to them.
    ProgramStateGuard guard;
};

TEST_F(GoodsSearch, OrderAgencyKeepsStoresWithinThreePointNineKilometres) {
    for (const char* store : {"3000001", "3000002", "3000003", "3000004"})
        addGoods(QStringLiteral("G-") + QString::fromLatin1(store), QString::fromLatin1(store),
                 QStringLiteral("김치찌개"), QStringLiteral("찌개"), QStringLiteral("1.0"), 8000, 8500);
    QList<GoodsHit> hits;
    ASSERT_TRUE(runGoodsSearch(orderAgency(QStringLiteral("김치")), hits));
    sortGoodsHits(hits);
    EXPECT_EQ(codesOf(hits), (QStringList{QStringLiteral("G-3000001"), QStringLiteral("G-3000002"),
                                          QStringLiteral("G-3000003")}));
    ASSERT_EQ(hits.size(), 3);
    EXPECT_DOUBLE_EQ(hits.at(2).distance, 3.9);
    const GoodsHit& near = hits.at(0);
    EXPECT_EQ(near.price, 8000) << "order agency sells at Price";
    // The sort key is three parts run together: 2 for a store that is not in the order, the
    // distance as 001.0 and the weight as 001.0.
    EXPECT_EQ(near.order, QStringLiteral("2001.0001.0"));
    // The request names no branch, so this one comes from the downloaded rows; a delivery-agency
    // search takes it from the request instead.
    EXPECT_EQ(near.brCode, QStringLiteral("20001"));
    EXPECT_EQ(near.deliveryAmount, 12000);
    EXPECT_EQ(near.barcode, QStringLiteral("G-3000001-bar"));
    EXPECT_EQ(near.mapY, QStringLiteral("37.50900"));
}

// 3000004 is 4.0 km from the usual destination and would be cut there. With both coordinates empty
// the distance counts as 0, so the limit leaves it in.
TEST_F(GoodsSearch, WithoutADestinationEveryOrderAgencyStoreIsNear) {
    for (const char* store : {"3000001", "3000004", "3000005"})
        addGoods(QStringLiteral("G-") + QString::fromLatin1(store), QString::fromLatin1(store),
                 QStringLiteral("라면"), QStringLiteral("면"), QStringLiteral("1.0"), 4000, 4000);
    GoodsSearchRequest request = orderAgency(QStringLiteral("라면"));
    request.endX.clear();
    request.endY.clear();
    QList<GoodsHit> hits;
    ASSERT_TRUE(runGoodsSearch(request, hits));
    EXPECT_EQ(codesOf(hits), (QStringList{QStringLiteral("G-3000001"), QStringLiteral("G-3000004")}))
        << "the delivery-only store takes no order-agency orders";
    for (const GoodsHit& h : hits)
        EXPECT_EQ(h.distance, 0.0);
}

// The goods are added in nearly the reverse of the expected order, so a list left in table order
// fails.
TEST_F(GoodsSearch, TheOrdersStoresComeFirstThenNearerStoresThenLowerWeight) {
    addGoods(QStringLiteral("far-light"), QStringLiteral("3000002"), QStringLiteral("떡볶이"), QStringLiteral("분식"),
             QStringLiteral("0.5"), 3000, 3000);
    addGoods(QStringLiteral("near-heavy"), QStringLiteral("3000001"), QStringLiteral("떡볶이"),
             QStringLiteral("분식"), QStringLiteral("12.5"), 3000, 3000);
    addGoods(QStringLiteral("near-light"), QStringLiteral("3000001"), QStringLiteral("떡볶이"),
             QStringLiteral("분식"), QStringLiteral("2.0"), 3000, 3000);
    addGoods(QStringLiteral("in-order"), QStringLiteral("3000003"), QStringLiteral("떡볶이"), QStringLiteral("분식"),
             QStringLiteral("9.0"), 3000, 3000);
    GoodsSearchRequest request = orderAgency(QStringLiteral("떡볶이"));
    // 3000003 is the farthest of the three stores used here, so only its place in the order can
    // bring its goods to the front.
    request.orderStores = {QStringLiteral("3000003")};
    QList<GoodsHit> hits;
    ASSERT_TRUE(runGoodsSearch(request, hits));
    sortGoodsHits(hits);
    EXPECT_EQ(codesOf(hits), (QStringList{QStringLiteral("in-order"), QStringLiteral("near-light"),
                                          QStringLiteral("near-heavy"), QStringLiteral("far-light")}));
    // The leading 1 marks a store of the order and outranks any distance: 1, 003.9, 009.0 comes
    // before 2, 001.0, 002.0.
    EXPECT_EQ(hits.first().order, QStringLiteral("1003.9009.0"));
    // The zeros in front make text order agree with number order: 002.0 sorts before 012.5, while
    // a bare 2.0 would sort after 12.5.
    EXPECT_EQ(hits.at(2).order, QStringLiteral("2001.0012.5"));

    // With the editing flag the order's stores become a filter and no longer just a preference, so
    // the nearer goods drop out altogether.
    request.editing = true;
    hits.clear();
    ASSERT_TRUE(runGoodsSearch(request, hits));
    EXPECT_EQ(codesOf(hits), QStringList{QStringLiteral("in-order")}) << "an edited order keeps to its stores";
}

TEST_F(GoodsSearch, KeysFlagsAndStoreNameNarrowTheList) {
    addGoods(QStringLiteral("kimchi"), QStringLiteral("3000001"), QStringLiteral("김치 찌개"), QStringLiteral("찌개·탕"),
             QStringLiteral("1"), 8000, 8000);
    addGoods(QStringLiteral("doenjang"), QStringLiteral("3000002"), QStringLiteral("된장찌개"),
             QStringLiteral("찌개·탕"), QStringLiteral("1"), 7000, 7000);
    addGoods(QStringLiteral("fried"), QStringLiteral("3000001"), QStringLiteral("김치볶음밥"), QStringLiteral("밥"),
             QStringLiteral("1"), 7000, 7000);
    // This row and the next two each have one flag off. Their names all contain 김치 and their store
    // is in range, so a search that ignored a flag would show them in the 김치 cases.
    QStringList hidden = fake_rows::goods(QStringLiteral("unsearchable"), QStringLiteral("3000001"),
                                          QStringLiteral("김치전"), true, true);
    hidden[12] = QStringLiteral("N");
    g_GoodsListB().appendColumns(hidden);
    QStringList offMenu = fake_rows::goods(QStringLiteral("off-menu"), QStringLiteral("3000001"),
                                           QStringLiteral("김치만두"), true, true);
    offMenu[22] = QStringLiteral("N");
    g_GoodsListB().appendColumns(offMenu);
    QStringList offSale = fake_rows::goods(QStringLiteral("off-sale"), QStringLiteral("3000001"),
                                           QStringLiteral("김치국"), false, true);
    g_GoodsListB().appendColumns(offSale);

    // The hits are not sorted here, so the expected codes stand in the order the goods were added.
    const struct {
        const char* goods;
        const char* store;
        QStringList codes;
    } cases[] = {
        {"김치", "", {QStringLiteral("kimchi"), QStringLiteral("fried")}},
        {"치찌", "", {QStringLiteral("kimchi")}}, // the name matches without its blank
        {"찌개·탕/찌개", "", {QStringLiteral("kimchi"), QStringLiteral("doenjang")}},
        {"밥/김치", "", {QStringLiteral("fried")}},
        {"[오늘]찌개·탕/된장", "", {QStringLiteral("doenjang")}},
        {"", "3000002", {QStringLiteral("doenjang")}},
        {"김치", "x,3000001 상", {QStringLiteral("kimchi"), QStringLiteral("fried")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods);
        GoodsSearchRequest request = orderAgency(QString());
        // This replaces the empty keys the helper made; its kind and destination stay.
        request.keys = parseGoodsSearchKeys(QString::fromUtf8(c.goods), QString::fromUtf8(c.store));
        QList<GoodsHit> hits;
        ASSERT_TRUE(runGoodsSearch(request, hits));
        EXPECT_EQ(codesOf(hits), c.codes);
    }
}

// Three stores sell goods of the same name. 3000001 also takes delivery-agency orders, so "other"
// is left out only because its store was not picked.
TEST_F(GoodsSearch, DeliveryAgencyListsThePickedStoreAtPrice2AndAnyDistance) {
    addGoods(QStringLiteral("mine"), QStringLiteral("3000005"), QStringLiteral("짬뽕"), QStringLiteral("면"),
             QStringLiteral("1"), 7000, 7500);
    addGoods(QStringLiteral("other"), QStringLiteral("3000001"), QStringLiteral("짬뽕"), QStringLiteral("면"),
             QStringLiteral("1"), 7000, 7500);
    addGoods(QStringLiteral("not-delivery"), QStringLiteral("3000002"), QStringLiteral("짬뽕"), QStringLiteral("면"),
             QStringLiteral("1"), 7000, 7500);
    GoodsSearchRequest request;
    request.kind = GoodsSearchKind::DeliveryAgency;
    request.keys = parseGoodsSearchKeys(QStringLiteral("짬뽕"), QString());
    request.endX = kEndX;
    request.endY = QStringLiteral("37.60000"); // 11.1 km away: no limit applies
    request.deliveryStore = QStringLiteral("3000005");
    request.deliveryBranch = QStringLiteral("29999");
    // No order stores are given, yet the goods are still found: the narrowing of an edited order
    // does not apply to this kind of search.
    request.editing = true;
    QList<GoodsHit> hits;
    ASSERT_TRUE(runGoodsSearch(request, hits));
    ASSERT_EQ(codesOf(hits), QStringList{QStringLiteral("mine")});
    // The second price, 7500, and not the 7000 that an order-agency search would show.
    EXPECT_EQ(hits.first().price, 7500);
    EXPECT_EQ(hits.first().brCode, QStringLiteral("29999")) << "the branch picked in the window";
    // From 37.50450 to 37.60000 is 0.0955 degrees, and 0.0955 x 111.19 = 10.62, rounded to 10.6.
    EXPECT_DOUBLE_EQ(hits.first().distance, 10.6);

    // The goods "not-delivery" match the name and this store, so only the store's delivery flag
    // can keep them out.
    request.deliveryStore = QStringLiteral("3000002");
    hits.clear();
    ASSERT_TRUE(runGoodsSearch(request, hits));
    EXPECT_TRUE(hits.isEmpty()) << "a store that takes no delivery-agency orders";

    // A Quick request also reports that it ran to its end, with nothing listed.
    request.kind = GoodsSearchKind::Quick;
    ASSERT_TRUE(runGoodsSearch(request, hits));
    EXPECT_TRUE(hits.isEmpty());
}

TEST_F(GoodsSearch, ACancelledSearchEndsAtItsNextCheckWithTheRowsSoFar) {
    // Far goods first, so that sorting would move the near ones ahead.
    for (int i = 0; i < 250; ++i)
        addGoods(QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')),
                 i < 150 ? QStringLiteral("3000002") : QStringLiteral("3000001"), QStringLiteral("우동"), QStringLiteral("면"),
                 QStringLiteral("1"), 5000, 5000);
    int checks = 0;
    QList<GoodsHit> hits;
    // The callback asks to stop on its second call only. A search that went on would call it a
    // third time, so the count of 2 also shows that it ended at once.
    const bool whole = runGoodsSearch(orderAgency(QStringLiteral("우동")), hits, [&checks] { return ++checks == 2; });
    EXPECT_FALSE(whole);
    EXPECT_EQ(checks, 2) << "before the first row and after the first hundred";
    ASSERT_EQ(hits.size(), 100);
    EXPECT_EQ(hits.first().goodsCode, QStringLiteral("G000"));
    // The rows are the first hundred in table order. The nearer goods start at G150 and were not
    // reached.
    EXPECT_EQ(hits.last().goodsCode, QStringLiteral("G099"));

    hits.clear();
    checks = 0;
    EXPECT_TRUE(runGoodsSearch(orderAgency(QStringLiteral("우동")), hits, [&checks] {
        ++checks;
        return false;
    }));
    // The checks come before rows 0, 100 and 200 of the 250.
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(hits.size(), 250);
}

} // namespace
