// An order opened from the board into "수정" against the demo server: opening prices nothing
// again, an edit changes only what follows from what the desk changed, the numbers go out in
// one form on every road, and the seeded orders are priced as the window prices its own. A
// second 수정 asks before it drops what the desk typed into the first, and an edit held open
// across a dropped link is loaded again after the program's own login and saved.
#include "core/link/server_link.h"
#include "core/session/hosts.h"
#include "core/session/user_info.h"
#include "demo/server/demo_org.h"
#include "orders/reception/fee_rules.h"
#include "tests/support/order_edit_demo.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace demo_org;

const QString kCounsellor = QStringLiteral("counsel10");

// What an edit writes by its own rules (who, when, how often, the row's version and the edit
// lock), which no comparison of what the order holds looks at.
const QStringList kSetByTheEdit = {"modifier", "last_update", "changed_at", "edit_count",
                                   "row_version", "lock_holder", "lock_session"};

// Every column of the order and its goods lines by "row.column", the edit's own left out.
using Stored = QMap<QString, QString>;

class OpenedOrderDemo : public OrderEditDemoTest {
protected:
    Stored stored(const QString& orderNo) const {
        Stored out;
        for (const auto& [table, label] : {std::pair{"orders", "order"}, std::pair{"order_goods", "goods"}}) {
            QStringList columns;
            for (const QStringList& c :
                 session.query(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(QLatin1String(table))))
                if (!kSetByTheEdit.contains(c.at(0)))
                    columns.append(c.at(0));
            const DbRows rows = session.query(QStringLiteral("SELECT %1 FROM %2 WHERE order_no = ? ORDER BY rowid")
                                                  .arg(columns.join(QLatin1Char(',')), QLatin1String(table)),
                                              {orderNo});
            for (qsizetype r = 0; r < rows.size(); ++r)
                for (qsizetype c = 0; c < columns.size(); ++c)
                    out[QStringLiteral("%1%2.%3").arg(QLatin1String(label)).arg(r).arg(columns.at(c))] =
                        rows.at(r).value(c);
        }
        return out;
    }
    // The columns that differ, as "column: before -> after".
    static QStringList differences(const Stored& before, const Stored& after) {
        QStringList out;
        for (auto it = before.constBegin(); it != before.constEnd(); ++it)
            if (after.value(it.key()) != it.value())
                out.append(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") +
                           after.value(it.key()));
        for (auto it = after.constBegin(); it != after.constEnd(); ++it)
            if (!before.contains(it.key()))
                out.append(it.key() + QStringLiteral(" new"));
        return out;
    }
    // Seeded delivery-agency orders of the day that the desk may edit, in the board's order.
    QStringList seededDeliveries() const {
        QStringList orders;
        for (int row = 0; row < board->boardModel->rowCount(); ++row) {
            const QString orderNo = orderAt(row);
            if (boardValue(row, "접수구분코드") == QLatin1String("2") && boardValue(row, "공유콜") != QLatin1String("Y") &&
                orderColumn(orderNo, QStringLiteral("seeded")) == QLatin1String("1") &&
                !QStringList{"9", "14"}.contains(orderColumn(orderNo, QStringLiteral("status"))))
                orders.append(orderNo);
        }
        return orders;
    }
    TfrmJON01* openForEdit(const QString& orderNo) {
        const int row = rowOfOrder(orderNo);
        EXPECT_GE(row, 0) << orderNo.toStdString() << " is not on the board";
        if (row < 0)
            return nullptr;
        TfrmJON01* window = doubleClick(row);
        EXPECT_EQ(window->windowTitle(), kEdit) << boxes.shownText().toStdString();
        return window;
    }
    static void closeAfterSave(TfrmJON01* window) {
        if (window->tmFormClose->isActive())
            window->tmFormCloseTimer();
    }
    // The order opened from the board and saved with F7 unchanged stores what it held.
    void editUnchanged(const QString& orderNo, const std::function<void(TfrmJON01*)>& whileOpen = {}) {
        const Stored before = stored(orderNo);
        TfrmJON01* window = openForEdit(orderNo);
        ASSERT_NE(window, nullptr);
        if (whileOpen)
            whileOpen(window);
        saveUnchanged(window);
        EXPECT_EQ(differences(before, stored(orderNo)).join(QLatin1Char('\n')).toStdString(), "");
    }
    void saveUnchanged(TfrmJON01* window) {
        boxes.clear();
        window->proc_FunctionKey(kVkF7);
        closeAfterSave(window);
        EXPECT_TRUE(window->windowTitle().isEmpty()) << "the save closes the window: " << boxes.shownText().toStdString();
    }
    QString lockHolder(const QString& orderNo) const { return orderColumn(orderNo, QStringLiteral("lock_holder")); }
};

