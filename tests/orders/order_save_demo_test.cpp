// The order window's save against the demo server: new orders of each kind as the board then
// shows them, the multi-store save with its link and goods lines, the payment spent across its
// orders, the checks that stop a save, the update of an order loaded under the edit lock, the
// copy action, and the saves that store nothing, which leave the window open and usable.
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "demo/server/reply_page.h"
#include "orders/board/order_search.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/order_save_readback.h"
#include "orders/reception/order_save_rules.h"
#include "orders/reception/order_wire.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "tests/core/demo_session.h"
#include "tests/orders/loaded_row.h"
#include "tests/orders/order_send_sample.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_login.h"
#include "tests/support/faulty_relay.h"
#include "tests/support/order_window_slot.h"
#include "tests/support/program_home.h"
#include "tests/support/program_state_guard.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/scripted_sender.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace demo_org;

// The board as the order window sees it, whose refresh asks the server for the day's orders as
// the real board's does: after a save, that refresh is the desk's next call, which ends the save.
class RefreshingBoard : public RecordingOrderBoard {
public:
    void refreshBoard() override {
        RecordingOrderBoard::refreshBoard();
        QStringList values = boardSearchValues(QString());
        values[7].clear();   // no search text: the day's orders
        ProcCall search(kSearchProc);
        search.setFields(procSchema(kSearchProc).inputs, values);
        RunProc(search);
    }
};

constexpr int kSlot = 2;
const QString kCaption = QStringLiteral("신규-2");
const QString kBranchNumber = QStringLiteral("02-1588-0000");

class OrderSaveDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        g_UtilLibPath = QStringLiteral(UTILBOX_PATH);
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
    }
    void TearDown() override {
        Clock::setFixed(QDateTime());
    }

    void logIn(const QString& id) {
        logInAndDownload(session, id, boxes);
        if (HasFatalFailure())
            return;
        makeSlotWindows(window, popup, kSlot);
        captionSlotWindows(*window, *popup, board, kCaption);
        window->show();
        window->Panel16->cxService->setValue(0);
    }
    void useBranch(const QString& code, const QString& name) {
        for (QComboBox* combo : {window->Panel1->cboBranch, window->Panel1->cboStore, window->Panel1->cboStoreCode})
            combo->clear();
        window->record.BranchCodes = {code};
        window->Panel1->cboBranch->addItem(name);
        window->Panel1->cboBranch->setCurrentIndex(0);
    }
    // A counsellor's order of the given kind in 강남, for the first customer of the branch; an
    // order agency's goods go to the customer's door in 역삼동.
    void counsellorOrder(QRadioButton* Ui::OrderServiceRegion::*kind) {
        logIn(QStringLiteral("branch30"));
        (window->pnlServiceKind->*kind)->setChecked(true);
        useBranch(kBrGangnam, QStringLiteral("강남지사"));
        window->pnlCustomer->cxtCuTel->setText(customerTel(kBrGangnam, 1));
        if (kind == &Ui::OrderServiceRegion::cxRadioButton1)
            deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
    }
    // Goods of n different order-agency stores of the branch, one row each, at these prices.
    QStringList addStoreGoods(const QList<int>& prices) {
        QStringList stores;
        for (int row = 0; row < g_GoodsListB().count() && stores.size() < prices.size(); ++row) {
            const TGOODS_LIST g = g_GoodsListB().at(row);
            if (g.BrCode() != kBrGangnam || !g_StoreCodesC.contains(g.StCode()) || stores.contains(g.StCode()))
                continue;
            window->pnlGoods->proc_GoodsAdd(g, 1, 1, QStringLiteral("1"));
            window->pnlGoods->cxGrid2->item(int(stores.size()), kGoodsUnitPrice)->setData(Qt::EditRole,
                                                                               double(prices.at(stores.size())));
            stores.append(g.StCode());
        }
        window->pnlGoods->proc_GoodsTotal();
        return stores;
    }
    // No fees: the goods alone are paid.
    // A delivery goes somewhere: the destination's point, as an applied address leaves it,
    // without the fee request the point sets off. A 퀵 errand also starts somewhere: a start
    // it lacks is put a little away from the destination.
    void deliverTo(const QString& x, const QString& y) {
        const auto quiet = window->pnlDelivery->holdPointSignals();
        window->draft.editRoute([&](DraftRoute& r) {
            DraftPoint& dest = r.twoRows ? r.row2 : r.row1;
            dest.x = x;
            dest.y = y;
            if (r.twoRows && r.row1.x.isEmpty()) {
                r.row1.x = QStringLiteral("127.0590");
                r.row1.y = QStringLiteral("37.5080");
            }
        });
    }
    void pay(double cash, double mileage, double card) {
        window->Panel16->cxService->setValue(0);
        window->Panel16->edtDeliveryTotal->setValue(0);
        window->pnlPayment->cxCash->setValue(cash);
        window->pnlPayment->cxPoint->setValue(mileage);
        window->pnlPayment->cxCard->setValue(card);
    }
    // Orders stored since the last call, oldest first.
    DbRows newOrders(const QString& columns) {
        const DbRows rows = session.query(
            QStringLiteral("SELECT rowid, %1 FROM orders WHERE rowid > ? ORDER BY rowid").arg(columns),
            {QString::number(lastRow)});
        if (!rows.isEmpty())
            lastRow = rows.last().at(0).toLongLong();
        DbRows out;
        for (const QStringList& r : rows)
            out.append(r.mid(1));
        return out;
    }
    void skipStoredOrders() { newOrders(QStringLiteral("order_no")); }
    // An order agency order of one store's goods and the price's rest, typed into the window as
    // its slot opens.
    void typeStoreOrder() {
        captionSlotWindows(*window, *popup, board, kCaption);
        window->show();
        window->pnlServiceKind->cxRadioButton1->setChecked(true);
        useBranch(kBrGangnam, QStringLiteral("강남지사"));
        window->pnlCustomer->cxtCuTel->setText(customerTel(kBrGangnam, 1));
        ASSERT_EQ(addStoreGoods({1000}).size(), 1);
        window->Panel16->curRate->setValue(3000); // the rest becomes a second line of the store
        pay(3000, 0, 0);
        deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
    }
    QString goodsLines(const QString& orderNo) {
        QStringList lines;
        for (const QStringList& r :
             session.query(QStringLiteral("SELECT IFNULL(st_code, '') || '/' || barcode || '/' || goods_name FROM order_goods WHERE "
                                          "order_no = ? ORDER BY line_no"),
                           {orderNo}))
            lines.append(r.value(0));
        return lines.join(QLatin1Char(';'));
    }
    bool closed() const { return window->isHidden() && board.tabs.isEmpty(); }
    bool usable() const {
        return !window->isHidden() && window->pnlJonMain->isEnabled() && window->pnlBtnBottom->btnCmdJoin->isEnabled();
    }
    // The order of the given kind stored over the wire module, loaded for the slot as the edit does.
    QString loadStoredOrder(const QString& mode) {
        OrderSendRecord r = sampleOrder(QStringLiteral("3"));
        r.userId = QStringLiteral("branch30");
        r.furtherGoods = 0; // its one goods line follows
        const ProcResult saved = RunProc(newOrderCall(r));
        const QString orderNo = readSaveReply(saved.named()).value_or(SaveReply{}).orderNo;
        EXPECT_FALSE(orderNo.isEmpty()) << boxes.shownText().toStdString();
        EXPECT_TRUE(RunProc(goodsLineCall(orderNo, QString(), unregisteredGoodsItem(QStringLiteral("서류")),
                                          {QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("서류")},
                                          false))
                        .ok);
        const ProcResult loadedReply =
            RunProc(orderLoadCall(kOrderLoadProc, orderNo, QStringLiteral("1"), QStringLiteral("branch30"), mode));
        const QStringList row = loadedReply.rows.value(0);
        EXPECT_GE(row.size(), loadedColumnCount());
        for (int field = 0; field < row.size() && field < loaded::kOrderNo; ++field)
            board.loaded[kSlot].s1[size_t(field)] = row.at(field);
        board.loaded[kSlot].s1[loaded::kOrderNo] = orderNo;
        window->draft.setLoaded({window->orderSlot.loadedRow()}); // as the order display leaves it
        window->pnlBtnBottom->btnCmdUpdSave->show();
        window->record.DialledNo = kBranchNumber; // as the order display leaves it
        skipStoredOrders();
        return orderNo;
    }

    ProgramStateGuard guard;
    ProgramHome home;
    DemoSession session;
    BoxResponder boxes;
    RefreshingBoard board;
    std::unique_ptr<TfrmJON01> window;
    std::unique_ptr<TfrmJON011> popup;
    qint64 lastRow = 0;
};

