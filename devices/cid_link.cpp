/*
 * Holds the TCP connection to the caller-ID server and turns its packets into calls on the order
 * board. openSocket starts a connection, ipwCIDConnect registers the extension or the 050 numbers,
 * and ipwCIDRead sorts the answers by socketTag_: an awaited reply goes straight to
 * registrationReply, any other packet waits in rings_ for tmr_JoinView. Both roads end in
 * proc_CidPacket. The one-second watchdog counts in CidTick, which each queued packet resets, to
 * reconnect or register again. proc_CidConfigLoad has to run before proc_CidConnect, because the
 * port starts at 0 and one below 1000 is refused.
 */
#include "devices/cid_link.h"

#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/text/codepage.h"
#include "core/text/phone_text.h"
#include "core/files/daily_log.h"
#include "devices/cid_history.h"

#include <QDir>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <exception>

TCATAGENT g_CatAgent;
TCidSetting g_CidSetting;
QString g_CidReply;

namespace {

const QString kSection = QStringLiteral("CID_COMM");
const QString kSecondInstanceAuto =
    QStringLiteral("이미 실행중인 프로그램이 있습니다.\r\nCID 사용중이면 처음 실행한 프로그램에서만 실행됩니다.");
const QString kSecondInstanceConnect =
    QStringLiteral("이미 벨모르 프로그램이 실행중입니다. \r\n발신번호(CID) 연동이 제한 됩니다.");
const QString kBadAddress =
    QStringLiteral("발신번호(CID) 서버IP 가 부정확 합니다. CID서버 IP를 확인해주세요!");
const QString kConnectProblem = QStringLiteral("서버접속 중 문제가 발생했습니다\r\nCID_IP를 확인하세요");
const QString kDuplicateExtension =
    QStringLiteral("내선번호가 중복되었습니다. \r\n다른내선번호로 로그인하시기 바랍니다.");
const QString kNo050Numbers = QStringLiteral("050 착신번호가 설정되어 있지 않습니다.");
const QString kNothingRegistered = QStringLiteral("050번호가 없어 연결할 수 없습니다.");
// A box or the control knows only the calling number; the call log names no dialled one.
const QString kSerialDialledNumber = QStringLiteral("000000000000");

constexpr int kNonStorePort = 20005;
constexpr int kStorePort = 20010;
constexpr int kReplyWaitStepMs = 200;
constexpr int kDialogWaitMs = 100;

QString iniText(const QString& key, const QString& fallback) {
    return g_IniFile ? g_IniFile->ReadString(kSection, key, fallback) : fallback;
}

// A store user's caller-ID server comes with the login reply.
int storePort() {
    // Text that is no number, empty text included, gives kStorePort.
    bool ok = false;
    const int port = g_UserInfo.CidPort.trimmed().toInt(&ok);
    return ok ? port : kStorePort;
}

CallerIdBoardHost* board() { return host<CallerIdBoardHost>(); }

} // namespace

CidLink::CidLink(QObject* parent)
    : QObject(parent), ipwCID(new QTcpSocket(this)), tmr_CID_check(new QTimer(this)),
      tmr_JoinView(new QTimer(this)), replyWait_(new QTimer(this)) {
    tmr_CID_check->setInterval(1000);
    tmr_JoinView->setInterval(2);
    // Single shot: tmr_JoinViewTimer starts it again while packets remain, so one turn hands over
    // one packet and other events run in between.
    tmr_JoinView->setSingleShot(true);
    replyWait_->setInterval(kReplyWaitStepMs);
    connect(tmr_CID_check, &QTimer::timeout, this, &CidLink::tmr_CID_checkTimer);
    connect(tmr_JoinView, &QTimer::timeout, this, &CidLink::tmr_JoinViewTimer);
    connect(replyWait_, &QTimer::timeout, this, &CidLink::replyWaitTick);
    connect(ipwCID, &QTcpSocket::connected, this, &CidLink::ipwCIDConnect);
    connect(ipwCID, &QTcpSocket::readyRead, this, &CidLink::ipwCIDRead);
    connect(ipwCID, &QTcpSocket::disconnected, this, &CidLink::ipwCIDDisconnect);
    connect(ipwCID, &QTcpSocket::errorOccurred, this, &CidLink::ClientSocket1Error);
}

