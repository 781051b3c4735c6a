// The board's whole day as the demo server keeps it for the desks of a reach: a desk may get the
// day read a moment before for another desk of its reach though others wrote since, and its
// next refresh (by the stamp the day carries) brings what changed after it; but never a day
// without a save the desk itself made, never one older than a board reply it already had, and
// never one read under a reach that has changed since.
#include "demo/server/server_clock.h"
#include "orders/reception/order_wire.h"
#include "tests/orders/order_send_sample.h"
#include "tests/orders/order_server_test.h"
#include "tests/support/schema_order_call.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

const QString kStatusProc = QStringLiteral("SP_CSC_0209_V_20130927");
const QString kStatuses = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");

class KeptDay : public OrderServerTest {
protected:
    void SetUp() override {
        OrderServerTest::SetUp();
        Db db;
        db.open(server.dbPath());
        day = businessDayOf(koreaNow(db));
        // A second desk of each reach: the same user under another id.
        for (const char* id : {"branch30", "counsel10"})
            db.exec(QStringLiteral("CREATE TEMP TABLE u AS SELECT * FROM users WHERE user_id = '%1';"
                                   "UPDATE u SET user_id = '%1b'; INSERT INTO users SELECT * FROM u; DROP TABLE u;")
                        .arg(QLatin1String(id)));
    }

    // The desk's whole day (no stamp) or its refresh; a paging of its own reads a day afresh.
    BoardReply search(PlainLink& desk, const QString& user, const QString& stamp = {}, int paging = 500) {
        desk.write(boardSearchFrame(day, user, stamp, paging));
        BoardReply reply = readBoardReply(desk);
        EXPECT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        return reply;
    }
    // The day as read now for nobody else.
    QList<QStringList> freshDay(PlainLink& desk, const QString& user) { return search(desk, user, {}, ++freshPaging).rows; }

    PageInfo changeStatus(PlainLink& desk, const QString& user, const QString& orderNo, const char* status) {
        return send(desk, callInSchemaOrder(kStatusProc, {orderNo, QString::fromLatin1(status), user, "1"}));
    }
    // An order of the day of the branch 20001 at 접수, the n-th.
    QString acceptedOrder(int n = 0) {
        return dbValue(QStringLiteral("SELECT order_no FROM orders WHERE ord_br_code = '20001' AND status = '1' AND "
                                      "accept_at >= ? ORDER BY order_no LIMIT 1 OFFSET ?"),
                       {QDateTime(day, QTime(9, 0)).toString(kServerStampFormat), QString::number(n)});
    }
    // A board's raw view after a whole day and a refresh merged into it, as the board merges them.
    static QMap<QString, QStringList> merged(const BoardReply& whole, const BoardReply& refresh) {
        QMap<QString, QStringList> board;
        for (const BoardReply* b : {&whole, &refresh})
            for (const QStringList& row : b->rows) {
                if (!(QLatin1Char(',') + kStatuses).contains(QLatin1Char(',') + row.value(4) + QLatin1Char(',')))
                    board.remove(row.value(0));
                else
                    board.insert(row.value(0), row);
            }
        return board;
    }
    static QMap<QString, QStringList> byOrder(const QList<QStringList>& rows) {
        BoardReply day;
        day.rows = rows;
        return merged(day, {});
    }

    QDate day;
    int freshPaging = 400;
};

// Another desk's write after the day was read for the first desk: the second desk of the reach
// gets that day, stamp and all, and its refresh by that stamp brings the change, so its board
// is the day as it stands.
TEST_F(KeptDay, ADeskGetsItsReachsDayReadAMomentBeforeAndItsRefreshBringsWhatChangedSince) {
    auto first = as(QStringLiteral("branch30"));
    auto second = as(QStringLiteral("branch30b"));
    auto other = as(QStringLiteral("branch31"));
    const QString orderNo = acceptedOrder();
    ASSERT_FALSE(orderNo.isEmpty());

    const BoardReply kept = search(*first, QStringLiteral("branch30"));
    ASSERT_EQ(statusIn(kept.rows, orderNo), QStringLiteral("1"));
    ASSERT_EQ(changeStatus(*other, QStringLiteral("branch31"), orderNo, "5").code, QStringLiteral("1"));

    const BoardReply got = search(*second, QStringLiteral("branch30b"));
    EXPECT_EQ(got.stamp, kept.stamp);
    EXPECT_TRUE(got.rows == kept.rows) << "not the day read for the first desk";
    const BoardReply refresh = search(*second, QStringLiteral("branch30b"), got.stamp);
    EXPECT_EQ(statusIn(refresh.rows, orderNo), QStringLiteral("5")) << "the change after the day is lost";
    EXPECT_TRUE(merged(got, refresh) == byOrder(freshDay(*second, QStringLiteral("branch30b"))))
        << "the board is not the day as it stands";
}