TEST_F(OrderSaveDemo, TwoStoresGiveTwoLinkedOrdersPaidInTurnAndThePriceRestJoinsTheFirstStore) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    skipStoredOrders();
    const QStringList stores = addStoreGoods({1000, 6000});
    ASSERT_EQ(stores.size(), 2);
    window->Panel16->curRate->setValue(12000);
    pay(10000, 0, 2000);

    window->pnlBtnBottom->btnCmdJoin->click();

    ASSERT_TRUE(closed()) << boxes.shownText().toStdString();
    const DbRows orders =
        newOrders(QStringLiteral("order_no, multi_seq, store_group, goods_amt, cash_amt, card_amt, status, perf_st_code"));
    ASSERT_EQ(orders.size(), 2) << boxes.shownText().toStdString();
    const QString first = orders[0][0];
    EXPECT_EQ(orders[0].mid(1), (QStringList{"1", first, "6000", "6000", "0", "1", stores[0]}));
    EXPECT_EQ(orders[1].mid(1), (QStringList{"2", first, "6000", "4000", "2000", "1", stores[1]}))
        << "the second order carries the first reply's link";
    const QString firstLines = goodsLines(first);
    EXPECT_TRUE(firstLines.startsWith(stores[0] + QLatin1Char('/'))) << firstLines.toStdString();
    EXPECT_TRUE(firstLines.endsWith(stores[0] + QStringLiteral("/J000000000001/임의상품")))
        << "the free row joined the first store's group: " << firstLines.toStdString();
    EXPECT_EQ(goodsLines(orders[1][0]).count(QLatin1Char(';')), 0);
    EXPECT_TRUE(window->record.DialledNo.isEmpty());
    EXPECT_TRUE(board.loadedOrderEmpty(kSlot));

    // The board's next refresh shows the order as accepted.
    ProcCall search(kSearchProc);
    search.setFields(procSchema(kSearchProc).inputs, boardSearchValues(first));
    const Row shown = RunProc(search).rows.value(0);
    ASSERT_GE(shown.size(), 20);
    EXPECT_EQ(shown.at(4), QStringLiteral("1"));
}

