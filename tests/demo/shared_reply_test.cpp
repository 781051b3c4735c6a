// A reply kept once for many callers: its file holds every page in its frame, byte for byte as
// the frames built in memory, and cannot be changed once made.
#include "core/link/frame.h"
#include "demo/server/reply_page.h"
#include "demo/server/shared_reply.h"
#include "tests/demo/demo_wire.h"

#include <QCoreApplication>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const SharedReply& reply) {
    QByteArray bytes(reply.size(), '\0');
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::pread(reply.fd(), bytes.data() + at, size_t(bytes.size() - at), off_t(at));
        if (n <= 0)
            break;
        at += n;
    }
    bytes.truncate(at);
    return bytes;
}

TEST(SharedReplyTest, TheFileHoldsEveryPageInItsFrame) {
    const QList<QList<QByteArray>> cases = {
        {},
        {QByteArray()},
        {QByteArray("<Mirelo/>")},
        {QByteArray(kMaxFramePayload, 'x'), QByteArray("한글 & <tail>"), QByteArray(300000, '\x01')},
    };
    for (const QList<QByteArray>& pages : cases) {
        SCOPED_TRACE(pages.size());
        const std::shared_ptr<const SharedReply> reply = SharedReply::of(pages);
        ASSERT_TRUE(reply);
        QByteArray frames;
        for (const QByteArray& page : pages)
            frames += BuildFrame(QByteArrayLiteral("0000"), page);
        EXPECT_EQ(reply->size(), frames.size());
        EXPECT_EQ(fileBytes(*reply), frames);
        EXPECT_LT(::pwrite(reply->fd(), "z", 1, 0), 0) << "sealed against writes";
        EXPECT_NE(::ftruncate(reply->fd(), off_t(reply->size() + 1)), 0) << "sealed against growing";
    }
}

// A reply written into the file straight from its rows, however they lie (one after the other,
// put in order apart, or each kept on its own) and however the pages split them (by count, or
// by bytes where rows are long), holds byte for byte the frames of the pages built in memory,
// and its pages read back are those pages.
TEST(SharedReplyTest, AReplyWrittenFromItsRowsHoldsThePagesBuiltInMemory) {
    QList<QList<QByteArray>> rows;
    for (int i = 0; i < 40; ++i)
        rows.append({QByteArray::number(i), i % 7 == 0 ? QByteArray("a & <b> \"한\"\r\n") : QByteArray(i * 30, 'x')});
    rows.append({"long", QByteArray(kPageBodyLimit / 2 + 10, 'y')});
    rows.append({"longer", QByteArray(kPageBodyLimit / 2 + 20, 'z')});
    const ListElements inOrder = elementsOf(rows);
    QList<QList<QByteArray>> reversed(rows.crbegin(), rows.crend());
    ListElements apart = elementsOf(reversed);
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        apart.order.push_back(i);
    ListElements kept;
    for (qsizetype i = 0; i < inOrder.count(); ++i)
        kept.kept.push_back(inOrder.row(i).toByteArray());
    const ListElements none;
    for (const int pageSize : {0, 1, 7, 500}) {
        const QByteArrayList expected =
            buildElementPages(QStringLiteral("1"), QStringLiteral("<m>"), inOrder, pageSize, QStringLiteral("v"));
        QByteArray frames;
        for (const QByteArray& page : expected)
            frames += BuildFrame(QByteArrayLiteral("0000"), page);
        const std::vector<std::pair<const char*, const ListElements*>> ways = {
            {"in order", &inOrder}, {"put in order apart", &apart}, {"kept each", &kept}};
        for (const auto& [way, elements] : ways) {
            SCOPED_TRACE(testing::Message() << "page size " << pageSize << ", rows " << way);
            const ElementPages layout(QStringLiteral("1"), QStringLiteral("<m>"), *elements, pageSize,
                                      QStringLiteral("v"));
            const std::shared_ptr<const SharedReply> reply = SharedReply::of(layout);
            ASSERT_TRUE(reply);
            EXPECT_EQ(layout.bytes(), frames.size() - expected.size() * (kFrameHeaderSize + 1));
            EXPECT_TRUE(fileBytes(*reply) == frames);
            EXPECT_TRUE(reply->pages() == expected);
        }
    }
    const ElementPages empty(QStringLiteral("-3"), QStringLiteral("없음"), none, 500);
    const std::shared_ptr<const SharedReply> reply = SharedReply::of(empty);
    ASSERT_TRUE(reply);
    const QByteArrayList expected = buildElementPages(QStringLiteral("-3"), QStringLiteral("없음"), none, 500);
    EXPECT_EQ(fileBytes(*reply), BuildFrame(QByteArrayLiteral("0000"), expected.value(0)));
    EXPECT_EQ(reply->pages(), expected);
}

// What waits in a socket's other end, taken without waiting.
QByteArray drain(int fd) {
    QByteArray taken;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        taken.append(buffer, n);
    return taken;
}

bool hasRoom(int fd) {
    pollfd p{fd, POLLOUT, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT);
}

// The rest of a shared reply goes out from the server's thread as its socket makes room, a
// bounded piece at each turn of the event loop however much room the socket has: one desk's
// multi-megabyte reply, read as fast as it comes, holds no other connection's call for the
// whole of itself. The peer still gets every byte, in order.
TEST(SharedReplyTest, AsItsSocketMakesRoomTheRestGoesAPieceATurn) {
    QList<QByteArray> pages;
    for (char c = 'a'; c < 'a' + 6; ++c)
        pages.append(QByteArray(kMaxFramePayload, c));
    const std::shared_ptr<const SharedReply> reply = SharedReply::of(pages);
    ASSERT_TRUE(reply);
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
    // The first push fills a small socket; then the socket has room for more than a turn's piece
    // at once (the system may give less than asked, never under twice its smallest limit, 425 KB).
    const int small = 64 * 1024;
    ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    const std::shared_ptr<SharedReplySend> send = SharedReplySend::make(reply, ends[0]);
    ASSERT_EQ(send->push(), SharedReplySend::State::Sending);
    const int room = 4 * 1024 * 1024;
    ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    QByteArray taken = drain(ends[1]);
    std::optional<SharedReplySend::State> finished;
    QObject::connect(send.get(), &SharedReplySend::finished, [&](SharedReplySend::State s) { finished = s; });
    send->waitForRoom();
    qint64 largestTurn = 0;
    bool roomLeftAfterAWholePiece = false;
    for (int turn = 0; turn < 10000 && !finished; ++turn) {
        const qint64 before = send->sent();
        QCoreApplication::processEvents();
        largestTurn = qMax(largestTurn, send->sent() - before);
        roomLeftAfterAWholePiece =
            roomLeftAfterAWholePiece || (send->sent() - before == SharedReplySend::kBytesPerTurn && hasRoom(ends[0]));
        taken += drain(ends[1]);
    }
    EXPECT_EQ(finished, SharedReplySend::State::Done);
    EXPECT_LE(largestTurn, SharedReplySend::kBytesPerTurn);
    EXPECT_TRUE(roomLeftAfterAWholePiece) << "no turn stopped at its piece with room left: the bound was not met";
    taken += drain(ends[1]);
    EXPECT_TRUE(taken == fileBytes(*reply));
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(SharedReplyTest, APageTooLongForAFrameMakesNoFile) {
    EXPECT_FALSE(SharedReply::of({QByteArray("ok"), QByteArray(kMaxFramePayload + 1, 'x')}));
}

} // namespace
