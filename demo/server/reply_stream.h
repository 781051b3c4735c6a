#pragma once
// A long reply (the start-up download's goods) read from its query and written into its
// frames on a thread of its own, a few frames ahead of the socket: the server's own thread
// only hands finished frames to the socket, so no other connection waits while the rows are
// read and escaped, and a client that reads slowly holds back no one but its own reply.
#include "demo/server/db.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// Some of a streamed query's rows: the whole query's rows, in its order, are those of its parts
// one after another.
struct StreamPart {
    QString sql;
    QStringList params;
};

struct StreamQuery {
    QString sql;
    QStringList params;
    int paging = 500;
    QString returnValue;
    // Two or more: the same rows as sql, each part read on a connection of its own beside the
    // others, its rows written into List elements there; the pages are cut from them in order,
    // exactly as from sql. A database in memory (no second connection sees it) reads sql.
    QList<StreamPart> parts;
    // Set when the whole reply may be kept (DemoServer's kept replies): what it is kept for and
    // under (ProcReply::keepUnder).
    QString keepFor;
    QString keepUnder;
};

class ReplyStream {
public:
    // Every frame of a reply built whole, without a failure or a cancel, in order.
    using Whole = std::function<void(const QList<QByteArray>& frames)>;
    // framesAhead 0 builds the whole reply at once (a server without reader connections runs
    // it on its own thread, where nothing could take a frame while it waits). `whole`, when
    // given, is called on the producer's thread once the last frame was built and the reply
    // marked done, so the socket never waits for it.
    ReplyStream(StreamQuery query, int framesAhead, Whole whole = {});
    ~ReplyStream();
    ReplyStream(const ReplyStream&) = delete;
    ReplyStream& operator=(const ReplyStream&) = delete;

    // How long the producer waits for its socket to take a frame once framesAhead are built:
    // past it the rest is built ahead (within kMostBytesAhead for every stream together), so a
    // client that reads slowly or not at all holds the thread no longer than this.
    static constexpr int kRoomWaitMs = 1000;
    // Frames built and not yet taken, every stream's together, past which a producer waits for
    // its socket however long that takes: a crowd of such clients cannot fill the memory.
    static constexpr qint64 kMostBytesAhead = 256 * 1024 * 1024;

    // Runs the query on `db` (null when no connection could be opened) and builds every frame,
    // waiting while framesAhead of them are not yet taken. `ready` is called, on this thread,
    // each time there is something new to take; it must only post.
    void produce(Db* db, const std::function<void()>& ready);

    enum class Next {
        Frame,    // the next frame is in `frame`
        Later,    // none is built yet
        Done,     // every frame was taken
        Failed,   // the query failed: `error` says why; framesTaken says whether any went out
    };
    Next take(QByteArray& frame, QString& error);
    int framesTaken() const { return taken_; }
    int paging() const { return query_.paging; }
    // The connection went: the producer stops at its next frame.
    void cancel();

private:
    void produceWhole(Db& db, const std::function<void()>& ready);
    void produceParts(Db& db, const std::function<void()>& ready);
    // A row's element was appended to the page under way at `before`: the page goes out first,
    // without it, when it already has its rows or cannot hold it. False once cancelled.
    bool rowAppended(qsizetype before, const std::function<void()>& ready);
    bool pushPage(bool more, const std::function<void()>& ready);
    // A fresh buffer for the next page's rows, with room before them for its heads.
    void startPage();
    bool push(QByteArray frame);
    void finish(const QString& error);

    const StreamQuery query_;
    const int framesAhead_;
    const Whole whole_;
    QList<QByteArray> built_;   // every frame so far, when whole_ wants them: the producer's thread only
    std::mutex lock_;
    std::condition_variable room_;
    std::deque<QByteArray> frames_;   // under lock_
    qint64 framesBytes_ = 0;          // under lock_: theirs, counted in every stream's total
    bool buildingAhead_ = false;      // under lock_: the client was found slow (kRoomWaitMs)
    bool finished_ = false;           // under lock_
    bool cancelled_ = false;          // under lock_
    QString error_;                   // under lock_
    int taken_ = 0;                   // the server's thread only
    // The page under way (kStreamedHeadRoom bytes of room, then its rows): the producer's thread only.
    QByteArray body_;
    int rows_ = 0;
    int page_ = 0;
};
