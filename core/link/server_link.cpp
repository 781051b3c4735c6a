#include "core/session/velmor_error.h"
#include "core/link/server_link.h"

#include "core/text/codepage.h"
#include "core/session/program_end.h"
#include "core/link/envelope.h"
#include "core/files/daily_log.h"
#include "core/files/log.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/wire/proc_schema.h"

#include <QSignalBlocker>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <poll.h>
#include <sys/socket.h>
#endif

Tdm* dm = nullptr;

struct Tdm::VisitedParse {
    // Grown without being cleared first: every page is copied over it whole.
    QByteArray bytes;
    pugi::xml_document doc;
};

namespace {
std::function<void(int)> g_socketLogin;
} // namespace

void Tdm::setSocketLogin(std::function<void(int index)> login) { g_socketLogin = std::move(login); }

namespace {

const QString kMaintenanceText = QStringLiteral("점검시간입니다. 재시작을 해야 합니다.");
const QString kGiveUpText = QStringLiteral("서버접속을 할수 없습니다.\r\n프로그램을 종료후 다시 실행하세요.");

class LinkError : public VelmorError {
public:
    using VelmorError::VelmorError;
};

} // namespace

Tdm::Tdm(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dm"));
    TCPClient = new QTcpSocket(this);
    TCPClient->setObjectName(QStringLiteral("TCPClient"));
    TCPAccept = new QTcpSocket(this);
    TCPAccept->setObjectName(QStringLiteral("TCPAccept"));
    TCPCard = new QTcpSocket(this);
    TCPCard->setObjectName(QStringLiteral("TCPCard"));
    // A server whose length field is off must still be read, as far as its end marks go.
    reader_.setEtxFallback(true);
    tmPing = new QTimer(this);
    tmPing->setObjectName(QStringLiteral("tmPing"));
    tmPing2 = new QTimer(this);
    tmPing2->setObjectName(QStringLiteral("tmPing2"));
    tmPing3 = new QTimer(this);
    tmPing3->setObjectName(QStringLiteral("tmPing3"));
    // A request starts the keep-alive afresh: its first wake is the 91st second, when the
    // keep-alive is due; each wake sets the next.
    for (QTimer* t : {tmPing, tmPing2, tmPing3})
        t->setInterval(kPingTickMs * (kKeepAliveTicks + 1));
    connect(tmPing, &QTimer::timeout, this, [this] { pingWake(0); });
    connect(tmPing2, &QTimer::timeout, this, [this] { pingWake(1); });
    connect(tmPing3, &QTimer::timeout, this, [this] { pingWake(2); });
    // Queued: the socket emits the signal from inside its own teardown, which goes on after
    // the handler returns and drops the write buffers; a reconnect made inside the handler
    // would leave a connected socket without them, and the next write would crash.
    for (QTcpSocket* s : {TCPClient, TCPAccept, TCPCard})
        connect(s, &QTcpSocket::disconnected, this, [this, s] { linkDropped(s); }, Qt::QueuedConnection);
}

void Tdm::linkDropped(QTcpSocket* c) {
    // Connected again meanwhile (a request noticed the drop first): nothing to mend.
    if (c->state() != QAbstractSocket::UnconnectedState)
        return;
    TCPClientDisconnected(c);
}

Tdm::~Tdm() { DataModuleDestroy(); }

QTcpSocket* Tdm::client(int index) const {
    switch (index) {
    case 0:
        return TCPClient;
    case 1:
        return TCPAccept;
    case 2:
        return TCPCard;
    default:
        return nullptr;
    }
}

QTimer* Tdm::pingTimer(int index) const {
    switch (index) {
    case 0:
        return tmPing;
    case 1:
        return tmPing2;
    case 2:
        return tmPing3;
    default:
        return nullptr;
    }
}

int Tdm::indexOf(QTcpSocket* c) const {
    const QString name = c ? c->objectName() : QString();
    if (name == QLatin1String("TCPClient"))
        return 0;
    if (name == QLatin1String("TCPAccept"))
        return 1;
    if (name == QLatin1String("TCPCard"))
        return 2;
    return -1;
}

void Tdm::trace(const QString& line) {
    try {
        WriteLog(maskSecrets(line), requestTracePath(), 0);
    } catch (const LogWriteError&) {
        // The trace is a diagnostic; a full disk must not break the request.
    }
}

