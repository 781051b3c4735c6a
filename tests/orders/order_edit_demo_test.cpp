// An order of the board opened in an order window against the demo server: the double click
// into "수정" under the edit lock with its fields by layout and its goods, the update by F7 and
// the release on exit, the refused load of a locked order, "추가접수" as a new order, and the
// service-kind change with its refusals.
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "orders/reception/customer_lookup.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon011.h"
#include "tests/orders/loaded_row.h"
#include "tests/support/order_edit_demo.h"
#include "tests/support/scripted_sender.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using OrderEditDemo = OrderEditDemoTest;

// The "Done when" walk: open by double click, the fields by layout "002", F7 (pressed at once,
// where the opening left the keys) stores the change under the lock, and the exit (after the
// save) leaves no lock behind.
TEST_F(OrderEditDemo, ADoubleClickEditsADeliveryOrderUnderTheLockAndF7StoresIt) {
    open(QStringLiteral("branch30"));
    // The row double-clicked holds the keys, as the desk's click gives them to it.
    board->show();
    QApplication::setActiveWindow(board->window());
    board->sg_counsel->setFocus();
    QString orderNo;
    TfrmJON01* window = editFirst("2", "1", orderNo);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QStringLiteral("branch30"));
    EXPECT_TRUE(window->pnlServiceKind->cxRadioButton2->isChecked());
    EXPECT_EQ(window->pnlCustomer->cxtCuTel->text(),
              orderColumn(orderNo, loadedColumn(loadedPlace(u"storeTel"))))
        << "the store's number";
    EXPECT_EQ(window->pnlCustomer->cxtCuTel2->text(),
              orderColumn(orderNo, loadedColumn(loadedPlace(u"custTel"))))
        << "the customer's";
    EXPECT_EQ(window->Panel1->cboStoreCode->currentText(),
              orderColumn(orderNo, loadedColumn(loadedPlace(u"stCode"))));
    EXPECT_EQ(window->pnlOrderInfoView->cxtJoinNum->text(), orderNo);
    EXPECT_EQ(board->orderTabs().OrderMod[size_t(board->orderTabs().g_CurOrderWin)].s1[loaded::kOrderNo], orderNo);
    EXPECT_EQ(window->draft.loaded().orderNo(), orderNo) << "the draft holds the order from its load";
    EXPECT_EQ(window->draft.loaded().field(u"stCode"),
              orderColumn(orderNo, loadedColumn(loadedPlace(u"stCode"))));
    EXPECT_EQ(window->pnlGoods->cxGrid2->rowCount(), goodsLines(orderNo));
    EXPECT_EQ(qint64(window->Panel16->curRate->value()),
              orderColumn(orderNo, loadedColumn(loadedPlace(u"goodsAmount"))).toLongLong())
        << "the goods load writes the loaded amounts back";
    EXPECT_FALSE(window->pnlDelivery->lblEndAreaName->text().trimmed().isEmpty());

    window->Panel12->meoBigo->setPlainText(QStringLiteral("문 앞에 두세요"));
    // The desk's next key comes after the window system's own events (an activation).
    QCoreApplication::processEvents();
    ASSERT_TRUE(QGuiApplication::focusWindow());
    const QWidget* keys = QApplication::focusWidget();
    EXPECT_TRUE(keys && window->isAncestorOf(keys))
        << "the keys are with " << (keys ? keys->objectName().toStdString() + " in " + keys->window()->objectName().toStdString() : "nobody");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F7);
    settle();
    EXPECT_EQ(orderColumn(orderNo, loadedColumn(loadedPlace(u"memo"))), QStringLiteral("문 앞에 두세요"))
        << boxes.shownText().toStdString();
    EXPECT_TRUE(window->windowTitle().isEmpty()) << "the save closes the window";
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString()) << "and its exit releases the lock";
}

