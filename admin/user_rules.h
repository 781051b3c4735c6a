#pragma once
// The level rules of the user editor's checks; the demo server refuses the same on its side by
// rules of its own.
#include <QList>
#include <QString>

// The editor's level list: position i stands for kUserLevelCodes[i]; positions 7 to 9 are
// the store levels, whose users belong to a store.
inline const QList<int> kUserLevelCodes = {10, 32, 31, 30, 42, 41, 40, 22, 21, 20};
constexpr int kFirstStoreLevelPosition = 7;
// The position of a level code in the list, -1 for a code outside it.
int userLevelPosition(int levelCode);
bool isMasterLevel(int levelCode);
// A distributor's user (총판MASTER, 총판관리자, 총판사용자) belongs to the distributor, not a branch.
bool levelHasBranch(int levelPosition);
// The password the editor offers before anyone types one: a build setting.
QString userInitPassword();

enum class UserSaveKind {
    NewUser,       // the user editor registering a user
    Change,        // the user editor changing a user
    FirstMaster,   // a branch or store editor registering the first master of its branch or store
};

// The refusal of a save of a user of the chosen level by the operator (the user logged in),
// empty when the level rules let it pass: who may save a distributor user, that nobody
// registers a MASTER, and that nobody saves a user above their own level.
QString userLevelRefusal(const QString& operatorType, const QString& chosenLevel, UserSaveKind kind);

// Whether the operator may not change another user as that user stands: one above the
// operator's level, or a master of the operator's own level.
bool userChangeRefused(const QString& operatorType, const QString& targetType);

// Whether the operator may see and set another user's password: not for a user who is not a
// store user and stands at the operator's level or above, unless that user is the operator.
bool userPasswordLocked(const QString& operatorType, const QString& operatorId, const QString& targetType,
                        const QString& targetId);

// What the editor sends, as the user typed it.
struct UserForm {
    bool newUser = true;
    bool idChecked = false;        // "중복" passed for the id typed
    QString id;
    QString password;
    QString name;
    QString tel;
    QString hdCode;
    QString brCode;
    QString stCode;                // only while the store part shows
    int levelPosition = -1;        // -1: no level chosen
    QString loadedLevel;           // a change: the level the user holds now
    bool ownAccount = false;       // the id is the operator's own
    bool leaving = false;          // the leaving date's check box
    QString leavingDate;           // "yyyy-mm-dd"
};

struct UserSaveCheck {
    QString refusal;               // empty when the save may go out
    QString category;
    QString leavingDate;           // "yyyymmdd", empty when not leaving
    QString tel;                   // without "-"
    bool passed() const { return refusal.isEmpty(); }
};

// The editor's checks before a save, in their order; the first failure is the answer.
// rights: the operator's 96 menu flags.
UserSaveCheck checkUserSave(const UserForm& form, const QString& operatorType, const QString& rights);
