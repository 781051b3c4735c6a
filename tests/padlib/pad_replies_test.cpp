// What the pad's replies and the pad operations do to the link.
#include "tests/padlib/pad_link_fixture.h"

#include "demo/zorv_sign/vtr_sign_format.h"
#include "padlib/pad_commands.h"
#include "padlib/pad_frame.h"
#include "padlib/pad_text.h"
#include "padlib/sign_library.h"

#include <QFile>
#include <QImage>

using namespace zorvpad;
using padsim::PadSimulator;

namespace {

// Twenty characters, the full width of the identity in a signature record.
const QByteArray kIdentity = "ZP2000SIM-0000000001";
// Thirty-two characters, the full width of a key, so it needs no padding where it is compared.
const QByteArray kKey = "87654321017090507045240317090507";

// The key goes into the encoding, so a link decodes the result only while its seed is that same
// key. Tests use a signature made with another key as one that is long enough but refused.
QByteArray signature(const QByteArray& key, int strokes = 5) {
    std::vector<vtrsign::Stroke> lines;
    for (int i = 0; i < strokes; ++i)
        lines.push_back({i * 10, 5, i * 10 + 20, 60});
    const std::vector<uint8_t> s = vtrsign::encode(key.toStdString(), lines);
    return QByteArray(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
}

// A request record of the payment message: field 5 at 7-14, field 11 (the amount) at 62-70.
QByteArray requestRecord(const QByteArray& field5, const QByteArray& amount, int length) {
    // Padding the front part to 61 puts the amount at column 62. It is right-aligned there:
    // "50000" becomes four blanks and five digits.
    QByteArray record = PadRight("C1A001" + field5, 61) + PadLeft(amount, 9);
    // This fills with blanks or cuts, so a test can ask for a record one byte too short.
    return PadRight(record, length);
}

// Hands the link one pad reply at a time and separates what it notifies at once from what it holds
// back until its timer runs.
class PadReplies : public PadLinkTest {
protected:
    // One frame from the pad as one delivery; our answer goes back to the pad.
    void receive(quint8 code, const QByteArray& data) {
        // The mark limits the comparison below to the bytes sent back for this frame, whatever
        // earlier frames left in the pad's input.
        const qsizetype before = pad_.input().size();
        link_.ReceiveBytes(MakeFrame(code, data));
        ASSERT_TRUE(pumpUntil([&] { return pad_.input().size() >= before + 3; }));
        EXPECT_EQ(pad_.input().mid(before), kAckTriple);
    }
    Notification pending() {
        // Runs the timer's work directly, without waiting for it. "none" with length -1 means that
        // nothing was held back, which differs from a notification with empty data and length 0.
        const qsizetype before = notes_.size();
        link_.PendingTimer();
        return notes_.size() > before ? notes_.last() : Notification{"none", {}, -1};
    }
    QByteArray korean(const char* text) { return Cp949(QString::fromUtf8(text)); }
};

TEST_F(PadReplies, PlainRepliesLeaveTheirNotification) {
    // The replies differ in how their text is cleaned. C5 is cut at the ETX and then trimmed, so "
    // 1234 " with junk behind it gives "1234"; D4 is cut but keeps its blanks; 55 keeps even the
    // ETX. The literals are split after \x03 because a hex escape goes on over following hex
    // digits, such as the "af" of "after".
    const struct {
        quint8 code;
        QByteArray data;
        QByteArray notified;
    } cases[] = {
        {0xA0, kIdentity, kIdentity},
        {0xC5,
         " 1234 \x03"
         "junk",
         "1234"},
        {0xC0, "\t5678\r\n", "5678"},
        {0xF5, "PINBLOCK0123456 ", "PINBLOCK0123456"},
        {0xF9,
         "\x03"
         "after",
         ""},
        {0xD2,
         "error text\x03"
         "x",
         "error text"},
        {0xD4,
         " VAK data \x03"
         "x",
         " VAK data "},
        {0x55, "as is \x03", "as is \x03"},
        {0xF6, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.code));
        // Notifications of the row before must be gone, or the check that nothing is told at once
        // would fail.
        notes_.clear();
        receive(c.code, c.data);
        EXPECT_TRUE(notes_.isEmpty()); // only the timer tells
        const Notification n = pending();
        EXPECT_EQ(n.code, HexText(QByteArray(1, char(c.code))));
        EXPECT_EQ(n.data, c.notified);
        EXPECT_EQ(n.length, c.notified.size());
        EXPECT_EQ(pending().code, "none"); // and only once
    }
    EXPECT_EQ(link_.CatSeqNo(), kIdentity);
    // The C5 row had set "1234", as the next test shows; a later row has emptied it again.
    EXPECT_EQ(link_.KeyInput(), "");
    EXPECT_EQ(link_.Vak(), " VAK data ");
}

TEST_F(PadReplies, KeyInputKeepsTheLastOfItsReplies) {
    receive(0xC5, " 1234 \x03");
    EXPECT_EQ(link_.KeyInput(), "1234");
    // D4 goes to the VAK and leaves the key input alone, but both share the one place for a held
    // notification.
    receive(0xD4, "VAK");
    EXPECT_EQ(link_.KeyInput(), "1234");
    EXPECT_EQ(pending().code, "D4"); // the later reply replaced the notification
}

TEST_F(PadReplies, SignatureA6) {
    // The seed has to be in place before the reply arrives, since the signature is decoded on
    // receipt.
    link_.setSeed(kKey);
    const QByteArray sign = signature(kKey);
    receive(0xA6, sign);
    EXPECT_EQ(link_.SignData(), sign);
    EXPECT_EQ(link_.SignDataLen(), sign.size());
    EXPECT_EQ(link_.SignStr(), HexText(sign));
    // 128 x 64 pixels at one bit each are 1024 bytes; the BMP headers and the two-colour table add
    // 14 + 40 + 8 = 62.
    EXPECT_EQ(link_.BmpDataLen(), 1086);
    EXPECT_EQ(link_.Picture().size(), QSize(128, 64));
    EXPECT_TRUE(notes_.isEmpty());
    const Notification n = pending();
    EXPECT_EQ(n.code, "A6");
    // The notification carries the key, not the signature, which the host fetches from the link.
    EXPECT_EQ(n.data, kKey);
    EXPECT_TRUE(messages_.contains("Receive SignData [DJ]"));
}

TEST_F(PadReplies, SignatureA6TooShortOrRefused) {
    link_.setSeed(kKey);
    // Two ways to fail: 19 bytes are too few, and the other is long enough but made with a key
    // that is not the seed.
    const QByteArray cases[] = {QByteArray(19, 'z'), signature("another key")};
    for (const QByteArray& sign : cases) {
        // Puts back the blank 384 x 192 picture, so the size check below can tell that a refused
        // signature did not replace it.
        link_.ClearSign();
        receive(0xA6, sign);
        EXPECT_TRUE(link_.SignData().isEmpty());
        EXPECT_EQ(link_.SignDataLen(), 0);
        EXPECT_TRUE(link_.SignStr().isEmpty());
        EXPECT_EQ(link_.BmpDataLen(), 0);
        EXPECT_EQ(link_.Picture().size(), QSize(384, 192)); // the picture stays as it was
        const Notification n = pending();
        EXPECT_EQ(n.code, "A6");
        EXPECT_EQ(n.data, korean("SignData[DJ] 수신 에러"));
        EXPECT_TRUE(messages_.contains("Receive Error SignData [DJ]"));
    }
}

TEST_F(PadReplies, SignatureA7TellsAtOnce) {
    link_.setSeed(kKey);
    // Unlike A6, this reply is notified without the timer, and nothing is left for the timer
    // afterwards.
    receive(0xA7, signature(kKey));
    ASSERT_EQ(notes_.size(), 1);
    EXPECT_EQ(notes_[0].code, "A7");
    EXPECT_EQ(notes_[0].data, kKey);
    EXPECT_EQ(notes_[0].length, 32);
    EXPECT_EQ(pending().code, "none");
    EXPECT_TRUE(messages_.contains("Receive SignData [DK]"));

    notes_.clear();
    // A refused A7 is told under the code D2, whereas a refused A6 keeps its own code and differs
    // only in the data.
    receive(0xA7, signature("another key"));
    ASSERT_EQ(notes_.size(), 1);
    EXPECT_EQ(notes_[0].code, "D2");
    EXPECT_EQ(notes_[0].data, korean("SignData[DK] 수신 에러"));
    // Fourteen ASCII characters and four Korean syllables of two bytes each: 14 + 8 = 22.
    EXPECT_EQ(notes_[0].length, 22);
    EXPECT_EQ(link_.SignDataLen(), 0);
    EXPECT_TRUE(messages_.contains("Receive Error SignData [DK]"));
}

TEST_F(PadReplies, WithoutTheSignatureLibraryNothingDecodes) {
    // Key and signature match here, so the missing library is the only reason for the refusal. The
    // reply then ends in the same D2 as a signature that does not decode.
    FreeSignLibrary();
    link_.setSeed(kKey);
    receive(0xA7, signature(kKey));
    ASSERT_EQ(notes_.size(), 1);
    EXPECT_EQ(notes_[0].code, "D2");
    EXPECT_FALSE(link_.DecodeSign(signature(kKey)));
    EXPECT_EQ(link_.BmpDataLen(), 0);
}

TEST_F(PadReplies, SignatureA3KeepsEvenWhatDoesNotDecode) {
    link_.setSeed(kKey);
    // The 19 bytes that A6 refuses are stored here with their length; only the picture is missing.
    // The notification carries the raw bytes instead of the key.
    receive(0xA3, QByteArray(19, 'z'));
    EXPECT_EQ(link_.SignDataLen(), 19);
    EXPECT_EQ(link_.BmpDataLen(), 0);
    EXPECT_EQ(pending().data, QByteArray(19, 'z'));
    receive(0xA3, signature(kKey));
    EXPECT_EQ(link_.BmpDataLen(), 1086);
}

// The two-byte length of the record's fields: 4 gives 00 04.
QByteArray bcd2(qsizetype n) {
    return DigitsToBcd(QByteArray::number(n).rightJustified(4, '0'));
}

TEST_F(PadReplies, CombinedRecordSetsSignatureButNotItsLength) {
    link_.setSeed(kKey);
    link_.setAnsData("old answer");
    const QByteArray sign = signature(kKey);
    const QByteArray record = QByteArray(47, 'h') + bcd2(4) + "CHIP" + DigitsToBcd("01") +
                              QByteArray(9, 'k') + bcd2(sign.size()) + sign;
    receive(0xEC, record);
    EXPECT_EQ(link_.ChipData(), bcd2(4) + "CHIP");
    // Two length bytes and the four of "CHIP".
    EXPECT_EQ(link_.ChipDataLen(), 6);
    EXPECT_EQ(link_.SignData(), sign);
    // This reply stores the signature and draws it, but the length and the hex text are kept
    // separately and stay at their empty values. Code that looks at the length alone sees no
    // signature after an EC reply.
    EXPECT_EQ(link_.SignDataLen(), 0);
    EXPECT_TRUE(link_.SignStr().isEmpty());
    EXPECT_EQ(link_.BmpDataLen(), 1086);
    // A record that was read clears the previous answer; the next test shows that a short one does
    // not.
    EXPECT_TRUE(link_.AnsData().isEmpty());
    EXPECT_EQ(pending().data, record);
}

// A record shorter than its own length fields is acknowledged and notified, nothing else.
TEST_F(PadReplies, ShortCombinedRecordIsOnlyAcknowledged) {
    link_.setChipData("before");
    link_.setAnsData("kept");
    // The chip length says 80, but four bytes follow, so no part of the record can be taken over.
    const QByteArray record = QByteArray(47, 'h') + bcd2(80) + "CHIP";
    receive(0xEC, record);
    EXPECT_EQ(link_.ChipData(), "before");
    EXPECT_EQ(link_.AnsData(), "kept");
    EXPECT_EQ(pending().data, record);
}

TEST_F(PadReplies, SignatureRecord) {
    // The key and the identity are joined into the body without padding, so they must fill their
    // 32 and 20 characters themselves; a shorter one would shift the signature length behind it.
    const QByteArray key = "FD-KEY-0000000000000000000000001";
    const QByteArray sign = signature(key);
    const QByteArray body = "xx" + key + "ZP2000SIM-0000000077" + bcd2(sign.size()) + sign;
    const QByteArray item = "S" + QByteArray::number(body.size()).rightJustified(4, '0') + body;
    // The C item is skipped by its length and the unknown X ends the reading. The signature found
    // between them still takes effect, and brings its own key and pad identity into the link.
    receive(0xFD, "IN0000"
                  "ID000001"
                  "C0002ab" +
                      item + "X0001");
    EXPECT_EQ(link_.Seed(), key);
    EXPECT_EQ(link_.CatSeqNo(), "ZP2000SIM-0000000077");
    EXPECT_EQ(link_.SignData(), sign);
    EXPECT_EQ(link_.SignDataLen(), sign.size());
    EXPECT_EQ(link_.SignStr(), HexText(sign));
    EXPECT_EQ(link_.BmpDataLen(), 1086);
    EXPECT_EQ(pending().code, "FD");

    // A marker value: if the record with the wrong head were read, the signature in its item would
    // overwrite it.
    link_.setSignData("unchanged");
    receive(0xFD, "OUT000" + item);
    EXPECT_EQ(link_.SignData(), "unchanged");
}

TEST_F(PadReplies, PadInitWithTheResetReply) {
    pad_.setEchoReplies(true);
    // The setter takes a number but the getter gives a flag, so 2 reads back as true.
    link_.setRcvF6(2);
    EXPECT_TRUE(link_.RcvF6());
    ASSERT_TRUE(link_.PadInit());
    ASSERT_TRUE(settle());
    EXPECT_EQ(pad_.frames().size(), 2);
    EXPECT_EQ(pad_.acksReceived(), 2); // the reset's reply and the identity
    EXPECT_EQ(link_.CatSeqNo(), kIdentity);
}

TEST_F(PadReplies, PadInitWithAKnownIdentityAsksNoMore) {
    link_.setCatSeqNo(kIdentity);
    // False although the reset went out and the pad answered. With the identity already known
    // there is no second request, so a caller cannot take false alone for a dead pad.
    EXPECT_FALSE(link_.PadInit());
    ASSERT_TRUE(settle());
    ASSERT_EQ(pad_.frames().size(), 1);
    EXPECT_EQ(pad_.frames()[0].code, 0xF6);
}

TEST_F(PadReplies, PadInitFailures) {
    useVirtualTime();
    pad_.setAnswer(PadSimulator::Answer::Silent);
    EXPECT_FALSE(link_.PadInit());
    // A silent pad leaves no message and a refusing one leaves exactly one. The list is compared
    // as a whole, so a late message from the silent attempt would show up too.
    EXPECT_TRUE(messages_.isEmpty());
    pad_.setAnswer(PadSimulator::Answer::Nak);
    EXPECT_FALSE(link_.PadInit());
    EXPECT_EQ(messages_, QList<QByteArray>{"SignPad Initialize Fail "});
}

TEST_F(PadReplies, SignRequestWithoutAPadIdentity) {
    useVirtualTime();
    pad_.setAnswer(PadSimulator::Answer::Nak);
    EXPECT_FALSE(link_.RequestSign());
    EXPECT_EQ(messages_, QList<QByteArray>{"Check SignPad "});
    // Without an identity the link asks for that first. As the pad refuses, the identity request
    // is the only frame and no signature request follows.
    ASSERT_TRUE(pumpUntil([&] { return pad_.frames().size() == 1; }));
    EXPECT_EQ(pad_.frames()[0].code, 0xA0);
}

// For a point-of-sale host the amount and part of the key come from the request record.
TEST_F(PadReplies, SignRequestOfThePointOfSale) {
    link_.setCatSeqNo(kIdentity);
    link_.setReqData(requestRecord("13572468", "50000", 307));
    link_.setSignKind(TxSignKind::skA6);
    ASSERT_TRUE(link_.RequestSign());
    // The picture appears only if the pad's signature decodes with the key built for this request,
    // so this wait also proves that both sides used the same key.
    ASSERT_TRUE(pumpUntil([&] { return link_.BmpDataLen() > 0; }));
    // Field 5 of the record gives the first 8 characters, and two parts of 12 complete the 32.
    const QByteArray key = "13572468"
                           "017090507045"
                           "240317090507";
    EXPECT_EQ(link_.Seed(), key);
    ASSERT_EQ(pad_.frames().size(), 1); // no draw area unless asked for
    EXPECT_EQ(pad_.frames()[0].code, 0xA6);
    // The amount is right-aligned in the record but left-aligned here, with four blanks after
    // "50000" to fill nine characters.
    EXPECT_EQ(pad_.frames()[0].data, "50000    " + key);
    const Notification n = pending();
    EXPECT_EQ(n.code, "A6");
    EXPECT_EQ(n.data, key);
}

TEST_F(PadReplies, ReSignRequest) {
    link_.setReqData(requestRecord("24681357", "1000", 200));
    link_.setUserType(TxUserType::uTMART); // the key is built all the same
    link_.setSeed("old key");
    // The record is long enough here, so the missing identity alone causes the refusal.
    EXPECT_FALSE(link_.RequestReSign());
    EXPECT_EQ(messages_.last(), "Check SignPad ");

    link_.setCatSeqNo(kIdentity);
    // One byte under the 200 that a repeated request needs. It is refused before any frame goes
    // out.
    link_.setReqData(requestRecord("24681357", "1000", 199));
    EXPECT_FALSE(link_.RequestReSign());
    EXPECT_EQ(messages_.last(), "Input Request Message First ");
    EXPECT_TRUE(pad_.frames().isEmpty());

    link_.setReqData(requestRecord("24681357", "1000", 200));
    // A signature made with the old key is already in the link, so the request has to replace
    // something and not just fill an empty place.
    link_.setSignStr(HexText(signature("old key")));
    ASSERT_TRUE(link_.RequestReSign());
    const QByteArray key = "24681357"
                           "017090507045"
                           "240317090507";
    EXPECT_EQ(link_.Seed(), key);
    ASSERT_EQ(pad_.frames().size(), 1);
    EXPECT_EQ(pad_.frames()[0].code, 0xA5);
    // Only the key is sent; the amount that goes with A6 is left out.
    EXPECT_EQ(pad_.frames()[0].data, key);
    ASSERT_TRUE(pumpUntil([&] { return link_.BmpDataLen() > 0; })); // the new signature, new key
    EXPECT_EQ(notes_.last().code, "A7");
}

TEST_F(PadReplies, ReSignLeavesNoPictureUntilTheNewSignature) {
    link_.setCatSeqNo(kIdentity);
    link_.setReqData(requestRecord("24681357", "1000", 200));
    // The pad refuses, so no new signature can arrive and fill the picture again. The picture is
    // then null, not the blank one that ClearSign leaves, and saving returns false without
    // creating a file.
    pad_.setAnswer(PadSimulator::Answer::Nak);
    link_.RequestReSign();
    EXPECT_TRUE(link_.Picture().isNull());
    EXPECT_FALSE(link_.SaveSignBmp(dir_.filePath("none.bmp")));
    EXPECT_FALSE(QFile::exists(dir_.filePath("none.bmp")));
}

TEST_F(PadReplies, ClearSignEmptiesPictureSignatureAndAnswer) {
    link_.setSeed(kKey);
    // Hex text is decoded as it is set, because the matching seed is already there.
    link_.setSignStr(HexText(signature(kKey)));
    link_.setAnsData("answer");
    link_.setChipStr("0102");
    ASSERT_EQ(link_.BmpDataLen(), 1086);
    link_.ClearSign();
    EXPECT_TRUE(link_.SignData().isEmpty());
    EXPECT_EQ(link_.SignDataLen(), 0);
    EXPECT_TRUE(link_.SignStr().isEmpty());
    EXPECT_TRUE(link_.BmpData().isEmpty());
    EXPECT_TRUE(link_.AnsData().isEmpty());
    // Chip data is not part of the signature and outlives ClearSign.
    EXPECT_EQ(link_.ChipData(), QByteArray::fromHex("0102"));
    EXPECT_EQ(link_.Picture().size(), QSize(384, 192));
    EXPECT_EQ(link_.Picture().pixelColor(5, 5), Qt::white);
}

TEST_F(PadReplies, SignatureHandedInByTheHost) {
    link_.setSeed(kKey);
    const QByteArray sign = signature(kKey);
    link_.setSignStr(HexText(sign).toLower());
    EXPECT_EQ(link_.SignData(), sign);
    EXPECT_EQ(link_.SignDataLen(), sign.size());
    EXPECT_EQ(link_.BmpDataLen(), 1086);
    EXPECT_EQ(link_.BmpStr(), HexText(link_.BmpData()));

    // Raw bytes decode only when their length was set beforehand.
    link_.ClearSign();
    // ClearSign has put the length back to 0, so this call stores the bytes and their hex text but
    // draws nothing. The same call draws once the length is set; setSignStr needs no such step, as
    // it sets the length itself.
    link_.setSignData(sign);
    EXPECT_EQ(link_.SignStr(), HexText(sign));
    EXPECT_EQ(link_.BmpDataLen(), 0);
    link_.setSignDataLen(int(sign.size()));
    link_.setSignData(sign);
    EXPECT_EQ(link_.BmpDataLen(), 1086);
}

TEST_F(PadReplies, StrokesSavedWhenNoSignatureCame) {
    const QString path = dir_.filePath("strokes.bmp");
    // The file already exists with other contents, so saving has to replace it.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    link_.ClearSign();
    // The line joins opposite corners of the 384 x 192 area. Waiting for its far end makes sure
    // that the whole stroke is drawn before saving.
    pad_.sendPenLine({0, 0, 383, 191});
    ASSERT_TRUE(pumpUntil([&] { return link_.Picture().pixelColor(383, 191) == Qt::black; }));
    ASSERT_TRUE(link_.SaveSignBmp(path));
    QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(384, 192));
    EXPECT_EQ(saved.depth(), 1);
    EXPECT_EQ(saved.pixelColor(0, 0), Qt::black);
    EXPECT_EQ(saved.pixelColor(383, 191), Qt::black);
    // At x = 192 the diagonal runs near y = 96, so this point is well off the line.
    EXPECT_EQ(saved.pixelColor(192, 10), Qt::white);
}

TEST_F(PadReplies, PrintCommand) {
    // The picture file does not exist, yet the text is still sent, behind the letters PT.
    EXPECT_TRUE(link_.PrintCommand("receipt", "", dir_.filePath("no.bmp"), ""));
    ASSERT_EQ(pad_.frames().size(), 1);
    EXPECT_EQ(pad_.frames()[0].code, 0xFC);
    EXPECT_EQ(pad_.frames()[0].data, "PTreceipt");

    EXPECT_FALSE(link_.PrintCommand("", "", QString(), ""));
    pad_.setAnswer(PadSimulator::Answer::Nak);
    EXPECT_FALSE(link_.PrintCommand("receipt", "", QString(), ""));
    // Two frames in all: the empty command sent none, and the refused one did reach the pad.
    ASSERT_TRUE(pumpUntil([&] { return pad_.frames().size() == 2; }));
}

} // namespace
