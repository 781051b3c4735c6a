#pragma once
// A desk's link for the benchmarks: a plain blocking socket that reads replies as the client's
// own link does, what the frame still wants at a time, straight into the frame buffer.
#include "core/link/frame.h"

#include <QByteArray>
#include <QString>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

class BenchConnection {
public:
    BenchConnection(const QString& host, quint16 port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        ::inet_pton(AF_INET, host.toLatin1().constData(), &addr.sin_addr);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~BenchConnection() { ::close(fd_); }
    BenchConnection(const BenchConnection&) = delete;
    BenchConnection& operator=(const BenchConnection&) = delete;

    bool ok() const { return ok_; }

    // Sends one request and reads its reply to the last page; false when the link failed.
    // The first page's head (its Return element and the Data's attributes) is kept in
    // firstPage when asked. The reply is read as the client's own link reads it, what the frame
    // still wants at a time, straight into the frame buffer and taken in place, so that fifty
    // desks in one process measure the server rather than copies of their own.
    bool call(const QString& request, bool login = false, int* pages = nullptr, QByteArray* firstPage = nullptr) {
        const QByteArray frame = BuildRequestFrame(request, login);
        if (::send(fd_, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) != frame.size())
            return false;
        int count = 0;
        lastReplyBytes_ = 0;
        char* payload = nullptr;
        qsizetype size = 0;
        while (true) {
            while (reader_.takeFrameInPlace(payload, size)) {
                const std::string_view head(payload, size_t(qMin<qsizetype>(size, 4096)));
                if (++count == 1 && firstPage)
                    *firstPage = QByteArray(head.data(), qsizetype(head.size()));
                const std::string_view attributes = head.substr(0, 400);
                if (attributes.find("HasMore=\"N\"") != std::string_view::npos ||
                    attributes.find("HasMore") == std::string_view::npos) {
                    if (pages)
                        *pages = count;
                    return true;
                }
            }
            const qint64 n = reader_.readWith(reader_.wanted(),
                                              [this](char* to, qsizetype max) { return ::recv(fd_, to, size_t(max), 0); });
            if (n <= 0 || reader_.malformed())
                return false;
            lastReplyBytes_ += n;
        }
    }
    // The bytes the last call's reply took off the socket.
    qint64 lastReplyBytes() const { return lastReplyBytes_; }

private:
    int fd_ = -1;
    bool ok_ = false;
    qint64 lastReplyBytes_ = 0;
    FrameReader reader_;
};
