/*
 * Holds shared globals whose explicit starting values equal the defaults used by
 * readStartupSettings and readAlarmSettings.
 */
#include "core/settings/ini_copies.h"
#include "core/session/main_lists.h"

QStringList g_MainBranchCodes;
QStringList g_MainBranchNames;

QString g_CidExtension;
QString g_GoodsImageSize = QStringLiteral("SMALL");
int g_AdRefusalFlag = 0;
QString g_DefaultServiceKind = QStringLiteral("2");
QString g_CidDeviceType = QStringLiteral("1");
QString g_CidComPort;
int g_CidComBaud = 19200;
