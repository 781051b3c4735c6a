// The payment message: the request record's fields on the wire, the running number in
// Zorv.ini, the answer read back into its fixed-width record, and the exchange's refusals.
#include "padlib/pad_frame.h"
#include "padlib/pad_text.h"
#include "padlib/payment_message.h"
#include "padlib/zorv_vtr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zorvpad;

namespace {

// The widths of fields 1 to 24, 307 bytes together. Literal offsets in the tests below follow from
// them: fields 1 to 7 take 18 bytes, so the card data in field 8 covers offsets 18 to 54, and the
// amount in field 11 starts at offset 61.
const int kWidths[] = {2, 1, 1, 2, 8, 3, 1, 37, 4, 2, 9, 20, 12, 6, 16, 9, 9, 1, 1, 37, 4, 12, 50, 60};
const QByteArray FS(1, kFS);

// A record of the 24 fields, each padded to its width; fields not named are blank.
QByteArray record(const QMap<int, QByteArray>& fields) {
    QByteArray r;
    // The map counts fields from 1. The last argument cuts a value that is too long, so no field
    // can push the following ones out of place.
    for (int i = 0; i < 24; ++i)
        r += fields.value(i + 1).leftJustified(kWidths[i], ' ', true);
    return r;
}

// The plain case that other tests change field by field. Field 18 is "N", so no signature is
// wanted; fields left out, such as 6 and 13, are blank in the record.
QMap<int, QByteArray> sale() {
    return {{1, "D1"},
            {2, "0"},
            {3, "1"},
            {4, "00"},
            {5, "12345678"},
            {7, "1"},
            {8, "4111111111111111=2512"},
            {9, "0000"},
            {10, "00"},
            {11, "000015000"},
            {12, "ORDER-77"},
            {14, "ABC123"},
            {18, "N"},
            {22, "TEL"},
            {23, "MEMO"},
            {24, "TAIL"}};
}

// What the link adds to the record. The number 2 goes out as "0002", and the short seed shows the
// padding to 32 characters in the signature block.
RequestParts parts(const QByteArray& sign = QByteArray(), const QByteArray& chip = QByteArray()) {
    RequestParts p;
    p.number = 2;
    p.time = "090507";
    p.seed = "SEED";
    p.catSeqNo = "ZP2000SIM-0000000001";
    p.sign = sign;
    p.chip = chip;
    return p;
}

// The body between STX and the check, without its ETX; the check itself is verified here.
QByteArray bodyOf(const QByteArray& message) {
    EXPECT_EQ(message.front(), kSTX);
    // The message is STX, body, ETX and two check bytes. Taking size - 3 bytes from offset 1
    // leaves the body with its ETX, and the check covers just that; STX is not included.
    const QByteArray body = message.mid(1, message.size() - 3);
    EXPECT_EQ(FrameCrc(body), message.right(2));
    EXPECT_EQ(body.back(), kETX);
    return body.chopped(1);
}

// EX11, the time 090507, then fields 1 to 3 as "D1", "0" and "1", the number 0002 and field 4 as
// "00", without separators between them.
const QByteArray kSaleHead = "EX11090507D1010002"
                             "00";
// From field 10 to the end. Blank fields keep their separators, with two things to know when
// counting: fields 19 to 21 share a single place here, and there is an empty place between MEMO
// and TAIL.
const QByteArray kSaleMiddle = FS + "00" + FS + "000015000" + FS + "ORDER-77" + FS + FS + "ABC123" + FS + FS +
                               FS + FS + "N" + FS + FS + "TEL" + FS + "MEMO" + FS + FS + "TAIL";

TEST(PaymentMessage, RequestOfASale) {
    // Guards the helper itself: if the widths no longer add up to 307, the offsets used in other
    // tests are off.
    EXPECT_EQ(record(sale()).size(), 307);
    const QByteArray body = bodyOf(MakeRequestMessage(record(sale()), parts()));
    // Fields 7 and 8 are joined without a separator, so the "1" in front of the card number is
    // field 7.
    EXPECT_EQ(body, kSaleHead + FS + "12345678" + FS + "14111111111111111=2512" + FS + "0000" + kSaleMiddle);
}

TEST(PaymentMessage, OptionalFieldsOfTheRequest) {
    const QByteArray sign23(23, 's');
    // GS and "GP", the key in 32 characters, the pad identity, a BCD length and the signature. The
    // length 00 23 needs its explicit size of 2, since a literal that starts with a zero byte
    // would otherwise read as empty.
    const QByteArray signBlock = QByteArray(1, kGS) + "GP" + PadRight("SEED", 32) + "ZP2000SIM-0000000001" +
                                 QByteArray("\x00\x23", 2) + sign23;
    // Some parts vanish together with their mark: a blank field 6 takes its '#' along, and field 7
    // as "5" drops field 9 with its separator. An IC card keeps its two separators even without
    // chip data, so the signature block then follows two of them; with chip data, EM, the letters
    // "EM" and the data stand between them.
    const struct {
        const char* name;
        QMap<int, QByteArray> changes;
        QByteArray sign;
        QByteArray chip;
        QByteArray expected; // the body from field 5 on up to field 10
        QByteArray tail;     // what follows field 24
    } cases[] = {
        {"field 6 of two letters and a blank",
         {{6, "AB "}},
         {},
         {},
         "12345678#AB " + FS + "14111111111111111=2512" + FS + "0000",
         {}},
        {"field 6 blank", {{6, "   "}}, {}, {}, "12345678" + FS + "14111111111111111=2512" + FS + "0000", {}},
        {"field 7 not asking for field 9",
         {{7, "5"}},
         {},
         {},
         "12345678" + FS + "54111111111111111=2512",
         {}},
        {"field 7 '@'", {{7, "@"}}, {}, {}, "12345678" + FS + "@4111111111111111=2512" + FS + "0000", {}},
        {"kind C1: field 14 in the place of field 9",
         {{1, "C1"}},
         {},
         {},
         "12345678" + FS + "14111111111111111=2512" + FS + "ABC123",
         {}},
        {"signature required and present",
         {{18, "Y"}},
         sign23,
         {},
         "12345678" + FS + "14111111111111111=2512" + FS + "0000",
         signBlock},
        {"signature required but only 21 bytes",
         {{18, "Y"}},
         QByteArray(21, 's'),
         {},
         "12345678" + FS + "14111111111111111=2512" + FS + "0000",
         {}},
        {"signature present but not required",
         {},
         sign23,
         {},
         "12345678" + FS + "14111111111111111=2512" + FS + "0000",
         {}},
        {"IC card with chip data",
         {{1, "I1"}},
         {},
         "CHIP",
         "12345678" + FS + "14111111111111111=2512" + FS + "0000",
         FS + QByteArray(1, kEM) + "EMCHIP" + FS},
        {"IC card without chip data, signed",
         {{1, "I1"}, {18, "Y"}},
         sign23,
         {},
         "12345678" + FS + "14111111111111111=2512" + FS + "0000",
         FS + FS + signBlock},
    };
    for (const auto& c : cases) {
        // Starts from a fresh sale for each row, so changes do not carry over.
        QMap<int, QByteArray> fields = sale();
        for (auto it = c.changes.cbegin(); it != c.changes.cend(); ++it)
            fields[it.key()] = it.value();
        const QByteArray body = bodyOf(MakeRequestMessage(record(fields), parts(c.sign, c.chip)));
        // The head contains no separator, so the first one stands right before field 5.
        const qsizetype from = body.indexOf(FS) + 1;
        // Searching for field 10 together with the amount gives an end that does not depend on
        // which optional fields were written.
        const qsizetype to = body.indexOf(FS + "00" + FS + "000015000");
        EXPECT_EQ(body.mid(from, to - from), c.expected) << c.name;
        EXPECT_TRUE(body.endsWith("TAIL" + c.tail)) << c.name;
        // Field 4 follows the first 18 characters of the head; none of the changes may move it.
        EXPECT_EQ(body.mid(18, 2), "00") << c.name;
    }
}

// Requests for kind C1 leave field 14 empty where it would have been written.
TEST(PaymentMessage, KindC1EmptiesField14) {
    QMap<int, QByteArray> fields = sale();
    fields[1] = "C1";
    const QByteArray body = bodyOf(MakeRequestMessage(record(fields), parts()));
    // Four separators in a row: fields 13 and 14 are both empty but keep their places, so the
    // fields after them do not move up.
    EXPECT_TRUE(body.contains(FS + "ORDER-77" + FS + FS + FS + FS)) << body.toStdString();
    EXPECT_FALSE(body.contains("ORDER-77" + FS + FS + "ABC123"));
}

TEST(PaymentMessage, ShortRecordLeavesTheMissingFieldsEmpty) {
    // Field 10 covers offsets 59 and 60, so a record of 60 bytes ends in the middle of it and only
    // the first "0" goes out. The 13 separators after it are as many as in the full message, so
    // the missing fields still have their places.
    const QByteArray body = bodyOf(MakeRequestMessage(record(sale()).left(60), parts()));
    EXPECT_EQ(body, kSaleHead + FS + "12345678" + FS + "14111111111111111=2512" + FS + "0000" + FS + "0" +
                        QByteArray(8, kFS) + FS + FS + FS + FS + FS);
}

// Gives a test its own directory, so the numbering starts without a file and no run sees the
// number of another.
class NumberFile : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath("Zorv.ini"); }
    QByteArray contents() const {
        QFile f(path());
        // A missing file and an empty one both read as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QByteArray& text) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir_;
};

