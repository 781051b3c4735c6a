#pragma once
// The demo dispatch server: frames and envelopes as the client's link speaks them,
// procedures answered from SQLite, and fault switches for tests.
#include "core/link/frame.h"
#include "demo/server/db.h"
#include "demo/server/handler_registry.h"
#include "demo/server/kept_replies.h"
#include "demo/server/order_row_cache.h"
#include "demo/server/session_presence.h"
#include "demo/server/reader_pool.h"
#include "demo/server/server_log.h"
#include "demo/server/reply_stream.h"
#include "demo/server/server_clock.h"
#include "demo/server/server_switches.h"
#include "demo/server/shared_reply.h"
#include "demo/server/turn_queue.h"
#include "demo/server/wal_checkpointer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>

struct FaultSwitches {
    bool maintenance = false;   // answer every procedure with the maintenance code "0001"
    int delayMs = 0;            // hold every answer this long
    int closeAfterPage = 0;     // close the connection after writing this many pages of a reply
    bool splitPages = false;    // write each page in several pieces
    bool coalescePages = false; // write two pages in one write
};

// What a connection may cost the server while it waits for a peer.
struct ConnectionLimits {
    // Far above the client's keep-alive (one every 91 seconds or so), so only a peer that
    // has gone quiet is closed.
    static constexpr int kDefaultIdleMs = 5 * 60 * 1000;
    int idleMs = kDefaultIdleMs;   // close a connection that sends no whole frame for this long
    // How long an edit lock outlives its holder's last session (see session_presence.h).
    int lockGraceSecs = kDefaultLockGraceSecs;
    // Connections held at once; past it one that never logged in makes room (see
    // DemoServer::makeRoom), or the newcomer is closed. 0: worked out from the open-files limit
    // (connectionCap).
    int maxConnections = 0;
    // Connections held from one address; 0: connectionsPerAddress(maxConnections).
    int perAddress = 0;
};

// A store's desks share its id, and so may a call centre's desk room (fifty desks in the desk
// room's benchmark), so one id holds several sessions; past this many a desk's login is refused.
// 64 leave room for links that dropped and are not yet known to be gone, and are a twelfth of the
// connections under the common open-files limit, so no id shuts the others out.
inline constexpr int kSessionsPerAccount = 64;
// A call centre's desks come from one address: a third of the connections from one address, at
// most 256 (the cap under the common open-files limit of 1,024 is 768).
inline constexpr int kMostConnectionsPerAddress = 256;
int connectionsPerAddress(int maxConnections);
// Log-ins one address may have under way in each kind of the login guard's lanes (login_guard.h):
// a quarter of its connections (a desk room of fifty logging in at once stays within it), so
// both kinds together leave half of them to be made room in for its newcomers.
int loginsUnderWayPerAddress(int perAddress);

// Raises the process's soft open-files limit to its hard one; the soft limit now.
qint64 raiseOpenFilesLimit();
// The connections a server may hold under an open-files limit: a quarter of the descriptors
// (at least 64) stay for the database, its readers and the replies' files, and no more than
// kMostConnections however high the limit.
inline constexpr int kMostConnections = 10000;
int connectionCap(qint64 openFiles);

class DemoServer : public QObject {
    Q_OBJECT
public:
    DemoServer(Db& db, FaultSwitches faults, ConnectionLimits limits = {}, QObject* parent = nullptr);
    ~DemoServer() override;
    bool listen(quint16 port);
    quint16 port() const { return server_.serverPort(); }
    // How many reads run beside each other.
    int readerThreads() const { return readers_.threads(); }
    // Starts the reader and stream threads with their connections, and has each reader touch
    // `memoryEach` bytes first, each stream up to 8 MB (see ReaderPool::warm): a desk room's
    // first calls then wait for no thread, connection or fresh memory. A reader then writes the
    // current business day's order elements (order_row_cache.h), so the first board searches
    // find them kept; this returns once they are.
    void warmReaders(qsizetype memoryEach);
    // The order search's kept elements.
    const OrderRowCache& orderRows() const { return orderRows_; }
    HandlerRegistry& registry() { return registry_; }

private:
    struct Deferred;
    struct Connection {
        FrameReader reader;
        ServerSession session;
        QTimer* idle = nullptr;   // owned by the socket
        bool held = false;        // an answer waits to go out; later frames wait behind it
        std::shared_ptr<ReplyStream> stream;   // the long reply under way, if any
        bool pumpAsked = false;   // a turn of the event loop is asked for to write its frames
        std::shared_ptr<SharedReplySend> sharedSend;   // a shared reply on its way out, if any
        // The wait for a place (ProcReply::waitForPlace) it is held by, if any: nothing of it is
        // under way meanwhile.
        std::shared_ptr<Deferred> placeWait;
        quint64 serial = 0;       // the order connections were taken in
        // A request of it was read and answered (or is under way): a connection that has not
        // logged in after that has had its try, and makes room before one not heard yet.
        bool heard = false;
        // Its last call was of a procedure that may write: its next call is most likely the next
        // of the same save, and is taken before the reads that came with it.
        bool wrote = false;
        bool waitsTurn = false;   // in readsWaiting_
        // Bytes of its answers handed to the system so far (a shared send's are added as it ends),
        // and at the start of the window in which an answer has waited for the peer to take it.
        qint64 handed = 0;
        qint64 handedAtMark = 0;
        qint64 markMs = 0;
        // The latest orders' version (ProcReply::ordersVersion) of a board reply it got or of its
        // own writes: a day read before that is never handed to it.
        qint64 ordersSeen = -1;
        // Bytes of the unfinished frame's payload already looked through for control characters,
        // so a frame dripped a byte at a time is not read again from its start on every byte.
        qsizetype checkedPayload = 0;
    };

