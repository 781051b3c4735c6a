#include "demo/server/shared_reply.h"

#include "core/link/frame.h"
#include "demo/server/reply_page.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace {

// Writes every piece into the file; false when the system refused any of it.
bool writeAll(int fd, std::vector<iovec>& pieces) {
    size_t first = 0;
    while (first < pieces.size()) {
        const int count = int(qMin<size_t>(pieces.size() - first, IOV_MAX));
        const ssize_t n = ::writev(fd, pieces.data() + first, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // Steps over what went, the last piece possibly in part.
        size_t done = size_t(n);
        while (first < pieces.size() && done >= pieces[first].iov_len)
            done -= pieces[first++].iov_len;
        if (done > 0) {
            pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + done;
            pieces[first].iov_len -= done;
        }
    }
    return true;
}

// sendfile to a socket raises SIGPIPE when the peer has gone, as a plain write does: the
// server's sockets take MSG_NOSIGNAL for that, which sendfile has not. The signal is kept from
// this thread for the call and, if the call raised it, taken back; the call's EPIPE then says
// the same thing, as it does for any other socket write here.
ssize_t sendfileQuietly(int socket, int file, off_t* offset, size_t count) {
    sigset_t pipe;
    sigset_t before;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    sigset_t pending;
    sigpending(&pending);
    const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
    const ssize_t n = ::sendfile(socket, file, offset, count);
    const int error = errno;
    if (n < 0 && error == EPIPE && !pendingBefore) {
        const timespec none{0, 0};
        sigtimedwait(&pipe, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return n;
}

} // namespace

std::shared_ptr<const SharedReply> SharedReply::of(const QList<QByteArray>& pages) {
    return whole(pages.size(), [&pages](qsizetype p, std::vector<QByteArrayView>& out) { out.push_back(pages.at(p)); });
}

std::shared_ptr<const SharedReply> SharedReply::of(const ElementPages& pages) {
    return whole(pages.count(), [&pages](qsizetype p, std::vector<QByteArrayView>& out) { pages.pieces(p, out); });
}

std::shared_ptr<SharedReply> SharedReply::unwritten(const ElementPages& pages) {
    return unwritten(pages.count(), [&pages](qsizetype p, std::vector<QByteArrayView>& out) { pages.pieces(p, out); });
}

bool SharedReply::writePages(const ElementPages& pages, qsizetype first, qsizetype last) {
    return write(first, last, [&pages](qsizetype p, std::vector<QByteArrayView>& out) { pages.pieces(p, out); });
}

std::shared_ptr<const SharedReply> SharedReply::whole(qsizetype pageCount, const PiecesOf& piecesOf) {
    const std::shared_ptr<SharedReply> reply = unwritten(pageCount, piecesOf);
    if (!reply || !reply->write(0, pageCount, piecesOf))
        return nullptr;
    return reply;
}

std::shared_ptr<SharedReply> SharedReply::unwritten(qsizetype pageCount, const PiecesOf& piecesOf) {
    // Where each page lies in its frame, as BuildFrame writes them: known before any is written,
    // so that a sender knows the whole reply's end from the start.
    std::vector<Page> pages;
    pages.reserve(size_t(pageCount));
    qint64 size = 0;
    std::vector<QByteArrayView> page;
    for (qsizetype p = 0; p < pageCount; ++p) {
        page.clear();
        piecesOf(p, page);
        qint64 payload = 0;
        for (const QByteArrayView piece : page)
            payload += piece.size();
        if (payload > kMaxFramePayload)
            return nullptr;
        pages.push_back(Page{size + kFrameHeaderSize, payload});
        size += kFrameHeaderSize + payload + 1;
    }
    const int fd = ::memfd_create("velmor-reply", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return nullptr;
    return std::shared_ptr<SharedReply>(new SharedReply(fd, size, std::move(pages)));
}

namespace {

// Sealed, the bytes that every caller gets can no longer change under a send under way. Against
// writes from now on: the write seal of old waits for the file's pages that sockets still hold
// from sendfile, and refuses while a caller has not read them.
bool seal(int fd) {
    return ::fcntl(fd, F_ADD_SEALS, F_SEAL_FUTURE_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0;
}

} // namespace

bool SharedReply::write(qsizetype first, qsizetype last, const PiecesOf& piecesOf) {
    if (state_.load() != State::Writing)
        return state_.load() == State::Whole;
    static const char end = kETX;
    std::vector<QByteArrayView> page;
    std::vector<iovec> pieces;
    QByteArray head;
    head.reserve(kFrameHeaderSize);
    bool refused = pages_.empty() && !seal(fd_);
    if (pages_.empty() && !refused)
        advance(0, State::Whole);
    for (qsizetype p = first; p < last && !refused; ++p) {
        // Each page between its frame's header and end mark, with no frame built in memory
        // first; the views of a page point into what the caller keeps.
        page.clear();
        piecesOf(p, page);
        const Page& at = pages_[size_t(p)];
        head.clear();
        head.append(kSOH).append("0000").append('\0').append(kSOH);
        head.append(QByteArray::number(at.size).rightJustified(6, '0')).append(kSTX);
        pieces.clear();
        pieces.push_back(iovec{head.data(), size_t(head.size())});
        for (const QByteArrayView piece : page)
            if (!piece.isEmpty())
                pieces.push_back(iovec{const_cast<char*>(piece.data()), size_t(piece.size())});
        pieces.push_back(iovec{const_cast<char*>(&end), 1});
        const bool final = p + 1 == qsizetype(pages_.size());
        refused = !writeAll(fd_, pieces) || (final && !seal(fd_));
        if (!refused)
            advance(at.at + at.size + 1, final ? State::Whole : State::Writing);
    }
    if (!refused)
        return true;
    // The callers that have nothing of it yet get the pages from memory, as they would have
    // without a file; those that have some of it fail.
    QList<QByteArray> fallback;
    fallback.reserve(qsizetype(pages_.size()));
    for (qsizetype p = 0; p < qsizetype(pages_.size()); ++p) {
        page.clear();
        piecesOf(p, page);
        QByteArray bytes;
        bytes.reserve(pages_[size_t(p)].size);
        for (const QByteArrayView piece : page)
            bytes.append(piece);
        fallback.append(std::move(bytes));
    }
    {
        const std::lock_guard<std::mutex> hold(lock_);
        fallback_ = std::move(fallback);
    }
    advance(written(), State::Failed);
    return false;
}

void SharedReply::advance(qint64 written, State state) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        written_.store(written, std::memory_order_release);
        state_.store(state, std::memory_order_release);
        // Under the lock: a waiter that forgets its wait is never woken after it did.
        for (const auto& [waiter, wake] : waiters_)
            wake();
        waiters_.clear();
    }
    if (state != State::Writing)
        ended_.notify_all();
}

bool SharedReply::wakeWhenPast(qint64 past, const void* waiter, std::function<void()> wake) const {
    const std::lock_guard<std::mutex> hold(lock_);
    if (written_.load() > past || state_.load() != State::Writing)
        return false;
    waiters_.emplace_back(waiter, std::move(wake));
    return true;
}

void SharedReply::forgetWaiter(const void* waiter) const {
    const std::lock_guard<std::mutex> hold(lock_);
    std::erase_if(waiters_, [waiter](const auto& w) { return w.first == waiter; });
}

QList<QByteArray> SharedReply::pages() const {
    {
        std::unique_lock<std::mutex> hold(lock_);
        ended_.wait(hold, [this] { return state_.load() != State::Writing; });
        if (state_.load() == State::Failed)
            return fallback_;
    }
    QList<QByteArray> out;
    out.reserve(qsizetype(pages_.size()));
    for (const Page& page : pages_) {
        QByteArray bytes(page.size, Qt::Uninitialized);
        qint64 read = 0;
        while (read < page.size) {
            const ssize_t n = ::pread(fd_, bytes.data() + read, size_t(page.size - read), off_t(page.at + read));
            if (n < 0 && errno == EINTR)
                continue;
            // The file is sealed at its size: a read that ends short cannot happen but by a fault of
            // the system, and then the page goes as far as it came.
            if (n <= 0)
                break;
            read += n;
        }
        bytes.truncate(read);
        out.append(std::move(bytes));
    }
    return out;
}

SharedReply::~SharedReply() { ::close(fd_); }

SharedReplySend::SharedReplySend(std::shared_ptr<const SharedReply> reply, qintptr socket)
    : reply_(std::move(reply)), socket_(::fcntl(int(socket), F_DUPFD_CLOEXEC, 0)) {}

SharedReplySend::~SharedReplySend() {
    reply_->forgetWaiter(this);
    if (room_) {
        // Its descriptor closes now; the notifier may be the one whose signal is being handled.
        room_->setEnabled(false);
        room_->deleteLater();
    }
    if (socket_ >= 0)
        ::close(socket_);
}

SharedReplySend::State SharedReplySend::push() { return socket_ < 0 ? State::Failed : sendMore(); }

void SharedReplySend::waitForMore() {
    if (!room_) {
        room_ = new QSocketNotifier(socket_, QSocketNotifier::Write, this);
        connect(room_, &QSocketNotifier::activated, this, &SharedReplySend::onRoom);
    }
    room_->setEnabled(!behindFile_);
    if (behindFile_)
        waitForFile();
}

void SharedReplySend::waitForFile() {
    const bool waits = reply_->wakeWhenPast(sent_, this, [this] {
        QMetaObject::invokeMethod(this, &SharedReplySend::fileGrew, Qt::QueuedConnection);
    });
    // Written meanwhile: the caller pushes again from the event loop all the same.
    if (!waits)
        QMetaObject::invokeMethod(this, &SharedReplySend::fileGrew, Qt::QueuedConnection);
}

SharedReplySend::State SharedReplySend::sendMore() {
    behindFile_ = false;
    while (sent_ < reply_->size()) {
        const qint64 written = reply_->written();
        if (sent_ >= written) {
            // What is written went: more comes, unless the writing failed.
            if (reply_->failed())
                return State::Failed;
            behindFile_ = true;
            return State::Sending;
        }
        off_t offset = off_t(sent_);
        const ssize_t n = sendfileQuietly(socket_, reply_->fd(), &offset, size_t(written - sent_));
        if (n > 0) {
            sent_ += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return State::Sending;
        return State::Failed;
    }
    return State::Done;
}

void SharedReplySend::onRoom() {
    const State state = sendMore();
    if (state == State::Sending && !behindFile_)
        return;
    room_->setEnabled(false);
    if (state == State::Sending)
        waitForFile();
    else
        emit finished(state);
}
