#pragma once
// A large reply that many connections get (a desk room's board of the whole day): its frames
// written once into an anonymous in-memory file, sealed against any change once whole, and
// handed to each socket by sendfile, so that the system sends the file's pages by reference.
// The server's thread then copies no caller's reply: fifty callers of one read cost it fifty
// system calls, not fifty copies of the reply. The callers need not wait for the whole file:
// a reply made unwritten is sent as far as it is written while its writer goes on, so a client
// reads the first pages of a day while the server still writes the last. Linux only, as is the
// demo server's socket code.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class ElementPages;

class SharedReply {
public:
    // The pages, each in its reply frame, in a sealed file; null when the file cannot be made or
    // written, and the frames then go out from memory as they always did.
    static std::shared_ptr<const SharedReply> of(const QList<QByteArray>& pages);
    // The same from pages laid out over their rows, written into the file piece by piece without
    // each page put together first.
    static std::shared_ptr<const SharedReply> of(const ElementPages& pages);
    // A file made for the pages laid out so, none of them written yet (writePages writes them);
    // null when a page is too long for a frame or the file cannot be made.
    static std::shared_ptr<SharedReply> unwritten(const ElementPages& pages);
    ~SharedReply();
    SharedReply(const SharedReply&) = delete;
    SharedReply& operator=(const SharedReply&) = delete;

    // Writes pages first to last - 1 of the layout it was made for, after those written before,
    // from one thread at a time; senders may send each page once it is written. After the last
    // page the file is sealed. False when the system refused: the reply is then failed, and its
    // pages come from memory (pages()).
    bool writePages(const ElementPages& pages, qsizetype first, qsizetype last);

    int fd() const { return fd_; }
    // The whole reply's bytes, written or not yet.
    qint64 size() const { return size_; }
    // Bytes from the file's start that are written and stay as they are.
    qint64 written() const { return written_.load(std::memory_order_acquire); }
    // The writing failed: no more of the file comes.
    bool failed() const { return state_.load(std::memory_order_acquire) == State::Failed; }
    // Has `wake` called once more than `past` bytes are written or the writing has ended, on the
    // writing thread (so it must only post); false, and no call, when that is so already.
    // `waiter` names the wait for forgetWaiter.
    bool wakeWhenPast(qint64 past, const void* waiter, std::function<void()> wake) const;
    // The waiter no longer waits: its wake will not be called.
    void forgetWaiter(const void* waiter) const;
    // The pages read back from the file, for an answer that cannot go out as the file (a test's
    // fault switch spoiling a page, a held answer, a socket that refused the file at once); a
    // reply still being written is waited for.
    QList<QByteArray> pages() const;

private:
    enum class State { Writing, Whole, Failed };
    struct Page {
        qint64 at;     // where its payload begins in the file
        qint64 size;   // its payload's bytes
    };
    using PiecesOf = std::function<void(qsizetype, std::vector<QByteArrayView>&)>;
    // The file for pageCount pages, each given as the pieces piecesOf gives (views that live
    // until it returns).
    static std::shared_ptr<SharedReply> unwritten(qsizetype pageCount, const PiecesOf& piecesOf);
    static std::shared_ptr<const SharedReply> whole(qsizetype pageCount, const PiecesOf& piecesOf);
    bool write(qsizetype first, qsizetype last, const PiecesOf& piecesOf);
    // The writing went as far as `written` (and ended, unless state is Writing): the waiters wake.
    void advance(qint64 written, State state);
    SharedReply(int fd, qint64 size, std::vector<Page> pages) : fd_(fd), size_(size), pages_(std::move(pages)) {}

    const int fd_;
    const qint64 size_;
    const std::vector<Page> pages_;
    std::atomic<qint64> written_{0};
    std::atomic<State> state_{State::Writing};
    mutable std::mutex lock_;
    mutable std::condition_variable ended_;
    mutable std::vector<std::pair<const void*, std::function<void()>>> waiters_;   // under lock_
    QList<QByteArray> fallback_;   // a failed reply's pages, put together in memory; under lock_
};

// One connection's copy of a shared reply on its way out: what the socket takes at once of what
// is written goes first (push, which may run on any thread: it touches nothing but this
// object's counters and the system), the rest each time the socket has room again (on the
// thread that owns this object) or more of the reply is written (fileGrew: push again).
// It writes through a descriptor of its own for the socket, so the socket object closing
// meanwhile never makes it write into another connection that reused the number.
class SharedReplySend : public QObject {
    Q_OBJECT
public:
    enum class State { Sending, Done, Failed };
    SharedReplySend(std::shared_ptr<const SharedReply> reply, qintptr socket);
    ~SharedReplySend() override;
    // Sends what the socket takes now of what is written: Sending while some is left.
    State push();
    // After push answered Sending, on the owning thread: waits for whichever it lacks. Room in
    // the socket: the rest goes from the event loop, and finished() comes with Done or Failed once
    // it went (never from within this call). More of the reply: fileGrew() comes, from the event
    // loop, and push is to be called again (one push at a time).
    void waitForMore();
    qint64 sent() const { return sent_; }
    const std::shared_ptr<const SharedReply>& reply() const { return reply_; }

signals:
    void finished(SharedReplySend::State state);
    void fileGrew();

private:
    State sendMore();
    void onRoom();
    void waitForFile();

    const std::shared_ptr<const SharedReply> reply_;
    int socket_ = -1;
    qint64 sent_ = 0;
    bool behindFile_ = false;   // the last send reached the end of what is written
    QSocketNotifier* room_ = nullptr;
};