TEST_F(OrderSaveDemo, DeliveryAndQuickServiceOrdersCarryTheirPartiesToTheBoard) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton2);
    const DbRows store = session.query(
        QStringLiteral("SELECT st_code, name FROM stores WHERE br_code = ? AND delivery_yn = 'Y' ORDER BY st_code LIMIT 1"),
        {kBrGangnam});
    ASSERT_EQ(store.size(), 1);
    const struct {
        QRadioButton* radio;
        QStringList fields14to19;
        QStringList fields71to76;
    } cases[] = {
        {window->pnlServiceKind->cxRadioButton2,
         QStringList{kHd1, "벨모르총판", kBrGangnam, "강남지사"} + store[0],
         QStringList{kHd1, "벨모르총판", kBrGangnam, "강남지사", "", ""}},
        {window->pnlServiceKind->cxRadioButton3,
         QStringList{kHd1, "벨모르총판", kBrGangnam, "강남지사", "", ""},
         QStringList{kHd1, "벨모르총판", kBrGangnam, "강남지사", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio->objectName().toStdString());
        skipStoredOrders();
        captionSlotWindows(*window, *popup, board, kCaption);
        window->show();
        c.radio->setChecked(true);
        window->Panel1->cboStore->clear();
        window->Panel1->cboStore->addItem(store[0][1]);
        window->Panel1->cboStoreCode->clear();
        window->Panel1->cboStoreCode->addItem(store[0][0]);
        window->pnlCustomer->cxtCuTel->setText(customerTel(kBrGangnam, 2));
        window->record.DialledNo = kBranchNumber;
        deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
        window->Panel16->curRate->setValue(15000);
        pay(15000, 0, 0);
        window->save.btnCmdJoinClick();
        ASSERT_TRUE(closed()) << boxes.shownText().toStdString();
        const DbRows orders = newOrders(QStringLiteral("order_no"));
        ASSERT_EQ(orders.size(), 1);
        ProcCall search(kSearchProc);
        search.setFields(procSchema(kSearchProc).inputs, boardSearchValues(orders[0][0]));
        const Row shown = RunProc(search).rows.value(0);
        ASSERT_GE(shown.size(), 77);
        EXPECT_EQ(shown.mid(14, 6), c.fields14to19);
        EXPECT_EQ(shown.mid(71, 6), c.fields71to76);
    }
}

TEST_F(OrderSaveDemo, ChecksThatStopTheSaveBeforeAnyRequest) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    skipStoredOrders();
    addStoreGoods({8000});

    // Goods worth more than the price.
    window->Panel16->curRate->setValue(5000);
    window->save.proc_OrderAccept();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("상품가격이 요금합계보다 큽니다.")));

    // A reservation ahead whose show time, 15 minutes earlier, has passed.
    boxes.clear();
    window->Panel16->curRate->setValue(8000);
    const QDateTime now(QDate::currentDate(), QTime(13, 50));
    Clock::setFixed(now);
    window->Panel19->chkResv->setChecked(true);
    window->Panel19->dtpResvDate->setDate(now.date());
    window->Panel19->dtpResvTime->setTime(QTime(14, 0));
    window->save.proc_OrderAccept();
    EXPECT_TRUE(boxes.sawMessage(kReservationPassed)) << boxes.shownText().toStdString();

    // No customer telephone at all.
    boxes.clear();
    window->Panel19->chkResv->setChecked(false);
    window->pnlCustomer->cxtCuTel->clear();
    window->save.proc_OrderAccept();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("고객번호는 필수 입력항목입니다")));

    EXPECT_TRUE(newOrders(QStringLiteral("order_no")).isEmpty());
    EXPECT_TRUE(usable());
    EXPECT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1) << "no rest above the goods: no free row";
}

TEST_F(OrderSaveDemo, AStoreUsersCookMinutesRiseAboveTheExtraDelay) {
    logIn(QStringLiteral("store20"));
    const DbRows store = session.query(
        QStringLiteral("SELECT s.st_code, s.name, s.br_code, b.name FROM user_stores u JOIN stores s ON s.st_code = "
                       "u.st_code JOIN branches b ON b.br_code = s.br_code WHERE u.user_id = 'store20' AND "
                       "s.delivery_yn = 'Y' ORDER BY s.st_code LIMIT 1"));
    ASSERT_EQ(store.size(), 1);
    skipStoredOrders();
    window->pnlServiceKind->cxRadioButton5->setChecked(true);
    useBranch(store[0][2], store[0][3]);
    window->Panel1->cboStore->addItem(store[0][1]);
    window->Panel1->cboStoreCode->addItem(store[0][0]);
    window->record.DialledNo = QStringLiteral("02-555-1234");
    window->record.DelayMinutes = QStringLiteral("10");
    deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
    window->Panel16->cboCookTm->setCurrentText(QStringLiteral("5"));
    window->Panel16->curRate->setValue(10000);
    pay(10000, 0, 0);

    window->save.btnCmdJoinClick();

    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("조리시간은 추가지연시간보다 작을 수 없습니다.\r\n15분으로 자동으로 변경됩니다.")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(window->Panel16->cboCookTm->currentText(), QStringLiteral("15"));
    EXPECT_EQ(newOrders(QStringLiteral("cook_min, store_tel1")),
              (DbRows{QStringList{QStringLiteral("15"), QStringLiteral("025551234")}}));
}

