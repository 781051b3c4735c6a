// A delivery order whose store the desk changes after the destination, through the real
// program against the demo server: the order is stored with the tariff of the route it is
// stored with (the new store to the customer), as the same order rung on the new store's number
// from the start stores it; a fee the desk typed stays the desk's.
#include "core/grid/grid_model.h"
#include "core/session/hosts.h"
#include "orders/board/board_popup.h"
#include "orders/board/counsel_popup.h"
#include "orders/board/tfrm_jon15.h"
#include "orders/reception/store_lookup.h"
#include "orders/reception/tfrm_jon019.h"
#include "tests/support/desk_demo_test.h"
#include "tests/support/store_lookup_pick.h"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kCaller = QStringLiteral("01030100004");

// What a fee follows: the route and its tariff.
const QStringList kFeeColumns = {"order.distance", "order.agency_fee", "order.goods_surcharge", "order.fee_flag"};

class StoreChangeFeeDemo : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (!HasFatalFailure())
            startDesk(QStringLiteral("counsel10"));
    }
    // The code and the first delivery number of the store of that name.
    QStringList store(const QString& name) {
        return db.query(QStringLiteral("SELECT s.st_code, replace(t.tel, '-', '') FROM stores s JOIN store_tels t ON "
                                       "t.st_code = s.st_code AND t.kind = '02' WHERE s.name = ? ORDER BY t.tel "
                                       "LIMIT 1"),
                        {name})
            .value(0);
    }
    // A ring on the store's number; Enter in 고객전화 finds the caller and the address the
    // caller lives at, which the fee is priced to.
    TfrmJON01* ring(const QString& storeTel) {
        if (!host<CallerIdBoardHost>()->ringFromServer(storeTel, kCaller))
            return nullptr;
        TfrmJON01* window = current();
        QLineEdit* tel = window->pnlCustomer->cxtCuTel2;
        tel->setFocus();
        QTest::keyClick(tel, Qt::Key_Return);
        return window;
    }
    // 가   맹   점, and a double click on the store's row of 가맹점조회.
    static void chooseStore(TfrmJON01* window, const QString& storeCode) {
        window->cxButton13->click();
        ASSERT_TRUE(frmJON019 && frmJON019->isVisible());
        const int record = storeLookupRecord(storeCode);
        ASSERT_GE(record, 0) << "가맹점조회 lists the store";
        pickStoreLookupRecord(record, false);
        ASSERT_EQ(window->draft.kind().storeCode, storeCode);
    }
    // F9 and the one order it stored, without the customer's running order count.
    StoredOrder save(TfrmJON01* window) {
        const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns + QStringList{"cust_count"});
        EXPECT_FALSE(stored.isEmpty()) << "one order stored: " << boxes.shownText().toStdString();
        return stored;
    }
    // 가   맹   점 and the store's row of 가맹점조회 picked by Enter or a double click, whatever
    // the desk answers.
    static void pickStore(TfrmJON01* window, const QString& storeCode, bool byEnter) {
        window->cxButton13->click();
        ASSERT_TRUE(frmJON019 && frmJON019->isVisible());
        const int record = storeLookupRecord(storeCode);
        ASSERT_GE(record, 0) << "가맹점조회 lists the store";
        pickStoreLookupRecord(record, byEnter);
    }
    // What the form shows of the order's store and its route.
    struct Shown {
        QString storeCode, startMemo;
        double fee = 0, km = 0;
        int goodsLines = 0;
    };
    static Shown shownOf(TfrmJON01* window) {
        return {window->draft.kind().storeCode, window->Panel1->cxMemoStartAddr->toPlainText().trimmed(),
                window->Panel16->edtDeliveryTotal->value(), window->Panel16->curKm->value(),
                window->pnlGoods->cxGrid2->rowCount()};
    }
    // The order as stored is one store's: the one the form showed, with its start, its numbers,
    // and the fee and distance of its route as shown.
    void expectOneStore(const StoredOrder& stored, const Shown& shown) {
        const auto col = [&stored](const char* name) { return stored.value(QStringLiteral("order.") + QLatin1String(name)); };
        EXPECT_EQ(col("agency_st_code").toStdString(), shown.storeCode.toStdString());
        const QStringList point =
            db.query(QStringLiteral("SELECT map_x, map_y FROM stores WHERE st_code = ?"), {shown.storeCode}).value(0);
        EXPECT_EQ(col("start_x"), point.value(0));
        EXPECT_EQ(col("start_y"), point.value(1));
        for (const char* tel : {"rep_tel", "store_tel1"})
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT st_code FROM store_tels WHERE replace(tel, '-', '') = ?"), {col(tel)})
                          .toStdString(),
                      shown.storeCode.toStdString())
                << tel << " " << col(tel).toStdString();
        EXPECT_EQ(col("start_memo").toStdString(), shown.startMemo.toStdString());
        EXPECT_EQ(col("agency_fee").toDouble(), shown.fee);
        EXPECT_NEAR(col("distance").toDouble(), shown.km, 0.051);
    }
    static StoredOrder only(const StoredOrder& order, const QStringList& columns) {
        StoredOrder out;
        for (const QString& c : columns)
            out[c] = order.value(c);
        return out;
    }
};

