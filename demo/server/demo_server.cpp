#include "demo/server/demo_server.h"

#include "demo/server/access_scope.h"
#include "demo/server/read_only_procedures.h"
#include "demo/server/reply_page.h"

#include <QThread>

#include <QPointer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

namespace {

void logLine(const QString& line) {
    QTextStream err(stderr);
    err << "velmor-demo-server: " << line << Qt::endl;
}

const QString kMaintenanceMessage = QStringLiteral("서버 점검 중입니다.");
const QString kServerFailure = QStringLiteral("서버 처리 중 오류가 발생했습니다.");

// Readers beyond the machine's cores would only wait for each other.
int machineReaders() { return qBound(2, QThread::idealThreadCount(), 8); }
// A streamed page's rows stop short of this, so the page with its envelope fits one frame.
constexpr qsizetype kPageBodyLimit = kMaxFramePayload - 1024;

// The pages of a reply whose rows are in hand, whichever way the handler gave them.
QList<QByteArray> pagesOf(const ProcReply& r, int paging) {
    if (r.elements.count() > 0)
        return buildElementPages(r.code, r.message, r.elements, paging, r.returnValue);
    return buildReplyPages(r.code, r.message, r.rows, paging, r.returnValue);
}

} // namespace

// C0 controls other than tab, CR and LF.
static bool hasRequestControl(const QByteArray& bytes) {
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
    : QObject(parent), db_(db), faults_(faults), limits_(limits), readers_(db.path(), machineReaders()) {
    registerAllHandlers(registry_);
    resetSessionPresence(db_, limits_.lockGraceSecs);
    for (const QString& name : markReadOnlyProcedures(registry_))
        logLine(QStringLiteral("no such procedure to answer on a reader: ") + name);
    connect(&server_, &QTcpServer::newConnection, this, &DemoServer::onNewConnection);
}

DemoServer::~DemoServer() {
    // A worker or reader still at work posts its answer to this object; it must be done first.
    workers_.waitForDone();
    readers_.waitForDone();
    // The sockets go with the listening server, after the table of connections: their last
    // signals must not reach back into it.
    for (QTcpSocket* socket : connections_.keys())
        socket->disconnect(this);
}

bool DemoServer::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

void DemoServer::onNewConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(limits_.idleMs);
        connect(idle, &QTimer::timeout, this, [this, socket] {
            if (connections_.contains(socket))
                dropConnection(socket, QStringLiteral("idle for longer than %1 ms").arg(limits_.idleMs));
        });
        idle->start();
        connections_.insert(socket, Connection{FrameReader{}, Session{}, idle});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // A stream that waited for room in the socket goes on once some of it is written.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { scheduleStream(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            forgetConnection(socket);
            socket->deleteLater();
        });
    }
}

void DemoServer::dropConnection(QTcpSocket* socket, const QString& why) {
    logLine(QStringLiteral("closing a connection: ") + why);
    if (auto it = connections_.find(socket); it != connections_.end())
        it->idle->stop();
    forgetConnection(socket);
    socket->abort();
    socket->deleteLater();
}

void DemoServer::forgetConnection(QTcpSocket* socket) {
    auto it = connections_.find(socket);
    if (it == connections_.end())
        return;
    try {
        notePresence(db_, it->session.userId, QString());
    } catch (const DbError& e) {
        logLine(QStringLiteral("session presence: ") + e.what);
    }
    connections_.erase(it);
}

void DemoServer::onReadyRead(QTcpSocket* socket) {
    auto it = connections_.find(socket);
    if (it == connections_.end())
        return;
    it->reader.append(socket->readAll());
    takeFrames(socket);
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
            if (hasRequestControl(conn->reader.peek(kFrameHeaderSize + declared).mid(kFrameHeaderSize))) {
                dropConnection(socket, QStringLiteral("a control character inside a request"));
                return;
            }
            break;
        }
        if (payload.size() != declared) {
            dropConnection(socket, QStringLiteral("a frame's length differs from its header"));
            return;
        }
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
        dropConnection(socket, QStringLiteral("unknown frame code ") + QString::fromLatin1(code.toHex()));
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
    if (a.read) {
        if (joinQueuedRead(socket, a.read->key))
            return false;
        runOnReader(socket, a.read);
        return false;
    }
    return send(socket, a);
}

