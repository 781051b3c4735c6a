// The pad link against the simulated pad over a pseudo-terminal.
#include "tests/padlib/pad_link_fixture.h"

#include "padlib/pad_commands.h"
#include "padlib/pad_frame.h"
#include "padlib/pad_serial_port.h"

#include <QFile>
#include <QImage>

using namespace zorvpad;
using padsim::PadSimulator;

namespace {

const QByteArray kIdentity = "ZP2000SIM-0000000001";
// Has the shape of a transaction key: eight characters, then 24 digits matching the date and time
// that SetUp gives the clock.
const QByteArray kKey = "87654321017090507045240317090507";

QList<quint8> codesOf(const QList<padsim::ReceivedFrame>& frames) {
    QList<quint8> codes;
    for (const auto& f : frames)
        codes.append(f.code);
    return codes;
}

// Connect, reset, identity, strokes and signature, saved as a picture: the pad's whole road.
TEST_F(PadLinkTest, ResetIdentityStrokesAndSignatureSavedAsBmp) {
    QImage drawn;
    // Keeps a copy of the latest full-panel picture, so the pixel checks further down do not
    // depend on what the link holds by then.
    QObject::connect(&link_, &TzorvVTR::PictureChanged, [&] {
        if (link_.Picture().size() == QSize(384, 192))
            drawn = link_.Picture();
    });

    ASSERT_TRUE(link_.PadInit());
    EXPECT_EQ(link_.CatSeqNo(), kIdentity);
    // SetUp stopped the timer, so the identity notification is fetched by hand.
    link_.PendingTimer();
    ASSERT_FALSE(notes_.isEmpty());
    EXPECT_EQ(notes_.last().code, "A0");
    EXPECT_EQ(notes_.last().data, kIdentity);
    EXPECT_EQ(notes_.last().length, 20);

    link_.setIsdraw(true);
    link_.setUserType(TxUserType::uTMART);
    link_.setAmount(15000);
    link_.setSeed(kKey);
    ASSERT_TRUE(link_.RequestSign());
    ASSERT_TRUE(pumpUntil([&] { return link_.SignDataLen() > 0; }));
    ASSERT_TRUE(settle());

    // PadInit accounts for the first two frames and RequestSign for the other two: the panel size,
    // then the request for the signature.
    EXPECT_EQ(codesOf(pad_.frames()), (QList<quint8>{0xF6, 0xA0, 0xA2, 0xA7}));
    EXPECT_EQ(pad_.frames()[2].data, "103840192");
    // The amount is filled with blanks to nine characters, and the 32-character seed follows
    // directly.
    EXPECT_EQ(pad_.frames()[3].data, "15000    " + kKey);
    EXPECT_EQ(pad_.acksReceived(), 2); // the identity and the signature
    EXPECT_EQ(pad_.badFrames(), 0);

    ASSERT_FALSE(notes_.isEmpty());
    EXPECT_EQ(notes_.last().code, "A7");
    EXPECT_EQ(notes_.last().data, kKey);
    EXPECT_EQ(notes_.last().length, 32);
    EXPECT_TRUE(messages_.contains("SignPad Initialize Success"));
    EXPECT_TRUE(messages_.contains("Request Sign Input "));
    EXPECT_TRUE(messages_.contains("Receive SignData [DK]"));

    // The strokes came in as pen events and were drawn in the panel's coordinates.
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.pixelColor(80, 40), Qt::black);
    EXPECT_EQ(drawn.pixelColor(300, 50), Qt::black);
    EXPECT_EQ(drawn.pixelColor(200, 180), Qt::white);

    // 128 x 64 pixels at one bit each take 1024 bytes. The BMP headers and two palette entries add
    // 14 + 40 + 8 = 62.
    EXPECT_EQ(link_.BmpDataLen(), 1086);
    const QString path = dir_.filePath("sign.bmp");
    ASSERT_TRUE(link_.SaveSignBmp(path));
    QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(128, 64));
    EXPECT_EQ(saved.depth(), 1);
    // The saved picture is a third of the panel in each direction, rounded down: 80 / 3 = 26 and
    // 40 / 3 = 13.
    EXPECT_EQ(saved.pixelColor(26, 13), Qt::black); // (80, 40) on the 128 x 64 grid
    EXPECT_EQ(saved.pixelColor(66, 60), Qt::white);
}

