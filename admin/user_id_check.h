#pragma once
// "중복": asks the server whether an id is still free. The user editor and the branch and
// store editors, which register master accounts, share it.
#include <QString>

// True when the server answered the id free, which the box has then told the user. dump names
// the debug dump of the editor that asks.
bool proc_UserIdCheck(const QString& id, const QString& dump = QStringLiteral("st_id_check"));
