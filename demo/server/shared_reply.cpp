#include "demo/server/shared_reply.h"

#include "core/link/frame.h"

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
    // Each page between its frame's header and end mark, as BuildFrame writes them, with no
    // frame built in memory first.
    QList<QByteArray> heads;
    heads.reserve(pages.size());
    std::vector<iovec> pieces;
    static const char end = kETX;
    qint64 size = 0;
    for (const QByteArray& page : pages) {
        if (page.size() > kMaxFramePayload)
            return nullptr;
        QByteArray& h = heads.emplace_back();
        h.reserve(kFrameHeaderSize);
        h.append(kSOH).append("0000").append('\0').append(kSOH);
        h.append(QByteArray::number(page.size()).rightJustified(6, '0')).append(kSTX);
        pieces.push_back(iovec{h.data(), size_t(h.size())});
        pieces.push_back(iovec{const_cast<char*>(page.constData()), size_t(page.size())});
        pieces.push_back(iovec{const_cast<char*>(&end), 1});
        size += h.size() + page.size() + 1;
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
    return std::shared_ptr<const SharedReply>(new SharedReply(fd, size));
}

SharedReply::~SharedReply() { ::close(fd_); }

SharedReplySend::SharedReplySend(std::shared_ptr<const SharedReply> reply, qintptr socket)
    : reply_(std::move(reply)), socket_(::fcntl(int(socket), F_DUPFD_CLOEXEC, 0)) {}

SharedReplySend::~SharedReplySend() {
    if (room_) {
        // Its descriptor closes now; the notifier may be the one whose signal is being handled.
        room_->setEnabled(false);
        room_->deleteLater();
    }
    if (socket_ >= 0)
        ::close(socket_);
}

SharedReplySend::State SharedReplySend::push() { return socket_ < 0 ? State::Failed : sendMore(); }

void SharedReplySend::waitForRoom() {
    room_ = new QSocketNotifier(socket_, QSocketNotifier::Write, this);
    connect(room_, &QSocketNotifier::activated, this, &SharedReplySend::onRoom);
}

SharedReplySend::State SharedReplySend::sendMore() {
    while (sent_ < reply_->size()) {
        off_t offset = off_t(sent_);
        const ssize_t n = sendfileQuietly(socket_, reply_->fd(), &offset, size_t(reply_->size() - sent_));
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
    if (state == State::Sending)
        return;
    room_->setEnabled(false);
    emit finished(state);
}
