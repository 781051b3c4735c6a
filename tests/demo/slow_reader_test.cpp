// Peers that ask for a long reply and then read it slowly or not at all: none of them holds one
// of the server's threads, or a reply's memory, for longer than a bounded time, whatever it asks
// for, so the desks that read go on getting theirs.
#include "demo/server/db.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kGoodsProc = QStringLiteral("SP_CSC_0104_V_20140113");
const QString kAllGoods = QStringLiteral("sys70");

QByteArray goodsCall(int paging) {
    return procFrame(kGoodsProc, {QString(), QString(), QString(), QString(), QString(), kAllGoods}, paging);
}

// A peer on a bare socket with a receive buffer of a few kilobytes: it logs in, reading that
// answer, then asks for what it is given and never reads again.
class SilentReader {
public:
    SilentReader(quint16 port, const QByteArray& ask) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
            return;
        sendAll(procFrame(kLoginProc, {kAllGoods, kDemoPassword, QStringLiteral("1.1406.001"), QStringLiteral("ZOD"),
                                       QStringLiteral("1,")},
                          500, true));
        // The login's one page, read whole.
        QByteArray got;
        char buffer[4096];
        while (got.size() < kFrameHeaderSize || got.size() < kFrameHeaderSize + got.mid(7, 6).toLongLong() + 1) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0)
                return;
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            got.append(buffer, n);
        }
        loggedIn_ = got.contains("Code=\"1\"");
        sendAll(ask);
    }
    ~SilentReader() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool loggedIn() const { return loggedIn_; }
    // Whether the server closed the connection within the time; the bytes waiting are dropped
    // unread, as a peer that never reads would leave them.
    bool closedWithin(int ms) {
        QElapsedTimer waited;
        waited.start();
        char buffer[65536];
        while (waited.elapsed() < ms) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) < 0)
                return false;
            // Looked at, not read: a peek tells a reset or an end without taking the data.
            if (p.revents & (POLLHUP | POLLERR))
                return true;
            if (p.revents & POLLIN) {
                const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_PEEK | MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN))
                    return true;
                // Data waits: whether the server closed shows once its reset comes.
                int error = 0;
                socklen_t length = sizeof error;
                ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
                if (error != 0)
                    return true;
                ::usleep(100 * 1000);
            }
        }
        return false;
    }

private:
    void sendAll(const QByteArray& bytes) {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(fd_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
    }
    int fd_ = -1;
    bool loggedIn_ = false;
};

// Goods of long descriptions: the whole download is many megabytes, far more than the system's
// buffers of a connection hold.
void makeGoodsLong(const QString& dbPath) {
    Db db;
    db.open(dbPath);
    db.run(QStringLiteral("UPDATE goods SET description = ?"), {QString(1000, QChar(0xC124))});
}

// Four peers ask for the goods download, each at a paging nobody asked for before (so each reply
// is read afresh, each on one of the server's stream threads), and never read it: a desk that
// then asks for it at a paging of its own gets it whole at once. It used to wait until the idle
// rule closed the four, some five minutes.
TEST(SlowReaders, FourThatNeverReadTheGoodsKeepNoDeskFromItsOwn) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    makeGoodsLong(server.dbPath());
    std::vector<std::unique_ptr<SilentReader>> silent;
    for (int i = 0; i < 4; ++i) {
        silent.push_back(std::make_unique<SilentReader>(server.port(), goodsCall(1990 + i)));
        ASSERT_TRUE(silent.back()->loggedIn()) << i;
    }
    PlainLink desk;
    ASSERT_TRUE(desk.connectTo(server.port()));
    ASSERT_EQ(logIn(desk, kAllGoods).code, QStringLiteral("1"));
    QElapsedTimer took;
    took.start();
    desk.write(goodsCall(1985));
    const QByteArrayList pages = desk.readReply(30000);
    ASSERT_FALSE(pages.isEmpty()) << "no page came";
    EXPECT_EQ(readPage(pages.last()).hasMore, QStringLiteral("N")) << "the reply came whole";
    EXPECT_GT(rowsOf(pages).size(), 3000);
    EXPECT_LT(took.elapsed(), 15000);
    // And the four go in a bounded time, whatever they hold of the server.
    for (size_t i = 0; i < silent.size(); ++i)
        EXPECT_TRUE(silent[i]->closedWithin(45000)) << i;
}

// A peer stalled on the goods reply the server keeps and sends again: it is closed in a bounded
// time, and with it goes its hold on that reply, which a write has meanwhile put out of date. It
// used to stay for good, the idle rule stopped while its answer was going out.
TEST(SlowReaders, OneStalledOnAKeptReplyIsClosed) {
    DemoServerProcess server({QStringLiteral("--idle-ms=3000")});
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    makeGoodsLong(server.dbPath());
    PlainLink first;
    ASSERT_TRUE(first.connectTo(server.port()));
    ASSERT_EQ(logIn(first, kAllGoods).code, QStringLiteral("1"));
    first.write(goodsCall(2000));
    ASSERT_FALSE(first.readReply(30000).isEmpty()) << "the reply the server keeps";
    SilentReader stalled(server.port(), goodsCall(2000));
    ASSERT_TRUE(stalled.loggedIn());
    {
        Db db;
        db.open(server.dbPath());
        db.run(QStringLiteral("UPDATE goods SET description = description || '7'"));
    }
    EXPECT_TRUE(stalled.closedWithin(45000));
}

} // namespace
