// The demo server on a full disk: its reads go on, a right password still logs in though the
// login's bookkeeping cannot be written, and a save says the disk is full instead of a bare
// failure code.
#include "demo/server/db.h"
#include "orders/reception/order_wire.h"
#include "tests/demo/demo_server_test.h"
#include "tests/orders/order_send_sample.h"

#include "core/link/frame.h"

#include <gtest/gtest.h>

namespace {

class DiskFullTest : public DemoServerTest {
protected:
    void fillDisk(bool full) {
        dbRun(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('disk_full', '%1')")
                  .arg(full ? QLatin1Char('Y') : QLatin1Char('N')));
    }
};

TEST_F(DiskFullTest, ARightPasswordLogsInAndASaveSaysTheDiskIsFull) {
    const QString logins = QStringLiteral("SELECT COUNT(*) FROM logins");
    const QString before = dbValue(logins);
    PlainLink desk;
    ASSERT_TRUE(desk.connectTo(server.port()));
    // The switch is read with the connection's first request.
    call(desk, QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), {QStringLiteral("BK"), {}, {}, {}});
    fillDisk(true);
    const PageInfo wrong = logIn(desk, QStringLiteral("branch30"), QStringLiteral("wrong"));
    EXPECT_EQ(wrong.code, QStringLiteral("-1"));
    const PageInfo login = logIn(desk, QStringLiteral("branch30"));
    ASSERT_EQ(login.code, QStringLiteral("1")) << login.message.toStdString();
    EXPECT_EQ(dbValue(logins), before) << "nothing could be written";
    EXPECT_EQ(call(desk, QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), {QStringLiteral("BK"), {}, {}, {}}).code,
              QStringLiteral("1"))
        << "reads go on";

    OrderSendRecord r = sampleOrder(QStringLiteral("2"));
    r.hasStoreGoods = false;
    r.storeCode = dbValue(QStringLiteral("SELECT st_code FROM stores WHERE br_code = '20001' AND delivery_yn = 'Y' "
                                         "ORDER BY st_code LIMIT 1"));
    const PageInfo full = send(desk, newOrderCall(r));
    EXPECT_EQ(full.code, QStringLiteral("-9"));
    EXPECT_TRUE(full.message.contains(QStringLiteral("디스크"))) << full.message.toStdString();

    fillDisk(false);
    const PageInfo saved = send(desk, newOrderCall(r));
    EXPECT_EQ(saved.code, QStringLiteral("1")) << saved.message.toStdString();
}

} // namespace
