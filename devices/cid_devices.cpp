/*
 * Connects the configured caller-ID device and passes what it delivers to the link's frame
 * readers. connectDevice picks by device type: a serial box is opened on ComPortStCID, while the
 * control is created, opened and placed on the board. Incoming blocks and messages are matched
 * against the device type again on arrival, so they follow the current setting. Icons on the board
 * report the connection state.
 */
#include "devices/cid_devices.h"

#include "core/files/log.h"
#include "core/session/hosts.h"
#include "core/session/message_box.h"
#include "core/session/session.h"
#include "core/settings/ini_copies.h"
#include "core/settings/paths.h"
#include "core/ui/cid_control_host.h"
#include "core/text/codepage.h"
#include "devices/cid_link.h"
#include "platform/serial_port_name.h"

namespace {

const QString kNotConnected = QStringLiteral("CID 서버에 연결할 수 없습니다.");
constexpr int kControlTop = 200;

// With no board to host it, the icon change is dropped.
void showIcon(CidIcon icon) {
    if (CallerIdBoardHost* board = host<CallerIdBoardHost>())
        board->showCidIcon(icon);
}

} // namespace

TMulticid::TMulticid(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Multicid1"));
    setText(QStringLiteral("CID"));
    setFrameShape(QFrame::Box);
    setFixedSize(32, 32);
    hide();
}

// link is kept by reference and must outlive this object. The port is also closed when the session
// announces that the program is closing.
CidDevices::CidDevices(CidLink& link, QObject* parent) : QObject(parent), link_(link) {
    connect(&ComPortStCID, &QSerialPort::readyRead, this, [this] { ComPortStCIDReceiveData(ComPortStCID.readAll()); });
    connect(&ComPortStCID, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A port that does not open is answered by 서버연결 itself.
        if (error != QSerialPort::NoError && !opening_)
            ComPortStCIDRequestErrorDisplay();
    });
    connect(&session(), &Session::programClosing, this, &CidDevices::closePort);
}

bool CidDevices::connectDevice() {
    switch (cidDeviceTypeNumber(g_CidDeviceType)) {
    case kCidCallStar:
    case kCidSeeId:
    case kCidSeeId4:
        return openSerialBox();
    case kCidControl:
        showControl();
        return true;
    default:
        return true;
    }
}

bool CidDevices::openSerialBox() {
    // A reconnect must first release the port, as one that is open cannot be opened again.
    closePort();
    ComPortStCID.setPortName(serialDevicePath(g_CidComPort));
    ComPortStCID.setBaudRate(g_CidComBaud);
    ComPortStCID.setDataBits(QSerialPort::Data8);
    ComPortStCID.setParity(QSerialPort::NoParity);
    ComPortStCID.setStopBits(QSerialPort::OneStop);
    ComPortStCID.setFlowControl(QSerialPort::NoFlowControl);
    // QSerialPort reports a failed open through errorOccurred while open() still runs; the flag
    // keeps that from also showing the failure icon.
    opening_ = true;
    const bool opened = !ComPortStCID.portName().isEmpty() && ComPortStCID.open(QIODevice::ReadWrite);
    opening_ = false;
    if (!opened)
        ShowMessageBox(kNotConnected, kBoxInfo);
    showIcon(CidLink::kIconRegistered);
    return opened;
}

void CidDevices::makeControl() {
    // One control serves repeated connects; the QPointer turns null if the widget is destroyed,
    // and the next call makes a new one.
    if (Multicid1)
        return;
    Multicid1 = new TMulticid;
    connect(&Multicid1->control, &CidControl::OnCidMsgRx, this, &CidDevices::Multicid1CidMsgRx);
    if (CidControlHost* board = host<CidControlHost>())
        board->placeCidControl(Multicid1);
}

void CidDevices::placeControl(bool shown) {
    if (!shown) {
        if (Multicid1)
            Multicid1->hide();
        return;
    }
    makeControl();
    Multicid1->move(Multicid1->x(), kControlTop);
    // A control that no board has taken has no parent, and show() would open it as a window of its
    // own.
    if (Multicid1->parentWidget())
        Multicid1->show();
}

void CidDevices::showControl() {
    makeControl();
    Multicid1->control.open(g_ProgramPath);
    placeControl(true);
    showIcon(CidLink::kIconRegistered);
}

void CidDevices::closePort() {
    if (ComPortStCID.isOpen())
        ComPortStCID.close();
}

void CidDevices::ComPortStCIDReceiveData(const QByteArray& block) {
    try {
        // The log gets decoded text, the frame readers below the raw bytes.
        WriteLog(cp949::decode(block), g_CidDayLogPath, 1);
    } catch (const LogWriteError&) {
        // The raw log is for looking back; the call goes on without it.
    }
    switch (cidDeviceTypeNumber(g_CidDeviceType)) {
    case kCidCallStar:
        link_.frames.proc_CidSerialFrameType2(block);
        break;
    case kCidSeeId:
        link_.frames.proc_CidSerialFrameType3(block);
        break;
    case kCidSeeId4:
        link_.frames.proc_CidSerialFrameType4(block);
        break;
    default:
        break;
    }
}

void CidDevices::ComPortStCIDRequestErrorDisplay() { showIcon(CidLink::kIconConnectFailed); }

void CidDevices::Multicid1CidMsgRx(const QString& message, int) {
    // placeControl(false) only hides the control and leaves its signal connected, so messages can
    // still come under another type.
    if (g_CidDeviceType.trimmed() == QLatin1String("5"))
        link_.frames.proc_CidControlMessage(message);
}
