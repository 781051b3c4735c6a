/*
 * Writes groups of settings to an IniFile and updates the running copies in the same call, in
 * StartupSettings, in g_ globals or in both. A save function assigns the copy first and then
 * mostly writes that copy, so a kept old value, a default or a clamp reaches memory and file
 * alike. The groups do not depend on each other and can be saved in any order. The print group
 * alone can be refused, and it is checked before its first write. Letter case is part of the
 * stored form, because readers compare the letters exactly.
 */
#include "devices/local_settings_save.h"

#include "core/master/map_updater.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"

namespace {

QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
QString lowerYn(bool on) { return on ? QStringLiteral("y") : QStringLiteral("n"); }
// Pads to two decimal digits: 3 becomes "03", 16 stays "16".
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

const QString kPrint = QStringLiteral("Print");
const QString kAlarm = QStringLiteral("ALARM");

} // namespace

const QStringList& mapProvinceNames() {
    // Built once, on the first call, so the returned reference stays valid. The order is data:
    // fillLocalMapWhenEmpty stores each position, so moving or inserting a name would shift the
    // numbers.
    static const QStringList names = {
        QStringLiteral("서울"), QStringLiteral("경기"), QStringLiteral("인천"), QStringLiteral("대전"),
        QStringLiteral("충남"), QStringLiteral("충북"), QStringLiteral("강원"), QStringLiteral("대구"),
        QStringLiteral("경북"), QStringLiteral("부산"), QStringLiteral("울산"), QStringLiteral("경남"),
        QStringLiteral("전북"), QStringLiteral("광주"), QStringLiteral("전남"), QStringLiteral("제주")};
    return names;
}

void fillLocalMapWhenEmpty(IniFile& ini) {
    const QString section = QStringLiteral("LocalMap");
    // Tests the section as a whole: one that holds just a few provinces is left as it is, not
    // completed.
    if (ini.SectionExists(section))
        return;
    // Writes 서울 as 0 up to 제주 as 15, one less than the area number.
    for (int i = 0; i < mapProvinceNames().size(); ++i)
        ini.WriteString(section, mapProvinceNames().at(i), QString::number(i));
}

// One letter for each box in array order: {true, false, true, false} gives "YNYN".
QString func_KindFlagsText(const std::array<bool, 4>& kinds) {
    QString text;
    for (bool on : kinds)
        text += yn(on);
    return text;
}

std::array<bool, 4> kindFlagsOf(const QString& text) {
    // The length check also makes the four at() reads below valid. "YN" is too short and turns all
    // four on; letters after the fourth are ignored.
    const QString shown = text.size() < 4 ? QStringLiteral("YYYY") : text;
    std::array<bool, 4> kinds{};
    for (size_t i = 0; i < kinds.size(); ++i)
        kinds[i] = shown.at(qsizetype(i)) == QLatin1Char('Y');
    return kinds;
}

