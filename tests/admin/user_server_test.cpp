// The demo server's side of the user administration: it checks again, for the user logged in
// on the connection, every rule the user editor and the rights dialog check on screen.
#include "demo/server/db.h"
#include "demo/server/message_store.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// kPut registers a user and kMod changes one. Both take the list userValues builds, and the two
// differ in the order of its last two values, so the procedure and the change flag have to be
// chosen together.
const QString kPut = QStringLiteral("SP_CSC_0501_PUT_USR_INFO");
const QString kMod = QStringLiteral("SP_CSC_0502_MOD_USR_INFO");
const QString kList = QStringLiteral("SP_CSC_0503_GET_USR_LIST");
const QString kRightsLoad = QStringLiteral("SP_SYS_0213_GET_USR_AUTH");
const QString kRightsSave = QStringLiteral("SP_SYS_0202_MOD_CS_MENU_AUTH");

// One user as a test sends it: st, br and hd are the codes of its store, branch and distributor.
// An empty password in a change means that the stored one stays.
struct NewUser {
    QString id, level, st, br, hd, password;
};

// A user of 강남 (벨모르총판) unless told otherwise.
NewUser user(const char* id, const char* level, const char* st = "", const char* br = "20001",
             const char* hd = "10001", const char* password = "pw1234") {
    // The values follow the order in which NewUser declares its members. As they are all QStrings,
    // a swap would still compile and send, say, the level as the store. fromLatin1 suits the ids
    // and codes, which are plain ASCII; Korean text goes through QStringLiteral instead.
    return {QString::fromLatin1(id), QString::fromLatin1(level), QString::fromLatin1(st), QString::fromLatin1(br),
            QString::fromLatin1(hd), QString::fromLatin1(password)};
}

// The editor's fourteen values; a change carries the memo before the leaving date.
QStringList userValues(const NewUser& u, const QString& operatorId, bool change, const QString& memo = {},
                       const QString& leave = {}) {
    // The server reads these by position: id 0, password 1, distributor 3, branch 4, store 5,
    // level 6 and the operator's id 9. Two empty values hold places 7 and 8, so what follows keeps
    // its position.
    QStringList v{u.id, u.password, QStringLiteral("이름"), u.hd, u.br, u.st, u.level, QString(), QString(),
                  operatorId, QStringLiteral("Y"), QStringLiteral("01012345678")};
    // With the memo "메모" and the leaving date "20140131", a change ends in "메모", "20140131" and a
    // registration in "20140131", "메모". In the wrong order the memo would be taken for the leaving
    // date.
    if (change)
        v << memo << leave;
    else
        v << leave << memo;
    return v;
}

// The fixture starts a demo server and talks to it over plain connections, without any window, so
// a refusal seen here comes from the server. Tests act through links logged in by as() and then
// read the database with dbValue() to see what was really stored.
class UserServerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a server that did not start is
    // reported once, with its own error text, and not as a row of failed connections.
    void SetUp() override { ASSERT_TRUE(server.started()) << server.errors().toStdString(); }

    // Each link carries one logged-in user, so a test can hold several operators side by side. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value; after a
    // failed login the link is still returned and the failure names the id.
    std::unique_ptr<PlainLink> as(const QString& id, const QString& password = kDemoPassword) {
        auto link = std::make_unique<PlainLink>();
        EXPECT_TRUE(link->connectTo(server.port()));
        EXPECT_EQ(logIn(*link, id, password).code, QStringLiteral("1")) << id.toStdString();
        return link;
    }
    // Uses a connection of its own that ends on return, so the links a test already holds keep
    // their users. It gives the outcome back without recording a failure, which lets a test expect
    // a refused login too.
    bool logsIn(const QString& id, const QString& password) {
        PlainLink link;
        return link.connectTo(server.port()) && logIn(link, id, password).code == QLatin1String("1");
    }
    // Reads the server's database file directly, past the server's replies and rights. A fresh
    // handle is opened for each question, and the single value comes back as text, so even a count
    // is compared with "0".
    QString dbValue(const QString& sql, const QStringList& params = {}) {
        Db db;
        db.open(server.dbPath());
        return db.scalar(sql, params);
    }

    DemoServerProcess server;
};

