// The settings window against its settings file: the pages each kind of user sees, every
// group's controls and saves, and the two menu commands of the 설정 drop-down.
#include "app/tfrm_main.h"
#include "core/master/map_updater.h"
#include "core/master/region_data.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/session/user_info.h"
#include "core/text/codepage.h"
#include "core/ui/cid_control_host.h"
#include "core/ui/settings_board_host.h"
#include "demo/device_line.h"
#include "devices/serial_port_list.h"
#include "devices/tfrm_cid01.h"
#include "devices/tfrm_set.h"
#include "orders/board/tfrm_jon03.h"
#include "platform/program_launcher.h"
#include "tests/support/acting_user.h"
#include "tests/support/program_home.h"
#include "tests/support/box_responder.h"
#include "tests/support/dialog_responder.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/recording_sound.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The box most group saves show. The search phrase has a text of its own, and the menu lists are
// saved without a box.
const QString kSaved = QStringLiteral("저장하였습니다.");

// Takes the place of the order board for the settings window, counting menu rebuilds and noting
// the sample files instead of playing them.
class RecordingSettingsBoard : public SettingsBoardHost {
public:
    void rebuildGoodsMenu() override { ++rebuilds; }
    void playSample(const QString& file) override { played.append(file); }
    int rebuilds = 0;
    QStringList played;

private:
    // Declared last, so the fields above exist before the host is registered and are still there
    // when the registration is destroyed.
    HostRegistration<SettingsBoardHost> registration_{this};
};

// The board's place for the caller-ID control.
class ControlPlace : public CidControlHost {
public:
    // The control becomes a child of this widget, so its position and visibility can be judged
    // against the widget without a real board.
    void placeCidControl(QWidget* control) override { control->setParent(&board); }
    QWidget board;

private:
    HostRegistration<CidControlHost> registration_{this};
};

