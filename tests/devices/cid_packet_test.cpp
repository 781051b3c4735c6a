// The caller-ID server's packet, built and read, and the stream cut into packets.
#include "devices/cid_packet.h"
#include "tests/devices/line_noise.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

QByteArray blanks(int n) { return QByteArray(n, ' '); }

TEST(CidPacketBuild, LaysEachRegistrationIntoItsColumns) {
    struct Case {
        const char* text;
        const char* mode;
        QByteArray expected;
    } const cases[] = {
        {"7000", "0", "1010000" + blanks(14) + "700000" + blanks(66)},
        {"0505551234", "1", "1010000" + blanks(18) + "00" + "0505551234" + blanks(4) + blanks(52)},
        {"70 00", "0", "1010000" + blanks(14) + "700000" + blanks(66)},   // blanks are dropped
        {"12", "0", "1010000" + blanks(14) + "12  00" + blanks(66)},
        {"12,4", "0", "1019999" + blanks(14) + "12,4" + blanks(2) + blanks(66)},
        {"70,0AB", "0", "1019999" + blanks(14) + "70,0AB" + blanks(66)},
        {"70,0AB01012345678", "0", "1019999" + blanks(14) + "70,0AB" + "01012345678" + blanks(3) + blanks(52)},
        {"0505,551234", "1", "1019999" + blanks(18) + ",5" + "0505,551234" + blanks(3) + blanks(52)},
    };
    for (const Case& c : cases) {
        const QByteArray packet = proc_CidPacketBuild(QString::fromLatin1(c.text), QString::fromLatin1(c.mode));
        EXPECT_EQ(packet.size(), kCidPacketSize) << c.text;
        EXPECT_EQ(packet, c.expected) << c.text;
    }
}

TEST(CidPacketParse, ReadsTheTenColumnsTrimmed) {
    CidPacketFields ring;
    ring.code = QStringLiteral("117");
    ring.flag = QStringLiteral("0000");
    ring.dialled = QStringLiteral("0212345678");
    ring.extension = QStringLiteral("7000");
    ring.result = QStringLiteral("00");
    ring.calling = QStringLiteral("01012345678");
    ring.reserved4 = QStringLiteral("끝");
    const QByteArray packet = cidPacketBytes(ring);
    ASSERT_EQ(packet.size(), kCidPacketSize);
    EXPECT_EQ(proc_CidPacketParse(packet), ring);
    EXPECT_EQ(g_CidPacketFields, ring);

    // A short packet leaves the columns it does not reach empty.
    const CidPacketFields shortOne = proc_CidPacketParse(packet.left(23));
    EXPECT_EQ(shortOne.code, QStringLiteral("117"));
    EXPECT_EQ(shortOne.dialled, QStringLiteral("0212345678"));
    EXPECT_EQ(shortOne.extension, QStringLiteral("70"));
    EXPECT_TRUE(shortOne.result.isEmpty());
    EXPECT_TRUE(shortOne.calling.isEmpty());
}

QByteArray ringPacket(const char* calling) {
    CidPacketFields f;
    f.code = QStringLiteral("117");
    f.result = QStringLiteral("00");
    f.calling = QString::fromLatin1(calling);
    return cidPacketBytes(f);
}

TEST(CidPacketStream, CutsWholePacketsFromAnyBlocks) {
    const QByteArray first = ringPacket("01011112222");
    const QByteArray second = ringPacket("01033334444");
    for (int at = 1; at < kCidPacketSize; ++at) {
        CidPacketStream stream;
        EXPECT_TRUE(stream.feed(first.left(at)).isEmpty()) << at;
        EXPECT_EQ(stream.feed(first.mid(at)), QList<QByteArray>{first}) << at;
    }
    CidPacketStream stream;
    EXPECT_EQ(stream.feed(first + second), (QList<QByteArray>{first, second}));
    EXPECT_EQ(stream.feed("\r\n" + first + "\r\n" + second.left(10)), QList<QByteArray>{first});
    EXPECT_EQ(stream.feed(second.mid(10) + "\n"), QList<QByteArray>{second});
}

// Bytes that are no packet are dropped up to the next packet start, found by the packet's
// fixed fields, so the packets after them come out whole.
TEST(CidPacketStream, FindsTheNextPacketAfterBytesThatAreNone) {
    const QByteArray ring = ringPacket("01011112222");
    const QByteArray next = ringPacket("01033334444");
    const QByteArray noise = lineNoise(1 << 20, 87);
    const struct {
        const char* name;
        QByteArray before;
    } cases[] = {
        {"one stray byte", QByteArray("x")},
        {"digits that look like a code", QByteArray("12311")},
        {"a code and flag without the rest", QByteArray("1170000\x07")},
        {"a line of text", QByteArray("NO CARRIER\r\n")},
        {"a mebibyte of noise", noise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CidPacketStream stream;
        QList<QByteArray> out;
        // Noise and packets in reads of any size.
        const QByteArray wire = c.before + ring + next;
        for (qsizetype at = 0; at < wire.size(); at += 4096)
            out += stream.feed(wire.mid(at, 4096));
        EXPECT_EQ(out, (QList<QByteArray>{ring, next}));
        // Line ends count as the gaps between packets they may be; every other byte is dropped.
        EXPECT_EQ(stream.takeDropped(), c.before.size() - c.before.count('\n') - c.before.count('\r'));
        EXPECT_EQ(stream.takeDropped(), 0);
    }
}

// A code or the start of one before a ring (a line's noise, a modem's answer) reads as a
// packet start a few bytes early, and with every field's digits shifted the columns still
// hold digits and blanks. Only a packet whose fields stand left in their columns is handed
// over, so the ring after the junk comes out whole and nothing bogus before it.
TEST(CidPacketStream, ACodeBeforeARingDoesNotHideIt) {
    const auto ring = [](const QString& extension, const QString& dialled) {
        CidPacketFields f;
        f.code = QStringLiteral("117");
        f.flag = QStringLiteral("0000");
        f.dialled = dialled;
        f.extension = extension;
        f.result = QStringLiteral("00");
        f.calling = QStringLiteral("01012345678");
        return cidPacketBytes(f);
    };
    const QByteArray desk = ring(QStringLiteral("7000"), QStringLiteral("02-1234-5678"));
    const QByteArray store = ring(QString(), QStringLiteral("05012345678"));
    const QByteArrayList junk = {"117", "10", "1", "11", "NO CARRIER\r\n117", "999", "106 "};
    for (const QByteArray& packet : {desk, store}) {
        for (const QByteArray& before : junk) {
            SCOPED_TRACE(before.toStdString() + (packet == desk ? " before a desk's ring" : " before a store's ring"));
            // All in one read, and the junk in a read of its own.
            for (const bool apart : {false, true}) {
                CidPacketStream stream;
                QList<QByteArray> out;
                if (apart) {
                    out += stream.feed(before);
                    out += stream.feed(packet);
                } else {
                    out += stream.feed(before + packet);
                }
                EXPECT_EQ(out, QList<QByteArray>{packet});
            }
        }
    }
}

} // namespace
