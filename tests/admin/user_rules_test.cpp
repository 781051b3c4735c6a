// The users' level rules and rights texts, without a window.
#include "admin/menu_rights_table.h"
#include "admin/user_rules.h"
#include "core/session/menu_rights.h"

#include <gtest/gtest.h>

namespace {

// The refusals are compared as whole texts, and an empty text stands for "allowed". That way a
// case also proves which of several rules has refused.
const QString kTooHigh = QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다.");
const QString kNoDistributorUser = QStringLiteral("총판사용자는 등록할 수 없습니다.");
const QString kNoMaster = QStringLiteral("MASTER 는 저장 할 수 없습니다.");

// One attempt: a user of level operatorType saves someone with the level chosen. The kind matters
// as much as the two levels, and an empty refusal means the save goes through.
struct LevelCase {
    const char* operatorType;
    const char* chosen;
    UserSaveKind kind;
    QString refusal;
};

// The same table runs through the demo server (user_server_test).
TEST(UserLevelRules, WhoMaySaveWhichLevel) {
    // Several rows differ in one respect only. Level 32 is refused to a 71 as NewUser, yet a 42
    // may give it as Change or FirstMaster. A 32 that registers a 40 gets the text about
    // distributor users, while for a 41 it gets the one about higher rights.
    const LevelCase cases[] = {
        {"32", "31", UserSaveKind::NewUser, {}},
        {"32", "41", UserSaveKind::NewUser, kTooHigh},
        {"32", "40", UserSaveKind::NewUser, kNoDistributorUser},
        {"42", "22", UserSaveKind::NewUser, kNoMaster},
        {"71", "32", UserSaveKind::NewUser, kNoMaster},
        {"42", "32", UserSaveKind::Change, {}},
        {"42", "40", UserSaveKind::NewUser, {}},
        {"31", "32", UserSaveKind::Change, kTooHigh},
        {"42", "32", UserSaveKind::FirstMaster, {}},
        {"32", "22", UserSaveKind::FirstMaster, {}},
        // A level that is not a number registers no distributor user and counts as a counsellor.
        {"xx", "40", UserSaveKind::NewUser, kNoDistributorUser},
        {"xx", "20", UserSaveKind::NewUser, kTooHigh},
        {"xx", "10", UserSaveKind::NewUser, {}},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::string(c.operatorType) + " saves " + c.chosen);
        EXPECT_EQ(userLevelRefusal(QString::fromLatin1(c.operatorType), QString::fromLatin1(c.chosen), c.kind),
                  c.refusal);
    }
}

TEST(UserLevelRules, PasswordLock) {
    // Levels decide first and the ids only between equals: branch31 is locked out of seocho31 but
    // not out of its own account. The pair 20 and 21 shows that the exception for store users wins
    // even when the target's level is the higher number.
    const struct {
        const char* opType;
        const char* opId;
        const char* targetType;
        const char* targetId;
        bool locked;
    } cases[] = {
        {"31", "branch31", "31", "seocho31", true},   // another user of the same level
        {"31", "branch31", "32", "branch32", true},   // above
        {"31", "branch31", "31", "branch31", false},  // oneself
        {"31", "branch31", "10", "counsel10", false}, // below
        {"31", "branch31", "22", "store22", false},   // store users never
        {"20", "store20", "21", "store21", false},
        {"42", "dist42", "42", "hanbit42", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opId) + " opens " + c.targetId);
        EXPECT_EQ(userPasswordLocked(QString::fromLatin1(c.opType), QString::fromLatin1(c.opId),
                                     QString::fromLatin1(c.targetType), QString::fromLatin1(c.targetId)),
                  c.locked);
    }
}

// A form that passes every check for an operator of level 32 holding both rights. The cases below
// spoil a single field of it, so a new check in checkUserSave() needs a valid value here, or the
// other cases would report the wrong refusal.
UserForm goodForm() {
    UserForm f;
    f.newUser = true;
    f.idChecked = true;
    f.id = QStringLiteral("newuser");
    f.password = QStringLiteral("pw");
    f.name = QStringLiteral("새사용자");
    f.tel = QStringLiteral("010-1234-5678");
    f.hdCode = QStringLiteral("10001");
    f.brCode = QStringLiteral("20001");
    f.levelPosition = 3;   // 지사사용자
    return f;
}