// The 고객정보 popup of a 수정 window shows what the lookup of the order's customer returns,
// within the order's branch and store, as the popup of a ring does: the balance and the
// member line among the rest.
TEST_F(OrderEditDemo, TheEditsCustomerPopupShowsWhatTheLookupOfItsCustomerReturns) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    const QString custTel = orderColumn(orderNo, loadedColumn(loadedPlace(u"custTel")));
    session.run(QStringLiteral("UPDATE customers SET mileage = '2500', member_yn = 'Y', member_no = 'M101005', "
                               "recommender_tel = '01055501234' WHERE tel1 = ?"),
                {custTel});
    ProcCall lookup = customerLookupCall(custTel, g_UserInfo.HdCode,
                                         orderColumn(orderNo, loadedColumn(loadedPlace(u"brCode"))),
                                         orderColumn(orderNo, loadedColumn(loadedPlace(u"stCode"))),
                                         QStringLiteral("2"));
    const CustomerFound expected = readCustomerRow(RunProc(lookup));
    ASSERT_EQ(expected.mileage, QStringLiteral("2,500")) << "the order's customer is found in its branch";
    ASSERT_TRUE(expected.memberLabel.startsWith(QStringLiteral("회원(ID:M101005"))) << expected.memberLabel.toStdString();

    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    window->btnCuInfoClick();
    const TfrmJON011* popup = window->customerPopup;
    ASSERT_TRUE(popup && popup->isVisible());
    EXPECT_EQ(popup->lblCuMile->text(), expected.mileage);
    EXPECT_EQ(popup->LabelJoinYN->text(), expected.memberLabel);
    EXPECT_EQ(popup->edtCuName->text(), expected.name);
    EXPECT_EQ(popup->lblCuCntTotal->text(), expected.countsText());
    EXPECT_EQ(window->record.CustNo, expected.custNo);
    EXPECT_TRUE(popup->cxBtnMileList->isEnabled()) << "a registered customer's history";
}

// The order keeps the fee total the save sent: the fee and the goods surcharge together. The
// edit shows the fee alone, so a save without a change stores the same total, not the surcharge
// added once more.
TEST_F(OrderEditDemo, AnEditSavedUnchangedKeepsTheDeliveryFeeTotal) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    session.run(QStringLiteral("UPDATE orders SET agency_fee = '4000', goods_surcharge = '1000' WHERE order_no = ?"),
                {orderNo});
    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    EXPECT_EQ(window->Panel16->cxDelivery->value(), 3000.0) << "the total less the surcharge";
    const qint64 surcharge = qint64(window->Panel16->edtDeliveryAddGoods->value());

    window->proc_FunctionKey(kVkF7);
    settle();
    EXPECT_TRUE(window->windowTitle().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("agency_fee")).toLongLong(), 3000 + surcharge);
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("goods_surcharge")).toLongLong(), surcharge);
}

// A store user adds goods to its order already delivered, whose save keeps the fees it was taken
// with: the form shows the goods surcharge the order keeps (1,000, its band below 10,000), not the
// band of the new total (500), and the surcharge and fee total stored are the ones shown.
TEST_F(OrderEditDemo, AStoreUsersDeliveredOrderShowsTheSurchargeItsSaveKeeps) {
    open(QStringLiteral("store20"));
    int row = rowOf(QStringLiteral("2"), QString());
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    const QString store = orderColumn(orderNo, QStringLiteral("agency_st_code"));
    ASSERT_EQ(session.query(QStringLiteral("SELECT fixed_amount FROM surcharge_bands WHERE st_code = ? AND "
                                           "CAST(lower_amount AS INTEGER) <= 15000 AND CAST(upper_amount AS INTEGER) "
                                           ">= 15000"),
                            {store})
                  .value(0)
                  .value(0),
              QStringLiteral("500"))
        << "the band of the total the goods make";
    session.run(QStringLiteral("DELETE FROM order_goods WHERE order_no = ?"), {orderNo});
    for (const auto& [column, value] : {std::pair{"status", "3"}, {"goods_amt", "5000"}, {"service_fee", "0"},
                                        {"agency_fee", "4000"}, {"goods_surcharge", "1000"}, {"cash_amt", "0"},
                                        {"card_amt", "0"}, {"mileage_amt", "0"}, {"card_approval", ""}})
        setOrderColumn(orderNo, QString::fromLatin1(column), QString::fromLatin1(value));
    board->rb_SearchClick();
    row = rowOfOrder(orderNo);
    ASSERT_GE(row, 0) << "the board shows the delivered order";
    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    OrderFeesRegion& fees = *window->Panel16;
    EXPECT_EQ(fees.edtDeliveryAddGoods->value(), 1000.0);
    int goods = -1;
    for (int r = 0; r < g_GoodsListA().count() && goods < 0; ++r)
        if (g_GoodsListA().at(r).StCode() == store && g_GoodsListA().at(r).Price() >= 5000 &&
            g_GoodsListA().at(r).Price() < 10000)
            goods = r;
    ASSERT_GE(goods, 0);
    window->pnlGoods->proc_GoodsAdd(g_GoodsListA().at(goods), 1, 2, QStringLiteral("1"));
    window->pnlGoods->proc_GoodsAdd(g_GoodsListA().at(goods), 1, 2, QStringLiteral("1"));
    ASSERT_GE(fees.cxTotSum->value(), 10000.0) << "the goods added make a total of the next band";
    EXPECT_EQ(fees.edtDeliveryAddGoods->value(), 1000.0) << "the surcharge shown is not the one stored";
    const qint64 shownSurcharge = qRound64(fees.edtDeliveryAddGoods->value());
    const qint64 shownTotal = qRound64(fees.edtDeliveryTotal->value());
    window->proc_FunctionKey(kVkF7);
    settle();
    ASSERT_TRUE(window->windowTitle().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("goods_surcharge")).toLongLong(), shownSurcharge);
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("agency_fee")).toLongLong(), shownTotal);
}

