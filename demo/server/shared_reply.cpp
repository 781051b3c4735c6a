#include "demo/server/shared_reply.h"

#include "core/link/frame.h"
#include "demo/server/reply_page.h"

#include <QThread>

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
    return ofPieces(pages.size(), [&pages](qsizetype p, std::vector<QByteArrayView>& out) { out.push_back(pages.at(p)); });
}

std::shared_ptr<const SharedReply> SharedReply::of(const ElementPages& pages) {
    return ofPieces(pages.count(), [&pages](qsizetype p, std::vector<QByteArrayView>& out) { pages.pieces(p, out); });
}

std::shared_ptr<const SharedReply> SharedReply::ofPieces(
    qsizetype pageCount, const std::function<void(qsizetype, std::vector<QByteArrayView>&)>& piecesOf) {
    // Each page between its frame's header and end mark, as BuildFrame writes them, with no
    // frame built in memory first.
    std::vector<QByteArray> heads;
    heads.reserve(size_t(pageCount));
    std::vector<Page> pages;
    pages.reserve(size_t(pageCount));
    std::vector<iovec> pieces;
    static const char end = kETX;
    qint64 size = 0;
    // The views of a page point into what the caller keeps, so they outlive their own list.
    std::vector<QByteArrayView> page;
    for (qsizetype p = 0; p < pageCount; ++p) {
        page.clear();
        piecesOf(p, page);
        qint64 payload = 0;
        for (const QByteArrayView piece : page)
            payload += piece.size();
        if (payload > kMaxFramePayload)
            return nullptr;
        QByteArray& h = heads.emplace_back();
        h.reserve(kFrameHeaderSize);
        h.append(kSOH).append("0000").append('\0').append(kSOH);
        h.append(QByteArray::number(payload).rightJustified(6, '0')).append(kSTX);
        pieces.push_back(iovec{h.data(), size_t(h.size())});
        pages.push_back(Page{size + h.size(), payload});
        for (const QByteArrayView piece : page)
            if (!piece.isEmpty())
                pieces.push_back(iovec{const_cast<char*>(piece.data()), size_t(piece.size())});
        pieces.push_back(iovec{const_cast<char*>(&end), 1});
        size += h.size() + payload + 1;
    }
    const int fd = ::memfd_create("velmor-reply", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return nullptr;
    // Sealed, the bytes that every caller gets can no longer change under a send under way.
    if (!writeAll(fd, pieces) ||
        ::fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<const SharedReply>(new SharedReply(fd, size, std::move(pages)));
}

QList<QByteArray> SharedReply::pages() const {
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

std::shared_ptr<SharedReplySend> SharedReplySend::make(std::shared_ptr<const SharedReply> reply, qintptr socket) {
    return std::shared_ptr<SharedReplySend>(new SharedReplySend(std::move(reply), socket), [](SharedReplySend* send) {
        if (send->thread() == QThread::currentThread())
            delete send;
        else
            send->deleteLater();
    });
}

SharedReplySend::~SharedReplySend() {
    // Its descriptor closes now: the event loop stops watching it first. The notifier goes with
    // this object, as its child.
    if (room_)
        room_->setEnabled(false);
    if (socket_ >= 0)
        ::close(socket_);
}

SharedReplySend::State SharedReplySend::push() { return socket_ < 0 ? State::Failed : sendMore(); }

void SharedReplySend::waitForRoom() {
    room_ = new QSocketNotifier(socket_, QSocketNotifier::Write, this);
    connect(room_, &QSocketNotifier::activated, this, &SharedReplySend::onRoom);
}

SharedReplySend::State SharedReplySend::sendMore(qint64 most) {
    qint64 budget = most;
    while (sent_ < reply_->size()) {
        if (budget == 0)
            return State::Sending;
        const qint64 sent = sent_;
        off_t offset = off_t(sent);
        const qint64 left = reply_->size() - sent;
        const ssize_t n =
            sendfileQuietly(socket_, reply_->fd(), &offset, size_t(budget < 0 ? left : qMin(left, budget)));
        if (n > 0) {
            sent_ += n;
            if (budget > 0)
                budget -= n;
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

// On the server's thread, which every connection's calls wait for: a peer that takes its reply
// as fast as it comes (a desk's whole day, megabytes) would otherwise have all of it copied into
// its socket in one turn while the others' calls wait. The notifier comes again next turn.
void SharedReplySend::onRoom() {
    const State state = sendMore(kBytesPerTurn);
    if (state == State::Sending)
        return;
    room_->setEnabled(false);
    emit finished(state);
}
