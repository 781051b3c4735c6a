#pragma once
// An in-process stand-in for the dispatch server's download procedures: each procedure
// answers the rows set for it, or fails in one of the ways a real link can.
#include "core/link/request_sender.h"
#include "demo/server/db.h"

#include <QHash>
#include <QString>
#include <QStringList>

struct FakeReply {
    enum Kind { Rows, Refused, MalformedAfterRows, NoPages, FailedSend };
    Kind kind = Rows;
    DbRows rows;
    int pageSize = 0;   // 0: the request's Paging

    static FakeReply of(DbRows rows, int pageSize = 0) { return {Rows, std::move(rows), pageSize}; }
    static FakeReply failing(Kind kind, DbRows rows = {}) { return {kind, std::move(rows), 0}; }
};

class FakeMasterServer : public RequestSender {
public:
    static inline const QString kRefusal = QStringLiteral("-7 : 조회 권한이 없습니다.");

    FakeMasterServer();    // answers every download procedure with a small organisation; installs itself
    ~FakeMasterServer() override;

    void set(const QString& proc, FakeReply reply) { replies_.insert(proc, std::move(reply)); }
    const QStringList& calls() const { return calls_; }
    QStringList valuesOf(const QString& proc) const { return values_.value(proc); }

    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                     int timeoutMs) override;

private:
    QHash<QString, FakeReply> replies_;
    QHash<QString, QStringList> values_;
    QStringList calls_;
};

// Rows as the download procedures send them (every column present).
namespace fake_rows {
QStringList branch(const QString& code, const QString& name, const QString& area);
QStringList store(const QString& code, const QString& name, bool orderAgency, bool deliveryAgency,
                  const QString& van = QString(), const QString& tel050 = QString(), bool card = false);
QStringList goods(const QString& code, const QString& store, const QString& name, bool sell, bool listA);
} // namespace fake_rows

// The procedures of steps 1 and 3 to 10, in step order.
extern const QStringList kDownloadProcs;
