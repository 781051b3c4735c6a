// What the demo server lets a session do, checked again on the server whatever the client
// shows: the rights a user may store, the menu right a procedure's screen needs.
#include "core/link/envelope.h"
#include "core/link/frame.h"
#include "core/session/menu_rights.h"
#include "demo/server/access_scope.h"
#include "demo/server/menu_table.h"
#include "demo/server/message_store.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kStoreRights = QStringLiteral("SP_SYS_0202_MOD_CS_MENU_AUTH");
const QString kStatusBar = QStringLiteral("SP_CSC_0112_V_20131209");

// A rights text as the client writes it: entries of one top-level menu joined by ",", tops by "/".
QString rightsText(const std::function<QChar(int code)>& flagOf) {
    QString text;
    for (int pos = 1; pos <= kMenuRightCount; ++pos) {
        const int code = menuCodeAt(pos);
        if (!text.isEmpty())
            text += code / 10000 == menuCodeAt(pos - 1) / 10000 ? QLatin1Char(',') : QLatin1Char('/');
        text += QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')) + flagOf(code);
    }
    return text;
}

class AccessRulesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()) << server.errors().toStdString(); }

    // A new connection with id logged in; the login reply's rights text in rights.
    std::unique_ptr<PlainLink> loggedIn(const QString& id, QString* rights = nullptr) {
        auto link = std::make_unique<PlainLink>();
        EXPECT_TRUE(link->connectTo(server.port()));
        const PageInfo reply = logIn(*link, id);
        EXPECT_EQ(reply.code, QStringLiteral("1")) << id.toStdString();
        if (rights)
            *rights = reply.rows.value(0).value(9);
        return link;
    }

    DemoServerProcess server;
};

TEST_F(AccessRulesTest, StoredRightsKeepOnlyWhatTheLevelAllows) {
    for (const char* user : {"store20", "counsel10"}) {
        SCOPED_TRACE(user);
        const QString id = QString::fromLatin1(user);
        QString seeded;
        auto link = loggedIn(id, &seeded);
        const QString allGranted = rightsText([](int) { return QLatin1Char('1'); }) + QStringLiteral("/9999991");
        EXPECT_EQ(call(*link, kStoreRights, {id, QStringLiteral("2"), allGranted}).code, QStringLiteral("1"));

        QString stored;
        loggedIn(id, &stored);
        // The seeded rights are the level's own: what they deny stays denied, what they grant stays.
        const QString before = menuFlagsOf(seeded);
        const QString after = menuFlagsOf(stored);
        int denied = 0;
        for (int pos = 1; pos <= kMenuRightCount; ++pos) {
            const QString code = QStringLiteral("%1").arg(menuCodeAt(pos), 6, 10, QLatin1Char('0'));
            if (!seeded.contains(code))
                continue;
            EXPECT_EQ(after.at(pos - 1).toLatin1(), before.at(pos - 1).toLatin1()) << code.toStdString();
            denied += before.at(pos - 1) == QLatin1Char('0') ? 1 : 0;
        }
        EXPECT_GT(denied, 0);
        EXPECT_TRUE(stored.contains(QStringLiteral("9999990")));
        EXPECT_FALSE(stored.contains(QStringLiteral("9999991")));
    }
}

// A user's own write-back (the rights its login rebuilt) may keep or drop what is stored for
// it, never add to it; a menu its stored text does not name yet takes at most its level's
// default. What a master granted stays through the user's write-backs.
TEST_F(AccessRulesTest, AUsersOwnWriteBackKeepsOrDropsButNeverAdds) {
    const QString all = rightsText([](int) { return QLatin1Char('1'); });
    const QString allBut060101 = rightsText([](int code) { return code == 60101 ? QLatin1Char('0') : QLatin1Char('1'); });
    const QString loans = QStringLiteral("1201001,1201011");
    const struct {
        const char* writer;
        const char* user;
        QString text;
        QList<QPair<int, char>> expected;   // menu code and its stored flag afterwards
    } steps[] = {
        // Seeded before the loans menu: the master's rebuilt text takes the menu's default.
        {"branch32", "branch32", all, {{120101, '1'}, {30101, '1'}}},
        {"counsel10", "counsel10", all, {{120101, '0'}, {30101, '0'}, {60101, '1'}}},
        {"branch32", "counsel10", loans, {{120101, '1'}, {120100, '1'}}},
        {"counsel10", "counsel10", all, {{120101, '1'}, {120100, '1'}, {30101, '0'}, {60101, '1'}}},
        {"counsel10", "counsel10", allBut060101, {{120101, '1'}, {60101, '0'}}},
        {"counsel10", "counsel10", all, {{120101, '1'}, {60101, '0'}, {30101, '0'}}},
        {"store20", "store20", all, {{120101, '1'}}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.writer) + " writes the rights of " + s.user);
        auto link = loggedIn(QString::fromLatin1(s.writer));
        ASSERT_EQ(call(*link, kStoreRights, {QString::fromLatin1(s.user), QStringLiteral("2"), s.text}).code,
                  QStringLiteral("1"));
        QString stored;
        loggedIn(QString::fromLatin1(s.user), &stored);
        for (const auto& [code, flag] : s.expected)
            EXPECT_EQ(menuFlagsOf(stored).at(menuPositionOf(code) - 1).toLatin1(), flag) << code;
    }
}

