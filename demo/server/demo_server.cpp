#include "demo/server/demo_server.h"

#include "demo/server/access_rules.h"
#include "demo/server/access_scope.h"
#include "demo/server/bulk_priority.h"
#include "demo/server/disk_fault.h"
#include "demo/server/order_store.h"
#include "demo/server/read_only_procedures.h"
#include "demo/server/login_guard.h"
#include "demo/server/reply_page.h"
#include "demo/server/server_clock.h"
#include "demo/server/server_log.h"

#include <QThread>
#include <algorithm>
#include <dirent.h>
#include <limits>
#include <sys/resource.h>
#include <sys/socket.h>

#include <QPointer>
#include <QSemaphore>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

namespace {

const QString kMaintenanceMessage = QStringLiteral("서버 점검 중입니다.");
const QString kServerFailure = QStringLiteral("서버 처리 중 오류가 발생했습니다.");
const QString kDiskFull = QStringLiteral("서버의 디스크가 가득 차 저장하지 못했습니다. 서버 관리자에게 알려 주십시오.");

// What the caller is told of a database failure: a full disk in words it can pass on.
ProcReply failureOf(const DbError& e) {
    return ProcReply::fail(QStringLiteral("-9"), e.diskFull ? kDiskFull : kServerFailure);
}

// Newcomers the listening socket accepts in one turn of the event loop (see onNewConnection).
constexpr int kNewcomersPerTurn = 30;
// Readers beyond the machine's cores would only wait for each other.
int machineReaders() { return qBound(2, QThread::idealThreadCount(), 8); }
// Long replies built beside each other; one more waits for a thread. Each thread waits for its
// client to take its frames, so these are apart from the readers.
constexpr int kStreamThreads = 4;
// Frames a stream builds ahead of its socket: what a client that does not read holds of the
// server's memory beside what waits in its socket.
constexpr int kStreamFramesAhead = 2;
// A connection whose answer waits for its peer to take it must take at least kLeastBytesPerWindow
// of it (or the rest) in every kReplyWindowMs, or it is closed: a peer that reads slowly or not
// at all holds a reply's memory, and what it asked the server to build, that long at most. Some
// 200 kbit/s: a desk on the slowest line takes the goods download (some 40 MB at the largest
// seed) in half an hour, and one that stopped reading is closed within twenty seconds.
constexpr qint64 kReplyWindowMs = 10 * 1000;
constexpr qint64 kLeastBytesPerWindow = 256 * 1024;

// How long a finished read may answer a later caller of the same call when nothing was written
// since it was asked for. Nothing the server answers depends on its clock by less than a
// second (the board's stamps are whole seconds, its masking changes with the business day).
constexpr auto kShareReadFor = std::chrono::milliseconds(1000);
// How long a board's day read for one desk may go to the later desks of its reach though writes
// came since (Procedure::keptAcrossWrites): the day names the moment of its snapshot, and each
// desk's next refresh, a few seconds on, asks for every order changed since then, as it would
// after a day of its own asked for that moment earlier. Kept days past kKeptDaysBytes go, those
// read longest ago first; a desk slow to take one holds it no longer than dropSlowReaders allows.
constexpr auto kKeepDayFor = std::chrono::milliseconds(2000);
constexpr qint64 kKeptDaysBytes = 256 * 1024 * 1024;
// How long a read of the same call as one under way, asked for after a write, gathers its
// callers at most before it starts (see askRead).
constexpr auto kGatherFor = std::chrono::milliseconds(5);
// A read's reply from this size on goes out from a shared file (shared_reply.h): the reader
// writes it there once, and no caller's copy is made on the server's thread.
constexpr qsizetype kSharedReplyBytes = 256 * 1024;

// The database's write mark now; one that matches no other when it cannot be read.
Db::WriteMark writeMarkOf(Db& db) {
    try {
        return db.writeMark();
    } catch (const DbError& e) {
        logLine(QStringLiteral("write mark: ") + e.what);
        return {};
    }
}

// The pages of a reply whose rows are in hand, whichever way the handler gave them.
QList<QByteArray> pagesOf(const ProcReply& r, int paging) {
    if (r.elements.count() > 0)
        return buildElementPages(r.code, r.message, r.elements, paging, r.returnValue);
    return buildReplyPages(r.code, r.message, r.rows, paging, r.returnValue);
}

} // namespace

// C0 controls other than tab, CR and LF.
static bool hasRequestControl(QByteArrayView bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\r' && u != '\n')
            return true;
    }
    return false;
}

bool validFrameHeader(const QByteArray& bytes) {
    if (bytes.size() < kFrameHeaderSize)
        return true;   // not enough to judge yet
    if (bytes.at(0) != kSOH || bytes.at(5) != '\0' || bytes.at(6) != kSOH || bytes.at(13) != kSTX)
        return false;
    for (int i = 7; i < 13; ++i)
        if (bytes.at(i) < '0' || bytes.at(i) > '9')
            return false;
    return true;
}

qsizetype declaredPayloadLength(const QByteArray& header) {
    if (header.size() < kFrameHeaderSize)
        return -1;
    return header.mid(7, 6).toLongLong();
}

DemoServer::DemoServer(Db& db, FaultSwitches faults, ConnectionLimits limits, QObject* parent)
    : QObject(parent), db_(db), faults_(faults), limits_(limits), readers_(db.path(), machineReaders()),
      streams_(db.path(), kStreamThreads, ReaderPool::Priority::Bulk), checkpoints_(db, WalCheckpointer::Pace{}) {
    registerAllHandlers(registry_);
    ordersLooked_ = ordersVersion();
    senders_.setMaxThreadCount(4);
    resetSessionPresence(db_, limits_.lockGraceSecs);
    // Saves cut off when the server last stopped never finish now.
    dropAllUnfinishedOrders(db_);
    for (const QString& name : markReadOnlyProcedures(registry_))
        logLine(QStringLiteral("no such procedure to answer on a reader: ") + name);
    openFiles_ = raiseOpenFilesLimit();
    if (limits_.maxConnections <= 0)
        limits_.maxConnections = connectionCap(openFiles_);
    if (limits_.perAddress <= 0)
        limits_.perAddress = connectionsPerAddress(limits_.maxConnections);
    access_rule::prepareLoginAttempts(db_, loginsUnderWayPerAddress(limits_.perAddress));
    logLine(QStringLiteral("holding at most %1 connections, %2 from one address, %3 sessions of one id")
                .arg(limits_.maxConnections)
                .arg(limits_.perAddress)
                .arg(kSessionsPerAccount));
    clock_.start();
    auto* slow = new QTimer(this);
    connect(slow, &QTimer::timeout, this, &DemoServer::dropSlowReaders);
    slow->start(1000);
    auto* bursts = new QTimer(this);
    connect(bursts, &QTimer::timeout, this, &DemoServer::flushBursts);
    bursts->start(int(BurstLog::kBurstSecs * 1000));
    server_.setMaxPendingConnections(kNewcomersPerTurn);
    connect(&server_, &QTcpServer::newConnection, this, &DemoServer::onNewConnection);
    connect(&server_, &QTcpServer::acceptError, this, &DemoServer::onAcceptError);
}