TEST_F(StoreChangeFeeDemo, AStoreChangedAfterTheDestinationIsStoredWithTheTariffOfItsOwnRoute) {
    const QStringList first = store(QStringLiteral("강남 한식당"));
    const QStringList second = store(QStringLiteral("삼성 스시로"));
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);

    // The order as it is taken when the caller rings the second store from the start.
    TfrmJON01* window = ring(second[1]);
    ASSERT_TRUE(window) << boxes.shownText().toStdString();
    const double directFee = window->Panel16->cxDelivery->value();
    const StoredOrder direct = save(window);
    ASSERT_FALSE(direct.isEmpty());
    ASSERT_NE(direct.value(QStringLiteral("order.distance")), QString()) << "the caller's address priced";

    // Rung on the first store, priced to the caller; then the store changed.
    window = ring(first[1]);
    ASSERT_TRUE(window) << boxes.shownText().toStdString();
    ASSERT_NE(window->Panel16->cxDelivery->value(), directFee) << "the two stores price the caller differently";
    chooseStore(window, second[0]);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(window->Panel16->cxDelivery->value(), directFee) << "the form shows the new route's fee";
    const StoredOrder changed = save(window);
    EXPECT_EQ(storedDifferences(direct, changed).toStdString(), "");

    // Cancelled with 오더취소+추가접수: the new order, modelled on it, takes the first store.
    const StoredOrder firstDirect = [&] {
        TfrmJON01* w = ring(first[1]);
        return w ? save(w) : StoredOrder();
    }();
    ASSERT_FALSE(firstDirect.isEmpty());
    const QString cancelled = db.scalar(QStringLiteral("SELECT order_no FROM orders ORDER BY rowid DESC LIMIT 1 OFFSET 1"));
    frm_JON03->rb_SearchClick();
    BoardModel* model = frm_JON03->boardModel;
    const int record = model->visibleIndexOf(cancelled);
    ASSERT_GE(record, 0) << cancelled.toStdString() << " is on the board";
    const int row = model->rowOfRecord(record);
    frm_JON03->sg_counsel->setCurrentIndex(model->index(row, 0));
    frm_JON03->proc_Order_Set(row);
    frm_JON03->popup().pm_Counsel->N19->trigger();
    ASSERT_TRUE(frm_JON15);
    frm_JON15->proc_CancelOrder();
    window = current();
    ASSERT_TRUE(window && window->windowTitle().startsWith(QStringLiteral("신규-"))) << boxes.shownText().toStdString();
    ASSERT_EQ(window->draft.kind().storeCode, second[0]) << "the model's store";
    chooseStore(window, first[0]);
    if (HasFatalFailure())
        return;
    const StoredOrder added = save(window);
    EXPECT_EQ(storedDifferences(only(firstDirect, kFeeColumns), only(added, kFeeColumns)).toStdString(), "");
}