TEST_F(NumberFile, StartsAtTwoAndRunsOn) {
    EXPECT_EQ(NextMessageNumber(path()), 2);
    // The file holds the number just handed out, not the next one. With no file the count goes on
    // as if 1 had been stored.
    EXPECT_EQ(contents(), "[SIGN]\r\nDDCNO=0002\r\n");
    EXPECT_EQ(NextMessageNumber(path()), 3);
    EXPECT_EQ(contents(), "[SIGN]\r\nDDCNO=0003\r\n");
}

TEST_F(NumberFile, StoredValues) {
    // After 9998 comes 1, so 9999 is not handed out. A stored value that is empty or no number
    // counts as 1 and gives 2. "12" is accepted without its zeros, but 13 is written back as
    // "0013".
    const struct {
        QByteArray stored;
        int next;
    } cases[] = {{"9998", 1}, {"9997", 9998}, {"0001", 2}, {"12", 13}, {"abc", 2}, {"", 2}};
    for (const auto& c : cases) {
        write("[SIGN]\r\nDDCNO=" + c.stored + "\r\n");
        EXPECT_EQ(NextMessageNumber(path()), c.next) << c.stored.toStdString();
        EXPECT_TRUE(contents().contains("DDCNO=" + QByteArray::number(c.next).rightJustified(4, '0')));
    }
}