void DemoServer::warmReaders(qsizetype memoryEach) {
    readers_.warm(memoryEach);
    // A stream holds a few frames of about a megabyte each.
    streams_.warm(qMin<qsizetype>(memoryEach, 8 * 1024 * 1024));
    // Done before the server listens: a whole-day search that came while a reader was still
    // writing the day's elements wrote every one of them again beside it (at a hundred thousand
    // orders, five seconds of CPU for that first reply instead of half a second).
    QSemaphore kept;
    readers_.run([this, &kept](Db* db) {
        try {
            if (db)
                keepTodaysOrderRows(*db, orderRows_);
        } catch (const DbError& e) {
            logLine(QStringLiteral("keeping the day's orders: ") + e.what);
        } catch (const WireNameError& e) {
            logLine(QStringLiteral("keeping the day's orders: ") + QString::fromStdString(e.what()));
        }
        kept.release();
    });
    kept.acquire();
}

DemoServer::~DemoServer() {
    // A worker, reader or stream still at work posts its answer to this object; it must be done
    // first. A stream waits for its client to read, so it is told to stop.
    for (const Connection& conn : std::as_const(connections_))
        if (conn.stream)
            conn.stream->cancel();
    workers_.waitForDone();
    readers_.waitForDone();
    streams_.waitForDone();
    senders_.waitForDone();
    // The sockets go with the listening server, after the table of connections: their last
    // signals must not reach back into it.
    for (QTcpSocket* socket : connections_.keys())
        socket->disconnect(this);
    bursts_.flush(std::numeric_limits<qint64>::max());
}

// Newcomers the server has not taken yet wait in the system's queue: as many as it holds
// connections, so that while a flood keeps the server at its cap a desk's connect waits its
// turn there instead of being dropped and tried again seconds later by its system.
bool DemoServer::listen(quint16 port) {
    server_.setListenBacklogSize(limits_.maxConnections);
    return server_.listen(QHostAddress::LocalHost, port);
}

qint64 raiseOpenFilesLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return 1024;
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    return files.rlim_cur == RLIM_INFINITY ? std::numeric_limits<qint64>::max() : qint64(files.rlim_cur);
}

int connectionsPerAddress(int maxConnections) {
    return qBound(1, maxConnections / 3, kMostConnectionsPerAddress);
}

int loginsUnderWayPerAddress(int perAddress) { return qMax(1, perAddress / 4); }

int connectionCap(qint64 openFiles) {
    const qint64 kept = qMax<qint64>(64, openFiles / 4);
    return int(qBound(qint64(1), openFiles - kept, qint64(kMostConnections)));
}

namespace {

// Descriptors kept free whatever the cap: the listening socket's next accept, the database's
// files and the replies' files need them. Out of descriptors an accept fails over and over at
// once, so the server never lets its connections take the last ones.
constexpr qint64 kSpareDescriptors = 16;

qint64 openDescriptors() {
    qint64 n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++n;
        closedir(dir);
    }
    return n - 3;   // ".", ".." and the directory's own descriptor
}

} // namespace

bool DemoServer::evictable(const Connection& conn) {
    return conn.session.userId.isEmpty() && conn.session.loginAttempt == 0 && (!conn.held || conn.placeWait);
}

// A connection that was answered and has not logged in has had its try (a refused login, a
// made-up id); one not heard yet may be a desk whose login waits to be read. So those that had
// their try make room first, or a flood of refused log-ins reconnecting as fast as they are
// closed would close every new desk before its login is read.
QTcpSocket* DemoServer::firstEvictable(const QString& peer) const {
    QTcpSocket* first = nullptr;
    const Connection* firstConn = nullptr;
    for (auto it = connections_.cbegin(); it != connections_.cend(); ++it) {
        if (!evictable(*it) || (!peer.isEmpty() && it->session.peer != peer))
            continue;
        if (!firstConn || (it->heard && !firstConn->heard) ||
            (it->heard == firstConn->heard && it->serial < firstConn->serial)) {
            first = it.key();
            firstConn = &*it;
        }
    }
    return first;
}

int DemoServer::connectionsFrom(const QString& peer) const {
    int n = 0;
    for (const Connection& conn : connections_)
        n += conn.session.peer == peer ? 1 : 0;
    return n;
}

// A connection that never logged in and has nothing under way makes room for a newcomer
// (firstEvictable); one whose login is being checked or whose answer is held is never closed
// for it, or newcomers near the cap would close each other in the middle of their logins.
bool DemoServer::makeRoom(const QString& peer) {
    if (connectionsFrom(peer) >= limits_.perAddress) {
        QTcpSocket* oldest = firstEvictable(peer);
        if (!oldest)
            return false;
        dropConnection(oldest, QStringLiteral("the most connections from one address are held; this one never "
                                            "logged in"));
        return true;
    }
    const bool descriptorsLeft = openDescriptors() < openFiles_ - kSpareDescriptors;
    if (connections_.size() < limits_.maxConnections && descriptorsLeft)
        return true;
    QTcpSocket* oldest = firstEvictable({});
    if (!oldest)
        return false;
    dropConnection(oldest, QStringLiteral("the most connections are held; this one never logged in"));
    return true;
}

// Out of descriptors the listening socket would report its caller again at once: accepting
// pauses for a moment instead, while the connections that end make room.
void DemoServer::onAcceptError(QAbstractSocket::SocketError error) {
    logLine(QStringLiteral("cannot take a connection (%1): %2").arg(int(error)).arg(server_.errorString()));
    server_.pauseAccepting();
    QTimer::singleShot(200, this, [this] { server_.resumeAccepting(); });
}

// The listening socket accepts for as long as its queue holds newcomers and its pending ones
// are taken. Taken at once, a peer whose closed connections come back at once (a flood at the
// cap, where every newcomer closes one of them) kept it accepting turn after turn while no
// connection was read: a desk's login waited unread until a newcomer closed it. Left pending,
// they stop the accepting at kNewcomersPerTurn, and every connection is read between turns.
void DemoServer::onNewConnection() {
    if (newcomersAsked_)
        return;
    newcomersAsked_ = true;
    QMetaObject::invokeMethod(this, &DemoServer::takeNewcomers, Qt::QueuedConnection);
}

