// The settings window's general page: the printer, the alarm rows, the map areas, the manual
// order window's service kind and the goods picture size.
#include "devices/tfrm_set.h"

#include "core/files/daily_log.h"
#include "core/master/map_updater.h"
#include "core/session/hosts.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/ui/dialog_seams.h"
#include "core/ui/settings_board_host.h"
#include "core/ui/tfrm_progress.h"
#include "devices/local_settings_save.h"
#include "devices/store_card_alarm.h"
#include "platform/program_launcher.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const QString kSaved = QStringLiteral("저장하였습니다.");
constexpr qint32 kPrinterOnColour = 0x0000FF00;  // clLime
constexpr qint32 kPrinterOffColour = 0x00414141;
constexpr int kPrinterPanel = 5;
// A position in the speed list cxComboBox2, not a rate; radCPortClick selects it as the default.
constexpr int kSpeed9600 = 1;
// Where the 주문->배달 box of a sound-kind group goes once the 퀵 box is hidden.
constexpr int kQuickBoxLeft = 104;

// Widget names carry two-digit numbers: area 3 becomes "03" and finds chkArea03 or btnMapDown03.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

void Tfrm_SET::connectGeneralPage() {
    // The clicked signal does not come from setChecked, so loadPrinter and printerGroupEnable can
    // set the check boxes and radCPort without running the click handlers.
    connect(cxCheckBox1, &QCheckBox::clicked, this, [this] { cxCheckBox1Click(); });
    connect(radCPort, &QRadioButton::clicked, this, [this] {
        // Chosen again it stays chosen, as a radio button does.
        radCPort->setChecked(true);
        radCPortClick();
    });
    // Unlike clicked, toggled also follows setChecked, so the choice loadPrinter makes between
    // radPrintAuto and radPrintHand enables or disables the triggers too. It is emitted on a
    // change of state, not when the same state is set again.
    connect(radPrintAuto, &QRadioButton::toggled, this, [this](bool on) {
        for (QCheckBox* trigger : {chkPrintAuto01, chkPrintAuto02, chkPrintAuto03})
            trigger->setEnabled(on);
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    for (int row = 1; row <= kAlarmRows; ++row) {
        connect(named<QCheckBox>(QStringLiteral("chkPlay%1").arg(row)), &QCheckBox::toggled, this,
                [this, row](bool on) { proc_AlarmRowEnable(row, kSound, on); });
        // For rows above kKindRows proc_AlarmRowEnable has nothing to switch in popup mode, so no
        // connection is made for them.
        if (row <= kKindRows)
            connect(named<QCheckBox>(QStringLiteral("chkPopup%1").arg(row)), &QCheckBox::toggled, this,
                    [this, row](bool on) { proc_AlarmRowEnable(row, kPopup, on); });
        connect(named<QPushButton>(QStringLiteral("btnFolder%1").arg(row)), &QPushButton::clicked, this,
                [this, row] { btnFolderClick(row); });
        connect(named<QPushButton>(QStringLiteral("btnSamplePlay%1").arg(row)), &QPushButton::clicked, this,
                [this, row] { btnSamplePlayClick(row); });
    }
    connect(btnAlarm, &QPushButton::clicked, this, [this] { btnAlarmClick(); });
    for (int area = 1; area <= kMapAreaCount; ++area) {
        // The handler gets the button itself because its tooltip carries the marker file name that
        // btnMapDown01Click needs.
        auto* button = named<QPushButton>(QStringLiteral("btnMapDown") + two(area));
        connect(button, &QPushButton::clicked, this, [this, button] { btnMapDown01Click(button); });
    }
    connect(btnArea, &QPushButton::clicked, this, [this] { btnAreaClick(); });
    connect(btnNoAutomation, &QPushButton::clicked, this, [this] { btnNoAutomationClick(); });
    connect(ButtonImageSave, &QPushButton::clicked, this, [this] { ButtonImageSaveClick(); });
}

// Store users lose the third kind box, for sound and popup alike, and the fourth sound box moves
// to kQuickBoxLeft. The early return leaves the kind boxes of other users as built and does not
// undo a store layout applied before; radQuick and the two card boxes are set both ways.
void Tfrm_SET::applyStoreLayout() {
    const bool store = g_UserInfo.storeUser();
    radQuick->setVisible(!store);
    chkStCardOk->setVisible(store);
    chkStCardCancel->setVisible(store);
    if (!store)
        return;
    for (int row = 1; row <= kKindRows; ++row) {
        const auto sound = kindBoxes(row, kSound);
        sound[2]->hide();
        sound[3]->move(kQuickBoxLeft, sound[3]->y());
        kindBoxes(row, kPopup)[2]->hide();
    }
}

// ---- printer

void Tfrm_SET::printerGroupEnable(bool on) {
    grpConnect->setEnabled(on);
    // radCPortClick resets port and speed to their defaults, so it runs just when the connection
    // was not chosen yet, and a port already picked survives. The test has to come before the
    // setChecked below, after which it could no longer tell the two cases apart.
    if (on && !radCPort->isChecked())
        radCPortClick();
    radCPort->setChecked(on);
    cxCheckBox7->setChecked(on);
}

void Tfrm_SET::cxCheckBox1Click() { printerGroupEnable(cxCheckBox1->isChecked()); }

void Tfrm_SET::radCPortClick() {
    // An empty port list gets -1, no selection, as there is no first entry to take.
    cxComboBox1->setCurrentIndex(cxComboBox1->count() > 0 ? 0 : -1);
    cxComboBox2->setCurrentIndex(kSpeed9600);
}

void Tfrm_SET::loadPrinter() {
    const StartupSettings& s = g_StartupSettings;
    cxCheckBox7->setChecked(false);
    radCPort->setChecked(false);
    // A negative kind stands for no printer: both lists go blank, and the return leaves the slip
    // and trigger boxes as they are.
    if (s.printerKind < 0) {
        cxCheckBox1->setChecked(false);
        cxComboBox1->setCurrentIndex(-1);
        cxComboBox2->setCurrentIndex(-1);
        return;
    }
    cxCheckBox1->setChecked(true);
    grpConnect->setEnabled(true);
    if (s.printerKind == 0) {
        radCPort->setChecked(true);
        // findText gives -1 for a saved port that the list does not hold, which shows as no
        // selection, so the port list has to be filled before this runs.
        cxComboBox1->setCurrentIndex(cxComboBox1->findText(s.printerPort));
        cxComboBox2->setCurrentIndex(s.printerBaudIndex < cxComboBox2->count() ? s.printerBaudIndex : -1);
        // This flag is compared with a small "y"; the flags below need a capital one.
        cxCheckBox7->setChecked(s.printType == QLatin1String("y"));
    }
    proc_CheckFromFlag(chkPrintCustom, s.printOrder);
    proc_CheckFromFlag(chkPrintStore, s.printStore);
    proc_CheckFromFlag(chkPrintCook, s.printCook);
    proc_CheckFromFlag(CheckBoxNoGoods, s.printNoList);
    const std::array<QCheckBox*, 3> triggers = {chkPrintAuto01, chkPrintAuto02, chkPrintAuto03};
    // Entry 0 of printAuto is the main switch and entries 1 to 3 are the triggers, hence the i + 1
    // below. With the switch off the triggers show unchecked even where their own flags are "Y".
    const bool automatic = s.printAuto[0] == QLatin1String("Y");
    (automatic ? radPrintAuto : radPrintHand)->setChecked(true);
    for (size_t i = 0; i < triggers.size(); ++i)
        triggers[i]->setChecked(automatic && s.printAuto[i + 1] == QLatin1String("Y"));
}

// Gathers the whole page into a PrintChoice and leaves the checking to savePrintSettings. Either
// refusal returns after its message, so the status colour and the saved notice follow a successful
// save alone. Without a settings file nothing is saved and nothing is shown.
void Tfrm_SET::btnPrintClick() {
    PrintChoice c;
    c.use = cxCheckBox1->isChecked();
    c.cport = radCPort->isChecked();
    c.port = cxComboBox1->currentText();
    c.baudIndex = cxComboBox2->currentIndex();
    c.bixolon = cxCheckBox7->isChecked();
    c.customer = chkPrintCustom->isChecked();
    c.store = chkPrintStore->isChecked();
    c.cook = chkPrintCook->isChecked();
    c.noGoods = CheckBoxNoGoods->isChecked();
    c.autoPrint = radPrintAuto->isChecked();
    c.triggers = {chkPrintAuto01->isChecked(), chkPrintAuto02->isChecked(), chkPrintAuto03->isChecked()};
    if (!g_IniFile)
        return;
    switch (savePrintSettings(*g_IniFile, c, g_StartupSettings)) {
    case PrintSaveResult::NoSlipChosen:
        ShowMessageBox(QStringLiteral("프린터 사용이 선택일 때\r\n고객영수증 출력, 매장영수증 출력, 주방영수증 출력 중\r\n"
                                      "하나는 선택해야 합니다."),
                       kBoxInfo);
        return;
    case PrintSaveResult::NoTriggerChosen:
        ShowMessageBox(QStringLiteral("자동출력 사용일 때\r\n접수시, 수정시, 자체접수시 중\r\n하나는 선택해야 합니다."),
                       kBoxInfo);
        return;
    case PrintSaveResult::Saved:
        break;
    }
    // The colour follows the use flag just saved; with no main window host the step is skipped.
    if (MainWindowHost* main = host<MainWindowHost>())
        main->setStatusColour(kPrinterPanel, c.use ? kPrinterOnColour : kPrinterOffColour);
    ShowMessageBox(kSaved, kBoxInfo);
}

// ---- alarm rows

std::array<QCheckBox*, 4> Tfrm_SET::kindBoxes(int row, AlarmMode mode) const {
    // Row 2, kind 3 of the sound group is CheckBoxAlarm02_3. The zero is part of the prefix, so
    // the scheme holds for rows of one digit, and array place k stands for kind k + 1.
    const QString prefix = mode == kSound ? QStringLiteral("CheckBoxAlarm0") : QStringLiteral("CheckBoxPopup0");
    std::array<QCheckBox*, 4> boxes{};
    for (size_t k = 0; k < boxes.size(); ++k)
        boxes[k] = named<QCheckBox>(prefix + QStringLiteral("%1_%2").arg(row).arg(k + 1));
    return boxes;
}

QString Tfrm_SET::func_KindFlagsText(int row, AlarmMode mode) const {
    std::array<bool, 4> kinds{};
    const auto boxes = kindBoxes(row, mode);
    for (size_t k = 0; k < boxes.size(); ++k)
        kinds[k] = boxes[k]->isChecked();
    // The leading :: reaches the free function; without it the name would find this member, which
    // takes other arguments.
    return ::func_KindFlagsText(kinds);
}

void Tfrm_SET::proc_KindFlagsShow(int row, AlarmMode mode, const QString& flags) {
    const auto kinds = kindFlagsOf(flags);
    const auto boxes = kindBoxes(row, mode);
    for (size_t k = 0; k < boxes.size(); ++k)
        boxes[k]->setChecked(kinds[k]);
}

// Anything but a capital "Y", empty text included, clears the box.
void Tfrm_SET::proc_CheckFromFlag(QCheckBox* box, const QString& flag) { box->setChecked(flag == QLatin1String("Y")); }

// Enables what a row's check governs: in popup mode the four popup kinds, in sound mode the four
// sound kinds plus the file field and its two buttons. Rows above kKindRows are kept away from
// kindBoxes in both modes.
void Tfrm_SET::proc_AlarmRowEnable(int row, AlarmMode mode, bool state) {
    if (mode == kPopup) {
        if (row <= kKindRows)
            for (QCheckBox* box : kindBoxes(row, kPopup))
                box->setEnabled(state);
        return;
    }
    if (row <= kKindRows)
        for (QCheckBox* box : kindBoxes(row, kSound))
            box->setEnabled(state);
    for (const QString& name : {QStringLiteral("edtPlayFile%1"), QStringLiteral("btnFolder%1"),
                                QStringLiteral("btnSamplePlay%1")})
        named<QWidget>(name.arg(row))->setEnabled(state);
}

void Tfrm_SET::loadAlarmRows() {
    const StartupSettings& s = g_StartupSettings;
    for (int row = 1; row <= kAlarmRows; ++row) {
        const size_t i = size_t(row - 1);
        named<QLineEdit>(QStringLiteral("edtPlayFile%1").arg(row))->setText(s.alarmSounds[i]);
        auto* sound = named<QCheckBox>(QStringLiteral("chkPlay%1").arg(row));
        proc_CheckFromFlag(sound, s.alarmUse[i]);
        // Rows 7 and 8 follow their checks from the start as well.
        proc_AlarmRowEnable(row, kSound, sound->isChecked());
        if (row <= kKindRows) {
            proc_KindFlagsShow(row, kSound, s.alarmUseOrder[i]);
            proc_KindFlagsShow(row, kPopup, s.alarmPopupOrder[i]);
        }
        // A row without a popup box gives null here and is passed over. The enabling is called
        // directly because setChecked emits toggled on a change alone: a box that already had the
        // right state would leave its kinds unsettled.
        if (auto* popup = named<QCheckBox>(QStringLiteral("chkPopup%1").arg(row))) {
            proc_CheckFromFlag(popup, s.alarmPopup[i]);
            proc_AlarmRowEnable(row, kPopup, popup->isChecked());
        }
    }
}

void Tfrm_SET::btnFolderClick(int row) {
    auto* file = named<QLineEdit>(QStringLiteral("edtPlayFile%1").arg(row));
    // The filter "wav|*.wav|mp3|*.mp3" in Qt's spelling.
    const QString chosen = ChooseOpenFile(QString(), QString(), QStringLiteral("wav (*.wav);;mp3 (*.mp3)"), this);
    // An empty name means no file was chosen, and the field keeps the one it has.
    if (!chosen.isEmpty())
        file->setText(chosen);
}

void Tfrm_SET::btnSamplePlayClick(int row) {
    QCoreApplication::processEvents();
    // Plays the file now in the field, saved or not, so a choice can be heard before btnAlarmClick
    // stores it.
    if (SettingsBoardHost* board = host<SettingsBoardHost>())
        board->playSample(named<QLineEdit>(QStringLiteral("edtPlayFile%1").arg(row))->text());
}

void Tfrm_SET::btnAlarmClick() {
    std::array<AlarmRow, kAlarmRows> rows;
    // Reads the rows back under the names loadAlarmRows fills: widget numbers start at 1, array
    // places at 0. Where a row has no popup box or no kind boxes, those members of its AlarmRow
    // are not assigned.
    for (int row = 1; row <= kAlarmRows; ++row) {
        AlarmRow& r = rows[size_t(row - 1)];
        r.file = named<QLineEdit>(QStringLiteral("edtPlayFile%1").arg(row))->text();
        r.sound = named<QCheckBox>(QStringLiteral("chkPlay%1").arg(row))->isChecked();
        if (const auto* popup = named<QCheckBox>(QStringLiteral("chkPopup%1").arg(row)))
            r.popup = popup->isChecked();
        if (row > kKindRows)
            continue;
        for (size_t k = 0; k < 4; ++k) {
            r.soundKinds[k] = kindBoxes(row, kSound)[k]->isChecked();
            r.popupKinds[k] = kindBoxes(row, kPopup)[k]->isChecked();
        }
    }
    if (g_IniFile)
        saveAlarmSettings(*g_IniFile, rows, g_StartupSettings);
    // The two card alarms are not part of the alarm rows: they go through proc_StCardAlarmSave as
    // "Y" or "N", and just for store-level users.
    if (isStoreLevel(g_UserInfo.UserType))
        proc_StCardAlarmSave(yn(chkStCardOk->isChecked()), yn(chkStCardCancel->isChecked()));
    ShowMessageBox(kSaved, kBoxInfo);
}

// ---- areas, service kind, goods pictures

void Tfrm_SET::loadAreas() {
    for (int area = 1; area <= kMapAreaCount; ++area)
        named<QCheckBox>(QStringLiteral("chkArea") + two(area))
            ->setChecked(g_MapAreaUse[size_t(area - 1)] == QLatin1String("Y"));
}

void Tfrm_SET::btnAreaClick() {
    std::array<bool, kMapAreaCount> inUse{};
    for (int area = 1; area <= kMapAreaCount; ++area)
        inUse[size_t(area - 1)] = named<QCheckBox>(QStringLiteral("chkArea") + two(area))->isChecked();
    if (g_IniFile)
        saveMapAreas(*g_IniFile, inUse);
    runRegionLoader(this);
    ShowMessageBox(kSaved, kBoxInfo);
}

void Tfrm_SET::btnMapDown01Click(QPushButton* button) {
    // The tooltip is appended straight to g_ProgramPath, so one of the two has to supply the
    // separator. Opening for writing creates an empty file, and an existing marker is not touched.
    // This comes before the updater's start, so the marker is there when it runs.
    QFile marker(g_ProgramPath + button->toolTip());
    if (!marker.exists() && marker.open(QIODevice::WriteOnly))
        marker.close();
    // The updater runs on its own; the window neither waits for it nor changes a key.
    const QString program = g_ProgramPath + mapUpdaterFileName();
    // A failed start goes to the daily log, with no message on the screen.
    if (!StartProgram(program, g_ProgramPath))
        WriteDailyLog(QStringLiteral("btnMapDown01Click: cannot start ") + program);
}

void Tfrm_SET::btnNoAutomationClick() {
    QString kind;
    if (radOrder->isChecked())
        kind = QStringLiteral("1");
    else if (radDelivery->isChecked())
        kind = QStringLiteral("2");
    else if (radQuick->isChecked())
        kind = QStringLiteral("3");
    // With no kind chosen nothing is saved and no notice appears.
    if (kind.isEmpty() || !g_IniFile)
        return;
    saveDefaultServiceKind(*g_IniFile, kind, g_StartupSettings);
    ShowMessageBox(kSaved, kBoxInfo);
}

void Tfrm_SET::ButtonImageSaveClick() {
    if (g_IniFile)
        saveGoodsImageSize(*g_IniFile, RadioOriginalImage->isChecked(), g_StartupSettings);
    ShowMessageBox(kSaved, kBoxInfo);
}
