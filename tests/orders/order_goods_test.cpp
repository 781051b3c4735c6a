// The goods section of the order window over a small set of downloaded stores and goods, with
// a link that records what goes out: typing into the search, picking from its list into the
// order goods grid, the merge of equal lines, deleting lines, the total that follows, and the
// store sums that a zero-priced line still refreshes.
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/session/user_info.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon01.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_state_guard.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/request_text.h"

#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The two stores sit due north of the delivery point that SetUp enters, at different distances, so
// a test can tell them apart by distance, by code and by place in the search list. kServiceCharge
// is the procedure whose requests the tests count as the asking of the store sums.
const QString kNear = QStringLiteral("3000001");
const QString kFar = QStringLiteral("3000002");
const QString kBranch = QStringLiteral("20001");
const QString kServiceCharge = QStringLiteral("SP_CSC_0357_V_20140127");

// Stands in for the link: it keeps each request in the order sent, so a test can count them by
// procedure and read the values of the last one.
class RecordingSender : public RequestSender {
public:
    // Whatever is asked, the answer is the same single page with no error. The tests therefore
    // check what goes out and what the window works out itself, not what a reply brings back.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        pages = QStringList{replyPageText(QStringLiteral("1"), {QStringLiteral("0")})};
        return true;
    }
    int count(const QString& proc) const {
        int n = 0;
        for (const QString& r : requests)
            n += procOf(r) == proc ? 1 : 0;
        return n;
    }
    QStringList requests;
};

// The fixture builds a real order window over two stores and three goods. Tests drive it through
// its widgets or its handlers and read the result from the grid cells, the goods price and the
// recorded requests.
class OrderGoods : public ::testing::Test {
protected:
    // The order of steps matters: the master rows and the sender are in place before the window is
    // built, and the recorded requests are dropped last, so the counts in each test start from 0
    // whatever the setup itself sent.
    void SetUp() override {
        actAs(UserKind::Counsellor);
        ClearMasterData();
        // Both stores share the x value 127 and differ only in y. Against the delivery point at
        // 37.500000, kNear is 0.009 degrees of latitude away, about 1 km, and kFar 0.027, about 3
        // km. With a road factor of 1.0 these give the distances "1" and "3" that the tests
        // expect.
        for (const auto& [code, y] : {std::pair{kNear, "37.50900"}, std::pair{kFar, "37.52700"}}) {
            QStringList row = fake_rows::store(code, QStringLiteral("상점") + code, true, true);
            row[15] = QStringLiteral("127.000000");
            row[16] = QString::fromLatin1(y);
            row[37] = QStringLiteral("1.0"); // road factor
            row[39] = QStringLiteral("12000"); // deliverable amount
            AddStoreRow(row, false);
        }
        // All three names contain 김치, so one search finds them all. The far store's goods are
        // added first, so a list left in the order of adding would fail the check for nearest
        // first. G3 costs 0 for the test of the zero-priced line.
        addGoods(QStringLiteral("G1"), kFar, QStringLiteral("김치찌개"), 8000);
        addGoods(QStringLiteral("G2"), kNear, QStringLiteral("김치볶음밥"), 7000);
        addGoods(QStringLiteral("G3"), kNear, QStringLiteral("김치 무료반찬"), 0);
        setRequestSender(&sender);
        window = std::make_unique<TfrmJON01>();
        board.activeWindow = window.get();
        window->pnlServiceKind->cxRadioButton1->setChecked(true);
        window->record.BranchCodes = {kBranch};
        window->Panel1->cboBranch->addItem(QStringLiteral("강남지사"));
        window->Panel1->cboBranch->setCurrentIndex(0);
        window->pnlDelivery->cxtEndXval->setText(QStringLiteral("127.000000"));
        window->pnlDelivery->cxtEndYval->setText(QStringLiteral("37.500000"));
        // Drops anything sent while the window was built and filled, so that an expected count of
        // 1 means one request from the test's own steps.
        sender.requests.clear();
    }
    // The window goes first, while the sender is still installed, so nothing it does on closing
    // meets a missing link. Only then is the pointer to the fixture's sender taken back, before
    // that member is destroyed.
    void TearDown() override {
        window.reset();
        setRequestSender(nullptr);
    }
    static void addGoods(const QString& code, const QString& store, const QString& name, int price) {
        QStringList row = fake_rows::goods(code, store, name, true, true);
        row[3] = QString::number(price);
        row[13] = QStringLiteral("상점") + store;
        g_GoodsListB().appendColumns(row);
    }
    QString grid(int row, int column) const {
        const QTableWidgetItem* item = window->pnlGoods->cxGrid2->item(row, column);
        return item ? item->data(Qt::EditRole).toString() : QStringLiteral("<none>");
    }
    QString listed(int row, int column) const {
        const QTableWidgetItem* item = window->pnlGoods->cxVelmorGoods->item(row, column);
        return item ? item->data(Qt::EditRole).toString() : QStringLiteral("<none>");
    }
    // Hangul comes from the input method as committed text, without key presses.
    void search(const QString& text) {
        window->pnlGoods->cxedGoodsName->clear();
        window->pnlGoods->cxedGoodsName->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QCoreApplication::sendEvent(window->pnlGoods->cxedGoodsName, &typed);
        EXPECT_EQ(window->pnlGoods->cxedGoodsName->text(), text);
        // Turns the event loop until tmr_area has stopped, so the callers read the list after the
        // delayed search and not while it is still pending.
        QTRY_VERIFY(!window->tmr_area->isActive());
    }
    // Builds goods directly, without the master list or a search. Price2 is 500 above Price, so
    // the unit price in the grid shows which of the two was taken: 1000 gives 1000 or 1500.
    static TGOODS_LIST item(const QString& code, const QString& store, int price) {
        TGOODS_LIST goods;
        goods.setText(GoodsSchema::GoodsCode, code);
        goods.setText(GoodsSchema::StCode, store);
        goods.setText(GoodsSchema::BrCode, kBranch);
        goods.setText(GoodsSchema::GoodsName, QStringLiteral("상품") + code);
        goods.setInteger(GoodsSchema::Price, price);
        goods.setInteger(GoodsSchema::Price2, price + 500);
        return goods;
    }