TEST_F(OrderSaveDemo, AnUpdateUnderTheLockKeepsCardAmountGoodsAndStatusAndClosesTheWindow) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton3);
    const QString orderNo = loadStoredOrder(kLoadForEdit);
    deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006")); // the errand's two ends, as shown
    board.loaded[kSlot].s1[loadedPlace(u"cardApproval")] = QStringLiteral("30001234");
    board.loaded[kSlot].s1[loadedPlace(u"card")] = QStringLiteral("0");
    window->draft.setLoaded({window->orderSlot.loadedRow()});
    // A quick-service order has no goods price: its fee is the whole total.
    pay(15000, 0, 5000);
    window->Panel16->edtDeliveryTotal->setValue(20000);

    // A copy action in edit mode would store a new order: the user declines.
    QStringList asked;
    setSystemQuestion([&](const QString& title, const QString& message, bool) {
        asked.append(title + message);
        return false;
    });
    window->pnlBtnBottom->btnCmdJoinCopy->click();
    setSystemQuestion(nullptr);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("[수정모드]현재 화면은 오더 수정모드 입니다.")));
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("[접수후복사] 하시겠습니까?")));
    EXPECT_TRUE(newOrders(QStringLiteral("order_no")).isEmpty());

    window->pnlBtnBottom->btnCmdUpdSave_->click();
    EXPECT_TRUE(boxes.sawMessage(kCardAmountFrozen));
    EXPECT_TRUE(usable());
    EXPECT_TRUE(window->pnlBtnBottom->btnCmdUpdSave_->isEnabled());

    boxes.clear();
    pay(20000, 0, 0);
    window->Panel16->edtDeliveryTotal->setValue(20000);
    window->pnlBtnBottom->btnCmdUpdSave_->click();
    ASSERT_TRUE(closed()) << boxes.shownText().toStdString();
    EXPECT_EQ(session.query(QStringLiteral("SELECT cash_amt, card_amt, status, edit_count FROM orders WHERE order_no = ?"),
                            {orderNo}),
              (DbRows{QStringList{"20000", "0", "1", "1"}}))
        << "no status sent";
    EXPECT_EQ(goodsLines(orderNo), QStringLiteral("/J000000000001/서류")) << "an empty grid leaves the goods";
    EXPECT_TRUE(newOrders(QStringLiteral("order_no")).isEmpty()) << "an update stores no new order";
    EXPECT_TRUE(board.loadedOrderEmpty(kSlot));
    EXPECT_FALSE(window->draft.loaded().editing()) << "the saved order leaves the draft with the slot";
}

TEST_F(OrderSaveDemo, AnUpdateWithoutTheLockIsRefusedAndTheWindowStays) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton3);
    const QString orderNo = loadStoredOrder(kLoadAsModel);
    window->Panel16->curRate->setValue(20000);
    pay(20000, 0, 0);
    window->Panel12->meoBigo->setPlainText(QStringLiteral("바뀐 메모"));

    window->pnlBtnBottom->btnCmdUpdSave_->click();

    EXPECT_FALSE(boxes.shown().isEmpty());
    EXPECT_TRUE(usable()) << boxes.shownText().toStdString();
    EXPECT_EQ(window->Panel12->meoBigo->toPlainText(), QStringLiteral("바뀐 메모"));
    EXPECT_EQ(board.loaded[kSlot].s1[loaded::kOrderNo], orderNo) << "the edit can be saved again";
    EXPECT_EQ(session.query(QStringLiteral("SELECT edit_count FROM orders WHERE order_no = ?"), {orderNo}),
              (DbRows{QStringList{"0"}}));
}

TEST_F(OrderSaveDemo, AcceptAndCopyKeepsTheWindowForTheNextOrder) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    skipStoredOrders();
    addStoreGoods({9000});
    pay(9000, 0, 0);
    // 접수후복사, then 배달요청후복사 beside the goods.
    for (int round = 1; round <= 2; ++round) {
        deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
        (round == 1 ? window->pnlBtnBottom->btnCmdJoinCopy : window->pnlBtnBottom->cxButton1)->click();
        EXPECT_TRUE(usable()) << boxes.shownText().toStdString();
        EXPECT_EQ(board.refreshes, round);
        EXPECT_EQ(newOrders(QStringLiteral("goods_amt")), (DbRows{QStringList{"9000"}}));
        EXPECT_TRUE(window->draft.header().copyMark) << "the copy press marks the draft";
        EXPECT_EQ(window->pnlBtnBottom->btnCmdJoinCopy->toolTip(), QStringLiteral("JOINCOPY"));
    }
    EXPECT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1);
    EXPECT_TRUE(window->pnlBtnBottom->btnCmdJoinCopy->isEnabled());
    EXPECT_TRUE(window->pnlBtnBottom->cxButton1->isEnabled());
}

