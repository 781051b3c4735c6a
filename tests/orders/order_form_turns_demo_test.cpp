// Turns of the order form a desk's shift meets, through the real program against the demo
// server: the keys back in an opened order after a store is picked in 가맹점조회 (so that F7
// saves at once), a destination the map does not hold leaving no fee of the place before it,
// and the goods grid of a new order starting at its left edge whatever the last order scrolled.
#include "core/session/hosts.h"
#include "orders/reception/tfrm_jon019.h"
#include "tests/support/desk_demo_test.h"
#include "tests/support/order_typing.h"
#include "tests/support/store_lookup_pick.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kCaller = QStringLiteral("01030100004");
const QString kStore = QStringLiteral("3000001"); // 강남 한식당

class OrderFormTurnsDemo : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (!HasFatalFailure())
            startDesk(QStringLiteral("counsel10"));
    }
    TfrmJON01* ring() { return ringOnStore(kStore, kCaller); }
};

// 수정 of a delivery order, 가   맹   점 and Enter on the order's own store in 가맹점조회: the keys
// are in the form again, where F7 saves the order and the tab closes.
TEST_F(OrderFormTurnsDemo, AfterAStorePickedByEnterInAnOpenedOrderF7Saves) {
    TfrmJON01* window = ring();
    ASSERT_TRUE(window) << boxes.shownText().toStdString();
    ASSERT_FALSE(saveNew(window, kVkF9, kOwnColumns).isEmpty()) << boxes.shownText().toStdString();
    window = openFromBoard(lastOrderNo());
    ASSERT_TRUE(window && window->windowTitle() == QStringLiteral("수정")) << boxes.shownText().toStdString();
    window->cxButton13->click();
    ASSERT_TRUE(frmJON019 && frmJON019->isVisible());
    const int record = storeLookupRecord(kStore);
    ASSERT_GE(record, 0);
    pickStoreLookupRecord(record, true);
    QCoreApplication::processEvents();
    QWidget* keys = QApplication::focusWidget();
    ASSERT_TRUE(keys && window->isAncestorOf(keys)) << "the keys are in " << (keys ? keys->objectName().toStdString() : "nothing");
    boxes.clear();
    QTest::keyClick(keys, Qt::Key_F7);
    closeAfterSave(window);
    EXPECT_EQ(frm_JON03->cxTabControl1->count(), 0) << "F7 saved nothing: " << boxes.shownText().toStdString();
}

// A delivery priced for the caller's address, then a place typed that the map does not hold:
// the form shows no destination, and no fee or distance of the place before it.
TEST_F(OrderFormTurnsDemo, APlaceTheMapLacksLeavesNoFeeOfTheLastPlace) {
    TfrmJON01* window = ring();
    ASSERT_TRUE(window) << boxes.shownText().toStdString();
    ASSERT_GT(window->Panel16->cxDelivery->value(), 0) << "the caller's address was priced";
    QLineEdit* detail = window->pnlDelivery->cxedDeatil;
    detail->clear();
    typeInOrder(window, detail, QStringLiteral("없는빌딩"));
    QTest::keyClick(detail, Qt::Key_Return);
    ASSERT_TRUE(window->pnlDelivery->cxtEndXval->text().isEmpty()) << "the map holds no such place";
    EXPECT_EQ(window->Panel16->cxDelivery->value(), 0);
    EXPECT_EQ(window->Panel16->curKm->value(), 0);
}

// The goods grid scrolled to its right edge in one order; the next order in the same window
// starts at the grid's left edge.
TEST_F(OrderFormTurnsDemo, ANewOrdersGoodsGridStartsAtItsLeftEdge) {
    TfrmJON01* window = ring();
    ASSERT_TRUE(window) << boxes.shownText().toStdString();
    ASSERT_TRUE(addStoreGoods(window, kStore, true));
    QScrollBar* across = window->pnlGoods->cxGrid2->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the grid is wider than the form";
    across->setValue(across->maximum());
    window->proc_FunctionKey(119); // 종료(F8)
    TfrmJON01* next = ring();
    ASSERT_EQ(next, window) << "the slot's window takes the next order";
    EXPECT_EQ(next->pnlGoods->cxGrid2->horizontalScrollBar()->value(), 0);
}

} // namespace
