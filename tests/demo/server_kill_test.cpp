// The demo server killed while desks save: every write it answered is in the database when it
// comes back, and the database is whole, however the copy of its log into the file stood when
// the process died.
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

namespace {

const QString kChangeStatus = QStringLiteral("SP_CSC_0209_V_20130927");

TEST(ServerKillTest, EveryAnsweredSaveOutlivesAKill) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    QString orderNo;
    {
        Db db;
        db.open(server.dbPath());
        orderNo = addDemoOrder(db, demo_org::kStore1, QStringLiteral("branch32"), QStringLiteral("2"),
                               QStringLiteral("5"));
    }
    ASSERT_FALSE(orderNo.isEmpty());
    PlainLink desk;
    ASSERT_TRUE(desk.connectTo(server.port()));
    ASSERT_EQ(logIn(desk, QStringLiteral("branch32")).code, QStringLiteral("1"));

    // Saves enough to fill the log past a checkpoint's worth several times over; the kill comes
    // right after the last answer, while the log may be being copied.
    constexpr int kSaves = 600;
    QString status = QStringLiteral("5");
    for (int i = 0; i < kSaves; ++i) {
        const QString next = status == QLatin1String("5") ? QStringLiteral("6") : QStringLiteral("5");
        const PageInfo page = call(desk, kChangeStatus, {orderNo, next, QStringLiteral("branch32"), status});
        ASSERT_EQ(page.code, QStringLiteral("1")) << i << ": " << page.message.toStdString();
        status = next;
    }
    const pid_t pid = pid_t(server.processId());
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    server.stop();

    Db db;
    db.open(server.dbPath());
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), {orderNo}), status);
    // The order's first history row and one for every answered change.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE order_no = ?"), {orderNo}).toInt(),
              1 + kSaves);
}

} // namespace
