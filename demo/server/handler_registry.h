#pragma once
// The procedures the demo server answers, by name. Only these run; the call
// text is never executed, and every value reaches SQL as a bound parameter.
#include "demo/server/db.h"
#include "demo/server/edit_load.h"
#include "demo/server/list_elements.h"
#include "demo/server/pending_goods.h"
#include "demo/server/reply_stream.h"
#include "core/wire/proc_schema.h"
#include "core/wire/wire_row.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// What the server knows of one connection.
struct ServerSession {
    QString userId;     // the user logged in on this connection, empty before a login
    QString userType;
    QString hdCode;
    QString brCode;
    QString stCode;
    // This login of the user on this connection: an edit lock belongs to it, not to the user id,
    // so another desk of the same id is another holder (session_presence.h).
    QString deskToken;
    QString peer;       // the address the connection comes from
    // The login attempt whose check is under way on this connection (login_guard.h), or 0, and
    // the places of log-ins under way it holds one of.
    qint64 loginAttempt = 0;
    QString loginPlace;
    // The orders and goods lines of saves under way, by order number: a save's calls take
    // effect together when the connection's next call of another procedure ends the save, and go
    // with the connection when it ends before that.
    QHash<QString, PendingGoods> pendingGoods;
    bool saveOpen = false;       // a save's calls came, and no call of another procedure since
    bool saveHasGoods = false;   // goods calls came in it: a save call after them begins the next
    // The orders this connection loaded for editing, by order number.
    QHash<QString, EditLoad> editLoads;
};

struct ProcContext;

struct ProcReply {
    QString code = QStringLiteral("1");
    QString message;
    QString returnValue;   // the Return element's Value, when the procedure gives one
    DbRows rows;
    // Or its rows already written, when the handler read them straight from a cursor.
    ListElements elements;
    // A large reply: its rows come from this query and go out page by page as they are read.
    QString streamSql;
    QStringList streamParams;
    // Or the same rows read in parts beside each other (StreamQuery::parts).
    QList<StreamPart> streamParts;
    // A streamed reply the server may keep and send again to a call of the same query: what it
    // was read under (a version that every write of what the reply holds moves, read before the
    // rows). Empty: read afresh at every call.
    QString keepUnder;
    // What besides the query's text decides its rows, in place of its parameters: the caller's
    // reach, so that every desk of a call centre gets the one reply kept for it.
    QString keepFor;
    // The orders' version (order_row_version) in the snapshot the reply was read in, for a reply
    // that read the orders in one; -1 otherwise. The server hands a reply read before to a later
    // caller only when it holds every order write that caller has seen (DemoServer::sharedRead).
    qint64 ordersVersion = -1;
    // Hold the answer this long before it goes out, without holding up other connections.
    int holdMs = 0;
    // Slow work that needs no database (a password hash): the server runs it on a worker and
    // then calls `then` on its own thread for the answer, so other connections are served
    // meanwhile. This connection's later frames wait behind it.
    std::function<void()> work;
    std::function<ProcReply(ProcContext&)> then;
    // Whose turn the work takes among the connection's address's slow work: pieces of one turn
    // wait only behind that turn's earlier ones, and every turn gets its piece in each round
    // (turn_queue.h).
    QString workTurn;
    // Or `then` waits this long, without work, before it answers (a login's turn).
    int waitMs = 0;
    // Or, when set, `then` waits for one of the places of that name to be free again (the
    // server frees the connection's ServerSession::loginPlace when its check ends or the
    // connection goes), waitMs at most. A connection that waits so has nothing under way and
    // makes room for a newcomer like any that never logged in.
    QString waitForPlace;

    static ProcReply afterWork(std::function<void()> work, std::function<ProcReply(ProcContext&)> then) {
        ProcReply r;
        r.work = std::move(work);
        r.then = std::move(then);
        return r;
    }
    static ProcReply afterWait(int waitMs, std::function<ProcReply(ProcContext&)> then) {
        ProcReply r;
        r.waitMs = waitMs;
        r.then = std::move(then);
        return r;
    }
    static ProcReply afterPlace(const QString& place, int atMostMs, std::function<ProcReply(ProcContext&)> then) {
        ProcReply r = afterWait(atMostMs, std::move(then));
        r.waitForPlace = place;
        return r;
    }
    // Work to do before `then`: work on a worker, or a wait.
    bool deferred() const { return bool(then); }
    static ProcReply streamOf(QString sql, QStringList params) {
        ProcReply r;
        r.streamSql = std::move(sql);
        r.streamParams = std::move(params);
        return r;
    }
    static ProcReply rowsOf(DbRows rows) {
        ProcReply r;
        r.rows = std::move(rows);
        return r;
    }
    static ProcReply fail(const QString& code, const QString& message) {
        ProcReply r;
        r.code = code;
        r.message = message;
        return r;
    }
};

