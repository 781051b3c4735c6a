// What a login answer gives away: neither its cost nor its speed may tell a guesser which
// ids exist, and guessing one id's password gets slower without slowing anyone else.
#include "demo/server/access_scope.h"
#include "demo/server/message_store.h"
#include "demo/server/password_hash.h"
#include "demo/server/schema.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LoginGuard, EveryPasswordCheckCostsOneHashRunWhetherTheIdExistsOrNot) {
    QTemporaryDir dir;
    Db db;
    db.open(dir.filePath(QStringLiteral("demo.db")));
    migrateDatabase(db, SeedOptions{});
    ASSERT_TRUE(revokeDemoUser(db, QStringLiteral("store21")));
    HandlerRegistry registry;
    registerAllHandlers(registry);

    const struct {
        const char* proc;
        const char* id;
        const char* password;
        bool accepted;
    } cases[] = {
        {"SP_CSC_0101_V_20140602", "nobody99", "demo1234", false},
        {"SP_CSC_0101_V_20140602", "store20", "wrong", false},
        {"SP_CSC_0101_V_20140602", "store21", "demo1234", false},   // revoked
        {"SP_CSC_0101_V_20140602", "store20", "demo1234", true},
        {"SP_CSC_0114_GET_HD_LOGIN_LIST", "nobody99", "demo1234", false},
        {"SP_CSC_0114_GET_HD_LOGIN_LIST", "sys71", "wrong", false},
        {"SP_CSC_0114_GET_HD_LOGIN_LIST", "sys71", "demo1234", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.proc) + " " + c.id + " " + c.password);
        Session session;
        const AccessScope scope(db, session);
        const QStringList values{QString::fromLatin1(c.id), QString::fromLatin1(c.password)};
        ProcContext ctx{db, session, values, scope};
        const quint64 before = passwordHashRuns();
        const ProcReply reply = answerInPlace(registry.find(QString::fromLatin1(c.proc))->handler, ctx);
        EXPECT_EQ(passwordHashRuns() - before, 1u);
        EXPECT_EQ(reply.code == QStringLiteral("1"), c.accepted);
    }
}

QByteArray loginFrame(const QString& id, const QString& password) {
    return procFrame(kLoginProc, {id, password, QStringLiteral("1.1406.001"), QStringLiteral("ZOD"),
                                  QStringLiteral("1,")},
                     500, true);
}

TEST(LoginGuard, RepeatedFailuresForOneIdAreAnsweredLaterWhileOthersAreNot) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    const struct {
        const char* name;
        const char* id;
        bool exists;
    } cases[] = {{"a known id", "branch30", true}, {"an unknown id", "nobody99", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.id);
        PlainLink guesser;
        ASSERT_TRUE(guesser.connectTo(server.port()));
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(logIn(guesser, id, QStringLiteral("guess%1").arg(i)).code, QStringLiteral("1"));
        guesser.write(loginFrame(id, QStringLiteral("guess3")));

        // Another user logs in while the fourth guess waits for its answer.
        PlainLink other;
        ASSERT_TRUE(other.connectTo(server.port()));
        EXPECT_EQ(logIn(other, QStringLiteral("dist40")).code, QStringLiteral("1"));
        EXPECT_FALSE(guesser.socket().waitForReadyRead(50));

        const PageInfo refused = readPage(guesser.readReply(20000).value(0));
        EXPECT_EQ(refused.code, QStringLiteral("-1"));
        if (c.exists) {
            // The right password still gets in.
            guesser.write(loginFrame(id, kDemoPassword));
            EXPECT_EQ(readPage(guesser.readReply(20000).value(0)).code, QStringLiteral("1"));
        }
    }
}

} // namespace