    // Members are destroyed in reverse order, so the guard, declared first, outlives the window,
    // the board and the sender.
    ProgramStateGuard guard;
    BoxResponder boxes;
    RecordingSender sender;
    RecordingOrderBoard board;
    std::unique_ptr<TfrmJON01> window;
};

TEST_F(OrderGoods, TypingSearchesAndADoubleClickAddsTheLineAndItsPrice) {
    search(QStringLiteral("김치"));
    ASSERT_FALSE(window->pnlGoods->pnl_Goods->isHidden());
    ASSERT_EQ(window->pnlGoods->cxVelmorGoods->rowCount(), 3);
    EXPECT_EQ(listed(0, kHitGoodsCode), QStringLiteral("G2")) << "the nearer store first";
    EXPECT_EQ(listed(2, kHitGoodsCode), QStringLiteral("G1"));
    EXPECT_EQ(listed(2, kHitDistance), QStringLiteral("3"));
    EXPECT_EQ(window->pnlGoods->cxVelmorGoods->item(0, kHitName)->background().color(), QColor(Qt::white));

    QTableWidget* list = window->pnlGoods->cxVelmorGoods;
    list->setCurrentCell(2, 0);
    // The click goes to the viewport because that is the widget of an item view that receives the
    // mouse. Row 2 is G1, the farthest hit, so the line added must come from the row clicked and
    // not from the first one.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2, 0)).center());
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1);
    EXPECT_TRUE(window->pnlGoods->pnl_Goods->isHidden()) << "adding closes the search";
    EXPECT_EQ(grid(0, kGoodsName), QStringLiteral("김치찌개"));
    EXPECT_EQ(grid(0, kGoodsUnitPrice), QStringLiteral("8000"));
    EXPECT_EQ(grid(0, kGoodsQuantity), QStringLiteral("1"));
    EXPECT_EQ(grid(0, kGoodsSale), QStringLiteral("8000"));
    // The merge key is the goods code, the store code and the branch code joined without a
    // separator, here G1300000220001.
    EXPECT_EQ(grid(0, kGoodsMergeKey), QStringLiteral("G1") + kFar + kBranch);
    EXPECT_EQ(grid(0, kGoodsBranch), kBranch);
    EXPECT_EQ(grid(0, kGoodsDeliveryAmount), QStringLiteral("12,000"));
    EXPECT_EQ(grid(0, kGoodsDistance), QStringLiteral("3"));
    EXPECT_EQ(window->Panel16->curRate->value(), 8000);
    EXPECT_TRUE(window->pnlGoods->cxedGoodsName->text().isEmpty());
    EXPECT_EQ(sender.count(kServiceCharge), 1) << "the goods price asks the store sums";

    window->record.LastSearchText.clear();
    search(QStringLiteral("찌개"));
    ASSERT_EQ(window->pnlGoods->cxVelmorGoods->rowCount(), 1);
    // The hit's sort text begins with 1 once its store has a line in the order, and the name cell
    // turns from white to yellow. The first search showed white because the grid was still empty.
    EXPECT_TRUE(listed(0, kHitOrder).startsWith(QLatin1Char('1'))) << "its store is in the order now";
    EXPECT_EQ(window->pnlGoods->cxVelmorGoods->item(0, kHitName)->background().color(), QColor(Qt::yellow));
}