CidLink::~CidLink() {
    // The socket's own end must not reach the board or the main window while this goes.
    ipwCID->disconnect(this);
}

bool CidLink::connected() const { return ipwCID->state() == QAbstractSocket::ConnectedState; }

bool CidLink::watchdogRunning() const { return tmr_CID_check->isActive(); }

void CidLink::connectNow() {
    if (CidSettingsDialog* dialog = host<CidSettingsDialog>())
        dialog->btnMainCidConnClick();
}

void CidLink::stop() {
    tmr_CID_check->stop();
    tmr_JoinView->stop();
    // Without this, replyWaitTick would still report a failed registration after the link was
    // stopped.
    replyWait_->stop();
    ipwCID->abort();
}

void CidLink::proc_CidLogPurge() {
    QDir folder(g_LogFolder);
    // An empty path makes QDir stand for the working directory, so without the first test the
    // purge would delete CID_ files there.
    if (g_LogFolder.isEmpty() || !folder.exists())
        return;
    for (const QString& name : folder.entryList({QStringLiteral("CID_*")}, QDir::Files))
        if (name < g_CidOldLogName)
            folder.remove(name);
}

void CidLink::proc_CidConfigLoad() {
    if (!g_FirstInstance)
        return;
    if (g_IniFile && iniText(QStringLiteral("CIDSERVERIPFIND"), QString()).isEmpty())
        g_IniFile->WriteString(kSection, QStringLiteral("CIDSERVERIPFIND"), QStringLiteral("N"));
    // 20010 for a store user, 20005 for anyone else; serverAddress may still replace it.
    g_CatAgent.cidPort = g_UserInfo.storeUser() ? kStorePort : kNonStorePort;
    ipwCID->abort();
}

void CidLink::proc_CidAutoConnect() {
    // This comes before the test of cidAuto, so the notice shows even where automatic connecting
    // is off.
    if (!g_FirstInstance) {
        ShowMessageBox(kSecondInstanceAuto, kBoxInfo);
        return;
    }
    if (g_StartupSettings.cidAuto.trimmed() != QLatin1String("Y"))
        return;
    showIcon(kIconDisconnected);
    const QString address = g_StartupSettings.cidIp;
    if (address.isEmpty()) {
        showSettings(QString(), QString());
        return;
    }
    // Read before proc_CidConnect, which refuses an empty extension. At most five characters are
    // kept: "123456" becomes "12345".
    g_CidExtension = iniText(QStringLiteral("NAESUN"), QString()).left(5);
    if (!proc_CidConnect())
        showSettings(g_CidExtension, address);
}

// The address the user gave, or the PC's own for "LOCAL" and the like.
bool CidLink::serverAddress(const QString& address, QString& host, int& port) const {
    host = address.trimmed();
    port = g_CatAgent.cidPort;
    // For a store user the address passed in is ignored; host and port come from the login reply.
    if (g_UserInfo.storeUser()) {
        host = g_UserInfo.CidHost.trimmed();
        port = storePort();
    }
    // Tests and the demo run their own caller-ID server, as VELMOR_SERVER does for the
    // dispatch server.
    const QString overridden = qEnvironmentVariable("VELMOR_CID_SERVER");
    // The last colon parts host and port: in "localhost:21000" it stands at 9, giving host
    // localhost and port 21000. This overrides a store user's server too. With no host before the
    // colon or no number after it, the variable changes nothing.
    const int colon = int(overridden.lastIndexOf(QLatin1Char(':')));
    if (colon > 0) {
        bool ok = false;
        const int p = overridden.mid(colon + 1).toInt(&ok);
        if (ok) {
            host = overridden.left(colon);
            port = p;
        }
    }
    return !host.isEmpty() && port > 0;
}

