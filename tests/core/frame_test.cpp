#include "core/link/frame.h"

#include <QBuffer>
#include <QByteArrayList>

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Frame, KeepAliveFrameBytes) {
    EXPECT_EQ(BuildRequestFrame(QStringLiteral("9999"), false),
              QByteArray("\x01" "9999" "\x00" "\x01" "000004" "\x02" "9999" "\x03", 19));
}

TEST(Frame, CodesAndLengths) {
    const struct {
        QString request;
        bool login;
        QByteArray header;
    } cases[] = {
        {QString(), false, QByteArray("\x01" "0000" "\x00\x01" "000000" "\x02", 14)},
        {QString(512, QLatin1Char('x')), false, QByteArray("\x01" "0000" "\x00\x01" "000512" "\x02", 14)},
        {QStringLiteral("로그인"), true, QByteArray("\x01" "C001" "\x00\x01" "000009" "\x02", 14)},
        {QStringLiteral("9999"), true, QByteArray("\x01" "9999" "\x00\x01" "000004" "\x02", 14)},
    };
    for (const auto& c : cases) {
        const QByteArray frame = BuildRequestFrame(c.request, c.login);
        EXPECT_EQ(frame.left(14), c.header);
        EXPECT_EQ(frame.mid(14, frame.size() - 15), c.request.toUtf8());
        EXPECT_EQ(frame.back(), kETX);
    }
}

TEST(Frame, PayloadTooLongIsRefused) {
    EXPECT_TRUE(BuildFrame("0000", QByteArray(1000000, 'x')).isEmpty());
    EXPECT_EQ(BuildFrame("0000", QByteArray(999999, 'x')).mid(7, 6), QByteArray("999999"));
}

TEST(Frame, ReaderSplitsAtFirstEtxAndKeepsTheRest) {
    const QByteArray a = BuildFrame("0000", "<a/>");
    const QByteArray b = BuildFrame("0000", "<b/>");
    FrameReader reader;
    QByteArray payload;
    reader.append(a.left(5));
    EXPECT_FALSE(reader.takeFrame(payload));
    reader.append(a.mid(5) + b.left(16));
    ASSERT_TRUE(reader.takeFrame(payload));
    EXPECT_EQ(payload, QByteArray("<a/>"));
    EXPECT_FALSE(reader.takeFrame(payload));
    reader.append(b.mid(16));
    QByteArray code;
    ASSERT_TRUE(reader.takeFrame(payload, &code));
    EXPECT_EQ(payload, QByteArray("<b/>"));
    EXPECT_EQ(code, QByteArray("0000"));
    EXPECT_FALSE(reader.hasPartial());
}

TEST(Frame, ReaderTakesTheFramesOfOneLargeReadInOrder) {
    QByteArray wire;
    for (int i = 0; i < 50; ++i)
        wire += BuildFrame("0000", "<p n=\"" + QByteArray::number(i) + "\"/>");
    const QByteArray last = BuildFrame("0000", "<last/>");
    FrameReader reader;
    reader.append(wire + last.left(10));
    QByteArray payload;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(reader.takeFrame(payload));
        EXPECT_EQ(payload, "<p n=\"" + QByteArray::number(i) + "\"/>");
    }
    EXPECT_FALSE(reader.takeFrame(payload));
    EXPECT_EQ(reader.peek(10), last.left(10));
    EXPECT_EQ(reader.buffered(), 10);
    reader.append(last.mid(10));
    ASSERT_TRUE(reader.takeFrame(payload));
    EXPECT_EQ(payload, QByteArray("<last/>"));
    EXPECT_FALSE(reader.hasPartial());
}