// Lines merge when goods, store and branch agree: 2 and 3 pieces at 3000 become one line of 5 with
// a sale of 15000. Goods code "1" is exempt, so the same call made twice leaves two lines, and the
// grid ends with 1 + 1 + 2 = 4.
TEST_F(OrderGoods, EqualLinesMergeAndGoodsCodeOneAlwaysMakesANewLine) {
    window->pnlGoods->proc_GoodsAdd(item(QStringLiteral("G9"), kNear, 3000), 2, 1, QStringLiteral("1.0"));
    window->pnlGoods->proc_GoodsAdd(item(QStringLiteral("G9"), kNear, 3000), 3, 1, QStringLiteral("1.0"));
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1);
    EXPECT_EQ(grid(0, kGoodsQuantity), QStringLiteral("5"));
    EXPECT_EQ(grid(0, kGoodsSale), QStringLiteral("15000"));
    window->pnlGoods->proc_GoodsAdd(item(QStringLiteral("G9"), kFar, 3000), 1, 1, QStringLiteral("3.0"));
    EXPECT_EQ(window->pnlGoods->cxGrid2->rowCount(), 2) << "another store is another line";
    for (int i = 0; i < 2; ++i)
        window->pnlGoods->proc_GoodsAdd(item(QStringLiteral("1"), kNear, 1000), 1, 2, QStringLiteral("9999"));
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 4);
    EXPECT_EQ(grid(3, kGoodsNo), QStringLiteral("4"));
    EXPECT_EQ(grid(3, kGoodsUnitPrice), QStringLiteral("1500")) << "price kind 2 takes Price2";
    EXPECT_EQ(window->Panel16->curRate->value(), 15000 + 3000 + 1500 + 1500);
}

TEST_F(OrderGoods, ADoubleClickDeletesOnlyFromTheNamedColumnsAndRenumbers) {
    const struct {
        int column;
        bool deletes;
    } cases[] = {{kGoodsNo, true},        {kGoodsCategory, true},  {kGoodsPayment, true},
                 {kGoodsSale, true},      {kGoodsWait, true},      {kGoodsStore, true},
                 {kGoodsName, false},     {kGoodsUnitPrice, false}, {kGoodsQuantity, false},
                 {kGoodsCode, false},     {kGoodsDistance, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Emptying the grid this way leaves the old goods price standing, 2000 after a case that
        // deleted. The three adds must still end at 3000 and not 5000, so the price has to be
        // summed from the lines present.
        window->pnlGoods->cxGrid2->setRowCount(0);
        for (const char* code : {"A", "B", "C"})
            window->pnlGoods->proc_GoodsAdd(item(QString::fromLatin1(code), kNear, 1000), 1, 1, QStringLiteral("1.0"));
        // The middle line is the one clicked. If it goes, C moves up into row 1 and must be
        // renumbered from 3 to 2; if it stays, B keeps number 2.
        window->pnlGoods->cxGridGoodsCellDblClick(1, c.column);
        ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), c.deletes ? 2 : 3);
        EXPECT_EQ(grid(1, kGoodsNo), QStringLiteral("2"));
        EXPECT_EQ(grid(1, kGoodsCode), QString::fromLatin1(c.deletes ? "C" : "B"));
        EXPECT_EQ(window->Panel16->curRate->value(), c.deletes ? 2000 : 3000);
    }
}

