#pragma once
// A short name for this user and one program folder, so that locks and local sockets of
// programs run from different folders (parallel tests, say) never meet.
#include <QString>

// 16 hexadecimal digits of a hash over the user's name and the folder's absolute path.
QString userFolderHash(const QString& folder);