// A delivery-agency order without store goods: each copy stores the same store on the order
// and on its goods line as the first save did.
TEST_F(OrderSaveDemo, ADeliveryAgencyCopyStoresTheSameStoreAsTheFirstSave) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton2);
    const DbRows store = session.query(
        QStringLiteral("SELECT st_code, name FROM stores WHERE br_code = ? AND delivery_yn = 'Y' ORDER BY st_code LIMIT 1"),
        {kBrGangnam});
    ASSERT_EQ(store.size(), 1);
    const QString stCode = store[0][0];
    window->Panel1->cboStore->addItem(store[0][1]);
    window->Panel1->cboStoreCode->addItem(stCode);
    window->record.DialledNo = kBranchNumber;
    deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
    window->Panel16->curRate->setValue(15000);
    pay(15000, 0, 0);
    skipStoredOrders();
    for (QPushButton* copy : {window->pnlBtnBottom->cxButton1, window->pnlBtnBottom->btnCmdJoinCopy, window->pnlBtnBottom->cxButton1}) {
        SCOPED_TRACE(copy->objectName().toStdString());
        window->record.DialledNo = kBranchNumber;
        deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
        copy->click();
        ASSERT_TRUE(usable()) << boxes.shownText().toStdString();
        const DbRows orders = newOrders(QStringLiteral("order_no, agency_st_code, ord_br_code"));
        ASSERT_EQ(orders.size(), 1) << boxes.shownText().toStdString();
        EXPECT_EQ(orders[0].mid(1), (QStringList{stCode, kBrGangnam}));
        const QString lines = goodsLines(orders[0][0]);
        EXPECT_TRUE(lines.startsWith(stCode + QLatin1Char('/'))) << lines.toStdString();
    }
    EXPECT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1) << "the price rest row is added once";
}

// 수신거부 runs the checks and the order's values, stores nothing and closes as after a save.
TEST_F(OrderSaveDemo, RefusingSmsStoresNothingAndClosesTheWindow) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    skipStoredOrders();
    addStoreGoods({5000});
    pay(5000, 0, 0);
    window->pnlBtnBottom->btnCmdNoSms->click();
    EXPECT_TRUE(closed()) << boxes.shownText().toStdString();
    EXPECT_TRUE(newOrders(QStringLiteral("order_no")).isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// Saves that store nothing leave the window open and usable with what was typed.
TEST_F(OrderSaveDemo, ASaveThatStoredNothingLeavesTheWindowUsable) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    addStoreGoods({7000});
    pay(7000, 0, 0);
    const auto expectKept = [&](const QString& message) {
        EXPECT_TRUE(boxes.sawMessage(message)) << boxes.shownText().toStdString();
        EXPECT_TRUE(usable());
        EXPECT_EQ(window->pnlCustomer->cxtCuTel->text(), customerTel(kBrGangnam, 1));
        EXPECT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1);
        boxes.clear();
        deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
    };
    skipStoredOrders();

    {
        ScriptedSender refusing;
        refusing.result = false;
        RequestSender* link = requestSender();
        setRequestSender(&refusing);
        window->pnlBtnBottom->btnCmdJoin->click();
        setRequestSender(link);
        expectKept(kReceiveError);
    }

    // A reply that cannot be read: the link is made again, which takes the order still waiting
    // for its goods with it, and the read-back finds nothing stored.
    session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', ?)"),
                {kNewOrderProc + QStringLiteral(" malformed-page 1")});
    window->pnlBtnBottom->btnCmdJoin->click();
    expectKept(kNotSavedReplyLost);
    newOrders(QStringLiteral("order_no"));

    // The user's branch moves to the other distributor: the branch the window offers is refused.
    session.run(QStringLiteral("UPDATE users SET hd_code = ?, br_code = ? WHERE user_id = 'branch30'"),
                {kHd2, kBrBundang});
    ASSERT_TRUE(session.login(QStringLiteral("branch30")));
    window->pnlBtnBottom->btnCmdJoin->click();
    expectKept(QStringLiteral("접수할 수 없는 지사입니다."));
    EXPECT_TRUE(newOrders(QStringLiteral("order_no")).isEmpty());
}

// A goods line whose reply cannot be read ends the save: the link is made again, the read-back
// tells the desk the order was not stored, the window stays with the order as typed, and no
// order carries half of this save's goods.
TEST_F(OrderSaveDemo, AGoodsLineThatFailsEndsTheSaveWithoutHalfItsGoods) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    const QStringList stores = addStoreGoods({1000});
    ASSERT_EQ(stores.size(), 1);
    window->Panel16->curRate->setValue(3000); // the rest becomes a second row of the same store
    pay(3000, 0, 0);
    skipStoredOrders();
    session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', ?)"),
                {kGoodsLineProc + QStringLiteral(" malformed-page 1")});

    window->pnlBtnBottom->btnCmdJoin->click();

    EXPECT_TRUE(boxes.sawMessage(kNotSavedReplyLost)) << boxes.shownText().toStdString();
    EXPECT_FALSE(closed());
    EXPECT_TRUE(usable());
    EXPECT_EQ(board.tabs, QStringList{kCaption});
    for (const QStringList& order : newOrders(QStringLiteral("order_no, status"))) {
        EXPECT_EQ(goodsLines(order.value(0)), QString()) << "one of the two lines alone never takes effect";
        EXPECT_NE(order.value(1), QStringLiteral("1")) << "no board shows an order without its goods";
    }
}