void DemoServer::takeNewcomers() {
    newcomersAsked_ = false;
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        const QString peer = socket->peerAddress().toString();
        // The newcomer's own descriptor is open already: room is made for the one after it.
        if (!makeRoom(peer)) {
            noteBurst(connectionsFrom(peer) >= limits_.perAddress
                          ? QStringLiteral("closing a newcomer: the most connections from one address are held, all "
                                           "logged in or logging in")
                          : QStringLiteral("closing a newcomer: the most connections are held, all logged in or "
                                           "logging in"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(limits_.idleMs);
        connect(idle, &QTimer::timeout, this, [this, socket] {
            if (connections_.contains(socket))
                dropConnection(socket, QStringLiteral("idle for longer than %1 ms").arg(limits_.idleMs));
        });
        idle->start();
        Connection& conn = connections_[socket];
        conn.idle = idle;
        conn.session.peer = peer;
        conn.serial = ++connectionsTaken_;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // A stream that waited for room in the socket goes on once some of it is written.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket](qint64 bytes) {
            if (auto it = connections_.find(socket); it != connections_.end())
                it->handed += bytes;
            askPump(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            forgetConnection(socket);
            socket->deleteLater();
        });
    }
}

void DemoServer::noteBurst(const QString& kind, const QString& line) {
    qint64 now = 0;
    try {
        now = koreaNow(db_).toSecsSinceEpoch();
    } catch (const DbError&) {
        now = QDateTime::currentSecsSinceEpoch();
    }
    bursts_.note(kind, line.isEmpty() ? kind : line, now);
}

void DemoServer::flushBursts() {
    try {
        bursts_.flush(koreaNow(db_).toSecsSinceEpoch());
    } catch (const DbError& e) {
        logLine(QStringLiteral("server clock: ") + e.what);
    }
}

// A peer can make the server close connections as fast as it opens them: each kind of closing
// costs the log a line a burst.
void DemoServer::dropConnection(QTcpSocket* socket, const QString& why, const QString& detail) {
    const QString kind = QStringLiteral("closing a connection: ") + why;
    noteBurst(kind, kind + detail);
    closeConnection(socket);
}

void DemoServer::closeConnection(QTcpSocket* socket, bool reset) {
    if (auto it = connections_.find(socket); it != connections_.end())
        it->idle->stop();
    forgetConnection(socket);
    if (reset && socket->socketDescriptor() >= 0) {
        const linger now{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }
    socket->abort();
    socket->deleteLater();
}

void DemoServer::dropSlowReaders() {
    const qint64 now = clock_.elapsed();
    QList<QTcpSocket*> slow;
    for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        const qint64 handed = it->handed + (it->sharedSend ? it->sharedSend->sent() : 0);
        const bool waiting = it->sharedSend || it.key()->bytesToWrite() > 0;
        if (!waiting || handed - it->handedAtMark >= kLeastBytesPerWindow) {
            it->handedAtMark = handed;
            it->markMs = now;
        } else if (now - it->markMs >= kReplyWindowMs) {
            slow.append(it.key());
        }
    }
    for (QTcpSocket* socket : std::as_const(slow)) {
        noteBurst(QStringLiteral("closing a connection: its answer was taken too slowly"));
        closeConnection(socket, true);
    }
}

// One id may hold kSessionsPerAccount sessions at once. A login past that is refused: the
// sessions it would make room from are another desk's, and an account never takes a place
// from another account's desks either (makeRoom closes none that logged in).
ProcReply DemoServer::admitSession(Connection& conn, const SessionIdentity& before, ProcReply reply) {
    ServerSession& now = conn.session;
    if (now.userId.isEmpty() || now.deskToken == before.deskToken)
        return reply;
    int held = 0;
    for (const Connection& other : std::as_const(connections_))
        held += &other != &conn && other.session.userId == now.userId ? 1 : 0;
    if (held < kSessionsPerAccount)
        return reply;
    noteBurst(QStringLiteral("refusing a login: the most sessions of one id are held"));
    before.restore(now);
    ProcReply refused = ProcReply::fail(
        QStringLiteral("-1"),
        QStringLiteral("이 아이디로 접속한 곳이 너무 많습니다(최대 %1곳). 사용하지 않는 프로그램을 종료한 후 다시 "
                       "로그인하십시오.")
            .arg(kSessionsPerAccount));
    refused.holdMs = reply.holdMs;
    return refused;
}

// Who is connected is bookkeeping: when it cannot be written (a full disk) the answer stands.
void DemoServer::noteSessionChange(const QString& userBefore, const QString& deskBefore, const QString& userNow,
                                   const QString& deskNow, const QString& peer) {
    try {
        notePresence(db_, userBefore, userNow);
        if (deskBefore == deskNow)
            return;
        closeDeskSession(db_, deskBefore);
        if (deskNow.isEmpty())
            return;
        openDeskSession(db_, deskNow, userNow, peer);
        recordLoginEvent(db_, userNow, QStringLiteral("login"));
    } catch (const DbError& e) {
        logLine(QStringLiteral("session presence: ") + e.what);
    }
}

void DemoServer::forgetConnection(QTcpSocket* socket) {
    auto it = connections_.find(socket);
    if (it == connections_.end())
        return;
    noteSessionChange(it->session.userId, it->session.deskToken, QString(), QString(), QString());
    if (it->session.loginAttempt != 0) {
        try {
            access_rule::dropUncheckedLoginAttempt(db_, it->session.loginAttempt);
        } catch (const DbError& e) {
            logLine(QStringLiteral("login attempt: ") + e.what);
        }
        placeFreed(it->session.loginPlace);
    }
    // A new order whose goods never came goes with the connection that was saving it.
    QStringList unfinished;
    for (auto p = it->session.pendingGoods.cbegin(); p != it->session.pendingGoods.cend(); ++p)
        if (p->newOrder)
            unfinished.append(p.key());
    if (!unfinished.isEmpty()) {
        try {
            dropUnfinishedOrders(db_, unfinished);
        } catch (const DbError& e) {
            logLine(QStringLiteral("unfinished orders: ") + e.what);
        }
    }
    if (it->stream)
        it->stream->cancel();
    if (const std::shared_ptr<Deferred> waiting = it->placeWait)
        endPlaceWait(socket, waiting);
    connections_.erase(connections_.find(socket));
}

void DemoServer::onReadyRead(QTcpSocket* socket) {
    auto it = connections_.find(socket);
    if (it == connections_.end())
        return;
    it->reader.append(socket->readAll());
    // A save is a row of calls, each sent when the one before is answered (an opened order's
    // six), and every one of them waited for all the requests that came in the same turn of the
    // event loop, a desk room's searches and status calls: the worst save waited there most of
    // its time. The next call of a connection whose last call wrote is taken at once, as is a
    // connection's before it logged in (a login under way is what keeps it from being closed to
    // make room); the others take a turn each, in the order they came, so a save's call that
    // comes meanwhile goes next.
    if (it->wrote || it->session.userId.isEmpty()) {
        takeFrames(socket);
        return;
    }
    if (!it->waitsTurn) {
        it->waitsTurn = true;
        readsWaiting_.push_back(QPointer<QTcpSocket>(socket));
    }
    if (!turnAsked_) {
        turnAsked_ = true;
        QMetaObject::invokeMethod(this, &DemoServer::takeWaitingTurn, Qt::QueuedConnection);
    }
}

void DemoServer::takeWaitingTurn() {
    turnAsked_ = false;
    while (!readsWaiting_.empty()) {
        const QPointer<QTcpSocket> socket = readsWaiting_.front();
        readsWaiting_.pop_front();
        auto it = socket ? connections_.find(socket) : connections_.end();
        if (it == connections_.end())
            continue;
        it->waitsTurn = false;
        takeFrames(socket);
        break;
    }
    if (!readsWaiting_.empty() && !turnAsked_) {
        turnAsked_ = true;
        QMetaObject::invokeMethod(this, &DemoServer::takeWaitingTurn, Qt::QueuedConnection);
    }
}

void DemoServer::takeFrames(QTcpSocket* socket) {
    QByteArray payload;
    QByteArray code;
    while (true) {
        auto conn = connections_.find(socket);
        if (conn == connections_.end())
            return;
        if (conn->held) {
            // The client sends nothing while it waits for an answer; one frame's worth is all
            // a held connection keeps.
            if (conn->reader.buffered() > kFrameHeaderSize + kMaxFramePayload + 1)
                dropConnection(socket, QStringLiteral("too much sent while an answer was held"));
            return;
        }
        // Judge the header before waiting for an ETX that may never come.
        const QByteArray header = conn->reader.peek(kFrameHeaderSize);
        if (!validFrameHeader(header)) {
            dropConnection(socket, QStringLiteral("malformed frame header"));
            return;
        }
        // The header says where the frame ends: bytes past that without its end mark are never
        // a frame, so they are not kept waiting for one.
        const qsizetype declared = declaredPayloadLength(header);
        if (!conn->reader.takeFrame(payload, &code)) {
            if (conn->reader.malformed()) {
                dropConnection(socket, QStringLiteral("a frame's end differs from its declared length"));
                return;
            }
            // Clients never send control characters, so one inside an unfinished request is an
            // end mark come too early: waiting for the declared rest would hold the connection.
            // Only the bytes come since the last look are looked at.
            const QByteArrayView sent = conn->reader.unread().first(qMin(conn->reader.buffered(),
                                                                         kFrameHeaderSize + declared));
            if (sent.size() > kFrameHeaderSize + conn->checkedPayload) {
                if (hasRequestControl(sent.sliced(kFrameHeaderSize + conn->checkedPayload))) {
                    dropConnection(socket, QStringLiteral("a control character inside a request"));
                    return;
                }
                conn->checkedPayload = sent.size() - kFrameHeaderSize;
            }
            break;
        }
        conn->checkedPayload = 0;
        if (payload.size() != declared) {
            dropConnection(socket, QStringLiteral("a frame's length differs from its header"));
            return;
        }
        conn->heard = true;
        conn->idle->start();
        if (!handleFrame(socket, code, payload))
            return;
    }
}

bool DemoServer::handleFrame(QTcpSocket* socket, const QByteArray& code, const QByteArray& payload) {
    if (code == "9999") {
        writePages(socket, {payload.isEmpty() ? QByteArrayLiteral("9999") : payload});
        return true;
    }
    if (code != "0000" && code != "C001") {
        dropConnection(socket, QStringLiteral("unknown frame code"),
                       QStringLiteral(" ") + QString::fromLatin1(code.toHex()));
        return false;
    }
    const Answer a = answer(connections_[socket], payload, code == "C001");
    if (a.malformed) {
        dropConnection(socket, QStringLiteral("malformed request envelope"));
        return false;
    }
    if (a.deferred) {
        runDeferred(socket, a.deferred);
        return false;
    }
    if (a.read)
        return askRead(socket, a.read, a.mark);
    return send(socket, a);
}

bool DemoServer::send(QTcpSocket* socket, const Answer& a) {
    if (!a.stream.sql.isEmpty()) {
        streamPages(socket, a.stream);
        return true;
    }
    const int holdMs = qMax(faults_.delayMs, a.holdMs);
    if (holdMs > 0) {
        holdAnswer(socket, answerPages(a), holdMs);
        return false;
    }
    if (a.shared && !faultsActive() && socket->bytesToWrite() == 0) {
        sendShared(socket, a);
        return false;
    }
    if (!a.frames.isEmpty() && !faultsActive()) {
        for (const QByteArray& frame : a.frames)
            writeOut(socket, frame);
        return true;
    }
    writePages(socket, answerPages(a), a.closeAfterPage);
    return true;
}

QList<QByteArray> DemoServer::answerPages(const Answer& answer) {
    return answer.pages.isEmpty() && answer.shared ? answer.shared->pages() : answer.pages;
}

void DemoServer::sendShared(QTcpSocket* socket, const Answer& a) {
    auto sending = SharedReplySend::make(a.shared, socket->socketDescriptor());
    holdConnection(socket);
    connections_[socket].sharedSend = sending;
    QPointer<QTcpSocket> guard(socket);
    senders_.start([this, guard, sending]() mutable {
        const SharedReplySend::State state = sending->push();
        // Handed on whole, so the send object ends on the server's thread, which owns it.
        QMetaObject::invokeMethod(this, [this, guard, sending = std::move(sending), state] {
            afterSharedPush(guard, sending, state);
        }, Qt::QueuedConnection);
    });
}

void DemoServer::afterSharedPush(QPointer<QTcpSocket> socket, std::shared_ptr<SharedReplySend> sending,
                                 SharedReplySend::State state) {
    if (!socket)
        return;
    auto it = connections_.find(socket);
    if (it == connections_.end() || it->sharedSend != sending)
        return;
    switch (state) {
    case SharedReplySend::State::Sending:
        // From the event loop: the send ends inside its own notifier's signal.
        connect(sending.get(), &SharedReplySend::finished, this, [this, socket](SharedReplySend::State state) {
            QMetaObject::invokeMethod(this, [this, socket, state] { finishSharedSend(socket, state); },
                                      Qt::QueuedConnection);
        });
        sending->waitForRoom();
        return;
    case SharedReplySend::State::Failed:
        if (sending->sent() == 0) {
            // Nothing went: the socket writes the pages itself and meets the failure as it always does.
            it->sharedSend.reset();
            it->held = false;
            it->idle->start();
            writePages(socket, sending->reply()->pages());
            takeFrames(socket);
            return;
        }
        break;
    case SharedReplySend::State::Done:
        break;
    }
    finishSharedSend(socket, state);
}

void DemoServer::finishSharedSend(QPointer<QTcpSocket> socket, SharedReplySend::State state) {
    if (!socket)
        return;
    auto it = connections_.find(socket);
    if (it == connections_.end())
        return;
    it->handed += it->sharedSend ? it->sharedSend->sent() : 0;
    it->sharedSend.reset();
    if (state != SharedReplySend::State::Done) {
        dropConnection(socket, QStringLiteral("a shared reply failed on its way out"));
        return;
    }
    it->held = false;
    it->idle->start();
    takeFrames(socket);
}

// The answer goes out later from a timer, so the server keeps serving every other connection
// meanwhile; this connection's next frames wait so that answers keep their order.
void DemoServer::holdAnswer(QTcpSocket* socket, const QList<QByteArray>& pages, int ms) {
    Connection& conn = connections_[socket];
    conn.held = true;
    conn.idle->stop();
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(ms, this, [this, guard, pages] {
        if (!guard)
            return;
        auto it = connections_.find(guard);
        if (it == connections_.end())
            return;
        it->held = false;
        it->idle->start();
        writePages(guard, pages);
        takeFrames(guard);
    });
}

DemoServer::Answer DemoServer::answer(Connection& conn, const QByteArray& payload, bool loginFrame) {
    Answer out;
    RequestEnvelope req;
    if (!parseRequestEnvelope(payload, req)) {
        out.malformed = true;
        return out;
    }
    // Read once for the call: the switches below, and a read's share of a read under way.
    out.mark = writeMarkOf(db_);
    if (faults_.maintenance || switches_.at(db_, out.mark).maintenance) {
        out.pages = buildReplyPages(QStringLiteral("0001"), kMaintenanceMessage, {}, req.paging);
        return out;
    }
    const QString name = req.byService() ? req.serviceId : req.procName;
    const Procedure* proc = req.byService() ? registry_.findService(name) : registry_.find(name);
    if (!proc) {
        const QString unknown = req.byService() ? QStringLiteral("알 수 없는 서비스입니다: ")
                                                : QStringLiteral("알 수 없는 프로시저입니다: ");
        const QString sent = req.byService() || !name.isEmpty() ? name : req.procCall;
        logLine(unknown + loggedText(sent));
        out.pages = buildReplyPages(QStringLiteral("-1"), unknown + sent, {}, req.paging);
        return out;
    }
    conn.wrote = !proc->readOnly;
    const AccessScope scope(db_, conn.session);
    ProcContext ctx{db_, conn.session, req.values, scope, findProcSchema(name), &orderRows_};
    const SessionIdentity before = SessionIdentity::of(conn.session);
    const qint64 changesBefore = db_.ownChanges();
    ProcReply reply;
    try {
        // Until its writes are committed or undone, the save this call ends among them.
        const PendingWriteTimes::Call writes(pendingWrites_);
        // The connection's order save ends with its first call of another procedure.
        registry_.endSaveBefore(*proc, ctx);
        if (std::optional<ProcReply> refused = scope.refusal(proc->access, loginFrame))
            reply = *refused;
        else if (const int control = forbiddenControlCharacter(payload); control >= 0)
            reply = ProcReply::fail(QStringLiteral("-7"),
                                    QStringLiteral("값에 허용되지 않는 제어 문자(0x%1)가 있어 처리하지 않았습니다.")
                                        .arg(control, 2, 16, QLatin1Char('0')));
        else if (proc->readOnly && readers_.available() && !faultsActive()) {
            // A save this call ended is in whatever it is answered with.
            noteOwnWrites(conn, changesBefore);
            // The rights were checked here, on the session itself; the reader gets a copy.
            out.read = std::make_shared<ReadJob>();
            ReadJob& job = *out.read;
            job.handler = proc->handler;
            job.session = conn.session;
            job.procName = name;
            job.values = req.values;
            job.paging = req.paging;
            job.longRead = proc->longRead && proc->longRead(ctx);
            if (proc->keptAcrossWrites && proc->keptAcrossWrites(ctx) && proc->shareKey)
                job.shareKey = proc->shareKey;
            const QString shared = proc->shareKey ? proc->shareKey(ctx)
                                                  : QStringList{conn.session.userId, conn.session.userType,
                                                                conn.session.hdCode, conn.session.brCode,
                                                                conn.session.stCode}
                                                            .join(QChar(0)) +
                                                        QChar(1) + req.values.join(QChar(0));
            job.key = QStringList{name, QString::number(req.paging)}.join(QChar(0)) + QChar(1) + shared;
            return out;
        } else
            reply = proc->handler(ctx);
    } catch (const DbError& e) {
        logLine(name + QStringLiteral(": ") + e.what);
        reply = failureOf(e);
    } catch (const WireNameError& e) {
        // A handler that reads or writes a name its schema lacks: a fault of this server.
        logLine(name + QStringLiteral(": ") + QString::fromStdString(e.what()));
        reply = ProcReply::fail(QStringLiteral("-9"), kServerFailure);
    }
    reply = admitSession(conn, before, std::move(reply));
    noteSessionChange(before.userId, before.deskToken, conn.session.userId, conn.session.deskToken, conn.session.peer);
    noteOwnWrites(conn, changesBefore);
    if (reply.deferred()) {
        out.deferred = Deferred::of(reply, name, req.values, req.paging);
        return out;
    }
    shape(reply, name, req.paging, out);
    return out;
}

void DemoServer::shape(ProcReply& reply, const QString& procName, int paging, Answer& out) {
    out.holdMs = reply.holdMs;
    if (!reply.streamSql.isEmpty()) {
        // The fault switches shape whole replies, so a test that sets one gets the rows at once.
        if (!faultsActive() && reply.holdMs == 0) {
            out.stream = StreamQuery{reply.streamSql, reply.streamParams, paging, reply.returnValue, reply.streamParts};
            if (!reply.keepUnder.isEmpty()) {
                // Every part of the query that shapes the reply's bytes.
                out.stream.keepFor = QStringList{reply.streamSql,
                                                 reply.keepFor.isEmpty() ? reply.streamParams.join(QChar(0))
                                                                         : reply.keepFor,
                                                 QString::number(paging), reply.returnValue}
                                         .join(QChar(1));
                out.stream.keepUnder = reply.keepUnder;
                // Read under the same version: nothing it holds was written since.
                if ((out.shared = keptReplies_.find(out.stream.keepFor, out.stream.keepUnder)))
                    out.stream = StreamQuery{};
            }
            return;
        }
        reply.rows = db_.query(reply.streamSql, reply.streamParams);
    }
    out.pages = pagesOf(reply, paging);
    takeOneShotFault(procName, out);
}

void DemoServer::holdConnection(QTcpSocket* socket) {
    Connection& conn = connections_[socket];
    conn.held = true;
    conn.idle->stop();
}

std::shared_ptr<DemoServer::Deferred> DemoServer::Deferred::of(ProcReply& reply, const QString& procName,
                                                                const QStringList& values, int paging) {
    return std::make_shared<Deferred>(Deferred{std::move(reply.work), std::move(reply.then), procName, values, paging,
                                               reply.waitMs, reply.workTurn, reply.waitForPlace});
}

// The connection waits, as for a held answer, while the work runs off the event loop.
void DemoServer::runDeferred(QTcpSocket* socket, std::shared_ptr<Deferred> deferred) {
    holdConnection(socket);
    QPointer<QTcpSocket> guard(socket);
    if (!deferred->place.isEmpty()) {
        waitForPlace(socket, std::move(deferred));
        return;
    }
    if (!deferred->work) {
        QTimer::singleShot(deferred->waitMs, this, [this, guard, deferred] { finishDeferred(guard, deferred); });
        return;
    }
    // Each address's work takes its turn with every other's, and within an address each of its
    // turns (ProcReply::workTurn) with the others, a piece each: a flood of log-ins from some
    // addresses (each a password hash) keeps no desk elsewhere, nor a known desk of theirs,
    // waiting behind all of theirs.
    workTurns_.start(connections_[socket].session.peer + QChar(1) + deferred->workTurn, [this, guard, deferred] {
        lowerThreadToBulk();
        deferred->work();
        QMetaObject::invokeMethod(this, [this, guard, deferred] { finishDeferred(guard, deferred); },
                                  Qt::QueuedConnection);
    });
}

void DemoServer::waitForPlace(QTcpSocket* socket, std::shared_ptr<Deferred> deferred) {
    if (deferred->since == 0)
        deferred->since = ++placeWaits_;
    connections_[socket].placeWait = deferred;
    std::deque<PlaceWaiter>& waiters = placeWaiters_[deferred->place];
    const auto at = std::upper_bound(waiters.begin(), waiters.end(), deferred->since,
                                     [](quint64 since, const PlaceWaiter& w) { return since < w.since; });
    waiters.insert(at, PlaceWaiter{deferred->since, QPointer<QTcpSocket>(socket), deferred});
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(deferred->waitMs, this, [this, guard, deferred] {
        if (guard && endPlaceWait(guard, deferred))
            finishDeferred(guard, deferred);
    });
}

bool DemoServer::endPlaceWait(QTcpSocket* socket, const std::shared_ptr<Deferred>& deferred) {
    auto it = connections_.find(socket);
    if (it == connections_.end() || it->placeWait != deferred)
        return false;
    it->placeWait.reset();
    if (auto w = placeWaiters_.find(deferred->place); w != placeWaiters_.end()) {
        std::erase_if(*w, [&](const PlaceWaiter& waiter) { return waiter.deferred == deferred; });
        if (w->empty())
            placeWaiters_.erase(w);
    }
    return true;
}

void DemoServer::placeFreed(const QString& place) {
    auto w = placeWaiters_.find(place);
    while (w != placeWaiters_.end() && !w->empty()) {
        PlaceWaiter first = std::move(w->front());
        w->pop_front();
        if (w->empty())
            placeWaiters_.erase(w);
        if (first.socket && endPlaceWait(first.socket, first.deferred)) {
            // After the answer that freed the place has gone out.
            QMetaObject::invokeMethod(this, [this, socket = first.socket, deferred = first.deferred] {
                finishDeferred(socket, deferred);
            }, Qt::QueuedConnection);
            return;
        }
        w = placeWaiters_.find(place);
    }
}

void DemoServer::finishDeferred(QPointer<QTcpSocket> socket, std::shared_ptr<Deferred> deferred) {
    if (!socket)
        return;
    auto it = connections_.find(socket);
    if (it == connections_.end())
        return;
    const AccessScope scope(db_, it->session);
    ProcContext ctx{db_, it->session, deferred->values, scope, findProcSchema(deferred->procName),
                    &orderRows_};
    const SessionIdentity before = SessionIdentity::of(it->session);
    const qint64 attemptBefore = it->session.loginAttempt;
    const QString placeBefore = it->session.loginPlace;
    const qint64 changesBefore = db_.ownChanges();
    ProcReply reply;
    try {
        const PendingWriteTimes::Call writes(pendingWrites_);
        reply = deferred->then(ctx);
    } catch (const DbError& e) {
        logLine(deferred->procName + QStringLiteral(": ") + e.what);
        reply = failureOf(e);
    } catch (const WireNameError& e) {
        // A handler that reads or writes a name its schema lacks: a fault of this server.
        logLine(deferred->procName + QStringLiteral(": ") + QString::fromStdString(e.what()));
        reply = ProcReply::fail(QStringLiteral("-9"), kServerFailure);
    }
    if (attemptBefore != 0 && it->session.loginAttempt == 0)
        placeFreed(placeBefore);
    // A wait for a place that ended in an answer (every place held by an answer held back, or its
    // time up) hands its turn on, so the others that wait for one are told as soon.
    if (!deferred->place.isEmpty() && !reply.deferred() && it->session.loginAttempt == 0)
        placeFreed(deferred->place);
    reply = admitSession(*it, before, std::move(reply));
    noteSessionChange(before.userId, before.deskToken, it->session.userId, it->session.deskToken, it->session.peer);
    noteOwnWrites(*it, changesBefore);
    if (reply.deferred()) {
        const std::shared_ptr<Deferred> next = Deferred::of(reply, deferred->procName, deferred->values, deferred->paging);
        // Waiting again, it keeps its place among those that wait.
        if (next->place == deferred->place)
            next->since = deferred->since;
        runDeferred(socket, next);
        return;
    }
    Answer a;
    shape(reply, deferred->procName, deferred->paging, a);
    it->held = false;
    it->idle->start();
    if (send(socket, a))
        takeFrames(socket);
}

// A call the same as one under way that may not share it (something was written since that
// read began) waits for it to end, or for kGatherFor after it was asked for if that comes first,
// so that a whole desk room asking for the same day at once costs the readers a read every
// kGatherFor at most, not one beside another for every save between their calls; every later
// caller of that call joins the waiting read. The bound keeps a caller that came just after a
// save from waiting for two whole reads.
bool DemoServer::askRead(QTcpSocket* socket, std::shared_ptr<ReadJob> job, const Db::WriteMark& callMark) {
    // The call's own mark unless it wrote since (a save it ended): another connection's commit
    // since then only makes the mark older than the read, which then shares less, never more.
    const Db::WriteMark now = callMark.own >= 0 && callMark.own == db_.ownChanges() ? callMark : writeMarkOf(db_);
    if (const std::shared_ptr<ReadJob> shared = sharedRead(job->key, now, connections_[socket].ordersSeen)) {
        if (shared->done)
            return answerFromRead(socket, *shared);
        job = shared;
    } else {
        const auto it = reads_.constFind(job->key);
        const std::shared_ptr<ReadJob> running = it != reads_.cend() && !it.value()->done ? it.value() : nullptr;
        reads_.insert(job->key, job);
        if (running)
            follow(running, job);
        else
            runOnReader(job, &now);
    }
    job->callers.append(QPointer<QTcpSocket>(socket));
    holdConnection(socket);
    return false;
}

void DemoServer::follow(const std::shared_ptr<ReadJob>& running, const std::shared_ptr<ReadJob>& follower) {
    const auto waited = std::chrono::steady_clock::now() - running->asked;
    if (waited >= kGatherFor) {
        runOnReader(follower);
        return;
    }
    running->follower = follower;
    const int ms = int(std::chrono::ceil<std::chrono::milliseconds>(kGatherFor - waited).count());
    QTimer::singleShot(ms, this, [this, running, follower] {
        // Unless the read before it ended first and started it.
        if (running->follower == follower)
            runOnReader(std::exchange(running->follower, nullptr));
    });
}

void DemoServer::runOnReader(std::shared_ptr<ReadJob> job, const Db::WriteMark* markNow) {
    job->mark = markNow ? *markNow : writeMarkOf(db_);
    job->asked = std::chrono::steady_clock::now();
    readers_.run([this, job](Db* db) {
        {
            const std::lock_guard<std::mutex> take(job->taking);
            job->started = true;
        }
        answerOnReader(db, *job, orderRows_, pendingWrites_);
        QMetaObject::invokeMethod(this, [this, job] { finishRead(job); }, Qt::QueuedConnection);
    }, job->longRead ? 0 : 1);
}

// Desks that refresh the same board send the same call at the same moment. A read no reader
// has taken yet will see every write answered before it starts, so a later caller of the
// same call gets its answer as surely as from a read of its own. So does a read asked for
// before it, under way or done, when nothing at all was written since it was asked for: it
// sees every write answered before it was asked, and there was none after. A read with a
// write since is shared only as a board's day (Procedure::keptAcrossWrites) once it is done,
// within kKeepDayFor, and only with a caller that has seen no order write it lacks: neither one
// of its own nor one in a board reply it had, so no desk misses its own save or sees its board
// go back.
std::shared_ptr<DemoServer::ReadJob> DemoServer::sharedRead(const QString& key, const Db::WriteMark& now,
                                                            qint64 ordersSeen) {
    dropStaleReads(now);
    auto it = reads_.find(key);
    if (it == reads_.end())
        return nullptr;
    const std::shared_ptr<ReadJob> job = it.value();
    {
        const std::lock_guard<std::mutex> take(job->taking);
        if (!job->started)
            return job;
    }
    const auto age = std::chrono::steady_clock::now() - job->asked;
    if (now.own >= 0 && job->mark == now && age < kShareReadFor)
        return job;
    if (job->done && keptAcrossWrites(*job) && age < kKeepDayFor && job->reply.ordersVersion >= ordersSeen)
        return job;
    if (job->done)
        reads_.erase(it);
    return nullptr;
}

bool DemoServer::keptAcrossWrites(const ReadJob& job) {
    return job.shareKey && job.keyHeld && job.reply.code == QLatin1String("1") && job.reply.ordersVersion >= 0;
}

void DemoServer::dropStaleReads(const Db::WriteMark& now) {
    // A reply in its shared file, or as its pages and their frames.
    const auto bytesOf = [](const ReadJob& job) {
        if (job.shared)
            return job.shared->size();
        qint64 bytes = 0;
        for (const QByteArray& frame : job.frames)
            bytes += 2 * frame.size();
        return bytes;
    };
    const auto at = std::chrono::steady_clock::now();
    std::vector<std::pair<std::chrono::steady_clock::time_point, QString>> keptDays;
    qint64 keptBytes = 0;
    for (auto it = reads_.begin(); it != reads_.end();) {
        // A reply is the reader's until the read is done.
        const ReadJob& job = *it.value();
        if (!job.done) {
            ++it;
            continue;
        }
        const bool unwritten = job.mark == now && at - job.asked < kShareReadFor;
        const bool keptDay = keptAcrossWrites(job) && at - job.asked < kKeepDayFor;
        if (!unwritten && !keptDay) {
            it = reads_.erase(it);
            continue;
        }
        if (keptDay) {
            keptDays.emplace_back(job.asked, it.key());
            keptBytes += bytesOf(job);
        }
        ++it;
    }
    if (keptBytes <= kKeptDaysBytes)
        return;
    std::sort(keptDays.begin(), keptDays.end());
    for (const auto& [asked, key] : keptDays) {
        if (keptBytes <= kKeptDaysBytes)
            break;
        keptBytes -= bytesOf(*reads_.value(key));
        reads_.remove(key);
    }
}

qint64 DemoServer::ordersVersion() {
    try {
        return db_.scalar(QStringLiteral("SELECT last FROM order_row_version")).toLongLong();
    } catch (const DbError& e) {
        logLine(QStringLiteral("orders' version: ") + e.what);
        return -1;
    }
}

// The orders' version moves only with writes of orders, by any connection. A call that wrote
// finds it moved past what the server last read when the call wrote orders (or some other
// writer did meanwhile: then the connection is held to more than it saw, which costs it only a
// day of its own).
void DemoServer::noteOwnWrites(Connection& conn, qint64 changesBefore) {
    if (db_.ownChanges() == changesBefore)
        return;
    const qint64 now = ordersVersion();
    if (now < 0)
        conn.ordersSeen = std::numeric_limits<qint64>::max();
    else if (now != ordersLooked_)
        conn.ordersSeen = std::max(conn.ordersSeen, now);
    ordersLooked_ = now;
}

// Runs on a reader thread: touches nothing of the server but the job, the reader's own
// connection and the order search's kept elements, which guard themselves.
void DemoServer::answerOnReader(Db* db, ReadJob& job, OrderRowCache& orderRows,
                                const PendingWriteTimes& pendingWrites) {
    if (!db) {
        logLine(job.procName + QStringLiteral(": no reader connection"));
        job.reply = ProcReply::fail(QStringLiteral("-9"), kServerFailure);
    } else {
        try {
            const AccessScope scope(*db, job.session);
            ProcContext ctx{*db, job.session, job.values, scope, findProcSchema(job.procName), &orderRows,
                            &pendingWrites};
            job.reply = job.handler(ctx);
            // Asked again once it is read: unmoved since the call asked, what the reply was read
            // under (the caller's offices and rights) is what its key says, and a later caller
            // with that key may have it.
            if (job.shareKey)
                job.keyHeld = job.key.endsWith(QChar(1) + job.shareKey(ctx));
        } catch (const DbError& e) {
            logLine(job.procName + QStringLiteral(": ") + e.what);
            job.reply = ProcReply::fail(QStringLiteral("-9"), kServerFailure);
        } catch (const WireNameError& e) {
            // A handler that reads or writes a name its schema lacks: a fault of this server.
            logLine(job.procName + QStringLiteral(": ") + QString::fromStdString(e.what()));
            job.reply = ProcReply::fail(QStringLiteral("-9"), kServerFailure);
        }
    }
    const ProcReply& r = job.reply;
    if (!r.deferred() && r.streamSql.isEmpty()) {
        const ListElements rows = r.elements.count() > 0 ? std::move(job.reply.elements) : listElementsOf(r.rows);
        const ElementPages layout(r.code, r.message, rows, job.paging, r.returnValue);
        // A day's board is tens of megabytes: written into the file from the rows where they
        // lie, not copied into pages first.
        if (layout.bytes() >= kSharedReplyBytes)
            job.shared = SharedReply::of(layout);
        if (!job.shared) {
            for (qsizetype p = 0; p < layout.count(); ++p)
                job.pages.append(layout.page(p));
            for (const QByteArray& page : std::as_const(job.pages))
                job.frames.append(BuildFrame(QByteArrayLiteral("0000"), page));
        }
        job.reply.rows.clear();
        job.reply.elements = {};
    }
}

void DemoServer::finishRead(std::shared_ptr<ReadJob> job) {
    job->done = true;
    // Deferred work runs for each caller and is never shared.
    if (auto it = reads_.find(job->key); it != reads_.end() && it.value() == job && job->reply.deferred())
        reads_.erase(it);
    if (job->follower)
        runOnReader(std::exchange(job->follower, nullptr));
    for (const QPointer<QTcpSocket>& caller : std::as_const(job->callers))
        if (caller && connections_.contains(caller))
            answerRead(caller, *job);
}

void DemoServer::answerRead(QTcpSocket* socket, ReadJob& job) {
    auto it = connections_.find(socket);
    it->held = false;
    it->idle->start();
    if (answerFromRead(socket, job))
        takeFrames(socket);
}

bool DemoServer::answerFromRead(QTcpSocket* socket, ReadJob& job) {
    if (auto it = connections_.find(socket); it != connections_.end())
        it->ordersSeen = std::max(it->ordersSeen, job.reply.ordersVersion);
    // Each caller gets the reply as it came from the handler: a copy, as its pages are shared.
    ProcReply reply = job.reply;
    if (reply.deferred()) {
        runDeferred(socket, Deferred::of(reply, job.procName, job.values, job.paging));
        return false;
    }
    Answer a;
    if (reply.streamSql.isEmpty()) {
        a.holdMs = reply.holdMs;
        a.pages = job.pages;
        a.frames = job.frames;
        a.shared = job.shared;
        if (takeOneShotFault(job.procName, a)) {
            a.frames.clear();
            a.shared.reset();
        }
    } else {
        shape(reply, job.procName, job.paging, a);
    }
    return send(socket, a);
}

// A test sets server_settings one_shot_fault to "PROC malformed-page N", "PROC
// close-after-page N" or "PROC hold-ms N": the next reply of that procedure has its page N
// spoiled, the connection closes after page N, or the reply waits N ms. The setting is used
// up by that reply.
bool DemoServer::takeOneShotFault(const QString& procName, Answer& answer) {
    // A fault set before the call came is in the switches its taking read.
    const QStringList fault = switches_.current().oneShotFault.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fault.size() != 3 || fault.at(0).compare(procName, Qt::CaseInsensitive) != 0)
        return false;
    db_.run(QStringLiteral("DELETE FROM server_settings WHERE key = 'one_shot_fault'"));
    switches_.oneShotTaken();
    answer.pages = answerPages(answer);
    const int page = fault.at(2).toInt();
    if (fault.at(1) == QLatin1String("malformed-page") && page >= 1 && page <= answer.pages.size()) {
        answer.pages[page - 1] = QByteArrayLiteral("<Mirelo><Service Name=\"Proc\"");
        return true;
    }
    if (fault.at(1) == QLatin1String("close-after-page")) {
        answer.closeAfterPage = page;
        return page != 0;
    }
    if (fault.at(1) == QLatin1String("hold-ms") && page > 0)
        answer.holdMs = page;
    return false;
}