class AccessScope;
class OrderRowCache;
class PendingWriteTimes;

struct ProcContext {
    Db& db;
    ServerSession& session;
    const QStringList& values;   // the Value fields as sent; handlers read them by name (field)
    const AccessScope& scope;    // what the session's user may reach
    const ProcSchema* wire = nullptr;   // the called procedure's schema
    // The order search's elements the server keeps between calls (order_row_cache.h); null
    // where the caller keeps none.
    OrderRowCache* orderRows = nullptr;
    // The writes under way on the server's thread, for a handler on another thread that hands
    // out a moment to ask for changes since (server_clock.h); null where none can be under way
    // beside it (the server's own thread, a test calling the handler).
    const PendingWriteTimes* pendingWrites = nullptr;

    // The called procedure's schema; WireNameError when it has none.
    const ProcSchema& schema() const {
        if (!wire)
            throw WireNameError("a request read by name without its procedure's schema");
        return *wire;
    }
    // The named Value field, empty when the call sent fewer fields; WireNameError when the
    // schema does not name it.
    QString field(QAnyStringView name) const { return values.value(schema().input(name)); }

    // A reply row written by column name.
    WireRowWriter row() const { return WireRowWriter(schema()); }
    // A reply whose rows come from a query whose columns are named as the schema names them, in
    // its order ("SELECT o.order_no AS orderNo, ..."): WireNameError when they are not.
    DbRows namedRows(const QString& sql, const QStringList& params = {}) const;
    // The same check for a query whose rows the handler streams or writes itself.
    void checkColumns(const QString& sql) const;
};

using ProcHandler = std::function<ProcReply(ProcContext&)>;
// Of a read-only procedure: all that decides its reply beside the procedure's name, as text, so
// that callers whose keys are equal may be sent one reply. Read on the server's thread, with
// the caller's own session and scope.
using ShareKey = std::function<QString(ProcContext&)>;

// A handler's whole answer on the calling thread, its work included: for callers without a
// server around them.
inline ProcReply answerInPlace(const ProcHandler& handler, ProcContext& ctx) {
    ProcReply reply = handler(ctx);
    while (reply.deferred()) {
        if (reply.work)
            reply.work();
        reply = reply.then(ctx);
    }
    return reply;
}

// Who may call a procedure. The server checks it before the handler runs, so a handler
// states its rule once, where it is registered, and never repeats the check.
struct AccessRule {
    enum class Kind {
        BeforeLogin,   // answered on any connection: what the login window asks
        LoginFrame,    // the login itself: answered on any connection, only in a login frame
        LoggedIn,      // only to a session with a user logged in
    };
    Kind kind = Kind::LoggedIn;
    int menuCode = 0;   // when set, the user must also hold this menu right, as its screen checks

    static AccessRule beforeLogin() { return {Kind::BeforeLogin, 0}; }
    static AccessRule loginFrame() { return {Kind::LoginFrame, 0}; }
    bool needsLogin() const { return kind == Kind::LoggedIn; }
    static AccessRule loggedIn() { return {Kind::LoggedIn, 0}; }
    static AccessRule menu(int code) { return {Kind::LoggedIn, code}; }
};

struct Procedure {
    AccessRule access;
    ProcHandler handler;
    // A call of an order save (its orders, its goods): any other call ends the save (saveEnd).
    bool savePart = false;
    // Reads and never writes, nor changes the session: the server may answer it on a reader
    // thread with a connection of its own, beside other connections' calls.
    bool readOnly = false;
    // For a read-only procedure whose reply the same for many users: what decides it. Without
    // one a reply is shared only between calls of one user with the same values.
    ShareKey shareKey;
    // For a read-only procedure some of whose calls are long reads (a whole day's board): which.
    // Those wait for a reader behind every short one (a refresh, the status bar's call), so a
    // desk room starting at once keeps the desks already at work waiting for no whole day.
    std::function<bool(ProcContext&)> longRead;
    // For a read-only procedure whose reply names the moment of its snapshot and whose caller asks
    // next for what changed since that moment (the board's whole day, then its refreshes by change
    // stamp): which calls another caller's reply read a moment before may answer though writes
    // came since. The reply names its snapshot's orders (ProcReply::ordersVersion), and the share
    // key holds everything else it depends on, versions of what may change under it included.
    std::function<bool(ProcContext&)> keptAcrossWrites;
};

