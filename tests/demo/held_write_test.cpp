// A board read beside a write under way: the server's thread reads the clock for a write of an
// order before it commits it, and a board read on a reader may take the clock in a later second
// and open its snapshot before that commit. Its reply then lacks the write, and the stamp it
// names is what the desk's next refresh asks for changes since: that refresh must bring the
// write, whether the read was a desk's whole day, a refresh, or a day another desk of the reach
// is handed. The preloaded library holds the write open across the read (held_write.cpp).
#include "demo/server/server_clock.h"
#include "orders/reception/order_wire.h"
#include "tests/demo/demo_wire.h"
#include "tests/demo/logged_server.h"
#include "tests/orders/order_send_sample.h"
#include "tests/support/held_write.h"
#include "tests/support/schema_order_call.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kStatusProc = QStringLiteral("SP_CSC_0209_V_20130927");
// The reader's desk, and a second desk of its reach (the same user under another id).
const QString kBoardUser = QStringLiteral("branch30");
const QString kSameReach = QStringLiteral("branch30b");

enum class Write { StatusChange, NewOrderSave };
enum class Read { WholeDay, Refresh, KeptDay };

class HeldWrite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(armDir.isValid());
        ASSERT_TRUE(server.started());
        Db db;
        db.open(server.dbPath());
        day = businessDayOf(koreaNow(db));
        db.exec(QStringLiteral("CREATE TEMP TABLE u AS SELECT * FROM users WHERE user_id = '%1';"
                               "UPDATE u SET user_id = '%2'; INSERT INTO users SELECT * FROM u; DROP TABLE u;")
                    .arg(kBoardUser, kSameReach));
    }

    std::unique_ptr<PlainLink> as(const QString& id) {
        auto link = std::make_unique<PlainLink>();
        EXPECT_TRUE(link->connectTo(server.port()));
        EXPECT_EQ(logIn(*link, id).code, QStringLiteral("1")) << id.toStdString();
        return link;
    }
    QString dbValue(const QString& sql, const QStringList& params = {}) {
        Db db;
        db.open(server.dbPath());
        return db.scalar(sql, params);
    }
    static PageInfo send(PlainLink& link, const ProcCall& call) {
        link.write(BuildRequestFrame(call.requestText(), false));
        return readPage(link.readReply(30000).value(0));
    }

    // The board's search of the day (no stamp) or its refresh; each paging is a read of its own.
    void askBoard(PlainLink& desk, const QString& user, const QString& stamp, int paging) {
        desk.write(boardSearchFrame(day, user, stamp, paging));
    }
    static BoardReply readBoard(PlainLink& desk) {
        BoardReply reply = readBoardReply(desk);
        EXPECT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        return reply;
    }
    BoardReply board(PlainLink& desk, const QString& user, const QString& stamp, int paging = 500) {
        askBoard(desk, user, stamp, paging);
        return readBoard(desk);
    }

    // An order of the reach's branch at 접수.
    QString acceptedOrder() {
        return dbValue(QStringLiteral("SELECT order_no FROM orders WHERE ord_br_code = '20001' AND status = '1' AND "
                                      "accept_at >= ? ORDER BY order_no LIMIT 1"),
                       {QDateTime(day, QTime(9, 0)).toString(kServerStampFormat)});
    }
    // A new order of the reach's branch and its goods line, sent as the desk's save sends them:
    // the save is whole, and lands with the desk's next call.
    QString unfinishedSave(PlainLink& desk, const QString& user) {
        OrderSendRecord r = sampleOrder(QStringLiteral("2"));
        r.userId = user;
        r.storeCode = dbValue(
            QStringLiteral("SELECT st_code FROM stores WHERE br_code = '20001' AND delivery_yn = 'Y' ORDER BY st_code LIMIT 1"));
        r.firstGoodsName = QStringLiteral("김밥");
        r.furtherGoods = 0;
        const PageInfo saved = send(desk, newOrderCall(r));
        const QString orderNo = readSaveReply(newOrderReply(saved.rows)).value_or(SaveReply{}).orderNo;
        EXPECT_FALSE(orderNo.isEmpty()) << saved.message.toStdString();
        const PageInfo line = send(desk, goodsLineCall(orderNo, QString(), unregisteredGoodsItem(QStringLiteral("김밥")),
                                                       {QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("김밥")},
                                                       false));
        EXPECT_EQ(line.code, QStringLiteral("1")) << line.message.toStdString();
        return orderNo;
    }

    // The next read's clock waits for the held write; true once a reader has taken the arm.
    void arm() { QFile(armPath()).open(QIODevice::WriteOnly); }
    bool armTaken() {
        for (int i = 0; i < 4000 && QFile::exists(armPath()); ++i)
            QThread::msleep(5);
        return !QFile::exists(armPath());
    }
    QString armPath() const { return armDir.filePath(QStringLiteral("arm")); }

    QTemporaryDir armDir;
    LoggedServer server{{}, heldWriteEnvironment(armPath())};
    QDate day;
    int paging = 400;
};

TEST_F(HeldWrite, TheRefreshAfterABoardReadBesideAWriteUnderWayBringsTheWrite) {
    struct Case {
        const char* what;
        Write write;
        Read read;
    };
    const Case cases[] = {
        {"a status change beside a desk's whole day", Write::StatusChange, Read::WholeDay},
        {"a new order's save beside a desk's refresh", Write::NewOrderSave, Read::Refresh},
        {"a status change beside a day the reach's next desk is handed", Write::StatusChange, Read::KeptDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto desk = as(kBoardUser);
        const QString writerId = c.write == Write::StatusChange ? QStringLiteral("branch31") : kSameReach;
        auto writer = as(writerId);
        // Logged in before: a day is handed on only for a moment after it was asked for.
        std::unique_ptr<PlainLink> next = c.read == Read::KeptDay ? as(kSameReach) : nullptr;
        const int readPaging = ++paging;
        const QString sent = c.read == Read::Refresh ? board(*desk, kBoardUser, {}, readPaging).stamp : QString();
        QString orderNo;
        if (c.write == Write::StatusChange)
            orderNo = acceptedOrder();
        else
            orderNo = unfinishedSave(*writer, writerId);
        ASSERT_FALSE(orderNo.isEmpty());
        const QString status = c.write == Write::StatusChange ? QStringLiteral("5") : QStringLiteral("1");

        arm();
        askBoard(*desk, kBoardUser, sent, readPaging);
        ASSERT_TRUE(armTaken()) << "no reader took the clock";
        if (c.write == Write::StatusChange)
            ASSERT_EQ(send(*writer, callInSchemaOrder(kStatusProc, {orderNo, status, writerId, "1"})).code,
                      QStringLiteral("1"));
        else
            // The desk's next call: its own board, which ends the save.
            board(*writer, writerId, {}, ++paging);
        const BoardReply held = readBoard(*desk);
        ASSERT_NE(statusIn(held.rows, orderNo), status) << "the write was not held open across the read";

        BoardReply got = held;
        QString user = kBoardUser;
        if (next) {
            user = kSameReach;
            got = board(*next, user, {}, readPaging);
            ASSERT_EQ(got.stamp, held.stamp);
            ASSERT_TRUE(got.rows == held.rows) << "not the day read beside the write";
        }
        const BoardReply refresh = board(next ? *next : *desk, user, got.stamp);
        EXPECT_EQ(statusIn(refresh.rows, orderNo), status) << "the refresh by the reply's stamp lost the write";
    }
}

} // namespace
