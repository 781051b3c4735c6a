/*
 * Loads the start-up settings from the INI file into a StartupSettings and several shared globals,
 * giving each missing key a default. readStartupSettings also fills the map area flags that
 * mapAreasInUse and requestMapAreas work from, so it has to run before them. readAlarmSettings
 * takes the user type as an argument because some defaults depend on it. The favourites live
 * apart, in a CP949 text file. g_ProgramPath and g_DatabasePath must be set beforehand, since the
 * default sound paths, the area markers and the favourites file are built on them.
 */
#include "core/settings/startup_settings.h"

#include "core/text/codepage.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_reading.h"
#include "core/settings/ini_routines.h"
#include "core/master/map_updater.h"
#include "core/session/menu_rights.h"
#include "core/settings/paths.h"

#include <QFile>
#include <QSaveFile>

StartupSettings g_StartupSettings;
QStringList g_MenuOkList;
QStringList g_MenuNoList;
QStringList g_FavoriteList;

namespace {

const QString kAcceptWin = QStringLiteral("AcceptWin");

// Pads to two digits, so 3 gives "03" and 12 gives "12"; the area keys and the updater's argument
// use this form.
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Serial devices are configured but stay closed: a device switched on ends switched off,
// since its port is not connected afterwards.
SerialSetting readSerial(const IniFile& ini, const QString& section, const QString& defaultName) {
    SerialSetting s;
    s.use = ini.ReadString(section, QStringLiteral("USE"), QStringLiteral("n"));
    const QString name = ini.ReadString(section, QStringLiteral("Name"), defaultName);
    const int baud = ini.ReadInteger(section, QStringLiteral("BaudRate"), 3);
    // The match is case-sensitive: only "y" carries the name and baud index over, otherwise both
    // keep SerialSetting's initial values.
    if (s.use == QLatin1String("y")) {
        s.name = name;
        s.baudIndex = baud;
    }
    s.use = QStringLiteral("n");
    return s;
}

// Splitting an empty text would give one empty entry instead of none. Entries are not trimmed: "a,
// b" gives "a" and " b".
QStringList splitMenuList(const QString& text) {
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

} // namespace

int baudRateOfIndex(int index) {
    static const int rates[] = {4800, 9600, 19200, 38400, 57600, 115200};
    // Index 3, the default for the BaudRate keys, gives 38400; an index outside 0 to 5 gives 0,
    // which callers must not take for a rate.
    return index >= 0 && index < 6 ? rates[index] : 0;
}

void readStartupSettings(const IniFile& ini, StartupSettings& s) {
    // Has to be a named object so that it lives until the function returns; the reads inside
    // readSerial then share the same parse.
    const IniReading reading(ini);
    auto str = [&ini](const char* section, const char* key, const QString& def) {
        return ini.ReadString(QLatin1String(section), QLatin1String(key), def);
    };
    auto num = [&ini](const char* section, const char* key, int def) {
        return ini.ReadInteger(QLatin1String(section), QLatin1String(key), def);
    };
    s.userType = str("USER", "TYPE", QStringLiteral("NORMAL"));
    s.mouseOver = num("MOUSE_OVER", "MOUSE_OVER", 1);
    s.mainViewTime = num("MAIN_VIEW", "TIME", 0);
    g_AdRefusalFlag = num("TRANS_SMS", "DIALBROOK", 0);
    s.wkHint = num("MOUSE_OVER", "WK_HINT", 0);
    s.touchYn = num("FONT", "GT_TOUCH_YN", 0);
    s.fontSize = num("FONT", "GT_FONF_SIZE", 0);
    s.workerSumDef = num("WORKER", "SUMDEF", 0);
    s.routeCurrent = str("RouteMS", "Current", QStringLiteral("999"));

    // left() caps what the file may supply: an address is cut at 15 characters, and "YES" for
    // CID_AUTO becomes "Y".
    s.cidIp = str("CID_COMM", "CID_IP", QString()).left(15);
    s.cidAuto = str("CID_COMM", "CID_AUTO", QStringLiteral("N")).left(1);
    g_CidExtension = str("CID_COMM", "NAESUN", QString()).left(5);

    if (str("Print", "Use", QStringLiteral("n")) == QLatin1String("y")) {
        s.printerKind = num("Print", "Gubun", 0);
        s.printerPort = str("Print", "Name", QStringLiteral("COM1"));
        // For any other kind the baud index and the four options below are not read and keep
        // whatever s held before the call.
        if (s.printerKind == 0) {
            s.printerBaudIndex = num("Print", "BaudRate", 3);
            s.printType = str("Print", "PrintType", QStringLiteral("n"));
            s.printOrder = str("Print", "PrintOrder", QStringLiteral("N"));
            s.printStore = str("Print", "PrintStore", QStringLiteral("N"));
            s.printCook = str("Print", "PrintCook", QStringLiteral("N"));
        }
    } else {
        // 0 is a real kind and also the default for a missing Gubun, so a printer not in use needs
        // a value of its own.
        s.printerKind = -1;
        s.printerPort.clear();
        s.printerBaudIndex = 1;
        s.printType = QStringLiteral("n");
        s.printOrder = s.printStore = s.printCook = QStringLiteral("N");
    }
    s.printNoList = str("Print", "NoList", QStringLiteral("Y"));

    // Areas count from 1 and the array from 0: area 3 reads FILE_USE03 into element 2.
    for (int area = 1; area <= kMapAreaCount; ++area)
        g_MapAreaUse[size_t(area - 1)] = ini.ReadString(
            QStringLiteral("AREA"), QStringLiteral("FILE_USE") + two(area), QStringLiteral("N"));

    const char* autoKeys[] = {"Auto", "Auto01", "Auto02", "Auto03"};
    for (int i = 0; i < 4; ++i)
        s.printAuto[size_t(i)] = str("Print", autoKeys[i], QStringLiteral("N"));

    static const char* const sounds[8][2] = {
        {"PLAY01", "dll/상담원_접수_디폴트.wav"}, {"PLAY02", "dll/상담원_수정_디폴트.wav"},
        {"PLAY03", "dll/상담원_배차_디폴트.wav"}, {"PLAY004", "dll/상담원_취소.wav"},
        {"PLAY05", "dll/상담원_완료_디폴트.wav"}, {"PLAY06", "dll/상담원_대기_디폴트.wav"},
        {"PLAY07", "dll/상담원_자체_디폴트.wav"}, {"PLAY08", "dll/상담원_메시지_디폴트.wav"}};
    // Only the default gets g_ProgramPath in front; a path found in the file is taken as it
    // stands. The names hold Korean text, hence fromUtf8 where the keys use QLatin1String.
    for (int i = 0; i < 8; ++i)
        s.alarmSounds[size_t(i)] =
            str("ALARM", sounds[i][0], g_ProgramPath + QString::fromUtf8(sounds[i][1]));

    s.defaultServiceKind = str("AUTOFORM", "INFOIDX", QStringLiteral("2"));
    // The setting is kept both in s and in a global, so a change to one must be made to the other;
    // g_GoodsImageSize below is paired the same way.
    g_DefaultServiceKind = s.defaultServiceKind;
    s.jon30Top = num("FRMJON30", "TOP", 0);
    s.jon30Left = num("FRMJON30", "LEFT", 0);
    s.jon30Width = num("FRMJON30", "WIDTH", 515);
    s.jon30Height = num("FRMJON30", "HEIGHT", 500);
    s.jon30Sp1 = num("FRMJON30", "SP1", 222);
    s.wor16Width = num("FRMWOR16", "WIDTH", 1000);
    s.wor16Height = num("FRMWOR16", "HEIGHT", 750);
    s.jon31Width = num("FRMJON31", "WIDTH", 1000);
    s.jon31Height = num("FRMJON31", "HEIGHT", 750);
    g_MenuOkList = splitMenuList(str("MENU", "OK", QString()));
    g_MenuNoList = splitMenuList(str("MENU", "NO", QString()));

    s.goodsImageSize = str("IMAGE", "GOODS_SIZE", QStringLiteral("SMALL"));
    g_GoodsImageSize = s.goodsImageSize;
    s.dmView = str("HINT", "DM_VIEW", QStringLiteral("n"));
    s.getStock = num("GOODS_STOCK", "GETSTOCK", 10);
    s.hintSeconds = num("HINT", "TIME", 20);
    s.wkWorkView = str("COM01", "WK_WORK_VIEW", QStringLiteral("n"));

    s.fixBarCode = readSerial(ini, QStringLiteral("FixBarCode"), QStringLiteral("COM2"));
    s.handBarCode = readSerial(ini, QStringLiteral("HandBarCode"), QStringLiteral("COM3"));
    s.cardReader = readSerial(ini, QStringLiteral("CardReader"), QStringLiteral("COM3"));
    s.cardReaderUse = str("GS_CARD_READER", "USEYN", QStringLiteral("n"));
    s.messengerAuto = str("GS_MSN_AUTO", "USEYN", QStringLiteral("n"));
}

// Only a capital "Y" counts. The numbers come out in ascending order, which requestMapAreas relies
// on to find the highest.
QList<int> mapAreasInUse() {
    QList<int> areas;
    for (int area = 1; area <= kMapAreaCount; ++area)
        if (g_MapAreaUse[size_t(area - 1)] == QLatin1String("Y"))
            areas.append(area);
    return areas;
}

void requestMapAreas() {
    const QList<int> areas = mapAreasInUse();
    for (int area : areas) {
        QFile marker(g_ProgramPath + mapAreaMarkerName(area));
        // Opening with WriteOnly creates the empty marker but would also truncate an existing one,
        // hence the test first.
        if (!marker.exists() && marker.open(QIODevice::WriteOnly))
            marker.close();
    }
    // The updater is started once, not per area: with areas 2, 5 and 11 in use there are three
    // markers, and the call passes "11".
    if (!areas.isEmpty())
        RunMapUpdater(two(areas.last()), QStringLiteral("Y"));
}

void writeDefaultAcceptColours(IniFile& ini) {
    // A write through IniFile creates a missing file, so its absence has to end the work here.
    if (!ini.fileExists())
        return;
    // A colour may be stored by name ("clLime") or as hex text; only black or an unreadable
    // text counts as unset.
    qint32 store = 0;
    try {
        // The default text makes a missing STORE key read as 0, the same as unset.
        store = ReadIniColor(ini.fileName(), kAcceptWin, QStringLiteral("STORE"), QStringLiteral("$00000000"));
    } catch (const IniColorError&) {
        store = 0;
    }
    if (store != 0)
        return;
    // STORE decides for all four keys: when it is unset, colours already present under the other
    // three are overwritten too. Once STORE is written, later calls return above. VCL hex text
    // runs blue, green, red, so $00ED7328 is red 28, green 73, blue ED.
    ini.WriteString(kAcceptWin, QStringLiteral("General"), QStringLiteral("$00ED7328"));
    ini.WriteString(kAcceptWin, QStringLiteral("STORE"), QStringLiteral("$0077FF77"));
    ini.WriteString(kAcceptWin, QStringLiteral("CompanyColor"), QStringLiteral("$00FFA4FF"));
    ini.WriteString(kAcceptWin, QStringLiteral("WorkerColor"), QStringLiteral("$00FFFF8E"));
}

void readAlarmSettings(const IniFile& ini, const QString& userType, StartupSettings& s) {
    const IniReading reading(ini);
    const bool store = isStoreLevel(userType);
    const QString storeDefault = store ? QStringLiteral("Y") : QStringLiteral("N");
    const QString alarm = QStringLiteral("ALARM");
    auto key = [](const char* name, int n) { return QLatin1String(name) + QString::number(n); };
    // With no USE keys in the file, a store-level user gets Y Y Y Y Y N N Y for n = 1 to 8 and
    // anyone else Y N N N N N N Y.
    for (int n = 1; n <= 8; ++n) {
        QString def = QStringLiteral("Y");
        if (n >= 2 && n <= 5)
            def = storeDefault;
        else if (n == 6 || n == 7)
            def = QStringLiteral("N");
        s.alarmUse[size_t(n - 1)] = ini.ReadString(alarm, key("USE", n), def);
    }
    for (int n = 1; n <= 6; ++n)
        s.alarmUseOrder[size_t(n - 1)] = ini.ReadString(alarm, key("USE_ORDER", n), QStringLiteral("YYYY"));
    // Only POPUP5 follows the user level; the other popups default to "N" for everyone.
    for (int n = 1; n <= 7; ++n)
        s.alarmPopup[size_t(n - 1)] =
            ini.ReadString(alarm, key("POPUP", n), n == 5 ? storeDefault : QStringLiteral("N"));
    // The same key and default as the eighth pass of the first loop, so this always matches
    // alarmUse[7]; keep the two defaults equal.
    s.alarmMessageUse = ini.ReadString(alarm, QStringLiteral("USE8"), QStringLiteral("Y"));
    for (int n = 1; n <= 6; ++n)
        s.alarmPopupOrder[size_t(n - 1)] =
            ini.ReadString(alarm, key("POPUP_ORDER", n), QStringLiteral("YYYY"));

    const QString cid = QStringLiteral("CID");
    // Below store level the file's CID_TYPE is ignored and "1" is forced, though the port and baud
    // rate are still read.
    g_CidDeviceType =
        store ? ini.ReadString(cid, QStringLiteral("CID_TYPE"), QStringLiteral("1")) : QStringLiteral("1");
    g_CidComPort = ini.ReadString(cid, QStringLiteral("CID_COM_PORT"), QString());
    g_CidComBaud = ini.ReadInteger(cid, QStringLiteral("CID_COM_BAUDRATE"), 19200);
    s.jon30AutoSearch = ini.ReadString(QStringLiteral("JON30"), QStringLiteral("AUTOSEARCH"), QString());
}

void loadFavorites() {
    QFile file(g_DatabasePath + QStringLiteral("Favorit.dt"));
    // A missing or unreadable file leaves g_FavoriteList as it was instead of clearing it.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    QString text = cp949::decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    g_FavoriteList = text.split(QLatin1Char('\n'));
    // saveFavorites ends every line with a break, so "A\r\nB\r\n" splits into "A", "B" and "".
    // Only that one final entry is dropped, which keeps a blank favourite at the end; an empty
    // file yields an empty list.
    if (!g_FavoriteList.isEmpty() && g_FavoriteList.last().isEmpty())
        g_FavoriteList.removeLast();
}

bool saveFavorites() {
    QByteArray bytes;
    for (const QString& line : g_FavoriteList)
        bytes += cp949::encode(line) + "\r\n";
    // QSaveFile replaces the old file only at commit(), so a failed open or short write returns
    // false and leaves the previous favourites on disk.
    QSaveFile file(g_DatabasePath + QStringLiteral("Favorit.dt"));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