TEST_F(PadLinkTest, DamagedFrameIsAnsweredWithNakAndReportedAsCrc) {
    QByteArray frame = MakeFrame(0xA0, kIdentity);
    // Flipping one bit in the last byte damages only the check. Length and ETX stay right, so the
    // receiver still takes the frame as complete.
    frame[frame.size() - 1] = char(frame[frame.size() - 1] ^ 0x01);
    pad_.sendRaw(frame);
    ASSERT_TRUE(pumpUntil([&] { return !pad_.input().isEmpty(); }));
    EXPECT_EQ(pad_.input(), kNakTriple);
    ASSERT_EQ(notes_.size(), 1); // at once, not through the timer
    EXPECT_EQ(notes_[0].code, "CRC");
    EXPECT_EQ(notes_[0].data, "");
    EXPECT_EQ(notes_[0].length, 0);
    EXPECT_TRUE(link_.CatSeqNo().isEmpty());
    // Running the timer's routine must not report the same error a second time.
    link_.PendingTimer();
    EXPECT_EQ(notes_.size(), 1);
}

TEST_F(PadLinkTest, FrameSplitAcrossWritesIsHandledOnce) {
    const QByteArray frame = MakeFrame(0xA0, kIdentity);
    pad_.sendRaw(frame.left(7));
    // The whole frame is 28 bytes. Seven are enough to read the length but not to answer, so the
    // pad must see nothing until the other 21 arrive.
    ASSERT_TRUE(pumpUntil([&] { return link_.Receiver().buffer().size() == 7; }));
    EXPECT_EQ(link_.Receiver().state(), PadReceiver::LengthKnown);
    EXPECT_TRUE(pad_.input().isEmpty());
    pad_.sendRaw(frame.mid(7));
    ASSERT_TRUE(pumpUntil([&] { return !pad_.input().isEmpty(); }));
    EXPECT_EQ(pad_.input(), kAckTriple);
    EXPECT_EQ(link_.CatSeqNo(), kIdentity);
}

TEST_F(PadLinkTest, PenEventDrawsOneLine) {
    pad_.sendPenLine({10, 20, 30, 40});
    ASSERT_TRUE(pumpUntil([&] { return !link_.Picture().isNull(); }));
    const QImage& picture = link_.Picture();
    EXPECT_EQ(picture.size(), QSize(384, 192));
    EXPECT_EQ(picture.pixelColor(10, 20), Qt::black);
    // The line runs diagonally from (10, 20) to (30, 40), so (20, 30) is its middle, and (31, 41)
    // lies one step past its end.
    EXPECT_EQ(picture.pixelColor(20, 30), Qt::black);
    EXPECT_EQ(picture.pixelColor(30, 40), Qt::black);
    EXPECT_EQ(picture.pixelColor(10, 40), Qt::white);
    EXPECT_EQ(picture.pixelColor(31, 41), Qt::white);
    EXPECT_TRUE(pad_.input().isEmpty()); // pen events get no answer

    pad_.sendPenClear();
    // Clearing turns the pixels white again but leaves the picture in place.
    ASSERT_TRUE(pumpUntil([&] { return link_.Picture().pixelColor(20, 30) == Qt::white; }));
}

TEST_F(PadLinkTest, PenEventAfterOtherBytesDrawsNothing) {
    // The stray "x" keeps the pen event away from the start of the buffer. All 19 bytes stay there
    // undrawn: one stray, SYN and 17 of event.
    pad_.sendRaw("x\x16P0010002000300040");
    ASSERT_TRUE(pumpUntil([&] { return link_.Receiver().buffer().size() == 19; }));
    EXPECT_TRUE(link_.Picture().isNull());
}

TEST_F(PadLinkTest, ClosedPortSendsNothing) {
    link_.setOpen(false);
    EXPECT_FALSE(link_.Open());
    EXPECT_FALSE(link_.SendCommand(kCmdReset));
    // -2 stands for a closed port and differs from -1, which means that the pad did not answer.
    EXPECT_EQ(link_.SendRawCommand(0xF6), -2);
    EXPECT_FALSE(link_.PadInit());
    link_.setOpen(true);
    ASSERT_TRUE(link_.Open());
    // Opening the port again and letting the line settle shows that the refused commands were not
    // queued for later.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(pad_.input().isEmpty());
}