void Tdm::PageOut::clear() {
    if (list)
        list->clear();
    if (bytes)
        bytes->clear();
    taken = 0;
}

void Tdm::PageOut::emptyLine() {
    page(nullptr, nullptr, nullptr, QByteArrayView(), nullptr);
}

void Tdm::PageOut::page(const QString* text, const QByteArray* utf8, const pugi::xml_document* doc,
                        QByteArrayView as, std::shared_ptr<const pugi::xml_document> held) {
    ++taken;
    if (list)
        list->append(text ? *text : QString());
    else if (bytes)
        bytes->append(utf8 ? *utf8 : QByteArray());
    else if (visit)
        (*visit)(ParsedPage{doc, as, std::move(held)});
}

// A copy a visitor no longer holds (it hands every page back on this thread), else a new one.
std::shared_ptr<Tdm::VisitedParse> Tdm::freeParse(std::vector<std::shared_ptr<VisitedParse>>& parses) {
    for (const std::shared_ptr<VisitedParse>& p : parses)
        if (p.use_count() == 1)
            return p;
    parses.push_back(std::make_shared<VisitedParse>());
    return parses.back();
}

bool Tdm::SendRequest(const QString& request, QStringList& pages, int& errorCode, bool loginFlag, int timeoutMs) {
    PageOut out{&pages, nullptr};
    return send(request, out, errorCode, loginFlag, timeoutMs, true);
}

bool Tdm::SendRequestBytes(const QString& request, QList<QByteArray>& pages, int& errorCode, bool loginFlag,
                           int timeoutMs) {
    PageOut out{nullptr, &pages, nullptr};
    return send(request, out, errorCode, loginFlag, timeoutMs, true);
}

bool Tdm::SendRequestPages(const QString& request, const PageVisitor& visit, int& errorCode, bool loginFlag,
                           int timeoutMs) {
    PageOut out{nullptr, nullptr, &visit};
    return send(request, out, errorCode, loginFlag, timeoutMs, true);
}

bool Tdm::SendRequestUnchecked(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                               int timeoutMs) {
    PageOut out{&pages, nullptr};
    return send(request, out, errorCode, loginFlag, timeoutMs, false);
}

namespace {

QString procCallOf(const QString& request) {
    const qsizetype stx = request.indexOf(QChar(kSTX));
    const QString text = stx >= 0 ? request.mid(stx + 1) : request;
    try {
        const QString call = GetXmlServiceID(text);
        return call.isEmpty() ? QStringLiteral("00") : call;
    } catch (const XmlReadError&) {
        return QStringLiteral("00");
    }
}

// The schema of the procedure a call text names, when one is known.
const ProcSchema* schemaOfCall(const QString& call) {
    if (!call.startsWith(QLatin1String("{call ")))
        return nullptr;
    const qsizetype open = call.indexOf(QLatin1Char('('));
    return findProcSchema(QStringView(call).mid(6, open < 0 ? -1 : open - 6).trimmed());
}

// Rows on a page of a call that returns none: the reply of another call. The frames carry no
// call number, so the shape of the reply is all that tells it is not this call's own.
bool rowsWhereNoneBelong(const ProcSchema* schema, const pugi::xml_document* page) {
    return schema && schema->columns.isEmpty() && page &&
           page->child("Mirelo").child("Service").child("Data").child("List");
}

} // namespace

bool Tdm::lateBytesWaiting() {
    if (reader_.hasPartial() || TCPClient->bytesAvailable() > 0)
        return true;
#ifdef Q_OS_UNIX
    const int fd = int(TCPClient->socketDescriptor());
    char byte = 0;
    return fd >= 0 && ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
#else
    return false;
#endif
}

void Tdm::remakeLink(const QString& why) {
    trace(why);
    WriteDailyLog(QStringLiteral("server link made again: ") + why);
    Tag[0] = kTagIdle;
    tmPing->stop();
    {
        QSignalBlocker quiet(TCPClient);
        TCPClient->abort();
    }
    reader_.clear();
    TCPClientDisconnected(TCPClient);
}

void Tdm::dropLink() {
    if (TCPClient->state() == QAbstractSocket::UnconnectedState || Tag[0] == kTagDestroying)
        return;
    remakeLink(QStringLiteral("a reply that was not its call's own"));
}

