// 오더취소+추가접수 through the real program against the demo server: the order cancelled, the new
// order the board opens on it is storable as the cancelled one was, its goods with their
// store, and stores the same order (a 주문대행 and a 배달대행 one). A new order on a model
// whose goods are searched again never doubles the goods price.
#include "core/session/hosts.h"
#include "orders/board/board_popup.h"
#include "orders/board/counsel_popup.h"
#include "orders/board/tfrm_jon15.h"
#include "tests/support/desk_demo_test.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kOrderNumber = QStringLiteral("025550101"); // 강남지사's 주문대행 number
const QString kStore = QStringLiteral("3000001");         // 강남 한식당
const QString kCaller = QStringLiteral("01030100002");    // 이서연, whose address the store is near

class CancelCopyDemo : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (!HasFatalFailure())
            startDesk(QStringLiteral("counsel10"));
    }
    // A ring of the kind on its number, the caller looked up; the store's first goods taken.
    TfrmJON01* ringWithGoods(bool delivery) {
        if (!host<CallerIdBoardHost>()->ringFromServer(delivery ? storeTel(kStore) : kOrderNumber, kCaller))
            return nullptr;
        closePastOrders();
        TfrmJON01* window = current();
        if (delivery) {
            QLineEdit* tel = window->pnlCustomer->cxtCuTel2;
            tel->setFocus();
            QTest::keyClick(tel, Qt::Key_Return);
            closePastOrders();
        }
        return addStoreGoods(window, kStore, delivery) ? window : nullptr;
    }
    StoredOrder save(TfrmJON01* window) {
        const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns + QStringList{"cust_count"});
        EXPECT_FALSE(stored.isEmpty()) << "one order stored: " << boxes.shownText().toStdString();
        return stored;
    }
    // The order selected on the board, as a right click selects it.
    static bool select(const QString& orderNo) {
        frm_JON03->rb_SearchClick();
        BoardModel* model = frm_JON03->boardModel;
        const int row = model->rowOfOrder(orderNo);
        if (row < 0)
            return false;
        frm_JON03->sg_counsel->setCurrentIndex(model->index(row, 0));
        frm_JON03->proc_Order_Set(row);
        return true;
    }
};

TEST_F(CancelCopyDemo, TheNewOrderOnACancelledOneStoresAsTheCancelledOneWas) {
    for (const bool delivery : {false, true}) {
        SCOPED_TRACE(delivery ? "배달대행" : "주문대행");
        TfrmJON01* window = ringWithGoods(delivery);
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        const QStringList lines = shownGoodsLines(window);
        const StoredOrder original = save(window);
        ASSERT_FALSE(original.isEmpty());
        const QString orderNo = lastOrderNo();

        ASSERT_TRUE(select(orderNo)) << orderNo.toStdString() << " is on the board";
        frm_JON03->popup().pm_Counsel->N19->trigger();
        ASSERT_TRUE(frm_JON15 && frm_JON15->isVisible());
        boxes.clear();
        frm_JON15->proc_CancelOrder();
        ASSERT_EQ(db.scalar(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), {orderNo}),
                  QStringLiteral("9"));
        TfrmJON01* copy = current();
        ASSERT_TRUE(copy && copy->windowTitle().startsWith(QStringLiteral("신규-"))) << boxes.shownText().toStdString();
        EXPECT_EQ(shownGoodsLines(copy).join(QStringLiteral("; ")).toStdString(), lines.join(QStringLiteral("; ")).toStdString())
            << "the new order shows the cancelled order's goods with their store";
        closePastOrders();
        const StoredOrder stored = save(copy);
        EXPECT_EQ(storedDifferences(original, stored).toStdString(), "");
    }
}

// 추가접수 of a 주문대행 order shows none of its goods, only the line of its goods price; the
// goods searched again take the place of that line: the price is the goods', once.
TEST_F(CancelCopyDemo, GoodsTakenAgainInANewOrderOnAModelAreCountedOnce) {
    TfrmJON01* window = ringWithGoods(false);
    ASSERT_TRUE(window) << boxes.shownText().toStdString();
    const QStringList lines = shownGoodsLines(window);
    const StoredOrder original = save(window);
    ASSERT_FALSE(original.isEmpty());
    ASSERT_TRUE(select(lastOrderNo()));
    frm_JON03->pm_Add_InsertClick();
    TfrmJON01* more = current();
    ASSERT_TRUE(more && more->windowTitle().startsWith(QStringLiteral("신규-"))) << boxes.shownText().toStdString();
    closePastOrders();
    ASSERT_TRUE(addStoreGoods(more, kStore, false));
    EXPECT_EQ(shownGoodsLines(more).join(QStringLiteral("; ")).toStdString(), lines.join(QStringLiteral("; ")).toStdString());
    EXPECT_EQ(more->Panel16->curRate->value(), original.value(QStringLiteral("order.goods_amt")).toDouble());
    const StoredOrder stored = save(more);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.value(QStringLiteral("order.goods_amt")).toStdString(),
              original.value(QStringLiteral("order.goods_amt")).toStdString());
    EXPECT_FALSE(stored.contains(QStringLiteral("goods1.goods_name"))) << "one goods line, no 임의상품 beside it";
}

} // namespace
