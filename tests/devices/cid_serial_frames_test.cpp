// The serial caller-ID boxes' frames and the caller-ID control's messages: every case is fed
// byte by byte, as one block and in two blocks split in the middle, and must hand over the
// same numbers however it arrives.
#include "devices/cid_serial_frames.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Kept as QByteArrays rather than chars so that they join with literals and numbers by +.
const QByteArray kStx(1, '\x02');
const QByteArray kEtx(1, '\x03');

// The length travels as one raw byte, not as text: lengthByte(10) is the byte 0x0A, not the
// characters "10".
QByteArray lengthByte(int n) { return QByteArray(1, char(n)); }

enum class Feed { ByteByByte, OneBlock, TwoBlocks };

// One run of bytes for a box of the given type. An empty handedOver means the frame must be
// dropped or is still waiting for more digits; keptAfter tells the two apart.
struct FrameCase {
    const char* name;
    int type;
    QByteArray bytes;
    QStringList handedOver;
    QString keptAfter;   // what stays in the number for the next frame
};

// Stands in for the program around a CidFrameReader: it owns the number the reader fills and notes
// each hand-over.
class Recorder {
public:
    // The callback stores a trimmed copy and leaves number alone. Emptying it after a hand-over is
    // the reader's task, which the tests check through number.
    Recorder() : reader(number, [this] { handed.append(number.trimmed()); }) {}
    void feed(int type, const QByteArray& block) {
        if (type == 2)
            reader.proc_CidSerialFrameType2(block);
        else if (type == 3)
            reader.proc_CidSerialFrameType3(block);
        else
            reader.proc_CidSerialFrameType4(block);
    }
    // Delivers the same bytes in the chosen way. TwoBlocks halves by integer division: a type 2
    // frame with eleven digits has 15 bytes and arrives as 7 and then 8.
    void feed(int type, const QByteArray& bytes, Feed how) {
        switch (how) {
        case Feed::ByteByByte:
            for (const char byte : bytes)
                feed(type, QByteArray(1, byte));
            break;
        case Feed::OneBlock:
            feed(type, bytes);
            break;
        case Feed::TwoBlocks:
            feed(type, bytes.left(bytes.size() / 2));
            feed(type, bytes.mid(bytes.size() / 2));
            break;
        }
    }

    // Declared before reader because members are built in this order and the reader's constructor
    // is given number.
    QString number;
    QStringList handed;
    CidFrameReader reader;
};

const QByteArray kEleven("01012345678");
const QByteArray kTen("0212345678");

// Type 2 frames run from STX to ETX with "1I" before the digits; type 4 frames carry a length byte
// ahead of theirs. Too few digits are not lost: "123" followed by a frame with 0212345678 comes
// out as the single number 1230212345678. The 1100 sevens stand for a frame that never ends in
// time, which must be dropped without harming the next one.
std::vector<FrameCase> frameCases() {
    const QByteArray longNumber(1100, '7');
    return {
        {"type2_eleven_digits", 2, kStx + "1I" + kEleven + kEtx, {QString::fromLatin1(kEleven)}, {}},
        {"type2_other_kind_dropped", 2, kStx + "1X" + kEleven + kEtx, {}, {}},
        {"type2_noise_before_stx", 2, "I99999" + kEtx + kStx + "1I" + kTen + kEtx, {QString::fromLatin1(kTen)}, {}},
        {"type2_over_long_dropped_then_next", 2, kStx + "1I" + longNumber + kEtx + kStx + "1I" + kTen + kEtx,
         {QString::fromLatin1(kTen)}, {}},
        {"type2_short_digits_kept", 2, kStx + "1I" + "123" + kEtx + kStx + "1I" + kTen + kEtx,
         {QStringLiteral("123") + QString::fromLatin1(kTen)}, {}},
        {"type3_any_case_ten_digits", 3, "DATE 1215\r\nnUmBeR: " + kTen + "\r\n", {QString::fromLatin1(kTen)}, {}},
        {"type3_no_line_feed", 3, "Number: " + kTen, {}, {}},
        {"type4_length_ten", 4, "[1" + lengthByte(10) + kTen + "]", {QString::fromLatin1(kTen)}, {}},
        {"type4_length_three_kept_for_next", 4, "[1" + lengthByte(3) + "123]" + "[1" + lengthByte(10) + kTen + "]",
         {QStringLiteral("123") + QString::fromLatin1(kTen)}, {}},
        {"type4_length_three_alone", 4, "[1" + lengthByte(3) + "123]", {}, QStringLiteral("123")},
        {"type4_stx_at_position_zero", 4, kStx + lengthByte(10) + kTen + "]", {QString::fromLatin1(kTen)}, {}},
        // The second frame claims ten digits but carries four: the earlier frame's digits
        // still in the buffer must not follow them.
        {"type4_short_frame_takes_no_stale_bytes", 4,
         "[1" + lengthByte(10) + kTen + "]" + "[1" + lengthByte(10) + "5555]", {QString::fromLatin1(kTen), QStringLiteral("5555")}, {}},
        {"type4_over_long_dropped", 4, "[1" + lengthByte(10) + longNumber + "]", {}, {}},
    };
}

