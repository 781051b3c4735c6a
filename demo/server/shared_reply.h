#pragma once
// A large finished reply that many connections get (a desk room's board of the whole day): its
// frames written once into an anonymous in-memory file, sealed against any change, and handed to
// each socket by sendfile, so that the system sends the file's pages by reference. The server's
// thread then copies no caller's reply: fifty callers of one read cost it fifty system calls,
// not fifty copies of the reply. Linux only, as is the demo server's socket code.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <atomic>
#include <functional>
#include <memory>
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
    ~SharedReply();
    SharedReply(const SharedReply&) = delete;
    SharedReply& operator=(const SharedReply&) = delete;

    int fd() const { return fd_; }
    qint64 size() const { return size_; }
    // The pages read back from the file, for an answer that cannot go out as the file (a test's
    // fault switch spoiling a page, a held answer, a socket that refused the file at once).
    QList<QByteArray> pages() const;

private:
    struct Page {
        qint64 at;     // where its payload begins in the file
        qint64 size;   // its payload's bytes
    };
    // Each page, as the pieces piecesOf gives (views that live until this returns), in its frame.
    static std::shared_ptr<const SharedReply> ofPieces(qsizetype pageCount,
                                                       const std::function<void(qsizetype, std::vector<QByteArrayView>&)>& piecesOf);
    SharedReply(int fd, qint64 size, std::vector<Page> pages) : fd_(fd), size_(size), pages_(std::move(pages)) {}
    const int fd_;
    const qint64 size_;
    const std::vector<Page> pages_;
};

// One connection's copy of a shared reply on its way out: what the socket takes at once goes
// first (push, which may run on any thread: it touches nothing but this object's counters and
// the system), the rest each time the socket has room again, on the thread that owns this
// object (waitForRoom). It writes through a descriptor of its own for the socket, so the socket
// object closing meanwhile never makes it write into another connection that reused the number.
class SharedReplySend : public QObject {
    Q_OBJECT
public:
    enum class State { Sending, Done, Failed };
    // What the rest of a reply hands its socket at most in one turn of the event loop, after
    // push (see waitForRoom).
    static constexpr qint64 kBytesPerTurn = 256 * 1024;
    // A send of the calling thread's. It ends on that thread whichever thread lets go of it last:
    // a thread that pushed it and handed it back through that thread's event loop may be the last
    // (Qt's hand-over keeps a share on the posting thread until after the call has run), and the
    // socket notifier it waits for room with belongs to that thread's event loop.
    static std::shared_ptr<SharedReplySend> make(std::shared_ptr<const SharedReply> reply, qintptr socket);
    ~SharedReplySend() override;
    // Sends what the socket takes now: Sending while some is left.
    State push();
    // After push answered Sending: finished() comes with Done or Failed once the rest went (from
    // the event loop, never from within this call), kBytesPerTurn at most in each of its turns.
    void waitForRoom();
    // Read from any thread: the server's looks at it while a sender pushes (its slow readers).
    qint64 sent() const { return sent_.load(std::memory_order_relaxed); }
    const std::shared_ptr<const SharedReply>& reply() const { return reply_; }

signals:
    void finished(SharedReplySend::State state);

private:
    SharedReplySend(std::shared_ptr<const SharedReply> reply, qintptr socket);
    // most: the bytes this call hands the socket at most; -1, as many as it takes.
    State sendMore(qint64 most = -1);
    void onRoom();

    const std::shared_ptr<const SharedReply> reply_;
    int socket_ = -1;
    std::atomic<qint64> sent_{0};
    QSocketNotifier* room_ = nullptr;
};
