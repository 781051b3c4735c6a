// The local settings file as the start-up reads it: sections, keys, defaults, conditions and
// flag spellings, over files in the Korean code page.
#include "core/master/region_data.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "core/text/codepage.h"
#include "orders/board/board_fill_events.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test writes its own settings text into a temporary folder that goes away with the fixture.
class LocalSettings : public ::testing::Test {
protected:
    // The file's text, written in CP949 with Windows line ends.
    IniFile file(const QString& text) {
        // The name is the same for every call, so a second call in a test overwrites the first
        // file. Finish with an earlier IniFile before asking for another.
        QFile f(dir.filePath(QStringLiteral("Velmor_env_Store.ini")));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return an IniFile.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // replace() changes the string in place, hence the copy of the const text.
        QString body = text;
        f.write(cp949::encode(body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
        // Closing flushes the text to disk before the IniFile is made from it.
        f.close();
        return IniFile(f.fileName());
    }
    QTemporaryDir dir;
};

// Only a lower-case "y" in Use switches printing on; otherwise the kind stays -1 and the port
// empty. Gubun=1 reads the port but ignores speed, type and order; Gubun=0, also the default,
// reads them all. The speed falls back to 3 for a serial printer and stays 1 elsewhere. NoList is
// read even when Use is refused, as the second case shows with its "N".
TEST_F(LocalSettings, PrintKeysAreReadOnlyAsFarAsUseAndGubunAllow) {
    struct Case {
        const char* name;
        const char* file;
        int kind;
        const char* port;
        int baud;
        const char* type;
        const char* order;
        const char* noList;
    } const cases[] = {
        {"no [Print]", "[MENU]\nOK=\n", -1, "", 1, "n", "N", "Y"},
        {"Use other than y", "[Print]\nUse=Y\nGubun=0\nName=COM5\nBaudRate=5\nPrintType=y\nPrintOrder=Y\nNoList=N\n",
         -1, "", 1, "n", "N", "N"},
        {"parallel printer", "[Print]\nUse=y\nGubun=1\nName=LPT1\nBaudRate=5\nPrintType=y\nPrintOrder=Y\n", 1, "LPT1",
         1, "n", "N", "Y"},
        {"serial printer", "[Print]\nUse=y\nGubun=0\nName=COM5\nBaudRate=5\nPrintType=y\nPrintOrder=Y\n", 0, "COM5", 5,
         "y", "Y", "Y"},
        {"serial printer, defaults", "[Print]\nUse=y\n", 0, "COM1", 3, "n", "N", "Y"},
        {"speed not a number", "[Print]\nUse=y\nBaudRate=빠름\n", 0, "COM1", 3, "n", "N", "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so no value read for the case before can pass for this one's.
        StartupSettings s;
        readStartupSettings(file(QString::fromUtf8(c.file)), s);
        EXPECT_EQ(s.printerKind, c.kind);
        EXPECT_EQ(s.printerPort, QString::fromUtf8(c.port));
        EXPECT_EQ(s.printerBaudIndex, c.baud);
        EXPECT_EQ(s.printType, QString::fromUtf8(c.type));
        EXPECT_EQ(s.printOrder, QString::fromUtf8(c.order));
        EXPECT_EQ(s.printStore, QStringLiteral("N"));
        EXPECT_EQ(s.printCook, QStringLiteral("N"));
        EXPECT_EQ(s.printNoList, QString::fromUtf8(c.noList));
        EXPECT_EQ(s.printAuto, (std::array<QString, 4>{"N", "N", "N", "N"}));
    }
}

// With no keys in the section the user's level picks the defaults: "20" and "22" get the first
// five sounds, the eighth and the fifth popup, while "10" gets just the first and eighth sounds
// and no popup.
TEST_F(LocalSettings, EmptyAlarmSectionHearsByTheUsersLevel) {
    struct Case {
        const char* level;
        const char* use;   // USE1 .. USE8
        const char* popup; // POPUP1 .. POPUP7
    } const cases[] = {{"20", "YYYYYNNY", "NNNNYNN"}, {"22", "YYYYYNNY", "NNNNYNN"}, {"10", "YNNNNNNY", "NNNNNNN"}};
    const IniFile ini = file(QStringLiteral("[ALARM]\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StartupSettings s;
        readAlarmSettings(ini, QString::fromLatin1(c.level), s);
        // The flags are joined into one string so that a single comparison covers them all and a
        // failure shows the whole pattern.
        QString use, popup;
        for (const QString& v : s.alarmUse)
            use += v;
        for (const QString& v : s.alarmPopup)
            popup += v;
        EXPECT_EQ(use, QString::fromLatin1(c.use));
        EXPECT_EQ(popup, QString::fromLatin1(c.popup));
        // The kind letters do not depend on the level: each of the six texts defaults to "YYYY".
        EXPECT_EQ(s.alarmUseOrder, (std::array<QString, 6>{"YYYY", "YYYY", "YYYY", "YYYY", "YYYY", "YYYY"}));
        EXPECT_EQ(s.alarmPopupOrder, s.alarmUseOrder);
    }
}

// The board sounds a new order by the kind letters the file holds: a short text leaves the
// kinds it does not name silent (the settings window shows it as "YYYY").
TEST_F(LocalSettings, ShortKindStringSoundsOnlyTheKindsItNames) {
    StartupSettings s;
    readAlarmSettings(file(QStringLiteral("[ALARM]\nUSE_ORDER1=YY\n")), QStringLiteral("10"), s);
    EXPECT_EQ(s.alarmUseOrder[0], QStringLiteral("YY"));
    for (int kind = 1; kind <= 4; ++kind) {
        // Cleared for each kind, or the true left by kind 1 would hide a silent kind 3.
        std::array<bool, 7> sounds{};
        BoardFillEvents events(s, QStringLiteral("desk1"), true, sounds);
        // 96 empty columns, of which just the ones set below carry a value; the events read the
        // row by column number.
        QStringList row(96);
        row[0] = QStringLiteral("9000001");
        row[1] = QString::number(kind);
        row[4] = QStringLiteral("1");
        row[23] = row[26] = QStringLiteral("other");
        row[91] = QStringLiteral("N");
        row[92] = QStringLiteral("0");
        events.rowFilled(row, true, -1);
        // The letter at position kind - 1 decides. "YY" has letters for kinds 1 and 2; kinds 3 and
        // 4 lie past its end and must stay silent, not fall back to "Y".
        EXPECT_EQ(sounds[0], kind <= 2) << kind;
    }
}

// Menus are split at the commas, and provinces are the key names of [LocalMap]. The box type in
// the file counts for level "21" but not for "10" or "30", which get "1", while port and speed are
// taken at every level.
TEST_F(LocalSettings, MenusProvincesAndTheCallerIdBox) {
    const IniFile ini = file(QStringLiteral("[MENU]\nOK=한식,중식,분식\nNO=양식\n"
                                            "[LocalMap]\n부산=0\n서울=1\n제주=2\n"
                                            "[CID]\nCID_TYPE=2\nCID_COM_PORT=COM4\nCID_COM_BAUDRATE=9600\n"));
    StartupSettings s;
    readStartupSettings(ini, s);
    EXPECT_EQ(g_MenuOkList, (QStringList{"한식", "중식", "분식"}));
    EXPECT_EQ(g_MenuNoList, QStringList{"양식"});
    EXPECT_EQ(regionProvinceList(&ini, QStringLiteral("0")), (QStringList{"부산", "서울", "제주"}));

    struct Case {
        const char* level;
        const char* type;
    } const cases[] = {{"21", "2"}, {"10", "1"}, {"30", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        readAlarmSettings(ini, QString::fromLatin1(c.level), s);
        EXPECT_EQ(g_CidDeviceType, QString::fromLatin1(c.type));
        EXPECT_EQ(g_CidComPort, QStringLiteral("COM4"));
        EXPECT_EQ(g_CidComBaud, 9600);
    }
    // Without a [CID] section the globals must go back to their defaults rather than keep COM4 and
    // 9600 from the calls above.
    readAlarmSettings(file(QStringLiteral("[MENU]\nOK=\n")), QStringLiteral("20"), s);
    EXPECT_EQ(g_CidDeviceType, QStringLiteral("1"));
    EXPECT_TRUE(g_CidComPort.isEmpty());
    EXPECT_EQ(g_CidComBaud, 19200);
    // This file's empty OK= does not clear the list of three: readAlarmSettings leaves the menus
    // alone, and only readStartupSettings filled them.
    EXPECT_TRUE(g_MenuOkList.size() == 3);
}

} // namespace