// True means only that connecting has begun; the outcome arrives later in ipwCIDConnect or
// ClientSocket1Error.
bool CidLink::proc_CidConnect() {
    if (!g_FirstInstance) {
        ShowMessageBox(kSecondInstanceConnect, QStringLiteral("I"));
        return false;
    }
    if (g_CatAgent.cidPort < 1000 || g_CidExtension.isEmpty())
        return false;
    try {
        QString address = g_StartupSettings.cidIp;
        // Must precede the length test, which would refuse the five letters of "local".
        if (address.left(2).toUpper() == QLatin1String("LO"))
            address = g_UserInfo.LocalIp;
        if (address.trimmed().size() <= 5) {
            ShowMessageBox(kBadAddress, kBoxInfo);
            showSettings(g_CidExtension, address);
            return false;
        }
        showIcon(kIconDisconnected);
        tmr_CID_check->stop();
        ipwCID->abort();
        QString host;
        int port = 0;
        serverAddress(address, host, port);
        openSocket(host, port);
        return true;
    } catch (const std::exception&) {
        showIcon(kIconDisconnected);
        ShowMessageBox(kConnectProblem, kBoxInfo);
        return false;
    }
}

// Waits up to 100 ms, and Qt may deliver the connected signal within that wait, so ipwCIDConnect
// can run inside this call. Only a socket back in the unconnected state counts as refused; one
// still connecting returns true.
bool CidLink::proc_CidDialogConnect(const QString& address, const QString& extension) {
    if (!g_FirstInstance)
        return false;
    // Lifts the block set by a duplicate-extension packet; with the flag still false the watchdog
    // would stop at its first tick.
    CidLinkEnabled = true;
    g_CatAgent.host = address;
    g_CidExtension = extension;
    tmr_CID_check->stop();
    try {
        ipwCID->abort();
        QString host;
        int port = 0;
        serverAddress(address, host, port);
        openSocket(host, port);
        // A server that refuses shows within the moment the dialog waits; a slower answer
        // completes later, in ipwCIDConnect or ClientSocket1Error.
        if (!ipwCID->waitForConnected(kDialogWaitMs) && ipwCID->state() == QAbstractSocket::UnconnectedState)
            return false;
    } catch (const std::exception&) {
        ipwCID->abort();
        showIcon(kIconDisconnected);
        return false;
    }
    g_CidSetting.extension = g_CidExtension;
    if (MainWindowHost* main = host<MainWindowHost>())
        main->setStatusText(11, QLatin1Char('[') + g_CidSetting.extension + QLatin1Char(']'));
    return true;
}

// Keeps host and port for the watchdog's reconnects. Half a packet and an awaited reply belong to
// the old connection, so both are forgotten; leftover bytes would otherwise be joined to the new
// server's first packet. Callers abort the socket first, since connectToHost needs it unconnected.
void CidLink::openSocket(const QString& host, int port) {
    host_ = host;
    port_ = port;
    stream_.clear();
    socketTag_ = 0;
    ipwCID->connectToHost(host, quint16(port));
}

// Runs after each successful connect, the watchdog's reconnects included, so the lists are rebuilt
// from nothing. A desk sends one extension with mode "0"; a store user sends the 050 numbers one
// at a time with mode "1".
void CidLink::ipwCIDConnect() {
    numbersToRegister_.clear();
    storeRegistration_ = g_UserInfo.storeUser();
    if (!storeRegistration_) {
        sendRegistration(g_CidExtension, QStringLiteral("0"), true);
        return;
    }
    numbersShown_.clear();
    if (CallerIdBoardHost* b = board())
        b->clear050Numbers();
    if (MainWindowHost* main = host<MainWindowHost>())
        main->setCidButtonEnabled(false);
    if (g_Store050Numbers.isEmpty()) {
        AskSystem(QString(), kNo050Numbers, false);
        emit registrationDone(false);
        return;
    }
    numbersToRegister_ = g_Store050Numbers;
    registerNextNumber();
}