// A store changed its surcharge bands after its orders were taken: an order opened and saved
// unchanged keeps the surcharge and the fee it was taken with, and the form shows them.
TEST_F(OpenedOrderDemo, OpeningAnOrderRepricesNothing) {
    open(kCounsellor);
    const QStringList orders = seededDeliveries();
    ASSERT_FALSE(orders.isEmpty());
    board.reset();
    session.run(QStringLiteral("UPDATE surcharge_bands SET fixed_amount = CAST(fixed_amount AS INTEGER) + 700, "
                               "rate = CAST(rate AS INTEGER) + 2"));
    open(kCounsellor);
    for (const QString& orderNo : orders) {
        SCOPED_TRACE(orderNo.toStdString());
        editUnchanged(orderNo, [&](TfrmJON01* window) {
            EXPECT_EQ(window->Panel16->edtDeliveryAddGoods->value(),
                      orderColumn(orderNo, QStringLiteral("goods_surcharge")).toDouble());
            EXPECT_EQ(window->Panel16->edtDeliveryTotal->value(),
                      orderColumn(orderNo, QStringLiteral("agency_fee")).toDouble());
        });
    }
}

// The seeded orders are what the window would have stored: the surcharge of the goods' band,
// paid as the window totals an order (goods and service fee; the agency fee is not the
// customer's), the minutes the store's fee reply gives.
TEST_F(OpenedOrderDemo, SeededDeliveryOrdersArePricedAsTheWindowPricesThem) {
    open(kCounsellor);
    const QStringList orders = seededDeliveries();
    ASSERT_GE(orders.size(), 3);
    for (const QString& orderNo : orders) {
        SCOPED_TRACE(orderNo.toStdString());
        const QStringList o =
            session
                .query(QStringLiteral("SELECT o.agency_st_code, o.goods_amt, o.service_fee, o.goods_surcharge, "
                                      "o.cash_amt + o.card_amt + o.mileage_amt + o.credit_amt, o.auto_cancel_min, "
                                      "o.cook_min, s.cancel_min, s.cook_min, s.add_cook_min FROM orders o JOIN stores s "
                                      "ON s.st_code = o.agency_st_code WHERE o.order_no = ?"),
                       {orderNo})
                .value(0);
        ASSERT_EQ(o.size(), 10);
        const double total = o[1].toDouble() + o[2].toDouble();
        EXPECT_EQ(o[3].toDouble(), goodsSurcharge(o[0], total)) << "goods surcharge";
        EXPECT_EQ(o[4].toDouble(), total) << "paid";
        EXPECT_EQ(o[5], o[7] == QLatin1String("0") ? QStringLiteral("0") : o[7]) << "auto-cancel minutes";
        EXPECT_EQ(o[6], o[8] == QLatin1String("0") ? QStringLiteral("0")
                                                    : QString::number(o[8].toInt() + o[9].toInt()))
            << "cook minutes";
    }
}

