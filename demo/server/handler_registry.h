#pragma once
// The procedures the demo server answers, by name. Only these run; the call
// text is never executed, and every value reaches SQL as a bound parameter.
#include "demo/server/db.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// What the server knows of one connection.
struct Session {
    QString userId;     // the user logged in on this connection, empty before a login
    QString userType;
    QString hdCode;
    QString brCode;
    QString stCode;
};

struct ProcReply {
    QString code = QStringLiteral("1");
    QString message;
    DbRows rows;
    // A large reply: its rows come from this query and go out page by page as they are read.
    QString streamSql;
    QStringList streamParams;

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

struct ProcContext {
    Db& db;
    Session& session;
    const QStringList& values;   // the Value fields by position

    QString value(int i) const { return i < values.size() ? values.at(i) : QString(); }
};

using ProcHandler = std::function<ProcReply(ProcContext&)>;

class HandlerRegistry {
public:
    void add(const QString& proc, ProcHandler handler) { handlers_.insert(proc.toUpper(), std::move(handler)); }
    const ProcHandler* find(const QString& proc) const {
        auto it = handlers_.constFind(proc.toUpper());
        return it == handlers_.constEnd() ? nullptr : &it.value();
    }
    QStringList names() const { return handlers_.keys(); }

private:
    QHash<QString, ProcHandler> handlers_;
};

// Every area's handlers; each area file adds its own.
void registerAllHandlers(HandlerRegistry& registry);
void registerSysHandlers(HandlerRegistry& registry);
void registerLoginHandlers(HandlerRegistry& registry);
void registerMasterHandlers(HandlerRegistry& registry);
void registerMainHandlers(HandlerRegistry& registry);
void registerMessageHandlers(HandlerRegistry& registry);
