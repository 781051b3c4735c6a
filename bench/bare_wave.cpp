/*
 * Times simultaneous downloads over loopback TCP within one process. Sender threads each accept
 * one connection, wait for a one-byte ask and write out the shared reply. The client sockets are
 * connected before the desk threads start, so the times cover only ask and transfer. Desks are
 * joined first, then senders, and the client sockets and listener close last.
 */
#include "bare_wave.h"

#include "core/link/frame.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;
} // namespace

std::vector<double> bareWave(int clients, qint64 replyBytes) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    // The port in addr is still zero, so bind takes a free one and getsockname writes it back for
    // the connects below.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, clients) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(listener);
        return {};
    }
    const std::vector<char> reply(std::size_t(replyBytes), 'x');
    std::vector<std::thread> senders;
    for (int i = 0; i < clients; ++i)
        senders.emplace_back([&] {
            // Whichever client a sender gets makes no difference, as the reply is the same for
            // all.
            const int fd = ::accept(listener, nullptr, nullptr);
            char asked = 0;
            if (fd >= 0 && ::recv(fd, &asked, 1, 0) == 1) {
                for (std::size_t sent = 0; sent < reply.size();) {
                    const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += std::size_t(n);
                }
            }
            ::close(fd);
        });
    std::vector<int> fds;
    for (int i = 0; i < clients; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        fds.push_back(fd);
    }
    // Sized before the threads start: each desk writes only its own element, so no lock is needed.
    std::vector<double> ms(std::size_t(clients), 0.0);
    std::vector<std::thread> desks;
    for (int i = 0; i < clients; ++i)
        desks.emplace_back([&, i] {
            FrameReader buffer;   // read as a desk reads: 64 KB at a time into its frame buffer
            const auto begin = Clock::now();
            ::send(fds[std::size_t(i)], "?", 1, MSG_NOSIGNAL);
            for (qint64 got = 0; got < replyBytes;) {
                // At most 65536 bytes come per turn, so a reply of 150000 takes at least three.
                const qint64 n = buffer.readWith(
                    65536, [&](char* to, qsizetype max) { return ::recv(fds[std::size_t(i)], to, size_t(max), 0); });
                if (n <= 0)
                    break;
                got += n;
                buffer.clear();
            }
            ms[std::size_t(i)] = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        });
    for (std::thread& t : desks)
        t.join();
    for (std::thread& t : senders)
        t.join();
    for (int fd : fds)
        ::close(fd);
    ::close(listener);
    return ms;
}