bool DemoServer::faultsActive() const {
    return faults_.delayMs > 0 || faults_.closeAfterPage > 0 || faults_.splitPages || faults_.coalescePages;
}

// What waits in a socket's send buffer before the next frame goes into it: a client that does
// not read holds no more of the server's memory than this and its stream's frames ahead.
constexpr qint64 kStreamBacklog = 2 * (kMaxFramePayload + kFrameHeaderSize + 1);

void DemoServer::streamPages(QTcpSocket* socket, const StreamQuery& stream) {
    Connection& conn = connections_[socket];
    // Later frames of this connection wait until the reply is out, so answers keep their order.
    conn.held = true;
    QPointer<QTcpSocket> guard(socket);
    if (!streams_.available()) {
        // A database in memory has no other connection: the reply is built here at once.
        conn.stream = std::make_shared<ReplyStream>(stream, 0);
        conn.stream->produce(&db_, [] {});
        pumpStream(socket);
        return;
    }
    ReplyStream::Whole whole;
    if (!stream.keepFor.isEmpty())
        whole = [this, keepFor = stream.keepFor, keepUnder = stream.keepUnder](const QList<QByteArray>& frames) {
            // The pages between their frames' headers and end marks, as the sealed file frames
            // them again: the same bytes on the wire.
            QList<QByteArray> pages;
            pages.reserve(frames.size());
            for (const QByteArray& frame : frames)
                pages.append(QByteArray::fromRawData(frame.constData() + kFrameHeaderSize,
                                                     frame.size() - kFrameHeaderSize - 1));
            keptReplies_.keep(keepFor, keepUnder, SharedReply::of(pages));
        };
    auto replyStream = std::make_shared<ReplyStream>(stream, kStreamFramesAhead, std::move(whole));
    conn.stream = replyStream;
    streams_.run([this, guard, replyStream](Db* db) {
        replyStream->produce(db, [this, guard] {
            QMetaObject::invokeMethod(this, [this, guard] {
                if (guard)
                    pumpStream(guard);
            }, Qt::QueuedConnection);
        });
    });
}

