// The board after a save, through the real program against the demo server: a ring narrows the
// board to its caller's orders (고객전화), and an order stored afterwards for another customer,
// by 접수, is in the list with the keys on its row, whether the ring's tab was closed by 종료
// or still stands. The ring's own order keeps the board narrowed to its caller.
#include "core/session/hosts.h"
#include "orders/board/board_filter_bar.h"
#include "orders/board/board_view.h"
#include "tests/support/desk_demo_test.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kOrderNumber = QStringLiteral("025550101"); // 강남지사's 주문대행 number
const QString kStore = QStringLiteral("3000001");         // 강남 한식당
const QString kRingCaller = QStringLiteral("01030100002"); // 이서연
const QString kOtherCaller = QStringLiteral("01030100006"); // 강서준
constexpr int kVkF8 = 119;

class BoardAfterSaveDemo : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (!HasFatalFailure())
            startDesk(QStringLiteral("counsel10"));
    }
    static TfrmJON01* ring(const QString& caller) {
        if (!host<CallerIdBoardHost>()->ringFromServer(kOrderNumber, caller))
            return nullptr;
        closePastOrders();
        return current();
    }
    // 접수 of a 주문대행 order: the customer's number looked up, the store's first goods taken.
    static TfrmJON01* accept(const QString& caller) {
        const int before = frm_JON03->cxTabControl1->count();
        frm_JON03->rb_AcceptClick();
        if (frm_JON03->cxTabControl1->count() == before)
            return nullptr;
        TfrmJON01* window = current();
        window->pnlServiceKind->radio(1)->click();
        QLineEdit* tel = window->pnlCustomer->cxtCuTel;
        tel->setFocus();
        QTest::keyClicks(tel, caller);
        QTest::keyClick(tel, Qt::Key_Return);
        closePastOrders();
        return addStoreGoods(window, kStore, false) ? window : nullptr;
    }
    QString saveByF9(TfrmJON01* window) {
        const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns);
        EXPECT_FALSE(stored.isEmpty()) << "one order stored: " << boxes.shownText().toStdString();
        return lastOrderNo();
    }
    // The order of the list's current row.
    static QString orderWithTheKeys() {
        return frm_JON03->boardModel->cell(frm_JON03->sg_counsel->currentIndex().row(), QStringLiteral("접수번호"));
    }
};

TEST_F(BoardAfterSaveDemo, TheOrderJustStoredIsListedWithTheKeysOnIt) {
    const struct {
        const char* name;
        bool closeRing;       // the ring's tab closed by 종료 before the 접수
        bool ringsOwnOrder;   // the ring's own order is stored instead of a 접수
    } cases[] = {
        {"접수 after the ring's tab closed by 종료", true, false},
        {"접수 while the ring's tab stands", false, false},
        {"the ring's own order", false, true},
    };
    QLineEdit* phone = frm_JON03->filterBar->advEdtPart06;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmJON01* rung = ring(kRingCaller);
        ASSERT_TRUE(rung) << boxes.shownText().toStdString();
        ASSERT_EQ(phone->text(), kRingCaller) << "the ring narrows the board to its caller";
        if (c.closeRing)
            rung->proc_FunctionKey(kVkF8);
        TfrmJON01* window = c.ringsOwnOrder ? rung : accept(kOtherCaller);
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        if (c.ringsOwnOrder)
            ASSERT_TRUE(addStoreGoods(window, kStore, false));
        const QString orderNo = saveByF9(window);
        ASSERT_FALSE(orderNo.isEmpty());
        EXPECT_GE(frm_JON03->boardModel->rowOfOrder(orderNo), 0) << orderNo.toStdString() << " is not in the list";
        EXPECT_EQ(orderWithTheKeys().toStdString(), orderNo.toStdString());
        if (c.ringsOwnOrder)
            EXPECT_EQ(phone->text(), kRingCaller) << "the ring's own order keeps the board on its caller";
        while (frm_JON03->cxTabControl1->count() > 0)
            current()->proc_FunctionKey(kVkF8);
    }
}

} // namespace