// The reply that comes after the link's 20 s time-out is not waited for: the link is made again,
// the order read back, and the desk told it was not stored.
TEST_F(OrderSaveDemo, AReplyPastTheTimeOutLeavesTheWindowUsable) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    addStoreGoods({7000});
    pay(7000, 0, 0);
    session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', ?)"),
                {kNewOrderProc + QStringLiteral(" hold-ms 21000")});
    window->pnlBtnBottom->btnCmdJoin->click();
    EXPECT_TRUE(boxes.sawMessage(kNotSavedReplyLost)) << boxes.shownText().toStdString();
    EXPECT_FALSE(window->isHidden());
    EXPECT_TRUE(window->pnlJonMain->isEnabled());
    EXPECT_EQ(board.tabs, QStringList{kCaption});
}

} // namespace

namespace {

// A save whose goods line cannot be read has its link made again, and the orders waiting for
// their goods go with it: the desk is told they were not stored, and the next 접수 stores each
// once, with its goods, sent whole.
TEST_F(OrderSaveDemo, ARetryAfterAFailedGoodsLineStoresEachOrderOnceWhole) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    skipStoredOrders();
    const QStringList stores = addStoreGoods({1000, 6000});
    ASSERT_EQ(stores.size(), 2);
    window->Panel16->curRate->setValue(9000); // the rest becomes a second row of the first store
    pay(9000, 0, 0);
    session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', ?)"),
                {kGoodsLineProc + QStringLiteral(" malformed-page 1")});

    window->pnlBtnBottom->btnCmdJoin->click();
    ASSERT_TRUE(boxes.sawMessage(kNotSavedReplyLost)) << boxes.shownText().toStdString();
    ASSERT_TRUE(usable());

    boxes.clear();
    deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
    window->pnlBtnBottom->btnCmdJoin->click();

    EXPECT_TRUE(closed()) << boxes.shownText().toStdString();
    DbRows first;
    for (const QStringList& order : newOrders(QStringLiteral("order_no, status")))
        if (order.value(1) == QLatin1String("1"))
            first.append(order);
    ASSERT_EQ(first.size(), 2) << "each order stored once";
    const QString firstLines = goodsLines(first[0][0]);
    EXPECT_EQ(firstLines.count(QLatin1Char(';')), 1) << "the store's goods and the free row, once: "
                                                     << firstLines.toStdString();
    EXPECT_TRUE(firstLines.startsWith(stores[0] + QLatin1Char('/'))) << firstLines.toStdString();
    EXPECT_TRUE(goodsLines(first[1][0]).startsWith(stores[1] + QLatin1Char('/')))
        << goodsLines(first[1][0]).toStdString();
}

// Passes every call to the link but answers the first goods line itself with a refusal, as a
// server may refuse one for a cause of its own, without the line going out or the link dropping.
class RefusingFirstGoodsLine : public RequestSender {
public:
    explicit RefusingFirstGoodsLine(RequestSender& link) : link_(link) {}
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                     int timeoutMs) override {
        if (refused_ || !request.contains(kGoodsLineProc))
            return link_.SendRequest(request, pages, errorCode, loginFlag, timeoutMs);
        refused_ = true;
        pages = {QString::fromUtf8(buildReplyPages(QStringLiteral("-1"), kRefusal, {}, 500).value(0))};
        return true;
    }
    bool canSend() const override { return link_.canSend(); }
    LinkFailure lastLinkFailure() const override { return link_.lastLinkFailure(); }
    void dropLink() override { link_.dropLink(); }
    inline static const QString kRefusal = QStringLiteral("상품을 저장하지 못했습니다.");

private:
    RequestSender& link_;
    bool refused_ = false;
};

// The server answers a retry's goods that the order is gone ("-2") though the link never
// dropped: a real server may give that code for a cause of its own, so the order is not stored
// a second time behind the user's back; the code is shown as any other and the window stays.
TEST_F(OrderSaveDemo, AnOrderSaidGoneWithoutADroppedLinkIsNotStoredAgain) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    skipStoredOrders();
    ASSERT_EQ(addStoreGoods({1000}).size(), 1);
    window->Panel16->curRate->setValue(3000); // the rest becomes a second line of the store
    pay(3000, 0, 0);
    {
        RequestSender* link = requestSender();
        RefusingFirstGoodsLine refusing(*link);
        setRequestSender(&refusing);
        window->pnlBtnBottom->btnCmdJoin->click();
        setRequestSender(link);
    }
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("-1 : ") + RefusingFirstGoodsLine::kRefusal))
        << boxes.shownText().toStdString();
    const DbRows first = newOrders(QStringLiteral("order_no"));
    ASSERT_EQ(first.size(), 1);
    // The server parts with the order for a cause of its own.
    session.run(QStringLiteral("DELETE FROM order_goods WHERE order_no = ?"), {first[0][0]});
    session.run(QStringLiteral("DELETE FROM orders WHERE order_no = ?"), {first[0][0]});

    boxes.clear();
    deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
    window->pnlBtnBottom->btnCmdJoin->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-2 : 수정할 수 없는 주문입니다."))) << boxes.shownText().toStdString();
    EXPECT_TRUE(newOrders(QStringLiteral("order_no")).isEmpty()) << "the order is not stored a second time";
    EXPECT_FALSE(closed());
    EXPECT_TRUE(usable());
}

