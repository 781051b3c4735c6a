/*
 * Feeds bytes straight into PadReceiver, with no port or event loop, and checks what it hands
 * over. Recorder puts pen events and frames into one list, so their order is tested along with
 * their content. The tests vary how a stream is cut into deliveries, then try stray bytes, bad
 * lengths and frames that never finish. State and buffer are checked as well, since leftovers
 * there decide how the next delivery is read.
 */
#include "padlib/pad_frame.h"
#include "padlib/pad_receiver.h"

#include <QList>

#include <gtest/gtest.h>

using namespace zorvpad;

namespace {

const char SYN = 0x16;

// Expects the 17 characters after SYN, giving an event of 18 bytes on the line. The receiver hands
// the event over without the SYN.
QByteArray pen(const char* seventeen) {
    return SYN + QByteArray(seventeen);
}

// A receiver that writes down what it hands over, in order.
struct Recorder {
    PadReceiver receiver;
    QList<QByteArray> events; // "pen:..." or "frame:<hex>"

    Recorder() {
        receiver.onPenEvent = [this](const QByteArray& e) { events.append("pen:" + e); };
        receiver.onFrame = [this](const QByteArray& f) { events.append("frame:" + f.toHex()); };
    }
    // Each byte is a delivery of its own, the finest way a stream can be split.
    void byteByByte(const QByteArray& bytes) {
        for (const char b : bytes)
            receiver.feed(QByteArray(1, b));
    }
};

const QByteArray kFrameA = MakeFrame(0xA0, "ZP2000SIM-0000000001");
const QByteArray kFrameB = MakeFrame(0xC5, "1234");
const QByteArray kPenLine = pen("P0010002000300040");
const QByteArray kPenClear = pen("C0000000000000000");

TEST(PadReceiver, SameResultByteByByteAndInOneBurst) {
    const QByteArray stream = kPenLine + kFrameA;
    const QList<QByteArray> expected = {"pen:P0010002000300040", "frame:" + kFrameA.toHex()};
    Recorder single;
    single.byteByByte(stream);
    EXPECT_EQ(single.events, expected);
    Recorder burst;
    // A pen event in front of a frame does not use up the delivery: both are handed over from one
    // feed.
    burst.receiver.feed(stream);
    EXPECT_EQ(burst.events, expected);
    EXPECT_EQ(burst.receiver.state(), PadReceiver::Idle);
    EXPECT_TRUE(burst.receiver.buffer().isEmpty());
}

TEST(PadReceiver, PenEventsBetweenFramesInDeliveries) {
    Recorder r;
    r.receiver.feed(kFrameA);
    // Two pen events in one delivery both count, unlike two frames, of which only the first does.
    r.receiver.feed(kPenLine + kPenClear);
    r.receiver.feed(kFrameB);
    EXPECT_EQ(r.events, (QList<QByteArray>{"frame:" + kFrameA.toHex(), "pen:P0010002000300040",
                                           "pen:C0000000000000000", "frame:" + kFrameB.toHex()}));
}

TEST(PadReceiver, FrameSplitAcrossDeliveries) {
    // Tries each cut inside the 28-byte frame, from 1 to 27. Below three bytes LEN is incomplete,
    // so only STX can have been recognised.
    for (int cut = 1; cut < kFrameA.size(); ++cut) {
        Recorder r;
        r.receiver.feed(kFrameA.left(cut));
        EXPECT_TRUE(r.events.isEmpty()) << cut;
        EXPECT_EQ(r.receiver.state(), cut >= 3 ? PadReceiver::LengthKnown : PadReceiver::StxSeen) << cut;
        r.receiver.feed(kFrameA.mid(cut));
        EXPECT_EQ(r.events, QList<QByteArray>{"frame:" + kFrameA.toHex()}) << cut;
    }
}

TEST(PadReceiver, LengthReadOnceThreeBytesAreIn) {
    Recorder r;
    r.receiver.feed(kFrameA.left(3));
    EXPECT_EQ(r.receiver.state(), PadReceiver::LengthKnown);
    // This is the LEN field itself, 20 data bytes plus 4, and not the 28 bytes of the whole frame.
    EXPECT_EQ(r.receiver.expectedLength(), 24);
}

// The pad waits for our answer after each frame; what shares a delivery with the first frame
// is dropped.
TEST(PadReceiver, TwoFramesInOneDeliveryGiveTheFirst) {
    Recorder r;
    r.receiver.feed(kFrameA + kFrameB);
    EXPECT_EQ(r.events, QList<QByteArray>{"frame:" + kFrameA.toHex()});
    EXPECT_TRUE(r.receiver.buffer().isEmpty());
    // The dropped frame leaves nothing behind, so sending it again on its own works.
    r.receiver.feed(kFrameB);
    EXPECT_EQ(r.events.size(), 2);
}

TEST(PadReceiver, PenEventOnlyAtTheStartOfTheBuffer) {
    Recorder r;
    // One stray byte and the 18-byte event make 19. The receiver does not search past the first
    // byte for a SYN.
    r.receiver.feed("x" + kPenLine);
    EXPECT_TRUE(r.events.isEmpty());
    EXPECT_EQ(r.receiver.buffer().size(), 19);
    // A frame still gets through: its STX starts the buffer again.
    r.receiver.feed(kFrameB);
    EXPECT_EQ(r.events, QList<QByteArray>{"frame:" + kFrameB.toHex()});
}

TEST(PadReceiver, PenEventWaitsForItsEighteenthByte) {
    Recorder r;
    // With 17 bytes in, the last digit is still missing. Handing the event over now would cut off
    // a coordinate.
    r.receiver.feed(kPenLine.left(17));
    EXPECT_TRUE(r.events.isEmpty());
    r.receiver.feed(kPenLine.right(1));
    EXPECT_EQ(r.events, QList<QByteArray>{"pen:P0010002000300040"});
}

TEST(PadReceiver, AnswersWhileIdleEmptyTheBuffer) {
    // Three ACKs at the end, or a single NAK, clear everything collected so far, including the
    // "ab" in front.
    const QByteArray cases[] = {QByteArray("ab\x06\x06\x06", 5), QByteArray("ab\x15", 3)};
    for (const QByteArray& bytes : cases) {
        Recorder r;
        r.receiver.feed(bytes);
        EXPECT_TRUE(r.receiver.buffer().isEmpty()) << bytes.toHex().constData();
        EXPECT_TRUE(r.events.isEmpty());
    }
    Recorder two;
    // Two ACKs are not yet a full answer, so they stay in the buffer.
    two.receiver.feed(QByteArray("\x06\x06", 2));
    EXPECT_EQ(two.receiver.buffer().size(), 2);
}

TEST(PadReceiver, BadLengthsResetWithoutAFrame) {
    const QByteArray cases[] = {
        QByteArray("\x02\x40\x00", 3), // 16384 + 4 bytes: more than the input buffer holds
        QByteArray("\x02\x00\x03", 3), // shorter than a frame's own fields
    };
    for (const QByteArray& head : cases) {
        Recorder r;
        // The filler stands for the rest of the bad frame. It must neither become an event nor
        // block the good frame that follows.
        r.receiver.feed(head + QByteArray(40, 'x'));
        EXPECT_EQ(r.receiver.state(), PadReceiver::Idle) << head.toHex().constData();
        EXPECT_TRUE(r.events.isEmpty());
        r.receiver.feed(kFrameB);
        EXPECT_EQ(r.events, QList<QByteArray>{"frame:" + kFrameB.toHex()});
    }
    Recorder largest;
    // 0x3FFC is 16380. With the 4 bytes outside LEN that makes 16384, the largest frame accepted.
    largest.receiver.feed(QByteArray("\x02\x3F\xFC", 3)); // 16380 + 4 fits exactly
    EXPECT_EQ(largest.receiver.state(), PadReceiver::LengthKnown);
}

TEST(PadReceiver, PromisedBytesThatNeverComeKeepWaitingUntilReset) {
    Recorder r;
    r.receiver.feed(kFrameA.left(5));
    // Five bytes plus the 18 of the pen event make 23, still short of 28. The event is taken as
    // frame content, so it is not reported.
    r.receiver.feed(kPenLine);
    EXPECT_TRUE(r.events.isEmpty());
    EXPECT_EQ(r.receiver.state(), PadReceiver::LengthKnown);
    // Only the reset gives up the unfinished frame. Without it the next frame's first five bytes
    // would complete the old one.
    r.receiver.reset();
    r.receiver.feed(kFrameB);
    EXPECT_EQ(r.events, QList<QByteArray>{"frame:" + kFrameB.toHex()});
}

} // namespace