    // The listening socket accepts while its queue holds newcomers and fewer than
    // kNewcomersPerTurn wait to be taken; they are taken on the event loop's next turn.
    void onNewConnection();
    void takeNewcomers();
    // Room for one more connection from peer: false when every connection that could make room
    // has logged in or is logging in.
    bool makeRoom(const QString& peer);
    static bool evictable(const Connection& conn);
    // The evictable connection (from peer, when given) that makes room first: the oldest of
    // those that have had their try, else the oldest not heard yet; null when there is none.
    QTcpSocket* firstEvictable(const QString& peer) const;
    int connectionsFrom(const QString& peer) const;
    void onAcceptError(QAbstractSocket::SocketError error);
    void onReadyRead(QTcpSocket* socket);
    // Takes the requests of the first connection in readsWaiting_ and asks for another turn
    // while more wait (see onReadyRead).
    void takeWaitingTurn();
    void takeFrames(QTcpSocket* socket);
    // False when the frame closed the connection or its answer is held back.
    bool handleFrame(QTcpSocket* socket, const QByteArray& code, const QByteArray& payload);
    // Work a handler left for a worker, and what answers after it.
    struct Deferred {
        std::function<void()> work;
        std::function<ProcReply(ProcContext&)> then;
        QString procName;
        QStringList values;
        int paging = 500;
        int waitMs = 0;   // without work: how long `then` waits (at most, for a place)
        QString workTurn;
        QString place;    // ProcReply::waitForPlace
        quint64 since = 0;   // when a wait for a place began, in the order of such waits
        static std::shared_ptr<Deferred> of(ProcReply& reply, const QString& procName, const QStringList& values,
                                            int paging);
    };
    // A connection waiting for a place, in the order their waits began.
    struct PlaceWaiter {
        quint64 since;
        QPointer<QTcpSocket> socket;
        std::shared_ptr<Deferred> deferred;
    };
    // A read-only procedure's call, answered on a reader thread with a copy of the session.
    // The reader writes reply and pages, then the server's thread reads them; mark to done
    // belong to the server's thread alone.
    struct ReadJob {
        ProcHandler handler;
        ServerSession session;
        QString procName;
        QStringList values;
        int paging = 500;
        ProcReply reply;             // what the handler answered
        QList<QByteArray> pages;     // its pages, built on the reader unless it streams or defers
        QList<QByteArray> frames;    // the same in their frames, as every caller gets them
        // Or, for a large reply, those frames in a file that every caller is sent from, written
        // there from the rows without the pages put together (pages and frames stay empty).
        std::shared_ptr<const SharedReply> shared;
        QString key;                 // the call and all of the session it may depend on
        bool longRead = false;       // Procedure::longRead: it waits for a reader behind short ones
        // For a call Procedure::keptAcrossWrites names: its share key, asked again on the reader once
        // the reply is read (written there, read here once done), and whether it held.
        ShareKey shareKey;
        bool keyHeld = false;
        // The database's write mark when the read was handed to a reader (see sharedRead), and
        // when that was.
        Db::WriteMark mark;
        std::chrono::steady_clock::time_point asked;
        // The connections this read answers, in the order they asked: the first caller and
        // those that sent the same call while it was waiting or under way.
        QList<QPointer<QTcpSocket>> callers;
        // The read of the same call that waits for this one to end (see askRead and follow).
        std::shared_ptr<ReadJob> follower;
        bool done = false;           // answered
        std::mutex taking;
        bool started = false;        // under taking
    };
    struct Answer {
        QList<QByteArray> pages;    // empty when they are in `shared` only (answerPages reads them back)
        QList<QByteArray> frames;   // or the pages already framed
        std::shared_ptr<const SharedReply> shared;   // or those frames in a file
        std::shared_ptr<Deferred> deferred;
        std::shared_ptr<ReadJob> read;
        StreamQuery stream;  // a streamed reply when its sql is set
        int holdMs = 0;      // how long the answer waits before it goes out
        bool malformed = false;
        int closeAfterPage = 0;   // a one-shot fault of this answer (see takeOneShotFault)
        Db::WriteMark mark;       // the database's write mark as the call was taken
    };
    Answer answer(Connection& conn, const QByteArray& payload, bool loginFrame);
    // Pages (or a stream) of a handler's reply.
    void shape(ProcReply& reply, const QString& procName, int paging, Answer& out);
    void runDeferred(QTcpSocket* socket, std::shared_ptr<Deferred> deferred);
    // Answers a read-only call: shared with a read of the same call where that is sound,
    // else from a read of its own. False while the answer is worked out. callMark: the write
    // mark read as the call was taken.
    bool askRead(QTcpSocket* socket, std::shared_ptr<ReadJob> job, const Db::WriteMark& callMark);
    // Starts `follower` when `running` ends, or once `running` was asked for kGatherFor ago.
    void follow(const std::shared_ptr<ReadJob>& running, const std::shared_ptr<ReadJob>& follower);
    // markNow: the database's write mark, when the caller has just read it.
    void runOnReader(std::shared_ptr<ReadJob> job, const Db::WriteMark* markNow = nullptr);
    static void answerOnReader(Db* db, ReadJob& job, OrderRowCache& orderRows, const PendingWriteTimes& pendingWrites);
    void finishRead(std::shared_ptr<ReadJob> job);
    // Sends a finished read's answer on one of the connections that asked for it.
    void answerRead(QTcpSocket* socket, ReadJob& job);
    // What a finished read answers one of its callers (or sends it on as deferred work).
    bool answerFromRead(QTcpSocket* socket, ReadJob& job);
    // A read of the same call whose answer this call may have: one no reader has taken yet,
    // one asked for lately with nothing written since, or a day kept across writes that holds
    // every order write the caller has seen (ordersSeen); null when there is none.
    std::shared_ptr<ReadJob> sharedRead(const QString& key, const Db::WriteMark& now, qint64 ordersSeen);
    // A done read that a later caller of its key may have though writes came since: a board's day
    // read whole under the offices and rights its key names, its orders' version known.
    static bool keptAcrossWrites(const ReadJob& job);
    // Forgets finished reads too old or too stale to be shared, and kept days past their budget.
    void dropStaleReads(const Db::WriteMark& now);
    // The orders' version now (order_row_version); -1 when it cannot be read.
    qint64 ordersVersion();
    // After a call of the connection: when it wrote, and the orders moved since the server last
    // looked, the connection has seen them as they stand now.
    void noteOwnWrites(Connection& conn, qint64 changesBefore);
    // Holds the connection's later frames while its answer is worked out off this thread.
    void holdConnection(QTcpSocket* socket);
    void finishDeferred(QPointer<QTcpSocket> socket, std::shared_ptr<Deferred> deferred);
    void waitForPlace(QTcpSocket* socket, std::shared_ptr<Deferred> deferred);
    // One of the places of that name is free: the connection that has waited longest for one
    // tries again.
    void placeFreed(const QString& place);
    // The connection's wait ends (its place came or its time ran out): false when it no longer waits.
    bool endPlaceWait(QTcpSocket* socket, const std::shared_ptr<Deferred>& deferred);
    // Writes an answer (or holds or streams it) and says whether the connection reads on.
    bool send(QTcpSocket* socket, const Answer& a);
    void holdAnswer(QTcpSocket* socket, const QList<QByteArray>& pages, int ms);
    // Sends a shared reply's file from a sender thread; the connection is held until it is out.
    void sendShared(QTcpSocket* socket, const Answer& a);
    void afterSharedPush(QPointer<QTcpSocket> socket, std::shared_ptr<SharedReplySend> sending,
                         SharedReplySend::State state);
    void finishSharedSend(QPointer<QTcpSocket> socket, SharedReplySend::State state);
    bool faultsActive() const;
    void streamPages(QTcpSocket* socket, const StreamQuery& stream);
    // Writes the stream's finished frames while the socket has room for them; the socket's
    // bytesWritten and the stream's producer bring it back.
    void pumpStream(QTcpSocket* socket);
    void askPump(QTcpSocket* socket);
    void endStream(QTcpSocket* socket);
    void endStreamState(QTcpSocket* socket);
    void writePages(QTcpSocket* socket, const QList<QByteArray>& pages, int closeAfterPage = -1);
    // Hands bytes to the socket: straight to the system while nothing waits in the socket's
    // own buffer, so a large reply is not copied there first.
    void writeOut(QTcpSocket* socket, const QByteArray& bytes);
    // Closes the connections that take their answers too slowly (kReplyWindowMs).
    void dropSlowReaders();
    // True when it spoiled a page or cut the reply short: the answer's frames no longer hold it.
    bool takeOneShotFault(const QString& procName, Answer& answer);
    // The answer's pages, read back from its shared file when it holds none of its own.
    static QList<QByteArray> answerPages(const Answer& answer);
    void deliver(QPointer<QTcpSocket> socket, QList<QByteArray> writes, int next, bool closeAfter);
    // Closes the connection and logs why (detail: what the first line of a burst adds).
    void dropConnection(QTcpSocket* socket, const QString& why, const QString& detail = {});
    // reset: the peer is told at once (what waits for it is dropped, not kept trying to send).
    void closeConnection(QTcpSocket* socket, bool reset = false);
    // One log line per burst of events of a kind (BurstLog); line: the burst's first, else kind.
    void noteBurst(const QString& kind, const QString& line = {});
    void flushBursts();
    // Who a connection is logged in as, before a call that may log it in.
    struct SessionIdentity {
        QString userId, userType, hdCode, brCode, stCode, deskToken;
        static SessionIdentity of(const ServerSession& s) {
            return {s.userId, s.userType, s.hdCode, s.brCode, s.stCode, s.deskToken};
        }
        void restore(ServerSession& s) const {
            s.userId = userId;
            s.userType = userType;
            s.hdCode = hdCode;
            s.brCode = brCode;
            s.stCode = stCode;
            s.deskToken = deskToken;
        }
    };
    // The reply of a call that logged the connection in, or the refusal when its id holds
    // kSessionsPerAccount sessions already (the login is then undone).
    ProcReply admitSession(Connection& conn, const SessionIdentity& before, ProcReply reply);
    // The connection's user or desk session changed (a login, or the connection's end).
    void noteSessionChange(const QString& userBefore, const QString& deskBefore, const QString& userNow,
                           const QString& deskNow, const QString& peer);
    // Forgets the connection; its user's presence ends with it.
    void forgetConnection(QTcpSocket* socket);

