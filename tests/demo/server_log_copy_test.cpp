// The demo server's log of writes beside its desks' saves. Starting the log over flushes its new
// header to disk on the server's own thread, which every desk's call waits behind: while saves
// keep coming the log is never started over (it is short), and once they pause it is copied
// into the database file itself, where a copy of that file alone finds the last save.
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_store.h"
#include "tests/demo/demo_wire.h"
#include "tests/demo/log_file.h"
#include "tests/support/demo_server_process.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kChangeStatus = QStringLiteral("SP_CSC_0209_V_20130927");

// The order's status as the database file alone holds it.
QString statusInFileAlone(const QString& dbPath, const QString& orderNo) {
    return inFileAlone(dbPath, QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), {orderNo});
}

class ServerLogCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.errors().toStdString();
        {
            Db db;
            db.open(server.dbPath());
            orderNo = addDemoOrder(db, demo_org::kStore1, QStringLiteral("branch32"), QStringLiteral("2"),
                                   QStringLiteral("5"));
        }
        ASSERT_FALSE(orderNo.isEmpty());
        ASSERT_TRUE(desk.connectTo(server.port()));
        ASSERT_EQ(logIn(desk, QStringLiteral("branch32")).code, QStringLiteral("1"));
    }

    // One status change of the order, between 5 and 6.
    void save() {
        const QString next = status == QLatin1String("5") ? QStringLiteral("6") : QStringLiteral("5");
        const PageInfo page = call(desk, kChangeStatus, {orderNo, next, QStringLiteral("branch32"), status});
        ASSERT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();
        status = next;
    }

    DemoServerProcess server;
    PlainLink desk;
    QString orderNo;
    QString status = QStringLiteral("5");
};

TEST_F(ServerLogCopy, SavesComingSteadilyNeverStartTheLogOver) {
    // The log as the first save left it.
    ASSERT_NO_FATAL_FAILURE(save());
    const QByteArray generation = logGeneration(server.dbPath());
    ASSERT_EQ(generation.size(), 8);
    // Some seconds of a desk room's saves, one every few hundredths of a second: the log was
    // copied whole each second before, and the save after each copy started it over.
    QElapsedTimer saving;
    saving.start();
    int saves = 0;
    while (saving.elapsed() < 3000) {
        QThread::msleep(20);
        ASSERT_NO_FATAL_FAILURE(save());
        ++saves;
    }
    EXPECT_EQ(logGeneration(server.dbPath()), generation) << saves << " saves";
}

TEST_F(ServerLogCopy, OnceTheSavesPauseTheirWritesAreInTheDatabaseFileItself) {
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(save());
    // Looked at until it is there, for as long as a loaded machine may need.
    QElapsedTimer waited;
    waited.start();
    QString inFile;
    while ((inFile = statusInFileAlone(server.dbPath(), orderNo)) != status && waited.elapsed() < 30000)
        QThread::msleep(100);
    EXPECT_EQ(inFile, status);
}

} // namespace
