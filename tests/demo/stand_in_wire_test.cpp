// The stand-ins read and write their wire with code of their own: the caller-ID server its
// 93-byte packets, the payment host the pad's check. Each is held to the format as written and
// to the program's own code, so the two can only agree by both being right.
#include "demo/cid_server/cid_wire.h"
#include "demo/pay_host/payment_check.h"
#include "devices/cid_packet.h"
#include "padlib/pad_frame.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using cidserver::Packet;

QByteArray blanks(int n) { return QByteArray(n, ' '); }

TEST(CidStandInPacket, RegistrationsReadAsTheFormatLaysThemOut) {
    // A desk's extension, and a store user's 050 number, as the format spells them out.
    const QByteArray desk = "101" "0000" + blanks(14) + "7000" "00" + blanks(66);
    const QByteArray store050 = "101" "0000" + blanks(18) + "00" "0505300100" + blanks(4) + blanks(52);
    ASSERT_EQ(desk.size(), cidserver::kPacketBytes);
    ASSERT_EQ(store050.size(), cidserver::kPacketBytes);
    const struct {
        QByteArray bytes;
        QByteArray programBuilds;
        Packet read;
    } cases[] = {
        {desk, proc_CidPacketBuild(QStringLiteral("7000"), QStringLiteral("0")),
         {"101", "0000", "", "7000", "00", ""}},
        {store050, proc_CidPacketBuild(QStringLiteral("0505300100"), QStringLiteral("1")),
         {"101", "0000", "", "", "00", "0505300100"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.programBuilds, c.bytes);
        const Packet p = cidserver::readPacket(c.bytes);
        EXPECT_EQ(p.code, c.read.code);
        EXPECT_EQ(p.flag, c.read.flag);
        EXPECT_EQ(p.dialled, c.read.dialled);
        EXPECT_EQ(p.extension, c.read.extension);
        EXPECT_EQ(p.result, c.read.result);
        EXPECT_EQ(p.calling, c.read.calling);
        EXPECT_EQ(cidserver::packetBytes(p), c.bytes);
    }
    // A packet shorter than 93 bytes reads with its trailing columns empty.
    const Packet shortOne = cidserver::readPacket("117" "0000" "0212345678");
    EXPECT_EQ(shortOne.dialled, QStringLiteral("0212345678"));
    EXPECT_TRUE(shortOne.extension.isEmpty());
    EXPECT_TRUE(shortOne.calling.isEmpty());
}

TEST(CidStandInPacket, ARingIsReadByTheProgramAsItWasMeant) {
    Packet ring{"117", "0000", "0212345678", "7000", "00", "01098765432"};
    const QByteArray bytes = cidserver::packetBytes(ring);
    ASSERT_EQ(bytes.size(), cidserver::kPacketBytes);
    const CidPacketFields f = proc_CidPacketParse(bytes);
    EXPECT_EQ(f.code, ring.code);
    EXPECT_EQ(f.dialled, ring.dialled);
    EXPECT_EQ(f.extension, ring.extension);
    EXPECT_EQ(f.result, ring.result);
    EXPECT_EQ(f.calling, ring.calling);
    // A column is cut at its width in bytes, never inside a two-byte character, and control
    // characters never reach the wire.
    ring.calling = QStringLiteral("가나다라마바사아\t");   // 16 bytes in CP949, 14 fit
    const QByteArray cut = cidserver::packetBytes(ring);
    ASSERT_EQ(cut.size(), cidserver::kPacketBytes);
    EXPECT_EQ(cidserver::readPacket(cut).calling, QStringLiteral("가나다라마바사"));
    EXPECT_EQ(proc_CidPacketParse(cut).calling, QStringLiteral("가나다라마바사"));
}

TEST(CidStandInPacket, TheFramerCutsWholePacketsWhateverTheReads) {
    const QByteArray a = proc_CidPacketBuild(QStringLiteral("7000"), QStringLiteral("0"));
    const QByteArray b = proc_CidPacketBuild(QStringLiteral("0505300100"), QStringLiteral("1"));
    {
        cidserver::PacketFramer framer;   // two in one read, a line end between them
        EXPECT_EQ(framer.take(a + "\r\n" + b), (QList<QByteArray>{a, b}));
    }
    {
        cidserver::PacketFramer framer;   // one over three reads
        EXPECT_TRUE(framer.take(a.left(2)).isEmpty());
        EXPECT_TRUE(framer.take(a.mid(2, 50)).isEmpty());
        EXPECT_EQ(framer.take(a.mid(52)), QList<QByteArray>{a});
    }
    {
        cidserver::PacketFramer framer;   // noise before a packet is dropped, not shifted into it
        EXPECT_EQ(framer.take("\x01xyz" + b), QList<QByteArray>{b});
    }
}

TEST(PayHostCheck, TheHostsOwnCheckIsThePadsCheck) {
    // The reset command F6 and the identity request A0 without data: LEN, marker, code, ETX.
    EXPECT_EQ(payhost::messageCheck(QByteArray("\x00\x04\x04\xF6\x03", 5)), QByteArray("\xE2\x7B", 2));
    EXPECT_EQ(payhost::messageCheck(QByteArray("\x00\x04\x04\xA0\x03", 5)), QByteArray("\x26\x9E", 2));
    QRandomGenerator random(88);
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes(int(random.bounded(1, 300)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        EXPECT_EQ(payhost::messageCheck(bytes), zorvpad::FrameCrc(bytes));
    }
}

} // namespace