// The level rules' table of user_rules_test, sent straight to the server.
TEST_F(UserServerTest, LevelRulesHoldOnTheServer) {
    // Each row is one save: who is logged in, what is sent, whether it is a change, and the exact
    // refusal. The rows share one server and run in order, so a user accepted in an early row is
    // present for the later ones.
    const struct {
        const char* operatorId;
        NewUser target;
        bool change;
        QString refusal;   // empty: accepted
    } cases[] = {
        {"branch32", user("new31", "31"), false, {}},
        {"branch32", user("new41", "41"), false,
         QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다.")},
        {"branch32", user("new40", "40"), false,
         QStringLiteral("총판사용자는 등록할 수 없습니다.")},
        // 3000001 has its master already; 3000003 has none, and takes its first from its editor.
        {"dist42", user("new22", "22", "3000001"), false,
         QStringLiteral("MASTER 는 저장 할 수 없습니다.")},
        {"branch32", user("first22", "22", "3000003"), false, {}},
        {"dist42", user("new42", "42"), false,
         QStringLiteral("MASTER 는 저장 할 수 없습니다.")},
        {"dist42", user("branch32", "32", "", "20001", "10001", ""), true, {}},
        // A branch keeps one master: another user does not become a second one.
        {"dist42", user("branch31", "32", "", "20001", "10001", ""), true,
         QStringLiteral("MASTER 는 저장 할 수 없습니다.")},
        {"branch31", user("branch30", "32", "", "20001", "10001", ""), true,
         QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다.")},
        // Outside the operator's branch, and a store of another branch.
        {"branch32", user("far30", "30", "", "20002"), false,
         QStringLiteral("관리할 수 없는 소속입니다.")},
        {"branch32", user("far20", "20", "3000007"), false,
         QStringLiteral("가맹점은 반드시 선택 해야합니다.")},
        {"dist42", user("seocho30", "30", "", "20002", "10001", ""),
         true, {}},
        {"hanbit42", user("branch30", "30", "", "20004", "10002", ""),
         true, QStringLiteral("수정할 수 없는 사용자입니다.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operatorId) + " saves " + c.target.id.toStdString());
        auto link = as(QString::fromLatin1(c.operatorId));
        // The change flag picks both the procedure and the order of the values, so the two cannot
        // disagree. The operator id in the values is the user logged in on this link.
        const PageInfo reply = call(*link, c.change ? kMod : kPut,
                                    userValues(c.target, QString::fromLatin1(c.operatorId), c.change));
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        } else {
            // The exact text is compared as well as the code, so a row that is refused by some
            // other rule than the one it is meant for still fails.
            EXPECT_NE(reply.code, QStringLiteral("1"));
            EXPECT_EQ(reply.message, c.refusal);
        }
    }
    EXPECT_EQ(dbValue(QStringLiteral("SELECT level || '/' || br_code FROM users WHERE user_id = 'new31'")),
              QStringLiteral("31/20001"));
    // The store of a store user is kept in user_stores and not in the users row, so it is looked
    // up there.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT st_code FROM user_stores WHERE user_id = 'first22'")),
              QStringLiteral("3000003"));
    // A refusal must also leave nothing behind: none of the six refused registrations may have a
    // row.
    EXPECT_TRUE(dbValue(QStringLiteral("SELECT COUNT(*) FROM users WHERE user_id IN ('new41', 'new40', 'new22', "
                                       "'new42', 'far30', 'far20')")) == QLatin1String("0"));
}

TEST_F(UserServerTest, RegisteringAndChangingNeedTheirRights) {
    // A counsellor holds neither 050101 nor 050102.
    auto link = as(QStringLiteral("counsel10"));
    const NewUser fresh = user("c10new", "10");
    // The code is compared exactly, so a refusal that carries another code does not pass for the
    // missing right.
    EXPECT_EQ(call(*link, kPut, userValues(fresh, QStringLiteral("counsel10"), false)).code, QStringLiteral("-6"));
    const NewUser self = user("counsel11", "10", "", "20001", "10001", "");
    EXPECT_EQ(call(*link, kMod, userValues(self, QStringLiteral("counsel10"), true)).code, QStringLiteral("-6"));
}

TEST_F(UserServerTest, PasswordsChangeOnlyWhereTheLockIsOpen) {
    // The test follows one user, gang31, through a chain of changes by its branch's master and by
    // an administrator. Each step starts from what the one before left in the database, so their
    // order matters.
    auto master = as(QStringLiteral("branch32"));
    ASSERT_EQ(call(*master, kPut, userValues(user("gang31", "31"),
                                             QStringLiteral("branch32"), false)).code,
              QStringLiteral("1"));
    // This says no more than that the typed text itself is not in the column. The login that
    // follows shows that what is stored still matches the password.
    EXPECT_NE(dbValue(QStringLiteral("SELECT pw_hash FROM users WHERE user_id = 'gang31'")), QStringLiteral("pw1234"))
        << "stored hashed";
    ASSERT_TRUE(logsIn(QStringLiteral("gang31"), QStringLiteral("pw1234")));

    auto admin = as(QStringLiteral("branch31"));
    NewUser other = user("gang31", "31");
    other.password = QStringLiteral("stolen1");
    const PageInfo locked = call(*admin, kMod, userValues(other, QStringLiteral("branch31"), true));
    EXPECT_EQ(locked.message, QStringLiteral("비밀번호를 변경할 수 없는 사용자입니다."));

    // The administrator changes the rest of a colleague of its own level, but not its level.
    other.password.clear();
    EXPECT_EQ(call(*admin, kMod, userValues(other, QStringLiteral("branch31"), true, QStringLiteral("동료"))).code,
              QStringLiteral("1"));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT memo FROM users WHERE user_id = 'gang31'")), QStringLiteral("동료"));
    // A copy whose password is already empty, so the level, 31 to 30, is all that differs from the
    // change accepted just before. The refusal therefore comes from the level and not from the
    // password lock, although the new level is the lower one.
    NewUser demoted = other;
    demoted.level = QStringLiteral("30");
    EXPECT_EQ(call(*admin, kMod, userValues(demoted, QStringLiteral("branch31"), true)).message,
              QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다."));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT level FROM users WHERE user_id = 'gang31'")), QStringLiteral("31"));
    // An empty password keeps the stored one, while the memo and leaving date change.
    ASSERT_EQ(call(*master, kMod, userValues(other, QStringLiteral("branch32"), true, QStringLiteral("메모"),
                                             QStringLiteral("20140131")))
                  .code,
              QStringLiteral("1"));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT memo || '/' || leave_date FROM users WHERE user_id = 'gang31'")),
              QStringLiteral("메모/20140131"));
    // The first password still opens the account, so neither the refused "stolen1" nor the empty
    // values sent since have replaced it.
    EXPECT_TRUE(logsIn(QStringLiteral("gang31"), QStringLiteral("pw1234")));

    // A counsellor's password is open to a branch administrator.
    NewUser counsellor = user("counsel10", "10");
    counsellor.password = QStringLiteral("newpw10");
    EXPECT_EQ(call(*admin, kMod, userValues(counsellor, QStringLiteral("branch31"), true)).code, QStringLiteral("1"));
    EXPECT_TRUE(logsIn(QStringLiteral("counsel10"), QStringLiteral("newpw10")));
}

