/*
 * Passes whole frames between a program and a loopback server, on one accepting thread plus one
 * thread for each accepted connection. A connection's thread reads a request, sends it on, gathers
 * the reply up to its last page, records the exchange, and only then sends the program what the
 * current fault returns. Records, fault, socket list and thread list are shared between these
 * threads and the test under lock_. Sockets stay open until the destructor has joined every
 * thread.
 */
#include "tests/support/faulty_relay.h"

#include "core/link/frame.h"

#include <QRegularExpression>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The next whole frame from fd, its payload and code; false once the peer is gone.
bool readFrame(int fd, FrameReader& reader, QByteArray& payload, QByteArray& code) {
    char buffer[65536];
    // Takes a buffered frame before reading more, so a frame split over several reads is put
    // together and one that arrived with its predecessor needs no recv. The reader must therefore
    // live as long as its connection.
    while (!reader.takeFrame(payload, &code)) {
        if (reader.malformed())
            return false;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        reader.append(QByteArray(buffer, n));
    }
    return true;
}

bool sendAll(int fd, const QByteArray& bytes) {
    for (qsizetype sent = 0; sent < bytes.size();) {
        // send may take only a part: with 60 of 100 bytes taken, the next round offers the 40 from
        // offset 60. MSG_NOSIGNAL turns a closed peer into an error return, where SIGPIPE would
        // end the test process.
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

QString procOf(const QByteArray& payload) {
    if (payload == "9999")
        return QStringLiteral("9999");
    // A payload holding Proc="{call abc_1(?)}" gives abc_1; one without such a call gives an empty
    // string.
    static const QRegularExpression call(QStringLiteral("Proc=\"\\{call ([A-Za-z0-9_]+)\\("));
    return call.match(QString::fromUtf8(payload)).captured(1);
}

// A reply page is the last one unless it says more follow.
bool lastPage(const QByteArray& payload) { return !payload.contains("HasMore=\"Y\""); }

} // namespace

FaultyRelay::FaultyRelay(quint16 serverPort) : serverPort_(serverPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    // The port is still 0 here, so the system picks a free one and getsockname reads it back. On
    // failure port_ stays 0 and no thread starts.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        return;
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FaultyRelay::~FaultyRelay() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    if (acceptor_.joinable())
        acceptor_.join();
    {
        // The acceptor is joined by now, so no new connection can join the list. The lock must be
        // released before the joins below, because relay threads take it to finish an exchange.
        const std::lock_guard<std::mutex> hold(lock_);
        for (int fd : sockets_)
            ::shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& t : relays_)
        t.join();
    for (int fd : sockets_)
        ::close(fd);
}

void FaultyRelay::exportAddress() const {
    qputenv("VELMOR_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(port_));
}

void FaultyRelay::setFault(Fault fault) {
    const std::lock_guard<std::mutex> hold(lock_);
    fault_ = std::move(fault);
}

QStringList FaultyRelay::calls() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return calls_;
}

QList<FaultyRelay::Passed> FaultyRelay::passed() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return passed_;
}

QByteArray FaultyRelay::garbledFrame() { return BuildFrame("0000", "<Mirelo><Service Name=\"Proc\""); }

void FaultyRelay::acceptLoop() {
    while (!stopping_) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        const int connection = ++connections_;
        // Held until both lists are updated; the new thread waits for it before listing its server
        // socket.
        const std::lock_guard<std::mutex> hold(lock_);
        sockets_.push_back(client);
        relays_.emplace_back([this, client, connection] { serve(client, connection); });
    }
}

void FaultyRelay::serve(int client, int connection) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    {
        const std::lock_guard<std::mutex> hold(lock_);
        sockets_.push_back(server);
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(serverPort_);
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::shutdown(client, SHUT_RDWR);
        return;
    }
    FrameReader fromClient;
    FrameReader fromServer;
    while (!stopping_) {
        QByteArray payload, code;
        if (!readFrame(client, fromClient, payload, code) || !sendAll(server, BuildFrame(code, payload)))
            break;
        Exchange exchange;
        exchange.proc = procOf(payload);
        exchange.connection = connection;
        Passed passed{code, payload, {}};
        bool whole = true;
        while (true) {
            QByteArray page, pageCode;
            if (!readFrame(server, fromServer, page, pageCode)) {
                whole = false;
                break;
            }
            exchange.reply.append(BuildFrame(pageCode, page));
            passed.reply.append(page);
            if (lastPage(page))
                break;
        }
        Fault fault;
        {
            // The old replies are read before being overwritten: for calls A, B, A, the third gets
            // the first A's reply as previous and B's as last. The fault is copied so that it runs
            // unlocked and may itself call setFault or calls.
            const std::lock_guard<std::mutex> hold(lock_);
            calls_.append(exchange.proc);
            passed_.append(passed);
            const auto previous = lastReplies_.find(exchange.proc);
            if (previous != lastReplies_.end())
                exchange.previous = previous->second;
            exchange.last = lastReply_;
            lastReplies_[exchange.proc] = exchange.reply;
            lastReply_ = exchange.reply;
            fault = fault_;
        }
        const Answer answer = fault ? fault(exchange) : Answer{exchange.reply, 0};
        if (answer.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
        // In one write, as a peer's burst arrives.
        const bool sent = sendAll(client, answer.frames.join());
        // A reply cut short by the server is still recorded and answered before the connection
        // ends.
        if (!whole || !sent)
            break;
    }
    // The program's side went: so does the server's, which then forgets the connection's session.
    ::shutdown(server, SHUT_RDWR);
    ::shutdown(client, SHUT_RDWR);
}
