/*
 * Holds the shared user and selection, and parses level texts, ignoring surrounding blanks.
 */
#include "core/session/user_info.h"

int UserLevel(const QString& userType, int notANumber) {
    bool ok = false;
    const int n = userType.trimmed().toInt(&ok);
    return ok ? n : notANumber;
}

TUSER_INFO g_UserInfo;
TSEL_BRNO g_SelBrNo;