// A fee the desk typed is the desk's: a store changed afterwards leaves it, while the distance
// shown follows the new store's route, as the order is stored with it.
TEST_F(StoreChangeFeeDemo, AFeeTheDeskTypedStaysThroughAStoreChange) {
    const QStringList first = store(QStringLiteral("강남 한식당"));
    const QStringList second = store(QStringLiteral("삼성 스시로"));
    ASSERT_EQ(second.size(), 2);
    TfrmJON01* window = ring(first[1]);
    ASSERT_TRUE(window) << boxes.shownText().toStdString();
    QDoubleSpinBox* fee = window->Panel16->cxDelivery;
    fee->setFocus();
    fee->selectAll();
    QTest::keyClicks(fee, QStringLiteral("7000"));
    ASSERT_EQ(fee->value(), 7000);
    chooseStore(window, second[0]);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(fee->value(), 7000);
    const double shownKm = window->Panel16->curKm->value();
    const StoredOrder stored = save(window);
    EXPECT_NEAR(stored.value(QStringLiteral("order.distance")).toDouble(), shownKm, 0.05)
        << "the distance shown is not the route the order is stored with";
    EXPECT_EQ(stored.value(QStringLiteral("order.agency_fee")).toDouble() -
                  stored.value(QStringLiteral("order.goods_surcharge")).toDouble(),
              7000);
}

// A store picked after goods of another store are in the grid: the desk is asked first. Told
// to go on, the goods go and the order is the new store's, as the form shows it; refused,
// nothing changes and the order stays the first store's with its goods. By Enter and by a
// double click in 가맹점조회. An order opened for 수정 keeps the goods it was stored with (an
// update without goods lines leaves them), so there the pick is refused with a word, whatever
// the desk would answer, and the order stays its store's.
TEST_F(StoreChangeFeeDemo, AStorePickedAfterAnotherStoresGoodsIsTheDesksChoiceAndStoresOneStore) {
    const QStringList first = store(QStringLiteral("강남 한식당"));
    const QStringList second = store(QStringLiteral("삼성 스시로"));
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    constexpr int kVkF7 = 118;
    const struct {
        const char* name;
        bool opened;  // the order opened for 수정, else a new one
        bool byEnter; // the pick by Enter, else a double click
        bool goOn;    // the desk lets the goods go
    } cases[] = {
        {"new order, Enter, the goods go", false, true, true},
        {"new order, double click, refused", false, false, false},
        {"new order, double click, the goods go", false, false, true},
        {"수정, Enter", true, true, false},
        {"수정, double click", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmJON01* window = ring(first[1]);
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        ASSERT_TRUE(addStoreGoods(window, first[0], true));
        if (c.opened) {
            const StoredOrder taken = save(window);
            ASSERT_FALSE(taken.isEmpty());
            window = openFromBoard(lastOrderNo());
            ASSERT_TRUE(window && window->windowTitle() == QStringLiteral("수정")) << boxes.shownText().toStdString();
            ASSERT_GT(window->pnlGoods->cxGrid2->rowCount(), 0);
        }
        const Shown before = shownOf(window);
        boxes.clear();
        if (!c.opened)
            boxes.setNextAnswer(c.goOn ? 0 : 1);
        pickStore(window, second[0], c.byEnter);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(boxes.shown().size(), 1) << "the desk is told: " << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().first().kind, c.opened ? QStringLiteral("I") : QStringLiteral("Q"));
        const Shown after = shownOf(window);
        if (c.goOn && !c.opened) {
            EXPECT_EQ(after.storeCode, second[0]);
            EXPECT_EQ(after.goodsLines, 0) << "the other store's goods went";
        } else {
            EXPECT_EQ(after.storeCode, before.storeCode);
            EXPECT_EQ(after.goodsLines, before.goodsLines);
            EXPECT_EQ(after.fee, before.fee);
            EXPECT_EQ(after.startMemo, before.startMemo);
            if (frmJON019)
                frmJON019->hide();
        }
        StoredOrder stored;
        if (c.opened) {
            const QString orderNo = window->orderSlot.orderNo();
            boxes.clear();
            window->proc_FunctionKey(kVkF7);
            closeAfterSave(window);
            stored = storedOrder(db, orderNo, kOwnColumns + QStringList{"cust_count"});
        } else {
            stored = save(window);
        }
        ASSERT_FALSE(stored.isEmpty());
        expectOneStore(stored, after);
        while (frm_JON03->cxTabControl1->count() > 0)
            current()->btnCmdExitClick();
    }
}

} // namespace