bool DemoServer::send(QTcpSocket* socket, const Answer& a) {
    if (!a.stream.sql.isEmpty()) {
        streamPages(socket, a.stream);
        return true;
    }
    const int holdMs = qMax(faults_.delayMs, a.holdMs);
    if (holdMs > 0) {
        holdAnswer(socket, a.pages, holdMs);
        return false;
    }
    writePages(socket, a.pages, a.closeAfterPage);
    return true;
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
    if (faults_.maintenance || maintenanceSwitchedOn()) {
        out.pages = buildReplyPages(QStringLiteral("0001"), kMaintenanceMessage, {}, req.paging);
        return out;
    }
    const QString name = req.byService() ? req.serviceId : req.procName;
    const Procedure* proc = req.byService() ? registry_.findService(name) : registry_.find(name);
    if (!proc) {
        const QString unknown = req.byService() ? QStringLiteral("알 수 없는 서비스입니다: ") + name
                                                : QStringLiteral("알 수 없는 프로시저입니다: ") +
                                                      (name.isEmpty() ? req.procCall : name);
        logLine(unknown);
        out.pages = buildReplyPages(QStringLiteral("-1"), unknown, {}, req.paging);
        return out;
    }
    const AccessScope scope(db_, conn.session);
    ProcContext ctx{db_, conn.session, req.values, scope};
    const QString userBefore = conn.session.userId;
    ProcReply reply;
    try {
        if (std::optional<ProcReply> refused = scope.refusal(proc->access, loginFrame))
            reply = *refused;
        else if (const int control = forbiddenControlCharacter(payload); control >= 0)
            reply = ProcReply::fail(QStringLiteral("-7"),
                                    QStringLiteral("값에 허용되지 않는 제어 문자(0x%1)가 있어 처리하지 않았습니다.")
                                        .arg(control, 2, 16, QLatin1Char('0')));
        else if (proc->readOnly && readers_.available() && !faultsActive()) {
            // The rights were checked here, on the session itself; the reader gets a copy.
            out.read = std::make_shared<ReadJob>();
            ReadJob& job = *out.read;
            job.handler = proc->handler;
            job.session = conn.session;
            job.procName = name;
            job.values = req.values;
            job.paging = req.paging;
            job.key = QStringList{name, QString::number(req.paging), conn.session.userId, conn.session.userType,
                                  conn.session.hdCode, conn.session.brCode, conn.session.stCode}
                          .join(QChar(0)) +
                      QChar(1) + req.values.join(QChar(0));
            return out;
        } else
            reply = proc->handler(ctx);
        notePresence(db_, userBefore, conn.session.userId);
    } catch (const DbError& e) {
        logLine(name + QStringLiteral(": ") + e.what);
        reply = ProcReply::fail(QStringLiteral("-9"), kServerFailure);
    }
    if (reply.work) {
        out.deferred = std::make_shared<Deferred>(
            Deferred{std::move(reply.work), std::move(reply.then), name, req.values, req.paging});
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
            out.stream = Stream{reply.streamSql, reply.streamParams, paging, reply.returnValue};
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

// The connection waits, as for a held answer, while the work runs off the event loop.
void DemoServer::runDeferred(QTcpSocket* socket, std::shared_ptr<Deferred> deferred) {
    holdConnection(socket);
    QPointer<QTcpSocket> guard(socket);
    workers_.start([this, guard, deferred] {
        deferred->work();
        QMetaObject::invokeMethod(this, [this, guard, deferred] { finishDeferred(guard, deferred); },
                                  Qt::QueuedConnection);
    });
}

void DemoServer::finishDeferred(QPointer<QTcpSocket> socket, std::shared_ptr<Deferred> deferred) {
    if (!socket)
        return;
    auto it = connections_.find(socket);
    if (it == connections_.end())
        return;
    const AccessScope scope(db_, it->session);
    ProcContext ctx{db_, it->session, deferred->values, scope};
    const QString userBefore = it->session.userId;
    ProcReply reply;
    try {
        reply = deferred->then(ctx);
        notePresence(db_, userBefore, it->session.userId);
    } catch (const DbError& e) {
        logLine(deferred->procName + QStringLiteral(": ") + e.what);
        reply = ProcReply::fail(QStringLiteral("-9"), kServerFailure);
    }
    if (reply.work) {
        runDeferred(socket, std::make_shared<Deferred>(Deferred{std::move(reply.work), std::move(reply.then),
                                                                deferred->procName, deferred->values,
                                                                deferred->paging}));
        return;
    }
    Answer a;
    shape(reply, deferred->procName, deferred->paging, a);
    it->held = false;
    it->idle->start();
    if (send(socket, a))
        takeFrames(socket);
}

void DemoServer::runOnReader(QTcpSocket* socket, std::shared_ptr<ReadJob> job) {
    holdConnection(socket);
    queuedReads_.insert(job->key, job);
    QPointer<QTcpSocket> guard(socket);
    readers_.run([this, guard, job](Db* db) {
        {
            const std::lock_guard<std::mutex> take(job->taking);
            job->started = true;
        }
        answerOnReader(db, *job);
        QMetaObject::invokeMethod(this, [this, guard, job] { finishRead(guard, job); }, Qt::QueuedConnection);
    });
}

// Desks that refresh the same board send the same call at the same moment. A read no reader
// has taken yet will see every write answered before it starts, so a later caller of the
// same call gets its answer as surely as from a read of its own; a read already under way
// may not see a write answered since, and is never joined.
bool DemoServer::joinQueuedRead(QTcpSocket* socket, const QString& key) {
    auto it = queuedReads_.find(key);
    if (it == queuedReads_.end())
        return false;
    const std::shared_ptr<ReadJob> job = it.value();
    {
        const std::lock_guard<std::mutex> take(job->taking);
        if (!job->started) {
            job->joiners.append(QPointer<QTcpSocket>(socket));
            holdConnection(socket);
            return true;
        }
    }
    queuedReads_.erase(it);
    return false;
}

// Runs on a reader thread: touches nothing of the server but the job and the reader's own
// connection.
void DemoServer::answerOnReader(Db* db, ReadJob& job) {
    if (!db) {
        logLine(job.procName + QStringLiteral(": no reader connection"));
        job.reply = ProcReply::fail(QStringLiteral("-9"), kServerFailure);
    } else {
        try {
            const AccessScope scope(*db, job.session);
            ProcContext ctx{*db, job.session, job.values, scope};
            job.reply = job.handler(ctx);
        } catch (const DbError& e) {
            logLine(job.procName + QStringLiteral(": ") + e.what);
            job.reply = ProcReply::fail(QStringLiteral("-9"), kServerFailure);
        }
    }
    const ProcReply& r = job.reply;
    if (!r.work && r.streamSql.isEmpty()) {
        job.pages = pagesOf(r, job.paging);
        job.reply.rows.clear();
        job.reply.elements = {};
    }
}

void DemoServer::finishRead(QPointer<QTcpSocket> socket, std::shared_ptr<ReadJob> job) {
    if (auto it = queuedReads_.find(job->key); it != queuedReads_.end() && it.value() == job)
        queuedReads_.erase(it);
    // The first caller's answer first, then the others' in the order they joined.
    QList<QPointer<QTcpSocket>> callers = job->joiners;
    callers.prepend(socket);
    for (const QPointer<QTcpSocket>& caller : callers)
        if (caller && connections_.contains(caller))
            answerRead(caller, *job);
}

void DemoServer::answerRead(QTcpSocket* socket, ReadJob& job) {
    auto it = connections_.find(socket);
    // Each caller gets the reply as it came from the handler: a copy, as its pages are shared.
    ProcReply reply = job.reply;
    if (reply.work) {
        runDeferred(socket, std::make_shared<Deferred>(Deferred{std::move(reply.work), std::move(reply.then),
                                                                job.procName, job.values, job.paging}));
        return;
    }
    Answer a;
    if (reply.streamSql.isEmpty()) {
        a.holdMs = reply.holdMs;
        a.pages = job.pages;
        takeOneShotFault(job.procName, a);
    } else {
        shape(reply, job.procName, job.paging, a);
    }
    it->held = false;
    it->idle->start();
    if (send(socket, a))
        takeFrames(socket);
}

// A test sets server_settings one_shot_fault to "PROC malformed-page N", "PROC
// close-after-page N" or "PROC hold-ms N": the next reply of that procedure has its page N
// spoiled, the connection closes after page N, or the reply waits N ms. The setting is used
// up by that reply.
void DemoServer::takeOneShotFault(const QString& procName, Answer& answer) {
    const QStringList fault =
        db_.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'one_shot_fault'"))
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fault.size() != 3 || fault.at(0).compare(procName, Qt::CaseInsensitive) != 0)
        return;
    db_.run(QStringLiteral("DELETE FROM server_settings WHERE key = 'one_shot_fault'"));
    const int page = fault.at(2).toInt();
    if (fault.at(1) == QLatin1String("malformed-page") && page >= 1 && page <= answer.pages.size())
        answer.pages[page - 1] = QByteArrayLiteral("<Mirelo><Service Name=\"Proc\"");
    else if (fault.at(1) == QLatin1String("close-after-page"))
        answer.closeAfterPage = page;
    else if (fault.at(1) == QLatin1String("hold-ms") && page > 0)
        answer.holdMs = page;
}

// A test puts the server into maintenance while clients are connected: server_settings
// maintenance "Y".
bool DemoServer::maintenanceSwitchedOn() {
    return db_.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'maintenance'")) ==
           QLatin1String("Y");
}

bool DemoServer::faultsActive() const {
    return faults_.delayMs > 0 || faults_.closeAfterPage > 0 || faults_.splitPages || faults_.coalescePages;
}

// What waits in a socket's send buffer before the next page is built: a client that does
// not read holds no more of the server's memory than this, and stalls nobody else.
constexpr qint64 kStreamBacklog = 2 * (kMaxFramePayload + kFrameHeaderSize + 1);
// Rows read and written into a page per turn of the event loop: a slice is what another client's
// request may wait behind, so it is kept to well under a millisecond.
constexpr int kStreamRowsPerTurn = 50;

struct DemoServer::StreamState {
    StreamState(Db& db, const Stream& s)
        : cursor(db, s.sql, s.params), paging(s.paging), returnValue(s.returnValue) {}
    Db::Cursor cursor;
    int paging;
    QString returnValue;
    int page = 0;
    bool have = false;       // the cursor stands on a row not yet sent
    bool scheduled = false;  // a turn of the event loop is already asked for
    int rowsInPage = 0;      // rows of the page being built
    std::vector<QByteArrayView> columns;
    QByteArray body;         // the page being built, its allocation kept from page to page
};

void DemoServer::streamPages(QTcpSocket* socket, const Stream& stream) {
    Connection& conn = connections_[socket];
    try {
        conn.stream = std::make_shared<StreamState>(db_, stream);
        conn.stream->body.reserve(qMin(qsizetype(stream.paging) * 256, kPageBodyLimit));
        conn.stream->have = conn.stream->cursor.next();
    } catch (const DbError& e) {
        logLine(QStringLiteral("streamed reply: ") + e.what);
        conn.stream.reset();
        writePages(socket, buildReplyPages(QStringLiteral("-9"), QStringLiteral("서버 처리 중 오류가 발생했습니다."), {},
                                           stream.paging));
        return;
    }
    // Later frames of this connection wait until the reply is out, so answers keep their order.
    conn.held = true;
    scheduleStream(socket);
}

void DemoServer::scheduleStream(QTcpSocket* socket) {
    auto it = connections_.find(socket);
    if (it == connections_.end() || !it->stream || it->stream->scheduled)
        return;
    it->stream->scheduled = true;
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(0, this, [this, guard] {
        if (guard)
            continueStream(guard);
    });
}

void DemoServer::continueStream(QTcpSocket* socket) {
    auto it = connections_.find(socket);
    if (it == connections_.end() || !it->stream)
        return;
    const std::shared_ptr<StreamState> st = it->stream;
    st->scheduled = false;
    if (socket->bytesToWrite() > kStreamBacklog)
        return;   // bytesWritten asks again once the client has taken some
    // A page is built over several turns, a slice of rows each, so that no other client waits
    // for more than one slice.
    bool pageFull = false;
    try {
        for (int slice = 0; st->have && slice < kStreamRowsPerTurn; ++slice) {
            if (st->rowsInPage >= st->paging) {
                pageFull = true;
                break;
            }
            st->columns.resize(size_t(st->cursor.columns()));
            for (int c = 0; c < st->cursor.columns(); ++c)
                st->columns[size_t(c)] = st->cursor.text(c);
            const qsizetype before = st->body.size();
            appendListElement(st->body, st->columns.data(), int(st->columns.size()));
            if (st->rowsInPage > 0 && st->body.size() > kPageBodyLimit) {
                // The row opens the next page; the cursor stays on it.
                st->body.truncate(before);
                pageFull = true;
                break;
            }
            ++st->rowsInPage;
            st->have = st->cursor.next();
        }
    } catch (const DbError& e) {
        logLine(QStringLiteral("streamed reply: ") + e.what);
        const int paging = st->paging;
        const bool started = st->page > 0;
        endStreamState(socket);
        if (started) {
            dropConnection(socket, QStringLiteral("a streamed reply failed after its first page"));
            return;
        }
        writePages(socket, buildReplyPages(QStringLiteral("-9"), QStringLiteral("서버 처리 중 오류가 발생했습니다."), {},
                                           paging));
        endStream(socket);
        return;
    }
    if (!pageFull && st->have && st->rowsInPage < st->paging) {
        scheduleStream(socket);
        return;
    }
    ++st->page;
    socket->write(streamedFrame(st->page, st->have, st->rowsInPage, st->paging, st->body, st->returnValue));
    socket->flush();
    st->body.resize(0);
    st->rowsInPage = 0;
    if (st->have)
        scheduleStream(socket);
    else
        endStream(socket);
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
        socket->write(writes.at(next++));
        socket->flush();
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
