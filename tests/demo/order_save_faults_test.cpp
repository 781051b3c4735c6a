// The demo server's orders under misuse and faults: a settled day's orders stay as they were,
// an edit lock belongs to the desk that took it, an update lands only with its goods and only
// on the order as it was loaded, a new order shows once its save has ended (its desk's next
// call of another procedure), goods come only inside their save, and what a save may send is
// bounded.
#include "core/link/frame.h"
#include "demo/server/server_clock.h"
#include "demo/server/session_presence.h"
#include "orders/board/order_search.h"
#include "orders/reception/order_wire.h"
#include "tests/orders/loaded_row.h"
#include "tests/orders/order_send_sample.h"
#include "tests/orders/order_server_test.h"
#include "tests/support/schema_order_call.h"

#include <QHostAddress>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kOwnBranch = QStringLiteral("20001");

class OrderSaveFaultsTest : public OrderServerTest {
protected:
    using OrderServerTest::send;
    static PageInfo send(PlainLink& link, const QString& proc, const QStringList& values) {
        return send(link, callInSchemaOrder(proc, values));
    }
    QString ownDeliveryStore() {
        return dbValue(QStringLiteral("SELECT st_code FROM stores WHERE br_code = ? AND delivery_yn = 'Y' ORDER BY "
                                      "st_code LIMIT 1"),
                       {kOwnBranch});
    }
    // A delivery-agency order of the own branch by branch30 whose first goods is named first
    // and followed by further more; no goods at all for an empty name.
    OrderSendRecord deliveryOrder(const QString& first, int further) {
        OrderSendRecord r = sampleOrder(QStringLiteral("2"));
        r.userId = QStringLiteral("branch30");
        r.storeCode = ownDeliveryStore();
        r.firstGoodsName = first;
        r.furtherGoods = further;
        r.hasStoreGoods = !first.isEmpty();
        return r;
    }
    static QString savedNo(const PageInfo& reply) {
        return readSaveReply(newOrderReply(reply.rows)).value_or(SaveReply{}).orderNo;
    }
    static ProcCall goodsLine(const QString& orderNo, const QString& name, const QString& price = QStringLiteral("1000")) {
        return goodsLineCall(orderNo, QString(), unregisteredGoodsItem(name), {price, QStringLiteral("1"), name}, false);
    }
    // A new order of branch30 with one goods line of that name, and its load for editing on the
    // same desk.
    struct EditedOrder {
        QString orderNo;
        PageInfo loaded;
    };
    EditedOrder editedOrder(PlainLink& desk, const QString& goods) {
        EditedOrder edited{savedNo(send(desk, newOrderCall(deliveryOrder(goods, 0)))), {}};
        if (send(desk, goodsLine(edited.orderNo, goods)).code == QLatin1String("1"))
            edited.loaded = send(desk, orderLoadCall(kOrderLoadProc, edited.orderNo, "1", "branch30", kLoadForEdit));
        return edited;
    }
    // The loaded row as the window keeps it, with the number being edited.
    static QStringList loadedRow(const PageInfo& loaded, const QString& orderNo) {
        QStringList s1 = loaded.rows.value(0);
        s1.resize(201);
        s1[loaded::kOrderNo] = orderNo;
        return s1;
    }
    QString column(const QString& orderNo, const QString& column) {
        return dbValue(QStringLiteral("SELECT %1 FROM orders WHERE order_no = ?").arg(column), {orderNo});
    }
    // Whether the user's board (0201 of the last days) shows the order.
    bool onBoard(PlainLink& link, const QString& orderNo) {
        return !send(link, kSearchProc, boardSearchValues(orderNo)).rows.isEmpty();
    }
    void shiftServerClock(int secs) {
        dbRun(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_shift_secs', '%1')").arg(secs));
    }
    // Lets the server see a closed connection: a call on another link comes after it. On the
    // link of a save, the call ends the save, as the window's next call does.
    void settle(PlainLink& other) { call(other, QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), {QStringLiteral("BK"), {}, {}, {}}); }
    // The first business day's start (09:00) of the server's present.
    QString businessDayStart() {
        Db db;
        db.open(server.dbPath());
        return QDateTime(businessDayOf(koreaNow(db)), QTime(9, 0)).toString(kServerStampFormat);
    }
};