TEST_F(NumberFile, KeepsTheRestOfTheFile) {
    // The entry is found in [sign] despite the small letters and the blanks around '='. Its line
    // is rewritten in place in the usual form, while the entry of the same name in [Other] keeps
    // its 7777.
    write("; terminal\r\n[Other]\r\nDDCNO=7777\r\n\r\n[sign]\r\nX=1\r\nddcno = "
          "0041\r\nY=2\r\n\r\n[Last]\r\nZ=3\r\n");
    EXPECT_EQ(NextMessageNumber(path()), 42);
    EXPECT_EQ(contents(),
              "; terminal\r\n[Other]\r\nDDCNO=7777\r\n\r\n[sign]\r\nX=1\r\nDDCNO=0042\r\nY=2\r\n\r\n"
              "[Last]\r\nZ=3\r\n");
    // Without the section, it is added at the end of the file.
    write("[Other]\r\nA=1\r\n");
    EXPECT_EQ(NextMessageNumber(path()), 2);
    EXPECT_EQ(contents(), "[Other]\r\nA=1\r\n[SIGN]\r\nDDCNO=0002\r\n");
}

// An answer as the card firm's network frames it: head, tokens 1-8 by FS, token 9 by SI,
// tokens 10-29 by FS, the closing part, and an IC block after EM.
QByteArray answer(const QByteArray& chipBlock = QByteArray()) {
    // Whatever comes before STX has to be skipped. The head is laid out like that of a request,
    // here with EX12 and the number 0042.
    QByteArray a = "noise" + QByteArray(1, kSTX) +
                   "EX12090507D1010042"
                   "00" +
                   FS;
    // Tokens carry their own number as text, so the checks can show which place of the answer a
    // field was read from.
    for (int t = 1; t <= 29; ++t) {
        QByteArray token = "T" + QByteArray::number(t);
        if (t == 2)
            token = "0000";
        if (t == 15)
            token = Cp949(QStringLiteral("정상승인"));
        if (t == 23)
            token = QByteArray(45, 'L'); // cut to 40
        a += token + (t == 9 ? kSI : kFS);
    }
    a += "CLOSE" + FS + "AFTER" + QByteArray(1, kETX) + "xx";
    // A null argument leaves out the EM as well, which is how the tests get an answer without an
    // IC block.
    if (!chipBlock.isNull())
        a += kEM + chipBlock;
    return a;
}