TEST_F(PadLinkTest, AnswersToCommandsAndRawCommands) {
    // The silent case has to come last, because it switches to the virtual clock and nothing
    // switches back.
    const struct {
        PadSimulator::Answer answer;
        bool delivered;
        int raw;
    } cases[] = {
        {PadSimulator::Answer::Ack, true, 1},
        {PadSimulator::Answer::Nak, true, 2}, // SendCommand counts a NAK as delivered
        {PadSimulator::Answer::Silent, false, -1},
    };
    for (const auto& c : cases) {
        pad_.setAnswer(c.answer);
        if (c.answer == PadSimulator::Answer::Silent)
            useVirtualTime();
        EXPECT_EQ(link_.SendCommand(kCmdDisplay, "hello"), c.delivered) << int(c.answer);
        EXPECT_EQ(link_.SendRawCommand(0xF4, "hello"), c.raw) << int(c.answer);
    }
    // Three cases with two commands each make six frames. With virtual time the link can give up
    // before the pad has read the last ones, so the count is awaited.
    ASSERT_TRUE(pumpUntil([&] { return pad_.frames().size() == 6; }));
    EXPECT_EQ(pad_.frames()[1].data, "hello");
}

TEST_F(PadLinkTest, RawCommandReadsDollarDataAsHex) {
    EXPECT_EQ(link_.SendRawCommand(0xC0, "$1B4041"), 1);
    ASSERT_EQ(pad_.frames().size(), 1);
    EXPECT_EQ(pad_.frames()[0].data, QByteArray::fromHex("1b4041"));
}

// What SendCommand puts on the line for every kind is the table's bytes, nothing more.
TEST_F(PadLinkTest, EveryCommandOnTheLine) {
    pad_.setAnswer(PadSimulator::Answer::Nak);
    for (int kind = 0; kind <= kCmdIdentity; ++kind) {
        const qsizetype before = pad_.input().size();
        const QByteArray expected = CommandBytes(kind, "DATA", QSize(384, 192));
        const bool delivered = link_.SendCommand(kind, "DATA");
        ASSERT_TRUE(pumpUntil([&] { return pad_.input().size() >= before + expected.size(); })) << kind;
        // Taking everything from the old end of the input makes extra bytes fail too, not only
        // wrong ones.
        EXPECT_EQ(pad_.input().mid(before), expected) << kind;
        // For the bare answers SendCommand returns false although the bytes went out, since no
        // acknowledgement can confirm them.
        EXPECT_EQ(delivered, CommandAwaitsAnswer(kind)) << kind;
    }
    EXPECT_EQ(pad_.badFrames(), 0);
}

TEST_F(PadLinkTest, SendCommandStartsTheReceiverAgain) {
    // Six of 28 bytes are in. If SendCommand left the receiver as it was, the pad's
    // acknowledgement and identity would be taken as the missing 22 bytes.
    pad_.sendRaw(MakeFrame(0xA0, kIdentity).left(6)); // a frame that will never end
    ASSERT_TRUE(pumpUntil([&] { return link_.Receiver().state() == PadReceiver::LengthKnown; }));
    ASSERT_TRUE(link_.SendCommand(kCmdIdentity));
    ASSERT_TRUE(pumpUntil([&] { return link_.CatSeqNo() == kIdentity; }));
}

TEST_F(PadLinkTest, LengthBeyondTheBufferGetsNoAnswer) {
    pad_.sendRaw(QByteArray("\x02\x7F\xFF\x04\xA0", 5) + kIdentity);
    // 25 bytes were sent and 22 remain: the receiver drops the three bytes of the refused header
    // and keeps the rest as idle input.
    ASSERT_TRUE(pumpUntil([&] { return link_.Receiver().buffer().size() == 22; }));
    EXPECT_EQ(link_.Receiver().state(), PadReceiver::Idle);
    // The leftover bytes must not get in the way of the next frame, whose STX starts the buffer
    // again.
    pad_.sendFrame(0xA0, kIdentity);
    ASSERT_TRUE(settle());
    EXPECT_EQ(pad_.input(), kAckTriple); // the good frame only
    EXPECT_EQ(link_.CatSeqNo(), kIdentity);
}

