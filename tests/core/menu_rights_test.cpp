/*
 * Checks how menu rights travel from text to g_MenuRights, a string with one flag character per
 * menu. An entry such as "0201011" is a six-digit menu code and a flag; the code is looked up as a
 * position, counted from 1, and the flag is stored at that position less one, where menuRight
 * reads it. A server reply is turned into such entries by proc_MenuAuthMake, which uses the user's
 * level for menus without a stored flag. The string is global, so tests that change it reset it
 * first.
 */
#include "core/session/menu_rights.h"

#include <QStringList>
#include "core/session/user_info.h"
#include "tests/support/acting_user.h"

#include <gtest/gtest.h>

namespace {

void resetRights(QChar flag) { g_MenuRights = QString(kMenuRightCount, flag); }

// Codes are numbers here, so 010100 is written 10100. Position 0 means an unknown code: 100201 has
// none although its neighbours hold 90 and 91.
TEST(MenuRights, TableBindsCodesToPositions) {
    const struct {
        int code;
        int position;
    } cases[] = {{10100, 1}, {10105, 6}, {20101, 8}, {20111, 18}, {30312, 37}, {60101, 62}, {60103, 64},
                 {100200, 90}, {100201, 0}, {100202, 91}, {110102, 94}, {120101, 96}, {10106, 0}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(menuPositionOf(c.code), c.position) << c.code;
        if (c.position)
            EXPECT_EQ(menuCodeAt(c.position), c.code) << c.position;
    }
    for (int pos = 1; pos <= kMenuRightCount; ++pos)
        EXPECT_EQ(menuPositionOf(menuCodeAt(pos)), pos) << pos;
}

TEST(MenuRights, EntriesSetOnlyKnownCodesWithAValidFlag) {
    const struct {
        const char* entry;
        int position;
        char after;
    } cases[] = {
        {"0201011", 8, '1'}, {"020101X", 8, '0'}, {"1002011", 0, '0'}, {"abcdef1", 0, '0'}, {"020101", 8, '0'},
    };
    for (const auto& c : cases) {
        resetRights(QLatin1Char('0'));
        proc_MenuRightSet(QString::fromLatin1(c.entry));
        if (c.position)
            EXPECT_EQ(g_MenuRights.at(c.position - 1), QLatin1Char(c.after)) << c.entry;
        // Counting over the whole string also catches a flag written at a wrong position.
        EXPECT_EQ(g_MenuRights.count(QLatin1Char('1')), c.after == '1' ? 1 : 0) << c.entry;
    }
}

TEST(MenuRights, TextsSplitOnSlashAndComma) {
    resetRights(QLatin1Char('0'));
    proc_MenuRightsApply(QStringLiteral("0101001,0101011/0201001/1201011"));
    EXPECT_TRUE(menuRight(1));
    EXPECT_TRUE(menuRight(2));
    EXPECT_TRUE(menuRight(7));
    EXPECT_TRUE(menuRight(96));
    EXPECT_EQ(g_MenuRights.count(QLatin1Char('1')), 4);
}

TEST(MenuRights, LevelFlagsAndNames) {
    const struct {
        const char* level;
        char flag;
        const char* name;
        bool store;
    } cases[] = {
        {"71", 'a', "시스템관리자", false}, {"10", 'l', "상담원", false}, {"20", 'k', "가맹점사용자", true},
        {"22", 'i', "가맹점마스터", true},  {"30", 'h', "지사사용자", false}, {"", 'l', "상담원", false},
        {"99", 'l', "", false},
    };
    const QString flags = QStringLiteral("abcdefghijkl");
    for (const auto& c : cases) {
        const QString level = QString::fromLatin1(c.level);
        EXPECT_EQ(func_UserTypeFlag(flags, level), QString(QLatin1Char(c.flag))) << c.level;
        EXPECT_EQ(levelName(level), QString::fromUtf8(c.name)) << c.level;
        EXPECT_EQ(isStoreLevel(level), c.store) << c.level;
    }
    // Level "10" reads the twelfth character; a text of three has none, so the result is empty.
    EXPECT_EQ(func_UserTypeFlag(QStringLiteral("abc"), QStringLiteral("10")), QString());
}

QString menuPage(const QStringList& rows, const char* code = "1") {
    QString xml = QStringLiteral("<Mirelo><Service><Return Code=\"%1\" Message=\"\"/><Data>").arg(QLatin1String(code));
    for (const QString& r : rows)
        xml += QStringLiteral("<List Value=\"%1\"/>").arg(r);
    return xml + QStringLiteral("</Data></Service></Mirelo>");
}

// The first three fields join to the menu code, and the last holds one default flag per user
// level.
QString menuRow(const char* a, const char* b, const char* c, const char* flags) {
    return QStringLiteral("%1│%2│%3│이름│││Y│%4│").arg(QLatin1String(a), QLatin1String(b), QLatin1String(c),
                                                      QLatin1String(flags));
}

// Level "10" takes the twelfth flag. Menu 020101 has default 0 there but keeps its stored 1, while
// 020102 is not stored and takes its default 1. In the text made, a comma joins menus of the same
// area and a slash marks the change from 02 to 12.
TEST(MenuRights, RebuildKeepsStoredFlagsAndTakesLevelDefaultsForNewMenus) {
    changeUser({.level = "10"});
    resetRights(QLatin1Char('0'));
    QString made;
    proc_MenuAuthMake(menuPage({menuRow("02", "01", "01", "000000000000"), menuRow("02", "01", "02", "000000000001"),
                                menuRow("12", "01", "01", "000000000001"), menuRow("12", "01", "00", "111111111110")}),
                      QStringLiteral("0201011/1201000"), made);
    EXPECT_EQ(made, QStringLiteral("0201011,0201021/1201011,1201000"));
    EXPECT_TRUE(menuRight(8));
    EXPECT_TRUE(menuRight(9));
    EXPECT_TRUE(menuRight(96));
    EXPECT_FALSE(menuRight(95));
}

TEST(MenuRights, OneRowReplyIsAppliedAndNotStored) {
    resetRights(QLatin1Char('0'));
    QString made = QStringLiteral("old");
    // A single row is itself a rights text, so it is applied directly and the old output is
    // emptied.
    proc_MenuAuthMake(menuPage({QStringLiteral("0201011,0201021")}), QString(), made);
    EXPECT_TRUE(made.isEmpty());
    EXPECT_TRUE(menuRight(8));
    EXPECT_TRUE(menuRight(9));
    proc_MenuAuthMake(menuPage({menuRow("02", "01", "01", "1"), menuRow("02", "01", "02", "1")}, "-1"), QString(),
                      made);
    EXPECT_TRUE(made.isEmpty());
}

} // namespace