// With awaitReply the next packet read is taken as the answer and the wait starts from zero.
// Without it, as in the watchdog's repeat, the answer is queued like a ring.
void CidLink::sendRegistration(const QString& number, const QString& mode, bool awaitReply) {
    g_CidReply.clear();
    socketTag_ = awaitReply ? kAwaitingReply : 0;
    if (awaitReply) {
        replyWaitSteps_ = 0;
        replyWait_->start();
    }
    ipwCID->write(proc_CidPacketBuild(number, mode));
}

// Sends one number and returns; registrationReply comes back here after each accepted answer. With
// two numbers, the first reply sends the second number, and the second reply finds the list empty
// and finishes.
void CidLink::registerNextNumber() {
    if (numbersToRegister_.isEmpty()) {
        finishStoreRegistration();
        return;
    }
    const QString number = numbersToRegister_.takeFirst();
    numbersShown_.append(number);
    if (CallerIdBoardHost* b = board())
        b->add050Number(FormatPhoneNumber(number));
    sendRegistration(number, QStringLiteral("1"), true);
}

// The wait for a registration reply is a state of the link rather than a loop of its own:
// the program's other events run between its steps.
void CidLink::replyWaitTick() {
    // The sixteenth tick of 200 ms ends the wait after 3.2 seconds, and an empty reply then stands
    // for no answer.
    if (++replyWaitSteps_ < kReplyWaitSteps)
        return;
    // Cleared first, so an answer that comes after all is queued as an ordinary packet.
    socketTag_ = 0;
    registrationReply(QByteArray());
}

void CidLink::registrationReply(const QByteArray& reply) {
    replyWait_->stop();
    const bool accepted = !reply.isEmpty() && proc_CidPacket(reply);
    if (accepted)
        registered();
    // A desk's watchdog starts even after a failure, because its repeat is the next try. After a
    // duplicate extension CidLinkEnabled is false, so the first tick stops it again.
    if (!storeRegistration_) {
        tmr_CID_check->start();
        emit registrationDone(accepted);
        return;
    }
    // One refused or unanswered number ends the run: the numbers left are not sent, and the
    // watchdog is not started here.
    if (!accepted) {
        numbersToRegister_.clear();
        emit registrationDone(false);
        return;
    }
    registerNextNumber();
}

void CidLink::registered() {
    CidLinkState = QStringLiteral("1");
    showIcon(kIconRegistered);
    g_CidSetting.useFlag = QStringLiteral("Y");
}

void CidLink::finishStoreRegistration() {
    if (numbersShown_.isEmpty()) {
        ShowMessageBox(kNothingRegistered, kBoxInfo);
        ipwCID->abort();
        emit registrationDone(false);
        return;
    }
    tmr_CID_check->start();
    emit registrationDone(true);
}

void CidLink::ipwCIDRead() {
    const QList<QByteArray> packets = stream_.feed(ipwCID->readAll());
    if (const qsizetype dropped = stream_.takeDropped())
        logCidStream(QStringLiteral("caller-ID link: %1 bytes that were no packet dropped").arg(dropped));
    for (const QByteArray& packet : packets) {
        g_CidReply = cp949::decode(packet);
        if (socketTag_ == kAwaitingReply) {
            // Cleared before the call, because registrationReply may send the next 050 number and
            // set the tag again. Clearing it afterwards would send that number's reply to the
            // queue.
            socketTag_ = 0;
            registrationReply(packet);
            continue;
        }
        CidTick = 0;
        queueRing(packet);
        tmr_JoinView->start();
    }
}