class HandlerRegistry {
public:
    void add(const QString& proc, AccessRule access, ProcHandler handler) {
        procedures_.insert(proc.toUpper(), Procedure{access, std::move(handler), false, false, {}, {}});
    }
    // A call of an order save; the connection's next call of any other procedure runs `saveEnd`
    // first, which lands the save.
    void addSaveCall(const QString& proc, AccessRule access, ProcHandler handler) {
        procedures_.insert(proc.toUpper(), Procedure{access, std::move(handler), true, false, {}});
    }
    // In place of what the procedure had, with every rule of it: a test counts a procedure's
    // calls through a handler of its own around the server's.
    void put(const QString& proc, Procedure procedure) { procedures_.insert(proc.toUpper(), std::move(procedure)); }
    void setSaveEnd(std::function<void(ProcContext&)> ends) { saveEnd_ = std::move(ends); }
    // Ends the session's save, when one is under way and the call is no part of it.
    void endSaveBefore(const Procedure& proc, ProcContext& ctx) const;
    // Each is false when no such procedure is registered.
    bool setShareKey(const QString& proc, ShareKey key) {
        return change(proc, [&](Procedure& p) { p.shareKey = std::move(key); });
    }
    bool setLongRead(const QString& proc, std::function<bool(ProcContext&)> longRead) {
        return change(proc, [&](Procedure& p) { p.longRead = std::move(longRead); });
    }
    bool setKeptAcrossWrites(const QString& proc, std::function<bool(ProcContext&)> kept) {
        return change(proc, [&](Procedure& p) { p.keptAcrossWrites = std::move(kept); });
    }
    bool markReadOnly(const QString& proc) {
        return change(proc, [](Procedure& p) { p.readOnly = true; });
    }
    const Procedure* find(const QString& proc) const {
        auto it = procedures_.constFind(proc.toUpper());
        return it == procedures_.constEnd() ? nullptr : &it.value();
    }
    QStringList names() const { return procedures_.keys(); }

    // Envelopes that carry no procedure call (the card-accept envelope), by their Service ID.
    void addService(const QString& id, AccessRule access, ProcHandler handler) {
        services_.insert(id.toUpper(), Procedure{access, std::move(handler), false, false, {}});
    }
    const Procedure* findService(const QString& id) const {
        auto it = services_.constFind(id.toUpper());
        return it == services_.constEnd() ? nullptr : &it.value();
    }
    QStringList serviceIds() const { return services_.keys(); }

private:
    template <typename Change>
    bool change(const QString& proc, Change&& apply) {
        auto it = procedures_.find(proc.toUpper());
        if (it == procedures_.end())
            return false;
        apply(*it);
        return true;
    }
    QHash<QString, Procedure> procedures_;
    QHash<QString, Procedure> services_;
    std::function<void(ProcContext&)> saveEnd_;
};

inline void HandlerRegistry::endSaveBefore(const Procedure& proc, ProcContext& ctx) const {
    if (!proc.savePart && saveEnd_ && ctx.session.saveOpen)
        saveEnd_(ctx);
}

// Every area's handlers; each area file adds its own.
void registerAllHandlers(HandlerRegistry& registry);
void registerSysHandlers(HandlerRegistry& registry);
void registerLoginHandlers(HandlerRegistry& registry);
void registerMasterHandlers(HandlerRegistry& registry);
void registerMainHandlers(HandlerRegistry& registry);
void registerMessageHandlers(HandlerRegistry& registry);
void registerListFixtureHandlers(HandlerRegistry& registry);
void registerUserHandlers(HandlerRegistry& registry);
// Another user's menu rights, which the rights store takes from a user who may set them.
ProcReply storeOtherUsersRights(ProcContext& ctx);
void registerRiderHandlers(HandlerRegistry& registry);
void registerRiderCashHandlers(HandlerRegistry& registry);
void registerRiderReportHandlers(HandlerRegistry& registry);
void registerRiderEditorHandlers(HandlerRegistry& registry);
void registerOrderHandlers(HandlerRegistry& registry);
void registerRiderGroupHandlers(HandlerRegistry& registry);
void registerOrgHandlers(HandlerRegistry& registry);
void registerBranchEditorHandlers(HandlerRegistry& registry);
void registerStoreEditorHandlers(HandlerRegistry& registry);
void registerStatisticsHandlers(HandlerRegistry& registry);
void registerSettlementHandlers(HandlerRegistry& registry);
void registerCustomerHandlers(HandlerRegistry& registry);
void registerCallStatusHandlers(HandlerRegistry& registry);
void registerFeeHandlers(HandlerRegistry& registry);
void registerFeeTableHandlers(HandlerRegistry& registry);
void registerNumberHandlers(HandlerRegistry& registry);
void registerSlipHandlers(HandlerRegistry& registry);
void registerOrderSaveHandlers(HandlerRegistry& registry);
void registerSmsMessageHandlers(HandlerRegistry& registry);
void registerStoreSettingsHandlers(HandlerRegistry& registry);
void registerSettingsHandlers(HandlerRegistry& registry);
void registerSmsTemplateHandlers(HandlerRegistry& registry);
