// A new order's number: "8", the second it was taken and the lowest serial of that second no
// order holds, whatever numbers of the second are taken already and in whatever order they came.
#include "demo/server/order_store.h"
#include "tests/demo/seeded_demo.h"

#include <gtest/gtest.h>

namespace {

TEST(OrderNumbers, ASecondsNextNumberIsItsLowestFreeSerial) {
    SeededDemo demo;
    const QDateTime now(QDate(2031, 3, 4), QTime(5, 6, 7));
    const QString second = QStringLiteral("8310304050607");
    const struct {
        const char* name;
        QStringList taken;   // serials of the second already numbered, as they are written
        QString next;
    } cases[] = {
        {"none taken", {}, "001"},
        {"one to three", {"001", "002", "003"}, "004"},
        {"a gap after the first", {"001", "003", "004"}, "002"},
        {"the first free", {"002", "003"}, "001"},
        {"taken out of order", {"003", "001", "002"}, "004"},
        // Numbers of the second that no serial makes hold no serial.
        {"a serial's look-alikes", {"001", "0002", "02", "2", "00x", "000"}, "002"},
        {"past the third digit", {"001", "002", "1000"}, "003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo.db.run(QStringLiteral("DELETE FROM orders WHERE order_no LIKE ?"), {second + QLatin1Char('%')});
        for (const QString& serial : c.taken)
            demo.db.run(QStringLiteral("INSERT INTO orders(order_no, changed_at) VALUES(?, '')"), {second + serial});
        EXPECT_EQ(freshOrderNo(demo.db, now), second + c.next);
    }
}

TEST(OrderNumbers, ASecondPastNineHundredNinetyNineOrdersGoesOnWithFourDigits) {
    SeededDemo demo;
    const QDateTime now(QDate(2031, 3, 4), QTime(5, 6, 8));
    const QString second = QStringLiteral("8310304050608");
    Db::Transaction writes(demo.db);
    for (int serial = 1; serial <= 999; ++serial)
        demo.db.run(QStringLiteral("INSERT INTO orders(order_no, changed_at) VALUES(?, '')"),
                    {second + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'))});
    writes.commit();
    EXPECT_EQ(freshOrderNo(demo.db, now), second + QStringLiteral("1000"));
}

} // namespace