void DemoServer::askPump(QTcpSocket* socket) {
    auto it = connections_.find(socket);
    if (it == connections_.end() || !it->stream || it->pumpAsked)
        return;
    it->pumpAsked = true;
    QPointer<QTcpSocket> guard(socket);
    QMetaObject::invokeMethod(this, [this, guard] {
        if (!guard)
            return;
        if (auto it = connections_.find(guard); it != connections_.end())
            it->pumpAsked = false;
        pumpStream(guard);
    }, Qt::QueuedConnection);
}

void DemoServer::pumpStream(QTcpSocket* socket) {
    auto it = connections_.find(socket);
    if (it == connections_.end() || !it->stream)
        return;
    const std::shared_ptr<ReplyStream> stream = it->stream;
    QByteArray frame;
    QString error;
    while (socket->bytesToWrite() <= kStreamBacklog) {
        switch (stream->take(frame, error)) {
        case ReplyStream::Next::Frame:
            writeOut(socket, frame);
            // Writing may have brought the connection down.
            if (it = connections_.find(socket); it == connections_.end() || it->stream != stream)
                return;
            break;
        case ReplyStream::Next::Later:
            return;
        case ReplyStream::Next::Done:
            endStream(socket);
            return;
        case ReplyStream::Next::Failed:
            logLine(QStringLiteral("streamed reply: ") + error);
            endStreamState(socket);
            if (stream->framesTaken() > 0) {
                dropConnection(socket, QStringLiteral("a streamed reply failed after its first page"));
                return;
            }
            writePages(socket, buildReplyPages(QStringLiteral("-9"), kServerFailure, {}, stream->paging()));
            endStream(socket);
            return;
        }
    }
}

