#pragma once
// A demo server whose clock stands still at the second the test began, its database open beside
// it, and a desk's link logged in as a branch master: what the tests of a desk's order writes
// start from, so that every time the server writes is the one the test knows.
#include "demo/server/db.h"
#include "demo/server/server_clock.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <gtest/gtest.h>
#include <memory>

class FixedClockDesk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.errors().toStdString();
        db.open(server.dbPath());
        now = koreaNow(db).toString(kServerStampFormat);
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {now});
        link = std::make_unique<PlainLink>();
        ASSERT_TRUE(link->connectTo(server.port()));
        ASSERT_EQ(logIn(*link, kUser).code, QStringLiteral("1"));
    }

    const QString kUser = QStringLiteral("branch32");
    DemoServerProcess server;
    Db db;
    QString now;   // the server's clock
    std::unique_ptr<PlainLink> link;
};
