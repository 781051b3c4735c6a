#pragma once
// The link to the caller-ID server (the main window's ipwCID with its timers tmr_CID_check
// and tmr_JoinView): connecting, registering the desk's extension or a store user's 050
// numbers, the watchdog that reconnects and re-registers, and the reaction to each packet.
// A ring goes on to the order board through CallerIdBoardHost.
#include "core/session/hosts.h"
#include "devices/cid_packet.h"
#include "devices/cid_serial_frames.h"

#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>

class QTcpSocket;
class QTimer;

// The caller-ID server's address: the host the dialog gave and the port by user kind.
struct TCATAGENT {
    QString host;
    int cidPort = 0;
};
extern TCATAGENT g_CatAgent;

// The caller-ID dialog's last values.
struct TCidSetting {
    QString host;       // at most 15 characters
    QString extension;  // at most 5
    QString useFlag;    // "Y" or "N"
};
extern TCidSetting g_CidSetting;
// The last packet read on the socket.
extern QString g_CidReply;

// The caller-ID dialog (TfrmCID01): filled and shown by the link when it cannot connect, and
// the toolbar's CID연결.
class CidSettingsDialog {
public:
    virtual ~CidSettingsDialog() = default;
    virtual void showSettings(const QString& extension, const QString& address, int serverIndex) = 0;
    virtual void btnMainCidConnClick() = 0;
};

class CidLink : public QObject, public CallerIdHost {
    Q_OBJECT
public:
    // Board icons of cxCIDImgList.
    static constexpr CidIcon kIconRegistered = CidIcon::Registered;
    static constexpr CidIcon kIconConnectFailed = CidIcon::ConnectFailed;
    static constexpr CidIcon kIconDisconnected = CidIcon::Disconnected;
    static constexpr int kAwaitingReply = 77;
    static constexpr int kReplyWaitSteps = 16;   // of 200 ms: at most 3.2 s per number
    static constexpr int kReconnectSeconds = 30;
    static constexpr int kQuietSeconds = 60;
    // Rings waiting for the hand-over, one per turn of tmr_JoinView: a flood of rings never
    // keeps a ring that comes now waiting longer than these take to hand over.
    static constexpr int kMaxQueuedRings = 20;

    explicit CidLink(QObject* parent = nullptr);
    ~CidLink() override;

    // What the main window asks of caller ID.
    void purgeLog() override { proc_CidLogPurge(); }
    void loadConfig() override { proc_CidConfigLoad(); }
    // The toolbar's CID연결: the caller-ID dialog connects, or shows itself filled.
    void connectNow() override;
    void autoConnect() override { proc_CidAutoConnect(); }
    void stop() override;

    void proc_CidConfigLoad();
    void proc_CidAutoConnect();
    bool proc_CidConnect();
    // The dialog's 서버연결 for device type "1": connect to this address with this extension.
    // False when the server refused at once or the socket could not be opened; the dialog
    // says so.
    bool proc_CidDialogConnect(const QString& address, const QString& extension);
    bool proc_CidPacket(const QByteArray& packet);
    static void proc_CidLogPurge();

    // A number from a serial box or the caller-ID control, handed over by proc_CidIncomingCall.
    QString CidNumberBuffer;
    // 1 when a call was handed over, 0 when the buffer held no number.
    int proc_CidIncomingCall();
    // The serial boxes' frames and the control's messages, collected into CidNumberBuffer.
    CidFrameReader frames{CidNumberBuffer, [this] { proc_CidIncomingCall(); }};

    // The watchdog's tick (tmr_CID_check, every second).
    void tmr_CID_checkTimer();

    bool CidLinkEnabled = true;
    int CidTick = 0;
    QString CidLinkState;

    bool connected() const;
    bool registering() const { return socketTag_ == kAwaitingReply; }
    bool watchdogRunning() const;
    QTcpSocket* socket() const { return ipwCID; }
    qsizetype queuedRings() const { return rings_.size(); }

signals:
    // A registration ended: every number answered, or one did not.
    void registrationDone(bool registered);
    // A packet was handled on the normal road (not as a registration reply).
    void packetHandled(const QByteArray& packet, bool result);

private:
    void openSocket(const QString& host, int port);
    bool serverAddress(const QString& address, QString& host, int& port) const;
    void ipwCIDConnect();
    void ipwCIDRead();
    void ipwCIDDisconnect();
    void ClientSocket1Error();
    void tmr_JoinViewTimer();
    // Queues a packet for the hand-over within kMaxQueuedRings.
    void queueRing(const QByteArray& packet);
    void logCidStream(const QString& text);
    void replyWaitTick();
    void sendRegistration(const QString& number, const QString& mode, bool awaitReply);
    void registerNextNumber();
    void registrationReply(const QByteArray& reply);
    void registered();
    void finishStoreRegistration();
    void autoConnectOff();
    void showIcon(CidIcon icon);
    void showSettings(const QString& extension, const QString& address);

    QTcpSocket* ipwCID;
    QTimer* tmr_CID_check;
    QTimer* tmr_JoinView;
    QTimer* replyWait_;
    int socketTag_ = 0;
    int replyWaitSteps_ = 0;
    CidPacketStream stream_;
    QQueue<QByteArray> rings_;
    int ringsDropped_ = 0;   // since the queue was last empty
    QStringList numbersToRegister_;   // a store user's 050 numbers still to register
    QStringList numbersShown_;        // lb050Number's lines
    bool storeRegistration_ = false;
    QString host_;
    int port_ = 0;
};

// The program's one link, made and registered with core before the main window is created
// (its creation purges the caller-ID logs); it lives as long as the program.
CidLink* installCallerId();
// The installed link; nullptr before installCallerId.
CidLink* callerIdLink();
// The link given, else the program's one (installed when there is none yet): what the
// caller-ID windows work with.
CidLink& callerIdLinkOr(CidLink* link);
