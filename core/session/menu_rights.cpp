/*
 * Keeps the user's menu rights as a string of flags and translates between menu codes, positions
 * in that string and user levels. A rights text is cut into seven-character entries, and each
 * entry sets one flag through the range table. proc_MenuAuthMake merges the server's menu list
 * with the user's current text, applying each entry as it goes and writing the new text. Flags it
 * cannot find there come from the defaults for the level in g_UserInfo, so the user must be filled
 * first.
 */
#include "core/session/menu_rights.h"

#include "core/link/envelope.h"
#include "core/wire/wire_row.h"
#include "core/files/log.h"
#include "core/settings/paths.h"
#include "core/session/user_info.h"

#include <pugixml.hpp>
#include <array>

// Every right starts off. Applying a text changes just the positions it names; the others keep
// their earlier flag.
QString g_MenuRights = QString(kMenuRightCount, QLatin1Char('0'));

namespace {

// A code's position is firstPosition plus its distance from first, so 30305 in the run from 30300
// gets 25 + 5 = 30.
struct CodeRange {
    int first;
    int last;
    int firstPosition;
};

// Runs of consecutive codes and the positions they set, in table order.
constexpr std::array<CodeRange, 25> kCodeRanges = {{
    {10100, 10105, 1},   {20100, 20111, 7},   {30100, 30103, 19},  {30200, 30201, 23},
    {30300, 30312, 25},  {30400, 30401, 38},  {40100, 40108, 40},  {40200, 40202, 49},
    {40300, 40302, 52},  {50100, 50103, 55},  {50200, 50201, 59},  {60100, 60104, 61},
    {60200, 60201, 66},  {70100, 70104, 68},  {80100, 80101, 73},  {80200, 80201, 75},
    {80300, 80301, 77},  {90100, 90101, 79},  {90200, 90203, 81},  {90300, 90302, 85},
    {100100, 100101, 88}, {100200, 100200, 90}, {100202, 100202, 91}, {110100, 110102, 92},
    {120100, 120101, 95},
}};

// flagPosition counts from 1 and runs against the level: the highest level reads the first default
// flag, level 10 the twelfth.
struct Level {
    int level;
    const char* name;
    int flagPosition;
};

constexpr std::array<Level, 12> kLevels = {{
    {10, "상담원", 12},       {20, "가맹점사용자", 11}, {21, "가맹점관리자", 10}, {22, "가맹점마스터", 9},
    {30, "지사사용자", 8},    {31, "지사관리자", 7},    {32, "지사마스터", 6},    {40, "총판사용자", 5},
    {41, "총판관리자", 4},    {42, "총판마스터", 3},    {70, "시스템사용자", 2},  {71, "시스템관리자", 1},
}};

// A text that is not a number finds the row of level 10; a number without a row, such as 72, gives
// nullptr.
const Level* findLevel(const QString& userType) {
    const int n = levelNumber(userType);
    for (const Level& l : kLevels)
        if (l.level == n)
            return &l;
    return nullptr;
}

constexpr int kMaxCurrentEntries = 201;

} // namespace

int menuPositionOf(int code) {
    for (const CodeRange& r : kCodeRanges)
        if (code >= r.first && code <= r.last)
            return r.firstPosition + (code - r.first);
    return 0;
}

// The inverse of menuPositionOf: position 30 lies in the run starting at 25, giving 30300 + 5 =
// 30305.
int menuCodeAt(int position) {
    for (const CodeRange& r : kCodeRanges)
        if (position >= r.firstPosition && position <= r.firstPosition + (r.last - r.first))
            return r.first + (position - r.firstPosition);
    return 0;
}

// The range check also turns away position 0, the answer for an unplaced code, which would
// otherwise index before the string.
bool menuRight(int position) {
    return position >= 1 && position <= g_MenuRights.size() && g_MenuRights.at(position - 1) == QLatin1Char('1');
}

bool hasMenuRightCode(int code) { return menuRight(menuPositionOf(code)); }