// The stored columns of the order that its loaded row carries and the edit shows, by name,
// and its goods lines. The start of an order-agency or delivery-agency order is its store's,
// taken anew by every save; the columns the save derives (distance, marks) are left out too.
QMap<QString, QString> storedOrder(const DemoSession& session, const QString& orderNo, bool quickService) {
    QStringList columns = {"kind",         "status",        "cust_serial",  "cust_tel1",   "cust_tel2",
                           "cust_name",    "cust_kind",     "cust_grade",   "ord_br_code", "agency_st_code",
                           "remark",       "reserve_yn",    "reserve_at",   "goods_amt",   "service_fee",
                           "card_amt",      "mileage_amt",  "auto_cancel_min", "cook_min",
                           "rider_memo",   "multi_calls",   "start_memo",   "rider_pay_kind",  "accept_at",
                           "dest9"};
    // A seeded quick-service order is paid on its fee total, which the window splits anew; a
    // seeded delivery order's fee holds no goods surcharge, which the window takes from the
    // store's bands (an edit's fee total is tested on its own).
    if (quickService)
        columns << "agency_fee";
    else
        columns << "cash_amt" << "credit_amt";
    for (const char* part : {"1", "2", "3", "4", "5", "6", "7", "8", "_x", "_y"}) {
        columns.append(QStringLiteral("dest") + QLatin1String(part));
        if (quickService)
            columns.append(QStringLiteral("start") + QLatin1String(part));
    }
    QMap<QString, QString> stored;
    for (const QString& name : columns)
        stored[name] =
            session.query(QStringLiteral("SELECT %1 FROM orders WHERE order_no = ?").arg(name), {orderNo}).value(0).value(0);
    QStringList goods;
    for (const QStringList& line : session.query(
             QStringLiteral("SELECT st_code, goods_code, barcode, unit_price, quantity, goods_name FROM order_goods "
                            "WHERE order_no = ? ORDER BY line_no"),
             {orderNo}))
        goods.append(line.join(QLatin1Char('/')));
    stored[QStringLiteral("(goods)")] = goods.join(QLatin1Char(';'));
    return stored;
}

// An edit saved without a change stores the order as it was, whatever the customer lookup of
// the display finds under the order's number: another name and grade, or no customer at all.
struct EditedKind {
    const char* user;
    const char* kind;
};
class UnchangedEditOfAnotherCustomerName : public OrderEditDemoTest, public ::testing::WithParamInterface<EditedKind> {};