// A right a master took away stays away through every write-back of the user's own: leaving
// its entry out keeps what is stored, so adding it back afterwards raises nothing.
TEST_F(AccessRulesTest, ARevokedRightStaysRevokedWhenTheUsersWriteBackDropsAndReaddsIt) {
    const struct {
        const char* user;
        const char* code;
    } cases[] = {{"counsel10", "020101"}, {"branch30", "010100"}, {"branch31", "010100"}};
    auto master = loggedIn(QStringLiteral("sys70"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.code);
        const QString id = QString::fromLatin1(c.user);
        const QString code = QString::fromLatin1(c.code);
        QString stored;
        auto desk = loggedIn(id, &stored);
        const QString granted = code + QLatin1Char('1');
        ASSERT_TRUE(stored.contains(granted)) << stored.toStdString();
        // The master's save of the user window: the stored rights with this one off.
        QString revoked = stored;
        revoked.replace(granted, code + QLatin1Char('0'));
        ASSERT_EQ(call(*master, kStoreRights, {id, QStringLiteral("2"), revoked}).code, QStringLiteral("1"));
        loggedIn(id, &stored);
        ASSERT_TRUE(stored.contains(code + QLatin1Char('0'))) << stored.toStdString();

        // The user's own write-backs: without the entry, then with it granted at the end.
        QStringList entries = server_menus::rightsEntries(stored);
        entries.removeIf([&](const QString& e) { return e.startsWith(code); });
        const QString without = entries.join(QLatin1Char(','));
        for (const QString& text : {without, without + QLatin1Char('/') + granted}) {
            ASSERT_EQ(call(*desk, kStoreRights, {id, QStringLiteral("2"), text}).code, QStringLiteral("1"));
            loggedIn(id, &stored);
            EXPECT_TRUE(stored.contains(code + QLatin1Char('0'))) << stored.toStdString();
            EXPECT_FALSE(stored.contains(granted)) << stored.toStdString();
        }
    }
}

TEST_F(AccessRulesTest, TheStatusBarAnswersOnlyWithItsMenuRight) {
    auto link = loggedIn(QStringLiteral("store20"));
    const struct {
        QChar flag;
        bool answered;
    } cases[] = {{QLatin1Char('1'), true}, {QLatin1Char('0'), false}};
    // In this order: a user's own write-back may drop a right it holds but never take it back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.toLatin1());
        const QString rights = rightsText([&](int code) {
            return code == 20108 ? c.flag : QLatin1Char('1');
        });
        ASSERT_EQ(call(*link, kStoreRights, {QStringLiteral("store20"), QStringLiteral("2"), rights}).code,
                  QStringLiteral("1"));
        const PageInfo status = call(*link, kStatusBar, {QStringLiteral("20")});
        EXPECT_EQ(status.code == QStringLiteral("1"), c.answered);
        EXPECT_EQ(status.rows.isEmpty(), !c.answered);
        if (!c.answered)
            EXPECT_TRUE(status.message.contains(QStringLiteral("020108"))) << status.message.toStdString();
    }
}

// A store or branch outside the session's reach gets one answer, whichever screen's call named it.
TEST_F(AccessRulesTest, AStoreOrBranchOutOfReachIsRefusedWithOneCodeWhicheverCallNamesIt) {
    auto link = loggedIn(QStringLiteral("branch30"));   // 강남 (20001); 서초 is 20002, its store 3000007
    const QString branch = QStringLiteral("조회 권한이 없는 지사입니다.");
    const QString store = QStringLiteral("조회 권한이 없는 가맹점입니다.");
    const struct {
        const char* proc;
        QStringList values;
        QString message;
    } cases[] = {
        {"SP_CSC_0311_GET_BR_SHARE_LIST", {"20002"}, branch},
        {"SP_CSC_0221_GET_BR_CHARGE_INFO", {"20002", "1.0", ""}, branch},
        {"SP_CSC_0343_GET_ST_MAPPING", {"3000007"}, store},
        {"SP_CSC_0220_V_20131205", {"3000007", "1.0", "역삼동", ""}, store},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proc);
        const PageInfo reply = call(*link, QString::fromLatin1(c.proc), c.values);
        EXPECT_EQ(reply.code, QStringLiteral("-1"));
        EXPECT_EQ(reply.message, c.message);
        EXPECT_TRUE(reply.rows.isEmpty());
    }
}

