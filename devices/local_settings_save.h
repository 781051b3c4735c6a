#pragma once
// What the settings window saves: each group's choice written to the settings file together
// with its program-wide copy, so a saved change acts at once without a restart.
#include <QString>
#include <QStringList>
#include <array>

class IniFile;
struct StartupSettings;

// The sixteen provinces of the map areas, in area order (area 01 is 서울).
const QStringList& mapProvinceNames();
// [LocalMap] names each province with its 0-based position; written only while the section
// is empty, so a hand-made list stays.
void fillLocalMapWhenEmpty(IniFile& ini);

// Four service-kind boxes (주문, 배달, 퀵, 주문->배달) as the four "Y"/"N" letters of a kind text.
QString func_KindFlagsText(const std::array<bool, 4>& kinds);
// The reverse; a text shorter than four letters counts as "YYYY".
std::array<bool, 4> kindFlagsOf(const QString& text);

struct PrintChoice {
    bool use = false;
    bool cport = false;
    QString port;       // the port box's text
    int baudIndex = -1; // the speed box's index
    bool bixolon = false;
    bool customer = false, store = false, cook = false;
    bool noGoods = false;
    bool autoPrint = false;
    std::array<bool, 3> triggers{}; // 접수시, 수정시, 자체접수시
};
enum class PrintSaveResult { Saved, NoSlipChosen, NoTriggerChosen };
// Refused choices change neither the file nor the copies. The printer copies keep the
// start-up's reading of Use: kind 0 (serial) while Use is "y", -1 while it is not.
PrintSaveResult savePrintSettings(IniFile& ini, const PrintChoice& choice, StartupSettings& s);

struct AlarmRow {
    QString file;
    bool sound = false;
    std::array<bool, 4> soundKinds{}; // rows 1 to 6
    bool popup = false;               // rows 1 to 7
    std::array<bool, 4> popupKinds{}; // rows 1 to 6
};
// The eight rows into [ALARM]: the files, the sound switches and kinds, then the popups.
void saveAlarmSettings(IniFile& ini, const std::array<AlarmRow, 8>& rows, StartupSettings& s);

// FILE_USE01 .. FILE_USE16 and g_MapAreaUse.
void saveMapAreas(IniFile& ini, const std::array<bool, 16>& inUse);
// MENU OK and NO, joined by "," without a trailing one, and g_MenuOkList / g_MenuNoList.
void saveMenuLists(IniFile& ini, const QStringList& shown, const QStringList& hidden);
// AUTOFORM INFOIDX: "1" 주문대행, "2" 배달대행, "3" 퀵서비스.
void saveDefaultServiceKind(IniFile& ini, const QString& kind, StartupSettings& s);
// IMAGE GOODS_SIZE: "BIG" or "SMALL".
void saveGoodsImageSize(IniFile& ini, bool original, StartupSettings& s);

constexpr int kMapViewMinSize = 100;
constexpr int kMapViewMaxSize = 2000;
enum class MapView { Riders, StartArrival }; // FRMWOR16, FRMJON31
// Sizes kept within 100 to 2000.
void saveMapViewSize(IniFile& ini, MapView view, int width, int height, StartupSettings& s);

constexpr int kAutoSearchMaxLength = 20;
// JON30 AUTOSEARCH, cut to 20 characters.
void saveAutoSearch(IniFile& ini, const QString& phrase, StartupSettings& s);

constexpr int kCidDefaultBaud = 19200;
// CID_TYPE, CID_COM_PORT and CID_COM_BAUDRATE with the caller-ID copies; a speed that is
// not a number is 19200. An empty port keeps the stored one.
void saveCidSettings(IniFile& ini, const QString& type, const QString& port, const QString& baudText);
