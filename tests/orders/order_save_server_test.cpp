// The demo server's side of the order save, driven by the order record's own lists: new
// orders of each kind as the board then shows them, multi-store saves with their link, goods
// lines, the edit lock of the load and the update under it, and the refusals of a save that
// the window would not have let through.
#include "core/link/frame.h"
#include "demo/server/db.h"
#include "demo/server/session_presence.h"
#include "orders/board/order_search.h"
#include "orders/reception/order_wire.h"
#include "tests/orders/loaded_row.h"
#include "tests/orders/order_send_sample.h"
#include "tests/orders/order_server_test.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Branch under which the board is expected to show the orders that branch30 takes; most store
// lookups below search in it too.
const QString kOwnBranch = QStringLiteral("20001");

// Adds to OrderServerTest the orders, goods lines and waits that the save tests share. Most tests
// send calls through a logged-in link and then look at the result twice, through the server's own
// replies and directly in the database. Goods sent for an order show in the database only once the
// save has ended, so a test calls endSave before it checks them.
class OrderSaveServerTest : public OrderServerTest {
protected:
    // The board's row of the order (0201), as the user sees it.
    QStringList boardRow(PlainLink& link, const QString& orderNo) {
        // An order the board does not show gives an empty list, so a caller has to check the size
        // before it uses at().
        return call(link, kSearchProc, boardSearchValues(orderNo)).rows.value(0);
    }
    // A store of the branch that takes the service, with its name.
    QStringList storeOf(const QString& brCode, const char* column, int nth = 0) {
        // The column name is put into the text because SQL can't bind a name as a parameter.
        // Sorting by st_code makes nth 0 and 1 two different stores; if the branch has too few,
        // the result is an empty list.
        return dbRows(
                   QStringLiteral("SELECT st_code, name FROM stores WHERE br_code = ? AND %1 = 'Y' ORDER BY "
                                  "st_code LIMIT 1 OFFSET %2")
                       .arg(QLatin1String(column))
                       .arg(nth),
                   {brCode})
            .value(0);
    }

    // The user id goes into the order record only; the session that sends it is chosen separately,
    // and the two may differ.
    static OrderSendRecord order(const QString& kind, const QString& userId) {
        OrderSendRecord r = sampleOrder(kind);
        r.userId = userId;
        return r;
    }
    // A delivery-agency order of the own branch taken by branch30, its goods summary
    // announcing lines goods lines.
    QString newOrderWithGoods(PlainLink& link, int lines) {
        OrderSendRecord r = order(QStringLiteral("2"), QStringLiteral("branch30"));
        r.storeCode = storeOf(kOwnBranch, "delivery_yn").value(0);
        r.firstGoodsName = QStringLiteral("김치찌개");
        // The first goods are named on their own, so the count holds only the others: 3 lines
        // announce 2 further goods. The server waits for as many lines as are announced.
        r.furtherGoods = lines - 1;
        // An unreadable reply ends up as an empty order number, which the callers have to rule
        // out.
        return readSaveReply(newOrderReply(send(link, newOrderCall(r)).rows)).value_or(SaveReply{}).orderNo;
    }
    // The store code stays empty here; the values are the unit price, the quantity and the name.
    static ProcCall goodsLine(const QString& orderNo, const QString& name) {
        return goodsLineCall(orderNo, QString(), unregisteredGoodsItem(name),
                             {QStringLiteral("1000"), QStringLiteral("1"), name}, false);
    }
    // The server has seen the connection of the user end: its session is gone.
    void waitSessionGone(PlainLink& other, const QString& userId) {
        // The server notices a closed connection in its own time. Each turn makes a round trip
        // over the other link instead of sleeping, and the limit of 200 turns keeps a session that
        // never ends from hanging the test.
        for (int turn = 0; turn < 200; ++turn) {
            if (dbValue(QStringLiteral("SELECT live FROM session_presence WHERE user_id = ?"), {userId}) ==
                QLatin1String("0"))
                return;
            call(other, QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), {QStringLiteral("BK"), {}, {}, {}});
        }
        // FAIL leaves only this function, so the caller has to wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        FAIL() << "the server still counts a session of " << userId.toStdString();
    }
    // The desk's next call of another procedure, as the window's board refresh: it ends the
    // desk's save, which lands then.
    void endSave(PlainLink& desk) { call(desk, QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), {QStringLiteral("BK"), {}, {}, {}}); }
    // Replaces the earlier shift and does not add to it, so a call with 0 puts the server's clock
    // back to the real time.
    void shiftServerClock(int secs) {
        dbRun(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_shift_secs', '%1')").arg(secs));
    }
};

