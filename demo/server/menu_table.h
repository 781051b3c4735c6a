#pragma once
// The server's own reading of menu rights and user levels: the 96 rights positions and the
// six-digit menu code each one stands for, the level's character in a menu's 12-character
// default flags, and the entries of a stored rights text. Written apart from the client's,
// so a fault in the client's table shows as a refusal here instead of passing both ends.
#include <QString>
#include <QStringList>

namespace server_menus {

constexpr int kPositions = 96;

// The position (1..96) a menu code grants; 0 for a code outside the table.
int positionOfCode(int code);
// The menu code of a position (1..96); 0 outside the table.
int codeAtPosition(int position);

// The level's character of a menu's 12 default flags (system administrator first, counsellor
// last); empty when the text is too short. A level outside the table reads the last character.
QString defaultFlagFor(const QString& defaultFlags, int level);

bool isStoreLevel(int level);   // 20 to 22
// The name of a level as the status bar shows it; empty for a level outside the table.
QString levelTitle(int level);

// The entries of a rights text ("0501001,0501011/0601000"), in order.
QStringList rightsEntries(const QString& rightsText);
// The 96 flags a rights text grants; a position no entry names stays "0".
QString flagsOf(const QString& rightsText);
// The one flag of flagsOf at a position (1..96), read without building the others: every
// call's right is checked by it.
QChar flagAt(QStringView rightsText, int position);

} // namespace server_menus
