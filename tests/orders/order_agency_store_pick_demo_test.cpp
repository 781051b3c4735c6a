// A 주문대행 order whose store the desk picks in 가맹점조회, through the real program against
// the demo server: the caller is the customer, the store the one the goods are bought at. The
// pick, by Enter on its row or by a double click, keeps the caller's number, the customer the
// ring found (the popup) and the destination (the customer's address), and the picked store's
// goods are offered; the order stored is the customer's, to the customer's address, from the
// store: column by column the order the same ring stores without the pick, where the goods
// list offers the store's goods without it.
#include "core/session/hosts.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "tests/support/desk_demo_test.h"
#include "tests/support/order_typing.h"
#include "tests/support/store_lookup_pick.h"

#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kOrderNumber = QStringLiteral("025550101"); // 강남지사's 주문대행 number
const QString kStore = QStringLiteral("3000001");         // 강남 한식당
const QString kOtherStore = QStringLiteral("3000002");    // 역삼 중화반점, no 된장찌개
const QString kGoods = QStringLiteral("된장찌개");

class OrderAgencyStorePickDemo : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (!HasFatalFailure())
            startDesk(QStringLiteral("counsel10"));
    }
    TfrmJON01* ring(const QString& caller) {
        if (!host<CallerIdBoardHost>()->ringFromServer(kOrderNumber, caller))
            return nullptr;
        TfrmJON01* window = current();
        if (frmJON012 && frmJON012->isVisible())
            frmJON012->btnClose->click();
        return window;
    }
    // 가   맹   점, and the store's row of 가맹점조회 picked by Enter or by a double click.
    static void pickStore(TfrmJON01* window, bool byEnter, const QString& store = kStore) {
        window->cxButton13->click();
        ASSERT_TRUE(frmJON019 && frmJON019->isVisible());
        const int record = storeLookupRecord(store);
        ASSERT_GE(record, 0) << "가맹점조회 lists the store";
        pickStoreLookupRecord(record, byEnter);
        EXPECT_FALSE(frmJON019->isVisible()) << "the pick closes 가맹점조회";
    }
    // The goods typed into 상품명 and the store's line of the list taken; false when the list
    // offers none of the store's.
    static bool addGoods(TfrmJON01* window) {
        typeInOrder(window, window->pnlGoods->cxedGoodsName, kGoods);
        const QTableWidget* list = window->pnlGoods->cxVelmorGoods;
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, kHitStoreCode) && list->item(row, kHitStoreCode)->text() == kStore) {
                window->pnlGoods->proc_GoodsAddFromSearch(row, 1);
                return true;
            }
        return false;
    }
    StoredOrder save(TfrmJON01* window) {
        // The customer's running order count grows with each of these orders.
        const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns + QStringList{"cust_count"});
        EXPECT_FALSE(stored.isEmpty()) << "one order stored: " << boxes.shownText().toStdString();
        return stored;
    }
};

// What the form shows of the caller and the destination.
struct Shown {
    QString tel;
    QString name;
    QString destX;
    QString destY;
    bool operator==(const Shown&) const = default;
};
Shown shownOf(TfrmJON01* window) {
    return {window->pnlCustomer->cxtCuTel->text(),
            window->customerPopup ? window->customerPopup->edtCuName->text() : QString(),
            window->pnlDelivery->cxtEndXval->text(), window->pnlDelivery->cxtEndYval->text()};
}
// The customer record keeps the grade as a number, the order as its two-digit code.
QString twoDigits(const QString& grade) { return QStringLiteral("%1").arg(grade.toInt(), 2, 10, QLatin1Char('0')); }

std::string text(const Shown& s) {
    return (s.tel + QLatin1Char('/') + s.name + QLatin1Char('/') + s.destX + QLatin1Char(',') + s.destY).toStdString();
}

