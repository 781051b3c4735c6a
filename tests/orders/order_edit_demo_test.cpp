// An order of the board opened in an order window against the demo server: the double click
// into "수정" under the edit lock with its fields by layout and its goods, the update by F7 and
// the release on exit, the refused load of a locked order, "추가접수" as a new order, and the
// service-kind change with its refusals.
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "orders/reception/order_record.h"
#include "tests/support/order_edit_demo.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using OrderEditDemo = OrderEditDemoTest;

// The "Done when" walk: open by double click, the fields by layout "002", F7 stores the change
// under the lock, and the exit (after the save) leaves no lock behind.
TEST_F(OrderEditDemo, ADoubleClickEditsADeliveryOrderUnderTheLockAndF7StoresIt) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QStringLiteral("branch30"));
    EXPECT_TRUE(window->cxRadioButton2->isChecked());
    EXPECT_EQ(window->cxtCuTel->text(), orderColumn(orderNo, loadedColumn(loaded::kStoreTel)))
        << "the store's number";
    EXPECT_EQ(window->cxtCuTel2->text(), orderColumn(orderNo, loadedColumn(loaded::kTel))) << "the customer's";
    EXPECT_EQ(window->cboStoreCode->currentText(), orderColumn(orderNo, loadedColumn(loaded::kStCode)));
    EXPECT_EQ(window->cxtJoinNum->text(), orderNo);
    EXPECT_EQ(board->loadedOrderField(g_CurOrderWin, loaded::kOrderNo), orderNo);
    EXPECT_EQ(window->cxGrid2->rowCount(), goodsLines(orderNo));
    EXPECT_EQ(qint64(window->curRate->value()), orderColumn(orderNo, loadedColumn(loaded::kGoodsAmount)).toLongLong())
        << "the goods load writes the loaded amounts back";
    EXPECT_FALSE(window->lblEndAreaName->text().trimmed().isEmpty());

    window->meoBigo->setPlainText(QStringLiteral("문 앞에 두세요"));
    window->proc_FunctionKey(kVkF7);
    settle();
    EXPECT_EQ(orderColumn(orderNo, loadedColumn(loaded::kMemo)), QStringLiteral("문 앞에 두세요"))
        << boxes.shownText().toStdString();
    EXPECT_TRUE(window->windowTitle().isEmpty()) << "the save closes the window";
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString()) << "and its exit releases the lock";
}

TEST_F(OrderEditDemo, AStoreUserSeesItsOrderUnderItsOwnLayoutAndEmptyMinutesTakeTheirDefaults) {
    open(QStringLiteral("store20"));
    // The store's delivery-agency order of today, selected as the board's selection does.
    const DbRows found = session.query(QStringLiteral(
        "SELECT o.order_no, o.status, o.accept_at FROM orders o JOIN user_stores u ON u.st_code = o.agency_st_code "
        "WHERE u.user_id = 'store20' AND o.kind = '2' ORDER BY o.accept_at DESC LIMIT 1"));
    ASSERT_FALSE(found.isEmpty());
    const QString orderNo = found.first().at(0);
    g_OrderInfo.OrderNo = orderNo;
    g_OrderInfo.Status = found.first().at(1);
    g_OrderInfo.FirstOrderTime = found.first().at(2);
    setOrderColumn(orderNo, loadedColumn(loaded::kAutoCancel), QString());
    setOrderColumn(orderNo, loadedColumn(loaded::kCook), QString());
    board->AcceptFromCreate(orderNo, 2, kEdit, 0);
    TfrmJON01* window = board->OrderWin[size_t(g_CurOrderWin)];
    ASSERT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    const QString customer = orderColumn(orderNo, loadedColumn(loaded::kTel));
    EXPECT_TRUE(window->cxRadioButton5->isChecked());
    EXPECT_EQ(window->cxtCuTel->text(), customer);
    EXPECT_EQ(window->cxtCallTelNum->text(), customer);
    EXPECT_EQ(window->cboStoreCode->currentText(), orderColumn(orderNo, loadedColumn(loaded::kStCode)));
    EXPECT_EQ(window->cboDeliveryAutoCancleTm->currentText(), QStringLiteral("20"));
    EXPECT_EQ(window->cboCookTm->currentText(), QStringLiteral("10"));
    window->btnCmdExitClick();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString());
}

TEST_F(OrderEditDemo, ALockedOrderIsRefusedAndItsWindowCloses) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    setOrderColumn(orderNo, QStringLiteral("lock_holder"), QStringLiteral("branch31"));
    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    const auto refusal = std::find_if(boxes.shown().begin(), boxes.shown().end(), [](const ShownBox& box) {
        return box.message.contains(QStringLiteral("수정중"));
    });
    ASSERT_NE(refusal, boxes.shown().end()) << boxes.shownText().toStdString();
    EXPECT_TRUE(refusal->message.endsWith(QStringLiteral("\r\n")));
    settle();
    EXPECT_TRUE(window->windowTitle().isEmpty()) << "closed 80 ms later";
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QStringLiteral("branch31"))
        << "another user's lock is not touched";
}

// The release follows the window's own order, not what the board selects meanwhile.
TEST_F(OrderEditDemo, TheExitReleasesTheLockWhateverTheBoardSelectsMeanwhile) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QStringLiteral("branch30"));
    g_OrderInfo.FirstOrderTime = QStringLiteral("2001-01-01 10:00:00"); // an old order selected now
    window->btnCmdExitClick();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString());
}

TEST_F(OrderEditDemo, AMalformedLoadSaysSoInsteadOfLeavingAnEmptyWindow) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_GE(row, 0);
    session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', ?)"),
                {kOrderLoadProc + QStringLiteral(" malformed-page 1")});
    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(boxes.sawMessage(kMalformedReply)) << boxes.shownText().toStdString();
    EXPECT_TRUE(window->pnlJonMain->isEnabled());
}

TEST_F(OrderEditDemo, AModelOrderShowsNoGoodsAndTakesNoLock) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QString(), QString(), true);
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    board->proc_Order_Set(row);
    board->pm_Add_InsertClick();
    TfrmJON01* window = board->OrderWin[size_t(g_CurOrderWin)];
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("신규-"))) << window->windowTitle().toStdString();
    EXPECT_EQ(window->cxGrid2->rowCount(), 0);
    EXPECT_TRUE(window->btnCmdUpdSave->isHidden());
    EXPECT_EQ(board->loadedOrderField(g_CurOrderWin, loaded::kOrderNo), QString());
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString());
    EXPECT_EQ(window->cxtCuTel2->text(), orderColumn(orderNo, loadedColumn(loaded::kTel)));
}

TEST_F(OrderEditDemo, AnOwnDeliveryOrderIsAcceptedAgain) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    setOrderColumn(orderNo, QStringLiteral("status"), QStringLiteral("18"));
    board->rb_SearchClick();
    TfrmJON01* window = doubleClick(board->boardModel->rowOfRecord(board->boardModel->visibleIndexOf(orderNo)));
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->btnChangeDelive->isHidden());
    window->btnChangeDelive->click();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("status")), QStringLiteral("11")) << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("kind")), QStringLiteral("2"));
    EXPECT_TRUE(window->windowTitle().isEmpty()) << "the status change closes the window";
}

} // namespace