TEST_F(AccessRulesTest, ARevokedUserIsRefusedEveryProcedureOnItsOpenSession) {
    auto link = loggedIn(QStringLiteral("branch32"));
    {
        Db db;
        db.open(server.dbPath());
        ASSERT_TRUE(revokeDemoUser(db, QStringLiteral("branch32")));
    }
    HandlerRegistry registry;
    registerAllHandlers(registry);
    int checked = 0;
    for (const QString& proc : registry.names()) {
        if (!registry.find(proc)->access.needsLogin())
            continue;
        const PageInfo reply = call(*link, proc);
        // "2" is the code the client takes for a revoked access.
        EXPECT_EQ(reply.code, QStringLiteral("2")) << proc.toStdString();
        EXPECT_EQ(reply.message, AccessScope::revoked().message) << proc.toStdString();
        EXPECT_TRUE(reply.rows.isEmpty()) << proc.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(AccessRulesTest, BeforeALoginOnlyTheLoginWindowsCallsAreAnswered) {
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    // The login and the call-centre administrator's distributor list: each answers for itself.
    const QStringList loginWindow{kLoginProc, QStringLiteral("SP_CSC_0114_GET_HD_LOGIN_LIST")};
    for (const QString& proc : loginWindow)
        EXPECT_NE(call(link, proc, {QStringLiteral("nobody99"), QStringLiteral("x")}).code,
                  AccessScope::notLoggedIn().code)
            << proc.toStdString();

    HandlerRegistry registry;
    registerAllHandlers(registry);
    for (const QString& proc : registry.names()) {
        if (loginWindow.contains(proc))
            continue;
        const PageInfo reply = call(link, proc, {QStringLiteral("BK"), QStringLiteral("ZOD")});
        EXPECT_EQ(reply.code, AccessScope::notLoggedIn().code) << proc.toStdString();
        EXPECT_EQ(reply.message, AccessScope::notLoggedIn().message) << proc.toStdString();
        EXPECT_TRUE(reply.rows.isEmpty()) << proc.toStdString();
    }
}

// The client sends its login in a login frame; the same call in an ordinary frame opens nothing.
TEST_F(AccessRulesTest, ALoginIsAnsweredOnlyInALoginFrame) {
    const struct {
        const char* name;
        bool loginFrame;
    } cases[] = {{"an ordinary frame", false}, {"a login frame", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlainLink link;
        ASSERT_TRUE(link.connectTo(server.port()));
        link.write(procFrame(kLoginProc,
                             {QStringLiteral("store20"), kDemoPassword, QStringLiteral("1.1406.001"),
                              QStringLiteral("ZOD"), QStringLiteral("1,")},
                             500, c.loginFrame));
        const PageInfo reply = readPage(link.readReply().value(0));
        EXPECT_EQ(reply.code == QLatin1String("1"), c.loginFrame) << reply.message.toStdString();
        EXPECT_EQ(reply.rows.isEmpty(), !c.loginFrame);
        const PageInfo after = call(link, kStatusBar, {QStringLiteral("20")});
        EXPECT_EQ(after.code == AccessScope::notLoggedIn().code, !c.loginFrame);
    }
}

// The client never sends a C0 control character other than tab, CR and LF; one that arrives,
// raw or as a character reference, must not reach the store.
TEST_F(AccessRulesTest, ValuesWithControlCharactersAreNeverStored) {
    QString seeded;
    auto link = loggedIn(QStringLiteral("store20"), &seeded);
    const struct {
        const char* name;
        const char* tail;   // written into the envelope as it is, after the rights text
        bool stored;
    } cases[] = {
        {"a raw SOH", "\x01", false},
        {"a raw unit separator", "\x1f", false},
        {"a bell as a character reference", "&#7;", false},
        {"a NUL as a character reference", "&#0;x", false},
        {"a tab", "&#9;", true},
        {"CR and LF", "&#13;&#10;", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString value = XmlEscape(QStringLiteral("store20") + kFieldSep + QStringLiteral("2") + kFieldSep +
                                        seeded) +
                              QString::fromLatin1(c.tail) + kFieldSep;
        link->write(BuildRequestFrame(BuildProcRequest(value, 500, kStoreRights, 4), false));
        const PageInfo reply = readPage(link->readReply().value(0));
        EXPECT_EQ(reply.code == QStringLiteral("1"), c.stored);
        if (c.stored)
            continue;
        EXPECT_TRUE(reply.message.contains(QStringLiteral("제어 문자"))) << reply.message.toStdString();
        QString stored;
        loggedIn(QStringLiteral("store20"), &stored);
        EXPECT_EQ(stored, seeded);
    }
}

} // namespace