bool Tdm::send(const QString& request, PageOut& out, int& errorCode, bool loginFlag, int timeoutMs, bool checked) {
    lastFailure_ = {};
    if (!g_MessageEnabled)
        return false;
    if (Tag[0] == kTagBusy || !canSend()) {
        out.emptyLine();
        return false;
    }
    const bool keepAlive = request == kKeepAliveText;
    if (!keepAlive)
        IdleTicks[0] = 0;
    QString call;
    if (checked) {
        call = keepAlive ? QStringLiteral("00") : procCallOf(request);
        if (!keepAlive && !call.startsWith(QLatin1String("{call")) && call != QLatin1String("CProc"))
            return false;
    }
    trace(QStringLiteral("SEND:") + call);
    errorCode = 0;

    const QByteArray frame = BuildRequestFrame(request, loginFlag);
    tmPing->stop();
    if (frame.isEmpty()) {
        // Larger than the six-digit length can say: refused here, the link untouched.
        trace(QStringLiteral("request too long [") + QString::number(request.toUtf8().size()) + QLatin1Char(']'));
        out.emptyLine();
        tmPing->start();
        return false;
    }
    // Bytes that came while no request was out answer an earlier call (a reply sent twice, or
    // the rest of one that was not read): a fresh link, so they are not taken as this call's.
    if (TCPClient->state() == QAbstractSocket::ConnectedState && lateBytesWaiting())
        remakeLink(QStringLiteral("a late reply waiting before [") + call + QLatin1Char(']'));
    if (TCPClient->state() != QAbstractSocket::ConnectedState) {
        errorCode = 0;
        lastFailure_ = {int(TCPClient->error()), TCPClient->errorString()};
        out.emptyLine();
        Tag[0] = kTagIdle;
        ReconnectServer(0);
        return false;
    }

    int fallbacksBefore = 0;
    try {
        // A drop noticed inside a wait is handled below, once the request is over.
        QSignalBlocker quiet(TCPClient);
        out.clear();
        PingTicks[0] = 0;
        reader_.clear();
        fallbacksBefore = reader_.fallbacks();
        emit session().requestStarting();
        if (TCPClient->write(frame) != frame.size() || !TCPClient->waitForBytesWritten(timeoutMs))
            throw LinkError(TCPClient->errorString());
        Tag[0] = kTagBusy;
        // The whole reply must come within the time-out: a peer that trickles bytes or sends
        // page after page cannot stretch the wait of the blocked UI beyond it.
        const QDeadlineTimer deadline(timeoutMs);
        // A visitor's pages are parsed in a copy, so that the page as it came stays beside its
        // parse (to be kept when it is not XML); a copy no visitor holds serves the next page.
        std::vector<std::shared_ptr<VisitedParse>> parses;
        int pagesTaken = 0;
        qint64 bytesTaken = 0;
        const ProcSchema* schema = checked ? schemaOfCall(call) : nullptr;
        bool unreadable = false;
        while (true) {
            char* payload = nullptr;
            qsizetype size = 0;
            if (!receivePage(deadline, payload, size))
                throw LinkError(reader_.malformed() ? QStringLiteral("malformed frame")
                                                    : deadline.hasExpired() ? QStringLiteral("read time-out")
                                                                            : TCPClient->errorString());
            bytesTaken += size;
            if (++pagesTaken > replyLimits_.pages || bytesTaken > replyLimits_.bytes)
                throw LinkError(QStringLiteral("reply past %1 pages or %2 bytes")
                                    .arg(replyLimits_.pages)
                                    .arg(replyLimits_.bytes));
            // The page in the local code page's characters: as it came in nearly always, so it is
            // parsed where it lies; only a page with a character the code page lacks is rebuilt.
            QByteArray converted;
            if (!cp949::utf8Representable(payload, size)) {
                converted = cp949::representable(QString::fromUtf8(payload, size)).toUtf8();
                payload = converted.data();
                size = converted.size();
            }
            QString text;
            if (out.list)
                text = QString::fromUtf8(payload, size);
            // Copied before the parse below, which writes into the payload.
            QByteArray utf8;
            if (out.bytes)
                utf8 = QByteArray(payload, size);
            char* parseAt = payload;
            pugi::xml_document ownDoc;
            pugi::xml_document* doc = &ownDoc;
            std::shared_ptr<VisitedParse> visited;
            if (out.visit) {
                visited = freeParse(parses);
                if (visited->bytes.size() < size)
                    visited->bytes.resize(size);
                parseAt = static_cast<char*>(std::memcpy(visited->bytes.data(), payload, size_t(size)));
                doc = &visited->doc;
            }
            const bool parsed = doc->load_buffer_inplace(parseAt, size_t(size), pugi::parse_default,
                                                         pugi::encoding_utf8);
            if (rowsWhereNoneBelong(schema, parsed ? doc : nullptr))
                throw LinkError(QStringLiteral("a reply with rows to a call that returns none"));
            const bool last = CheckReplyPage(parsed ? doc : nullptr);
            if (!g_MessageEnabled)
                return false;
            unreadable = !parsed;
            out.page(&text, &utf8, parsed ? doc : nullptr, QByteArrayView(payload, size),
                     parsed && visited ? std::shared_ptr<const pugi::xml_document>(visited, doc) : nullptr);
            if (last)
                break;
        }
        noteLengthFallbacks(call, fallbacksBefore);
        trace(QStringLiteral("RECV:") + call + QLatin1Char('[') + QString::number(out.taken) + QLatin1Char(']'));
        errorCode = 0;
        tmPing->start();
        Tag[0] = kTagIdle;
        // What followed a page that could not be read cannot be told from the next call's
        // answer: the rest of it, or the real reply after it, would be taken for that one.
        if (unreadable && !keepAlive && !loginFlag)
            remakeLink(QStringLiteral("an unreadable reply to [") + call + QLatin1Char(']'));
        return true;
    } catch (const LinkError& e) {
        noteLengthFallbacks(call, fallbacksBefore);
        trace(e.message() + QLatin1Char('[') + request + QLatin1Char(']'));
        lastFailure_ = {int(TCPClient->error()), e.message()};
        out.emptyLine();
        Tag[0] = kTagIdle;
        tmPing->stop();
        {
            QSignalBlocker quiet(TCPClient);
            TCPClient->abort();
        }
        if (loginFlag && g_UserInfo.LoginState == QLatin1String("0")) {
            // The first login ends here and reports it: a reconnect would send this very login
            // again from inside it, once per failed attempt.
            WriteDailyLog(QStringLiteral("server link lost during the login: ") + e.message());
            return true;
        }
        TCPClientDisconnected(TCPClient);
        return true;
    }
}