// The header's length decides where a frame ends: an end mark inside the payload is data,
// and a frame whose declared end is not an end mark cannot be trusted.
TEST(Frame, ReaderHonoursTheDeclaredLength) {
    const QByteArray withEtx = BuildFrame("0000", QByteArray("<a v=\"x\x03y\"/>"));
    QByteArray longer = BuildFrame("0000", "<abc/>");
    longer.replace(7, 6, "000004");
    QByteArray shorter = BuildFrame("0000", "<a/>");
    shorter.replace(7, 6, "000009");
    const struct {
        const char* name;
        QByteArray wire;
        QByteArrayList payloads;
        bool malformed;
    } cases[] = {
        {"end mark inside the payload", withEtx + BuildFrame("0000", "<b/>"),
         {QByteArray("<a v=\"x\x03y\"/>"), QByteArray("<b/>")}, false},
        {"empty payload", BuildFrame("9999", QByteArray()), {QByteArray()}, false},
        {"payload longer than declared", longer, {}, true},
        {"payload shorter than declared", shorter + BuildFrame("0000", "<c/>"), {}, true},
        {"not a header", QByteArray("GET / HTTP/1.1\r\n\r\n"), {}, true},
        {"digits not digits", QByteArray("\x01" "0000" "\0" "\x01" "00x004\x02<a/>\x03", 19), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Byte by byte and all at once must read alike.
        for (const bool piecewise : {false, true}) {
            FrameReader reader;
            QByteArrayList got;
            QByteArray payload;
            if (piecewise) {
                for (char b : c.wire) {
                    reader.append(QByteArray(1, b));
                    while (reader.takeFrame(payload))
                        got.append(payload);
                }
            } else {
                reader.append(c.wire);
                while (reader.takeFrame(payload))
                    got.append(payload);
            }
            EXPECT_EQ(got, c.payloads);
            EXPECT_EQ(reader.malformed(), c.malformed);
        }
    }
}

// The link's reader trusts the length only as far as an ETX stands at the declared end; a
// length off either way ends the frame at its first ETX, counted for the log, and the frame
// after it is read as it comes.
TEST(Frame, ReaderWithTheFallbackEndsAWrongLengthAtTheFirstEtx) {
    QByteArray longer = BuildFrame("0000", "<abc/>");
    longer.replace(7, 6, "000004");
    QByteArray shorter = BuildFrame("0000", "<a/>");
    shorter.replace(7, 6, "000009");
    const QByteArray next = BuildFrame("0000", "<c/>");
    const struct {
        const char* name;
        QByteArray wire;
        QByteArrayList payloads;
        int fallbacks;
    } cases[] = {
        {"length right, end mark inside the payload", BuildFrame("0000", QByteArray("<a v=\"x\x03y\"/>")) + next,
         {QByteArray("<a v=\"x\x03y\"/>"), QByteArray("<c/>")}, 0},
        {"payload longer than declared", longer + next, {QByteArray("<abc/>"), QByteArray("<c/>")}, 1},
        {"payload shorter than declared, a frame after it", shorter + next, {QByteArray("<a/>"), QByteArray("<c/>")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool piecewise : {false, true}) {
            FrameReader reader;
            reader.setEtxFallback(true);
            QByteArrayList got;
            QByteArray payload;
            const QByteArrayList pieces = piecewise ? [&] {
                QByteArrayList bytes;
                for (char b : c.wire)
                    bytes.append(QByteArray(1, b));
                return bytes;
            }()
                                                    : QByteArrayList{c.wire};
            for (const QByteArray& piece : pieces) {
                reader.append(piece);
                while (reader.takeFrame(payload))
                    got.append(payload);
            }
            EXPECT_EQ(got, c.payloads);
            EXPECT_FALSE(reader.malformed());
            EXPECT_EQ(reader.fallbacks(), c.fallbacks);
        }
    }
    // A length too long on the last frame: nothing follows, so the declared end never comes;
    // the reader says an ETX is waiting, and the frame is taken there once the peer is quiet.
    FrameReader reader;
    reader.setEtxFallback(true);
    reader.append(shorter);
    QByteArray payload;
    EXPECT_FALSE(reader.takeFrame(payload));
    ASSERT_TRUE(reader.etxBeforeDeclaredEnd());
    char* at = nullptr;
    qsizetype size = 0;
    ASSERT_TRUE(reader.takeFrameAtFirstEtx(at, size));
    EXPECT_EQ(QByteArray(at, size), QByteArray("<a/>"));
    EXPECT_EQ(reader.fallbacks(), 1);
    EXPECT_FALSE(reader.hasPartial());
    // Without an ETX within the largest frame the stream is given up.
    FrameReader endless;
    endless.setEtxFallback(true);
    endless.append(BuildFrame("0000", "<a/>").left(kFrameHeaderSize) + QByteArray(kMaxFramePayload + 2, 'x'));
    EXPECT_FALSE(endless.takeFrame(payload));
    EXPECT_TRUE(endless.malformed());
}

TEST(Frame, ReaderWantsNoMoreThanTheCurrentFrame) {
    const QByteArray frame = BuildFrame("0000", QByteArray(100, 'x'));
    FrameReader reader;
    EXPECT_EQ(reader.wanted(), kFrameHeaderSize);
    reader.append(frame.left(5));
    EXPECT_EQ(reader.wanted(), kFrameHeaderSize - 5);
    reader.append(frame.mid(5, kFrameHeaderSize - 5));
    EXPECT_EQ(reader.wanted(), 101);
    reader.append(frame.mid(kFrameHeaderSize));
    EXPECT_EQ(reader.wanted(), 0);
    QByteArray payload;
    ASSERT_TRUE(reader.takeFrame(payload));
    EXPECT_EQ(payload, QByteArray(100, 'x'));
    EXPECT_EQ(reader.wanted(), kFrameHeaderSize);
}

// Frames read straight from a device in reads of any size come out whole and in order, and a
// payload taken in place stays intact until the next read, whatever the reads left behind.
TEST(Frame, ReaderTakesFramesInPlaceFromADevice) {
    QByteArrayList payloads;
    QByteArray wire;
    for (int i = 0; i < 20; ++i) {
        payloads.append(QByteArray(i * 37 % 200, char('a' + i)) + QByteArray::number(i));
        wire += BuildFrame("0000", payloads.last());
    }
    for (const qsizetype readSize : {qsizetype(1), qsizetype(13), qsizetype(500), wire.size()}) {
        QBuffer device(&wire);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        FrameReader reader;
        QByteArrayList taken;
        while (taken.size() < payloads.size()) {
            char* payload = nullptr;
            qsizetype size = 0;
            if (reader.takeFrameInPlace(payload, size)) {
                taken.append(QByteArray(payload, size));
                continue;
            }
            ASSERT_GT(reader.readFrom(device, readSize), 0)
                << "read size " << readSize;
        }
        EXPECT_EQ(taken, payloads) << "read size " << readSize;
        EXPECT_FALSE(reader.hasPartial());
    }
}

// A reply's pages read a fixed amount at a time end inside a read: the rest of a taken page's
// read moves to the front of the same buffer, so a long reply is read into one buffer rather
// than a new one for every page.
TEST(Frame, ReaderKeepsOneBufferForPagesThatEndInsideARead) {
    QByteArray wire;
    for (int i = 0; i < 30; ++i)
        wire += BuildFrame("0000", QByteArray(100000, char('a' + i % 26)));
    QBuffer device(&wire);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    FrameReader reader;
    std::vector<const char*> starts;
    while (starts.size() < 30) {
        char* payload = nullptr;
        qsizetype size = 0;
        if (reader.takeFrameInPlace(payload, size)) {
            ASSERT_EQ(size, 100000);
            EXPECT_EQ(payload[0], char('a' + starts.size() % 26));
            starts.push_back(payload);
            continue;
        }
        ASSERT_GT(reader.readFrom(device, 65536), 0);
    }
    // Once the buffer has grown to a page and a read, every page is read into it.
    for (std::size_t i = 5; i < starts.size(); ++i)
        EXPECT_EQ(starts[i], starts[4]) << "page " << i;
}

} // namespace
