// The demo organisation's skeleton, its users of every level, the menu list and rights.
#include "demo/server/demo_org.h"
#include "demo/server/menu_table.h"
#include "demo/server/password_hash.h"
#include "demo/server/schema.h"

namespace {

using namespace demo_org;

// Creates the login tables and fills them with two distributors, four branches, one store, the
// menu list and a set of demo users. migrateLogin creates the tables first, then inserts from the
// top of the organisation downwards, so a row named through a REFERENCES clause is there before
// the rows that name it. Menu codes come from server_menus by position; defaultFlags makes a
// code's twelve flags, and rightsText takes from them the flag for one user's level and joins the
// results into that user's rights text.
struct DemoUser {
    const char* id;
    const char* name;
    int level;
    QString hd, br, st;
};

// The code without its last four digits picks the group name: 20100 gives 2 and so "주문 020100". A
// group outside 1 to 12 falls back to "메뉴", which also keeps the index inside the array.
QString menuName(int code) {
    static const char* tops[] = {"",       "공통",   "주문",   "조직",     "기사",   "사용자", "고객",
                                 "상품",   "매출",   "정산",   "시스템",   "메인",   "대출"};
    const int top = code / 10000;
    return QString::fromUtf8(top > 0 && top <= 12 ? tops[top] : "메뉴") + QStringLiteral(" %1").arg(code, 6, 10,
                                                                                               QLatin1Char('0'));
}

// Default flags by level position (1 = level 71 ... 12 = level 10).
QString defaultFlags(int code) {
    const int top = code / 10000;
    QString flags(12, QLatin1Char('1'));
    const bool forStores = top == 2 || top == 6 || top == 7 || top == 8 || top == 9 || top == 12;
    const bool forCounsellors = top == 2 || top == 6 || top == 11;
    // Positions count from 1 and string indexes from 0, hence pos - 1. The first eight flags stay
    // '1' for every code: menu group 3 ends as "111111110000", group 7 as "111111111110" and group
    // 11 as "111111110001".
    for (int pos = 9; pos <= 11; ++pos)
        flags[pos - 1] = forStores ? QLatin1Char('1') : QLatin1Char('0');
    flags[11] = forCounsellors ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

// A rights text as the server stores it: entries of a top-level menu joined by ",",
// menus by "/". The demo's users were stored for menu version 1, which had no loans menu.
QString rightsText(int level, bool version1) {
    QString text;
    // The separator depends only on the entry before, so the codes of one group must follow each
    // other in position order; a group met again later would start a new "/" part. The first entry
    // gets no separator.
    int previousTop = -1;
    for (int pos = 1; pos <= server_menus::kPositions; ++pos) {
        const int code = server_menus::codeAtPosition(pos);
        if (version1 && code / 10000 == 12)
            continue;
        const QString flag = server_menus::defaultFlagFor(defaultFlags(code), level);
        if (!text.isEmpty())
            text += code / 10000 == previousTop ? QLatin1Char(',') : QLatin1Char('/');
        text += QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')) + flag;
        previousTop = code / 10000;
    }
    return text;
}

} // namespace

void migrateLogin(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE distributors(hd_code TEXT PRIMARY KEY, name TEXT NOT NULL);"
        "CREATE TABLE branches(br_code TEXT PRIMARY KEY, hd_code TEXT NOT NULL REFERENCES distributors, "
        "  name TEXT NOT NULL, cc_code TEXT NOT NULL DEFAULT '');"
        "CREATE TABLE stores(st_code TEXT PRIMARY KEY, br_code TEXT NOT NULL REFERENCES branches, "
        "  hd_code TEXT NOT NULL REFERENCES distributors, name TEXT NOT NULL);"
        "CREATE TABLE users(user_id TEXT PRIMARY KEY, pw_hash TEXT NOT NULL, name TEXT NOT NULL, "
        "  level INTEGER NOT NULL, hd_code TEXT NOT NULL DEFAULT '', br_code TEXT NOT NULL DEFAULT '', "
        "  st_code TEXT NOT NULL DEFAULT '', cc_code TEXT NOT NULL DEFAULT '', menu_ver TEXT NOT NULL, "
        "  rights TEXT NOT NULL, cid_host TEXT NOT NULL DEFAULT '127.0.0.1', cid_port TEXT NOT NULL DEFAULT "
        "  '20010', sender_tel TEXT NOT NULL DEFAULT '', use_yn TEXT NOT NULL DEFAULT 'Y');"
        "CREATE TABLE menus(code TEXT PRIMARY KEY, name TEXT NOT NULL, default_flags TEXT NOT NULL, "
        "  sort_no INTEGER NOT NULL);"
        "CREATE TABLE server_settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE login_tokens(token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
        "  issued_at INTEGER NOT NULL);"
        "CREATE TABLE logins(user_id TEXT NOT NULL, at TEXT NOT NULL, event TEXT NOT NULL);"));
    // The menu list is stored as version 2 while the users below get menu_ver "1", so rightsText
    // is called with version1 set and leaves out codes of group 12, which the menus loop does not
    // skip.
    db.run(QStringLiteral("INSERT INTO server_settings VALUES('menu_version', '2')"));
    db.run(QStringLiteral("INSERT INTO distributors VALUES(?, '벨모르총판'), (?, '한빛총판')"), {kHd1, kHd2});
    const QList<QStringList> branches = {{kBrGangnam, kHd1, "강남지사"},
                                         {kBrSeocho, kHd1, "서초지사"},
                                         {kBrSongpa, kHd1, "송파지사"},
                                         {kBrBundang, kHd2, "분당지사"}};
    for (const QStringList& b : branches)
        db.run(QStringLiteral("INSERT INTO branches(br_code, hd_code, name, cc_code) VALUES(?,?,?,?)"),
               {b.at(0), b.at(1), b.at(2), kCallCenter});
    // The values go in by position, which fits only while stores has these four columns;
    // migrateMaster adds more later and updates this row instead of inserting it again.
    db.run(QStringLiteral("INSERT INTO stores VALUES(?, ?, ?, '강남 한식당')"), {kStore1, kBrGangnam, kHd1});

    for (int pos = 1; pos <= server_menus::kPositions; ++pos) {
        const int code = server_menus::codeAtPosition(pos);
        db.run(QStringLiteral("INSERT INTO menus VALUES(?,?,?,?)"),
               {QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')), menuName(code), defaultFlags(code),
                QString::number(pos)});
    }

    const DemoUser users[] = {
        {"counsel10", "김상담", 10, kHd1, kBrGangnam, ""},  {"store20", "이가맹", 20, kHd1, kBrGangnam, kStore1},
        {"store21", "박가맹", 21, kHd1, kBrGangnam, kStore1}, {"store22", "최가맹", 22, kHd1, kBrGangnam, kStore1},
        {"branch30", "정지사", 30, kHd1, kBrGangnam, ""},   {"branch31", "강지사", 31, kHd1, kBrGangnam, ""},
        {"branch32", "조지사", 32, kHd1, kBrGangnam, ""},   {"dist40", "윤총판", 40, kHd1, "", ""},
        {"dist41", "장총판", 41, kHd1, "", ""},             {"dist42", "임총판", 42, kHd1, "", ""},
        {"hanbit42", "한총판", 42, kHd2, "", ""},           {"sys70", "오시스템", 70, "", "", ""},
        {"sys71", "서시스템", 71, "", "", ""},              {VELMOR_CSC_ADMIN_ID, "관리자", 71, "", "", ""},
    };
    for (const DemoUser& u : users) {
        // Only level 10 gets a call centre code. Columns not named here, such as cid_port and
        // use_yn, take their table defaults.
        db.run(QStringLiteral("INSERT INTO users(user_id, pw_hash, name, level, hd_code, br_code, st_code, "
                              "cc_code, menu_ver, rights, sender_tel) VALUES(?,?,?,?,?,?,?,?,?,?,?)"),
               {QString::fromUtf8(u.id), hashPassword(kDemoPassword), QString::fromUtf8(u.name),
                QString::number(u.level), u.hd, u.br, u.st, u.level == 10 ? kCallCenter : QString(),
                QStringLiteral("1"), rightsText(u.level, true), QStringLiteral("02-555-0100")});
    }
}
