#pragma once
// The local settings the start-up reads from the INI file, in the order it reads them:
// the first list before the login, the alarm and caller-ID list after the download.
#include <QString>
#include <QStringList>
#include <array>

class IniFile;

// A serial device the start-up configures but leaves closed.
struct SerialSetting {
    QString use = QStringLiteral("n");
    QString name;
    int baudIndex = 3;
};

// 0 4800, 1 9600, 2 19200, 3 38400, 4 57600, 5 115200; 0 for any other index (rate unchanged).
int baudRateOfIndex(int index);

struct StartupSettings {
    QString userType = QStringLiteral("NORMAL");
    int mouseOver = 1;
    int mainViewTime = 0;
    int wkHint = 0;
    int touchYn = 0;
    int fontSize = 0; // FONT GT_FONF_SIZE
    int workerSumDef = 0;
    QString routeCurrent = QStringLiteral("999");

    QString cidIp;
    QString cidAuto = QStringLiteral("N");

    int printerKind = -1;
    QString printerPort;
    int printerBaudIndex = 1;
    QString printType = QStringLiteral("n");
    QString printOrder = QStringLiteral("N");
    QString printStore = QStringLiteral("N");
    QString printCook = QStringLiteral("N");
    QString printNoList = QStringLiteral("Y");
    std::array<QString, 4> printAuto; // Auto, Auto01, Auto02, Auto03

    std::array<QString, 8> alarmSounds; // ALARM PLAY01 .. PLAY08
    QString defaultServiceKind = QStringLiteral("2");
    int jon30Top = 0, jon30Left = 0, jon30Width = 515, jon30Height = 500, jon30Sp1 = 222;
    int wor16Width = 1000, wor16Height = 750, jon31Width = 1000, jon31Height = 750;
    QString goodsImageSize = QStringLiteral("SMALL");
    QString dmView = QStringLiteral("n");
    int getStock = 10;
    int hintSeconds = 20;
    QString wkWorkView = QStringLiteral("n");
    SerialSetting fixBarCode, handBarCode, cardReader;
    QString cardReaderUse = QStringLiteral("n");
    QString messengerAuto = QStringLiteral("n");

    // Read after the download; the defaults depend on the user's level.
    std::array<QString, 8> alarmUse;               // USE1 .. USE8
    std::array<QString, 6> alarmUseOrder;          // USE_ORDER1 .. 6
    std::array<QString, 7> alarmPopup;             // POPUP1 .. 7
    QString alarmMessageUse = QStringLiteral("Y"); // USE8 read again
    std::array<QString, 6> alarmPopupOrder;        // POPUP_ORDER1 .. 6
    QString jon30AutoSearch;
};

extern StartupSettings g_StartupSettings;
extern QStringList g_MenuOkList;
extern QStringList g_MenuNoList;
extern QStringList g_FavoriteList;

// The keys of the first list, in their order, with the map areas into g_MapAreaUse and
// the copies that other windows read (extension, image size, refusal flag, service kind).
void readStartupSettings(const IniFile& ini, StartupSettings& s);
// The areas (1..16) whose FILE_USE is "Y", after readStartupSettings.
QList<int> mapAreasInUse();
// Leaves the marker of every area in use and runs the updater once for the last of them.
void requestMapAreas();
// The AcceptWin colours, written when the file exists and its STORE colour is 0.
void writeDefaultAcceptColours(IniFile& ini);
// The ALARM and CID keys of the second list (store level: levels 20 to 22); the CID keys
// go to g_CidDeviceType, g_CidComPort and g_CidComBaud.
void readAlarmSettings(const IniFile& ini, const QString& userType, StartupSettings& s);
// The favourites list from "Favorit.dt" of the database folder, when that file exists.
void loadFavorites();
// Writes the favourites list back to that file, one favourite a line; false when it cannot.
bool saveFavorites();
