#pragma once
// Large streamed replies the server keeps to send again: the start-up download's goods, which
// every desk of a call centre asks for at each start and which changes only when the goods,
// the stores or the reach of users are written. Each is kept for a query (its text, parameters
// and paging) under the version the database gave what it holds when it was read
// (ProcReply::keepUnder): a write moves the version, so a reply read before it is never found
// again; a query keeps one reply, the last read. Guarded by a lock: kept from the thread that
// built the reply, found on the server's thread.
#include <QString>
#include <QtGlobal>
#include <list>
#include <memory>
#include <mutex>

class SharedReply;

class KeptReplies {
public:
    // Past this many bytes, the replies kept longest ago go first.
    static constexpr qint64 kDefaultBudget = 256 * 1024 * 1024;
    explicit KeptReplies(qint64 budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}
    KeptReplies(const KeptReplies&) = delete;
    KeptReplies& operator=(const KeptReplies&) = delete;

    // The reply kept for `query` under `version`, or null.
    std::shared_ptr<const SharedReply> find(const QString& query, const QString& version) const;
    // Keeps `reply` for `query` under `version`, in place of what the query had.
    void keep(const QString& query, const QString& version, std::shared_ptr<const SharedReply> reply);

private:
    const qint64 budget_;
    mutable std::mutex lock_;
    struct Kept {
        QString query;
        QString version;
        std::shared_ptr<const SharedReply> reply;
    };
    std::list<Kept> kept_;   // the latest first
    qint64 bytes_ = 0;
};