// "0501001" splits into code 050100 and flag 1; the code reads as 50100, which is position 55, so
// index 54 becomes "1". Short entries, other flags and unplaced codes change nothing.
void proc_MenuRightSet(const QString& entry) {
    if (entry.size() < 7)
        return;
    const QChar flag = entry.at(6);
    if (flag != QLatin1Char('1') && flag != QLatin1Char('0'))
        return;
    bool ok = false;
    const int code = entry.left(6).toInt(&ok);
    const int position = menuPositionOf(ok ? code : 0);
    if (position > 0)
        g_MenuRights[position - 1] = flag;
}

void forEachRightsEntry(const QString& rightsText, const std::function<void(const QString& entry)>& visit) {
    for (const QString& piece : SplitText(QStringLiteral("/"), rightsText))
        for (const QString& entry : SplitText(QStringLiteral(","), piece))
            visit(entry);
}

void proc_MenuRightsApply(const QString& rightsText) { forEachRightsEntry(rightsText, proc_MenuRightSet); }

// Level 31 reads the seventh character. A level without a row reads the twelfth, as level 10 does,
// and a text too short for the position gives an empty string.
QString func_UserTypeFlag(const QString& flags, const QString& userType) {
    const Level* level = findLevel(userType);
    const int position = level ? level->flagPosition : 12;
    return flags.size() >= position ? flags.mid(position - 1, 1) : QString();
}

int levelNumber(const QString& userType) { return UserLevel(userType, 10); }

bool isStoreLevel(const QString& userType) {
    const int n = levelNumber(userType);
    return n >= 20 && n <= 22;
}

bool isBranchLevel(const QString& userType) {
    const int n = levelNumber(userType);
    return n >= 30 && n <= 32;
}

QString levelName(const QString& userType) {
    const Level* level = findLevel(userType);
    return level ? QString::fromUtf8(level->name) : QString();
}

// newText is cleared before currentText is read, so the two must not be the same string. An
// unreadable or refused reply leaves newText empty and the rights as they were.
void proc_MenuAuthMake(const QString& menuReply, const QString& currentText, QString& newText) {
    newText.clear();
    pugi::xml_document doc;
    if (!ParseXmlPage(menuReply, doc))
        return;
    try {
        if (GetDocReturnCode(doc) != QLatin1String("1"))
            return;
    } catch (const XmlReadError&) {
        return;
    }
    QStringList values;
    for (pugi::xml_node list : doc.child("Mirelo").child("Service").child("Data").children("List"))
        values.append(QString::fromUtf8(list.attribute("Value").value()));
    // A single List value is taken as a finished rights text: it is applied as it stands and
    // newText stays empty.
    if (values.size() == 1) {
        proc_MenuRightsApply(values.first());
        return;
    }
    // An entry takes seven characters and one separator, and the last has no separator, hence the
    // + 1: three entries are 23 characters, and 24 / 8 = 3.
    const int entries = qMin<int>(kMaxCurrentEntries, int((currentText.size() + 1) / 8));
    QString previousCode;
    const ProcSchema& menuList = procSchema(u"SP_SYS_0201_V_20131028");
    for (const QString& value : values) {
        const QStringList cols = SplitText(kFieldSep, value);
        const WireRow menu(menuList, cols);
        const QString code = menu[u"mainCode"] + menu[u"subCode"] + menu[u"itemCode"];
        QString flag;
        bool found = false;
        for (int k = 0; k < entries; ++k) {
            const QString entry = currentText.mid(8 * k, 7);
            if (entry.isEmpty())
                break;
            // The first match wins, so a flag the user already has outranks the menu's default.
            if (entry.left(6) == code) {
                flag = entry.mid(6, 1);
                found = true;
                break;
            }
        }
        if (!found)
            flag = func_UserTypeFlag(menu[u"defaultFlags"], g_UserInfo.UserType);
        // Codes sharing their first two digits are joined by a comma, others by a slash: 050100,
        // 050101 and 060100 give "0501001,0501011/0601000". Just the preceding code is compared,
        // so the reply's order shapes the groups.
        if (!newText.isEmpty())
            newText += code.left(2) == previousCode.left(2) ? QLatin1Char(',') : QLatin1Char('/');
        newText += code + flag;
        proc_MenuRightSet(code + flag);
        previousCode = code;
    }
    // The dump comes last and its failure is swallowed, since the rights are already applied.
    try {
        WriteLog(newText, debugDumpPath(QStringLiteral("MenuAuth_make")), 0);
    } catch (const LogWriteError&) {
    }
}