    Db& db_;
    FaultSwitches faults_;
    ServerSwitches switches_;   // server_settings' switches, read again after a write
    ConnectionLimits limits_;
    HandlerRegistry registry_;
    QTcpServer server_;
    QHash<QTcpSocket*, Connection> connections_;
    quint64 connectionsTaken_ = 0;
    bool newcomersAsked_ = false;   // takeNewcomers is asked for on the next turn
    qint64 openFiles_ = 0;   // the process's open-files limit
    // Password hashes and other slow work that needs no database, below the requests' threads
    // (bulk_priority.h).
    QThreadPool workers_;
    TurnQueue workTurns_{workers_};   // each address's turns of work take turns with every other's
    QHash<QString, std::deque<PlaceWaiter>> placeWaiters_;   // by place
    quint64 placeWaits_ = 0;
    // Connections whose requests wait for a turn of their own behind those of saves under way.
    std::deque<QPointer<QTcpSocket>> readsWaiting_;
    bool turnAsked_ = false;   // a turn of the event loop is asked for to take the first of them
    ReaderPool readers_;    // the read-only procedures, each reader on a connection of its own
    // Long replies' rows into frames, each on a connection of its own, below the requests' threads.
    ReaderPool streams_;
    WalCheckpointer checkpoints_;   // the log copied into the file beside the server's thread
    // Shared replies' first sends: a desk room's whole day to fifty sockets goes out beside the
    // server's thread, which the system's work for each socket (a millisecond or so) held up.
    QThreadPool senders_;
    // Reads waiting, under way, or answered lately, by key: a later caller of the same call
    // may share them (see sharedRead).
    QHash<QString, std::shared_ptr<ReadJob>> reads_;
    qint64 ordersLooked_ = -1;   // the orders' version when noteOwnWrites last read it
    // The order search's elements, kept for every reader and the server's own thread.
    OrderRowCache orderRows_;
    // The change times of the writes of the call under way on the server's thread, for the readers'
    // stamps.
    PendingWriteTimes pendingWrites_;
    // Streamed replies kept to send again while what they hold stays unwritten (the goods).
    KeptReplies keptReplies_;
    BurstLog bursts_;
    QElapsedTimer clock_;   // the slow readers' windows
};

// A frame header as the link writes it: SOH, code, NUL, SOH, six digits, STX.
bool validFrameHeader(const QByteArray& bytes);
// The payload length a valid header declares; -1 while fewer bytes than a header are there.
qsizetype declaredPayloadLength(const QByteArray& header);