// An order of an earlier business day is settled: the current day's load does not lock it and
// no change procedure touches it. Every amount and count of a save is a bounded whole number,
// and a report sums even a stored value far past the field without failing anyone.
TEST_F(OrderSaveFaultsTest, ASettledDaysOrderOnlyShowsAndNoAmountBreaksAReport) {
    const QStringList past = dbRows(QStringLiteral("SELECT order_no, status FROM orders WHERE ord_br_code = ? AND "
                                                   "status = '3' AND accept_at < ? ORDER BY order_no LIMIT 1"),
                                    {kOwnBranch, businessDayStart()})
                                 .value(0);
    ASSERT_EQ(past.size(), 2) << "a completed order of the day before";
    const QString orderNo = past.at(0);
    const auto snapshot = [&] {
        return column(orderNo, QStringLiteral("status || '/' || goods_amt || '/' || agency_fee || '/' || remark || '/' || "
                                              "lock_holder || '/' || edit_count"));
    };
    auto link = as(QStringLiteral("branch30"));
    const QString before = snapshot();
    const QStringList goodsBefore = goodsNames(orderNo);

    const PageInfo load = send(*link, orderLoadCall(kOrderLoadProc, orderNo, "3", "branch30", kLoadForEdit));
    EXPECT_NE(load.code, QStringLiteral("1"));
    EXPECT_FALSE(load.message.isEmpty());
    EXPECT_EQ(snapshot(), before) << "no lock taken";
    const PageInfo shown = send(*link, orderLoadCall(kPastOrderLoadProc, orderNo, "3", "branch30", kLoadForEdit));
    ASSERT_EQ(shown.code, QStringLiteral("1")) << "the earlier day's load shows it";

    // Even under a lock of the user's own (as one taken before this rule was), nothing changes.
    dbRun(QStringLiteral("UPDATE orders SET lock_holder = 'branch30' WHERE order_no = '%1'").arg(orderNo));
    const QString locked = snapshot();
    OrderSendRecord r = deliveryOrder(QString(), 0);
    r.goodsAmount = QStringLiteral("1");
    r.deliveryTotal = QStringLiteral("99,999");
    r.memo = QStringLiteral("rewritten");
    const struct {
        const char* name;
        ProcCall call;
    } changes[] = {
        {"update", updateOrderCall(r, loadedRow(shown, orderNo), false)},
        {"status change", callInSchemaOrder(QStringLiteral("SP_CSC_0209_V_20130927"), {orderNo, "1", "branch30", "3"})},
        {"cancel", callInSchemaOrder(QStringLiteral("SP_CSC_0208_V_20130927"), {orderNo, "03", "x", "branch30", "3"})},
        {"dispatch", callInSchemaOrder(QStringLiteral("SP_CSC_0213_V_20130927"),
                                       {orderNo, dbValue(QStringLiteral("SELECT MIN(rider_code) FROM riders WHERE br_code = ?"),
                                                         {kOwnBranch}),
                                        "branch30", "4", "3"})},
        {"goods clear", goodsClearCall(orderNo)},
        {"goods line", goodsLine(orderNo, QStringLiteral("추가"))},
        {"kind change", serviceKindChangeCall(orderNo, "4", "branch30", "3")},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const PageInfo reply = send(*link, c.call);
        EXPECT_NE(reply.code, QStringLiteral("1"));
        EXPECT_FALSE(reply.message.isEmpty());
    }
    link.reset();
    link = as(QStringLiteral("branch30"));
    EXPECT_EQ(snapshot(), locked);
    EXPECT_EQ(goodsNames(orderNo), goodsBefore);

    // Amounts and counts past their fields are refused on a new order, and nothing is stored.
    const QString orders = QStringLiteral("SELECT COUNT(*) FROM orders");
    const QString countBefore = dbValue(orders);
    const struct {
        const char* name;
        std::function<void(OrderSendRecord&)> tweak;
    } values[] = {
        {"service fee", [](OrderSendRecord& o) { o.serviceFee = QStringLiteral("9223372036854775807"); }},
        {"mileage", [](OrderSendRecord& o) { o.mileage = 9223372036854775807LL; }},
        {"goods surcharge", [](OrderSendRecord& o) { o.goodsSurcharge = QStringLiteral("-5"); }},
        {"distance", [](OrderSendRecord& o) { o.distanceKm = 1e300; }},
        {"order count", [](OrderSendRecord& o) { o.orderCount = QStringLiteral("99999999999"); }},
    };
    for (const auto& c : values) {
        SCOPED_TRACE(c.name);
        OrderSendRecord o = deliveryOrder(QString(), 0);
        c.tweak(o);
        const PageInfo reply = send(*link, newOrderCall(o));
        EXPECT_NE(reply.code, QStringLiteral("1"));
        EXPECT_FALSE(reply.message.isEmpty());
    }
    OrderSendRecord quick = sampleOrder(QStringLiteral("3"));
    quick.credit = QStringLiteral("9223372036854775807");
    EXPECT_NE(send(*link, newOrderCall(quick)).code, QStringLiteral("1")) << "credit";
    EXPECT_EQ(dbValue(orders), countBefore);

    // A value past any sum stored all the same (a row from before these bounds): the reports of
    // every organisation still answer.
    dbRun(QStringLiteral("UPDATE orders SET service_fee = '9223372036854775807', agency_fee = '9223372036854775807', "
                         "goods_amt = '9223372036854775807', card_amt = '9223372036854775807' WHERE order_no IN "
                         "(SELECT order_no FROM orders WHERE status = '3' ORDER BY order_no LIMIT 3)"));
    const QString day = businessDayStart().left(10);
    const QString from = QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).addDays(-40).toString(QStringLiteral("yyyy-MM-dd"));
    for (const auto& [user, hd] : {std::pair{"branch30", "10001"}, std::pair{"hanbit42", "10002"}}) {
        SCOPED_TRACE(user);
        auto reader = as(QString::fromLatin1(user));
        const struct {
            const char* proc;
            QStringList values;
        } reports[] = {
            {"SP_CSC_0431_V_20140206",
             {"", "", from.left(4) + from.mid(5, 2) + from.mid(8, 2) + "000000",
              day.left(4) + day.mid(5, 2) + day.mid(8, 2) + "235959", "", "", ""}},
            {"SP_CSC_0805_GET_BR_DAY", {hd, "", "", from, day}},
            {"SP_CSC_0807_GET_BR_MON", {hd, "", "", from.left(7), day.left(7)}},
        };
        for (const auto& report : reports) {
            SCOPED_TRACE(report.proc);
            const PageInfo reply = send(*reader, QString::fromLatin1(report.proc), report.values);
            EXPECT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        }
    }
}

// The ordering distributor of a new order is its branch's own, whatever the call names.
TEST_F(OrderSaveFaultsTest, ANewOrdersDistributorIsItsBranchsOwn) {
    const QString own = dbValue(QStringLiteral("SELECT hd_code FROM branches WHERE br_code = ?"), {kOwnBranch});
    for (const char* named : {"10002", "H0001", "아무거나"}) {
        SCOPED_TRACE(named);
        auto link = as(QStringLiteral("branch30"));
        OrderSendRecord r = deliveryOrder(QString(), 0);
        r.hdCode = QString::fromUtf8(named);
        r.hdName = QStringLiteral("남의총판");
        const PageInfo saved = send(*link, newOrderCall(r));
        ASSERT_EQ(saved.code, QStringLiteral("1")) << saved.message.toStdString();
        const QString orderNo = savedNo(saved);
        EXPECT_EQ(column(orderNo, QStringLiteral("ord_hd_code")), own);
        EXPECT_EQ(column(orderNo, QStringLiteral("perf_hd_code")), own);
        EXPECT_NE(column(orderNo, QStringLiteral("ord_hd_name")), QStringLiteral("남의총판"));
    }
}