void Tdm::noteLengthFallbacks(const QString& call, int before) {
    const int taken = reader_.fallbacks() - before;
    if (taken > 0)
        WriteDailyLog(QStringLiteral("reply frame length not at its end mark, read to the first end mark: ") + call
                      + QLatin1Char('[') + QString::number(taken) + QStringLiteral(" pages]"));
}

bool Tdm::canSend() const {
    // Freed by the close sequence: a request now would only reconnect and log in again.
    if (gaveUp_ || Tag[0] == kTagDestroying)
        return false;
    // A logged-out link would answer every request with a refusal of its own, each in a box.
    if (loginRefused_ && !reloggingIn_)
        return false;
    return !inLinkBox_ && (!reconnecting_ || reloggingIn_);
}

void Tdm::showLinkBox(const QString& text) {
    inLinkBox_ = true;
    ShowMessageBox(text, kBoxInfo);
    inLinkBox_ = false;
}

namespace {

// Reads the socket's bytes into the frame buffer past the socket object's own buffer, which
// would copy every byte of a reply of tens of megabytes once more. True once bytes came;
// false when the peer closed, the socket failed or the deadline passed: the socket object's
// own read then finds out which and says so.
bool readPastSocketBuffer(QTcpSocket& socket, FrameReader& reader, const QDeadlineTimer& deadline) {
#ifdef Q_OS_UNIX
    const int fd = int(socket.socketDescriptor());
    if (fd < 0 || socket.bytesAvailable() > 0)
        return false;
    while (true) {
        int failure = 0;
        const qint64 n = reader.readWith(reader.wanted(), [fd, &failure](char* to, qsizetype max) {
            ssize_t r = 0;
            do {
                r = ::recv(fd, to, size_t(max), MSG_DONTWAIT);
            } while (r < 0 && errno == EINTR);
            failure = r < 0 ? errno : 0;
            return qint64(r);
        });
        if (n > 0)
            return true;
        if (n == 0 || (failure != EAGAIN && failure != EWOULDBLOCK) || deadline.hasExpired())
            return false;
        pollfd wait{fd, POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        const int ready = ::poll(&wait, 1, left < 0 ? -1 : int(qMin<qint64>(left, INT_MAX)));
        if (ready == 0 || (ready < 0 && errno != EINTR))
            return false;
    }
#else
    Q_UNUSED(socket);
    Q_UNUSED(reader);
    Q_UNUSED(deadline);
    return false;
#endif
}

} // namespace

bool Tdm::receivePage(const QDeadlineTimer& deadline, char*& payload, qsizetype& size) {
    while (!reader_.takeFrameInPlace(payload, size)) {
        if (reader_.malformed())
            return false;
        // An end mark before the declared end: the length may be too long, and then the peer
        // sends nothing more; a short quiet spell ends the page at that mark.
        const bool etxEarly = reader_.etxBeforeDeclaredEnd();
        const QDeadlineTimer wait = etxEarly ? qMin(deadline, QDeadlineTimer(kQuietPeerMs)) : deadline;
        if (readPastSocketBuffer(*TCPClient, reader_, wait))
            continue;
        if (TCPClient->bytesAvailable() == 0
            && (wait.hasExpired() || !TCPClient->waitForReadyRead(int(qMax<qint64>(1, wait.remainingTime()))))) {
            return etxEarly && !deadline.hasExpired() && reader_.takeFrameAtFirstEtx(payload, size);
        }
        if (reader_.readFrom(*TCPClient, reader_.wanted()) < 0)
            return false;
    }
    return true;
}

bool Tdm::CheckReplyPage(const QString& page) {
    pugi::xml_document doc;
    return CheckReplyPage(ParseXmlPage(page, doc) ? &doc : nullptr);
}

bool Tdm::CheckReplyPage(const pugi::xml_document* page) {
    if (!page)
        return true;
    try {
        pugi::xml_node service = page->child("Mirelo").child("Service");
        pugi::xml_node ret = service.child("Return");
        if (!ret || !ret.attribute("Code"))
            return true;
        if (QString::fromUtf8(ret.attribute("Code").value()) == QLatin1String("0001")) {
            ShowMessageBox(kMaintenanceText, QStringLiteral("LAST"));
            g_MessageEnabled = false;
            EndProgram();
            return true;
        }
        pugi::xml_node data = service.child("Data");
        if (!data)
            return true;
        int attrs = 0;
        for (pugi::xml_attribute a = data.first_attribute(); a; a = a.next_attribute())
            ++attrs;
        QString curPage = QStringLiteral("1");
        QString hasMore = QStringLiteral("N");
        if (attrs == 3 || attrs == 4) {
            if (!data.attribute("CurPage") || !data.attribute("HasMore"))
                return true;
            curPage = QString::fromUtf8(data.attribute("CurPage").value());
            hasMore = QString::fromUtf8(data.attribute("HasMore").value()).toUpper();
        }
        if (OnReplyPage)
            OnReplyPage(curPage, hasMore);
        return hasMore == QLatin1String("N");
    } catch (const std::exception&) {
        // A page that cannot be read ends the reply; its reader reports it.
        return true;
    }
}

bool Tdm::ConnectServer(int index, int timeoutMs) {
    if (index != 0)
        return true;
    if (TCPClient->state() == QAbstractSocket::ConnectedState)
        return true;
    AutoReconnect[0] = true;
    const quint16 port = serverPortSetting();
    if (port == 0)
        return false;
    const QString host = g_ServerHost.isEmpty() ? serverHostSetting() : g_ServerHost;
    // A refused connect fails at once, so an attempt would not wait for a server that is
    // coming back: it keeps trying until its time is up, and only then counts as failed.
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        TCPClient->abort();
        TCPClient->connectToHost(host, port);
        if (TCPClient->waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        TCPClient->abort();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(quint64(qMin<qint64>(kConnectRetryPauseMs, deadline.remainingTime())));
    }
    AfterConnect(TCPClient, 0);
    return true;
}

void Tdm::AfterConnect(QTcpSocket* c, int index) {
    if (index != 0)
        return;
    if (OnLinkConnected)
        OnLinkConnected(c, index);
    RetryCount[0] = 0;
    if (g_socketLogin) {
        const bool wasRelogging = reloggingIn_;
        reloggingIn_ = true;
        g_socketLogin(0);
        reloggingIn_ = wasRelogging;
    }
}

void Tdm::ReconnectServer(int index) {
    if (index != 0 || reconnecting_ || gaveUp_)
        return;
    reconnecting_ = true;
    while (RetryCount[0] < kMaxRetries) {
        if (ConnectServer(0, kConnectTimeoutMs)) {
            reconnecting_ = false;
            WriteDailyLog(QStringLiteral("server link reconnected after ") + QString::number(RetryCount[0])
                          + QStringLiteral(" failed attempts"));
            emit session().linkBack();
            return;
        }
        showLinkBox(QStringLiteral("Try SockConnect"));
        ++RetryCount[0];
    }
    // Given up for good: nothing may send, tick or reconnect again while the program ends.
    gaveUp_ = true;
    tmPing->stop();
    WriteDailyLog(QStringLiteral("server link given up after ") + QString::number(kMaxRetries)
                  + QStringLiteral(" failed reconnects"));
    emit session().linkLost();
    showLinkBox(kGiveUpText);
    g_UserInfo.LoginState = QStringLiteral("2");
    reconnecting_ = false;
    EndProgram();
}

void Tdm::setLoginRefused(bool refused) {
    loginRefused_ = refused;
    if (refused)
        tmPing->stop();
}

void Tdm::LoginAgain() {
    if (TCPClient->state() != QAbstractSocket::ConnectedState) {
        ReconnectServer(0);
        return;
    }
    const bool wasRelogging = reloggingIn_;
    reloggingIn_ = true;
    if (g_socketLogin)
        g_socketLogin(0);
    reloggingIn_ = wasRelogging;
}

void Tdm::disconnectClient(int index) {
    QTcpSocket* c = client(index);
    if (!c)
        return;
    const bool wasConnected = c->state() != QAbstractSocket::UnconnectedState;
    {
        QSignalBlocker block(c);
        c->abort();
    }
    if (wasConnected)
        TCPClientDisconnected(c);
}

void Tdm::TCPClientDisconnected(QTcpSocket* c) {
    const int index = indexOf(c);
    if (index < 0 || Tag[size_t(index)] == kTagDestroying)
        return;
    RetryCount[size_t(index)] = 0;
    pingTimer(index)->stop();
    if (index == 0)
        WriteDailyLog(QStringLiteral("server link lost"));
    if (AutoReconnect[size_t(index)])
        ReconnectServer(index);
    else if (OnLinkDisconnected)
        OnLinkDisconnected(c);
}

void Tdm::PingTick(int index) {
    if (index < 0 || index >= kClients)
        return;
    // A tick that fires while a box of the link is open waits for it to close; a logged-out
    // link keeps no session alive.
    if (inLinkBox_ || reconnecting_ || gaveUp_ || loginRefused_)
        return;
    const auto i = size_t(index);
    if (PingTicks[i] == kKeepAliveTicks) {
        if (index == 0) {
            QStringList list;
            int err = 0;
            SendRequest(kKeepAliveText, list, err, false, 20000);
        }
        PingTicks[i] = 0;
    } else {
        ++PingTicks[i];
    }
    if (IdleTicks[i] < kIdleTicksLimit) {
        ++IdleTicks[i];
        return;
    }
    showLinkBox(QStringLiteral("PingTimerofType"));
    ReconnectServer(index);
}

void Tdm::pingWake(int index) {
    QTimer* timer = pingTimer(index);
    if (!timer)
        return;
    // tmPing2 and tmPing3 both run the tick of index 1, as they always did.
    const int tick = index == 0 ? 0 : 1;
    const auto i = size_t(tick);
    const bool counts = !(inLinkBox_ || reconnecting_ || gaveUp_ || loginRefused_);
    if (counts) {
        const int slept = timer->interval() / kPingTickMs - 1;
        PingTicks[i] += slept;
        IdleTicks[i] = std::min(IdleTicks[i] + slept, kIdleTicksLimit);
    }
    PingTick(tick);
    // Until the keep-alive is due or the link has been idle too long, a tick only counts.
    const int quiet = counts ? std::max(0, std::min(kKeepAliveTicks - PingTicks[i], kIdleTicksLimit - IdleTicks[i])) : 0;
    timer->setInterval(kPingTickMs * (quiet + 1));
}

void Tdm::DataModuleDestroy() {
    PingTicks.fill(0);
    tmPing->stop();
    tmPing2->stop();
    tmPing3->stop();
    for (int i = 0; i < kClients; ++i) {
        Tag[size_t(i)] = kTagDestroying;
        QSignalBlocker block(client(i));
        client(i)->abort();
    }
}
