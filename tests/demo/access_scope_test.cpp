#include "demo/server/access_scope.h"
#include "core/session/menu_rights.h"
#include "demo/server/menu_table.h"
#include "demo/server/message_store.h"
#include "demo/server/schema.h"
#include "tests/demo/seeded_demo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One seeded demo database for the suite; each case reads users as the login would.
class AccessScopeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<QTemporaryDir>();
        db = std::make_unique<Db>();
        openSeededDatabase(*db, dir->filePath(QStringLiteral("demo.db")));
    }
    static void TearDownTestSuite() {
        db.reset();
        dir.reset();
    }

    static ServerSession sessionOf(const QString& userId) {
        if (userId.isEmpty())
            return ServerSession{};
        const QStringList u = db->query(QStringLiteral("SELECT level, hd_code, br_code, st_code FROM users "
                                                       "WHERE user_id = ?"),
                                        {userId})
                                  .value(0);
        return ServerSession{userId, u.value(0), u.value(1), u.value(2), u.value(3)};
    }

    static std::unique_ptr<QTemporaryDir> dir;
    static std::unique_ptr<Db> db;
};

std::unique_ptr<QTemporaryDir> AccessScopeTest::dir;
std::unique_ptr<Db> AccessScopeTest::db;

// The demo organisation: 벨모르총판 (10001) runs 강남 (20001: stores 3000001-3000006), 서초
// (20002: 3000007-3000011) and 송파 (20003); 한빛총판 (10002) runs 분당 (20004: 3000018-3000020).
// Every branch answers to the call centre; store20 runs 3000001, store22 also 3000002.
TEST_F(AccessScopeTest, ReachFollowsTheUsersPlaceInTheOrganisation) {
    const struct {
        const char* user;
        const char* hd;
        const char* branch;
        const char* store;
        bool allowed;
    } cases[] = {
        {"sys70", "10002", "20004", "3000020", true},
        {"dist40", "10001", "20003", "3000017", true},
        {"dist40", "10002", "20004", "3000018", false},
        {"hanbit42", "10002", "20004", "3000018", true},
        {"hanbit42", "10001", "20001", "3000001", false},
        {"branch30", "10001", "20001", "3000006", true},
        {"branch30", "10002", "20002", "3000007", false},
        {"store20", "10001", "20001", "3000001", true},
        {"store20", "10002", "20002", "3000002", false},
        {"store22", "10001", "20001", "3000002", true},
        {"counsel10", "10002", "20004", "3000020", true},
        {"", "10001", "20001", "3000001", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.store);
        const ServerSession session = sessionOf(QString::fromLatin1(c.user));
        const AccessScope scope(*db, session);
        EXPECT_EQ(scope.mayUseDistributor(QString::fromLatin1(c.hd)), c.allowed);
        EXPECT_EQ(scope.mayUseBranch(QString::fromLatin1(c.branch)), c.allowed);
        EXPECT_EQ(scope.mayUseStore(QString::fromLatin1(c.store)), c.allowed);
    }
    // A store user reaches its stores, not the other stores of their branch.
    const ServerSession store22 = sessionOf(QStringLiteral("store22"));
    EXPECT_FALSE(AccessScope(*db, store22).mayUseStore(QStringLiteral("3000003")));
}

TEST_F(AccessScopeTest, MenuRightsAreReadFromTheStoredTextAtEachCall) {
    // The seeded rights give every level the main window's menus (020108) and the organisation
    // menus (030100) to branch levels and above only.
    const struct {
        const char* user;
        int menu;
        bool held;
    } cases[] = {
        {"store20", 20108, true},  {"store20", 30100, false}, {"branch30", 30100, true},
        {"counsel10", 30100, false}, {"counsel10", 20108, true}, {"", 20108, false},
        {"sys71", 999999, false},   // a code the client's table does not place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.menu));
        const ServerSession session = sessionOf(QString::fromLatin1(c.user));
        const AccessScope scope(*db, session);
        EXPECT_EQ(scope.hasMenu(c.menu), c.held);
        EXPECT_EQ(scope.refusal(AccessRule::menu(c.menu)).has_value(), !c.held);
    }

    const ServerSession branch31 = sessionOf(QStringLiteral("branch31"));
    const AccessScope scope(*db, branch31);
    ASSERT_FALSE(scope.refusal(AccessRule::menu(30100)).has_value());
    db->run(QStringLiteral("UPDATE users SET rights = '0301000,0301011/0201080' WHERE user_id = 'branch31'"));
    const std::optional<ProcReply> refused = scope.refusal(AccessRule::menu(30100));
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->code, QStringLiteral("1"));
    EXPECT_TRUE(refused->message.contains(QStringLiteral("030100")));
    EXPECT_TRUE(scope.hasMenu(30101));
    EXPECT_FALSE(scope.hasMenu(20108));
}