// The pad sends its reply right behind the acknowledgement; the wait that follows the command
// must still see it.
TEST_F(PadLinkTest, ReplyRightBehindTheAcknowledgementCounts) {
    ASSERT_TRUE(link_.SendCommand(kCmdIdentity));
    ASSERT_TRUE(pumpUntil([&] { return link_.CatSeqNo() == kIdentity; }));
    // The reply came in before this call, so WaitReply has to look at what was already received
    // and not only at what comes next.
    EXPECT_TRUE(link_.WaitReply(0xA0, 1000));
    EXPECT_FALSE(link_.SendCommand(kCmdBareAck)); // a new command forgets the reply
    // Without virtual time the next call would really wait out its 1000 ms.
    useVirtualTime();
    EXPECT_FALSE(link_.WaitReply(0xA0, 1000));
}

TEST_F(PadLinkTest, WaitReplyTimesOut) {
    useVirtualTime();
    EXPECT_FALSE(link_.WaitReply(0xA0, 1000));
    // 0 means that none of the listed items turned up in time.
    EXPECT_EQ(link_.WaitAnswer("AB^CD", '^', 1000), 0);
}

TEST_F(PadLinkTest, WaitAnswerGivesThePlaceOfTheItemSeen) {
    pad_.sendRaw("..CD..");
    // The list is split at '^' and places count from 1, so "CD" is 2. Bytes around the item do not
    // matter.
    EXPECT_EQ(link_.WaitAnswer("AB^CD", '^', 5000), 2);
    pad_.sendRaw("ABCD");
    // Both items are present here. "AB" comes first in the list and in the data, so the result is
    // 1.
    EXPECT_EQ(link_.WaitAnswer("AB^CD", '^', 5000), 1);
}

TEST_F(PadLinkTest, PortSettingsWaitForAClosedPort) {
    // Setters called on an open port are ignored without an error, so the getters still show the
    // values in use.
    link_.setComPort(3);
    link_.setComSpeed(9600);
    EXPECT_EQ(link_.ComPort(), 7);
    EXPECT_EQ(link_.ComSpeed(), 57600);
    link_.setOpen(false);
    link_.setComPort(3);
    link_.setComSpeed(9600);
    EXPECT_EQ(link_.ComPort(), 3);
    EXPECT_EQ(link_.ComSpeed(), 9600);
}

TEST_F(PadLinkTest, PortThatCannotOpenStaysClosed) {
    link_.setOpen(false);
    const QString plainFile = dir_.filePath("not-a-tty");
    QFile(plainFile).open(QIODevice::WriteOnly);
    // Writing the options replaces the whole file, so the COM7 entry from SetUp is gone and only
    // these three ports have a device.
    writeOptions("[SET]\r\nCOM3=" + dir_.filePath("missing").toLocal8Bit() + "\r\nCOM4=" +
                 plainFile.toLocal8Bit() + "\r\nCOM5=" + pad_.devicePath().toLocal8Bit() + "\r\n");
    const struct {
        int port;
        int baud;
        bool opens;
    } cases[] = {{3, 57600, false}, {4, 57600, false}, {5, 12345, false}, {5, 115200, true}};
    // The cases are a missing path, an existing file that is no terminal, a speed that is not
    // accepted, and last a good pair, which shows that the earlier failures leave the link usable.
    for (const auto& c : cases) {
        link_.setComPort(c.port);
        link_.setComSpeed(c.baud);
        link_.setOpen(true);
        EXPECT_EQ(link_.Open(), c.opens) << c.port << " " << c.baud;
        // Closing is needed between cases, because port and speed cannot change while the port is
        // open.
        link_.setOpen(false);
    }
}

TEST(PadPortPath, OptionsNameTheDeviceElseTheSerialPort) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Option.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The entry under [Other] must not win. Section and key match in either case, and blanks
    // around name and value are dropped.
    file.write("[Other]\r\nCOM2=/dev/wrong\r\n[set]\r\n com2 = /dev/pts/9 \r\nDEBUG=Y\r\n");
    file.close();
    EXPECT_EQ(PortDevicePath(2, ini), "/dev/pts/9");
    // Without an entry the number shifts down by one, so port 1 is ttyS0. A missing options file
    // leads to the same rule.
    EXPECT_EQ(PortDevicePath(1, ini), "/dev/ttyS0");
    EXPECT_EQ(PortDevicePath(2, dir.filePath("none.ini")), "/dev/ttyS1");
}

} // namespace