// The link drops after the first of an order's two goods lines: the server removes the order
// it never got whole, and the read-back tells the desk it was not stored. The next 접수 sends it
// again whole: one order stored, as the same order stores without the drop.
TEST_F(OrderSaveDemo, ARetryAfterTheLinkDroppedSendsTheOrderTheServerRemovedAgainWhole) {
    counsellorOrder(&Ui::OrderServiceRegion::cxRadioButton1);
    // Both orders are typed into the window as its slot opens, the same way.
    window->btnCmdExitClick();
    const auto typeOrder = [&] { typeStoreOrder(); };
    // Every column but those the server gives each order for itself, and the goods lines.
    const auto stored = [&](const QString& orderNo) {
        QStringList values;
        for (const QStringList& column : session.query(QStringLiteral("SELECT name FROM pragma_table_info('orders')")))
            if (!QStringList{"order_no", "seq_no", "daily_serial", "store_group", "first_accept_at", "accept_at",
                             "last_update", "changed_at", "row_version"}
                     .contains(column[0]))
                values.append(column[0] + QLatin1Char('=') +
                              session.query(QStringLiteral("SELECT IFNULL(%1, '') FROM orders WHERE order_no = ?")
                                                .arg(column[0]),
                                            {orderNo})
                                  .value(0)
                                  .value(0));
        for (const QStringList& line : session.query(
                 QStringLiteral("SELECT * FROM order_goods WHERE order_no = ? ORDER BY line_no"), {orderNo}))
            values.append(QStringLiteral("goods line: ") + line.mid(1).join(QLatin1Char('/')));
        return values.join(QLatin1Char('\n'));
    };
    typeOrder();
    skipStoredOrders();
    session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', ?)"),
                {kGoodsLineProc + QStringLiteral(" close-after-page 1")});

    window->pnlBtnBottom->btnCmdJoin->click();
    ASSERT_FALSE(closed()) << "the second line never reached the server";
    ASSERT_TRUE(usable());

    boxes.clear();
    deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
    window->pnlBtnBottom->btnCmdJoin->click();
    EXPECT_TRUE(closed()) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const DbRows retried = newOrders(QStringLiteral("order_no"));
    ASSERT_EQ(retried.size(), 1) << "the removed order is gone and stored once again";
    EXPECT_EQ(goodsLines(retried[0][0]).count(QLatin1Char(';')), 1) << goodsLines(retried[0][0]).toStdString();

    typeOrder();
    window->pnlBtnBottom->btnCmdJoin->click();
    ASSERT_TRUE(closed()) << boxes.shownText().toStdString();
    const DbRows plain = newOrders(QStringLiteral("order_no"));
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(stored(retried[0][0]).toStdString(), stored(plain[0][0]).toStdString());
}

} // namespace