void DemoServer::endStreamState(QTcpSocket* socket) {
    if (auto it = connections_.find(socket); it != connections_.end())
        it->stream.reset();
}

void DemoServer::endStream(QTcpSocket* socket) {
    auto it = connections_.find(socket);
    if (it == connections_.end())
        return;
    it->stream.reset();
    it->held = false;
    takeFrames(socket);
}

void DemoServer::writePages(QTcpSocket* socket, const QList<QByteArray>& pages, int closeAfterPage) {
    if (closeAfterPage <= 0)
        closeAfterPage = faults_.closeAfterPage;
    QList<QByteArray> writes;
    QByteArray pending;
    int framed = 0;
    bool closeAfter = false;
    for (const QByteArray& page : pages) {
        const QByteArray frame = BuildFrame(QByteArrayLiteral("0000"), page);
        ++framed;
        if (faults_.coalescePages) {
            pending += frame;
            if (framed % 2 == 0) {
                writes.append(pending);
                pending.clear();
            }
        } else if (faults_.splitPages) {
            // Three pieces, the header itself cut in two.
            const qsizetype half = qMax<qsizetype>(8, frame.size() / 2);
            writes.append(frame.left(7));
            writes.append(frame.mid(7, half - 7));
            writes.append(frame.mid(half));
        } else {
            writes.append(frame);
        }
        if (closeAfterPage > 0 && framed >= closeAfterPage) {
            closeAfter = true;
            break;
        }
    }
    if (!pending.isEmpty())
        writes.append(pending);
    deliver(QPointer<QTcpSocket>(socket), writes, 0, closeAfter);
}

