// A reply kept once for many callers: its file holds every page in its frame, byte for byte as
// the frames built in memory, and cannot be changed once made.
#include "core/link/frame.h"
#include "demo/server/shared_reply.h"

#include <fcntl.h>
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

TEST(SharedReplyTest, APageTooLongForAFrameMakesNoFile) {
    EXPECT_FALSE(SharedReply::of({QByteArray("ok"), QByteArray(kMaxFramePayload + 1, 'x')}));
}

} // namespace
