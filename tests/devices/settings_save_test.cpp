// What the settings window's groups write: the keys in their order, the program-wide copies
// beside them, and the refusals that must leave both alone.
#include "core/master/map_updater.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "core/text/codepage.h"
#include "devices/local_settings_save.h"
#include "platform/serial_port_name.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Works on a settings file in a temporary folder, without a window. The checks go to the file's
// bytes and lines as well as to the copies in memory, because a save has to keep both in step.
class SettingsSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ini = std::make_unique<IniFile>(path());
    }
    QString path() const { return dir.filePath(QStringLiteral("Velmor_env_Store.ini")); }
    // Turns line feeds into CRLF and encodes as CP949, the form that section() decodes and splits
    // again, so the texts in the tests can use plain \n and Korean names.
    void write(const QString& text) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // replace() changes the string in place, so it needs a copy of the const argument.
        QString body = text;
        f.write(cp949::encode(body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    }
    QByteArray bytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The "key=value" lines of one section, in file order.
    QStringList section(const QString& name) const {
        QStringList lines;
        bool inside = false;
        for (const QString& line : cp949::decode(bytes()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // Every header line sets the flag anew, so collecting stops at the next section. The
            // header must match whole: asking for "Print" does not pick up a longer name that
            // begins the same way.
            if (line.startsWith(QLatin1Char('[')))
                inside = line == QLatin1Char('[') + name + QLatin1Char(']');
            else if (inside)
                lines.append(line);
        }
        return lines;
    }

    QTemporaryDir dir;
    std::unique_ptr<IniFile> ini;
};

// A choice that savePrintSettings accepts: printing on, one slip chosen and, because automatic
// printing is on, one trigger set. Tests spoil a single field of it to get a refusal.
PrintChoice serialPrinter() {
    PrintChoice c;
    c.use = true;
    c.cport = true;
    c.port = QStringLiteral("COM3");
    // A position in the list of speeds, not a speed; the file gets BaudRate=2.
    c.baudIndex = 2;
    c.bixolon = true;
    c.customer = true;
    c.noGoods = true;
    c.autoPrint = true;
    // The three entries become Auto01 to Auto03, here N, Y, N.
    c.triggers = {false, true, false};
    return c;
}

// A refused save says so and nothing else happens: printing is not switched on or off for
// the rest of the run, and the file stays as it was.
TEST_F(SettingsSave, RefusedPrinterSaveChangesNeitherFileNorCopies) {
    write(QStringLiteral("[Print]\nUse=n\nAuto=N\n"));
    // Each bad choice differs from the good one in one respect only, so the result names the rule
    // that was broken.
    PrintChoice noSlip = serialPrinter();
    noSlip.customer = false;
    PrintChoice noTrigger = serialPrinter();
    noTrigger.triggers = {false, false, false};
    const struct {
        const char* name;
        PrintChoice choice;
        PrintSaveResult result;
    } cases[] = {{"no slip chosen", noSlip, PrintSaveResult::NoSlipChosen},
                 {"automatic without a trigger", noTrigger, PrintSaveResult::NoTriggerChosen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a change made by the first could not hide in the second.
        const QByteArray before = bytes();
        StartupSettings s;
        readStartupSettings(*ini, s);
        // A second set of the values just read; the save gets s and could alter it, while this one
        // stays as the reference.
        const StartupSettings copies = s;
        EXPECT_EQ(savePrintSettings(*ini, c.choice, s), c.result);
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(s.printerKind, copies.printerKind);
        EXPECT_EQ(s.printAuto, copies.printAuto);
        EXPECT_EQ(s.printerPort, copies.printerPort);
    }
}

TEST_F(SettingsSave, PrinterSaveWritesItsKeysInOrderAndTheStartUpReadsThemBack) {
    StartupSettings s;
    ASSERT_EQ(savePrintSettings(*ini, serialPrinter(), s), PrintSaveResult::Saved);
    // The whole section is compared as a list, so a changed order, an extra key or a missing one
    // fails too. Use and PrintType are written in lower case and the other flags in upper case.
    EXPECT_EQ(section(QStringLiteral("Print")),
              (QStringList{"Use=y", "Gubun=0", "Name=COM3", "PrintType=y", "BaudRate=2", "PrintOrder=Y",
                           "PrintStore=N", "PrintCook=N", "NoList=Y", "Auto=Y", "Auto01=N", "Auto02=Y", "Auto03=N"}));
    StartupSettings read;
    readStartupSettings(*ini, read);
    // The copies updated by the save and those read back from the file must agree, or the program
    // would behave differently after a restart.
    for (const StartupSettings* copy : {&s, &read}) {
        EXPECT_EQ(copy->printerKind, 0);
        EXPECT_EQ(copy->printerPort, QStringLiteral("COM3"));
        EXPECT_EQ(copy->printerBaudIndex, 2);
        EXPECT_EQ(copy->printType, QStringLiteral("y"));
        EXPECT_EQ(copy->printOrder, QStringLiteral("Y"));
        // The first entry is Auto itself and the other three are the triggers, so trigger n sits
        // at index n.
        EXPECT_EQ(copy->printAuto, (std::array<QString, 4>{"Y", "N", "Y", "N"}));
    }

    // Printing off: the port and speed keep their copies, and printing stops at once.
    PrintChoice off;
    off.noGoods = true;
    ASSERT_EQ(savePrintSettings(*ini, off, s), PrintSaveResult::Saved);
    // -1 stands for no printer in use; a serial printer has kind 0.
    EXPECT_EQ(s.printerKind, -1);
    EXPECT_EQ(ini->ReadString(QStringLiteral("Print"), QStringLiteral("Use"), QString()), QStringLiteral("n"));
    // The second choice names no port and no speed, yet the keys of the first save must survive,
    // so that printing can be switched on again with them.
    EXPECT_EQ(ini->ReadString(QStringLiteral("Print"), QStringLiteral("Name"), QString()), QStringLiteral("COM3"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("Print"), QStringLiteral("BaudRate"), QString()), QStringLiteral("2"));
}

TEST_F(SettingsSave, KindFlagsTexts) {
    // The text holds one letter for each of four kinds. Fewer than four letters, even none, count
    // as all on, so "YY" does not mean two on and two off. Only a capital Y is on: "yYNY" gives
    // off, on, off, on.
    const struct {
        const char* stored;
        std::array<bool, 4> shown;
    } cases[] = {{"YNYN", {true, false, true, false}},
                 {"YY", {true, true, true, true}},
                 {"", {true, true, true, true}},
                 {"yYNY", {false, true, false, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(kindFlagsOf(QString::fromLatin1(c.stored)), c.shown);
    }
    EXPECT_EQ(func_KindFlagsText({true, false, false, true}), QStringLiteral("YNNY"));
}

TEST_F(SettingsSave, AlarmSaveWritesTheRowsInTheirOrderWithTheCopies) {
    // The rows are filled by patterns that differ from row to row, so a value that lands in a
    // neighbour's key is noticed.
    std::array<AlarmRow, 8> rows;
    for (int i = 0; i < 8; ++i) {
        rows[size_t(i)].file = QStringLiteral("/s/%1.wav").arg(i + 1);
        // Indexes 0, 2, 4 and 6 are on, which gives USE1=Y, USE2=N and so on up to USE8=N.
        rows[size_t(i)].sound = i % 2 == 0;
        rows[size_t(i)].popup = i == 6;
        // Only the first row has its second kind on: it becomes YYNY and the others YNNY.
        rows[size_t(i)].soundKinds = {true, i == 0, false, true};
        // Only the sixth row has its fourth kind on, so its text is NNYY where the others have
        // NNYN.
        rows[size_t(i)].popupKinds = {false, false, true, i == 5};
    }
    StartupSettings s;
    saveAlarmSettings(*ini, rows, s);
    QStringList keys;
    // Only the keys are compared here; the values are checked further down through the copies.
    for (const QString& line : section(QStringLiteral("ALARM")))
        keys.append(line.section(QLatin1Char('='), 0, 0));
    // The fourth key really has three digits, PLAY004. Writer and reader must both keep that
    // spelling, or the stored sound of that row is lost.
    QStringList expected{"PLAY01", "PLAY02", "PLAY03", "PLAY004", "PLAY05", "PLAY06", "PLAY07", "PLAY08"};
    // Rows 1 to 6 have a kind text beside each flag. Rows 7 and 8 have a sound flag alone, and of
    // these two only row 7 has a popup flag.
    for (int n = 1; n <= 6; ++n)
        expected << QStringLiteral("USE%1").arg(n) << QStringLiteral("USE_ORDER%1").arg(n);
    expected << "USE7" << "USE8";
    for (int n = 1; n <= 6; ++n)
        expected << QStringLiteral("POPUP%1").arg(n) << QStringLiteral("POPUP_ORDER%1").arg(n);
    expected << "POPUP7";
    EXPECT_EQ(keys, expected);

    StartupSettings read;
    readStartupSettings(*ini, read);
    // The alarms take a reading of their own, with a user type as argument; readStartupSettings
    // alone does not complete the copies compared below.
    readAlarmSettings(*ini, QStringLiteral("10"), read);
    for (const StartupSettings* copy : {&s, &read}) {
        EXPECT_EQ(copy->alarmSounds[3], QStringLiteral("/s/4.wav"));
        EXPECT_EQ(copy->alarmUse, (std::array<QString, 8>{"Y", "N", "Y", "N", "Y", "N", "Y", "N"}));
        EXPECT_EQ(copy->alarmMessageUse, QStringLiteral("N"));
        EXPECT_EQ(copy->alarmUseOrder[0], QStringLiteral("YYNY"));
        EXPECT_EQ(copy->alarmUseOrder[1], QStringLiteral("YNNY"));
        EXPECT_EQ(copy->alarmPopup[6], QStringLiteral("Y"));
        EXPECT_EQ(copy->alarmPopupOrder[5], QStringLiteral("NNYY"));
    }
}

TEST_F(SettingsSave, MenuListsAreJoinedWithoutATrailingComma) {
    saveMenuLists(*ini, {QStringLiteral("한식"), QStringLiteral("중식")}, {});
    // An empty list still writes its key, with nothing after the equals sign.
    EXPECT_EQ(section(QStringLiteral("MENU")), (QStringList{"OK=한식,중식", "NO="}));
    EXPECT_EQ(g_MenuOkList, (QStringList{"한식", "중식"}));
    EXPECT_TRUE(g_MenuNoList.isEmpty());
    StartupSettings s;
    readStartupSettings(*ini, s);
    // Reading must not turn the empty NO value into a list with one empty name, which is what a
    // plain split of an empty string gives.
    EXPECT_EQ(g_MenuOkList, (QStringList{"한식", "중식"}));
    EXPECT_TRUE(g_MenuNoList.isEmpty());
}

TEST_F(SettingsSave, ScreenSizesPhraseAndCallerIdBox) {
    StartupSettings s;
    // Sizes are held between 100 and 2000, both ends included: 50 is raised to 100, 2500 is cut to
    // 2000, and 1234 passes unchanged.
    const struct {
        int given, kept;
    } sizes[] = {{50, 100}, {100, 100}, {1234, 1234}, {2000, 2000}, {2500, 2000}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.given);
        saveMapViewSize(*ini, MapView::StartArrival, c.given, c.given, s);
        // The width is checked in the copy and the height in the file, so one pass covers both
        // targets of the save.
        EXPECT_EQ(s.jon31Width, c.kept);
        EXPECT_EQ(ini->ReadInteger(QStringLiteral("FRMJON31"), QStringLiteral("HEIGHT"), 0), c.kept);
    }
    saveMapViewSize(*ini, MapView::Riders, 800, 600, s);
    // Each map view has a section of its own; this one is not touched by the loop above.
    EXPECT_EQ(section(QStringLiteral("FRMWOR16")), (QStringList{"WIDTH=800", "HEIGHT=600"}));
    EXPECT_EQ(s.wor16Height, 600);

    // The phrase has 22 characters and 20 are kept, so the last two syllables drop off. The limit
    // counts characters, not CP949 bytes, of which Hangul takes two each.
    saveAutoSearch(*ini, QStringLiteral("가나다라마바사아자차카타파하가나다라마바사아"), s);
    EXPECT_EQ(s.jon30AutoSearch, QStringLiteral("가나다라마바사아자차카타파하가나다라마바"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("JON30"), QStringLiteral("AUTOSEARCH"), QString()), s.jon30AutoSearch);

    // A speed that is no number, or no text at all, falls back to 19200. The number goes to the
    // file as well, so the unreadable text is not stored.
    for (const auto& [text, baud] : {std::pair{"9600", 9600}, {"빠름", 19200}, {"", 19200}}) {
        SCOPED_TRACE(text);
        saveCidSettings(*ini, QStringLiteral("3"), QStringLiteral("COM2"), QString::fromUtf8(text));
        EXPECT_EQ(g_CidComBaud, baud);
        // The loop saves three times into one file; three lines in the section show that keys are
        // replaced and not added again.
        EXPECT_EQ(section(QStringLiteral("CID")),
                  (QStringList{"CID_TYPE=3", "CID_COM_PORT=COM2", QStringLiteral("CID_COM_BAUDRATE=%1").arg(baud)}));
    }
    EXPECT_EQ(g_CidDeviceType, QStringLiteral("3"));
    EXPECT_EQ(g_CidComPort, QStringLiteral("COM2"));
}

TEST_F(SettingsSave, ServiceKindPictureSizeAndAreasActAtOnce) {
    StartupSettings s;
    saveDefaultServiceKind(*ini, QStringLiteral("1"), s);
    saveGoodsImageSize(*ini, true, s);
    EXPECT_EQ(g_DefaultServiceKind, QStringLiteral("1"));
    EXPECT_EQ(g_GoodsImageSize, QStringLiteral("BIG"));
    std::array<bool, 16> areas{};
    // Index 0 is area 1 and index 9 is area 10; the list of areas in use counts from one.
    areas[0] = areas[9] = true;
    saveMapAreas(*ini, areas);
    EXPECT_EQ(mapAreasInUse(), (QList<int>{1, 10}));
    // Filled from the file alone, so it shows that the choices last beyond the copies changed by
    // the saves.
    StartupSettings read;
    readStartupSettings(*ini, read);
    EXPECT_EQ(read.defaultServiceKind, QStringLiteral("1"));
    EXPECT_EQ(read.goodsImageSize, QStringLiteral("BIG"));
    EXPECT_EQ(mapAreasInUse(), (QList<int>{1, 10}));
    EXPECT_EQ(section(QStringLiteral("AREA")).value(9), QStringLiteral("FILE_USE10=Y"));
    // Areas that are off are written too, as N, so there is a line for each of the 16.
    EXPECT_EQ(section(QStringLiteral("AREA")).size(), 16);
}

TEST_F(SettingsSave, LocalMapIsWrittenOnlyWhenEmpty) {
    fillLocalMapWhenEmpty(*ini);
    const QStringList written = section(QStringLiteral("LocalMap"));
    ASSERT_EQ(written.size(), 16);
    // Each province is written with its position, counted from 0, which makes the last of the
    // sixteen 15.
    EXPECT_EQ(written.first(), QStringLiteral("서울=0"));
    EXPECT_EQ(written.value(9), QStringLiteral("부산=9"));
    EXPECT_EQ(written.last(), QStringLiteral("제주=15"));

    // One entry, with a number other than the default 9, is enough to count as filled. Comparing
    // bytes shows that it is neither corrected nor joined by the missing provinces.
    write(QStringLiteral("[LocalMap]\n부산=0\n"));
    const QByteArray before = bytes();
    fillLocalMapWhenEmpty(*ini);
    EXPECT_EQ(bytes(), before);
}

TEST(SerialPortListName, SerialPortsAreListedAsTheSettingsFileNamesThem) {
    // ttyS devices count from 0 and COM names from 1, so ttyS11 is listed as COM12. A path without
    // a number after ttyS, or of another kind of device, keeps its own name.
    const struct {
        const char* path;
        const char* listed;
    } cases[] = {{"/dev/ttyS0", "COM1"}, {"/dev/ttyS2", "COM3"}, {"/dev/ttyS11", "COM12"},
                 {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"/dev/ttySx", "/dev/ttySx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString listed = serialPortListName(QString::fromLatin1(c.path));
        EXPECT_EQ(listed, QString::fromLatin1(c.listed));
        // The way back must give the same device, since the listed name is what the settings file
        // stores.
        EXPECT_EQ(serialDevicePath(listed), QString::fromLatin1(c.path));
    }
}

} // namespace