TEST(CidSerialFrames, EachBoxHandsOverItsNumbersHoweverTheBytesArrive) {
    for (const FrameCase& c : frameCases())
        for (const Feed how : {Feed::ByteByByte, Feed::OneBlock, Feed::TwoBlocks}) {
            if (c.type == 3 && how != Feed::OneBlock)
                continue;   // the text box is read block by block, below
            SCOPED_TRACE(std::string(c.name) + " feed " + std::to_string(int(how)));
            // A new reader for each run, since digits and frame position outlive a frame and would
            // leak into the next case.
            Recorder r;
            r.feed(c.type, c.bytes, how);
            EXPECT_EQ(r.handed, c.handedOver);
            EXPECT_EQ(r.number, c.keptAfter);
        }
}

TEST(CidSerialFrames, AFrameSplitAcrossBlocksKeepsItsPlace) {
    Recorder r;
    r.feed(2, kStx + "1I010");
    // STX, "1", "I", "0", "1", "0" are six bytes, so the next one belongs at index 6.
    EXPECT_EQ(r.reader.CidFrameIndex, 6);
    EXPECT_TRUE(r.handed.isEmpty());
    r.feed(2, "12345678" + kEtx);
    EXPECT_EQ(r.handed, QStringList{QString::fromLatin1(kEleven)});
    // -1 means outside a frame; the reader must return to it after ETX, or the next frame would be
    // read from the wrong place.
    EXPECT_EQ(r.reader.CidFrameIndex, -1);
    EXPECT_TRUE(r.number.isEmpty());
}

TEST(CidSerialFrames, TheTextBoxReadsEachBlockAlone) {
    Recorder r;
    // The first block has the label but no line end, the second a line end but no label, so
    // neither holds a number by itself.
    r.feed(3, "Number: 0212");
    r.feed(3, "345678\r\n");
    EXPECT_TRUE(r.handed.isEmpty()) << "a number split over two reads is not joined";
    r.feed(3, "NUMBER:" + kTen + "\r\nNumber: 01099998888\r\n");
    EXPECT_EQ(r.handed, QStringList{QString::fromLatin1(kTen)}) << "one number per block, the first";
}

TEST(CidSerialFrames, AnOverLongFrameLeavesTheIndexOutsideAFrame) {
    for (const int type : {2, 4}) {
        SCOPED_TRACE(type);
        Recorder r;
        // A valid start followed by as many digits as the whole buffer holds, with no end byte.
        // The start already takes some places, so the digits cannot all fit.
        r.feed(type, (type == 2 ? kStx + "1I" : "[1" + lengthByte(10)) + QByteArray(CidFrameReader::kBufferSize, '7'));
        EXPECT_EQ(r.reader.CidFrameIndex, -1);
        EXPECT_TRUE(r.handed.isEmpty());
    }
}

struct ControlCase {
    const char* name;
    QString message;
    QStringList handedOver;
};

// The head is given as character codes because the marker 2 and the length 10 or 3 are raw values,
// and a code above 0xFF must be possible too. The digits follow as Latin-1 text.
QString control(std::initializer_list<char16_t> head, const char* digits) {
    QString m;
    for (const char16_t c : head)
        m.append(QChar(c));
    return m + QLatin1String(digits);
}

TEST(CidControlMessage, TheFourChecksDecideTheHandOver) {
    const std::vector<ControlCase> cases = {
        {"digits", control({u'0', u'0', 2, 10}, "0101234567"), {QStringLiteral("0101234567")}},
        // The low byte of each character counts: U+0130 reads as "0".
        {"low_bytes", control({0x0130, u'0', 0x0102, 10}, "0101234567"), {QStringLiteral("0101234567")}},
        {"first_not_zero", control({u'1', u'0', 2, 10}, "0101234567"), {}},
        {"no_stx", control({u'0', u'0', 3, 10}, "0101234567"), {}},
        {"length_three", control({u'0', u'0', 2, 3}, "0101234567"), {}},
        {"too_short", control({u'0', u'0'}, ""), {}},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        // Leftover digits must vanish even when the message is refused: number is expected empty
        // in every case, and "999" must not lead the number handed over.
        r.number = QStringLiteral("999");   // a control message starts afresh
        r.reader.proc_CidControlMessage(c.message);
        EXPECT_EQ(r.handed, c.handedOver);
        EXPECT_TRUE(r.number.isEmpty());
    }
}

// Blanks around the digits are ignored; text that is no number, or none at all, falls back to type
// 1.
TEST(CidDeviceType, TheTypeTextReadAsANumber) {
    EXPECT_EQ(cidDeviceTypeNumber(QStringLiteral("2")), 2);
    EXPECT_EQ(cidDeviceTypeNumber(QStringLiteral(" 5 ")), 5);
    EXPECT_EQ(cidDeviceTypeNumber(QStringLiteral("x")), 1);
    EXPECT_EQ(cidDeviceTypeNumber(QString()), 1);
}

} // namespace