// The lock belongs to the desk that took it: another desk of the same id is refused as any
// other user, and a killed desk's lock dies after the grace time however long its id stays
// logged in elsewhere.
TEST_F(OrderSaveFaultsTest, AnEditLockBelongsToTheDeskNotToTheUserId) {
    auto first = as(QStringLiteral("branch30"));
    auto second = as(QStringLiteral("branch30"));
    const QString orderNo = savedNo(send(*first, newOrderCall(deliveryOrder(QString(), 0))));
    ASSERT_FALSE(orderNo.isEmpty());
    const PageInfo loaded = send(*first, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
    ASSERT_EQ(loaded.code, QStringLiteral("1")) << loaded.message.toStdString();
    const QStringList s1 = loadedRow(loaded, orderNo);

    const PageInfo refused = send(*second, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
    EXPECT_NE(refused.code, QStringLiteral("1"));
    EXPECT_TRUE(refused.message.contains(QStringLiteral("수정중"))) << refused.message.toStdString();
    OrderSendRecord r = deliveryOrder(QString(), 0);
    r.memo = QStringLiteral("둘째 책상");
    EXPECT_NE(send(*second, updateOrderCall(r, s1, false)).code, QStringLiteral("1"));
    EXPECT_NE(send(*second, goodsClearCall(orderNo)).code, QStringLiteral("1"));
    EXPECT_NE(send(*second, goodsLine(orderNo, QStringLiteral("끼워넣기"))).code, QStringLiteral("1"));
    EXPECT_NE(send(*second, lockReleaseCall(orderNo, "1", "branch30")).code, QStringLiteral("1"));
    r.memo = QStringLiteral("첫째 책상");
    EXPECT_EQ(send(*first, updateOrderCall(r, s1, false)).code, QStringLiteral("1"));
    settle(*first);
    EXPECT_EQ(column(orderNo, QStringLiteral("remark")), QStringLiteral("첫째 책상"));
    EXPECT_TRUE(goodsNames(orderNo).isEmpty());

    // The first desk dies holding the lock; its id stays logged in on the second.
    first.reset();
    settle(*second);
    auto other = as(QStringLiteral("branch31"));
    shiftServerClock(kDefaultLockGraceSecs - 30);
    EXPECT_NE(send(*other, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch31", kLoadForEdit)).code,
              QStringLiteral("1"))
        << "within the grace time";
    shiftServerClock(kDefaultLockGraceSecs + 30);
    const PageInfo taken = send(*other, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch31", kLoadForEdit));
    EXPECT_EQ(taken.code, QStringLiteral("1")) << taken.message.toStdString();
    EXPECT_EQ(column(orderNo, QStringLiteral("lock_holder")), QStringLiteral("branch31"));
}

// An update keeps the order's own branch and store whatever the user's scope (a store edits an
// order another branch took and it performs), but moves an order only to a branch and store of
// the user's own.
TEST_F(OrderSaveFaultsTest, AnUpdateMovesAnOrderOnlyWithinTheUsersScope) {
    auto desk = as(QStringLiteral("branch30"));
    const QString orderNo = savedNo(send(*desk, newOrderCall(deliveryOrder(QString(), 0))));
    ASSERT_FALSE(orderNo.isEmpty());
    const PageInfo loaded = send(*desk, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
    ASSERT_EQ(loaded.code, QStringLiteral("1")) << loaded.message.toStdString();
    const QStringList otherStore =
        dbRows(QStringLiteral("SELECT br_code, st_code FROM stores WHERE br_code <> ? AND delivery_yn = 'Y' ORDER BY "
                               "st_code LIMIT 1"),
                {kOwnBranch})
            .value(0);
    ASSERT_EQ(otherStore.size(), 2);
    const QString stored = QStringLiteral("ord_br_code || '/' || agency_st_code || '/' || remark");
    const QString before = column(orderNo, stored);
    const struct {
        const char* name;
        QString brCode;
        QString stCode;
        const char* refusal;
    } moves[] = {
        {"another branch", otherStore[0], ownDeliveryStore(), "접수할 수 없는 지사입니다."},
        {"a store of another branch", kOwnBranch, otherStore[1], "접수할 수 없는 가맹점입니다."},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        OrderSendRecord r = deliveryOrder(QString(), 0);
        r.brCode = m.brCode;
        r.storeCode = m.stCode;
        r.memo = QStringLiteral("옮김");
        const PageInfo update = send(*desk, updateOrderCall(r, loadedRow(loaded, orderNo), false));
        EXPECT_EQ(update.code, QStringLiteral("-7"));
        EXPECT_TRUE(update.message.contains(QString::fromUtf8(m.refusal))) << update.message.toStdString();
        EXPECT_EQ(column(orderNo, stored), before);
    }
    OrderSendRecord kept = deliveryOrder(QString(), 0);
    kept.memo = QStringLiteral("그대로");
    EXPECT_EQ(send(*desk, updateOrderCall(kept, loadedRow(loaded, orderNo), false)).code, QStringLiteral("1"));
    settle(*desk);
    EXPECT_EQ(column(orderNo, QStringLiteral("remark")), QStringLiteral("그대로"));
}

// Another desk may move a locked order (dispatch, status, cancel); the holder's update then
// finds it moved and is refused with a word to load it again, and nothing of it lands.
TEST_F(OrderSaveFaultsTest, AnUpdateLoadedBeforeAnotherDesksChangeIsRefused) {
    auto holder = as(QStringLiteral("branch30"));
    auto other = as(QStringLiteral("branch31"));
    const QString rider = dbValue(QStringLiteral("SELECT MIN(rider_code) FROM riders WHERE br_code = ?"), {kOwnBranch});
    const struct {
        const char* name;
        std::function<ProcCall(const QString&)> change;
        const char* status;
    } cases[] = {
        {"dispatch", [&](const QString& no) {
             return callInSchemaOrder(QStringLiteral("SP_CSC_0213_V_20130927"), {no, rider, "branch31", "4", "1"});
         }, "4"},
        {"status change", [](const QString& no) {
             return callInSchemaOrder(QStringLiteral("SP_CSC_0209_V_20130927"), {no, "5", "branch31", "1"});
         }, "5"},
        {"cancel", [](const QString& no) {
             return callInSchemaOrder(QStringLiteral("SP_CSC_0208_V_20130927"), {no, "03", "고객", "branch31", "1"});
         }, "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString orderNo = savedNo(send(*holder, newOrderCall(deliveryOrder(QString(), 0))));
        ASSERT_FALSE(orderNo.isEmpty());
        const PageInfo loaded = send(*holder, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
        ASSERT_EQ(loaded.code, QStringLiteral("1"));
        const PageInfo moved = send(*other, c.change(orderNo));
        ASSERT_EQ(moved.code, QStringLiteral("1")) << moved.message.toStdString();
        const QString before = column(orderNo, QStringLiteral("remark || '/' || agency_fee || '/' || status"));
        OrderSendRecord r = deliveryOrder(QStringLiteral("새 상품"), 0);
        r.memo = QStringLiteral("늦은 수정");
        r.deliveryTotal = QStringLiteral("9,000");
        const PageInfo update = send(*holder, updateOrderCall(r, loadedRow(loaded, orderNo), false));
        EXPECT_NE(update.code, QStringLiteral("1"));
        EXPECT_TRUE(update.message.contains(QStringLiteral("다시 조회"))) << update.message.toStdString();
        EXPECT_EQ(column(orderNo, QStringLiteral("remark || '/' || agency_fee || '/' || status")), before);
        EXPECT_EQ(column(orderNo, QStringLiteral("status")), QString::fromLatin1(c.status));
        EXPECT_TRUE(goodsNames(orderNo).isEmpty());

        // Naming the status the order stands at now is no load of it: the desk's own load decides,
        // for the update and for the goods that would land with it.
        QStringList named = loadedRow(loaded, orderNo);
        named[loadedPlace(u"status")] = QString::fromLatin1(c.status);
        const PageInfo renamed = send(*holder, updateOrderCall(r, named, false));
        EXPECT_NE(renamed.code, QStringLiteral("1"));
        EXPECT_TRUE(renamed.message.contains(QStringLiteral("다시 조회"))) << renamed.message.toStdString();
        EXPECT_NE(send(*holder, goodsClearCall(orderNo)).code, QStringLiteral("1"));
        EXPECT_NE(send(*holder, goodsLine(orderNo, QStringLiteral("새 상품"))).code, QStringLiteral("1"));
        EXPECT_EQ(column(orderNo, QStringLiteral("remark || '/' || agency_fee || '/' || status")), before);
        EXPECT_TRUE(goodsNames(orderNo).isEmpty());
    }
}

// An order's goods lines follow its update's rule: only the desk session that loaded it, while
// it stands at the status that desk loaded. The user who took it, at its first desk or at
// another address, neither clears its goods nor adds a line once it is on the board; a refusal
// leaves every column of its lines as they were.
TEST_F(OrderSaveFaultsTest, GoodsLinesComeOnlyFromTheDeskThatLoadedTheOrderAtItsStatus) {
    auto taker = as(QStringLiteral("branch30"));
    auto mover = as(QStringLiteral("branch31"));
    const QString orderNo = savedNo(send(*taker, newOrderCall(deliveryOrder(QStringLiteral("원래"), 0))));
    ASSERT_FALSE(orderNo.isEmpty());
    ASSERT_EQ(send(*taker, goodsLine(orderNo, QStringLiteral("원래"))).code, QStringLiteral("1"));
    settle(*taker);
    const PageInfo moved =
        send(*mover, callInSchemaOrder(QStringLiteral("SP_CSC_0209_V_20130927"), {orderNo, "2", "branch31", "1"}));
    ASSERT_EQ(moved.code, QStringLiteral("1")) << moved.message.toStdString();
    const QString lines = QStringLiteral("SELECT * FROM order_goods WHERE order_no = ? ORDER BY line_no");
    const QString order = QStringLiteral("status || '/' || edit_count || '/' || lock_holder");

    auto elsewhere = std::make_unique<PlainLink>();
    elsewhere->socket().bind(QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(elsewhere->connectTo(server.port()));
    ASSERT_EQ(logIn(*elsewhere, QStringLiteral("branch30")).code, QStringLiteral("1"));
    auto loading = as(QStringLiteral("branch31"));
    const struct {
        const char* name;
        PlainLink* desk;
    } refused[] = {
        {"the taker's first desk", taker.get()},
        {"the taker at another address, never having loaded it", elsewhere.get()},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const DbRows before = dbRows(lines, {orderNo});
        const QString orderBefore = column(orderNo, order);
        EXPECT_NE(send(*c.desk, goodsClearCall(orderNo)).code, QStringLiteral("1"));
        EXPECT_NE(send(*c.desk, goodsLine(orderNo, QStringLiteral("새것"))).code, QStringLiteral("1"));
        EXPECT_EQ(dbRows(lines, {orderNo}), before);
        EXPECT_EQ(column(orderNo, order), orderBefore);
        EXPECT_EQ(goodsNames(orderNo), QStringList{QStringLiteral("원래")});
    }

    // The desk that loads it at the status it stands at changes its goods with its save.
    const PageInfo loaded = send(*loading, orderLoadCall(kOrderLoadProc, orderNo, "2", "branch31", kLoadForEdit));
    ASSERT_EQ(loaded.code, QStringLiteral("1"));
    OrderSendRecord r = deliveryOrder(QStringLiteral("새것"), 0);
    r.userId = QStringLiteral("branch31");
    ASSERT_EQ(send(*loading, updateOrderCall(r, loadedRow(loaded, orderNo), false)).code, QStringLiteral("1"));
    ASSERT_EQ(send(*loading, goodsClearCall(orderNo)).code, QStringLiteral("1"));
    ASSERT_EQ(send(*loading, goodsLine(orderNo, QStringLiteral("새것"))).code, QStringLiteral("1"));
    settle(*loading);
    EXPECT_EQ(goodsNames(orderNo), QStringList{QStringLiteral("새것")});
}

// Goods come only with a save of their order: neither the desk that took the order, after
// another desk changed its goods, nor the lock's holder without its update rewrites them.
TEST_F(OrderSaveFaultsTest, GoodsLinesComeOnlyWithASaveOfTheirOrder) {
    auto taker = as(QStringLiteral("branch30"));
    auto editor = as(QStringLiteral("branch31"));
    const QString orderNo = savedNo(send(*taker, newOrderCall(deliveryOrder(QStringLiteral("원래"), 0))));
    ASSERT_FALSE(orderNo.isEmpty());
    ASSERT_EQ(send(*taker, goodsLine(orderNo, QStringLiteral("원래"))).code, QStringLiteral("1"));
    settle(*taker);
    const PageInfo loaded = send(*editor, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch31", kLoadForEdit));
    ASSERT_EQ(loaded.code, QStringLiteral("1")) << loaded.message.toStdString();
    OrderSendRecord r = deliveryOrder(QStringLiteral("바뀐것"), 0);
    r.userId = QStringLiteral("branch31");
    ASSERT_EQ(send(*editor, updateOrderCall(r, loadedRow(loaded, orderNo), false)).code, QStringLiteral("1"));
    ASSERT_EQ(send(*editor, goodsClearCall(orderNo)).code, QStringLiteral("1"));
    ASSERT_EQ(send(*editor, goodsLine(orderNo, QStringLiteral("바뀐것"))).code, QStringLiteral("1"));
    ASSERT_EQ(send(*editor, lockReleaseCall(orderNo, "1", "branch31")).code, QStringLiteral("1"));
    auto holder = as(QStringLiteral("branch31"));
    const PageInfo held = send(*holder, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch31", kLoadForEdit));
    ASSERT_EQ(held.code, QStringLiteral("1")) << held.message.toStdString();

    const QString lines = QStringLiteral("SELECT * FROM order_goods WHERE order_no = ? ORDER BY line_no");
    const QString order = QStringLiteral("goods_summary || '/' || goods_amt || '/' || edit_count");
    const struct {
        const char* name;
        PlainLink* desk;
    } refused[] = {
        {"the taker, on the link it took the order on", taker.get()},
        {"the editor, its save done and the lock given up", editor.get()},
        {"the holder that loaded it, without its update", holder.get()},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const DbRows before = dbRows(lines, {orderNo});
        const QString orderBefore = column(orderNo, order);
        EXPECT_NE(send(*c.desk, goodsClearCall(orderNo)).code, QStringLiteral("1"));
        EXPECT_NE(send(*c.desk, goodsLine(orderNo, QStringLiteral("끼워넣기"))).code, QStringLiteral("1"));
        EXPECT_EQ(dbRows(lines, {orderNo}), before);
        EXPECT_EQ(column(orderNo, order), orderBefore);
        EXPECT_EQ(goodsNames(orderNo), QStringList{QStringLiteral("바뀐것")});
    }
}

// A lock lives as long as the desk session that took it, or the grace time after it ended: a
// desk of the same id at the same address that logged in after it died keeps it alive no
// longer, and a login again on the holder's own live link hands it to no other desk.
TEST_F(OrderSaveFaultsTest, ALockLivesAsLongAsItsOwnSessionOrTheGraceTime) {
    auto other = as(QStringLiteral("branch31"));
    auto dying = as(QStringLiteral("branch30"));
    const auto [abandoned, loaded] = editedOrder(*dying, QStringLiteral("원래"));
    ASSERT_EQ(loaded.code, QStringLiteral("1")) << loaded.message.toStdString();
    dying.reset();
    settle(*other);
    auto colleague = as(QStringLiteral("branch30"));
    shiftServerClock(kDefaultLockGraceSecs + 30);
    const PageInfo taken = send(*other, orderLoadCall(kOrderLoadProc, abandoned, "1", "branch31", kLoadForEdit));
    EXPECT_EQ(taken.code, QStringLiteral("1")) << taken.message.toStdString();
    EXPECT_EQ(column(abandoned, QStringLiteral("lock_holder")), QStringLiteral("branch31"));

    auto holder = as(QStringLiteral("branch30"));
    const auto [orderNo, mine] = editedOrder(*holder, QStringLiteral("원래"));
    ASSERT_EQ(mine.code, QStringLiteral("1")) << mine.message.toStdString();
    ASSERT_EQ(logIn(*holder, QStringLiteral("branch30")).code, QStringLiteral("1"));
    const PageInfo grabbed = send(*colleague, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
    EXPECT_NE(grabbed.code, QStringLiteral("1"));
    EXPECT_TRUE(grabbed.message.contains(QStringLiteral("수정중"))) << grabbed.message.toStdString();
    OrderSendRecord r = deliveryOrder(QString(), 0);
    r.memo = QStringLiteral("다시 로그인한 책상");
    EXPECT_EQ(send(*holder, updateOrderCall(r, loadedRow(mine, orderNo), false)).code, QStringLiteral("1"));
    settle(*holder);
    EXPECT_EQ(column(orderNo, QStringLiteral("remark")), QStringLiteral("다시 로그인한 책상"));
}

// A desk whose link dropped leaves its lock to no login of its id and address: another desk of
// the shop that never loaded the order writes nothing to it, and the lock passes only to the
// session that loads the order again within the grace time.
TEST_F(OrderSaveFaultsTest, ADroppedDesksLockPassesOnlyToALoadOfTheOrder) {
    auto watcher = as(QStringLiteral("branch31"));
    auto first = as(QStringLiteral("branch30"));
    const auto [orderNo, loaded] = editedOrder(*first, QStringLiteral("원래"));
    ASSERT_EQ(loaded.code, QStringLiteral("1")) << loaded.message.toStdString();
    const QStringList s1 = loadedRow(loaded, orderNo);
    first.reset();
    settle(*watcher);

    const QString order = QStringLiteral("remark || '/' || agency_fee || '/' || edit_count || '/' || goods_summary");
    const QString before = column(orderNo, order);
    auto second = as(QStringLiteral("branch30"));
    OrderSendRecord r = deliveryOrder(QStringLiteral("바꿔치기"), 0);
    r.memo = QStringLiteral("둘째 책상");
    r.deliveryTotal = QStringLiteral("9,000");
    const PageInfo update = send(*second, updateOrderCall(r, s1, false));
    EXPECT_NE(update.code, QStringLiteral("1"));
    EXPECT_TRUE(update.message.contains(QStringLiteral("다시 조회"))) << update.message.toStdString();
    EXPECT_NE(send(*second, goodsClearCall(orderNo)).code, QStringLiteral("1"));
    EXPECT_NE(send(*second, goodsLine(orderNo, QStringLiteral("바꿔치기"))).code, QStringLiteral("1"));
    EXPECT_EQ(column(orderNo, order), before);
    EXPECT_EQ(goodsNames(orderNo), QStringList{QStringLiteral("원래")});

    // The desk comes back and loads the order again: the lock is its new session's.
    auto back = as(QStringLiteral("branch30"));
    const PageInfo again = send(*back, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
    ASSERT_EQ(again.code, QStringLiteral("1")) << again.message.toStdString();
    OrderSendRecord mine = deliveryOrder(QStringLiteral("원래"), 0);
    mine.memo = QStringLiteral("다시 조회한 책상");
    ASSERT_EQ(send(*back, updateOrderCall(mine, loadedRow(again, orderNo), false)).code, QStringLiteral("1"));
    ASSERT_EQ(send(*back, goodsClearCall(orderNo)).code, QStringLiteral("1"));
    ASSERT_EQ(send(*back, goodsLine(orderNo, QStringLiteral("원래"))).code, QStringLiteral("1"));
    settle(*back);
    EXPECT_EQ(column(orderNo, QStringLiteral("remark")), QStringLiteral("다시 조회한 책상"));
    // The desk that never loaded it stays out, and its own load now finds the lock taken.
    EXPECT_NE(send(*second, updateOrderCall(r, s1, false)).code, QStringLiteral("1"));
    const PageInfo late = send(*second, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
    EXPECT_NE(late.code, QStringLiteral("1"));
    EXPECT_TRUE(late.message.contains(QStringLiteral("수정중"))) << late.message.toStdString();
    EXPECT_EQ(column(orderNo, QStringLiteral("remark")), QStringLiteral("다시 조회한 책상"));
    EXPECT_EQ(goodsNames(orderNo), QStringList{QStringLiteral("원래")});
}

// The day's numbers go to the orders that show, in the order they show: new orders whose save
// has not ended take none, and those whose connection ends first leave no gap.
TEST_F(OrderSaveFaultsTest, OnlyOrdersThatShowTakeTheDaysNumbers) {
    const QString dayStart = businessDayStart();
    const auto highest = [&] {
        return dbValue(QStringLiteral("SELECT MAX(CAST(seq_no AS INTEGER)) FROM orders WHERE accept_at >= ?"),
                       {dayStart})
            .toInt();
    };
    const auto numbers = [&](const QString& orderNo) {
        return column(orderNo, QStringLiteral("seq_no || '/' || daily_serial"));
    };
    const auto numbered = [](int n) { return QStringLiteral("%1/%1").arg(n); };
    const int first = highest();
    auto waiting = as(QStringLiteral("branch30"));
    QStringList unfinished;
    for (int i = 0; i < 3; ++i) {
        unfinished.append(savedNo(send(*waiting, newOrderCall(deliveryOrder(QStringLiteral("김밥"), 1)))));
        ASSERT_FALSE(unfinished.last().isEmpty());
    }
    auto finishing = as(QStringLiteral("branch30"));
    const QString withGoods = savedNo(send(*finishing, newOrderCall(deliveryOrder(QStringLiteral("김밥"), 1))));
    for (const QString& name : {QStringLiteral("김밥"), QStringLiteral("라면")})
        ASSERT_EQ(send(*finishing, goodsLine(withGoods, name)).code, QStringLiteral("1"));
    auto desk = as(QStringLiteral("branch31"));
    const QString plain = savedNo(send(*desk, newOrderCall(deliveryOrder(QString(), 0))));
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(numbers(plain), QStringLiteral("/")) << "its save has not ended";
    settle(*desk);
    EXPECT_EQ(numbers(plain), numbered(first + 1));

    // The order with its goods shows when its desk's next call ends its save: the next number.
    settle(*finishing);
    EXPECT_EQ(numbers(withGoods), numbered(first + 2));
    // The waiting ones go with their connection; the next order follows without a gap.
    waiting.reset();
    settle(*desk);
    ASSERT_TRUE(column(unfinished.last(), QStringLiteral("order_no")).isEmpty());
    const QString next = savedNo(send(*desk, newOrderCall(deliveryOrder(QString(), 0))));
    settle(*desk);
    EXPECT_EQ(numbers(next), numbered(first + 3));
    EXPECT_EQ(highest(), first + 3);
}

// An edit cut off after its update leaves the order as it was; a new order cut off before
// its goods is on no board and goes with its connection; a goods line refused midway is sent
// again on the same connection and the order then stands with its goods once.
TEST_F(OrderSaveFaultsTest, ASaveStandsWholeWithItsGoodsOrNotAtAll) {
    auto watcher = as(QStringLiteral("branch31"));
    {
        auto desk = as(QStringLiteral("branch30"));
        const auto [orderNo, loaded] = editedOrder(*desk, QStringLiteral("원래"));
        ASSERT_EQ(loaded.code, QStringLiteral("1"));
        const QString before = column(orderNo, QStringLiteral("remark || '/' || cash_amt || '/' || goods_summary || '/' || edit_count"));
        OrderSendRecord r = deliveryOrder(QStringLiteral("새것"), 1);
        r.memo = QStringLiteral("잘린 수정");
        r.cash = 1234;
        ASSERT_EQ(send(*desk, updateOrderCall(r, loadedRow(loaded, orderNo), false)).code, QStringLiteral("1"));
        ASSERT_EQ(send(*desk, goodsClearCall(orderNo)).code, QStringLiteral("1"));
        ASSERT_EQ(send(*desk, goodsLine(orderNo, QStringLiteral("새것"))).code, QStringLiteral("1"));
        EXPECT_EQ(column(orderNo, QStringLiteral("remark || '/' || cash_amt || '/' || goods_summary || '/' || edit_count")),
                  before)
            << "nothing before the save ends";
        desk.reset();
        settle(*watcher);
        EXPECT_EQ(column(orderNo, QStringLiteral("remark || '/' || cash_amt || '/' || goods_summary || '/' || edit_count")),
                  before);
        EXPECT_EQ(goodsNames(orderNo), QStringList{QStringLiteral("원래")});
    }
    {
        auto desk = as(QStringLiteral("branch30"));
        const QString orderNo = savedNo(send(*desk, newOrderCall(deliveryOrder(QStringLiteral("김밥"), 1))));
        ASSERT_FALSE(orderNo.isEmpty());
        ASSERT_EQ(send(*desk, goodsLine(orderNo, QStringLiteral("김밥"))).code, QStringLiteral("1"));
        EXPECT_FALSE(onBoard(*watcher, orderNo)) << "its save has not ended";
        desk.reset();
        settle(*watcher);
        EXPECT_TRUE(column(orderNo, QStringLiteral("order_no")).isEmpty()) << "gone with its connection";
        EXPECT_TRUE(goodsNames(orderNo).isEmpty());
    }
    {
        auto desk = as(QStringLiteral("branch30"));
        const QString orderNo = savedNo(send(*desk, newOrderCall(deliveryOrder(QStringLiteral("김밥"), 1))));
        ASSERT_EQ(send(*desk, goodsLine(orderNo, QStringLiteral("김밥"))).code, QStringLiteral("1"));
        EXPECT_NE(send(*desk, goodsLine(orderNo, QStringLiteral("라면"), QStringLiteral("-1"))).code, QStringLiteral("1"));
        // The desk sends the order's goods again on its connection.
        ASSERT_EQ(send(*desk, goodsLine(orderNo, QStringLiteral("김밥"))).code, QStringLiteral("1"));
        EXPECT_FALSE(onBoard(*watcher, orderNo));
        ASSERT_EQ(send(*desk, goodsLine(orderNo, QStringLiteral("라면"))).code, QStringLiteral("1"));
        EXPECT_FALSE(onBoard(*watcher, orderNo)) << "its save has not ended";
        EXPECT_TRUE(onBoard(*desk, orderNo)) << "the desk's next call ends it";
        EXPECT_TRUE(onBoard(*watcher, orderNo));
        EXPECT_EQ(goodsNames(orderNo), (QStringList{QStringLiteral("김밥"), QStringLiteral("라면")}));
        EXPECT_EQ(column(orderNo, QStringLiteral("status")), QStringLiteral("1"));
        EXPECT_EQ(dbValue(QStringLiteral("SELECT change_text FROM order_history WHERE order_no = ? ORDER BY seq LIMIT 1"),
                          {orderNo}),
                  QStringLiteral("주문 접수"));
        desk.reset();
        settle(*watcher);
        EXPECT_EQ(goodsNames(orderNo).size(), 2) << "a finished order stays";
    }
}

// A goods line the server answers 1 is stored with its save, whatever its own name reads
// like; an order takes no more lines than a real order has, a line's values are bounded, and a
// connection holds no more lines of its save under way than two such orders have.
TEST_F(OrderSaveFaultsTest, GoodsLinesAreStoredOrRefusedAndHeldWithinBounds) {
    auto desk = as(QStringLiteral("branch30"));
    const struct {
        const char* first;
        int further;
        QStringList lines;
    } named[] = {
        {"세트 외 2개", 0, {"세트 외 2개"}},
        {"세트 외 2개", 1, {"세트 외 2개", "콜라"}},
    };
    for (const auto& c : named) {
        SCOPED_TRACE(c.further);
        const QString orderNo = savedNo(send(*desk, newOrderCall(deliveryOrder(QString::fromUtf8(c.first), c.further))));
        ASSERT_FALSE(orderNo.isEmpty());
        for (const QString& line : c.lines)
            ASSERT_EQ(send(*desk, goodsLine(orderNo, line)).code, QStringLiteral("1"));
        settle(*desk);
        EXPECT_EQ(goodsNames(orderNo), c.lines);
    }

    const QString orderNo = savedNo(send(*desk, newOrderCall(deliveryOrder(QStringLiteral("큰 줄"), 1))));
    ASSERT_FALSE(orderNo.isEmpty());
    const PageInfo wide = send(*desk, goodsLine(orderNo, QString(900 * 1024 / 3, QChar(0xAC00))));
    EXPECT_NE(wide.code, QStringLiteral("1"));
    EXPECT_FALSE(wide.message.isEmpty());
    for (const QString& name : {QStringLiteral("큰 줄"), QStringLiteral("하나 더")})
        ASSERT_EQ(send(*desk, goodsLine(orderNo, name)).code, QStringLiteral("1"));
    settle(*desk);
    EXPECT_EQ(goodsNames(orderNo), (QStringList{QStringLiteral("큰 줄"), QStringLiteral("하나 더")}));

    // One order of a save takes at most 500 lines: the 501st is refused, and the save lands
    // nothing of its order.
    const QString many = savedNo(send(*desk, newOrderCall(deliveryOrder(QStringLiteral("많은"), 500))));
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(send(*desk, goodsLine(many, QStringLiteral("줄%1").arg(i))).code, QStringLiteral("1")) << i;
    const PageInfo past = send(*desk, goodsLine(many, QStringLiteral("하나 더")));
    EXPECT_NE(past.code, QStringLiteral("1"));
    EXPECT_EQ(past.message, QStringLiteral("한 주문의 상품은 500줄까지 저장할 수 있습니다."));
    settle(*desk);
    EXPECT_FALSE(onBoard(*desk, many));
    EXPECT_TRUE(goodsNames(many).isEmpty());

    // A save of two stores' orders holds at most 1,000 lines on its connection.
    auto other = as(QStringLiteral("branch30"));
    QStringList big;
    for (int save = 0; save < 3; ++save) {
        big.append(savedNo(send(*other, newOrderCall(deliveryOrder(QStringLiteral("많은"), 499)))));
        ASSERT_FALSE(big.last().isEmpty());
    }
    for (int order = 0; order < 2; ++order)
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(send(*other, goodsLine(big.at(order), QStringLiteral("줄%1").arg(i))).code, QStringLiteral("1")) << i;
    const PageInfo over = send(*other, goodsLine(big.at(2), QStringLiteral("셋째")));
    EXPECT_NE(over.code, QStringLiteral("1"));
    EXPECT_EQ(over.message, QStringLiteral("저장 중인 상품이 너무 많습니다. 저장을 마친 뒤 다시 보내 주십시오."));
    settle(*other);
    for (const QString& no : big)
        EXPECT_FALSE(onBoard(*other, no)) << "a save one of whose lines was refused lands nothing";
}

// Once its save has ended (the desk's next call of another procedure), an order takes no more
// goods from the desk that saved it, neither a line nor a clear: the goods stand as the save
// left them, with the order's summary and amount. A save's goods are the lines it sent, whatever
// its summary reads.
TEST_F(OrderSaveFaultsTest, AWholeSaveTakesNoMoreGoodsAndItsSummaryCountsNoLines) {
    auto desk = as(QStringLiteral("branch30"));
    const QString order = QStringLiteral("goods_summary || '/' || goods_amt || '/' || edit_count || '/' || status");
    const QString lines = QStringLiteral("SELECT * FROM order_goods WHERE order_no = ? ORDER BY line_no");
    const QString taken = savedNo(send(*desk, newOrderCall(deliveryOrder(QStringLiteral("김밥"), 1))));
    for (const QString& name : {QStringLiteral("김밥"), QStringLiteral("라면")})
        ASSERT_EQ(send(*desk, goodsLine(taken, name)).code, QStringLiteral("1"));
    settle(*desk);
    const auto [edited, loaded] = editedOrder(*desk, QStringLiteral("원래"));
    ASSERT_EQ(loaded.code, QStringLiteral("1")) << loaded.message.toStdString();
    OrderSendRecord r = deliveryOrder(QStringLiteral("새것"), 0);
    ASSERT_EQ(send(*desk, updateOrderCall(r, loadedRow(loaded, edited), false)).code, QStringLiteral("1"));
    ASSERT_EQ(send(*desk, goodsClearCall(edited)).code, QStringLiteral("1"));
    ASSERT_EQ(send(*desk, goodsLine(edited, QStringLiteral("새것"))).code, QStringLiteral("1"));
    settle(*desk);
    const struct {
        const char* name;
        QString orderNo;
        QStringList names;
    } whole[] = {
        {"a new order", taken, {QStringLiteral("김밥"), QStringLiteral("라면")}},
        {"an update under the lock", edited, {QStringLiteral("새것")}},
    };
    for (const auto& c : whole) {
        SCOPED_TRACE(c.name);
        const DbRows before = dbRows(lines, {c.orderNo});
        const QString orderBefore = column(c.orderNo, order);
        EXPECT_EQ(goodsNames(c.orderNo), c.names);
        EXPECT_EQ(send(*desk, goodsLine(c.orderNo, QStringLiteral("끼워넣기"))).code, QStringLiteral("-3"));
        EXPECT_EQ(send(*desk, goodsClearCall(c.orderNo)).code, QStringLiteral("-3"));
        EXPECT_EQ(send(*desk, goodsLine(c.orderNo, QStringLiteral("바꿔넣기"))).code, QStringLiteral("-3"));
        settle(*desk);
        EXPECT_EQ(dbRows(lines, {c.orderNo}), before);
        EXPECT_EQ(column(c.orderNo, order), orderBefore);
    }

    // The summary announces two further goods; the save sends one line: the order shows with it.
    const QString fewer = savedNo(send(*desk, newOrderCall(deliveryOrder(QStringLiteral("떡볶이"), 2))));
    ASSERT_EQ(send(*desk, goodsLine(fewer, QStringLiteral("떡볶이"))).code, QStringLiteral("1"));
    settle(*desk);
    EXPECT_TRUE(onBoard(*desk, fewer));
    EXPECT_EQ(goodsNames(fewer), QStringList{QStringLiteral("떡볶이")});
    EXPECT_EQ(column(fewer, QStringLiteral("status")), QStringLiteral("1"));
}

} // namespace