TEST(PaymentAnswer, FieldsOfTheAnswerRecord) {
    const AnswerMessage m = ParseAnswer(answer());
    ASSERT_EQ(m.fields.size(), kAnswerFieldCount);
    // The first four fields come from the head. Behind them the checked tokens 2 to 22 land two
    // places further on: token 3 in field 5, token 15 in field 17, token 22 in field 24. Token 1
    // goes to the very end, into field 29.
    EXPECT_EQ(m.fields[0], "0");
    EXPECT_EQ(m.fields[1], "1");
    EXPECT_EQ(m.fields[2], "0042");
    EXPECT_EQ(m.fields[3], "00");
    EXPECT_EQ(m.fields[4], "0000");
    EXPECT_EQ(m.fields[5], "T3");
    EXPECT_EQ(m.fields[11], "T9");
    EXPECT_EQ(m.fields[12], "T10");
    EXPECT_EQ(m.fields[17], Cp949(QStringLiteral("정상승인")));
    EXPECT_EQ(m.fields[24], "T22");
    // Tokens 23 to 25 share one field in slots of 40 bytes, 120 in all. Token 23 has 45 bytes and
    // must be cut, or it would shift the two behind it. The next field joins tokens 26 to 29 in
    // the same way.
    EXPECT_EQ(m.fields[25], QByteArray(40, 'L') + PadRight("T24", 40) + PadRight("T25", 40));
    EXPECT_EQ(m.fields[26],
              PadRight("T26", 40) + PadRight("T27", 40) + PadRight("T28", 40) + PadRight("T29", 40));
    EXPECT_EQ(m.fields[27], "CLOSE");
    EXPECT_EQ(m.fields[28], "AFTER");
    EXPECT_EQ(m.fields[29], "T1");
    EXPECT_FALSE(m.hasChip);

    const QByteArray r = AnswerRecord(m.fields);
    ASSERT_EQ(r.size(), kAnswerRecordSize);
    // Fields 0 to 4 end to end: "0", "1", "0042", "00" and "0000".
    EXPECT_EQ(r.left(12), "010042000000");
    EXPECT_EQ(r.mid(135, 64), PadRight(Cp949(QStringLiteral("정상승인")), 64));
    EXPECT_EQ(r.mid(642, 90), PadRight("CLOSE", 90));
    EXPECT_EQ(r.mid(732, 60), PadRight("AFTER", 60));
    EXPECT_EQ(r.right(8), "T1      ");
}

TEST(PaymentAnswer, IcBlockAfterEm) {
    // The length is a limit, not a promise: 4 takes "ABCD" out of six bytes, while 10 takes the
    // three bytes there are. A block that does not begin with the letters "EM", or has nothing
    // after its length, gives no chip data. In each row the closing field must still be read, as
    // the block lies behind the ETX.
    const struct {
        QByteArray block;
        bool hasChip;
        QByteArray chip;
    } cases[] = {
        {"EM" + DigitsToBcd("0004") + "ABCDEF", true, "ABCD"},
        {"EM" + DigitsToBcd("0010") + "ABC", true, "ABC"},
        {"EM" + DigitsToBcd("0004"), false, {}}, // four characters: nothing after the length
        {"XX" + DigitsToBcd("0004") + "ABCD", false, {}},
    };
    for (const auto& c : cases) {
        const AnswerMessage m = ParseAnswer(answer(c.block));
        EXPECT_EQ(m.hasChip, c.hasChip) << c.block.toHex().toStdString();
        EXPECT_EQ(m.chipData, c.chip) << c.block.toHex().toStdString();
        EXPECT_EQ(m.fields[27], "CLOSE");
    }
}

