// The demo server's side of the cash receipt: the card-accept envelope dispatched by its
// Service ID, one receipt per order issued and cancelled with the order's history and change
// time, the card-info call giving it back, and the refusals in the server's words.
#include "core/link/frame.h"
#include "demo/server/access_scope.h"
#include "demo/server/db.h"
#include "demo/server/server_clock.h"
#include "orders/board/order_search.h"
#include "orders/reception/cash_receipt.h"
#include "tests/demo/demo_wire.h"
#include "tests/orders/order_send_sample.h"
#include "tests/support/demo_server_process.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives a demo server process over a link and compares its replies with what it wrote to its
// database file. SetUp logs in as branch30 first, so accept() and call() run as that user;
// receiptFor() supplies a valid request from which the tests change single fields. Requests and
// replies share one link without being matched up, so each write needs its read before the next
// one. The database helpers open the server's file from the test's side to pick orders, count
// history and fix the clock.
class CashReceiptServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The three steps depend on each other: the port exists once the process runs, and the
        // login needs the connection. A fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(server.started()) << server.errors().toStdString();
        ASSERT_TRUE(link.connectTo(server.port()));
        ASSERT_EQ(logIn(link, QStringLiteral("branch30")).code, QStringLiteral("1"));
    }
    PageInfo accept(const CashReceiptRequest& r) {
        // The frame is built from the whole envelope, not from a procedure call. value(0) turns a
        // reply without lines into an empty string, so a lost answer shows up as a wrong code
        // instead of an index out of range.
        link.write(BuildRequestFrame(cashReceiptEnvelope(r), false));
        return readPage(link.readReply().value(0));
    }
    static CashReceiptRequest receiptFor(const QString& orderNo, bool issue = true) {
        CashReceiptRequest r;
        r.issue = issue;
        r.orderNo = orderNo;
        // The branch is the one orderWithoutReceipt() filters on, and the store is left empty.
        r.party = {QStringLiteral("20001"), QString(), QStringLiteral("1")};
        r.userType = QStringLiteral("1");
        r.charge = QStringLiteral("15000");
        r.idNo = QStringLiteral("010-1234-5678");
        // Differs from the login on purpose: receipts sent with it are still accepted, so usr_id
        // need not name the logged-in user.
        r.userId = QStringLiteral("someone-else");
        return r;
    }
    DbRows dbRows(const QString& sql, const QStringList& params = {}) const {
        Db db;
        db.open(server.dbPath());
        return db.query(sql, params);
    }
    QString dbValue(const QString& sql, const QStringList& params = {}) const {
        // Gives an empty string when no row matches, which is why callers assert that a picked
        // order number is not empty.
        return dbRows(sql, params).value(0).value(0);
    }
    void dbRun(const QString& sql, const QStringList& params = {}) const {
        Db db;
        db.open(server.dbPath());
        db.run(sql, params);
    }
    // A seeded order of the user's branch without a receipt.
    QString orderWithoutReceipt() const {
        // Taking the lowest number makes repeated calls return the same order until a receipt is
        // issued for it.
        return dbValue(
            QStringLiteral("SELECT order_no FROM orders WHERE order_no LIKE '90%' AND ord_br_code = "
                           "'20001' AND order_no NOT IN (SELECT order_no FROM cash_receipts) "
                           "ORDER BY order_no LIMIT 1"));
    }
    QString historyCount(const QString& orderNo) const {
        return dbValue(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE order_no = ?"), {orderNo});
    }
    QList<QStringList> receiptRows(const QString& orderNo) {
        // Reads the receipt back through the server's own call, not from the table. The result is
        // empty when the order has no receipt.
        return call(link, kCardInfoProc, {orderNo, QString(), QStringLiteral("K,")}).rows;
    }
    // The board's refresh of the order: its row when it changed at or after the stamp.
    QList<QStringList> changedSince(const QString& orderNo, const QDateTime& stamp) {
        QStringList values = boardSearchValues(orderNo);
        // Overwrites the search's change stamp, which counts in whole seconds; the other values
        // stay as boardSearchValues() filled them for this order.
        values[6] = stamp.toString(QStringLiteral("yyyyMMddHHmmss"));
        return call(link, kSearchProc, values).rows;
    }

    // Declared before the link, so it is destroyed after it: the connection closes while the
    // server object still exists.
    DemoServerProcess server;
    PlainLink link;
};

// The walk of one order: issued (the board's next refresh brings it), given back by the
// card-info call, refused a second time, cancelled, and refused a cancel without a receipt.
TEST_F(CashReceiptServerTest, AReceiptIsIssuedOnceAndCancelledWithTheOrdersHistory) {
    const QString orderNo = orderWithoutReceipt();
    ASSERT_FALSE(orderNo.isEmpty());
    // UTC plus nine hours plus one more, so 03:00 UTC becomes 13:00. Fixing the server's clock
    // there puts the coming change later than what the order already carries, and the refresh can
    // be asked for from exactly that moment.
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(9 * 3600 + 3600);
    dbRun(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
          {later.toString(kServerStampFormat)});
    // The baseline for the refresh further down: without it, the one row found after issuing could
    // stem from an earlier change.
    ASSERT_TRUE(changedSince(orderNo, later).isEmpty());
    const QString before = historyCount(orderNo);

    const PageInfo issued = accept(receiptFor(orderNo));
    EXPECT_EQ(issued.code, kReceiptAccepted) << issued.message.toStdString();
    // The request carried 010-1234-5678; the dashes are gone in what the server gives back.
    EXPECT_EQ(receiptRows(orderNo), (QList<QStringList>{{orderNo, "01012345678", "15000", "1", ""}}))
        << "kept as digits";
    EXPECT_EQ(historyCount(orderNo).toInt(), before.toInt() + 1);
    // Sorted by falling seq, so the first value is the newest history entry, the one the issue has
    // just added.
    EXPECT_EQ(
        dbValue(QStringLiteral("SELECT change_text FROM order_history WHERE order_no = ? ORDER BY seq DESC"),
                {orderNo}),
        QStringLiteral("현금영수증 발행"));
    EXPECT_EQ(changedSince(orderNo, later).size(), 1) << "the board's next refresh brings the order";

    const PageInfo again = accept(receiptFor(orderNo));
    EXPECT_EQ(again.code, QStringLiteral("-5"));
    EXPECT_EQ(again.message, QStringLiteral("이미 현금영수증이 발행된 주문입니다."));

    EXPECT_EQ(accept(receiptFor(orderNo, false)).code, kReceiptAccepted);
    EXPECT_TRUE(receiptRows(orderNo).isEmpty());
    // Counts the refusal as well: issuing added one entry, the refused second issue none and the
    // cancel one, so 5 entries before would be 7 now.
    EXPECT_EQ(historyCount(orderNo).toInt(), before.toInt() + 2);
    const PageInfo none = accept(receiptFor(orderNo, false));
    EXPECT_EQ(none.code, QStringLiteral("-3"));
    EXPECT_EQ(none.message, QStringLiteral("취소할 현금영수증이 없는 주문입니다: ") + orderNo);
}

