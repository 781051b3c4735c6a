#include "core/session/user_info.h"

TUSER_INFO g_UserInfo;
TSEL_BRNO g_SelBrNo;