TEST_F(OrderSaveServerTest, NewOrdersFillTheBoardFieldsByServiceKind) {
    auto link = as(QStringLiteral("branch30"));
    const QStringList delivery = storeOf(kOwnBranch, "delivery_yn");
    const QStringList performing = storeOf(QStringLiteral("20002"), "order_yn");
    // Two values mean that a store was found with its code and name; without this check the at()
    // calls below would fail on an empty list.
    ASSERT_EQ(delivery.size(), 2);
    ASSERT_EQ(performing.size(), 2);
    // Code and name of the distributor, then of the branch. With a store's code and name behind
    // them they make up one block of six board fields.
    const QStringList ordering{"10001", "벨모르총판", kOwnBranch, "강남지사"};
    const struct {
        // Which block carries a store depends on the kind: kind 1 shows the performing store in 71
        // to 76, kind 2 the delivery store in 14 to 19, and kind 3 none in either block.
        const char* kind;
        QStringList fields14to19;
        QStringList fields71to76;
    } cases[] = {
        {"1", ordering + QStringList{"", ""},
         QStringList{"10001", "벨모르총판", "20002", "서초지사"} + performing},
        {"2", ordering + delivery, ordering + QStringList{"", ""}},
        {"3", ordering + QStringList{"", ""}, ordering + QStringList{"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The record names another user on purpose: the checks on fields 23 and 26 show that the
        // server goes by the session.
        OrderSendRecord r = order(QString::fromLatin1(c.kind), QStringLiteral("someone"));
        // Every kind gets both the delivery store and the performing group, so the board row
        // proves that the server picks the ones that fit the kind and leaves out the others.
        r.storeCode = delivery.at(0);
        r.storeName = delivery.at(1);
        r.group = {"10001", "벨모르총판", "20002", "서초지사", performing.at(0), performing.at(1)};
        // An order that announces goods shows once they have come; this one has none.
        r.hasStoreGoods = false;
        const PageInfo saved = send(*link, newOrderCall(r));
        ASSERT_EQ(saved.code, QStringLiteral("1")) << saved.message.toStdString();
        const std::optional<SaveReply> reply = readSaveReply(newOrderReply(saved.rows));
        ASSERT_TRUE(reply);
        const QStringList row = boardRow(*link, reply->orderNo);
        // Guards the at() reads below, the highest of which is index 92.
        ASSERT_GE(row.size(), 96);
        // Six fields from index 14 on, that is 14 to 19; the next check takes 71 to 76 in the same
        // way.
        EXPECT_EQ(row.mid(14, 6), c.fields14to19);
        EXPECT_EQ(row.mid(71, 6), c.fields71to76);
        EXPECT_EQ(row.at(1), QString::fromLatin1(c.kind));
        EXPECT_EQ(row.at(4), QStringLiteral("1"));
        EXPECT_EQ(row.at(23), QStringLiteral("branch30")) << "the session's user, whatever the list says";
        EXPECT_EQ(row.at(26), QStringLiteral("branch30"));
        EXPECT_EQ(row.at(33), QStringLiteral("A&B")) << "the memo unescaped once more";
        // The destination has to come back field by field just as the record sent it.
        EXPECT_EQ(row.mid(44, 10), r.dest.wireFields());
        EXPECT_EQ(row.at(92), QStringLiteral("0"));
        // The representative number comes as the desk keeps it; the orders keep digits.
        EXPECT_EQ(dbValue(QStringLiteral("SELECT rep_tel || '/' || store_tel1 || '/' || store_tel2 FROM orders "
                                         "WHERE order_no = ?"),
                          {reply->orderNo}),
                  QLatin1String(c.kind) == QLatin1String("2") ? QStringLiteral("025550100/025551234/025550100")
                                                              : QStringLiteral("025550100/025550100/025550100"));
        // Taking the order writes its first history row.
        EXPECT_EQ(dbValue(QStringLiteral("SELECT change_text FROM order_history WHERE order_no = ?"),
                          {reply->orderNo}),
                  QStringLiteral("주문 접수"));
    }
}

TEST_F(OrderSaveServerTest, TwoStoresGiveTwoLinkedOrdersEachWithItsGoods) {
    auto link = as(QStringLiteral("branch30"));
    const QStringList first = storeOf(kOwnBranch, "order_yn", 0);
    const QStringList second = storeOf(kOwnBranch, "order_yn", 1);
    ASSERT_EQ(second.size(), 2);
    QStringList numbers;
    // The first order is sent with "0" because no link exists yet. The server's reply brings the
    // link, which then goes out with the second order.
    QString linkValue = QStringLiteral("0");
    for (int i = 0; i < 2; ++i) {
        OrderSendRecord r = order(QStringLiteral("1"), QStringLiteral("branch30"));
        r.furtherGoods = 0; // each order has the one goods line sent below
        const QStringList& store = i == 0 ? first : second;
        r.group = {"10001", "벨모르총판", kOwnBranch, "강남지사", store.at(0), store.at(1)};
        // The orders of one save are numbered from 1.
        r.multiStoreSeq = i + 1;
        r.link = linkValue;
        const auto reply = readSaveReply(newOrderReply(send(*link, newOrderCall(r)).rows));
        ASSERT_TRUE(reply);
        numbers.append(reply->orderNo);
        linkValue = reply->link;
        // The goods go out before the next order is saved, each line under its own order number
        // and store. The price has a thousands separator on purpose; the database check below
        // expects 6000.
        const PageInfo line = send(
            *link,
            goodsLineCall(reply->orderNo, store.at(0), unregisteredGoodsItem(QStringLiteral("임의상품")),
                          {QStringLiteral("6,000"), QStringLiteral("1"), QStringLiteral("임의상품")}, true));
        EXPECT_EQ(line.code, QStringLiteral("1")) << line.message.toStdString();
    }
    // The last order's goods are stored only when the desk makes another call, so this has to come
    // before the queries.
    endSave(*link);
    EXPECT_EQ(linkValue, numbers.at(0)) << "the first order's number links the save";
    for (int i = 0; i < 2; ++i) {
        // Gives "1/N" and "2/N", where N is the number of the first order in both rows.
        EXPECT_EQ(
            dbValue(QStringLiteral("SELECT multi_seq || '/' || store_group FROM orders WHERE order_no = ?"),
                    {numbers.at(i)}),
            QStringLiteral("%1/%2").arg(i + 1).arg(numbers.at(0)));
        EXPECT_EQ(dbValue(QStringLiteral(
                              "SELECT st_code || '/' || barcode || '/' || unit_price || '/' || goods_name "
                              "FROM order_goods WHERE order_no = ?"),
                          {numbers.at(i)}),
                  (i == 0 ? first : second).at(0) + QStringLiteral("/J000000000001/6000/임의상품"));
    }
    // An accepted order-agency order passes on to delivery agency once.
    EXPECT_EQ(send(*link, serviceKindChangeCall(numbers.at(0), "4", "branch30", "1")).code,
              QStringLiteral("1"));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT kind FROM orders WHERE order_no = ?"), {numbers.at(0)}),
              QStringLiteral("4"));
    // The same request again is refused because the order already has kind 4.
    EXPECT_NE(send(*link, serviceKindChangeCall(numbers.at(0), "4", "branch30", "1")).code,
              QStringLiteral("1"));
    // Another user may not add goods to the order.
    auto other = as(QStringLiteral("branch31"));
    EXPECT_NE(send(*other, goodsClearCall(numbers.at(0))).code, QStringLiteral("1"));
}

TEST_F(OrderSaveServerTest, TheLoadLocksTheOrderForTheUpdateAndTheExitReleasesIt) {
    auto owner = as(QStringLiteral("branch30"));
    auto other = as(QStringLiteral("branch31"));
    // The record is kept and sent again with the update further down, so the changes made to it
    // there are the edit.
    OrderSendRecord r = order(QStringLiteral("2"), QStringLiteral("branch30"));
    r.storeCode = storeOf(kOwnBranch, "delivery_yn").value(0);
    // Without goods, so that the order and its update stand once their saves end.
    r.hasStoreGoods = false;
    const QString orderNo =
        readSaveReply(newOrderReply(send(*owner, newOrderCall(r)).rows)).value_or(SaveReply{}).orderNo;
    ASSERT_FALSE(orderNo.isEmpty());
    // Ends the new order's save first, so that the change time and the history count read next are
    // a settled base for the comparisons after the load.
    endSave(*owner);
    const QString changedBefore =
        dbValue(QStringLiteral("SELECT changed_at FROM orders WHERE order_no = ?"), {orderNo});
    // Counts afresh on each call, so the same lambda serves before and after the load.
    const auto historyRows = [&] {
        return dbValue(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE order_no = ?"), {orderNo})
            .toInt();
    };
    const int history = historyRows();

    // Without the lock the update is refused.
    const PageInfo loaded =
        send(*owner, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
    ASSERT_EQ(loaded.code, QStringLiteral("1")) << loaded.message.toStdString();
    QStringList s1 = loaded.rows.value(0);
    ASSERT_GE(s1.size(), loadedColumnCount());
    // From here on the row is read by field name and compared with what the order was saved with,
    // which covers the way from the save to the load.
    const LoadedOrder shown = readLoadedOrder(s1);
    EXPECT_EQ(shown.field(u"serviceKind"), QStringLiteral("2"));
    EXPECT_EQ(shown.field(u"status"), QStringLiteral("1"));
    EXPECT_EQ(shown.field(u"custNo"), QStringLiteral("101001"));
    EXPECT_EQ(shown.field(u"custTel"), QStringLiteral("01030100001"));
    EXPECT_EQ(shown.field(u"stCode"), r.storeCode);
    EXPECT_EQ(shown.field(u"memo"), QStringLiteral("A&B"));
    EXPECT_EQ(shown.start().wireFields(), r.start.wireFields());
    EXPECT_EQ(shown.field(u"startDetail"), QStringLiteral("1층"));
    EXPECT_EQ(shown.field(u"goodsAmount"), QStringLiteral("15000"));
    EXPECT_EQ(shown.field(u"cash"), QStringLiteral("19500"));
    EXPECT_EQ(shown.field(u"feeFlag"), QStringLiteral("Y"));
    EXPECT_FALSE(shown.cardApproved());
    EXPECT_GT(historyRows(), history) << "the lock taken is a write";
    // Change times are fixed-width digits, so comparing them as text compares the times. Equal is
    // allowed because the save and the load may fall into the same second.
    EXPECT_GE(dbValue(QStringLiteral("SELECT changed_at FROM orders WHERE order_no = ?"), {orderNo}),
              changedBefore);

    // Another user cannot take the lock, but may load the order as a model; the holder may again.
    const PageInfo refused =
        send(*other, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch31", kLoadForEdit));
    EXPECT_NE(refused.code, QStringLiteral("1"));
    EXPECT_TRUE(refused.message.contains(QStringLiteral("수정중")));
    EXPECT_EQ(send(*other, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch31", kLoadAsModel)).code,
              QStringLiteral("1"));
    EXPECT_EQ(send(*owner, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit)).code,
              QStringLiteral("1"));

    // The loaded row goes back to the server with the update. It is brought to 201 fields, new
    // ones empty, before the order number is written by index.
    s1.resize(201);
    s1[loaded::kOrderNo] = orderNo;
    r.memo = QStringLiteral("수정된 메모");
    r.cash = 7000;
    // The other user's update and release are both refused, and neither may disturb the lock: the
    // owner's update right after still has to pass.
    EXPECT_NE(send(*other, updateOrderCall(r, s1, false)).code, QStringLiteral("1"));
    EXPECT_NE(send(*other, lockReleaseCall(orderNo, "1", "branch31")).code, QStringLiteral("1"));
    const PageInfo updated = send(*owner, updateOrderCall(r, s1, false));
    ASSERT_EQ(updated.code, QStringLiteral("1")) << updated.message.toStdString();
    // Clearing the goods belongs to the update and is accepted while the owner holds the lock.
    EXPECT_EQ(send(*owner, goodsClearCall(orderNo)).code, QStringLiteral("1"));
    endSave(*owner);
    // An edit count of 1 shows that only the owner's update was counted and the refused one left
    // no trace; the status stays at 1.
    EXPECT_EQ(
        dbValue(QStringLiteral("SELECT remark || '/' || cash_amt || '/' || edit_count || '/' || status FROM "
                               "orders WHERE order_no = ?"),
                {orderNo}),
        QStringLiteral("수정된 메모/7000/1/1"));

    EXPECT_EQ(send(*owner, lockReleaseCall(orderNo, "1", "branch30")).code, QStringLiteral("1"));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT lock_holder FROM orders WHERE order_no = ?"), {orderNo}),
              QString());
    EXPECT_NE(send(*owner, updateOrderCall(r, s1, false)).code, QStringLiteral("1")) << "the lock is gone";
    // An earlier day's load shows the order and takes no lock.
    EXPECT_EQ(send(*other, orderLoadCall(kPastOrderLoadProc, orderNo, "1", "branch31", kLoadForEdit)).code,
              QStringLiteral("1"));
    // The load asked for editing, yet the holder is still empty.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT lock_holder FROM orders WHERE order_no = ?"), {orderNo}),
              QString());
}

TEST_F(OrderSaveServerTest, SavesOutsideTheUsersRightsOrOrganisationAreRefused) {
    const QString ownStore =
        dbValue(QStringLiteral("SELECT st_code FROM user_stores WHERE user_id = 'store20' LIMIT 1"));
    // This store is in the same branch and takes deliveries, so the only thing that can get its
    // order refused is that store20 is not assigned to it.
    const QString otherStore =
        dbValue(QStringLiteral(
                    "SELECT st_code FROM stores WHERE delivery_yn = 'Y' AND br_code = ? AND st_code NOT IN "
                    "(SELECT st_code FROM user_stores WHERE user_id = 'store20') LIMIT 1"),
                {kOwnBranch});
    // Without these checks a missing store would turn its case into an order with an empty store
    // code, and the case would no longer test what it names.
    ASSERT_FALSE(ownStore.isEmpty());
    ASSERT_FALSE(otherStore.isEmpty());
    const struct {
        const char* user;
        const char* kind;
        QString branch;
        QString store;
        bool stored;
    } cases[] = {
        {"branch30", "3", kOwnBranch, {}, true},
        {"branch30", "3", QStringLiteral("20004"), {}, false}, // another distributor's branch
        {"branch30", "2", kOwnBranch, QStringLiteral("3999999"), false},
        {"store20", "2", kOwnBranch, ownStore, true},
        {"store20", "2", kOwnBranch, otherStore, false},
        {"hanbit42", "3", kOwnBranch, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.branch.toStdString() + " " + c.store.toStdString());
        // Each case logs in as its own user, since the server judges the order by the session.
        auto link = as(QString::fromLatin1(c.user));
        OrderSendRecord r = order(QString::fromLatin1(c.kind), QString::fromLatin1(c.user));
        r.brCode = c.branch;
        r.storeCode = c.store;
        const PageInfo reply = send(*link, newOrderCall(r));
        EXPECT_EQ(reply.code == QLatin1String("1"), c.stored) << reply.message.toStdString();
        if (!c.stored) {
            // A refusal must not look like a stored order: the reply page test of the save plan
            // takes code 3 with a row as numbered. It also has to tell the user a reason.
            EXPECT_FALSE(reply.code.startsWith(QLatin1String("3")) ||
                         reply.code.startsWith(QLatin1String("4")));
            EXPECT_FALSE(reply.message.isEmpty());
        }
    }
    // Without the right that opens order windows nothing is stored.
    dbRun(QStringLiteral(
        "UPDATE users SET rights = replace(rights, '0201011', '0201010') WHERE user_id = 'branch30'"));
    // This comes after the loop because the rights of branch30 stay changed, and the loop needs
    // them for its stored case. The session is opened anew after the change.
    auto link = as(QStringLiteral("branch30"));
    const PageInfo reply = send(*link, newOrderCall(order(QStringLiteral("3"), QStringLiteral("branch30"))));
    EXPECT_NE(reply.code, QStringLiteral("1"));
    // The wording tells this refusal apart from those for a foreign branch or store.
    EXPECT_TRUE(reply.message.contains(QStringLiteral("권한"))) << reply.message.toStdString();
}

// The goods list answers every store of the order for "S000000" and one store otherwise, for
// whatever user id the value names; the kind change needs the status the window loaded, moves
// the order's change time and leaves a history row; both stay inside the session's user's reach.
TEST_F(OrderSaveServerTest, GoodsListAndKindChangeAnswerOnlyWithinTheUsersReach) {
    // Looks for an accepted order of kind 1 that already has goods, because the kind change below
    // starts from status 1.
    const QString orderNo = dbValue(
        QStringLiteral("SELECT o.order_no FROM orders o WHERE o.kind = '1' AND o.status = '1' AND o.ord_br_code = ? "
                       "AND EXISTS (SELECT 1 FROM order_goods g WHERE g.order_no = o.order_no) ORDER BY o.order_no "
                       "LIMIT 1"),
        {kOwnBranch});
    ASSERT_FALSE(orderNo.isEmpty());
    // Counted before the extra line goes in. The check for one store expects this same number, so
    // it relies on the order's goods all being of a single store at this point.
    const int lines =
        dbValue(QStringLiteral("SELECT COUNT(*) FROM order_goods WHERE order_no = ?"), {orderNo}).toInt();
    const QString store =
        dbValue(QStringLiteral("SELECT st_code FROM order_goods WHERE order_no = ? LIMIT 1"), {orderNo});
    // Adds a line of a second store, so that the list for every store and the list for one store
    // differ by exactly one row. The high line number keeps it clear of the order's own lines.
    dbRun(QStringLiteral("INSERT INTO order_goods(order_no, line_no, st_code, goods_code, barcode, unit_price, "
                         "quantity, goods_name) VALUES('%1', 999, '3999998', 'X1', '', '100', '1', '다른가게')")
              .arg(orderNo));

    auto own = as(QStringLiteral("branch30"));
    // The session is branch30 while the value names store20; the full list comes all the same.
    const PageInfo every = send(*own, goodsListLoadCall(kGoodsListProc, orderNo, QStringLiteral("store20")));
    ASSERT_EQ(every.code, QStringLiteral("1")) << every.message.toStdString();
    EXPECT_EQ(every.rows.size(), lines + 1);
    EXPECT_GE(every.rows.value(0).size(), 12) << "the columns the slips read too";
    // The value is put together by hand here to name one store after the user id, which leaves out
    // the line added above.
    const PageInfo one = call(*own, kGoodsListProc, {orderNo, QStringLiteral("branch30,") + store + QLatin1Char(',')});
    EXPECT_EQ(one.rows.size(), lines);
    auto outsider = as(QStringLiteral("hanbit42"));
    // The outsider names branch30 in the value and is still refused: the session's user counts,
    // not the named one.
    EXPECT_NE(send(*outsider, goodsListLoadCall(kGoodsListProc, orderNo, QStringLiteral("branch30"))).code,
              QStringLiteral("1"));
    EXPECT_NE(send(*outsider, serviceKindChangeCall(orderNo, QStringLiteral("4"), QStringLiteral("branch30"),
                                                    QStringLiteral("1")))
                  .code,
              QStringLiteral("1"));

    // Claims status 6 while the order stands at 1. The kind read afterwards shows that the refusal
    // changed nothing.
    const PageInfo stale = send(*own, serviceKindChangeCall(orderNo, QStringLiteral("4"), QStringLiteral("branch30"),
                                                            QStringLiteral("6")));
    EXPECT_NE(stale.code, QStringLiteral("1")) << "the order is no longer in the status the window loaded";
    EXPECT_EQ(dbValue(QStringLiteral("SELECT kind FROM orders WHERE order_no = ?"), {orderNo}), QStringLiteral("1"));

    // An old change time makes the update visible even if everything happens within one second.
    dbRun(QStringLiteral("UPDATE orders SET changed_at = '20000101000000' WHERE order_no = '%1'").arg(orderNo));
    // Counted after the refused change, so the one extra row at the end can come only from the
    // accepted one.
    const int history =
        dbValue(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE order_no = ?"), {orderNo}).toInt();
    const PageInfo changed = send(*own, serviceKindChangeCall(orderNo, QStringLiteral("4"), QStringLiteral("branch30"),
                                                              QStringLiteral("1")));
    EXPECT_EQ(changed.code, QStringLiteral("1")) << changed.message.toStdString();
    EXPECT_EQ(dbValue(QStringLiteral("SELECT kind FROM orders WHERE order_no = ?"), {orderNo}), QStringLiteral("4"));
    EXPECT_NE(dbValue(QStringLiteral("SELECT changed_at FROM orders WHERE order_no = ?"), {orderNo}),
              QStringLiteral("20000101000000"));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE order_no = ?"), {orderNo}).toInt(),
              history + 1);
}

// Line breaks and tabs of a memo survive the save and the load, new order and update alike.
TEST_F(OrderSaveServerTest, AMemoKeepsItsLineBreaksAndTabsThroughSaveAndLoad) {
    // Between them the memos hold both kinds of line break, a break at the very end, tabs, and the
    // characters & < > and quotes that need escaping in markup.
    const QString memos[] = {QStringLiteral("첫줄\r\n둘째줄\r\n"), QStringLiteral("벨\t두번\n문 앞"),
                             QStringLiteral("A&B\n<끝>\t\"따옴표\"")};
    auto link = as(QStringLiteral("branch30"));
    for (const QString& memo : memos) {
        SCOPED_TRACE(memo.toStdString());
        OrderSendRecord r = order(QStringLiteral("2"), QStringLiteral("branch30"));
        r.storeCode = storeOf(kOwnBranch, "delivery_yn").value(0);
        r.hasStoreGoods = false; // stands at once, and so does its update
        r.memo = memo;
        const QString orderNo =
            readSaveReply(newOrderReply(send(*link, newOrderCall(r)).rows)).value_or(SaveReply{}).orderNo;
        ASSERT_FALSE(orderNo.isEmpty());
        const PageInfo loaded = send(*link, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
        ASSERT_EQ(loaded.code, QStringLiteral("1"));
        QStringList s1 = loaded.rows.value(0);
        ASSERT_GE(s1.size(), loadedColumnCount());
        // The whole text is compared, so a trimmed final line break or a changed \r\n would show.
        EXPECT_EQ(readLoadedOrder(s1).field(u"memo"), memo);

        s1.resize(201);
        s1[loaded::kOrderNo] = orderNo;
        // The new first line makes the update differ from the stored memo and brings a line break
        // of its own.
        r.memo = QStringLiteral("수정\r\n") + memo;
        ASSERT_EQ(send(*link, updateOrderCall(r, s1, false)).code, QStringLiteral("1"));
        // The same user may load for editing again while still holding the lock from the first
        // load.
        const PageInfo reloaded = send(*link, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
        EXPECT_EQ(readLoadedOrder(reloaded.rows.value(0)).field(u"memo"), r.memo);
    }
}

// A save's goods take effect together when its last announced line arrives: a connection
// that ends before that leaves the order's goods as they were, for a new order and for an
// edit whose goods were cleared first.
TEST_F(OrderSaveServerTest, GoodsOfASaveCutOffTakeNoEffect) {
    const QStringList before{QStringLiteral("원래1"), QStringLiteral("원래2"), QStringLiteral("원래3")};
    const struct {
        const char* name;
        bool edit;
        // How many goods lines the order record promises; sent is how many really follow. The save
        // is whole only if both agree and the desk makes its next call.
        int announced;
        int sent;
        bool ended;   // the desk's next call came before its connection ended
        QStringList after;
    } cases[] = {
        {"new order cut off in its second line", false, 3, 1, false, {}},
        {"new order cut off before its last line", false, 3, 2, false, {}},
        {"new order with every line, cut off before its next call", false, 3, 3, false, {}},
        {"new order whole", false, 3, 3, true, {"새1", "새2", "새3"}},
        {"edit cut off after the clear", true, 2, 0, false, before},
        {"edit cut off before its last line", true, 2, 1, false, before},
        {"edit with every line, cut off before its next call", true, 2, 2, false, before},
        {"edit whole", true, 2, 2, true, {"새1", "새2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = as(QStringLiteral("branch30"));
        // An edit starts from an order with the three goods of before, whatever its own count is;
        // a new order announces the case's count at once.
        QString orderNo = newOrderWithGoods(*owner, c.edit ? 3 : c.announced);
        ASSERT_FALSE(orderNo.isEmpty());
        if (c.edit) {
            // All three announced lines have to arrive, and the save has to end, before the old
            // goods stand as the state that a cut-off edit must leave alone.
            for (const QString& name : before)
                ASSERT_EQ(send(*owner, goodsLine(orderNo, name)).code, QStringLiteral("1"));
            endSave(*owner);
            ASSERT_EQ(goodsNames(orderNo), before);
            // The edit needs the lock that this load takes; without it the update would be
            // refused.
            const PageInfo loaded = send(*owner, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
            ASSERT_EQ(loaded.code, QStringLiteral("1"));
            QStringList s1 = loaded.rows.value(0);
            s1.resize(201);
            s1[loaded::kOrderNo] = orderNo;
            OrderSendRecord r = order(QStringLiteral("2"), QStringLiteral("branch30"));
            r.storeCode = storeOf(kOwnBranch, "delivery_yn").value(0);
            r.firstGoodsName = QStringLiteral("새1");
            // The update announces the new number of lines: 2 announced means one further item
            // behind the first.
            r.furtherGoods = c.announced - 1;
            ASSERT_EQ(send(*owner, updateOrderCall(r, s1, false)).code, QStringLiteral("1"));
            // The clear is accepted at once but must not take effect yet: the cases cut off later
            // still expect the old goods.
            ASSERT_EQ(send(*owner, goodsClearCall(orderNo)).code, QStringLiteral("1"));
        }
        for (int line = 0; line < c.sent; ++line) {
            ASSERT_EQ(send(*owner, goodsLine(orderNo, QStringLiteral("새%1").arg(line + 1))).code,
                      QStringLiteral("1"));
            // Checked after every line, the last one included: even a complete set of lines stays
            // without effect until the desk's next call.
            EXPECT_EQ(goodsNames(orderNo), c.edit ? before : QStringList()) << "nothing before the save ends";
        }
        // This call is all that separates the whole saves from those with every line sent but cut
        // off.
        if (c.ended)
            endSave(*owner);
        // Dropping the link closes the desk's connection, which stands for the cut.
        owner.reset();
        EXPECT_EQ(goodsNames(orderNo), c.after);
    }
}

// An edit lock whose holder's connection ended is released once the holder has been gone for
// the server's grace time; a holder that comes back within it and loads the order again keeps
// the lock (its login alone keeps nothing: a desk of the same id may log in from the address).
TEST_F(OrderSaveServerTest, AnEditLockDiesWithItsHoldersSessionAfterTheGraceTime) {
    const struct {
        const char* name;
        bool holderBack;
        // The shift stays 30 seconds short of the grace time or goes 30 seconds past it, a margin
        // for the time the test itself takes.
        int shiftSecs;
        bool otherTakesIt;
    } cases[] = {
        {"gone, within the grace time", false, kDefaultLockGraceSecs - 30, false},
        {"gone past the grace time", false, kDefaultLockGraceSecs + 30, true},
        {"back within the grace time", true, kDefaultLockGraceSecs + 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves the clock shifted, so each case starts from the real time.
        shiftServerClock(0);
        auto owner = as(QStringLiteral("branch30"));
        const QString orderNo = newOrderWithGoods(*owner, 1);
        ASSERT_FALSE(orderNo.isEmpty());
        ASSERT_EQ(send(*owner, goodsLine(orderNo, QStringLiteral("김치찌개"))).code, QStringLiteral("1"));
        // This load takes the lock under test. It is also the desk's next call after its one goods
        // line, so the save before it has ended.
        ASSERT_EQ(send(*owner, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit)).code,
                  QStringLiteral("1"));
        // The second user logs in before the owner leaves, because the wait for the owner's
        // session runs over this link.
        auto other = as(QStringLiteral("branch31"));
        owner.reset();
        // The server has to see the owner go before the clock is moved; otherwise the time shifted
        // would not count as time gone.
        ASSERT_NO_FATAL_FAILURE(waitSessionGone(*other, QStringLiteral("branch30")));
        if (c.holderBack) {
            owner = as(QStringLiteral("branch30"));
            // Loading the order again is what renews the hold on the lock; the login before it
            // would not be enough.
            ASSERT_EQ(send(*owner, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit)).code,
                      QStringLiteral("1"));
        }
        // Moving the server's clock stands in for waiting out the grace time.
        shiftServerClock(c.shiftSecs);
        const PageInfo load = send(*other, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch31", kLoadForEdit));
        EXPECT_EQ(load.code == QLatin1String("1"), c.otherTakesIt) << load.message.toStdString();
        // The stored holder has to agree with the reply: it changes to branch31 only if the lock
        // was really handed over.
        EXPECT_EQ(dbValue(QStringLiteral("SELECT lock_holder FROM orders WHERE order_no = ?"), {orderNo}),
                  c.otherTakesIt ? QStringLiteral("branch31") : QStringLiteral("branch30"));
        // Only the case in which the holder came back has a link here; in the others it was
        // dropped above.
        if (owner) {
            EXPECT_EQ(send(*owner, lockReleaseCall(orderNo, "1", "branch30")).code, QStringLiteral("1"))
                << "the holder that came back still holds the lock";
        }
    }
}

} // namespace