// Runs the real window on a settings file in a temporary folder. What it reaches outside itself,
// such as ports, the updater program, the main window and the board, is replaced by recorders. A
// test usually picks the user, writes the file with startWith, opens the window, works the
// controls and then compares file, copies and boxes.
class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.folder.isValid());
        // The copies are program-wide variables that outlive a test in the same process, so they
        // are set back before each one.
        g_StartupSettings = StartupSettings{};
        g_MapAreaUse.fill(QStringLiteral("N"));
        g_MenuOkList.clear();
        g_MenuNoList.clear();
        // The ports come unsorted and of two kinds, so both the order and the renaming of the
        // lists can be checked.
        setSerialPortEnumerator([] { return QStringList{"/dev/ttyS2", "/dev/ttyS0", "/dev/ttyUSB0"}; });
        // Notes the program instead of running it and reports success.
        setProgramStarter([this](const QString& program, const QString&) {
            started.append(program);
            return true;
        });
        counsellor();
    }
    void TearDown() override {
        // The pointer clears itself when a test has already deleted the window, and deleting null
        // does nothing.
        delete window.data();
        setSerialPortEnumerator(nullptr);
    }
    void counsellor() {
        actAs(UserKind::Counsellor, {.id = "counsel10"});
    }
    void storeUser() {
        actAs(UserKind::Store, {.id = "store20"});
    }
    // The file as the program starts with it: written, then read into the copies.
    void startWith(const QString& text) {
        QFile f(g_IniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString body = text;
        f.write(cp949::encode(body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
        // Closed before reading, so that everything written is in the file when the settings are
        // read from it.
        f.close();
        readStartupSettings(*ini, g_StartupSettings);
        readAlarmSettings(*ini, g_UserInfo.UserType, g_StartupSettings);
    }
    QByteArray fileBytes() const {
        QFile f(g_IniPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString key(const char* section, const char* name) const {
        // The fallback text tells a key that is missing from one that is there with an empty
        // value.
        return ini->ReadString(QString::fromUtf8(section), QString::fromUtf8(name), QStringLiteral("(none)"));
    }
    Tfrm_SET* open() {
        // The pointer is overwritten without freeing the old window; a test that opens a second
        // one deletes the first beforehand.
        window = new Tfrm_SET;
        window->show();
        return window;
    }
    QStringList visiblePages() const {
        QStringList pages;
        for (int i = 0; i < window->cxPageControl1->count(); ++i)
            if (window->cxPageControl1->isTabVisible(i))
                pages.append(window->cxPageControl1->tabText(i));
        return pages;
    }
    QString lastBox() const { return boxes.shown().isEmpty() ? QString() : boxes.shown().last().message; }

    ProgramHome home;
    // Borrowed from home, which keeps ownership. It must stay declared below home, because members
    // are initialised in that order.
    IniFile* const ini = home.ini.get();
    BoxResponder boxes;
    RecordingMainWindow main;
    RecordingSettingsBoard board;
    QStringList started;
    QPointer<Tfrm_SET> window;
};

TEST_F(SettingsWindow, EachKindOfUserSeesItsPages) {
    open();
    // Pages are hidden and not removed, so the indexes of the others stay the same for each kind
    // of user.
    EXPECT_EQ(visiblePages(), (QStringList{"일반설정", "메뉴설정", "고객SMS설정", "지사SMS설정", "화면설정"}));
    EXPECT_FALSE(window->radQuick->isHidden());
    EXPECT_TRUE(window->chkStCardOk->isHidden());
    delete window.data();

    storeUser();
    open();
    EXPECT_EQ(visiblePages(), (QStringList{"일반설정", "고객SMS설정", "가맹점SMS설정", "화면설정", "CID설정"}));
    EXPECT_TRUE(window->radQuick->isHidden());
    EXPECT_FALSE(window->chkStCardOk->isHidden());
    EXPECT_FALSE(window->chkStCardCancel->isHidden());
    EXPECT_EQ(window->cxPageControl1->currentIndex(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("설정"));
    EXPECT_EQ(window->objectName(), QStringLiteral("frm_SET"));
}

TEST_F(SettingsWindow, CreationListsThePortsAndNamesTheProvincesOnce) {
    open();
    for (QComboBox* box : {window->cxComboBox1, window->ComboStCIDPort}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        // ttyS0 and ttyS2 appear under their COM names, and the order is that of the listed names:
        // a slash sorts before a C.
        EXPECT_EQ(items, (QStringList{"/dev/ttyUSB0", "COM1", "COM3"}));
    }
    // Opening the window fills this section, so it already writes to the file before anything is
    // saved.
    EXPECT_EQ(ini->ReadSection(QStringLiteral("LocalMap")).size(), 16);
    EXPECT_EQ(key("LocalMap", "제주"), QStringLiteral("15"));
}

TEST_F(SettingsWindow, RefusedPrinterSavesLeaveFileAndCopiesAndAGoodOneTurnsThePanelGreen) {
    startWith(QStringLiteral("[Print]\nUse=n\nNoList=Y\n"));
    open();
    EXPECT_FALSE(window->cxCheckBox1->isChecked());
    EXPECT_FALSE(window->grpConnect->isEnabled());
    // Switching printing on enables the connection group and fills in a working choice: serial
    // port, the first port listed and 9600.
    window->cxCheckBox1->click();
    EXPECT_TRUE(window->grpConnect->isEnabled());
    EXPECT_TRUE(window->radCPort->isChecked());
    EXPECT_TRUE(window->cxCheckBox7->isChecked());
    EXPECT_EQ(window->cxComboBox1->currentText(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(window->cxComboBox2->currentText(), QStringLiteral("9600"));

    // Taken after the window has opened, because opening adds the province names to the file.
    const QByteArray before = fileBytes();
    // Printing is on but no slip is chosen, which is the first of the two refusals.
    window->btnPrint->click();
    EXPECT_EQ(lastBox(), QStringLiteral("프린터 사용이 선택일 때\r\n고객영수증 출력, 매장영수증 출력, 주방영수증 출력 중\r\n"
                                        "하나는 선택해야 합니다."));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(g_StartupSettings.printerKind, -1) << "a refused save leaves printing off";

    // With a slip chosen the first rule is met, and automatic printing without a trigger brings
    // the second refusal.
    window->chkPrintCustom->click();
    window->radPrintAuto->click();
    EXPECT_TRUE(window->chkPrintAuto01->isEnabled());
    window->btnPrint->click();
    EXPECT_EQ(lastBox(), QStringLiteral("자동출력 사용일 때\r\n접수시, 수정시, 자체접수시 중\r\n하나는 선택해야 합니다."));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(g_StartupSettings.printAuto[0], QStringLiteral("N"));
    // The colour of the status panel is part of a successful save, so neither refusal may have
    // touched it.
    EXPECT_TRUE(main.statusColours.isEmpty());

    window->chkPrintAuto03->click();
    window->cxComboBox1->setCurrentText(QStringLiteral("COM3"));
    window->btnPrint->click();
    EXPECT_EQ(lastBox(), kSaved);
    EXPECT_EQ(g_StartupSettings.printerKind, 0);
    EXPECT_EQ(g_StartupSettings.printerPort, QStringLiteral("COM3"));
    EXPECT_EQ(key("Print", "Name"), QStringLiteral("COM3"));
    // 9600 is the second entry in the speed list, and its position counted from 0 is what gets
    // stored.
    EXPECT_EQ(key("Print", "BaudRate"), QStringLiteral("1"));
    EXPECT_EQ(key("Print", "Auto03"), QStringLiteral("Y"));
    ASSERT_EQ(main.statusColours.size(), 1);
    // Panel 5 turns green when printing is on and goes back to the grey 0x00414141 once a save
    // switches it off.
    EXPECT_EQ(main.statusColours.last(), (QPair<int, qint32>{5, 0x0000FF00}));

    // Switching off clears the connection choices as well; this state is accepted by the save.
    window->cxCheckBox1->click();
    EXPECT_FALSE(window->radCPort->isChecked());
    EXPECT_FALSE(window->cxCheckBox7->isChecked());
    window->btnPrint->click();
    EXPECT_EQ(main.statusColours.last(), (QPair<int, qint32>{5, 0x00414141}));
    EXPECT_EQ(g_StartupSettings.printerKind, -1);
}

TEST_F(SettingsWindow, StoredPrinterShowsOnItsPortAndSpeed) {
    // BaudRate=4 is the fifth speed, 57600. Auto01 is left out on purpose, to show that a missing
    // flag appears as unchecked.
    startWith(QStringLiteral("[Print]\nUse=y\nGubun=0\nName=COM3\nBaudRate=4\nPrintType=y\nPrintCook=Y\n"
                             "Auto=Y\nAuto02=Y\n"));
    open();
    EXPECT_TRUE(window->cxCheckBox1->isChecked());
    EXPECT_TRUE(window->radCPort->isChecked());
    EXPECT_EQ(window->cxComboBox1->currentText(), QStringLiteral("COM3"));
    EXPECT_EQ(window->cxComboBox2->currentText(), QStringLiteral("57600"));
    EXPECT_TRUE(window->cxCheckBox7->isChecked());
    EXPECT_TRUE(window->chkPrintCook->isChecked());
    EXPECT_FALSE(window->chkPrintCustom->isChecked());
    EXPECT_TRUE(window->radPrintAuto->isChecked());
    EXPECT_FALSE(window->chkPrintAuto01->isChecked());
    EXPECT_TRUE(window->chkPrintAuto02->isChecked());
}

// Every key of the rows present: saving what was shown gives the file back, except a flag
// spelled other than "Y", which comes back as "N".
TEST_F(SettingsWindow, AlarmSaveWithoutChangesGivesTheFileBack) {
    QString alarm = QStringLiteral("[ALARM]\n");
    // The fourth key is PLAY004, the others have two digits. The three strings go into one arg()
    // call, which replaces them in a single pass, so a percent sign in the folder path cannot be
    // taken for a marker.
    for (int n = 1; n <= 8; ++n)
        alarm += QStringLiteral("PLAY%1=%2/dll/sound%3.wav\n")
                     .arg(n == 4 ? QStringLiteral("004") : QStringLiteral("0%1").arg(n), home.path(), QString::number(n));
    auto yn = [](bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); };
    // Odd rows are on, and one row has a kind text of its own, so a text saved to the wrong row
    // changes the bytes.
    for (int n = 1; n <= 6; ++n)
        alarm += QStringLiteral("USE%1=%2\nUSE_ORDER%1=%3\n")
                     .arg(QString::number(n), yn(n % 2), n == 2 ? QStringLiteral("YNNY") : QStringLiteral("NYYN"));
    // The one flag in lower case; it reads as off and is therefore the only value expected to
    // change.
    alarm += QStringLiteral("USE7=y\nUSE8=Y\n");
    for (int n = 1; n <= 6; ++n)
        alarm += QStringLiteral("POPUP%1=%2\nPOPUP_ORDER%1=%3\n")
                     .arg(QString::number(n), yn(n == 3), n == 5 ? QStringLiteral("NNNY") : QStringLiteral("YYNN"));
    alarm += QStringLiteral("POPUP7=Y\n");
    startWith(alarm);
    open(); // names the provinces in the file first
    // Taken after opening and before saving, then altered in that one place. The rest, including
    // order and other sections, must match byte for byte.
    const QByteArray expected = fileBytes().replace("USE7=y", "USE7=N");
    window->btnAlarm->click();
    EXPECT_EQ(lastBox(), kSaved);
    EXPECT_EQ(fileBytes(), expected);
    EXPECT_EQ(g_StartupSettings.alarmUse[6], QStringLiteral("N"));
}

TEST_F(SettingsWindow, AlarmRowsFollowTheirChecks) {
    // A kind text of two letters is too short to be used, so all four boxes of the row are
    // expected to be on.
    startWith(QStringLiteral("[ALARM]\nUSE_ORDER1=YY\nUSE1=Y\nUSE7=N\nUSE8=N\nPOPUP3=N\n"));
    open();
    for (QCheckBox* box : window->kindBoxes(1, Tfrm_SET::kSound))
        EXPECT_TRUE(box->isChecked()) << "a short kind text shows as YYYY";
    EXPECT_EQ(window->func_KindFlagsText(1, Tfrm_SET::kSound), QStringLiteral("YYYY"));

    // Each entry names a check box and some of the controls that must be usable exactly while it
    // is on. Rows 7 and 8 have no kind boxes, so only file and buttons are listed for them.
    const struct {
        const char* check;
        QList<QWidget*> dependants;
    } rows[] = {
        {"chkPlay1",
         {window->CheckBoxAlarm01_1, window->CheckBoxAlarm01_4, window->edtPlayFile1, window->btnFolder1,
          window->btnSamplePlay1}},
        {"chkPlay7", {window->edtPlayFile7, window->btnFolder7, window->btnSamplePlay7}},
        {"chkPlay8", {window->edtPlayFile8, window->btnFolder8, window->btnSamplePlay8}},
        {"chkPopup3", {window->CheckBoxPopup03_1, window->CheckBoxPopup03_3}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.check);
        auto* check = window->findChild<QCheckBox*>(QLatin1String(row.check));
        // The first pass looks at the state from the file and the second at the opposite one; the
        // second click brings the box back to where it began.
        for (int click = 0; click < 2; ++click) {
            for (QWidget* dependant : row.dependants)
                EXPECT_EQ(dependant->isEnabled(), check->isChecked()) << dependant->objectName().toStdString();
            check->click();
        }
    }
    // Sound and popup of a row are apart.
    window->chkPopup1->click();
    // After the popup check has changed, the sound boxes of the same row must still follow the
    // sound check alone.
    EXPECT_EQ(window->CheckBoxAlarm01_2->isEnabled(), window->chkPlay1->isChecked());
}

TEST_F(SettingsWindow, StoreUsersHaveNoQuickBoxes) {
    open();
    EXPECT_FALSE(window->CheckBoxAlarm01_3->isHidden());
    // Measured in the counsellor's window, as the position the fourth popup box must keep for a
    // store user.
    const int popupLeft = window->CheckBoxPopup01_4->x();
    // Makes sure that the 104 expected below is a real move and not where the box was already.
    EXPECT_GT(window->CheckBoxAlarm01_4->x(), 104);
    delete window.data();

    storeUser();
    open();
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE(row);
        // Rows count from 1 but the boxes within a row from 0, so index 2 is the third kind.
        EXPECT_TRUE(window->kindBoxes(row, Tfrm_SET::kSound)[2]->isHidden());
        EXPECT_TRUE(window->kindBoxes(row, Tfrm_SET::kPopup)[2]->isHidden());
        // The fourth sound box moves left when the third is hidden, while the fourth popup box
        // stays where it was.
        EXPECT_EQ(window->kindBoxes(row, Tfrm_SET::kSound)[3]->x(), 104);
        EXPECT_EQ(window->kindBoxes(row, Tfrm_SET::kPopup)[3]->x(), popupLeft);
    }
}

TEST_F(SettingsWindow, SoundFileDialogAndSample) {
    startWith(QStringLiteral("[ALARM]\nUSE2=Y\nPLAY02=/old/수정.wav\n"));
    DialogResponder dialogs;
    open();
    // No file has been queued for the dialog yet, so it answers as cancelled and the old path must
    // stay.
    window->btnFolder2->click();
    EXPECT_EQ(window->edtPlayFile2->text(), QStringLiteral("/old/수정.wav")) << "cancelled";
    dialogs.files.append(QStringLiteral("/new/딩동.mp3"));
    window->btnFolder2->click();
    EXPECT_EQ(window->edtPlayFile2->text(), QStringLiteral("/new/딩동.mp3"));
    EXPECT_EQ(dialogs.askedFiles.last(), QStringLiteral("|wav (*.wav);;mp3 (*.mp3)"));
    window->btnSamplePlay2->click();
    // The sample is taken from the text field, so a newly chosen file can be heard before it is
    // saved.
    EXPECT_EQ(board.played, QStringList{"/new/딩동.mp3"});
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// 미리듣기 plays on the board's media player; a file that cannot be read is passed over in silence.
TEST_F(SettingsWindow, SamplesPlayOnTheBoardsMediaPlayer) {
    QFile sample(home.filePath(QStringLiteral("접수.wav")));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    // A few bytes are enough: the file only has to be readable, since the sound is recorded and
    // not played.
    sample.write("RIFF");
    sample.close();
    startWith(QStringLiteral("[ALARM]\nUSE1=Y\nUSE8=Y\nPLAY08=/nowhere/메시지.wav\nPLAY01=") + sample.fileName() +
              QStringLiteral("\n"));
    RecordingSound sound;
    // Created after the fixture's recording board, the real one takes over its role; that is why
    // board.played stays empty below.
    Tfrm_JON03 orderBoard;
    open();
    // The unreadable file comes first, to show that it neither gets played nor keeps the next
    // sample from playing.
    window->btnSamplePlay8->click();
    window->btnSamplePlay1->click();
    EXPECT_EQ(sound.played, QStringList{sample.fileName()});
    EXPECT_TRUE(board.played.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(SettingsWindow, AreaSaveLoadsTheRegionsInUse) {
    QDir(home.path()).mkpath(QStringLiteral("map"));
    // Each file holds one region whose name and code end in the area number, so the loaded table
    // shows which file it came from: area 2 gives 411351032.
    for (int area : {2, 3}) {
        QFile f(regionFilePath(area));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp949::encode(QStringLiteral("경기도│성남시│정자동%1│1│41135103%1\r\n").arg(area)));
    }
    startWith(QStringLiteral("[AREA]\nFILE_USE03=Y\n"));
    open();
    EXPECT_TRUE(window->chkArea03->isChecked());
    EXPECT_FALSE(window->chkArea16->isEnabled());
    EXPECT_FALSE(window->btnMapDown16->isEnabled());
    // Area 3, on from the file, is switched off and area 2 on, so the save has to drop one region
    // set and load another.
    window->chkArea03->click();
    window->chkArea02->click();
    window->btnArea->click();
    EXPECT_EQ(lastBox(), kSaved);
    EXPECT_EQ(key("AREA", "FILE_USE02"), QStringLiteral("Y"));
    EXPECT_EQ(key("AREA", "FILE_USE03"), QStringLiteral("N"));
    // Area 16 cannot be chosen in the window, but its key is still written.
    EXPECT_EQ(key("AREA", "FILE_USE16"), QStringLiteral("N"));
    EXPECT_EQ(mapAreasInUse(), QList<int>{2});
    // The region table is rebuilt by the save itself, without a restart, and holds nothing of area
    // 3.
    EXPECT_EQ(g_AreaTable.areaCode, QStringList{"411351032"});
}

TEST_F(SettingsWindow, MapDownloadLeavesOneMarkerAndStartsTheUpdaterEachTime) {
    open();
    window->btnMapDown05->click();
    QFile marker(home.filePath(QStringLiteral("05_map")));
    ASSERT_TRUE(marker.exists());
    // Text added to the marker would vanish if the second click created the file anew.
    ASSERT_TRUE(marker.open(QIODevice::Append));
    marker.write("kept");
    marker.close();
    window->btnMapDown05->click();
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("kept")) << "the marker is made once";
    // An existing marker does not stop the updater from being started again.
    EXPECT_EQ(started, (QStringList{g_ProgramPath + mapUpdaterFileName(), g_ProgramPath + mapUpdaterFileName()}));
    // Asking for a map does not switch its area on; that remains the job of the area save.
    EXPECT_EQ(key("AREA", "FILE_USE05"), QStringLiteral("(none)"));
}

TEST_F(SettingsWindow, MenuListsMoveBothWaysAndRebuildTheGoodsMenu) {
    // The blank name is dropped when the lists are filled, which leaves two entries.
    g_MenuOkList = {QStringLiteral("한식"), QStringLiteral(" "), QStringLiteral("중식")};
    g_MenuNoList = {QStringLiteral("양식")};
    open();
    ASSERT_EQ(window->listOkMenu->count(), 2);
    window->btnMenuDel->click();
    EXPECT_EQ(window->listNoMenu->count(), 1) << "nothing chosen, nothing moves";
    // Row 1 is 중식, which goes to the end of the other list. Row 0 there is still 양식, and moving it
    // back gives 한식, 양식 on one side and 중식 on the other.
    window->listOkMenu->setCurrentRow(1);
    window->btnMenuDel->click();
    window->listNoMenu->setCurrentRow(0);
    window->btnMenuAdd->click();
    window->btnMenu->click();
    EXPECT_EQ(key("MENU", "OK"), QStringLiteral("한식,양식"));
    EXPECT_EQ(key("MENU", "NO"), QStringLiteral("중식"));
    EXPECT_EQ(g_MenuOkList, (QStringList{"한식", "양식"}));
    EXPECT_EQ(board.rebuilds, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());

    window->listOkMenu->clear();
    window->btnMenu->click();
    // The key is present but empty, and the list in memory must be empty too, not hold one blank
    // name.
    EXPECT_EQ(key("MENU", "OK"), QString());
    EXPECT_TRUE(g_MenuOkList.isEmpty());
}

TEST_F(SettingsWindow, ScreenSizesAndSearchPhrase) {
    open();
    EXPECT_EQ(window->edtWor16Width->value(), 1000);
    window->edtWor16Width->selectAll();
    // The field takes no minus sign, so typing -1500 over the selected text leaves 1500.
    QTest::keyClicks(window->edtWor16Width, QStringLiteral("-1500"));
    // Above the limit, so 2000 is what ends up in the file.
    window->edtWor16Height->setValue(5000);
    window->btnWor16SetClick();
    EXPECT_EQ(lastBox(), kSaved);
    EXPECT_EQ(key("FRMWOR16", "WIDTH"), QStringLiteral("1500"));
    EXPECT_EQ(key("FRMWOR16", "HEIGHT"), QStringLiteral("2000"));
    EXPECT_EQ(g_StartupSettings.wor16Width, 1500);
    // The thousands separator belongs to the display only; the file has plain digits.
    EXPECT_EQ(window->edtWor16Height->text(), QStringLiteral("2,000"));

    window->edtJon31Height->setValue(50);
    window->btnJon31Set->click();
    EXPECT_EQ(key("FRMJON31", "HEIGHT"), QStringLiteral("100"));

    // 24 characters are typed and the first 20 are kept, both in the file and in the copy.
    window->EditAutoDeliverySearch->setText(QStringLiteral("123456789012345678901234"));
    window->ButtonAutoDeliverySearch->click();
    EXPECT_EQ(lastBox(), QStringLiteral("정상적으로 저장되었습니다."));
    EXPECT_EQ(key("JON30", "AUTOSEARCH"), QStringLiteral("12345678901234567890"));
    EXPECT_EQ(g_StartupSettings.jon30AutoSearch, QStringLiteral("12345678901234567890"));
}

TEST_F(SettingsWindow, CallerIdDeviceSaveShowsTheControlOnlyForItsType) {
    storeUser();
    // Declared before the caller-ID form, so there is already a host to place the control on when
    // a save asks for it.
    ControlPlace place;
    auto* cid = new TfrmCID01;
    startWith(QStringLiteral("[CID]\nCID_TYPE=3\nCID_COM_PORT=COM1\nCID_COM_BAUDRATE=38400\n"));
    open();
    EXPECT_TRUE(window->RadioStSeeID->isChecked());
    EXPECT_EQ(window->ComboStCIDPort->currentText(), QStringLiteral("COM1"));
    EXPECT_EQ(window->ComboStCIDBaudrate->currentText(), QStringLiteral("38400"));

    window->RadioStZCall->click();
    // Saving type 5 is what brings the control up; no restart is needed.
    window->ButtonStCID->click();
    EXPECT_EQ(lastBox(), kSaved);
    ASSERT_TRUE(cid->devices.Multicid1);
    // The host widget is never shown, so isVisible() would be false in any case. isVisibleTo()
    // asks whether the control would appear if its parent did.
    EXPECT_TRUE(cid->devices.Multicid1->isVisibleTo(&place.board));
    EXPECT_EQ(cid->devices.Multicid1->y(), 200);
    EXPECT_EQ(g_CidDeviceType, QStringLiteral("5"));

    window->RadioStCallStar->click();
    // Picking this device sets the speed box to 19200 at once, before any save.
    EXPECT_EQ(window->ComboStCIDBaudrate->currentText(), QStringLiteral("19200"));
    window->ComboStCIDPort->setCurrentText(QStringLiteral("COM3"));
    window->ButtonStCID->click();
    // For another type the control is hidden but still exists.
    EXPECT_FALSE(cid->devices.Multicid1->isVisibleTo(&place.board));
    EXPECT_EQ(key("CID", "CID_TYPE"), QStringLiteral("2"));
    EXPECT_EQ(key("CID", "CID_COM_PORT"), QStringLiteral("COM3"));
    EXPECT_EQ(key("CID", "CID_COM_BAUDRATE"), QStringLiteral("19200"));
    EXPECT_EQ(g_CidComPort, QStringLiteral("COM3"));

    // The speed box can be typed into, so the save has to cope with text that is no number and
    // uses 19200.
    window->ComboStCIDBaudrate->setEditText(QStringLiteral("빠름"));
    window->ButtonStCID->click();
    EXPECT_EQ(g_CidComBaud, 19200);
    delete cid;
}

// The demo's printer and caller-ID box sit on pseudo-terminals that the port enumeration
// never reports; a port that is gone shows no choice. Either way, opening the window and
// saving both pages unchanged leaves the stored ports as they were.
TEST_F(SettingsWindow, StoredPortsSurviveAnUnchangedSave) {
    int master = -1;
    int slave = -1;
    QString terminal;
    // Opens a real pseudo-terminal and gives its path, a port that exists although the enumerator
    // set up by the fixture does not name it.
    ASSERT_TRUE(openDeviceLine(0, master, slave, terminal));
    const struct {
        QString port;
        bool offered;
    } cases[] = {{terminal, true}, {QStringLiteral("/dev/velmor-unplugged"), false}};
    storeUser();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port.toStdString());
        // The single arg() call fills both places, so printer and caller-ID box share the port.
        startWith(QStringLiteral("[Print]\nUse=y\nGubun=0\nName=%1\nBaudRate=2\nPrintOrder=Y\n"
                                 "[CID]\nCID_TYPE=2\nCID_COM_PORT=%1\nCID_COM_BAUDRATE=19200\n")
                      .arg(c.port));
        open();
        for (QComboBox* box : {window->cxComboBox1, window->ComboStCIDPort}) {
            EXPECT_EQ(box->findText(c.port) >= 0, c.offered);
            // A port that is gone must show as an empty choice. Showing the first listed port
            // instead would make an unchanged save switch to it.
            EXPECT_EQ(box->currentText(), c.offered ? c.port : QString());
            EXPECT_GE(box->findText(QStringLiteral("COM1")), 0) << "the reported ports stay listed";
        }
        window->btnPrint->click();
        window->ButtonStCID->click();
        EXPECT_EQ(lastBox(), kSaved);
        // Holds for the empty choice as well: the save keeps the stored name and does not write an
        // empty one.
        EXPECT_EQ(key("Print", "Name"), c.port);
        EXPECT_EQ(key("Print", "BaudRate"), QStringLiteral("2"));
        EXPECT_EQ(key("CID", "CID_COM_PORT"), c.port);
        EXPECT_EQ(g_StartupSettings.printerPort, c.port);
        EXPECT_EQ(g_CidComPort, c.port);
        // The next case opens its own window, so this one must be freed inside the loop.
        delete window.data();
    }
    closeDeviceLine(master, slave);
}

// Every group changed and saved, then the file read back as the next start-up reads it.
TEST_F(SettingsWindow, EveryGroupIsReadBackKeyByKey) {
    open();
    window->cxCheckBox1->click();
    window->cxComboBox1->setCurrentText(QStringLiteral("COM1"));
    window->cxComboBox2->setCurrentIndex(5);
    window->chkPrintStore->click();
    window->btnPrint->click();
    // The row must be switched on first, because its kind boxes are disabled until then and
    // click() does nothing on a disabled box.
    window->chkPlay6->click();
    // A row without a stored kind text starts with all four on, so one click on the second gives
    // YNYY.
    window->CheckBoxAlarm06_2->click();
    window->edtPlayFile6->setText(QStringLiteral("/w/대기.wav"));
    window->chkPopup2->click();
    window->btnAlarm->click();
    window->chkArea10->click();
    window->btnArea->click();
    window->radQuick->click();
    window->btnNoAutomation->click();
    window->RadioOriginalImage->click();
    window->ButtonImageSave->click();
    window->edtJon31Width->setValue(640);
    window->btnJon31Set->click();
    // One box for each of the six saves: printer, alarms, areas, service kind, picture size and
    // map size. A refusal would also show a box, so the values below are still needed.
    ASSERT_EQ(boxes.shown().size(), 6);

    // A fresh set, so the values checked on it can only come from the file or from defaults.
    StartupSettings read;
    readStartupSettings(*ini, read);
    readAlarmSettings(*ini, g_UserInfo.UserType, read);
    EXPECT_EQ(read.printerKind, 0);
    EXPECT_EQ(read.printerPort, QStringLiteral("COM1"));
    EXPECT_EQ(read.printerBaudIndex, 5);
    EXPECT_EQ(read.printStore, QStringLiteral("Y"));
    EXPECT_EQ(read.printType, QStringLiteral("y"));
    EXPECT_EQ(read.alarmUse[5], QStringLiteral("Y"));
    EXPECT_EQ(read.alarmUseOrder[5], QStringLiteral("YNYY"));
    EXPECT_EQ(read.alarmSounds[5], QStringLiteral("/w/대기.wav"));
    EXPECT_EQ(read.alarmPopup[1], QStringLiteral("Y"));
    EXPECT_EQ(mapAreasInUse(), QList<int>{10});
    EXPECT_EQ(read.defaultServiceKind, QStringLiteral("3"));
    EXPECT_EQ(read.goodsImageSize, QStringLiteral("BIG"));
    EXPECT_EQ(read.jon31Width, 640);
    // The running program must already use what the next start will read.
    EXPECT_EQ(g_StartupSettings.alarmUseOrder[5], read.alarmUseOrder[5]);
}

// The 설정 drop-down and the codes behind it, on the real main window.
class SettingsMenu : public SettingsWindow {
protected:
    void SetUp() override {
        // The base goes first, because the main window needs the program folder, the reset copies
        // and a user when it is created.
        SettingsWindow::SetUp();
        mainWindow = new Tfrm_Main();
        mainWindow->StartedOnce = true; // no start-up, no login
        mainWindow->show();
    }
    void TearDown() override {
        // The settings window here lives inside the main window and is not held by the fixture's
        // pointer, so it is freed with its parent.
        delete mainWindow;
        SettingsWindow::TearDown();
    }
    QStringList offered() const {
        QMenu* menu = mainWindow->btnMainLocalSet->menu();
        // The menu is never really opened, so the signal is sent by hand to let the entries adjust
        // to the current user.
        emit menu->aboutToShow();
        QStringList items;
        for (QAction* item : menu->actions())
            if (item->isVisible())
                items.append(item->text());
        return items;
    }
    // Finds an entry whether or not it is visible, and gives null when no caption matches.
    QAction* item(const QString& caption) const {
        for (QAction* a : mainWindow->btnMainLocalSet->menu()->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    int settingsWindows() const {
        int n = 0;
        // Counted by type, so other windows in the same area do not disturb the result.
        for (QMdiSubWindow* sub : mainWindow->mdiArea->subWindowList())
            n += qobject_cast<Tfrm_SET*>(sub->widget()) ? 1 : 0;
        return n;
    }

    Tfrm_Main* mainWindow = nullptr;
};

TEST_F(SettingsMenu, CodesSwitchPagesAndLoadTheGeneralPageAgain) {
    ASSERT_TRUE(mainWindow->btnMainLocalSet->menu());
    EXPECT_EQ(offered(), (QStringList{"일반설정", "메뉴설정"}));
    // The code alone opens the window, and directly on the menu page.
    mainWindow->Proc_Menu_Click(QStringLiteral("1202"));
    ASSERT_TRUE(frm_SET);
    EXPECT_EQ(frm_SET->cxPageControl1->currentWidget(), frm_SET->tabSetMenu);

    // Changed only in memory, so the field can show it only if the page is loaded again.
    g_StartupSettings.wor16Width = 1234;
    item(QStringLiteral("일반설정"))->trigger();
    EXPECT_EQ(frm_SET->cxPageControl1->currentIndex(), 0);
    EXPECT_EQ(frm_SET->edtWor16Width->value(), 1234) << "loaded again after the switch";

    // Already on the general page: no second load.
    g_StartupSettings.wor16Width = 1500;
    mainWindow->Proc_Menu_Click(QStringLiteral("1201"));
    // The copy is 1500 by now; the field keeping 1234 proves that no load took place, which would
    // also overwrite unsaved input.
    EXPECT_EQ(frm_SET->edtWor16Width->value(), 1234);
    item(QStringLiteral("메뉴설정"))->trigger();
    EXPECT_EQ(frm_SET->cxPageControl1->currentWidget(), frm_SET->tabSetMenu);
    // The codes and entries reuse the one window and do not open another each time.
    EXPECT_EQ(settingsWindows(), 1);

    // The button itself still opens the window as before.
    mainWindow->btnMainLocalSet->click();
    EXPECT_EQ(settingsWindows(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(SettingsMenu, StoreUsersAreOfferedNoMenuPage) {
    // The user changes after the main window was built, so the entries must be decided when the
    // menu is about to open.
    storeUser();
    EXPECT_EQ(offered(), QStringList{"일반설정"});
    // The code can still arrive without its menu entry. The window then opens, but stays on the
    // general page with the menu page hidden.
    mainWindow->Proc_Menu_Click(QStringLiteral("1202"));
    ASSERT_TRUE(frm_SET);
    EXPECT_EQ(frm_SET->cxPageControl1->currentIndex(), 0);
    EXPECT_FALSE(frm_SET->cxPageControl1->isTabVisible(1));
}

} // namespace
