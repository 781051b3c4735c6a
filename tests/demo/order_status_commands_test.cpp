// The status codes that no board toggle shows (대기해제, 배차취소, 예약해제) are commands to the
// demo server: each takes its order back to 접수, where the board's search finds it again, keeps
// the change in the order's history and posts the ledger as the change requires; the codes that
// the save and the lock carry (오더수정, LOCK, UNLOCK) and a command on an order it does not
// apply to are refused, and the order stays as it was.
#include "core/wire/proc_schema.h"
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"
#include "tests/demo/fixed_clock_desk.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using demo_org::kStore1;

// Called with the order, the status code asked for, the user and the status the order is in at
// that moment; the code sent may be a command, such as 8, and not the status the order ends in.
const QString kChangeStatus = QStringLiteral("SP_CSC_0209_V_20130927");
const QString kDispatch = QStringLiteral("SP_CSC_0213_V_20130927");
const QString kSearch = QStringLiteral("SP_CSC_0201_V_20140124");
const QString kHistory = QStringLiteral("SP_CSC_0215_GET_ORDER_HIS_LIST");
// Must be a rider the demo's data holds, since the first test reads this rider's name and numbers
// from the riders table to compare with the history.
const QString kRider = QStringLiteral("W0101");

// The columns a command writes; every other column of the order stays as it was.
const QStringList kMarks = {"status", "modifier", "last_update", "changed_at", "row_version"};
// What a 배차취소 has to wipe, the times of dispatch, pickup and completion included. All of them end
// up empty except real_dispatch, which goes back to "N".
const QStringList kRiderColumns = {"rider_code",    "rider_name",    "rider_tel",     "rider_no",
                                   "rider_hd_code", "rider_hd_name", "rider_br_code", "rider_br_name",
                                   "dispatch_at",   "pickup_at",     "complete_at",   "real_dispatch"};

// Rests on the fixture's fixed clock: `now` is the exact text the server writes as a change time,
// so the tests compare stamps for equality and need no tolerance.
class OrderStatusCommands : public FixedClockDesk {
protected:
    // A delivery-agency order of the fixture's store brought to a status as the desks bring it:
    // dispatched to a rider first where the status needs one.
    QString orderAt(const QString& status) {
        // These statuses are reached through the server's own calls, so that the rider's columns
        // and the ledger lines are the ones a real dispatch or completion writes. The order starts
        // as "1" and is walked on; any other status is given to it directly when it is added.
        const bool ridden = QStringList{"2", "3", "4", "13", "17"}.contains(status);
        const QString orderNo = addDemoOrder(db, kStore1, kUser, QStringLiteral("2"),
                                             ridden ? QStringLiteral("1") : status);
        EXPECT_FALSE(orderNo.isEmpty());
        // The fees are set before the calls below, because a completion posts its ledger lines
        // during the call and the first test needs them to sum to something other than 0.
        db.run(QStringLiteral("UPDATE orders SET agency_fee = '4500', service_fee = '1000' WHERE order_no = ?"),
               {orderNo});
        // A reservation for an hour ahead, shown half an hour ahead, gives 예약해제 real values to
        // clear; with empty columns the check that it empties them would prove nothing.
        if (status == QLatin1String("14"))
            db.run(QStringLiteral("UPDATE orders SET reserve_yn = 'Y', reserve_at = ?, show_at = ? WHERE order_no = ?"),
                   {koreaNow(db).addSecs(3600).toString(kServerStampFormat),
                    koreaNow(db).addSecs(1800).toString(kServerStampFormat), orderNo});
        if (ridden) {
            // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot
            // stand in a function that returns one. The first test asserts the status reached
            // before it goes on.
            EXPECT_EQ(call(*link, kDispatch, {orderNo, kRider, kUser, "17", "1"}).code, QStringLiteral("1"));
            // Dispatching leaves the order at 17, so 17 needs no second step and is the current
            // status sent for the others: "3" goes 1, 17, 3.
            if (status != QLatin1String("17"))
                EXPECT_EQ(call(*link, kChangeStatus, {orderNo, status, kUser, "17"}).code, QStringLiteral("1"));
        }
        return orderNo;
    }
    // Values come in the table's own column order, so a position here matches the same position in
    // the names taken from the same SELECT *. An unknown order gives an empty list.
    QStringList orderRow(const QString& orderNo) {
        return db.query(QStringLiteral("SELECT * FROM orders WHERE order_no = ?"), {orderNo}).value(0);
    }
    // An order without lines sums to 0, and so does one whose lines cancel out, so a ledger that
    // removes lines and one that posts them back both satisfy a check for 0.
    qint64 ledgerSum(const QString& orderNo) {
        return db.scalar(QStringLiteral("SELECT IFNULL(SUM(amount), 0) FROM cash_ledger WHERE order_no = ?"), {orderNo})
            .toLongLong();
    }
    // The order as the board's search by 접수번호 finds it, with every status toggle down.
    QList<QStringList> searched(const QString& orderNo) {
        // Values go by position. The stamp at 6 stays empty, so the search is a full one and not a
        // refresh limited to recent changes.
        QStringList v(18);
        v[4] = QStringLiteral("1,2,3,4,");
        v[5] = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");
        v[7] = QStringLiteral("10");
        v[8] = orderNo;
        // The day comes from the fixture's clock, not the machine's, and is the business day,
        // which runs from 09:00 to 09:00 and so can differ from the calendar date.
        const QDate day = businessDayOf(QDateTime::fromString(now, kServerStampFormat));
        v[9] = day.toString(QStringLiteral("yyyyMMdd"));
        v[10] = day.addDays(1).toString(QStringLiteral("yyyyMMdd"));
        v[15] = v[17] = QStringLiteral("N");
        const PageInfo page = call(*link, kSearch, v);
        EXPECT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();
        return page.rows;
    }

};