TEST_F(UserServerTest, TheListIsScopedAndNeverCarriesPasswords) {
    auto link = as(QStringLiteral("branch30"));
    // Sends one list request and reads its reply before returning, so the requests on this link do
    // not overlap. Of the seven values the first is the distributor, the sixth the status and the
    // seventh the leading digit of the level.
    const auto list = [&](const QStringList& values) {
        PlainLink* l = link.get();
        l->write(procFrame(kList, values));
        return rowsOf(l->readReply());
    };
    // Nothing but the distributor is given, so the limit to branch 20001 must come from the
    // server's own knowledge of who is logged in.
    const QList<QStringList> rows = list({QStringLiteral("10001"), {}, {}, {}, {}, {}, {}});
    ASSERT_FALSE(rows.isEmpty());
    for (const QStringList& r : rows) {
        EXPECT_EQ(r.value(1), QStringLiteral("20001")) << r.value(7).toStdString();
        EXPECT_TRUE(r.value(14).isEmpty());
        // value() gives an empty text past the end of a row, so the password check above would
        // also pass on a short row. The size shows that column 14 was really there and empty.
        EXPECT_GE(r.size(), 18);
    }
    const QList<QStringList> ended = list({QStringLiteral("10001"), {}, {}, {}, {}, QStringLiteral("E"), {}});
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).value(7), QStringLiteral("retired30"));
    EXPECT_EQ(ended.at(0).value(12), QStringLiteral("20140131"));
    const QList<QStringList> stores = list({QStringLiteral("10001"), {}, {}, {}, {}, {}, QStringLiteral("2")});
    for (const QStringList& r : stores)
        EXPECT_TRUE(r.value(5).startsWith(QLatin1Char('2'))) << r.value(7).toStdString();
    // Asking for another distributor is refused outright; it is not answered with an empty list.
    EXPECT_NE(call(*link, kList, {QStringLiteral("10002"), {}, {}, {}, {}, {}, {}}).code, QStringLiteral("1"));
}

