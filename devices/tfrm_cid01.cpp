/*
 * Fills the caller-ID dialog from the ini file, the global copies or the user's record, and starts
 * the connection from its fields. showSettings, proc_CidDialogShow and btnMainCidConnClick are the
 * ways in; btnSvrConnClick then hands device types other than "1" to devices and sends type "1"
 * through connectServer. After a successful server connection the settings are stored in both the
 * ini file and the globals. g_CidExtension decides whether stored values are shown at all, so the
 * fields stay empty until it is set.
 */
#include "devices/tfrm_cid01.h"

#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/ui/window_place.h"

// A QPointer, so it turns null by itself once the dialog is destroyed.
QPointer<TfrmCID01> frmCID01;

namespace {

const QString kSection = QStringLiteral("CID_COMM");
const QString kNoExtension = QStringLiteral("내선번호 확인해 주세요");
const QString kNoAddress = QStringLiteral("CID IP를 확인해 주세요");
const QString kConnectProblem = QStringLiteral("서버접속 중 문제가 발생했습니다\r\nCID_IP를 확인하세요");
constexpr int kExtensionWidth = 5;
constexpr int kHostWidth = 15;

QString iniText(const QString& key, const QString& fallback) {
    return g_IniFile ? g_IniFile->ReadString(kSection, key, fallback) : fallback;
}

void writeIni(const QString& key, const QString& value) {
    if (g_IniFile)
        g_IniFile->WriteString(kSection, key, value);
}

QString yesNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

// Text that is not a number counts as 0, the entry whose address is typed in by hand.
int storedServerIndex() {
    bool ok = false;
    const int index = iniText(QStringLiteral("CID_SERVER_INDEX"), QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? index : 0;
}

} // namespace

TfrmCID01::TfrmCID01(QWidget* owner, CidLink* link)
    : ToolWindow<QDialog>(owner), devices(callerIdLinkOr(link)), link_(callerIdLinkOr(link)) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(lbTitle);
    connect(ComboCidServer, &QComboBox::currentIndexChanged, this, [this] { cboBrNamePropertiesChange(); });
    connect(rchkCidServerAuto, &QCheckBox::clicked, this, [this] { rchkCidServerAutoClick(); });
    connect(btnSvrConn, &QPushButton::clicked, this, [this] { btnSvrConnClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    frmCID01 = this;
}

QString TfrmCID01::presetAddress(int serverIndex) {
    switch (serverIndex) {
    case 1:
        return QStringLiteral(VELMOR_CID_SERVER1_HOST);
    case 2:
        return QStringLiteral(VELMOR_CID_SERVER2_HOST);
    default:
        return QString();
    }
}

// The address goes in before the server is chosen: a change to index 1 or 2 fires the combo's
// signal, which replaces the address with the preset. An index out of range leaves the choice as
// it was.
void TfrmCID01::showSettings(const QString& extension, const QString& address, int serverIndex) {
    ed_Number->setText(extension);
    ed_CID_Ip->setText(address);
    if (serverIndex >= 0 && serverIndex < ComboCidServer->count())
        ComboCidServer->setCurrentIndex(serverIndex);
    show();
}

void TfrmCID01::setServerIndex(int index) {
    if (index < 0 || index >= ComboCidServer->count())
        index = 0;
    // currentIndexChanged fires only on a real change, so the signal is blocked and the handler
    // called directly. It then runs exactly once, even when the index stays the same.
    const QSignalBlocker quiet(ComboCidServer);
    ComboCidServer->setCurrentIndex(index);
    cboBrNamePropertiesChange();
}

void TfrmCID01::fillStored(bool withServerAuto) {
    if (g_CidExtension.isEmpty()) {
        ed_Number->clear();
        ed_CID_Ip->clear();
        rchk_Use->setChecked(false);
        return;
    }
    ed_Number->setText(g_CidExtension);
    ed_CID_Ip->setText(iniText(QStringLiteral("CID_IP"), QString()));
    // Must follow the address line above: server 1 or 2 overwrites the stored address with its
    // preset, while 0 keeps it.
    setServerIndex(storedServerIndex());
    rchk_Use->setChecked(iniText(QStringLiteral("CID_AUTO"), QStringLiteral("Y")) == QLatin1String("Y"));
    if (withServerAuto)
        rchkCidServerAuto->setChecked(iniText(QStringLiteral("CIDSERVERIPFIND"), QStringLiteral("N")) ==
                                      QLatin1String("Y"));
}

void TfrmCID01::proc_CidDialogShow() {
    fillStored(true);
    // Comes after fillStored so that a store user's own host and port win over the stored values
    // and over a preset.
    if (g_UserInfo.storeUser()) {
        ed_CID_Ip->setText(g_UserInfo.CidHost);
        ed_Number->setText(g_UserInfo.CidPort);
    }
    show();
}

void TfrmCID01::btnMainCidConnClick() {
    fillStored(false);
    if (g_CidExtension.isEmpty())
        setServerIndex(0);
    if (!g_UserInfo.storeUser()) {
        show();
        return;
    }
    const QString type = g_CidDeviceType.trimmed();
    if (type == QLatin1String("1")) {
        ed_CID_Ip->setText(g_UserInfo.CidHost);
        ed_Number->setText(g_UserInfo.CidPort);
        // Here the server is set after the host, so a stored preset 1 or 2 replaces CidHost; with
        // 0 the host from the user's record stays.
        setServerIndex(storedServerIndex());
        // Runs btnSvrConnClick through the button's signal; click() does nothing while the button
        // is disabled.
        btnSvrConn->click();
    } else if (type == QLatin1String("2") || type == QLatin1String("3") || type == QLatin1String("4") ||
               type == QLatin1String("5")) {
        btnSvrConn->click();
    }
}

void TfrmCID01::showEvent(QShowEvent* event) {
    ToolWindow<QDialog>::showEvent(event);
    rchkCidServerAuto->setEnabled(rchk_Use->isChecked());
    centreOnOwner(this);
}

// Locks the address for the two presets. Any other choice only unlocks the field and leaves its
// text alone, which fillStored and btnMainCidConnClick rely on.
void TfrmCID01::cboBrNamePropertiesChange() {
    const int index = ComboCidServer->currentIndex();
    if (index == 1 || index == 2) {
        ed_CID_Ip->setText(presetAddress(index));
        ed_CID_Ip->setEnabled(false);
    } else {
        ed_CID_Ip->setEnabled(true);
    }
}

void TfrmCID01::rchkCidServerAutoClick() {
    writeIni(QStringLiteral("CIDSERVERIPFIND"), yesNo(rchkCidServerAuto->isChecked()));
}

void TfrmCID01::btnSvrConnClick() {
    // Set before the instance check, so the link is enabled even when this instance goes no
    // further.
    link_.CidLinkEnabled = true;
    if (!g_FirstInstance)
        return;
    if (g_CidDeviceType.trimmed() != QLatin1String("1")) {
        if (devices.connectDevice())
            hide();
        return;
    }
    connectServer();
}

void TfrmCID01::connectServer() {
    const QString extension = ed_Number->text().trimmed();
    const QString address = ed_CID_Ip->text().trimmed();
    // Only users other than store users need an extension; a store user may connect with an empty
    // one.
    if (!g_UserInfo.storeUser() && extension.isEmpty()) {
        ShowMessageBox(kNoExtension, kBoxInfo);
        ed_Number->setFocus();
        return;
    }
    if (address.isEmpty()) {
        ShowMessageBox(kNoAddress, kBoxInfo);
        ed_CID_Ip->setFocus();
        return;
    }
    // Kept disabled during the attempt; every path after this point must enable the controls
    // again, which happens before the result is looked at.
    setControlsEnabled(false);
    // Address, extension and server are stored before the attempt, so a failed connection still
    // leaves them in the ini file.
    writeIni(QStringLiteral("CID_IP"), address);
    writeIni(QStringLiteral("NAESUN"), extension);
    writeIni(QStringLiteral("CID_SERVER_INDEX"), QString::number(ComboCidServer->currentIndex()));
    g_StartupSettings.cidIp = address;
    const bool connected = link_.proc_CidDialogConnect(address, extension);
    setControlsEnabled(true);
    if (!connected) {
        ShowMessageBox(kConnectProblem, kBoxInfo);
        return;
    }
    // Set only after success, because fillStored takes a non-empty value as the sign that there
    // are settings to show.
    g_CidExtension = extension;
    proc_CidSettingSave();
    // The status text shows at most five characters: extension "1234567" appears as "[12345]".
    if (MainWindowHost* main = host<MainWindowHost>())
        main->setStatusText(11, QLatin1Char('[') + extension.left(kExtensionWidth) + QLatin1Char(']'));
    hide();
}

void TfrmCID01::setControlsEnabled(bool enabled) {
    for (QWidget* control : {static_cast<QWidget*>(ed_Number), static_cast<QWidget*>(rchk_Use),
                             static_cast<QWidget*>(btnSvrConn), static_cast<QWidget*>(btnExit)})
        control->setEnabled(enabled);
    // A preset server keeps its address locked.
    ed_CID_Ip->setEnabled(enabled && ComboCidServer->currentIndex() == 0);
    rchkCidServerAuto->setEnabled(enabled && rchk_Use->isChecked());
}

// Copies every field to the ini file and the globals without validating it. The ini file receives
// the full trimmed texts, while g_CidSetting holds them cut to 15 and 5 characters.
void TfrmCID01::proc_CidSettingSave() {
    const QString address = ed_CID_Ip->text().trimmed();
    const QString extension = ed_Number->text().trimmed();
    writeIni(QStringLiteral("CID_IP"), address);
    writeIni(QStringLiteral("NAESUN"), extension);
    writeIni(QStringLiteral("CID_SERVER_INDEX"), QString::number(ComboCidServer->currentIndex()));
    g_StartupSettings.cidIp = address;
    g_CidSetting.host = address.left(kHostWidth);
    g_CidSetting.extension = extension.left(kExtensionWidth);
    writeIni(QStringLiteral("CIDSERVERIPFIND"), yesNo(rchkCidServerAuto->isChecked()));
    const bool use = rchk_Use->isChecked();
    writeIni(QStringLiteral("CID_AUTO"), yesNo(use));
    g_StartupSettings.cidAuto = yesNo(use);
    g_CidSetting.useFlag = yesNo(use);
    rchkCidServerAuto->setEnabled(use);
}
