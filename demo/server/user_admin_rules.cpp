/*
 * Decides by numeric level codes who may save a user or touch a password, and builds, edits and
 * writes out menu rights. Level texts go through levelNumber first, each caller choosing the
 * fallback for one that is no number. UserRights keeps codes and flags in two parallel lists, so a
 * row number means the same menu in both.
 */
#include "demo/server/user_admin_rules.h"

namespace user_admin {

namespace {

// The levels from the highest, in the order of the default flags.
const QList<int> kFlagOrder = {71, 70, 42, 41, 40, 32, 31, 30, 22, 21, 20, 10};

bool between(int n, int low, int high) { return n >= low && n <= high; }

} // namespace

int levelNumber(const QString& level, int fallback) {
    bool ok = false;
    const int n = level.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool isEditorLevel(int level) { return kEditorLevels.contains(level); }

bool isStoreUserLevel(int level) { return between(level, 20, 22); }

bool isMasterLevel(int level) { return level == 22 || level == 32 || level == 42; }

QString editorLevelName(int level) {
    switch (level) {
    case 10: return QStringLiteral("상담원");
    case 32: return QStringLiteral("지사MASTER");
    case 31: return QStringLiteral("지사관리자");
    case 30: return QStringLiteral("지사사용자");
    case 42: return QStringLiteral("총판MASTER");
    case 41: return QStringLiteral("총판관리자");
    case 40: return QStringLiteral("총판사용자");
    case 22: return QStringLiteral("가맹점MASTER");
    case 21: return QStringLiteral("가맹점관리자");
    case 20: return QStringLiteral("가맹점사용자");
    default: return {};
    }
}

// The checks run in order and the first that applies gives the text. The last compares plain
// numbers and lets an equal level pass: an operator of level 31 may save a 31, 30 or 22, but not a
// 32.
QString saveLevelRefusal(const QString& operatorLevel, const QString& chosenLevel, UserSave kind) {
    const int chosen = levelNumber(chosenLevel, 0);
    const int forDistributorRule = levelNumber(operatorLevel, 20);
    if (!between(forDistributorRule, 40, 42) && !between(forDistributorRule, 70, 71) && chosen == 40)
        return QStringLiteral("총판사용자는 등록할 수 없습니다.");
    // Only a new user is stopped here; changing a master, or registering a first master, goes on
    // to the level comparison.
    if (kind == UserSave::NewUser && isMasterLevel(chosen))
        return QStringLiteral("MASTER 는 저장 할 수 없습니다.");
    if (chosen > levelNumber(operatorLevel, 10))
        return QStringLiteral("권한이 높은 사용자는 저장/수정 할 수 없습니다.");
    return {};
}

// For an operator of level 31, another user of level 31 or 32 is locked and one of level 30 is
// open. Store users, 20 to 22, stay open whatever the operator's level.
bool passwordLocked(const QString& operatorLevel, const QString& operatorId, const QString& targetLevel,
                    const QString& targetId) {
    const int target = levelNumber(targetLevel, 10);
    return target >= levelNumber(operatorLevel, 10) && !isStoreUserLevel(target) && targetId != operatorId;
}

UserRights UserRights::defaultsFor(const QList<QStringList>& codeAndFlags, const QString& level) {
    // The level's place in kFlagOrder picks the character of each menu's flags: level 31 reads
    // index 6. A level not listed reads the last place, that of level 10.
    const qsizetype at = kFlagOrder.indexOf(levelNumber(level, 10));
    const qsizetype position = at < 0 ? kFlagOrder.size() - 1 : at;
    UserRights r;
    for (const QStringList& menu : codeAndFlags) {
        r.codes_.append(menu.value(0));
        // Flags too short to reach the position give an empty mid(), which counts as "0".
        r.rights_.append(menu.value(1).mid(position, 1) == QLatin1String("1") ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return r;
}

UserRights UserRights::allOff(const QStringList& codes) {
    UserRights r;
    r.codes_ = codes;
    r.rights_ = QList<QChar>(codes.size(), QLatin1Char('0'));
    return r;
}

QStringList UserRights::entriesOf(const QString& rightsText) {
    QStringList entries;
    for (const QString& part : rightsText.split(QLatin1Char('/')))
        entries += part.split(QLatin1Char(','));
    return entries;
}

void UserRights::apply(const QString& rightsText) {
    for (const QString& entry : entriesOf(rightsText)) {
        // An entry is a six-character code and its right at index 6, so anything shorter has no
        // right to read; characters after the seventh are ignored.
        if (entry.size() <= 6)
            continue;
        const int row = find(entry.left(6));
        if (row >= 0)
            rights_[row] = entry.at(6);
    }
}

QString UserRights::text() const {
    QString out;
    for (qsizetype i = 0; i < codes_.size(); ++i) {
        // The first two characters of a code tell its main menu: 010100 on, 010200 off and 050200
        // on give "0101001,0102000/0502001".
        if (i > 0)
            out += codes_.at(i).left(2) == codes_.at(i - 1).left(2) ? QLatin1Char(',') : QLatin1Char('/');
        out += codes_.at(i) + rights_.at(i);
    }
    return out;
}

bool UserRights::isMasterRight(const QString& code) {
    return code == QLatin1String("050200") || code == QLatin1String("050201");
}

// Narrower than isMasterLevel: a store master, 22, does not qualify.
bool UserRights::mayHoldMasterRights(const QString& level) {
    const int n = levelNumber(level, 10);
    return n == 32 || n == 42;
}

} // namespace user_admin