namespace {

// A relay between the program and the server answers a new order's save wrongly. The program
// takes no reply that cannot be its call's own, and when a save's reply is lost it reads back
// what the server stored and tells the desk the truth, so an order is neither given another's
// goods nor stored twice, and what is missing is stored by the next 접수.
struct ReplyFault {
    const char* name;
    bool quickService;   // an order without goods lines
    FaultyRelay::Fault fault;
};

FaultyRelay::Answer previousSaveReply(const FaultyRelay::Exchange& e) {
    if (e.proc == kNewOrderProc && e.previous)
        return {*e.previous, 0};
    return {e.reply, 0};
}

FaultyRelay::Answer previousSaveReplyThenItsOwn(const FaultyRelay::Exchange& e) {
    if (e.proc == kNewOrderProc && e.previous)
        return {*e.previous + e.reply, 0};
    return {e.reply, 0};
}

FaultyRelay::Answer unreadableSaveReply(const FaultyRelay::Exchange& e) {
    if (e.proc == kNewOrderProc)
        return {{FaultyRelay::garbledFrame()}, 0};
    return {e.reply, 0};
}

// The second goods line of the save, the one that makes the order whole, answered after the
// link's 20 s time-out.
FaultyRelay::Fault lastGoodsLineLate() {
    auto lines = std::make_shared<std::atomic<int>>(0);
    return [lines](const FaultyRelay::Exchange& e) {
        if (e.proc == kGoodsLineProc && ++*lines == 2)
            return FaultyRelay::Answer{e.reply, 21000};
        return FaultyRelay::Answer{e.reply, 0};
    };
}

const ReplyFault kReplyFaults[] = {
    {"the previous save's reply to an order agency order", false, previousSaveReply},
    {"the previous save's reply, then its own", false, previousSaveReplyThenItsOwn},
    {"the previous save's reply to a quick-service order", true, previousSaveReply},
    {"an unreadable reply to the order's save", false, unreadableSaveReply},
    {"the last goods line's reply past the time-out", false, lastGoodsLineLate()},
};

void PrintTo(const ReplyFault& c, std::ostream* out) { *out << c.name; }

class OrderSaveBehindRelay : public OrderSaveDemo, public ::testing::WithParamInterface<ReplyFault> {
protected:
    void SetUp() override {
        OrderSaveDemo::SetUp();
        relay = std::make_unique<FaultyRelay>(qEnvironmentVariable("VELMOR_SERVER").section(QLatin1Char(':'), 1).toUShort());
        ASSERT_NE(relay->port(), 0);
        relay->exportAddress();
    }
    void typeOrder(bool quickService) {
        if (!quickService) {
            typeStoreOrder();
            return;
        }
        captionSlotWindows(*window, *popup, board, kCaption);
        window->show();
        window->pnlServiceKind->cxRadioButton3->setChecked(true);
        useBranch(kBrGangnam, QStringLiteral("강남지사"));
        window->record.DialledNo = kBranchNumber;
        window->pnlCustomer->cxtCuTel->setText(customerTel(kBrGangnam, 2));
        window->Panel16->curRate->setValue(15000);
        pay(15000, 0, 0);
        deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
    }
    // Orders since the given row that a board shows (a new order waiting for the end of its
    // save shows on none).
    int shownOrdersSince(qint64 row) const {
        return session
            .query(QStringLiteral("SELECT COUNT(*) FROM orders WHERE rowid > ? AND status <> ?"),
                   {QString::number(row), kGoodsDueStatus})
            .value(0)
            .value(0)
            .toInt();
    }
    // Waits until the server has let go of what a cut-off connection left unfinished.
    void waitForUnfinishedGone(qint64 row) const {
        const QDeadlineTimer until(10000);
        while (!until.hasExpired() &&
               session.query(QStringLiteral("SELECT COUNT(*) FROM orders WHERE rowid > ? AND status = ?"),
                             {QString::number(row), kGoodsDueStatus})
                       .value(0)
                       .value(0)
                       .toInt() > 0)
            QThread::msleep(50);
    }
    // Every order row since the last look, whatever its status: its number, then its status
    // and goods lines.
    QList<QPair<QString, QString>> ordersWithGoods() {
        QList<QPair<QString, QString>> out;
        for (const QStringList& r : newOrders(QStringLiteral("order_no, status")))
            out.append({r.value(0), r.value(1) + QLatin1Char(':') + goodsLines(r.value(0))});
        return out;
    }

    std::unique_ptr<FaultyRelay> relay;
};

TEST_P(OrderSaveBehindRelay, TakesNoReplyButItsOwnAndTellsWhetherTheOrderWasStored) {
    const ReplyFault& c = GetParam();
    counsellorOrder(c.quickService ? &Ui::OrderServiceRegion::cxRadioButton3 : &Ui::OrderServiceRegion::cxRadioButton1);
    window->btnCmdExitClick();
    skipStoredOrders();
    typeOrder(c.quickService);
    window->pnlBtnBottom->btnCmdJoin->click();
    ASSERT_TRUE(closed()) << boxes.shownText().toStdString();
    const QList<QPair<QString, QString>> first = ordersWithGoods();
    ASSERT_EQ(first.size(), 1);

    const qint64 firstRow = lastRow;
    relay->setFault(c.fault);
    boxes.clear();
    typeOrder(c.quickService);
    window->pnlBtnBottom->btnCmdJoin->click();
    relay->setFault({});

    // The desk is told what the server holds.
    const bool held = shownOrdersSince(firstRow) == 1;
    EXPECT_TRUE(boxes.sawMessage(held ? kSavedThoughReplyLost : kNotSavedReplyLost))
        << c.name << "\n" << boxes.shownText().toStdString();
    EXPECT_EQ(closed(), held) << c.name;
    if (!held) {
        EXPECT_TRUE(usable()) << c.name;
        boxes.clear();
        deliverTo(QStringLiteral("127.0366"), QStringLiteral("37.5006"));
        window->pnlBtnBottom->btnCmdJoin->click();
        EXPECT_TRUE(closed()) << c.name << "\n" << boxes.shownText().toStdString();
        EXPECT_TRUE(boxes.shown().isEmpty()) << c.name << "\n" << boxes.shownText().toStdString();
    }
    EXPECT_EQ(QStringLiteral("1:") + goodsLines(first[0].first), first[0].second)
        << c.name << ": the earlier order keeps the goods it was stored with";
    waitForUnfinishedGone(firstRow);
    const QList<QPair<QString, QString>> after = ordersWithGoods();
    ASSERT_EQ(after.size(), 1) << c.name << ": the order is stored once";
    EXPECT_EQ(after[0].second, first[0].second) << c.name << ": stored whole, as the first one was";
}

INSTANTIATE_TEST_SUITE_P(Faults, OrderSaveBehindRelay, ::testing::ValuesIn(kReplyFaults),
                         [](const ::testing::TestParamInfo<ReplyFault>& info) { return std::to_string(info.index); });

} // namespace