TEST_F(OrderStatusCommands, EachCommandTakesTheOrderBackToAcceptedWhereTheBoardFindsIt) {
    const QStringList columns = db.columnNames(QStringLiteral("SELECT * FROM orders"));
    const struct {
        const char* name;
        const char* from;
        const char* code;
        const char* historyText;
        QStringList written;   // besides the marks
        bool releasesRider;
    } cases[] = {
        {"대기해제 of a waiting order", "6", "7", "대기해제", {}, false},
        {"예약해제 of a reserved order", "14", "16", "예약해제", {"reserve_yn", "reserve_at", "show_at"}, false},
        {"배차취소 of a dispatched order", "2", "8", "배차취소", kRiderColumns, true},
        {"배차취소 of a forced dispatch", "4", "8", "배차취소", kRiderColumns, true},
        {"배차취소 of an order picked up", "13", "8", "배차취소", kRiderColumns, true},
        {"배차취소 of a completed order", "3", "8", "배차취소", kRiderColumns, true},
    };
    // Selected in the order of the last four history columns read below: rider_name, rider_no,
    // terminal, contact.
    const QStringList riderName = db.query(QStringLiteral("SELECT name, staff_no, handset, tel FROM riders WHERE "
                                                          "rider_code = ?"),
                                           {kRider})
                                      .value(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString orderNo = orderAt(QString::fromLatin1(c.from));
        ASSERT_EQ(orderRow(orderNo).value(columns.indexOf(QStringLiteral("status"))), QString::fromLatin1(c.from));
        const bool completed = QLatin1String(c.from) == QLatin1String("3");
        // Only the completed case demands a sum other than 0; for the rest the condition holds
        // anyway. Without it, the later check for 0 would pass even if nothing had ever been
        // posted.
        EXPECT_EQ(ledgerSum(orderNo) != 0 || !completed, true) << "a completion posts its lines";
        const QStringList before = orderRow(orderNo);

        const PageInfo page = call(*link, kChangeStatus, {orderNo, c.code, kUser, c.from});
        ASSERT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();

        const QStringList after = orderRow(orderNo);
        ASSERT_EQ(after.size(), columns.size());
        // The branches go from special to general: real_dispatch and reserve_yn are among the
        // written columns too, but must read "N", so they are tested before the branch that
        // expects empty text. For 예약해제, reserve_yn becomes "N" while reserve_at and show_at become
        // empty. A column in neither list must be unchanged, which also covers columns added to
        // the table later; row_version is merely exempt from that comparison.
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString& column = columns.at(i);
            if (column == QLatin1String("status"))
                EXPECT_EQ(after.at(i), QStringLiteral("1"));
            else if (column == QLatin1String("real_dispatch") && c.releasesRider)
                EXPECT_EQ(after.at(i), QStringLiteral("N"));
            else if (column == QLatin1String("reserve_yn") && c.written.contains(column))
                EXPECT_EQ(after.at(i), QStringLiteral("N"));
            else if (c.written.contains(column))
                EXPECT_EQ(after.at(i), QString()) << column.toStdString();
            else if (column == QLatin1String("modifier"))
                EXPECT_EQ(after.at(i), kUser);
            else if (column == QLatin1String("last_update") || column == QLatin1String("changed_at"))
                EXPECT_EQ(after.at(i), now) << column.toStdString();
            else if (!kMarks.contains(column))
                EXPECT_EQ(after.at(i).toStdString(), before.at(i).toStdString()) << column.toStdString();
        }
        // A completed order's lines are taken back: the ledger holds nothing of it any more.
        EXPECT_EQ(ledgerSum(orderNo), 0);

        const QList<QStringList> found = searched(orderNo);
        ASSERT_EQ(found.size(), 1) << "the board finds the order again";
        EXPECT_EQ(found.first().value(0), orderNo);
        EXPECT_EQ(found.first().value(4), QStringLiteral("1"));
        // Accepted again, the order shows no reservation on the board.
        const ProcSchema& board = procSchema(kSearch);
        EXPECT_EQ(found.first().value(board.column(u"reserved")), QStringLiteral("N"));
        EXPECT_EQ(found.first().value(board.column(u"reserveTime")), QString());

        // The history names the command, who gave it and the rider it released.
        const QStringList last =
            db.query(QStringLiteral("SELECT status, handler, change_text, rider_name, rider_no, terminal, contact "
                                    "FROM order_history WHERE order_no = ? ORDER BY seq DESC LIMIT 1"),
                     {orderNo})
                .value(0);
        const QString handler = db.scalar(QStringLiteral("SELECT name FROM users WHERE user_id = ?"), {kUser});
        // The history keeps the command's code, such as 8, not the status "1" it leads to. Where
        // no rider is released the four rider fields must be empty; a null QString equals an empty
        // one.
        EXPECT_EQ(last, (QStringList{QString::fromLatin1(c.code), handler, QString::fromUtf8(c.historyText),
                                     c.releasesRider ? riderName.value(0) : QString(),
                                     c.releasesRider ? riderName.value(1) : QString(),
                                     c.releasesRider ? riderName.value(2) : QString(),
                                     c.releasesRider ? riderName.value(3) : QString()}));
        // The call takes the order's accept time along with its number. The row read before the
        // command serves, as the loop above has shown that accept_at does not change.
        const PageInfo history = call(*link, kHistory, {orderNo, before.value(columns.indexOf(QStringLiteral("accept_at")))});
        ASSERT_EQ(history.code, QStringLiteral("1")) << history.message.toStdString();
        ASSERT_FALSE(history.rows.isEmpty());
        EXPECT_EQ(history.rows.last().value(2), QString::fromLatin1(c.code));

        // Released, the order is dispatched again as any accepted order is.
        if (c.releasesRider)
            EXPECT_EQ(call(*link, kDispatch, {orderNo, kRider, kUser, "17", "1"}).code, QStringLiteral("1"));
    }
}

