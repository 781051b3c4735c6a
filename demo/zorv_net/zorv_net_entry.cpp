// The stand-in for the card firm's network library ("Zorv.dll"): libZorv.so. It carries one
// payment message over TCP to the payment host named by the call (the demo payment host in
// the demo and the tests) and copies the answer into the caller's area.
#include "demo/zorv_net/net_wire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#define ZORV_NET_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kAnswerArea = 2048;
constexpr int kConnectMs = 5000;
constexpr int kAnswerMs = 30000;
// Results: above 6 the answer's length; 0 and below no answer.
constexpr int kNoAnswer = 0;
constexpr int kCannotConnect = -1;
constexpr int kTimedOut = -2;

// The payment host of the last message: the completion goes to the same one.
std::string g_lastAddress;
std::string g_lastPort;

class Socket {
public:
    ~Socket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool connectTo(const char* address, const char* port);
    bool sendAll(const std::string& bytes);
    // Fills buffer with exactly size bytes; false on close, error or time-out.
    bool receive(char* buffer, std::size_t size, bool* timedOut);

private:
    bool wait(short events, int ms);
    int fd_ = -1;
};

bool Socket::wait(short events, int ms) {
    pollfd pfd{fd_, events, 0};
    int ready;
    do {
        ready = ::poll(&pfd, 1, ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool Socket::connectTo(const char* address, const char* port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address, port, &hints, &found) != 0 || !found)
        return false;
    bool connected = false;
    for (addrinfo* ai = found; ai && !connected; ai = ai->ai_next) {
        fd_ = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd_ < 0)
            continue;
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
        int rc = ::connect(fd_, ai->ai_addr, ai->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS && wait(POLLOUT, kConnectMs)) {
            int error = 0;
            socklen_t len = sizeof error;
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len);
            rc = error == 0 ? 0 : -1;
        }
        connected = rc == 0;
        if (!connected) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ::freeaddrinfo(found);
    return connected;
}

bool Socket::sendAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (put > 0) {
            done += std::size_t(put);
        } else if (put < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!wait(POLLOUT, kAnswerMs))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool Socket::receive(char* buffer, std::size_t size, bool* timedOut) {
    std::size_t done = 0;
    while (done < size) {
        if (!wait(POLLIN, kAnswerMs)) {
            *timedOut = true;
            return false;
        }
        const ssize_t got = ::recv(fd_, buffer + done, size - done, 0);
        if (got > 0)
            done += std::size_t(got);
        else if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
    }
    return true;
}

std::string padded(const char* text, std::size_t width) {
    std::string s = text ? text : "";
    s.resize(width, ' ');
    return s;
}

std::string request(char op, const char* mode, const char* kind, const char* payload, std::size_t length) {
    char digits[zorvnet::kLengthDigits + 1];
    std::snprintf(digits, sizeof digits, "%06zu", length);
    return std::string(zorvnet::kMagic) + op + padded(mode, zorvnet::kModeSize) +
           padded(kind, zorvnet::kKindSize) + digits + std::string(payload ? payload : "", length);
}

// Sends the request and reads the answer into area (at most areaSize bytes, the rest of a
// longer answer is dropped). The answer's length as stored, or a result of no answer.
int exchange(const char* address, const char* port, const std::string& bytes, char* area, int areaSize) {
    Socket socket;
    if (!socket.connectTo(address, port))
        return kCannotConnect;
    bool timedOut = false;
    char digits[zorvnet::kLengthDigits];
    if (!socket.sendAll(bytes) || !socket.receive(digits, sizeof digits, &timedOut))
        return timedOut ? kTimedOut : kNoAnswer;
    std::size_t length = 0;
    for (const char d : digits) {
        if (d < '0' || d > '9')
            return kNoAnswer;
        length = length * 10 + std::size_t(d - '0');
    }
    const std::size_t kept = std::min(length, std::size_t(areaSize));
    if (kept > 0 && !socket.receive(area, kept, &timedOut))
        return timedOut ? kTimedOut : kNoAnswer;
    return int(kept);
}

} // namespace

ZORV_NET_EXPORT int Main_ZorvVTR(const char* message, int length, char* answer, const char* address,
                                 const char* port, const char* mode, const char* kind) {
    if (!message || length < 0 || std::size_t(length) > zorvnet::kMaxPayload || !answer || !address || !port)
        return kCannotConnect;
    g_lastAddress = address;
    g_lastPort = port;
    return exchange(address, port, request(zorvnet::kOpMessage, mode, kind, message, std::size_t(length)),
                    answer, kAnswerArea);
}

ZORV_NET_EXPORT int Main_Confirm(const char* kind) {
    if (g_lastAddress.empty())
        return kCannotConnect;
    char answer[kAnswerArea];
    const int n = exchange(g_lastAddress.c_str(), g_lastPort.c_str(),
                           request(zorvnet::kOpConfirm, "", kind, nullptr, 0), answer, kAnswerArea);
    return n > 0 ? 1 : 0;
}

// The card firm's library offers these to other terminals; the stand-in serves none of them.
ZORV_NET_EXPORT int Main_Zorv() {
    return kCannotConnect;
}

ZORV_NET_EXPORT int Main_ZorvSIGN() {
    return kCannotConnect;
}

ZORV_NET_EXPORT int Main_Rtran() {
    return kCannotConnect;
}