// Builds the flag string of a user who holds just the given rights. Codes are written as numbers
// without the leading zero, 50101 for 050101. menuPositionOf() counts from 1 and the string from
// 0, hence the minus one; a code without a position must not be passed.
QString rightsWith(std::initializer_list<int> codes) {
    QString flags(kMenuRightCount, QLatin1Char('0'));
    for (int code : codes)
        flags[menuPositionOf(code) - 1] = QLatin1Char('1');
    return flags;
}

TEST(UserSaveChecks, RunInOrderAndStopAtTheFirst) {
    const QString both = rightsWith({50101, 50102});
    // The first case has two faults, a missing right and an empty id, and expects the text about
    // the right, so rights are weighed before the fields. 50101 is the right to register and 50102
    // the right to change. "blank id" leaves idChecked set, as otherwise the duplicate check would
    // answer first.
    const struct {
        const char* name;
        std::function<void(UserForm&)> change;
        QString rights;
        QString refusal;
    } cases[] = {
        {"no right to register", [](UserForm& f) { f.id.clear(); }, rightsWith({50102}),
         QStringLiteral("등록 권한이 없습니다.")},
        {"no right to change", [](UserForm& f) { f.newUser = false; }, rightsWith({50101}),
         QStringLiteral("수정 권한이 없습니다.")},
        {"id not checked", [](UserForm& f) { f.idChecked = false; }, both,
         QStringLiteral("아이디를 중복체크 해야합니다.")},
        {"blank id", [](UserForm& f) { f.id = QStringLiteral("  "); }, both,
         QStringLiteral("아이디는 반드시 입력 해야합니다.")},
        {"blank password, new", [](UserForm& f) { f.password = QStringLiteral(" "); }, both,
         QStringLiteral("비밀번호는 반드시 입력 해야합니다.")},
        {"dashes only", [](UserForm& f) { f.tel = QStringLiteral("--"); }, both,
         QStringLiteral("관리자단말기번호는 반드시 입력 해야합니다.")},
        {"16 digits", [](UserForm& f) { f.tel = QStringLiteral("0101234567890123"); }, both,
         QStringLiteral("관리자단말기번호는 - 부호를 제외하고 15자리까지 입력됩니다.")},
        {"no distributor", [](UserForm& f) { f.hdCode.clear(); }, both, QStringLiteral("총판은 반드시 선택 해야합니다.")},
        {"no branch", [](UserForm& f) { f.brCode.clear(); }, both, QStringLiteral("지사는 반드시 선택 해야합니다.")},
        {"store level without store", [](UserForm& f) { f.levelPosition = 9; }, both,
         QStringLiteral("가맹점은 반드시 선택 해야합니다.")},
        {"no level", [](UserForm& f) { f.levelPosition = -1; }, both,
         QStringLiteral("사용자레벨은 반드시 선택 해야합니다.")},
        {"bad leaving date",
         [](UserForm& f) {
             f.leaving = true;
             // The date has the right shape but is not in the calendar, so a check of the pattern
             // alone would let it pass.
             f.leavingDate = QStringLiteral("2014-02-30");
         },
         both, QStringLiteral("퇴사일자가 잘못되었습니다.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case keeps the fault of one from reaching the next.
        UserForm f = goodForm();
        c.change(f);
        EXPECT_EQ(checkUserSave(f, QStringLiteral("32"), c.rights).refusal, c.refusal);
    }
}

TEST(UserSaveChecks, AChangeKeepsAnEmptyPasswordAndSendsTheTelephoneAndDateAsStored) {
    UserForm f = goodForm();
    // With newUser off, the empty password is accepted that "blank password, new" refuses, and the
    // right 50102 alone is enough.
    f.newUser = false;
    f.password.clear();
    // The dashes stand in unusual places on purpose: they are removed wherever they are, leaving
    // the 11 digits 01012345678.
    f.tel = QStringLiteral("010-12-34-5678");
    f.leaving = true;
    f.leavingDate = QStringLiteral("2014-01-31");
    const UserSaveCheck c = checkUserSave(f, QStringLiteral("32"), rightsWith({50102}));
    // Stops here on a refusal, since the telephone and date below are of use only for a form that
    // passed.
    ASSERT_TRUE(c.passed()) << c.refusal.toStdString();
    EXPECT_EQ(c.tel, QStringLiteral("01012345678"));
    EXPECT_EQ(c.leavingDate, QStringLiteral("20140131"));
}

// A change weighs the user as loaded too: a branch administrator (31) changes users below it,
// another administrator (its password stays locked) and its own account, never its master; a
// master changes no other master of its level.
TEST(UserSaveChecks, AChangeOfAUserAboveTheOperatorOrOfAMasterOfItsLevelIsRefused) {
    const QString refusal = QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다.");
    // The pairs to compare are 32 on 32, refused unless it is the own account, and 31 on 31 or 40
    // on 40, which pass. The row "a new user" carries the loaded level 32 and still passes,
    // because a new user has no loaded level to weigh.
    const struct {
        const char* name;
        const char* operatorLevel;
        bool newUser;
        const char* loadedLevel;
        bool ownAccount;
        bool refused;
    } cases[] = {
        {"its master", "31", false, "32", false, true},
        {"another administrator", "31", false, "31", false, false},
        {"a distributor user", "31", false, "40", false, true},
        {"a branch user", "31", false, "30", false, false},
        {"a counsellor", "31", false, "10", false, false},
        {"its own account", "31", false, "31", true, false},
        {"a new user", "31", true, "32", false, false},
        {"another distributor user", "40", false, "40", false, false},
        {"another branch master", "32", false, "32", false, true},
        {"its own master account", "32", false, "32", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The chosen level stays the one of goodForm() in all cases, so a refusal can come only
        // from the level the user was loaded with.
        UserForm f = goodForm();
        f.newUser = c.newUser;
        f.loadedLevel = QString::fromLatin1(c.loadedLevel);
        f.ownAccount = c.ownAccount;
        // Both rights are given because the cases mix new users and changes, and a missing right
        // would be refused before the levels are looked at.
        const UserSaveCheck check =
            checkUserSave(f, QString::fromLatin1(c.operatorLevel), rightsWith({50101, 50102}));
        EXPECT_EQ(check.refusal, c.refused ? refusal : QString());
    }
}

// Eight rows, all switched on. Codes ending in 00 are heads: 050100 has three items, 050200 and
// 060100 one each. The tests read rightsOf() by position, so adding or moving a row shifts their
// expected strings.
MenuRightsTable sampleTable() {
    MenuRightsTable t;
    for (const char* code : {"050100", "050101", "050102", "050103", "050200", "050201", "060100", "060101"})
        t.append({QStringLiteral("메인"), QStringLiteral("서브"), QStringLiteral("메뉴"), QString::fromLatin1(code),
                  QString(), QLatin1Char('1')});
    return t;
}

// One character per row in table order: in "01011111" the first 0 is the head 050100 and the
// second its item 050102.
QString rightsOf(const MenuRightsTable& t) {
    QString s;
    for (const MenuRightRow& r : t.rows())
        s += r.right;
    return s;
}

TEST(MenuRightsTexts, BuildAndApply) {
    MenuRightsTable t;
    for (const auto& [code, right] : {std::pair{"050100", '1'}, std::pair{"050101", '1'}, std::pair{"060100", '0'}})
        t.append({{}, {}, {}, QString::fromLatin1(code), {}, QLatin1Char(right)});
    // An entry is the code followed by its right, so 050100 with 1 becomes 0501001. Entries are
    // joined by commas, and a slash takes the comma's place where the codes go from 05 to 06.
    EXPECT_EQ(t.rightsText(), QStringLiteral("0501001,0501011/0601000"));

    MenuRightsTable s = sampleTable();
    // Starting from all ones, three entries take effect: rows 0, 1 and 6 turn to 0. Unlike
    // change(), apply() sets just the rows named: the items 050102 and 050103 stay on under a head
    // that is off.
    s.apply(QStringLiteral("0501000,9999991,0501010/0601000,06"));
    EXPECT_EQ(rightsOf(s), QStringLiteral("00111101")) << "unknown codes and short entries are ignored";
}

TEST(MenuRightsTexts, HeadsAndItemsFollowEachOther) {
    MenuRightsTable t = sampleTable();
    // An empty text returned by change() means it was carried out. Item 050102 is row 2 and its
    // head row 0, so those two become 0 while the sibling items keep their right.
    EXPECT_TRUE(t.change(t.find(QStringLiteral("050102")), false, QStringLiteral("32")).isEmpty());
    EXPECT_EQ(rightsOf(t), QStringLiteral("01011111")) << "an item off turns its head off";
    t.change(t.find(QStringLiteral("050102")), true, QStringLiteral("32"));
    EXPECT_EQ(rightsOf(t), QStringLiteral("11111111")) << "the last item on turns its head on";
    // Rows 0 to 3 go off together. The following head 050200 and its item are untouched, so the
    // effect ends with the head's own items.
    t.change(t.find(QStringLiteral("050100")), false, QStringLiteral("32"));
    EXPECT_EQ(rightsOf(t), QStringLiteral("00001111")) << "a head off turns its items off";
}

TEST(MenuRightsTexts, UserAdministrationRightsOnlyForMasters) {
    MenuRightsTable t = sampleTable();
    const int row = t.find(QStringLiteral("050201"));
    // Switches the right off first, since the sample starts with 1 and a refused change could not
    // be told from a successful one.
    t.apply(QStringLiteral("0502010"));
    EXPECT_EQ(t.change(row, true, QStringLiteral("31")), kMasterRightsOnly);
    EXPECT_EQ(t.rows().at(row).right, QLatin1Char('0'));
    EXPECT_TRUE(t.change(row, true, QStringLiteral("32")).isEmpty());
    EXPECT_EQ(t.rows().at(row).right, QLatin1Char('1'));

    // A master's copied rights applied to a 31 leave the two rights at "0".
    MenuRightsTable target = sampleTable();
    // The rows start at 1 and the text asks for 1, yet both end at 0: for a level 31, apply()
    // writes the 0 itself instead of skipping the entry.
    target.apply(QStringLiteral("0502001,0502011"), QStringLiteral("31"));
    EXPECT_EQ(target.rows().at(target.find(QStringLiteral("050200"))).right, QLatin1Char('0'));
    EXPECT_EQ(target.rows().at(target.find(QStringLiteral("050201"))).right, QLatin1Char('0'));
    target.apply(QStringLiteral("0502011"), QStringLiteral("42"));
    EXPECT_EQ(target.rows().at(target.find(QStringLiteral("050201"))).right, QLatin1Char('1'));
}

TEST(MenuRightsTexts, DefaultsComeFromTheLevelsFlag) {
    MenuRightsTable t;
    // Positions: 71 70 42 41 40 32 31 30 22 21 20 other.
    t.appendReplyRow({QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("사용자"),
                      QStringLiteral("사용자관리"), QStringLiteral("사용자등록"), QStringLiteral("설명"),
                      QStringLiteral("111110100000")},
                     QStringLiteral("31"));
    // The same flags read for level 32, the sixth position, give 0. The flag alone counts, not the
    // rank: 31 has the right by default and 32 does not. Empty names do not keep the row out of
    // the table.
    t.appendReplyRow({QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("02"), {}, {}, {}, {},
                      QStringLiteral("111110100000")},
                     QStringLiteral("32"));
    EXPECT_EQ(t.rows().at(0).code, QStringLiteral("050101"));
    EXPECT_EQ(t.rows().at(0).menuName, QStringLiteral("사용자등록"));
    EXPECT_EQ(t.rightsText(), QStringLiteral("0501011,0501020"));
}

} // namespace
