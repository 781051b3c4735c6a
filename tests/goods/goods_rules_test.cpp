// The goods editor's rules without a window: kinds and detail kinds from the code lists, the
// save's checks and its two requests, the goods-code search's picker rows.
#include "core/session/code_lists.h"
#include "core/session/message_box.h"
#include "goods/goods_code_search.h"
#include "goods/goods_kinds.h"
#include "goods/goods_save.h"
#include "tests/support/request_text.h"

#include <gtest/gtest.h>

namespace {

// "사이드" stands under 치킨 and under 피자, with codes of its own.
class GoodsKindsTest : public ::testing::Test {
protected:
    // The code tables are globals, so each test empties them before filling a few entries;
    // otherwise it would read what an earlier test left. The entries behind the filled ones stay
    // empty.
    void SetUp() override {
        g_GoodsKindList = {};
        g_GoodsDetailKindList = {};
        const char* kinds[][2] = {{"01", "한식"}, {"04", "치킨"}, {"05", "피자"}};
        for (size_t i = 0; i < std::size(kinds); ++i)
            g_GoodsKindList[i] = {QString::fromLatin1(kinds[i][0]), QString::fromUtf8(kinds[i][1])};
        // Each entry holds the detail code, its name and the code of the kind it belongs to.
        const char* details[][3] = {{"01", "찌개·탕", "01"}, {"09", "후라이드", "04"}, {"11", "사이드", "04"},
                                    {"12", "피자", "05"},   {"13", "사이드", "05"}};
        for (size_t i = 0; i < std::size(details); ++i)
            g_GoodsDetailKindList[i] = {QString::fromLatin1(details[i][0]), QString::fromUtf8(details[i][1]),
                                        QString::fromLatin1(details[i][2])};
    }