TEST_F(UserServerTest, AnotherUsersRightsFollowTheSettersRightsAndTheMasterRule) {
    const QString id = QStringLiteral("branch30");
    auto master = as(QStringLiteral("branch32"));
    // The rights are one text of comma-separated entries, each a six-digit menu code followed by 1
    // or 0: "0501011" is menu 050101 granted, "0501010" the same menu withdrawn.
    const QString stored = call(*master, kRightsLoad, {id}).rows.value(0).value(0);
    // The right has to be on at the start, or finding it off after the save would prove nothing.
    ASSERT_TRUE(stored.contains(QStringLiteral("0501011")));

    // A branch user may not hold the user administration's rights.
    EXPECT_EQ(call(*master, kRightsSave, {id, QStringLiteral("2"), QStringLiteral("0502011")}).message,
              QStringLiteral("사용자 권한은 총판MASTER와 지사MASTER만 가능합니다."));
    // Withdraws 050101 and 050102 and does not mention 050103, which the reload below must still
    // show as granted: a save merges its entries into the stored text.
    ASSERT_EQ(call(*master, kRightsSave, {id, QStringLiteral("2"), QStringLiteral("0501010,0501020")}).code,
              QStringLiteral("1"));
    const QString changed = call(*master, kRightsLoad, {id}).rows.value(0).value(0);
    EXPECT_TRUE(changed.contains(QStringLiteral("0501010")));
    EXPECT_TRUE(changed.contains(QStringLiteral("0501020")));
    EXPECT_TRUE(changed.contains(QStringLiteral("0501031"))) << "rights the text leaves out keep their value";

    // Store users and users out of scope are refused; so is a setter without 050201.
    EXPECT_NE(call(*master, kRightsSave, {QStringLiteral("store20"), QStringLiteral("2"), QStringLiteral("0501011")})
                  .code,
              QStringLiteral("1"));
    // seocho30 belongs to branch 20002, outside this master's branch, and even reading its rights
    // is refused.
    EXPECT_NE(call(*master, kRightsLoad, {QStringLiteral("seocho30")}).code, QStringLiteral("1"));
    auto plain = as(QStringLiteral("branch30"));
    EXPECT_NE(call(*plain, kRightsSave, {QStringLiteral("counsel10"), QStringLiteral("2"), QStringLiteral("0601001")})
                  .code,
              QStringLiteral("1"));
    // A distributor master may give a branch master the rights administration.
    auto dist = as(QStringLiteral("dist42"));
    // This is the very entry refused for branch30 above. It passes here because the user who
    // receives it is a branch master.
    EXPECT_EQ(call(*dist, kRightsSave, {QStringLiteral("branch32"), QStringLiteral("2"), QStringLiteral("0502011")})
                  .code,
              QStringLiteral("1"));
}

// A user revoked while the server runs shows as stopped (정지) in the user list, by the status
// the list's filter and the windows know.
TEST_F(UserServerTest, ARevokedUserIsListedAsStopped) {
    {
        // The revocation is written straight to the database while the server is running, so the
        // server has to notice it without being told. The block closes this handle before the list
        // is asked for.
        Db db;
        db.open(server.dbPath());
        ASSERT_TRUE(revokeDemoUser(db, QStringLiteral("branch30")));
    }
    auto link = as(QStringLiteral("branch32"));
    QStringList stopped;
    for (const QStringList& r : call(*link, kList, {QStringLiteral("10001"), {}, {}, {}, {}, QStringLiteral("S"), {}}).rows)
        stopped.append(r.value(7));
    EXPECT_TRUE(stopped.contains(QStringLiteral("branch30"))) << stopped.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(logsIn(QStringLiteral("branch30"), kDemoPassword));
}

} // namespace