TEST_P(UnchangedEditOfAnotherCustomerName, LeavesEveryStoredColumnAsItWas) {
    open(QString::fromLatin1(GetParam().user));
    const bool quick = QLatin1String(GetParam().kind) == QLatin1String("3");
    const int seeded = rowOf(QString::fromLatin1(GetParam().kind), QString(), QString(), !quick);
    ASSERT_GE(seeded, 0);
    const QString orderNo = orderAt(seeded);
    // An accepted order, whose customer the order keeps unlike the customer record of its number.
    setOrderColumn(orderNo, QStringLiteral("status"), QStringLiteral("1"));
    setOrderColumn(orderNo, QStringLiteral("cust_name"), QStringLiteral("김민준"));
    setOrderColumn(orderNo, QStringLiteral("cust_grade"), QStringLiteral("02"));
    setOrderColumn(orderNo, QStringLiteral("cust_kind"), QStringLiteral("02"));
    // What the save of this kind always sends, where the seeded order holds something else: no
    // reservation gone by, no second number beside a delivery order's customer (the save moves
    // it into the first), no minutes for quick service.
    setOrderColumn(orderNo, QStringLiteral("reserve_yn"), QStringLiteral("N"));
    setOrderColumn(orderNo, QStringLiteral("reserve_at"), QString());
    if (quick) {
        setOrderColumn(orderNo, QStringLiteral("auto_cancel_min"), QStringLiteral("0"));
        setOrderColumn(orderNo, QStringLiteral("cook_min"), QStringLiteral("0"));
    } else {
        setOrderColumn(orderNo, QStringLiteral("cust_tel2"), QString());
    }
    board->rb_SearchClick();
    const int row = rowOfOrder(orderNo);
    ASSERT_GE(row, 0);
    const QMap<QString, QString> before = storedOrder(session, orderNo, quick);

    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    window->proc_FunctionKey(kVkF7);
    settle();
    ASSERT_TRUE(window->windowTitle().isEmpty()) << boxes.shownText().toStdString();
    const QMap<QString, QString> after = storedOrder(session, orderNo, quick);
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachServiceKind, UnchangedEditOfAnotherCustomerName,
                         ::testing::Values(EditedKind{"branch30", "2"}, EditedKind{"branch30", "3"},
                                           EditedKind{"store20", "2"}),
                         [](const ::testing::TestParamInfo<EditedKind>& info) {
                             return std::string(info.param.user) + "Kind" + info.param.kind;
                         });

TEST_F(OrderEditDemo, AStoreUserSeesItsOrderUnderItsOwnLayoutAndEmptyMinutesTakeTheirDefaults) {
    open(QStringLiteral("store20"));
    const int row = rowOf(QStringLiteral("2"), QString());
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    setOrderColumn(orderNo, loadedColumn(loadedPlace(u"autoCancelMinutes")), QString());
    setOrderColumn(orderNo, loadedColumn(loadedPlace(u"cookMinutes")), QString());
    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    const QString customer = orderColumn(orderNo, loadedColumn(loadedPlace(u"custTel")));
    EXPECT_TRUE(window->pnlServiceKind->cxRadioButton5->isChecked());
    EXPECT_EQ(window->pnlCustomer->cxtCuTel->text(), customer);
    EXPECT_EQ(window->pnlCustomer->cxtCallTelNum->text(), customer);
    EXPECT_EQ(window->Panel1->cboStoreCode->currentText(),
              orderColumn(orderNo, loadedColumn(loadedPlace(u"stCode"))));
    EXPECT_EQ(window->Panel16->cboDeliveryAutoCancleTm->currentText(), QStringLiteral("20"));
    EXPECT_EQ(window->Panel16->cboCookTm->currentText(), QStringLiteral("10"));
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QStringLiteral("store20"));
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
    QString orderNo;
    TfrmJON01* window = editFirst("2", "1", orderNo);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QStringLiteral("branch30"));
    g_OrderInfo.FirstOrderTime = QStringLiteral("2001-01-01 10:00:00"); // an old order selected now
    window->btnCmdExitClick();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString());
}