PrintSaveResult savePrintSettings(IniFile& ini, const PrintChoice& c, StartupSettings& s) {
    // At least one slip is needed only while printing is on; with Use off, all three may be empty.
    if (c.use && !c.customer && !c.store && !c.cook)
        return PrintSaveResult::NoSlipChosen;
    // Does not depend on Use: automatic printing without a trigger is refused even while printing
    // is off.
    if (c.autoPrint && !c.triggers[0] && !c.triggers[1] && !c.triggers[2])
        return PrintSaveResult::NoTriggerChosen;

    ini.WriteString(kPrint, QStringLiteral("Use"), lowerYn(c.use));
    ini.WriteString(kPrint, QStringLiteral("Gubun"), QStringLiteral("0"));
    // This copy, not the Gubun entry, is what printOrder and proc_SafeCash_Open look at; -1
    // matches no printer branch there.
    s.printerKind = c.use ? 0 : -1;
    // A port box without a choice (the stored port is gone) keeps the stored name.
    if (c.cport && !c.port.trimmed().isEmpty())
        s.printerPort = c.port;
    // Writes the copy rather than the box's text, so a kept port name is written back unchanged.
    ini.WriteString(kPrint, QStringLiteral("Name"), s.printerPort);
    s.printType = lowerYn(c.bixolon);
    ini.WriteString(kPrint, QStringLiteral("PrintType"), s.printType);
    // The value is a list index, not a speed; openPort translates it with baudRateOfIndex. Without
    // cport the index already held is written again.
    if (c.cport)
        s.printerBaudIndex = c.baudIndex;
    ini.WriteInteger(kPrint, QStringLiteral("BaudRate"), s.printerBaudIndex);

    s.printOrder = yn(c.customer);
    s.printStore = yn(c.store);
    s.printCook = yn(c.cook);
    s.printNoList = yn(c.noGoods);
    ini.WriteString(kPrint, QStringLiteral("PrintOrder"), s.printOrder);
    ini.WriteString(kPrint, QStringLiteral("PrintStore"), s.printStore);
    ini.WriteString(kPrint, QStringLiteral("PrintCook"), s.printCook);
    ini.WriteString(kPrint, QStringLiteral("NoList"), s.printNoList);
    // Runs parallel to autoKeys: the switch first, then the triggers. Automatic printing with just
    // the second trigger gives "Y", "N", "Y", "N" for Auto, Auto01, Auto02 and Auto03.
    s.printAuto = {yn(c.autoPrint), yn(c.triggers[0]), yn(c.triggers[1]), yn(c.triggers[2])};
    static const char* const autoKeys[] = {"Auto", "Auto01", "Auto02", "Auto03"};
    for (size_t i = 0; i < s.printAuto.size(); ++i)
        ini.WriteString(kPrint, QLatin1String(autoKeys[i]), s.printAuto[i]);
    return PrintSaveResult::Saved;
}

void saveAlarmSettings(IniFile& ini, const std::array<AlarmRow, 8>& rows, StartupSettings& s) {
    static const char* const playKeys[] = {"PLAY01", "PLAY02", "PLAY03", "PLAY004",
                                           "PLAY05", "PLAY06", "PLAY07", "PLAY08"};
    // The copy is passed by reference, so one call keeps an element of s and its file entry equal.
    auto write = [&ini](const QString& key, QString& copy, const QString& value) {
        copy = value;
        ini.WriteString(kAlarm, key, value);
    };
    for (size_t i = 0; i < rows.size(); ++i)
        write(QLatin1String(playKeys[i]), s.alarmSounds[i], rows[i].file);
    // Array positions start at 0 and key numbers at 1: rows[0] goes to USE1 and USE_ORDER1.
    for (size_t i = 0; i < 6; ++i) {
        write(QStringLiteral("USE%1").arg(i + 1), s.alarmUse[i], yn(rows[i].sound));
        write(QStringLiteral("USE_ORDER%1").arg(i + 1), s.alarmUseOrder[i], func_KindFlagsText(rows[i].soundKinds));
    }
    // Rows seven and eight have a sound switch but no kinds, so they stay out of the loop.
    write(QStringLiteral("USE7"), s.alarmUse[6], yn(rows[6].sound));
    write(QStringLiteral("USE8"), s.alarmUse[7], yn(rows[7].sound));
    // Must follow the USE8 write, which sets the element copied here.
    s.alarmMessageUse = s.alarmUse[7];
    for (size_t i = 0; i < 6; ++i) {
        write(QStringLiteral("POPUP%1").arg(i + 1), s.alarmPopup[i], yn(rows[i].popup));
        write(QStringLiteral("POPUP_ORDER%1").arg(i + 1), s.alarmPopupOrder[i],
              func_KindFlagsText(rows[i].popupKinds));
    }
    write(QStringLiteral("POPUP7"), s.alarmPopup[6], yn(rows[6].popup));
}