    // The values are chosen to show what the save changes: the store and name have spaces to trim,
    // 4500.4 and 2.75 have to be rounded, and the stock text has a comma to drop. The insert flag
    // keeps its default, and the update test turns it off.
    static GoodsSaveInput insertOf(int kindIndex, const QString& detail) {
        GoodsSaveInput in;
        in.storeCode = QStringLiteral(" 3000001 ");
        in.goodsNo = QStringLiteral("0");
        in.goodsName = QStringLiteral(" 치즈볼 ");
        in.kindIndex = kindIndex;
        in.detailName = detail;
        in.deliveryPrice = 4500.4;
        in.deliveryStatus = QStringLiteral("정지");
        in.orderPrice = 5000;
        in.orderStatus = QStringLiteral("종료");
        in.feeWon = 150;
        in.feePercent = 2.75;
        in.essential = false;
        in.taxed = false;
        in.userId = QStringLiteral("dist42");
        in.stockInput = QStringLiteral("1,200");
        in.description = QStringLiteral("바삭한 치즈볼");
        return in;
    }
};

TEST_F(GoodsKindsTest, CombosListNamesInTableOrderAndDetailsOfTheChosenKind) {
    EXPECT_EQ(goodsKindNames(), (QStringList{QStringLiteral("한식"), QStringLiteral("치킨"), QStringLiteral("피자")}));
    EXPECT_EQ(goodsDetailNames(QStringLiteral("05")), (QStringList{QStringLiteral("피자"), QStringLiteral("사이드")}));
    EXPECT_TRUE(goodsDetailNames(QString()).isEmpty()) << "the empty entries of the table belong to no kind";
    EXPECT_EQ(goodsKindIndex(QStringLiteral("05")), 2);
    EXPECT_EQ(goodsKindIndex(QString()), -1);
    // A name alone does not identify a detail kind. The kind code decides between 11 and 13 for
    // the same name, and a kind without such a detail gives an empty code.
    EXPECT_EQ(goodsDetailCode(QStringLiteral("04"), QStringLiteral("사이드")), QStringLiteral("11"));
    EXPECT_EQ(goodsDetailCode(QStringLiteral("05"), QStringLiteral("사이드")), QStringLiteral("13"));
    EXPECT_EQ(goodsDetailCode(QStringLiteral("01"), QStringLiteral("사이드")), QString());
}

TEST_F(GoodsKindsTest, InsertSendsEighteenValuesWithTheDetailOfTheChosenKind) {
    // Index 2 is the third kind, 피자 with code 05, so the detail name resolves to 13; index 1, used
    // at the end, is 치킨 and gives 11.
    const QString request = goodsSaveCall(insertOf(2, QStringLiteral("사이드"))).requestText();
    EXPECT_EQ(procOf(request), QStringLiteral("SP_CSC_0324_V_20140324"));
    // Four placeholders come on top of the values, as in the other requests tested here: 18 + 4 =
    // 22, for the update 15 + 4 = 19 and for the code search 1 + 4 = 5.
    EXPECT_EQ(placeholdersOf(request), 22);
    const QStringList v = requestValues(request);
    ASSERT_EQ(v.size(), 19) << "eighteen values, each closed by the separator";
    // Statuses go out as codes, 정지 as S and 종료 as N, and the two flags set to false as N. Two
    // values stay empty but still hold their places.
    const QStringList expected{QStringLiteral("3000001"), QStringLiteral("0"), QStringLiteral("치즈볼"),
                               QStringLiteral("05"), QStringLiteral("13"), QStringLiteral("4500"),
                               QStringLiteral("S"), QStringLiteral("5000"), QStringLiteral("N"),
                               QStringLiteral("150"), QStringLiteral("3"), QStringLiteral("N"),
                               QStringLiteral("N"), QString(), QStringLiteral("dist42"),
                               QStringLiteral("1200"), QStringLiteral("바삭한 치즈볼"), QString()};
    EXPECT_EQ(v.mid(0, 18), expected);
    EXPECT_EQ(requestValues(goodsSaveCall(insertOf(1, QStringLiteral("사이드"))).requestText()).value(4),
              QStringLiteral("11"));
}

TEST_F(GoodsKindsTest, UpdateSendsFifteenValuesWithoutNameAndKinds) {
    GoodsSaveInput in = insertOf(2, QStringLiteral("사이드"));
    in.insert = false;
    in.goodsNo = QStringLiteral("00000042");
    in.deliveryStatus = QStringLiteral("정상");
    const QString request = goodsSaveCall(in).requestText();
    EXPECT_EQ(procOf(request), QStringLiteral("SP_CSC_0326_V_20140324"));
    EXPECT_EQ(placeholdersOf(request), 19);
    const QStringList v = requestValues(request);
    ASSERT_EQ(v.size(), 16);
    // Name, kind and detail drop out, so the values behind them move up by three against the
    // insert: the price from 5 to 2, the percentage from 10 to 7, the stock from 15 to 12.
    EXPECT_EQ(v.mid(0, 4), (QStringList{QStringLiteral("3000001"), QStringLiteral("00000042"), QStringLiteral("4500"),
                                       QStringLiteral("Y")}));
    EXPECT_EQ(v.at(7), QStringLiteral("3")) << "a fee of 2.75 % goes out rounded";
    EXPECT_EQ(v.at(12), QStringLiteral("1200"));
}

TEST(GoodsSaveRules, ChecksComeInTheEditorsOrder) {
    GoodsSaveInput in;
    in.insert = true;
    // Each refused case also leaves the later fields blank, so the text shows which check comes
    // first: permission, name, goods number, store. The second case has no right to insert and
    // still gets the name error, because an update is not asked for that right. A goods number of
    // 0 passes, while a blank one does not.
    struct Case {
        bool insert;
        bool mayInsert;
        QString name, goodsNo, store;
        QString text, category;
    } cases[] = {
        {true, false, "", "", "", QStringLiteral("등록 권한이 없습니다."), kBoxInfo},
        {false, false, " ", "", "", QStringLiteral("상품명을 입력해야 합니다."), kBoxError},
        {true, true, "김밥", " ", "", QStringLiteral("상품을 검색 후 상품을 선택해야 합니다."), kBoxError},
        {true, true, "김밥", "0", " ", QStringLiteral("가맹점이 선택되지 않았습니다."), kBoxError},
        {true, true, "김밥", "0", "3000001", QString(), QString()},
    };
    for (const Case& c : cases) {
        in.insert = c.insert;
        in.goodsName = c.name;
        in.goodsNo = c.goodsNo;
        in.storeCode = c.store;
        const GoodsSaveRefusal refusal = goodsSaveRefusal(in, c.mayInsert);
        EXPECT_EQ(refusal.text, c.text) << c.text.toStdString();
        EXPECT_EQ(refusal.category, c.category);
    }
}

TEST(GoodsSaveRules, WholeNumbersRoundHalvesAway) {
    EXPECT_EQ(wholeNumberText(2.75), QStringLiteral("3"));
    // Rounding halves to even would give 2 here.
    EXPECT_EQ(wholeNumberText(2.5), QStringLiteral("3"));
    EXPECT_EQ(wholeNumberText(2.49), QStringLiteral("2"));
    EXPECT_EQ(wholeNumberText(12500), QStringLiteral("12500"));
}

TEST_F(GoodsKindsTest, PickerRowsNameKindsFoundInTheTablesOnly) {
    const auto pickOf = [](const QStringList& fields) {
        return goodsPickOf(WireRow(procSchema(u"SP_CSC_0334_GET_GOODS_CODE"), fields));
    };
    // The reply gives no name for the detail kind; 사이드 comes from the table through code 13.
    const GoodsPick found = pickOf({QStringLiteral("00000007"), QStringLiteral("8801"), QStringLiteral("05"),
                                    QStringLiteral("13"), QStringLiteral("피자"), QStringLiteral("N"),
                                    QStringLiteral("치즈볼")});
    EXPECT_EQ(found.cells(), (QStringList{QStringLiteral("00000007"), QStringLiteral("치즈볼"), QStringLiteral("피자"),
                                          QStringLiteral("사이드"), QStringLiteral("8801"), kOrdinaryGoods,
                                          QStringLiteral("05"), QStringLiteral("13")}));
    // Kind 77 and detail 88 are in no table, so the pick loses the codes as well as the names, and
    // the unknown X leaves essential empty. Joined, the five texts are empty only if each one is.
    const GoodsPick unknown = pickOf({QStringLiteral("9"), QString(), QStringLiteral("77"), QStringLiteral("88"),
                                      QString(), QStringLiteral("X"), QStringLiteral("?")});
    EXPECT_EQ(unknown.kindName + unknown.kindCode + unknown.detailName + unknown.detailCode + unknown.essential,
              QString());
    // cells() and fromCells() have to agree on the order of the eight cells, or a pick would come
    // back with its fields exchanged.
    EXPECT_EQ(GoodsPick::fromCells(found.cells()).cells(), found.cells());
    EXPECT_TRUE(notInSearchPick().notInSearch());
    // The pick for goods outside the search carries the number 0, which the save's checks accept
    // as a goods number.
    EXPECT_EQ(notInSearchPick().goodsNo, QStringLiteral("0"));
}

TEST(GoodsCodeSearch, SendsTheTrimmedTextWithFivePlaceholders) {
    const QString request = goodsCodeSearchCall(QStringLiteral("  8801000000001 ")).requestText();
    EXPECT_EQ(procOf(request), QStringLiteral("SP_CSC_0334_GET_GOODS_CODE"));
    EXPECT_EQ(placeholdersOf(request), 5);
    // The second, empty entry is what follows the closing separator of the only value.
    EXPECT_EQ(requestValues(request), (QStringList{QStringLiteral("8801000000001"), QString()}));
}

} // namespace
