#pragma once
// The whole program of a desk against a demo server of its own, with the map area a desk types
// into and the demo database open beside it: the order window in front, a save through its keys
// and the one order it stored, read back column by column. A test target using it defines
// UTILBOX_PATH (the utility library's file, which the numeric check of a number needs).
#include "core/master/master_data.h"
#include "core/session/hosts.h"
#include "demo/server/db.h"
#include "orders/board/board_model.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon012.h"
#include "tests/support/desk_map_area.h"
#include "tests/support/program_start_test.h"
#include "tests/support/shown_goods_lines.h"
#include "tests/support/stored_order.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

class DeskDemoTest : public ProgramStartTest {
protected:
    static constexpr int kVkF9 = 120;
    // Set by the server or an edit for each order alone: its number, serials and group, the
    // times, the edit's marks and lock.
    inline static const QStringList kOwnColumns = {
        "order_no",  "seq_no",      "daily_serial", "store_group", "first_accept_at", "accept_at",  "last_update",
        "changed_at", "row_version", "modifier",    "edit_count",  "lock_holder",     "lock_session"};

    void SetUp() override {
        ProgramStartTest::SetUp();
        if (HasFatalFailure())
            return;
        db.open(server.dbPath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(UTILBOX_PATH), g_UtilLibPath));
        writeDeskMapArea();
    }
    void startDesk(const QString& user) {
        startAs(user);
        ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
        ASSERT_TRUE(frm_Main && frm_JON03);
    }
    static TfrmJON01* current() { return frm_JON03->orderTabs().current(); }
    // The order opened by a double click on its board row; nullptr when the board does not
    // show it.
    static TfrmJON01* openFromBoard(const QString& orderNo) {
        frm_JON03->rb_SearchClick();
        BoardModel* model = frm_JON03->boardModel;
        const int record = model->visibleIndexOf(orderNo);
        if (record < 0)
            return nullptr;
        frm_JON03->sg_counselCellDblClick(model->index(model->rowOfRecord(record), 0));
        return current();
    }
    static void closeAfterSave(TfrmJON01* window) {
        if (window->tmFormClose->isActive())
            window->tmFormCloseTimer();
    }
    // The function key pressed in the window and the one new order it stored, without the
    // columns left out; empty when it stored none or more than one.
    StoredOrder saveNew(TfrmJON01* window, int key, const QStringList& leftOut) {
        const qint64 last = lastStoredRow(db);
        boxes.clear();
        window->proc_FunctionKey(key);
        closeAfterSave(window);
        const QStringList stored = ordersStoredAfter(db, last);
        return stored.size() == 1 ? storedOrder(db, stored.first(), leftOut) : StoredOrder();
    }

    // A ring on the store's first delivery number from the caller, whom Enter in 고객전화 finds
    // with the caller's address; nullptr when the ring opened nothing.
    TfrmJON01* ringOnStore(const QString& stCode, const QString& caller) {
        if (!host<CallerIdBoardHost>()->ringFromServer(storeTel(stCode), caller))
            return nullptr;
        TfrmJON01* window = current();
        QApplication::setActiveWindow(window->window());
        QLineEdit* tel = window->pnlCustomer->cxtCuTel2;
        tel->setFocus();
        QTest::keyClick(tel, Qt::Key_Return);
        closePastOrders();
        return window;
    }
    static void closePastOrders() {
        if (frmJON012 && frmJON012->isVisible())
            frmJON012->btnClose->click();
    }
    // The store's first goods with a price, of the delivery list (price kind 2) or the order
    // agency list (kind 1), added as the goods search adds it; false when the store has none.
    static bool addStoreGoods(TfrmJON01* window, const QString& storeCode, bool deliveryList) {
        const GoodsTable& goods = deliveryList ? g_GoodsListA() : g_GoodsListB();
        for (int row = 0; row < goods.count(); ++row)
            if (goods.at(row).StCode() == storeCode && (deliveryList ? goods.at(row).Price2() : goods.at(row).Price()) > 0) {
                window->pnlGoods->proc_GoodsAdd(goods.at(row), 1, deliveryList ? 2 : 1, QStringLiteral("1"));
                return true;
            }
        return false;
    }
    // The store's first delivery number, without "-".
    QString storeTel(const QString& stCode) {
        return db.scalar(QStringLiteral("SELECT replace(tel, '-', '') FROM store_tels WHERE st_code = ? AND kind = '02' "
                                        "ORDER BY tel LIMIT 1"),
                         {stCode});
    }
    QString lastOrderNo() { return db.scalar(QStringLiteral("SELECT order_no FROM orders ORDER BY rowid DESC LIMIT 1")); }

    Db db;
};