TEST_F(OrderGoods, AZeroPricedLineStillRefreshesTheStoreSums) {
    search(QStringLiteral("무료"));
    ASSERT_EQ(window->pnlGoods->cxVelmorGoods->rowCount(), 1);
    window->pnlGoods->cxVelmorGoods->setCurrentCell(0, 0);
    window->pnlGoods->cxButton4->click();
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1);
    EXPECT_EQ(window->Panel16->curRate->value(), 0) << "the goods price did not change";
    EXPECT_EQ(sender.count(kServiceCharge), 1);
    // The first value of the request pairs a store's goods sum with its code, each followed by a
    // comma: "0,3000001,". A store whose goods cost nothing is still listed.
    EXPECT_EQ(requestValues(sender.requests.last()).value(0), QStringLiteral("0,") + kNear + QLatin1Char(','));

    window->pnlGoods->cxGridGoodsCellDblClick(0, kGoodsUnitPrice);
    EXPECT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1);
    EXPECT_EQ(sender.count(kServiceCharge), 2) << "a double click on a zero-sale line, even one that deletes nothing";
    window->pnlGoods->proc_GoodsAdd(item(QStringLiteral("X"), kFar, 1000), 1, 1, QStringLiteral("3.0"));
    EXPECT_EQ(sender.count(kServiceCharge), 3) << "the goods price changed";
    // Deleting the free goods leaves the price at 1000, so a change of price cannot be what
    // triggers this fourth request. It is needed because kNear has left the order, and the values
    // now name kFar alone.
    window->pnlGoods->cxGridGoodsCellDblClick(0, kGoodsSale);
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1);
    EXPECT_EQ(window->Panel16->curRate->value(), 1000);
    EXPECT_EQ(sender.count(kServiceCharge), 4);
    EXPECT_EQ(requestValues(sender.requests.last()).value(0), QStringLiteral("1000,") + kFar + QLatin1Char(','));
}

TEST_F(OrderGoods, TheFreeLineAndTheSearchPanelsKeys) {
    search(QStringLiteral("김치"));
    ASSERT_FALSE(window->pnlGoods->pnl_Goods->isHidden());
    // Adds a line that comes from no store's goods. Its store columns can only be filled later,
    // from another line of the order.
    window->pnlGoods->cxButton5->click();
    EXPECT_TRUE(window->pnlGoods->pnl_Goods->isHidden());
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1);
    EXPECT_EQ(grid(0, kGoodsName), QStringLiteral("임의"));
    EXPECT_EQ(grid(0, kGoodsCategory), QStringLiteral("미등록"));
    EXPECT_EQ(grid(0, kGoodsQuantity), QStringLiteral("1"));
    EXPECT_EQ(grid(0, kGoodsBuyPrice), QStringLiteral("1"));

    window->record.LastSearchText.clear();
    search(QStringLiteral("볶음"));
    ASSERT_EQ(window->pnlGoods->cxVelmorGoods->rowCount(), 1);
    QTest::keyClick(window->pnlGoods->cxedGoodsName, Qt::Key_Down);
    EXPECT_EQ(window->pnlGoods->cxTextEdit2->text(), QStringLiteral("김치볶음밥"));
    EXPECT_EQ(window->pnlGoods->cxCurrencyEdit4->value(), 7000);
    // The amount follows the quantity at once: 3 times 7000 is 21000. Return in the quantity box
    // then adds the line with that quantity.
    window->pnlGoods->cxCurrencyEdit3->setValue(3);
    EXPECT_EQ(window->pnlGoods->cxCurrencyEdit4->value(), 21000);
    QTest::keyClick(window->pnlGoods->cxCurrencyEdit3, Qt::Key_Return);
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 2);
    EXPECT_EQ(grid(1, kGoodsQuantity), QStringLiteral("3"));
    // Run only after the second line has brought a store into the order, since the free line takes
    // its store and distance from there. The deliverable amount is not carried over and stays
    // empty.
    window->Panel16->proc_StoreColumnsFill();
    EXPECT_EQ(grid(0, kGoodsStoreCode), kNear) << "the free line goes with the order's store";
    EXPECT_EQ(grid(0, kGoodsStore), grid(1, kGoodsStore));
    EXPECT_EQ(grid(0, kGoodsDistance), QStringLiteral("1"));
    EXPECT_EQ(grid(0, kGoodsDeliveryAmount), QString());

    window->record.LastSearchText.clear();
    search(QStringLiteral("찌개"));
    ASSERT_FALSE(window->pnlGoods->pnl_Goods->isHidden());
    QTest::keyClick(window->pnlGoods->cxVelmorGoods, Qt::Key_Escape);
    EXPECT_TRUE(window->pnlGoods->pnl_Goods->isHidden());
    EXPECT_EQ(window->pnlGoods->cxVelmorGoods->rowCount(), 0);

    // Escape has just emptied the list, so no goods are selected and the button answers with the
    // message that nothing was chosen.
    window->pnlGoods->btnSellStop->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("선택하신 상품이 없습니다.")));
}

} // namespace
