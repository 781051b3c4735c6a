#pragma once
// The caller-ID devices other than the server: a serial caller-ID box on ComPortStCID (types
// 2 to 4) and the caller-ID control Multicid1 on the order board (type 5). The dialog's
// 서버연결 connects them; every number they deliver goes to the link's proc_CidIncomingCall.
#include "platform/cid_control.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QSerialPort>

class CidLink;

// The caller-ID control as the board carries it: hidden until it is connected.
class TMulticid : public QLabel {
    Q_OBJECT
public:
    explicit TMulticid(QWidget* parent = nullptr);
    CidControl control;
};

class CidDevices : public QObject {
    Q_OBJECT
public:
    explicit CidDevices(CidLink& link, QObject* parent = nullptr);

    // 서버연결 for the device types other than "1", in the first program instance; false while
    // the dialog must stay open (a port that did not open).
    bool connectDevice();

    void ComPortStCIDReceiveData(const QByteArray& block);
    void ComPortStCIDRequestErrorDisplay();
    void Multicid1CidMsgRx(const QString& message, int block);
    // The settings' save of the device type: the control hidden, or for type 5 moved to its
    // place and shown; the link is not connected again.
    void placeControl(bool shown);

    QSerialPort ComPortStCID;
    QPointer<TMulticid> Multicid1;

private:
    bool openSerialBox();
    void showControl();
    void makeControl();
    void closePort();

    CidLink& link_;
    bool opening_ = false;
};
