// Peers that ask for a long reply and then read it slowly or not at all: none of them holds one
// of the server's threads, or a reply's memory, for longer than a bounded time, whatever it asks
// for, so the desks that read go on getting theirs.
#include "demo/server/db.h"
#include "demo/server/server_clock.h"
#include "tests/demo/demo_wire.h"
#include "tests/demo/logged_server.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/late_release.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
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
    // Whether the first bytes of the answer came within the time (looked at, not read).
    bool answerComing(int ms) {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0 && (p.revents & POLLIN);
    }
    void send(const QByteArray& bytes) { sendAll(bytes); }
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

// A peer asks for a day's board of many megabytes, which goes out from the server's shared
// file: a sender thread hands the socket what it takes at once, then the rest to the server's
// thread, which sends it as the socket has room. The peer takes none of it and sends more than a
// frame meanwhile, so the server closes it with the rest of its reply waiting. The sender thread
// is descheduled right after its hand-over (the preload holds it there), so its share of the
// send is the last one let go of. The send must still end on the server's thread: it ended on the
// sender thread, the socket notifier that waited for room with it, which the server's event loop
// went on watching, and the server crashed at its next turn (on a loaded machine, one wave of
// 150 desks in thirteen brought it down as the sender threads were descheduled there).
TEST(SlowReaders, OneClosedWhileItsSharedReplyWaitsEndsItOnTheServersThread) {
    constexpr int kLateMs = 1500;
    LoggedServer server({}, lateReleaseEnvironment(kLateMs));
    ASSERT_TRUE(server.started());
    QDate day;
    {
        Db db;
        db.open(server.dbPath());
        day = businessDayOf(koreaNow(db));
        // Far more than the socket's buffers hold, so the server's thread has the rest to send.
        db.run(QStringLiteral("UPDATE orders SET remark = printf('%.60000c', 'x') WHERE accept_at >= ?"),
               {QDateTime(day, QTime(0, 0)).toString(kServerStampFormat)});
    }
    // The whole day's board of every order the server holds (sys70 reaches them all).
    SilentReader peer(server.port(), procFrame(QStringLiteral("SP_CSC_0201_V_20140124"), daySearchValues(day)));
    ASSERT_TRUE(peer.loggedIn());
    ASSERT_TRUE(peer.answerComing(20000)) << "the board's first bytes";
    // The sender thread has handed the rest over by now, and waits.
    QThread::msleep(300);
    peer.send(QByteArray(kFrameHeaderSize + kMaxFramePayload + 2, 'x'));
    const QByteArray closing("too much sent while an answer was held");
    for (int i = 0; i < 400 && server.linesContaining(closing) == 0; ++i)
        QThread::msleep(50);
    ASSERT_EQ(server.linesContaining(closing), 1);
    // The sender thread has let go by now, and the server's thread has had a turn since.
    QThread::msleep(kLateMs + 500);
    EXPECT_EQ(server.linesContaining("another thread"), 0) << "a Qt object of the server's thread ended elsewhere";
    PlainLink desk;
    ASSERT_TRUE(desk.connectTo(server.port())) << "the server is down";
    EXPECT_EQ(logIn(desk, kAllGoods).code, QStringLiteral("1"));
}

} // namespace
