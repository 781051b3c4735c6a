/*
 * Drives all the flood's connections from one thread with non-blocking sockets and a single poll
 * loop. Each turn reopens the closed links, waits briefly, then moves every ready link one step:
 * connect, send a log-in, read until a whole answer is in, queue the next log-in. The links belong
 * to that thread alone; the stop flag and the two counters are atomic because other threads touch
 * them.
 */
#include "tests/demo/login_flood.h"

#include "core/link/frame.h"
#include "tests/demo/demo_wire.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

struct FloodLink {
    QByteArray address;
    int fd = -1;
    bool connecting = false;
    QByteArray toSend;
    QByteArray received;
};

void closeLink(FloodLink& link) {
    if (link.fd >= 0)
        ::close(link.fd);
    // An fd of -1 makes the loop reopen the link; the buffers are emptied so that no half-sent
    // log-in or half-read answer runs into the next connection.
    link.fd = -1;
    link.toSend.clear();
    link.received.clear();
}

QByteArray madeUpLogin(int n) {
    return procFrame(kLoginProc, {QStringLiteral("ghost%1").arg(n), QStringLiteral("guess"),
                                  QStringLiteral("1.1406.001"), QStringLiteral("ZOD"), QStringLiteral("1,")},
                     500, true);
}

bool openLink(FloodLink& link, quint16 port, int n) {
    link.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (link.fd < 0)
        return false;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, link.address.constData(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // Binding before connecting fixes the source address, with the port left at 0 for the system
    // to choose. EINPROGRESS is the normal result of a non-blocking connect.
    if (::bind(link.fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        (::connect(link.fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
        closeLink(link);
        return false;
    }
    link.connecting = true;
    link.toSend = madeUpLogin(n);
    return true;
}

// Whole frames in received, taken out of it.
int takeAnswers(QByteArray& received) {
    int n = 0;
    while (received.size() >= kFrameHeaderSize) {
        // Bytes 7 to 12 hold the body's length in decimal, and one byte follows the body: "000020"
        // makes a frame of the header plus 21 bytes. An incomplete frame stays in received for the
        // next read.
        const qsizetype whole = kFrameHeaderSize + received.mid(7, 6).toLongLong() + 1;
        if (received.size() < whole)
            break;
        received.remove(0, whole);
        ++n;
    }
    return n;
}

} // namespace

// The thread starts here, which is sound because thread_ is declared last: the flag and counters
// it uses are already initialized.
LoginFlood::LoginFlood(quint16 port, const QStringList& addresses, int connectionsEach)
    : thread_([this, port, addresses, connectionsEach] { run(port, addresses, connectionsEach); }) {}

LoginFlood::~LoginFlood() {
    stop_ = true;
    thread_.join();
}

void LoginFlood::run(quint16 port, QStringList addresses, int connectionsEach) {
    std::vector<FloodLink> links;
    for (const QString& address : addresses)
        for (int i = 0; i < connectionsEach; ++i)
            links.push_back(FloodLink{address.toLatin1()});
    int sent = 0;
    std::vector<pollfd> polled(links.size());
    while (!stop_) {
        for (size_t i = 0; i < links.size(); ++i) {
            if (links[i].fd < 0)
                openLink(links[i], port, ++sent);
            // Slot i of polled matches link i. A link that failed to open has fd -1, which poll
            // skips, and is tried again next turn.
            polled[i] = {links[i].fd, short(links[i].connecting || !links[i].toSend.isEmpty() ? POLLOUT : POLLIN), 0};
        }
        // The 20 ms limit bounds how long a stop goes unnoticed, and paces the retries when no
        // link is open.
        if (::poll(polled.data(), polled.size(), 20) <= 0)
            continue;
        for (size_t i = 0; i < links.size(); ++i) {
            FloodLink& link = links[i];
            if (link.fd < 0 || polled[i].revents == 0)
                continue;
            if (polled[i].revents & (POLLERR | POLLHUP)) {
                closeLink(link);
                ++closings_;
                continue;
            }
            link.connecting = false;
            if (!link.toSend.isEmpty()) {
                const ssize_t n = ::send(link.fd, link.toSend.constData(), size_t(link.toSend.size()), MSG_NOSIGNAL);
                // A partial send leaves the rest in toSend, so the link keeps polling for POLLOUT
                // until it is empty.
                if (n > 0)
                    link.toSend.remove(0, n);
                else if (errno != EAGAIN) {
                    closeLink(link);
                    ++closings_;
                }
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(link.fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (n == 0 || errno != EAGAIN) {
                    closeLink(link);
                    ++closings_;
                }
                continue;
            }
            link.received.append(buffer, n);
            // However many answers one read completes, a single new log-in is queued.
            if (const int answered = takeAnswers(link.received); answered > 0) {
                answers_ += answered;
                link.toSend = madeUpLogin(++sent);
            }
        }
    }
    for (FloodLink& link : links)
        closeLink(link);
}
