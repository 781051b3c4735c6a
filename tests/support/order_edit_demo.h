#pragma once
// The board of a user logged in to a demo server, with its fifteen order windows, from which
// a seeded order is opened into a "수정" window: the setup of the tests that work on a
// loaded order. A test target using it defines UTILBOX_PATH (the utility library's file).
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"
#include "orders/board/board_model.h"
#include "orders/board/order_info.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_setup.h"
#include "orders/reception/order_wire.h"
#include "orders/reception/tfrm_jon01.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_login.h"
#include "tests/support/order_board.h"
#include "tests/support/program_home.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

class OrderEditDemoTest : public ::testing::Test {
protected:
    inline static const QString kEdit = QStringLiteral("수정");

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        g_UtilLibPath = QStringLiteral(UTILBOX_PATH);
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
    }
    void TearDown() override {
        board.reset();
        Clock::setFixed(QDateTime());
    }

    // The orders table's column of field i of the loaded row (the board row's field i + 1).
    static QString loadedColumn(int field) { return orderFieldColumns().at(field + 1); }

    void open(const QString& user) {
        logInAndDownload(session, user, boxes);
        if (HasFatalFailure())
            return;
        g_MenuRights[7] = QLatin1Char('1');
        board = openOrderBoard();
        // The download shows a store user the services of the user's stores.
        if (g_UserInfo.storeUser())
            host<BoardHost>()->showBoardServices(true, true);
        board->setup().Proc_Initialization();
        board->cb_UpDate->setCurrentIndex(0);
        board->rb_SearchClick();
        boxes.clear();
    }
    QString boardValue(int row, const char* column) const {
        const BoardModel& m = *board->boardModel;
        return m.value(m.recordOfRow(row), BoardModel::field(QString::fromUtf8(column)));
    }
    // The first visible row of the kind and status (any status for an empty one), of an order
    // other than the one named and, when asked, with goods lines; -1 when the board shows none.
    int rowOf(const QString& kind, const QString& status, const QString& besides = {},
              bool withGoods = false) const {
        for (int row = 0; row < board->boardModel->rowCount(); ++row)
            if (boardValue(row, "접수구분코드") == kind &&
                (status.isEmpty() || boardValue(row, "상태코드") == status) &&
                boardValue(row, "공유콜") != QLatin1String("Y") && orderAt(row) != besides &&
                (!withGoods || goodsLines(orderAt(row)) > 0))
                return row;
        return -1;
    }
    // The board's row of the order; -1 when it does not show it.
    int rowOfOrder(const QString& orderNo) const {
        const int record = board->boardModel->visibleIndexOf(orderNo);
        return record < 0 ? -1 : board->boardModel->rowOfRecord(record);
    }
    QString orderAt(int row) const { return boardValue(row, "접수번호"); }
    QString orderColumn(const QString& orderNo, const QString& column) const {
        return session
            .query(QStringLiteral("SELECT %1 FROM orders WHERE order_no = ?").arg(column), {orderNo})
            .value(0)
            .value(0);
    }
    void setOrderColumn(const QString& orderNo, const QString& column, const QString& value) {
        session.run(QStringLiteral("UPDATE orders SET %1 = ? WHERE order_no = ?").arg(column),
                    {value, orderNo});
    }
    TfrmJON01* doubleClick(int row) {
        board->sg_counselCellDblClick(board->boardModel->index(row, 0));
        return board->orderTabs().current();
    }
    // The first visible order of the kind and status opened by a double click; nullptr when
    // the board shows none.
    TfrmJON01* editFirst(const char* kind, const char* status, QString& orderNo) {
        const int row = rowOf(QString::fromLatin1(kind), QString::fromLatin1(status));
        if (row < 0)
            return nullptr;
        orderNo = orderAt(row);
        return doubleClick(row);
    }
    // Lets the close timer of a refused load or a save fire.
    static void settle() {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The server's clock held at a second of Korea's present, so that every change and every
    // refresh of a test falls in one server second.
    void holdServerClock() const {
        session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
                    {QDateTime::currentDateTimeUtc().addSecs(9 * 3600).toString(kServerStampFormat)});
    }
    int orderCount() const {
        return session.query(QStringLiteral("SELECT COUNT(*) FROM orders")).value(0).value(0).toInt();
    }
    int goodsLines(const QString& orderNo) const {
        return session.query(QStringLiteral("SELECT COUNT(*) FROM order_goods WHERE order_no = ?"), {orderNo})
            .value(0)
            .value(0)
            .toInt();
    }

    ProgramHome home;
    BoxResponder boxes;
    DemoSession session;
    std::unique_ptr<Tfrm_JON03> board;
};
