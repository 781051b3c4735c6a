/*
 * Pins down the bytes meant for the pad without opening a link. The frame tests hold MakeFrame and
 * FrameCrc against fixed hex strings, then against the simulator's own builder. The command tests
 * use MakeFrame for their expected values, so they check which code and data a command kind turns
 * into, not the framing itself. The last tests cover the print text and the transaction key, both
 * built as plain bytes without a frame.
 */
#include "demo/pad_sim/pad_simulator.h"
#include "padlib/pad_commands.h"
#include "padlib/pad_frame.h"
#include "padlib/pad_text.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zorvpad;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

TEST(PadFrame, ResetAndIdentityFramesAsThePadKnowsThem) {
    EXPECT_EQ(MakeFrame(0xF6, {}), hex("02000404F603E27B"));
    EXPECT_EQ(MakeFrame(0xA0, {}), hex("02000404A003269E"));
    // The check runs from LEN through ETX. STX stays out of it, so the input is the frame above
    // without its first byte and its last two.
    EXPECT_EQ(FrameCrc(hex("000404F603")), hex("E27B"));
    EXPECT_EQ(FrameCrc(hex("000404A003")), hex("269E"));
}

TEST(PadFrame, LengthAndCheckOfOtherFrames) {
    // LEN is the data size plus 4, high byte first: "HELLO" gives 5 + 4 = 0009, and 300 bytes give
    // 304 = 0130.
    const struct {
        quint8 code;
        QByteArray data;
        QByteArray head; // STX, LEN, 0x04, code
        QByteArray check;
    } cases[] = {
        {0xA2, "103840192", hex("02000D04A2"), hex("4439")},
        {0xF4, "HELLO", hex("02000904F4"), hex("6707")},
        {0xC0, hex("030215"), hex("02000704C0"), hex("EECF")}, // control bytes inside the data
        {0xFC, "PTAB", hex("02000804FC"), hex("041B")},
        {0xF1, QByteArray(300, 'A'), hex("02013004F1"), hex("CC86")}, // LEN above 255
    };
    for (const auto& c : cases) {
        const QByteArray frame = MakeFrame(c.code, c.data);
        SCOPED_TRACE(c.data.left(12).toHex().constData());
        EXPECT_EQ(frame.size(), c.data.size() + kFrameOverhead);
        EXPECT_EQ(frame.left(5), c.head);
        EXPECT_EQ(frame.mid(5, c.data.size()), c.data);
        EXPECT_EQ(frame.at(frame.size() - 3), kETX);
        EXPECT_EQ(frame.right(2), c.check);
    }
}

// The simulator computes the check its own way (table-driven); both must agree on any data.
TEST(PadFrame, AgreesWithTheSimulatedPadOnRandomData) {
    // The fixed seed produces the same 200 frames on each run, so the index printed on failure
    // leads back to the same data. Sizes run from 0 to 599.
    QRandomGenerator random(2024);
    for (int i = 0; i < 200; ++i) {
        QByteArray data(random.bounded(0, 600), '\0');
        for (char& c : data)
            c = char(random.bounded(256));
        const auto code = quint8(random.bounded(256));
        ASSERT_EQ(MakeFrame(code, data), padsim::padFrame(code, data)) << i;
    }
}