TEST_F(AccessScopeTest, RulesRefuseOnlyWhatTheSessionMayNotCall) {
    const ServerSession nobody;
    const AccessScope anonymous(*db, nobody);
    EXPECT_FALSE(anonymous.refusal(AccessRule::beforeLogin()).has_value());
    const std::optional<ProcReply> refused = anonymous.refusal(AccessRule::loggedIn());
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->code, AccessScope::notLoggedIn().code);
    EXPECT_EQ(refused->message, AccessScope::notLoggedIn().message);

    const ServerSession dist41 = sessionOf(QStringLiteral("dist41"));
    const AccessScope scope(*db, dist41);
    EXPECT_FALSE(scope.refusal(AccessRule::loggedIn()).has_value());
    ASSERT_TRUE(revokeDemoUser(*db, QStringLiteral("dist41")));
    // Revoked since its login: the open session is refused at once.
    const std::optional<ProcReply> revoked = scope.refusal(AccessRule::loggedIn());
    ASSERT_TRUE(revoked.has_value());
    EXPECT_EQ(revoked->code, AccessScope::revoked().code);
}

// A scope reads its user's row once for a call's checks, its share key and its masking; what it
// answers after each change must be what a scope reading the row anew answers.
TEST_F(AccessScopeTest, OneReadOfTheUserAnswersAsAFreshReadAfterEveryChange) {
    const auto answers = [](const AccessScope& scope) {
        const std::optional<ProcReply> refused = scope.refusal(AccessRule::menu(30100));
        const QList<bool> menus = scope.hasMenus({20108, 30100, 30101});
        return QStringList{refused ? refused->code : QStringLiteral("-"), QString::number(menus.at(0)),
                           QString::number(menus.at(1)), QString::number(menus.at(2)), scope.reachKey()}
            .join(QLatin1Char(' '))
            .toStdString();
    };
    const struct {
        const char* change;
        const char* user;        // whose session the held scope reads
        const char* sql;         // the connection's own write, if any
        const char* loginAs;     // the session logged in again as another user, if any
    } cases[] = {
        {"rights taken", "counsel11", "UPDATE users SET rights = '0301000,0301011/0201080' WHERE user_id = 'counsel11'",
         nullptr},
        {"call centre moved", "counsel11", "UPDATE users SET cc_code = 'CC9' WHERE user_id = 'counsel11'", nullptr},
        {"revoked", "branch32", "UPDATE users SET use_yn = 'N' WHERE user_id = 'branch32'", nullptr},
        {"logged in as another user", "counsel11", nullptr, "branch30"},
        {"logged out", "branch30", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ServerSession session = sessionOf(QString::fromLatin1(c.user));
        const AccessScope held(*db, session);
        const std::string before = answers(held);
        if (c.sql)
            db->run(QString::fromLatin1(c.sql));
        if (c.loginAs)
            session = sessionOf(QString::fromLatin1(c.loginAs));
        const std::string fresh = answers(AccessScope(*db, session));
        EXPECT_NE(fresh, before);   // the change is one the answers show
        EXPECT_EQ(answers(held), fresh);
    }
}

TEST(MenuFlags, EntriesLandAtTheClientsPositions) {
    const QString flags = menuFlagsOf(QStringLiteral("0101001,0101050/1201011,9999991,12,0201x1/1202001"));
    ASSERT_EQ(flags.size(), kMenuRightCount);
    EXPECT_EQ(flags.count(QLatin1Char('1')), 2);
    EXPECT_EQ(flags.at(menuPositionOf(10100) - 1), QLatin1Char('1'));
    EXPECT_EQ(flags.at(menuPositionOf(120101) - 1), QLatin1Char('1'));
}

// The server keeps its own table of menu codes and levels; both ends must still read a rights
// text alike, and the table's fixed points hold on the server's side by themselves.
TEST(MenuFlags, TheServersOwnTableAgreesWithTheClientsAtEveryPositionAndLevel) {
    const struct {
        int code;
        int position;
    } fixed[] = {{10100, 1}, {10105, 6}, {20101, 8}, {30312, 37}, {50201, 60}, {100200, 90},
                 {100201, 0}, {100202, 91}, {110102, 94}, {120101, 96}, {120102, 0}, {999999, 0}};
    for (const auto& f : fixed) {
        EXPECT_EQ(server_menus::positionOfCode(f.code), f.position) << f.code;
        EXPECT_EQ(server_menus::positionOfCode(f.code), menuPositionOf(f.code)) << f.code;
    }
    for (int position = 0; position <= server_menus::kPositions + 1; ++position)
        EXPECT_EQ(server_menus::codeAtPosition(position), menuCodeAt(position)) << position;
    const QString flags = QStringLiteral("ABCDEFGHIJKL");
    for (const int level : {0, 10, 20, 21, 22, 30, 31, 32, 40, 41, 42, 70, 71, 99}) {
        EXPECT_EQ(server_menus::defaultFlagFor(flags, level), func_UserTypeFlag(flags, QString::number(level)))
            << level;
        EXPECT_EQ(server_menus::isStoreLevel(level), isStoreLevel(QString::number(level))) << level;
    }
    EXPECT_EQ(server_menus::defaultFlagFor(flags, 71), QStringLiteral("A"));
    EXPECT_EQ(server_menus::defaultFlagFor(flags, 10), QStringLiteral("L"));
    EXPECT_EQ(server_menus::defaultFlagFor(QStringLiteral("ABC"), 10), QString());
    EXPECT_EQ(server_menus::levelTitle(71), QStringLiteral("시스템관리자"));
    EXPECT_EQ(server_menus::levelTitle(71), levelName(QStringLiteral("71")));
    EXPECT_EQ(server_menus::levelTitle(11), QString());
}

} // namespace