namespace {

bool isRingPacket(const QByteArray& packet) { return packet.startsWith("117"); }

// The same caller on the same line: the dialled and the calling columns as they came.
bool sameCall(const QByteArray& a, const QByteArray& b) {
    // The offsets are sums of the column widths before them: 3 + 4 = 7 for the dialled number, 3 +
    // 4 + 14 + 4 + 2 = 27 for the calling one. They must change together with kWidths in
    // cid_packet.cpp.
    constexpr qsizetype kDialledAt = 7, kCallingAt = 27, kNumberWidth = 14;
    return a.mid(kDialledAt, kNumberWidth) == b.mid(kDialledAt, kNumberWidth) &&
           a.mid(kCallingAt, kNumberWidth) == b.mid(kCallingAt, kNumberWidth);
}

} // namespace

void CidLink::queueRing(const QByteArray& packet) {
    // A caller who rings again while the first ring still waits is one call: the newer ring
    // stands for both.
    if (isRingPacket(packet)) {
        ringsDropped_ += int(rings_.removeIf(
            [&](const QByteArray& queued) { return isRingPacket(queued) && sameCall(queued, packet); }));
    }
    // With 20 packets waiting, the oldest ring makes room, so registration replies and
    // duplicate-extension packets are kept. The front packet goes only when no ring is waiting.
    if (rings_.size() >= kMaxQueuedRings) {
        const auto oldestRing = std::find_if(rings_.begin(), rings_.end(), isRingPacket);
        rings_.erase(oldestRing == rings_.end() ? rings_.begin() : oldestRing);
        ++ringsDropped_;
    }
    rings_.enqueue(packet);
}

void CidLink::logCidStream(const QString& text) { WriteDailyLog(text); }

// A ring is handled outside the socket's read event.
void CidLink::tmr_JoinViewTimer() {
    tmr_JoinView->stop();
    if (rings_.isEmpty())
        return;
    // Started before the packet is handled: a duplicate-extension packet stops the watchdog, and
    // the other order would start it again.
    tmr_CID_check->start();
    const QByteArray packet = rings_.dequeue();
    const bool result = proc_CidPacket(packet);
    emit packetHandled(packet, result);
    if (!rings_.isEmpty()) {
        tmr_JoinView->start();
    } else if (ringsDropped_ > 0) {
        // Logged once the queue has run empty, and the count goes back to 0, so a flood of rings
        // makes one line rather than many.
        logCidStream(QStringLiteral("caller-ID link: %1 queued rings dropped, repeated or too many")
                         .arg(std::exchange(ringsDropped_, 0)));
    }
}

bool CidLink::proc_CidPacket(const QByteArray& packet) {
    const CidPacketFields f = proc_CidPacketParse(packet);
    if (f.code == QLatin1String("999")) {
        AskSystem(QString(), kDuplicateExtension, false);
        tmr_JoinView->stop();
        tmr_CID_check->stop();
        // Packets still waiting are discarded too, so no ring from the ended session reaches the
        // board.
        rings_.clear();
        ipwCID->abort();
        CidLinkEnabled = false;
        return false;
    }
    const bool ok = f.result == QLatin1String("00");
    if ((f.code == QLatin1String("106") || f.code == QLatin1String("101")) && ok)
        return true;
    if (f.code != QLatin1String("117") || !ok)
        return false;
    // Recorded before the board is asked, so the call is logged even when there is no board and
    // the result is false.
    recordCidCall(f.dialled, f.calling);
    CallerIdBoardHost* b = board();
    return b && b->ringFromServer(f.dialled, f.calling);
}

// The road for numbers that do not come over the socket. The result is 1 as soon as a number was
// recorded, whether or not a board took it.
int CidLink::proc_CidIncomingCall() {
    const QString number = TrimControls(CidNumberBuffer);
    if (number.isEmpty())
        return 0;
    recordCidCall(kSerialDialledNumber, number);
    if (CallerIdBoardHost* b = board())
        b->incomingCall(number);
    return 1;
}