void saveMapAreas(IniFile& ini, const std::array<bool, 16>& inUse) {
    // Areas count from 1, the arrays from 0: area 16 reads inUse[15] and goes to FILE_USE16.
    // kMapAreaCount must therefore not exceed 16.
    for (int area = 1; area <= kMapAreaCount; ++area) {
        QString& copy = g_MapAreaUse[size_t(area - 1)];
        copy = yn(inUse[size_t(area - 1)]);
        ini.WriteString(QStringLiteral("AREA"), QStringLiteral("FILE_USE") + two(area), copy);
    }
}

void saveMenuLists(IniFile& ini, const QStringList& shown, const QStringList& hidden) {
    g_MenuOkList = shown;
    g_MenuNoList = hidden;
    // An empty list is stored as an empty text; "a" and "b" become "a,b".
    ini.WriteString(QStringLiteral("MENU"), QStringLiteral("OK"), shown.join(QLatin1Char(',')));
    ini.WriteString(QStringLiteral("MENU"), QStringLiteral("NO"), hidden.join(QLatin1Char(',')));
}

void saveDefaultServiceKind(IniFile& ini, const QString& kind, StartupSettings& s) {
    s.defaultServiceKind = kind;
    g_DefaultServiceKind = kind;
    ini.WriteString(QStringLiteral("AUTOFORM"), QStringLiteral("INFOIDX"), kind);
}

void saveGoodsImageSize(IniFile& ini, bool original, StartupSettings& s) {
    s.goodsImageSize = original ? QStringLiteral("BIG") : QStringLiteral("SMALL");
    g_GoodsImageSize = s.goodsImageSize;
    ini.WriteString(QStringLiteral("IMAGE"), QStringLiteral("GOODS_SIZE"), s.goodsImageSize);
}

void saveMapViewSize(IniFile& ini, MapView view, int width, int height, StartupSettings& s) {
    const bool riders = view == MapView::Riders;
    // The references pick the pair of sizes once, so the clamp and both writes below work on the
    // same view. A width of 50 is stored as 100, one of 2500 as 2000.
    int& w = riders ? s.wor16Width : s.jon31Width;
    int& h = riders ? s.wor16Height : s.jon31Height;
    w = qBound(kMapViewMinSize, width, kMapViewMaxSize);
    h = qBound(kMapViewMinSize, height, kMapViewMaxSize);
    const QString section = riders ? QStringLiteral("FRMWOR16") : QStringLiteral("FRMJON31");
    ini.WriteInteger(section, QStringLiteral("WIDTH"), w);
    ini.WriteInteger(section, QStringLiteral("HEIGHT"), h);
}

void saveAutoSearch(IniFile& ini, const QString& phrase, StartupSettings& s) {
    // A shorter phrase is kept whole; the copy and the file both get the cut text.
    s.jon30AutoSearch = phrase.left(kAutoSearchMaxLength);
    ini.WriteString(QStringLiteral("JON30"), QStringLiteral("AUTOSEARCH"), s.jon30AutoSearch);
}

void saveCidSettings(IniFile& ini, const QString& type, const QString& port, const QString& baudText) {
    g_CidDeviceType = type;
    // Trimming serves only the test for blank; a port that is kept is stored just as it was
    // passed.
    if (!port.trimmed().isEmpty())
        g_CidComPort = port;
    bool ok = false;
    const int baud = baudText.trimmed().toInt(&ok);
    // Blanks around the number are accepted, so " 9600 " gives 9600, while an empty text or
    // "9600bps" fails to convert and gives the default.
    g_CidComBaud = ok ? baud : kCidDefaultBaud;
    const QString section = QStringLiteral("CID");
    ini.WriteString(section, QStringLiteral("CID_TYPE"), g_CidDeviceType);
    ini.WriteString(section, QStringLiteral("CID_COM_PORT"), g_CidComPort);
    ini.WriteInteger(section, QStringLiteral("CID_COM_BAUDRATE"), g_CidComBaud);
}
