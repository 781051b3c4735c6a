#pragma once
// A test of the demo server's answers on bare links: a server of its own, links logged in as
// its seeded users, and its database read and written beside it.
#include "core/link/frame.h"
#include "core/link/request.h"
#include "demo/server/db.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <gtest/gtest.h>
#include <memory>

class DemoServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()) << server.errors().toStdString(); }

    // A link of its own on which id is logged in; a refused login fails the test.
    std::unique_ptr<PlainLink> as(const QString& id) {
        auto link = std::make_unique<PlainLink>();
        EXPECT_TRUE(link->connectTo(server.port()));
        EXPECT_EQ(logIn(*link, id).code, QStringLiteral("1")) << id.toStdString();
        return link;
    }
    DbRows dbRows(const QString& sql, const QStringList& params = {}) {
        Db db;
        db.open(server.dbPath());
        return db.query(sql, params);
    }
    QString dbValue(const QString& sql, const QStringList& params = {}) {
        return dbRows(sql, params).value(0).value(0);
    }
    // The call as the client's link frames it, and the first page of its answer.
    static PageInfo send(PlainLink& link, const ProcCall& call) {
        link.write(BuildRequestFrame(call.requestText(), false));
        return readPage(link.readReply(30000).value(0));
    }
    void dbRun(const QString& sql) {
        Db db;
        db.open(server.dbPath());
        db.run(sql);
    }

    DemoServerProcess server;
};
