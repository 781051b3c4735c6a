#pragma once
// Menu rights: 96 flags "1"/"0", positions counted from 1, each bound to one
// six-digit menu code; and the user levels.
#include <QString>
#include <functional>

constexpr int kMenuRightCount = 96;
extern QString g_MenuRights;   // always 96 characters

// The position (1..96) a menu code sets; 0 when the code sets none.
int menuPositionOf(int code);
// The menu code bound to a position (1..96); 0 outside the table.
int menuCodeAt(int position);
bool menuRight(int position);   // true when the flag at the position is "1"
// The flag of a menu code; false for a code the table does not place.
bool hasMenuRightCode(int code);

void proc_MenuRightSet(const QString& entry);
// Each entry of a rights text ("0501001,0501011/0601000"), in order: the one reading of the
// text that the login and the rights dialog share.
void forEachRightsEntry(const QString& rightsText, const std::function<void(const QString& entry)>& visit);
void proc_MenuRightsApply(const QString& rightsText);
// Builds the rights text for the server's current menu list (one reply page).
void proc_MenuAuthMake(const QString& menuReply, const QString& currentText, QString& newText);
// The character of a 12-character default-flag text that belongs to a level.
QString func_UserTypeFlag(const QString& flags, const QString& userType);

// A level text that is not a number counts as 10.
int levelNumber(const QString& userType);
bool isStoreLevel(const QString& userType);
bool isBranchLevel(const QString& userType);
// The name the status bar shows for a level; empty for levels not in the table.
QString levelName(const QString& userType);
