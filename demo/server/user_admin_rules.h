#pragma once
// The server's own rules of user administration: which levels the user editor offers, who may
// save a user of which level, whose password stays locked, and the menu-rights text of a user
// (its defaults by level, applying a rights text, the rights only masters may hold). The
// client keeps rules to the same effect for its screens; a fault in either shows end to end.
#include <QList>
#include <QString>
#include <QStringList>

namespace user_admin {

// The level codes the user editor offers; the last three are store levels, whose users
// belong to a store.
inline const QList<int> kEditorLevels = {10, 32, 31, 30, 42, 41, 40, 22, 21, 20};
// A level text as a number; fallback when it is not one.
int levelNumber(const QString& level, int fallback);
bool isEditorLevel(int level);
bool isStoreUserLevel(int level);   // 20 to 22
bool isMasterLevel(int level);      // 22, 32, 42
// The name a user list shows for an editor level; empty for any other code.
QString editorLevelName(int level);

enum class UserSave {
    NewUser,       // the user editor registering a user
    Change,        // the user editor changing a user
    FirstMaster,   // a branch or store editor registering the first master of its branch or store
};

// Why the operator (its level text) may not save a user of the chosen level; empty when it may.
QString saveLevelRefusal(const QString& operatorLevel, const QString& chosenLevel, UserSave kind);

// The operator may neither see nor set the password of a user at or above its own level who
// is not a store user, unless that user is the operator.
bool passwordLocked(const QString& operatorLevel, const QString& operatorId, const QString& targetLevel,
                    const QString& targetId);

// The text refused when a user who is not a master would hold a master's right.
inline const QString kMasterRightsOnly = QStringLiteral("사용자 권한은 총판MASTER와 지사MASTER만 가능합니다.");

// One user's menu rights: each menu's code and its "0"/"1", in menu order.
class UserRights {
public:
    // Each menu's right from its default flags: one character per level, highest level first.
    static UserRights defaultsFor(const QList<QStringList>& codeAndFlags, const QString& level);
    // Every menu off.
    static UserRights allOff(const QStringList& codes);

    int find(const QString& code) const { return int(codes_.indexOf(code)); }
    QChar right(int row) const { return rights_.at(row); }
    void set(int row, QChar right) { rights_[row] = right; }
    // Each entry (code and right) sets the right of its code; entries of other codes are ignored.
    void apply(const QString& rightsText);
    // Entries of code and right, "," within a main menu and "/" where it changes.
    QString text() const;

    // The user administration's rights, which only a branch or distributor master holds.
    static bool isMasterRight(const QString& code);
    static bool mayHoldMasterRights(const QString& level);
    // A rights text's entries in order.
    static QStringList entriesOf(const QString& rightsText);

private:
    QStringList codes_;
    QList<QChar> rights_;
};

} // namespace user_admin