TEST(PadCommands, EveryKindOfTheTable) {
    const QSize panel(384, 192);
    const QByteArray in = "DATA";
    // Kinds whose expected data is empty or the panel size ignore the input passed to them. Only
    // kCmdReSign changes it, padding it to 32 bytes.
    const struct {
        int kind;
        quint8 code;
        QByteArray data;
    } cases[] = {
        {kCmdDebitPin, 0xF3, ""},    {kCmdOwnCardPin, 0xF8, ""},
        {kCmdCashReceipt, 0xC3, ""}, {kCmdDrawArea, 0xA2, "103840192"},
        {kCmdA3, 0xA3, in},          {kCmdReSign, 0xA5, PadRight(in, 32)},
        {kCmdSignA6, 0xA6, in},      {kCmdSignA7, 0xA7, in},
        {kCmdDisplay, 0xF4, in},     {kCmdReset, 0xF6, ""},
        {kCmdC0, 0xC0, in},          {kCmdVak, 0xD3, ""},
        {kCmdWriteTpk, 0xF1, in},    {kCmdF2, 0xF2, in},
        {kCmdA0, 0xA0, ""},          {kCmdIdentity, 0xA0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(CommandBytes(c.kind, in, panel), MakeFrame(c.code, c.data));
        EXPECT_TRUE(CommandAwaitsAnswer(c.kind));
    }
    // The bare answers are three repeated bytes with no frame around them, and nothing is awaited
    // after them.
    EXPECT_EQ(CommandBytes(kCmdBareAck, in, panel), hex("060606"));
    EXPECT_EQ(CommandBytes(kCmdBareNak, in, panel), hex("151515"));
    EXPECT_FALSE(CommandAwaitsAnswer(kCmdBareAck));
    EXPECT_FALSE(CommandAwaitsAnswer(kCmdBareNak));
    // A kind outside the table gives an empty array, not a frame with a made-up code.
    EXPECT_TRUE(CommandBytes(18, in, panel).isEmpty());
    EXPECT_TRUE(CommandBytes(-1, in, panel).isEmpty());
}

TEST(PadCommands, DrawAreaCarriesThePanelSize) {
    // Skipping STX, LEN, 0x04 and the code leaves the data: "1", then width and height as four
    // digits each, so 640 x 80 becomes 1 0640 0080.
    EXPECT_EQ(CommandBytes(kCmdDrawArea, {}, QSize(640, 80)).mid(5, 9), QByteArray("106400080"));
}

TEST(PadCommands, PrintText) {
    QTemporaryDir dir;
    const QString bmp = dir.filePath("logo.bmp");
    const QString empty = dir.filePath("empty.bmp");
    const QString huge = dir.filePath("huge.bmp");
    auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    writeFile(bmp, QByteArray(300, 'B'));
    writeFile(empty, {});
    writeFile(huge, QByteArray(65536, 'B'));

    QByteArray text;
    ASSERT_TRUE(PrintText("receipt", "", QString(), "", &text));
    EXPECT_EQ(text, "PTreceipt");
    // A leading '$' makes the rest hex, so 414243 prints as ABC. A picture file that does not
    // exist is left out without failing the call.
    ASSERT_TRUE(PrintText("$414243", "", dir.filePath("missing.bmp"), "", &text));
    EXPECT_EQ(text, "PTABC");
    ASSERT_TRUE(PrintText("x", "L", bmp, "0010", &text));
    // The picture part comes first: "PF", one alignment character, four position characters, a
    // two-byte size with the high byte first (300 = 012C), then the file's bytes.
    EXPECT_EQ(text, "PFL0010" + hex("012C") + QByteArray(300, 'B') + "PTx");
    ASSERT_TRUE(PrintText("x", "", bmp, "7", &text));
    // An empty alignment becomes a blank, and a short position is filled with blanks on the right.
    EXPECT_EQ(text.left(7), "PF 7   ");

    // A failing call must leave the caller's text as it was, which this marker value shows.
    text = "untouched";
    EXPECT_FALSE(PrintText("", "", QString(), "", &text));
    EXPECT_FALSE(PrintText("x", "", empty, "", &text));
    EXPECT_FALSE(PrintText("x", "", huge, "", &text)); // its length would not fit two bytes
    EXPECT_EQ(text, "untouched");
}

TEST(PadCommands, TransactionKeyFromRecordAndClock) {
    const QByteArray record = "C1A0"
                              "01"
                              "87654321" +
                              QByteArray(200, ' ');
    // Sunday 2024-03-17 09:05:07.045
    const QDateTime sunday(QDate(2024, 3, 17), QTime(9, 5, 7, 45));
    // Eight characters come from offset 6 of the record. Then follow weekday, day, time and
    // milliseconds (0 17 090507 045), then the date and time with a two-digit year. Sunday counts
    // as 0.
    EXPECT_EQ(MakeTransactionKey(record, sunday), QByteArray("87654321"
                                                             "017090507045"
                                                             "240317090507"));
    const QDateTime saturday(QDate(2024, 3, 23), QTime(23, 59, 58, 999));
    // A record too short to reach offset 6 gives eight blanks, so the key keeps its 32 characters.
    const QByteArray key = MakeTransactionKey("short", saturday);
    EXPECT_EQ(key, QByteArray("        "
                              "623235958999"
                              "240323235958"));
    EXPECT_EQ(key.size(), 32);
}

} // namespace