// The day of an edit follows the order's full acceptance time and the 09:00 rule: at 08:59 of
// the next morning the order is still the day's and is edited under the lock; from 09:00 it
// belongs to an earlier day, is shown without the lock and without the update, and its exit
// releases nothing.
TEST_F(OrderEditDemo, TheNineOClockRuleDecidesTheLockTheUpdateAndTheRelease) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    const QDateTime accepted =
        QDateTime::fromString(boardValue(row, "오리지날접수시간"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(accepted.isValid());
    const QDate nextMorning = accepted.addSecs(-9 * 3600).date().addDays(1);

    Clock::setFixed(QDateTime(nextMorning, QTime(8, 59)));
    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    EXPECT_EQ(tagOf(window->pnlOrderInfoView->cxtJoinNum), 1);
    EXPECT_TRUE(window->pnlBtnBottom->btnCmdUpdSave->isEnabled());
    EXPECT_EQ(window->draft.header().openingState, QStringLiteral("수정")) << "the board's opening goes to the draft";
    EXPECT_EQ(window->pnlBtnBottom->btnCmdUpdSave->toolTip(), QStringLiteral("수정"));
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QStringLiteral("branch30"));
    window->btnCmdExitClick();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString());

    Clock::setFixed(QDateTime(nextMorning, QTime(9, 0)));
    // Held by this user so that a release, were one sent, would show.
    setOrderColumn(orderNo, QStringLiteral("lock_holder"), QStringLiteral("branch30"));
    window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    EXPECT_EQ(tagOf(window->pnlOrderInfoView->cxtJoinNum), 2);
    EXPECT_EQ(tagOf(window->pnlBtnBottom->btnCmdUpdSave), 99);
    EXPECT_FALSE(window->pnlBtnBottom->btnCmdUpdSave->isEnabled());
    EXPECT_EQ(window->pnlOrderInfoView->cxtJoinNum->text(), orderNo);
    EXPECT_EQ(board->orderTabs().OrderMod[size_t(board->orderTabs().g_CurOrderWin)].s1[loaded::kOrderNo], orderNo) << "the order is still shown";
    window->btnCmdExitClick();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QStringLiteral("branch30"));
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

// The copy carries the store's number where the desk types the caller's and the customer's
// beside it; the save stores a new order of them and leaves the model as it was.
TEST_F(OrderEditDemo, AModelOrderShowsNoGoodsTakesNoLockAndSavesANewOrder) {
    session.run(QStringLiteral("UPDATE users SET rights = replace(rights, '0201021', '0201020') "
                               "WHERE user_id = 'branch30'"));
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QString(), QString(), true);
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    const QString editCount = orderColumn(orderNo, QStringLiteral("edit_count"));
    // The copy keeps a reservation, and a new order reserved for a time gone by is refused.
    setOrderColumn(orderNo, loadedColumn(loadedPlace(u"reservation")), QStringLiteral("N"));
    // Without the right to today's numbers the board masks the customer's; the copy must not
    // carry the mask into the order it saves.
    ASSERT_TRUE(boardValue(row, "고객번호1").contains(QLatin1Char('*'))) << boardValue(row, "고객번호1").toStdString();
    board->proc_Order_Set(row);
    board->pm_Add_InsertClick();
    TfrmJON01* window = board->orderTabs().OrderWin[size_t(board->orderTabs().g_CurOrderWin)];
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("신규-"))) << window->windowTitle().toStdString();
    // None of the model's goods: only the free line of the goods price it takes, which the save
    // stores as that price's line.
    const QTableWidget* grid = window->pnlGoods->cxGrid2;
    const double price = window->Panel16->curRate->value();
    ASSERT_EQ(grid->rowCount(), price > 0 ? 1 : 0);
    if (price > 0) {
        EXPECT_EQ(grid->item(0, kGoodsName)->text(), QStringLiteral("임의상품"));
        EXPECT_EQ(grid->item(0, kGoodsSale)->data(Qt::EditRole).toDouble(), price);
    }
    EXPECT_TRUE(window->pnlBtnBottom->btnCmdUpdSave->isHidden());
    EXPECT_EQ(board->orderTabs().OrderMod[size_t(board->orderTabs().g_CurOrderWin)].s1[loaded::kOrderNo], QString());
    EXPECT_FALSE(window->draft.loaded().editing()) << "a model order is saved as a new one";
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString());
    EXPECT_EQ(window->pnlCustomer->cxtCuTel->text(),
              orderColumn(orderNo, loadedColumn(loadedPlace(u"storeTel"))));
    EXPECT_EQ(window->pnlCustomer->cxtCuTel2->text(),
              orderColumn(orderNo, loadedColumn(loadedPlace(u"custTel"))));

    const int before = orderCount();
    window->save.btnCmdJoinClick();
    settle();
    ASSERT_EQ(orderCount(), before + 1) << boxes.shownText().toStdString();
    const DbRows added = session.query(QStringLiteral(
        "SELECT kind, cust_tel1, agency_st_code, lock_holder FROM orders ORDER BY rowid DESC LIMIT 1"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first(),
              (QStringList{QStringLiteral("2"), orderColumn(orderNo, loadedColumn(loadedPlace(u"custTel"))),
                           orderColumn(orderNo, loadedColumn(loadedPlace(u"stCode"))), QString()}));
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("edit_count")), editCount) << "no update of the model";
}