// A desk's own write answered before its day: the day holds it, whether the write was answered
// on its own (a status change) or is a save that the day's search itself ends.
TEST_F(KeptDay, ADeskThatWroteGetsADayWithItsWrite) {
    auto first = as(QStringLiteral("branch30"));
    auto desk = as(QStringLiteral("branch30b"));
    {
        SCOPED_TRACE("a status change");
        const QString orderNo = acceptedOrder(1);
        ASSERT_FALSE(orderNo.isEmpty());
        ASSERT_EQ(statusIn(search(*first, QStringLiteral("branch30")).rows, orderNo), QStringLiteral("1"));
        ASSERT_EQ(changeStatus(*desk, QStringLiteral("branch30b"), orderNo, "5").code, QStringLiteral("1"));
        EXPECT_EQ(statusIn(search(*desk, QStringLiteral("branch30b")).rows, orderNo), QStringLiteral("5"));
    }
    {
        SCOPED_TRACE("a new order whose save the day's search ends");
        search(*first, QStringLiteral("branch30"));
        OrderSendRecord r = sampleOrder(QStringLiteral("2"));
        r.userId = QStringLiteral("branch30b");
        r.storeCode = dbValue(QStringLiteral("SELECT st_code FROM stores WHERE br_code = '20001' AND delivery_yn = "
                                             "'Y' ORDER BY st_code LIMIT 1"));
        r.firstGoodsName = QStringLiteral("김밥");
        r.furtherGoods = 0;
        const PageInfo saved = send(*desk, newOrderCall(r));
        const QString orderNo = readSaveReply(newOrderReply(saved.rows)).value_or(SaveReply{}).orderNo;
        ASSERT_FALSE(orderNo.isEmpty()) << saved.message.toStdString();
        ASSERT_EQ(send(*desk, goodsLineCall(orderNo, QString(), unregisteredGoodsItem(QStringLiteral("김밥")),
                                            {QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("김밥")}, false))
                      .code,
                  QStringLiteral("1"));
        EXPECT_EQ(statusIn(search(*desk, QStringLiteral("branch30b")).rows, orderNo), QStringLiteral("1"));
    }
}

// A desk that had a refresh with a change in it never gets a day read before that change.
TEST_F(KeptDay, ADeskNeverGetsADayOlderThanABoardReplyItHad) {
    auto first = as(QStringLiteral("branch30"));
    auto second = as(QStringLiteral("branch30b"));
    auto other = as(QStringLiteral("branch31"));
    const QString orderNo = acceptedOrder();
    ASSERT_FALSE(orderNo.isEmpty());
    search(*first, QStringLiteral("branch30"));
    ASSERT_EQ(changeStatus(*other, QStringLiteral("branch31"), orderNo, "5").code, QStringLiteral("1"));
    const BoardReply got = search(*second, QStringLiteral("branch30b"));
    ASSERT_EQ(statusIn(got.rows, orderNo), QStringLiteral("1")) << "the day read for the first desk";
    ASSERT_EQ(statusIn(search(*second, QStringLiteral("branch30b"), got.stamp).rows, orderNo), QStringLiteral("5"));
    // As after 초기화조회: the whole day again.
    EXPECT_EQ(statusIn(search(*second, QStringLiteral("branch30b")).rows, orderNo), QStringLiteral("5"));
}

// What decides a reach's orders changed after its day was read: a desk of that reach gets the
// day as the reach now stands, never the one read before.
TEST_F(KeptDay, ADayIsNeverKeptPastAChangeOfItsReach) {
    auto first = as(QStringLiteral("counsel10"));
    auto second = as(QStringLiteral("counsel10b"));
    const QList<QStringList> before = search(*first, QStringLiteral("counsel10")).rows;
    ASSERT_FALSE(before.isEmpty());
    // The call centre's branch of the day's first order leaves it.
    const QString branch =
        dbValue(QStringLiteral("SELECT ord_br_code FROM orders WHERE order_no = ?"), {before.first().value(0)});
    dbRun(QStringLiteral("UPDATE branches SET cc_code = 'ZZ' WHERE br_code = '%1'").arg(branch));
    const QList<QStringList> after = search(*second, QStringLiteral("counsel10b")).rows;
    EXPECT_TRUE(after != before);
    EXPECT_TRUE(after == freshDay(*second, QStringLiteral("counsel10b"))) << "not the day of the reach as it stands";
}

} // namespace