// A new destination prices the new distance; the store's minutes (changed since) stay as the
// order holds them, and so do the payment and the goods surcharge.
TEST_F(OpenedOrderDemo, ADestinationChangeRepricesTheRouteAlone) {
    open(kCounsellor);
    QString orderNo;
    for (const QString& o : seededDeliveries())
        if (orderColumn(o, QStringLiteral("cash_amt")).toInt() > 0 && orderNo.isEmpty())
            orderNo = o;
    ASSERT_FALSE(orderNo.isEmpty()) << "a seeded delivery paid in cash";
    board.reset();
    session.run(QStringLiteral("UPDATE stores SET cancel_min = '50', cook_min = '25', add_cook_min = '5' WHERE st_code = "
                               "(SELECT agency_st_code FROM orders WHERE order_no = ?)"),
                {orderNo});
    open(kCounsellor);
    const Stored before = stored(orderNo);
    TfrmJON01* window = openForEdit(orderNo);
    ASSERT_NE(window, nullptr);
    window->setDestination({QStringLiteral("역삼빌딩"), QStringLiteral("127.0366"), QStringLiteral("37.5006"),
                            QStringLiteral("26 역삼빌딩(테헤란로,152)"),
                            QStringLiteral("│26│테헤란로│152│역삼빌딩")});
    const double fee = window->Panel16->cxDelivery->value();
    saveUnchanged(window);
    const Stored after = stored(orderNo);
    EXPECT_NE(after.value(QStringLiteral("order0.distance")), before.value(QStringLiteral("order0.distance")));
    // What the new route explains.
    const QStringList byTheRoute = {"dest1", "dest2", "dest3", "dest4", "dest5", "dest6", "dest7", "dest8",
                                    "dest9", "dest_x", "dest_y", "distance", "agency_fee", "fee_flag"};
    QStringList moved;
    for (const QString& d : differences(before, after))
        if (!byTheRoute.contains(d.section(QLatin1Char('.'), 1).section(QLatin1Char(':'), 0, 0)))
            moved.append(d);
    EXPECT_EQ(moved.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(after.value(QStringLiteral("order0.agency_fee")).toDouble() -
                  after.value(QStringLiteral("order0.goods_surcharge")).toDouble(),
              fee);
}

// A quick-service order the window took on a ring keeps the number the caller dialled, in the
// one form the orders keep numbers in, through an unchanged edit.
TEST_F(OpenedOrderDemo, AQuickOrderKeepsItsNumbersThroughAnUnchangedEdit) {
    open(kCounsellor);
    const QString quickTel =
        session
            .query(QStringLiteral("SELECT replace(tel, '-', '') FROM branch_tels WHERE br_code = ? AND "
                                  "CAST(kind AS INTEGER) = 3 ORDER BY sort_no LIMIT 1"),
                   {kBrGangnam})
            .value(0)
            .value(0);
    ASSERT_FALSE(quickTel.isEmpty());
    const QString caller = QStringLiteral("01077770001");
    ASSERT_TRUE(host<CallerIdBoardHost>()->ringFromServer(quickTel, caller)) << boxes.shownText().toStdString();
    TfrmJON01* window = board->orderTabs().current();
    ASSERT_TRUE(window->pnlServiceKind->cxRadioButton3->isChecked());
    // The board's spot fills the first row, the errand's start; its destination is the second.
    window->setDestination({QStringLiteral("역삼빌딩"), QStringLiteral("127.0366"), QStringLiteral("37.5006"),
                            QStringLiteral("26 역삼빌딩(테헤란로,152)"),
                            QStringLiteral("│26│테헤란로│152│역삼빌딩")});
    window->draft.editRoute([](DraftRoute& r) {
        r.row2.x = QStringLiteral("127.0590");
        r.row2.y = QStringLiteral("37.5080");
    });
    window->Panel16->curRate->setValue(5000);
    const qint64 last = session.query(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM orders")).value(0).value(0).toLongLong();
    window->runButtonAction(OrderButtonsRegion::Action::Accept);
    closeAfterSave(window);
    const QString orderNo =
        session.query(QStringLiteral("SELECT order_no FROM orders WHERE rowid > ?"), {QString::number(last)}).value(0).value(0);
    ASSERT_FALSE(orderNo.isEmpty()) << boxes.shownText().toStdString();
    for (const char* column : {"rep_tel", "store_tel1", "store_tel2"})
        EXPECT_EQ(orderColumn(orderNo, QLatin1String(column)), quickTel) << column;

    board->rb_SearchClick();
    editUnchanged(orderNo);
}

// The one edit tab holds an order with a memo typed: a second 수정 asks; Cancel keeps the
// first order, its text and its lock; OK opens the second and gives the first one's lock back.
// Without a change the second 수정 asks nothing.
TEST_F(OpenedOrderDemo, ASecondEditAsksBeforeItDropsTheFirstOnesChanges) {
    open(kCounsellor);
    const QStringList orders = seededDeliveries();
    ASSERT_GE(orders.size(), 3);
    const QString first = orders.at(0);
    const QString second = orders.at(1);
    TfrmJON01* window = openForEdit(first);
    ASSERT_NE(window, nullptr);
    window->Panel12->meoBigo->setPlainText(QStringLiteral("비메모"));

    boxes.clear();
    boxes.setNextAnswer(1);
    openForEdit(second);
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shown().first().kind.endsWith(QLatin1Char('Q'))) << "a question";
    EXPECT_TRUE(boxes.shown().first().message.contains(first)) << boxes.shownText().toStdString();
    EXPECT_EQ(board->orderTabs().current(), window);
    EXPECT_EQ(window->Panel12->meoBigo->toPlainText(), QStringLiteral("비메모"));
    EXPECT_EQ(window->orderSlot.orderNo(), first);
    EXPECT_EQ(lockHolder(first), kCounsellor);
    EXPECT_EQ(lockHolder(second), QString());

    boxes.clear();
    boxes.setNextAnswer(0);
    TfrmJON01* reopened = openForEdit(second);
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(reopened, window) << "the one edit tab takes the second order";
    EXPECT_EQ(window->orderSlot.orderNo(), second);
    EXPECT_EQ(lockHolder(first), QString());
    EXPECT_EQ(lockHolder(second), kCounsellor);

    boxes.clear();
    openForEdit(orders.at(2));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(window->orderSlot.orderNo(), orders.at(2));
}

class DroppedLinkEdit : public OpenedOrderDemo {
protected:
    // The link drops; the program connects and logs in again by itself, and what it left for
    // after the login runs.
    void dropLink() {
        dm->AutoReconnect.fill(true);
        dm->disconnectClient(0);
        settle();
        ASSERT_EQ(g_UserInfo.LoginState, QStringLiteral("1"));
    }
};

// An edit held open while the link drops is saved after the program's own login.
TEST_F(DroppedLinkEdit, IsSavedAfterTheProgramsOwnLogin) {
    open(kCounsellor);
    const QString orderNo = seededDeliveries().value(0);
    ASSERT_FALSE(orderNo.isEmpty());
    TfrmJON01* window = openForEdit(orderNo);
    ASSERT_NE(window, nullptr);
    dropLink();
    boxes.clear();
    window->Panel12->meoBigo->setPlainText(QStringLiteral("다시 접속한 뒤의 메모"));
    window->proc_FunctionKey(kVkF7);
    closeAfterSave(window);
    EXPECT_TRUE(window->windowTitle().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(orderColumn(orderNo, QStringLiteral("remark")), QStringLiteral("다시 접속한 뒤의 메모"))
        << boxes.shownText().toStdString();
    EXPECT_EQ(lockHolder(orderNo), QString());
}

// Another desk changed the order's memo while the link was down: the desk is told what moved,
// and what it typed stays on screen.
TEST_F(DroppedLinkEdit, ToldWhatMovedMeanwhileKeepsTheTypedText) {
    open(kCounsellor);
    const QString orderNo = seededDeliveries().value(0);
    ASSERT_FALSE(orderNo.isEmpty());
    TfrmJON01* window = openForEdit(orderNo);
    ASSERT_NE(window, nullptr);
    window->Panel12->meoBigo->setPlainText(QStringLiteral("비메모"));
    setOrderColumn(orderNo, QStringLiteral("remark"), QStringLiteral("다른 자리에서 고친 메모"));
    boxes.clear();
    dropLink();
    EXPECT_TRUE(std::any_of(boxes.shown().cbegin(), boxes.shown().cend(),
                            [&](const ShownBox& b) { return b.message.contains(orderNo) && b.message.contains(QStringLiteral("요청사항")); }))
        << boxes.shownText().toStdString();
    EXPECT_EQ(window->windowTitle(), kEdit);
    EXPECT_EQ(window->Panel12->meoBigo->toPlainText(), QStringLiteral("비메모"));
    EXPECT_EQ(lockHolder(orderNo), kCounsellor);
}

} // namespace