// CidTick counts seconds since the last queued packet or repeat. Unconnected, ticks 2 to 30 each
// drop the attempt under way and open a new one, and tick 31 gives up. Connected, tick 61
// registers again and the count restarts.
void CidLink::tmr_CID_checkTimer() {
    if (!CidLinkEnabled) {
        tmr_CID_check->stop();
        return;
    }
    if (++CidTick <= 1)
        return;
    if (!connected()) {
        if (CidTick <= kReconnectSeconds) {
            ipwCID->abort();
            openSocket(host_, port_);
            return;
        }
        autoConnectOff();
        tmr_CID_check->stop();
        ipwCID->abort();
        CidTick = 0;
        return;
    }
    if (CidTick <= kQuietSeconds)
        return;
    // A quiet link is registered again; the reply comes on the normal road.
    if (!g_UserInfo.storeUser()) {
        sendRegistration(g_CidExtension, QStringLiteral("0"), false);
    } else if (g_Store050Numbers.isEmpty()) {
        AskSystem(QString(), kNo050Numbers, false);
        tmr_CID_check->stop();
    } else {
        // Sent without a wait between the numbers; the replies pass through rings_, where an
        // accepted one needs no further action.
        for (const QString& number : g_Store050Numbers)
            sendRegistration(number, QStringLiteral("1"), false);
    }
    CidTick = 0;
}

void CidLink::ipwCIDDisconnect() {
    showIcon(kIconDisconnected);
    numbersShown_.clear();
    if (CallerIdBoardHost* b = board())
        b->clear050Numbers();
    if (MainWindowHost* main = host<MainWindowHost>())
        main->setCidButtonEnabled(true);
}

// Connect and socket errors never reach the user; a connection that could not be opened
// shows on the board's icon.
void CidLink::ClientSocket1Error() {
    // A close by the server is left out here, since ipwCIDDisconnect shows its own icon for that.
    if (ipwCID->state() != QAbstractSocket::ConnectedState && ipwCID->error() != QAbstractSocket::RemoteHostClosedError) {
        CidLinkState = QStringLiteral("0");
        showIcon(kIconConnectFailed);
    }
    // A running watchdog retries and decides itself when to give up, so a single failed attempt
    // must not switch automatic connecting off.
    if (!tmr_CID_check->isActive())
        autoConnectOff();
    if (MainWindowHost* main = host<MainWindowHost>())
        main->setCidButtonEnabled(true);
}

// proc_CidAutoConnect reads the loaded settings, not the file, so both have to change.
void CidLink::autoConnectOff() {
    if (g_IniFile)
        g_IniFile->WriteString(kSection, QStringLiteral("CID_AUTO"), QStringLiteral("N"));
    g_StartupSettings.cidAuto = QStringLiteral("N");
    g_CidSetting.useFlag = QStringLiteral("N");
}

void CidLink::showIcon(CidIcon icon) {
    if (CallerIdBoardHost* b = board())
        b->showCidIcon(icon);
}

// A store user's dialog shows the caller-ID server of the login reply.
void CidLink::showSettings(const QString& extension, const QString& address) {
    CidSettingsDialog* dialog = host<CidSettingsDialog>();
    if (!dialog)
        return;
    bool ok = false;
    const int index = iniText(QStringLiteral("CID_SERVER_INDEX"), QStringLiteral("0")).toInt(&ok);
    if (g_UserInfo.storeUser())
        dialog->showSettings(g_UserInfo.CidPort, g_UserInfo.CidHost, ok ? index : 0);
    else
        dialog->showSettings(extension, address, ok ? index : 0);
}

namespace {
CidLink* g_installedLink = nullptr;
}

// The first call creates the link without a parent and registers it with core; later calls return
// the same one.
CidLink* installCallerId() {
    if (!g_installedLink) {
        g_installedLink = new CidLink;
        Hosted<CallerIdHost>::set(g_installedLink);
    }
    return g_installedLink;
}

CidLink* callerIdLink() { return g_installedLink; }

CidLink& callerIdLinkOr(CidLink* link) { return link ? *link : *installCallerId(); }