TEST(PaymentAnswer, FailureRecord) {
    const QByteArray text = Cp949(QStringLiteral(" = 전송 오류 =    전문확인요망"));
    const QByteArray r = FailureRecord(text);
    ASSERT_EQ(r.size(), kFailureRecordSize);
    EXPECT_EQ(r.left(8), QByteArray(8, ' '));
    // Offset 8 is where an answer record holds token 2, so a host finds "9999" where it would read
    // "0000" in the answer above. The text stands at offset 135, also as in an answer.
    EXPECT_EQ(r.mid(8, 4), "9999");
    EXPECT_EQ(r.mid(12, 123), QByteArray(123, ' '));
    EXPECT_EQ(r.mid(135, 64), PadRight(text, 64));
    // 199 + 533 = 732 bytes, so this record ends where the "AFTER" field of a full answer would
    // begin.
    EXPECT_EQ(r.mid(199), QByteArray(533, ' '));
}

// The log keeps only the card number's last four digits and the expiry of the card data;
// everything else of the record stays as it is.
TEST(PaymentLog, CardDataMaskedButTheLastFourDigitsAndTheExpiry) {
    // Either '=' or 'D' ends the card number, and the four characters behind it stay readable. For
    // "5500000000000004D3001201" that leaves 0004 and D3001, with 12 digits masked in front and 3
    // at the end. Without a separator the last four digits still stay, so "1234" is not changed at
    // all.
    const struct {
        const char* card;   // field 8 as the host sets it
        const char* logged; // field 8 in the log, blanks trimmed
    } cases[] = {
        {"4111111111111111=2512", "xxxxxxxxxxxx1111=2512"},
        {"4111111111111111=2512101123456789", "xxxxxxxxxxxx1111=2512xxxxxxxxxxxx"},
        {"94101234567890123=2807", "xxxxxxxxxxxxx0123=2807"},
        {"5500000000000004D3001201", "xxxxxxxxxxxx0004D3001xxx"},
        {"4111111111111111", "xxxxxxxxxxxx1111"},
        {"1234", "1234"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        QMap<int, QByteArray> fields = sale();
        fields[8] = c.card;
        const QByteArray r = record(fields);
        const QByteArray masked = MaskedRequest(r);
        // Masking replaces characters one for one, so the offsets of the other fields hold for the
        // log too.
        ASSERT_EQ(masked.size(), r.size());
        EXPECT_EQ(masked.left(18), r.left(18));
        EXPECT_EQ(masked.mid(18, 37), QByteArray(c.logged).leftJustified(37, ' '));
        EXPECT_EQ(masked.mid(55), r.mid(55));
    }
    // A record that ends inside the card data is masked as far as it goes.
    const QByteArray r = record(sale());
    // Twelve of the sixteen digits are left, and all of them are masked: where the record breaks
    // off, the last four present do not pass for the end of the card number. With 20 characters of
    // card data the separator is there, and the cut expiry "251" stays.
    EXPECT_EQ(MaskedRequest(r.left(30)), r.left(18) + "xxxxxxxxxxxx");
    EXPECT_EQ(MaskedRequest(r.left(38)), r.left(18) + "xxxxxxxxxxxx1111=251");
    // Ends before offset 18, so there is no card data to mask.
    EXPECT_EQ(MaskedRequest("short"), "short");
}

// The exchange's refusals and a missing network library, on a link without a pad.
class Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = QDir::currentPath();
        // Zorv.ini is created in the current directory, so the test moves into its own one;
        // numberFileExists looks in the same place.
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        QObject::connect(&link_, &TzorvVTR::OnMessage, [this](const QByteArray& m) { messages_.append(m); });
        QObject::connect(&link_, &TzorvVTR::OnRcvPinData,
                         [this](const QByteArray& c, const QByteArray&, int) { codes_.append(c); });
    }
    // Leaves the temporary directory before dir_ is destroyed and removes it.
    void TearDown() override { QDir::setCurrent(previous_); }
    bool numberFileExists() const { return QFile::exists(dir_.filePath("Zorv.ini")); }

    QTemporaryDir dir_;
    QString previous_;
    TzorvVTR link_;
    QList<QByteArray> messages_;
    QList<QByteArray> codes_;
};

