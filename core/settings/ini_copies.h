#pragma once
// Program-wide copies of INI settings that the start-up reads once and the settings
// window changes together with the file.
#include <QString>

extern QString g_CidExtension;       // CID_COMM NAESUN, at most 5 characters
extern QString g_GoodsImageSize;     // IMAGE GOODS_SIZE: "BIG" or "SMALL"
extern int g_AdRefusalFlag;          // TRANS_SMS DIALBROOK
extern QString g_DefaultServiceKind; // AUTOFORM INFOIDX: service kind of a new order window
// CID, read after the login: the caller-ID device kind ("1" the caller-ID server, the only
// kind for users other than store users), the serial box's port name and speed in bits/s.
extern QString g_CidDeviceType;      // CID_TYPE
extern QString g_CidComPort;         // CID_COM_PORT
extern int g_CidComBaud;             // CID_COM_BAUDRATE