TEST_F(OrderAgencyStorePickDemo, APickedStoreKeepsTheCallerTheCustomerAndTheDestination) {
    const struct {
        const char* caller;
        QString tel;
        bool storeNear; // the store lies within the goods list's reach of the caller's address
    } callers[] = {
        {"이서연, whose address the store is near", QStringLiteral("01030100002"), true},
        {"강서준, whose address lies beyond the goods list's reach of the store", QStringLiteral("01030100006"), false},
    };
    const QStringList storePoint =
        db.query(QStringLiteral("SELECT map_x, map_y FROM stores WHERE st_code = ?"), {kStore}).value(0);
    ASSERT_EQ(storePoint.size(), 2);
    for (const auto& c : callers) {
        SCOPED_TRACE(c.caller);
        const QStringList customer =
            db.query(QStringLiteral("SELECT cust_no, name, grade, sex, age_band, memo, rider_memo, sms_yn, kind, "
                                    "map_x, map_y, addr_detail FROM customers WHERE tel1 = ? AND br_code = '20001'"),
                     {c.tel})
                .value(0);
        ASSERT_EQ(customer.size(), 12) << "the caller is 강남지사's customer";
        StoredOrder reference;
        if (c.storeNear) {
            // The same ring without the pick: the goods list offers the store's goods at once.
            TfrmJON01* window = ring(c.tel);
            ASSERT_TRUE(window) << boxes.shownText().toStdString();
            ASSERT_TRUE(addGoods(window));
            reference = save(window);
            ASSERT_FALSE(reference.isEmpty());
        }
        for (const bool byEnter : {true, false}) {
            SCOPED_TRACE(byEnter ? "picked by Enter" : "picked by a double click");
            TfrmJON01* window = ring(c.tel);
            ASSERT_TRUE(window) << boxes.shownText().toStdString();
            ASSERT_TRUE(window->pnlServiceKind->cxRadioButton1->isChecked());
            const Shown rung = shownOf(window);
            ASSERT_EQ(rung.tel, c.tel);
            ASSERT_EQ(rung.name, customer[1]);
            ASSERT_FALSE(rung.destX.isEmpty()) << "the ring found the caller's address";
            pickStore(window, byEnter);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(text(shownOf(window)), text(rung)) << "the pick keeps the caller, the popup and the destination";
            ASSERT_TRUE(addGoods(window)) << "the goods list offers the picked store's goods";
            const StoredOrder stored = save(window);
            ASSERT_FALSE(stored.isEmpty());
            const std::pair<const char*, QString> expected[] = {
                {"order.cust_tel1", c.tel},          {"order.cust_serial", customer[0]},
                {"order.cust_name", customer[1]},    {"order.cust_grade", twoDigits(customer[2])},
                {"order.sex", customer[3]},          {"order.age_band", customer[4]},
                {"order.cust_memo", customer[5]},    {"order.rider_memo", customer[6]},
                {"order.sms_yn", customer[7]},       {"order.cust_kind", customer[8]},
                {"order.dest_x", customer[9]},       {"order.dest_y", customer[10]},
                {"order.dest9", customer[11]},       {"order.perf_st_code", kStore},
                {"order.start_x", storePoint[0]},    {"order.start_y", storePoint[1]},
                {"order.rep_tel", kOrderNumber},
            };
            for (const auto& [column, value] : expected)
                EXPECT_EQ(stored.value(QLatin1String(column)).toStdString(), value.toStdString()) << column;
            if (reference.isEmpty())
                reference = stored;
            else
                EXPECT_EQ(storedDifferences(reference, stored).toStdString(), "");
        }
    }
}

// The pickup the form shows is the one stored: the store the goods are bought at, whichever
// store was picked before or after them (the pick showed its own address while the order went
// out from the goods' store).
TEST_F(OrderAgencyStorePickDemo, ThePickupShownIsTheStoreTheGoodsComeFrom) {
    const QString caller = QStringLiteral("01030100002"); // 이서연: 강남 한식당 lies within reach
    for (const bool goodsFirst : {true, false}) {
        SCOPED_TRACE(goodsFirst ? "goods, then another store picked" : "another store picked, then the goods");
        TfrmJON01* window = ring(caller);
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        if (goodsFirst)
            ASSERT_TRUE(addGoods(window));
        pickStore(window, true, kOtherStore);
        if (HasFatalFailure())
            return;
        if (!goodsFirst)
            ASSERT_TRUE(addGoods(window)) << "the goods list still offers the near store's goods";
        const QString shownPickup = window->Panel1->cxMemoStartAddr->toPlainText();
        const StoredOrder stored = save(window);
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(stored.value(QStringLiteral("order.perf_st_code")).toStdString(), kStore.toStdString())
            << "the order goes out from the goods' store";
        EXPECT_EQ(stored.value(QStringLiteral("order.start_memo")).toStdString(), shownPickup.toStdString())
            << "the pickup stored is the pickup shown";
    }
}

} // namespace
