// The server's own user-administration rules against the user editor's: both are written from
// the same level rules, so every operator and chosen level must come out the same way; a
// difference is a fault in one of them that the end-to-end tests would meet only for the levels
// they happen to try.
#include "admin/menu_rights_table.h"
#include "admin/user_rules.h"
#include "demo/server/user_admin_rules.h"

#include <gtest/gtest.h>

namespace {

const QStringList kLevels = {"10", "20", "21", "22", "30", "31", "32", "40", "41", "42", "70", "71", "x", ""};

TEST(UserAdminRules, LevelRulesAgreeWithTheEditorsForEveryPair) {
    const std::pair<UserSaveKind, user_admin::UserSave> kinds[] = {
        {UserSaveKind::NewUser, user_admin::UserSave::NewUser},
        {UserSaveKind::Change, user_admin::UserSave::Change},
        {UserSaveKind::FirstMaster, user_admin::UserSave::FirstMaster},
    };
    for (const QString& op : kLevels)
        for (const QString& chosen : kLevels)
            for (const auto& [client, server] : kinds) {
                SCOPED_TRACE((op + QStringLiteral(" saves ") + chosen).toStdString());
                EXPECT_EQ(user_admin::saveLevelRefusal(op, chosen, server), userLevelRefusal(op, chosen, client));
                EXPECT_EQ(user_admin::passwordLocked(op, QStringLiteral("me"), chosen, QStringLiteral("other")),
                          userPasswordLocked(op, QStringLiteral("me"), chosen, QStringLiteral("other")));
            }
    EXPECT_FALSE(user_admin::passwordLocked(QStringLiteral("30"), QStringLiteral("me"), QStringLiteral("32"),
                                            QStringLiteral("me")))
        << "one's own password is never locked";
}

TEST(UserAdminRules, DefaultRightsAndAppliedTextsAgreeWithTheRightsDialogs) {
    // Two sub-menus of two main menus; each default text has one flag per level, highest first.
    const QList<QStringList> menus = {{"010100", "111111111111"}, {"010101", "101010101010"},
                                      {"050200", "111001000000"}, {"050201", "110000000001"}};
    for (const QString& level : kLevels) {
        SCOPED_TRACE(level.toStdString());
        MenuRightsTable client;
        for (const QStringList& m : menus)
            client.appendReplyRow({m.at(0).mid(0, 2), m.at(0).mid(2, 2), m.at(0).mid(4, 2), {}, {}, {}, {}, m.at(1)},
                                  level);
        user_admin::UserRights server = user_admin::UserRights::defaultsFor(menus, level);
        EXPECT_EQ(server.text(), client.rightsText());
        const QString applied = QStringLiteral("0101010/0502001,0502011,9999991");
        client.apply(applied);
        server.apply(applied);
        EXPECT_EQ(server.text(), client.rightsText());
        EXPECT_EQ(user_admin::UserRights::mayHoldMasterRights(level), MenuRightsTable::mayHoldMasterRights(level));
    }
}

} // namespace