TEST_F(Exchange, RefusedBeforeSending) {
    QMap<int, QByteArray> fields = sale();
    fields[18] = "Y";
    // The first row is one byte under the 140 that the exchange asks for. The others want a
    // signature, by "Y" in field 18, and have none or one of 22 bytes.
    const struct {
        const char* name;
        QByteArray record;
        QByteArray sign;
        QString message;
    } cases[] = {
        {"record under 140",
         record(sale()).left(139),
         {},
         QStringLiteral("정확한 요청 전문이 대입 되지 않았습니다.")},
        {"signature missing", record(fields), {}, QStringLiteral("고객 싸인이 입력 되지 않았습니다 ")},
        {"signature of 22 bytes", record(fields), QByteArray(22, 's'),
         QStringLiteral("고객 싸인이 입력 되지 않았습니다 ")},
    };
    for (const auto& c : cases) {
        link_.setReqData(c.record);
        // The length goes first, since setSignData decodes raw bytes only when their length is
        // already known.
        link_.setSignDataLen(int(c.sign.size()));
        link_.setSignData(c.sign);
        link_.setSeed("KEY");
        link_.setAnsData("old answer");
        EXPECT_EQ(link_.ExchangeMessage("VTR"), -1) << c.name;
        EXPECT_EQ(messages_.last(), Cp949(c.message)) << c.name;
        // The old answer goes even when the request is refused, so the host cannot mistake it for
        // the answer to this one.
        EXPECT_TRUE(link_.AnsData().isEmpty()) << c.name;
        EXPECT_EQ(link_.Seed(), "KEY") << c.name; // nothing reset
        EXPECT_TRUE(codes_.isEmpty()) << c.name;
        // A refused request uses up no message number.
        EXPECT_FALSE(numberFileExists()) << c.name;
    }
}

TEST_F(Exchange, WithoutNetworkLibraryNoAnswerAndTheTransactionForgotten) {
    link_.setReqData(record(sale()));
    link_.setSeed("KEY");
    link_.setAmount(15000);
    // Sixty hex characters give 30 bytes. They need not decode, as the test only looks at whether
    // they are gone afterwards.
    link_.setSignStr(QByteArray(60, 'A'));
    link_.setChipStr("C0FFEE");
    link_.setCatSeqNo("ZP2000SIM-0000000001");
    link_.setZorvIp("127.0.0.1");
    // 0 stands for an attempt that brought no answer, in contrast to the -1 of a refusal.
    EXPECT_EQ(link_.ExchangeMessage("VTR"), 0);
    EXPECT_TRUE(link_.AnsData().isEmpty());
    EXPECT_EQ(messages_.last(), "Occurrence Exception ..");
    EXPECT_TRUE(messages_.contains("VTR V40 Request Message Create"));
    ASSERT_EQ(codes_, QList<QByteArray>{"FF"});
    // The number is taken while the message is being built, so it is used up although nothing
    // could be sent.
    EXPECT_TRUE(numberFileExists());
    // From here the checks follow the split between what belongs to one transaction and what
    // lasts. Key, amount, signature and chip data are gone, so a new attempt has to set them
    // again; the request record, the pad identity and the server address stay.
    EXPECT_TRUE(link_.Seed().isEmpty());
    EXPECT_EQ(link_.Amount(), 0);
    EXPECT_EQ(link_.SignDataLen(), 0);
    EXPECT_TRUE(link_.SignStr().isEmpty());
    EXPECT_TRUE(link_.ChipData().isEmpty());
    EXPECT_EQ(link_.ReqData(), record(sale()));
    EXPECT_EQ(link_.CatSeqNo(), "ZP2000SIM-0000000001");
    EXPECT_EQ(link_.ZorvIp(), "127.0.0.1");
    EXPECT_EQ(link_.ConfirmTransaction("VTR"), 1);
}

} // namespace