// Two grounds for refusal: codes 10, 12 and 15 are turned down as codes, with a message that names
// them, while 7, 8 and 16 are real commands sent to an order in the wrong status.
TEST_F(OrderStatusCommands, ACodeThatIsNoCommandHereOrACommandOfAnotherStatusIsRefused) {
    const struct {
        const char* name;
        const char* from;
        const char* code;
        const char* told;
    } cases[] = {
        {"오더수정", "1", "10", "상태 변경으로 보낼 수 없는 코드입니다: 10"},
        {"LOCK", "1", "12", "상태 변경으로 보낼 수 없는 코드입니다: 12"},
        {"UNLOCK", "2", "15", "상태 변경으로 보낼 수 없는 코드입니다: 15"},
        {"대기해제 of an accepted order", "1", "7", "대기 중인 주문만 대기해제할 수 있습니다."},
        {"배차취소 of an order without a rider", "1", "8", "배차된 주문만 배차취소할 수 있습니다."},
        {"배차취소 of a waiting order", "6", "8", "배차된 주문만 배차취소할 수 있습니다."},
        {"예약해제 of a waiting order", "6", "16", "예약된 주문만 예약해제할 수 있습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString orderNo = orderAt(QString::fromLatin1(c.from));
        const QStringList before = orderRow(orderNo);
        // Counted after the order is set up, so that whatever its own dispatch wrote is already in
        // the number and only the refused command could raise it.
        const QString historyRows =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE order_no = ?"), {orderNo});
        // The order's true status is sent, so a refusal cannot come from a mismatch in that value.
        const PageInfo page = call(*link, kChangeStatus, {orderNo, c.code, kUser, c.from});
        EXPECT_EQ(page.code, QStringLiteral("-3"));
        EXPECT_EQ(page.message, QString::fromUtf8(c.told));
        // The whole row is compared, marks included: a refused command that touched changed_at
        // would make the order come again in a board's refresh.
        EXPECT_EQ(orderRow(orderNo), before);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE order_no = ?"), {orderNo}),
                  historyRows);
    }
}

} // namespace