// 배달대행요청 on an accepted order: the kind becomes 4 and the board's refresh shows it, even
// when the change and every refresh fall in one server second. A waiting order is refused.
TEST_F(OrderEditDemo, DeliveryRequestChangesAnAcceptedOrderAndRefusesAWaitingOne) {
    holdServerClock();
    open(QStringLiteral("branch30"));
    QString orderNo;
    TfrmJON01* window = editFirst("1", "1", orderNo);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->pnlBtnBottom->btnChangeDelive->isHidden());
    EXPECT_TRUE(window->pnlBtnBottom->btnChangeOrder->isHidden());
    window->pnlBtnBottom->btnChangeDelive->click();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("kind")), QStringLiteral("4")) << boxes.shownText().toStdString();
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString());
    const int shown = board->boardModel->visibleIndexOf(orderNo);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(board->boardModel->value(shown, BoardModel::field(QStringLiteral("접수구분코드"))), QStringLiteral("4"))
        << "the refresh after the change shows the new kind";

    const int other = rowOf(QStringLiteral("1"), QString(), orderNo);
    ASSERT_GE(other, 0);
    const QString waiting = orderAt(other);
    setOrderColumn(waiting, QStringLiteral("status"), QStringLiteral("6"));
    window = doubleClick(other);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(
        board->orderTabs().OrderMod[size_t(board->orderTabs().g_CurOrderWin)].s1[loadedPlace(u"status")],
        QStringLiteral("6"));
    boxes.clear();
    window->pnlBtnBottom->btnChangeDelive->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("접수상태에서만 배달대행으로 변경할 수 있습니다.")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumn(waiting, QStringLiteral("kind")), QStringLiteral("1"));
    EXPECT_EQ(window->windowTitle(), kEdit);
    window->btnCmdExitClick();
}

// A failure the change did not foresee leaves it unknown whether the server took it: the
// window says so and stays, with its lock.
TEST_F(OrderEditDemo, AnUnexpectedKindChangeFailureKeepsTheWindow) {
    open(QStringLiteral("branch30"));
    QString orderNo;
    TfrmJON01* window = editFirst("1", "1", orderNo);
    ASSERT_NE(window, nullptr);
    boxes.clear();
    {
        ScriptedSender broken;
        broken.failure = QStringLiteral("연결이 끊어졌습니다");
        RequestSender* link = requestSender();
        setRequestSender(&broken);
        window->pnlBtnBottom->btnChangeDelive->click();
        setRequestSender(link);
    }
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("JON01[proc_OrderStatusChange]Error : 연결이 끊어졌습니다")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(window->windowTitle(), kEdit);
    EXPECT_TRUE(window->pnlBtnBottom->btnChangeDelive->isEnabled());
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QStringLiteral("branch30"));
    window->btnCmdExitClick();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("lock_holder")), QString());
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
    ASSERT_FALSE(window->pnlBtnBottom->btnChangeDelive->isHidden());
    window->pnlBtnBottom->btnChangeDelive->click();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("status")), QStringLiteral("11")) << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("kind")), QStringLiteral("2"));
    EXPECT_TRUE(window->windowTitle().isEmpty()) << "the status change closes the window";
}

// Another desk cancels the order while the window holds it (the lock does not stop a cancel):
// F7 then tells the user to load it again and nothing of the edit lands, goods included.
TEST_F(OrderEditDemo, AnEditOfAnOrderCancelledMeanwhileIsRefusedWhole) {
    open(QStringLiteral("branch30"));
    const int row = rowOf(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_GE(row, 0);
    const QString orderNo = orderAt(row);
    TfrmJON01* window = doubleClick(row);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
    const QString memo = orderColumn(orderNo, QStringLiteral("remark"));
    const int lines = goodsLines(orderNo);
    setOrderColumn(orderNo, QStringLiteral("status"), QStringLiteral("9"));

    window->Panel12->meoBigo->setPlainText(QStringLiteral("늦은 수정"));
    window->proc_FunctionKey(kVkF7);
    settle();
    EXPECT_TRUE(boxes.shownText().contains(QStringLiteral("다시 조회"))) << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("remark")), memo);
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("status")), QStringLiteral("9"));
    EXPECT_EQ(goodsLines(orderNo), lines);
}

} // namespace
