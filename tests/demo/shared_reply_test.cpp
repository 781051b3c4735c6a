// A reply kept once for many callers: its file holds every page in its frame, byte for byte as
// the frames built in memory, and cannot be changed once made; a send follows it as it is
// written.
#include "core/link/frame.h"
#include "demo/server/reply_page.h"
#include "demo/server/shared_reply.h"
#include "tests/demo/demo_wire.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <optional>
#include <sys/socket.h>
#include <thread>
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

TEST(SharedReplyTest, APageTooLongForAFrameMakesNoFile) {
    EXPECT_FALSE(SharedReply::of({QByteArray("ok"), QByteArray(kMaxFramePayload + 1, 'x')}));
}

} // namespace

namespace {

// The bytes that reach the far end of a socket, read on a thread of their own as they come.
class FarEnd {
public:
    explicit FarEnd(int fd) : fd_(fd), reader_([this] { read(); }) {}
    ~FarEnd() {
        ::shutdown(fd_, SHUT_RDWR);
        reader_.join();
        ::close(fd_);
    }
    QByteArray bytes() const {
        const std::lock_guard<std::mutex> hold(lock_);
        return bytes_;
    }
    // Waits, the event loop turning, until `size` bytes came or `done` says so.
    void waitFor(qsizetype size, const std::function<bool()>& done = [] { return false; }) const {
        QDeadlineTimer deadline(10000);
        while (bytes().size() < size && !done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

private:
    void read() {
        char chunk[65536];
        while (true) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0)
                return;
            const std::lock_guard<std::mutex> hold(lock_);
            bytes_.append(chunk, n);
        }
    }
    const int fd_;
    mutable std::mutex lock_;
    QByteArray bytes_;
    std::thread reader_;
};

} // namespace

// A reply's callers are sent it while it is written: a send goes as far as the pages written,
// never past them, and goes on each time a page more is written until the whole reply went, byte
// for byte the frames built in memory. Its pages asked for meanwhile wait for the whole reply.
TEST(SharedReplyTest, ASendFollowsTheWritingAndNeverGoesPastIt) {
    QList<QList<QByteArray>> rows;
    for (int i = 0; i < 3000; ++i)
        rows.append({QByteArray::number(i), QByteArray(100 + i % 300, char('a' + i % 26)), "& <\"한\">"});
    ListElements kept;
    const ListElements inOrder = elementsOf(rows);
    for (qsizetype i = 0; i < inOrder.count(); ++i)
        kept.kept.push_back(inOrder.row(i).toByteArray());
    const QByteArrayList expected = buildElementPages(QStringLiteral("1"), QString(), inOrder, 500);
    ASSERT_EQ(expected.size(), 6);
    QList<qsizetype> frameEnds;
    QByteArray frames;
    for (const QByteArray& page : expected) {
        frames += BuildFrame(QByteArrayLiteral("0000"), page);
        frameEnds.append(frames.size());
    }
    // Pages written before the send starts; the rest are written one at a time after it.
    for (const qsizetype before : {0, 1, 4, 6}) {
        SCOPED_TRACE(testing::Message() << before << " pages written before the send");
        const ElementPages layout(QStringLiteral("1"), QString(), kept, 500);
        const std::shared_ptr<SharedReply> reply = SharedReply::unwritten(layout);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->size(), frames.size());
        ASSERT_TRUE(reply->writePages(layout, 0, before));
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        const FarEnd far(ends[1]);
        std::optional<SharedReplySend::State> ended;
        {
            SharedReplySend send(reply, ends[0]);
            ::close(ends[0]);   // the send holds a descriptor of its own
            const auto pushed = [&](SharedReplySend::State state) {
                if (state == SharedReplySend::State::Sending)
                    send.waitForMore();
                else
                    ended = state;
            };
            QObject::connect(&send, &SharedReplySend::finished, pushed);
            QObject::connect(&send, &SharedReplySend::fileGrew, [&] { pushed(send.push()); });
            pushed(send.push());
            auto pages = std::async(std::launch::async, [&reply] { return reply->pages(); });
            for (qsizetype written = before; written <= expected.size(); ++written) {
                SCOPED_TRACE(testing::Message() << written << " pages written");
                const qsizetype writtenBytes = written == 0 ? 0 : frameEnds.at(written - 1);
                far.waitFor(writtenBytes, [&] { return ended.has_value(); });
                // A moment more for any byte that should not come.
                QTest::qWait(20);
                const QByteArray came = far.bytes();
                EXPECT_EQ(came.size(), writtenBytes);
                EXPECT_TRUE(came == frames.first(qMin(came.size(), frames.size())));
                if (written < expected.size()) {
                    EXPECT_FALSE(ended.has_value()) << "ended before the reply was written";
                    EXPECT_EQ(pages.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout)
                        << "the pages were read back before they were all written";
                    ASSERT_TRUE(reply->writePages(layout, written, written + 1));
                }
            }
            far.waitFor(frames.size(), [&] { return ended.has_value(); });
            EXPECT_EQ(ended, SharedReplySend::State::Done);
            EXPECT_TRUE(pages.get() == expected);
        }
        EXPECT_TRUE(far.bytes() == frames);
        EXPECT_LT(::pwrite(reply->fd(), "z", 1, 0), 0) << "sealed against writes";
    }
}