TEST_F(CashReceiptServerTest, RefusalsChangeNothing) {
    const QString orderNo = orderWithoutReceipt();
    // Both conditions are needed: an order of the other organisation could still have the user's
    // branch as its perf_br_code.
    const QString foreign =
        dbValue(QStringLiteral("SELECT order_no FROM orders WHERE ord_hd_code = '10002' AND "
                               "perf_br_code <> '20001' LIMIT 1"));
    ASSERT_FALSE(orderNo.isEmpty());
    ASSERT_FALSE(foreign.isEmpty());
    const auto receipts = [this](const QString& order) {
        return dbValue(QStringLiteral("SELECT COUNT(*) FROM cash_receipts WHERE order_no = ?"), {order});
    };
    // This order is picked without regard to receipts and may already have one, so its count is
    // compared with the earlier value. The user's own order was chosen without one and must stay
    // at 0.
    const QString foreignReceipts = receipts(foreign);
    const QString kAmount = QStringLiteral("현금영수증 금액은 0보다 큰 정수여야 합니다: ");
    // Each case spoils one field of an otherwise valid request. The amount messages repeat the
    // charge as sent, so an empty charge leaves the text ending after the colon, and " - " counts
    // as no number because it holds no digit.
    const struct {
        const char* what;
        QString orderNo;
        const char* charge;
        const char* idNo;
        QString code;
        QString message;
    } cases[] = {
        {"an amount of 0", orderNo, "0", "01012345678", "-1", kAmount + "0"},
        {"a negative amount", orderNo, "-100", "01012345678", "-1", kAmount + "-100"},
        {"a fraction", orderNo, "1.5", "01012345678", "-1", kAmount + "1.5"},
        {"no amount", orderNo, "", "01012345678", "-1", kAmount},
        {"no number", orderNo, "1000", " - ", "-4", "주민/사업자/휴대번호가 없습니다."},
        {"another organisation's order", foreign, "1000", "01012345678", "-2",
         "현금영수증을 처리할 수 없는 주문입니다: " + foreign},
        {"no order", QString(), "1000", "01012345678", "-2", "현금영수증을 처리할 수 없는 주문입니다: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew in each round, so an entry written by one refusal is reported under that
        // case's name. For the empty order number it is simply 0.
        const QString history = historyCount(c.orderNo);
        CashReceiptRequest r = receiptFor(c.orderNo);
        r.charge = QString::fromLatin1(c.charge);
        r.idNo = QString::fromLatin1(c.idNo);
        const PageInfo reply = accept(r);
        EXPECT_EQ(reply.code, c.code);
        EXPECT_EQ(reply.message, c.message);
        EXPECT_EQ(historyCount(c.orderNo), history);
    }
    EXPECT_EQ(receipts(orderNo), QStringLiteral("0"));
    EXPECT_EQ(receipts(foreign), foreignReceipts);
}

// Envelopes without a procedure call go by their Service ID: an unknown one is named, and the
// connection goes on serving; before a login none is answered.
TEST_F(CashReceiptServerTest, AnUnknownServiceIsNamedAndTheConnectionServesOn) {
    QString request = cashReceiptEnvelope(receiptFor(orderWithoutReceipt()));
    // Relies on receiptFor() issuing by default, which gives the envelope the ID C055. A cancel
    // carries C056, and the replacement would then change nothing.
    request.replace(QStringLiteral("ID=\"C055\""), QStringLiteral("ID=\"C099\""));
    link.write(BuildRequestFrame(request, false));
    const PageInfo unknown = readPage(link.readReply().value(0));
    EXPECT_EQ(unknown.code, QStringLiteral("-1"));
    EXPECT_EQ(unknown.message, QStringLiteral("알 수 없는 서비스입니다: C099"));
    EXPECT_EQ(
        call(link, QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), {QStringLiteral("BK"), {}, {}, {}}).code,
        QStringLiteral("1"));

    // A second connection that skips the login. The order is still without a receipt, because the
    // request above was refused, so only the missing login stands in the way.
    PlainLink anonymous;
    ASSERT_TRUE(anonymous.connectTo(server.port()));
    anonymous.write(BuildRequestFrame(cashReceiptEnvelope(receiptFor(orderWithoutReceipt())), false));
    EXPECT_EQ(readPage(anonymous.readReply().value(0)).code, AccessScope::notLoggedIn().code);
}

} // namespace