void DemoServer::deliver(QPointer<QTcpSocket> socket, QList<QByteArray> writes, int next, bool closeAfter) {
    if (!socket)
        return;
    // Pieces go out one timer tick apart so that the reader sees them separately.
    const int gapMs = faults_.splitPages ? 30 : 0;
    while (next < writes.size()) {
        writeOut(socket, writes.at(next++));
        if (gapMs > 0 && next < writes.size()) {
            QTimer::singleShot(gapMs, this, [this, socket, writes, next, closeAfter] {
                deliver(socket, writes, next, closeAfter);
            });
            return;
        }
    }
    if (closeAfter)
        socket->disconnectFromHost();
}

void DemoServer::writeOut(QTcpSocket* socket, const QByteArray& bytes) {
    qsizetype sent = 0;
    if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState) {
        const ssize_t n = ::send(int(socket->socketDescriptor()), bytes.constData(), size_t(bytes.size()),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        // A failure is left to the socket, which meets it again and reports it as it always does.
        sent = n > 0 ? qsizetype(n) : 0;
        if (auto it = connections_.find(socket); it != connections_.end())
            it->handed += sent;
    }
    if (sent < bytes.size()) {
        socket->write(sent == 0 ? bytes : bytes.sliced(sent));
        socket->flush();
    }
}
