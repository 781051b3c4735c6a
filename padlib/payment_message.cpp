/*
 * Translates between the host's fixed-width records and the separator-based payment message.
 * MakeRequestMessage() splits the record, builds the body and frames it; ParseAnswer() cuts an
 * answer into numbered fields, which AnswerRecord() lays out at fixed widths. Field numbers start
 * at 1 while lists start at 0, hence the many "- 1" offsets. Separators carry position, so an
 * empty field still sends its own unless a condition drops it.
 */
#include "padlib/payment_message.h"

#include "padlib/pad_frame.h"
#include "padlib/pad_text.h"
#include "padlib/profile_ini.h"

#include <algorithm>

namespace zorvpad {

namespace {

// Widths of fields 1 to 24 in order, 307 bytes together. Those before field 8 add up to 18, which
// kCardFrom must match.
constexpr int kRequestWidths[kRequestFieldCount] = {2,  1, 1,  2, 8, 3, 1, 37, 4, 2,  9,  20,
                                                    12, 6, 16, 9, 9, 1, 1, 37, 4, 12, 50, 60};
// Widths of fields 1 to 30, adding up to kAnswerRecordSize (800); the first 28 make
// kFailureRecordSize (732).
constexpr int kAnswerWidths[kAnswerFieldCount] = {1,  1, 4,  2, 4,   3,  4,  13, 12, 12, 16,  16,  3,  14, 15,
                                                  14, 1, 64, 8, 104, 12, 12, 1,  20, 6,  120, 160, 90, 60, 8};
constexpr int kLastNumber = 9998;
constexpr int kSignBlockAbove = 21; // shorter signatures are pad noise, not a customer's
constexpr int kTokenWidth = 40;     // each token of the answer's fields 26 and 27
constexpr int kCardFrom = 18;       // 0-based start of field 8, the card data
constexpr int kCardWidth = 37;
constexpr int kCardShownDigits = 4; // the last digits of the card number that a log may show
constexpr int kExpiryWidth = 4;     // YYMM after the separator

QByteArray field(const QList<QByteArray>& f, int number) {
    // value() returns an empty array for a number beyond the list instead of failing.
    return f.value(number - 1);
}

QByteArray trimmedField(const QList<QByteArray>& f, int number) {
    return TrimText(field(f, number));
}

bool firstCharIn(const QByteArray& text, const char* set) {
    return !text.isEmpty() && QByteArray(set).contains(text.front());
}

QByteArray signBlock(const QList<QByteArray>& f, const RequestParts& parts) {
    if (field(f, 18) != "Y" || parts.sign.size() <= kSignBlockAbove)
        return QByteArray();
    // The length travels as two BCD bytes: 345 becomes "0345", then 0x03 0x45.
    const QByteArray length = QByteArray::number(parts.sign.size()).rightJustified(4, '0', true);
    // QByteArray("GP") makes the + append; a char plus a bare literal would be pointer arithmetic.
    return kGS + QByteArray("GP") + PadRight(parts.seed, 32) + PadRight(parts.catSeqNo, 20) +
           DigitsToBcd(length) + parts.sign;
}

QByteArray requestBody(const QList<QByteArray>& f, const RequestParts& parts) {
    QByteArray body = "EX11" + parts.time;
    // The fields up to the first separator keep their full width, because they are found by
    // offset; the later ones are mostly trimmed and found by separator.
    body += PadRight(field(f, 1), 2) + PadRight(field(f, 2), 1) + PadRight(field(f, 3), 1) +
            QByteArray::number(parts.number).rightJustified(4, '0', true) + PadRight(field(f, 4), 2);
    body += kFS + trimmedField(f, 5);
    if (!trimmedField(f, 6).isEmpty())
        body += '#' + PadRight(field(f, 6), 3);
    body += kFS + PadRight(field(f, 7), 1) + trimmedField(f, 8);
    // Field 9 and its separator go out only for these values of field 7, so the number of
    // separators depends on the record.
    if (firstCharIn(field(f, 7), "1234@OP"))
        body += kFS + trimmedField(f, 9);
    for (int n = 10; n <= 18; ++n)
        body += kFS + trimmedField(f, n);
    body += kFS + trimmedField(f, 19) + trimmedField(f, 20);
    if (firstCharIn(field(f, 19), "1234@P"))
        body += kFS + trimmedField(f, 21);
    // The doubled separator leaves an empty place between fields 23 and 24.
    body += kFS + trimmedField(f, 22) + kFS + trimmedField(f, 23) + kFS + kFS + trimmedField(f, 24);
    const QByteArray block = signBlock(f, parts);
    // Both separators are sent even without chip data, so the place of the chip block stays
    // marked.
    if (field(f, 1).startsWith('I')) {
        body += kFS;
        if (!parts.chip.isEmpty())
            body += kEM + QByteArray("EM") + parts.chip;
        body += kFS;
    }
    body += block;
    body += kETX;
    return body;
}

} // namespace

QList<QByteArray> SplitRequest(const QByteArray& reqData) {
    QList<QByteArray> fields;
    int at = 0;
    for (const int width : kRequestWidths) {
        fields.append(reqData.mid(at, width));
        at += width;
    }
    return fields;
}

QByteArray MakeRequestMessage(const QByteArray& reqData, const RequestParts& parts) {
    QList<QByteArray> fields = SplitRequest(reqData);
    // For "C1" the content of field 14 moves to field 9 and its old place is sent empty.
    if (fields[0] == "C1") {
        fields[8] = fields[13];
        fields[13].clear();
    }
    const QByteArray body = requestBody(fields, parts);
    // The check covers the body including its ETX but not the STX.
    return kSTX + body + FrameCrc(body);
}

int NextMessageNumber(const QString& iniFile) {
    bool ok = false;
    int n = ReadProfileString(iniFile, QStringLiteral("SIGN"), QStringLiteral("DDCNO")).toInt(&ok);
    if (!ok)
        n = 1;
    n = n + 1;
    // A stored 9997 gives 9998 and a stored 9998 gives 1; a missing number was set to 1 above and
    // gives 2.
    if (n > kLastNumber || n < 1)
        n = 1;
    WriteProfileString(iniFile, QStringLiteral("SIGN"), QStringLiteral("DDCNO"),
                       QString::number(n).rightJustified(4, QLatin1Char('0')));
    return n;
}

AnswerMessage ParseAnswer(const QByteArray& answer) {
    QByteArray rest = answer;
    const qsizetype stx = rest.indexOf(kSTX);
    // An answer without STX is read from its first byte.
    if (stx >= 0)
        rest.remove(0, stx + 1);
    AnswerMessage m;
    m.fields.resize(kAnswerFieldCount);
    const QByteArray head = CutToken(rest, kFS);
    // The offsets mirror the request's head: "EX11", six time characters and the two of field 1
    // fill 0 to 11, so field 2 stands at 12.
    m.fields[0] = head.mid(12, 1);
    m.fields[1] = head.mid(13, 1);
    m.fields[2] = head.mid(14, 4);
    m.fields[3] = head.mid(18, 2);
    QList<QByteArray> tokens(30); // tokens[1] .. tokens[29]
    // The ninth token ends at SI instead of FS; splitting it at FS would shift all later fields.
    for (int t = 1; t <= 29; ++t)
        tokens[t] = CutToken(rest, t == 9 ? kSI : kFS);
    // Token 1 is set aside for field 30, so field 5 comes from token 2 and field 25 from token 22.
    for (int f = 5; f <= 25; ++f)
        m.fields[f - 1] = tokens[f - 3];
    // Three tokens of 40 bytes fill the 120 of field 26; the next four fill the 160 of field 27.
    // Padding each keeps their starts fixed.
    for (int t = 23; t <= 25; ++t)
        m.fields[25] += PadRight(tokens[t], kTokenWidth);
    for (int t = 26; t <= 29; ++t)
        m.fields[26] += PadRight(tokens[t], kTokenWidth);
    m.fields[29] = tokens[1];
    // With no EM this takes the whole rest, and cutting at ETX drops the check bytes.
    QByteArray closing = UpToEtx(CutToken(rest, kEM));
    m.fields[27] = CutToken(closing, kFS);
    m.fields[28] = closing;
    if (rest.size() > 4 && rest.startsWith("EM")) {
        m.hasChip = true;
        // The data starts after "EM" and two BCD length bytes: 0x01 0x28 means 128 bytes. mid()
        // returns fewer if the answer is cut short.
        m.chipData = rest.mid(4, BcdToInt(rest.mid(2, 2)));
    }
    return m;
}

QByteArray AnswerRecord(const QList<QByteArray>& fields) {
    QByteArray record;
    record.reserve(kAnswerRecordSize);
    for (int i = 0; i < kAnswerFieldCount; ++i)
        record += PadRight(fields.value(i), kAnswerWidths[i]);
    return record;
}

QByteArray FailureRecord(const QByteArray& text) {
    QList<QByteArray> fields(kAnswerFieldCount);
    fields[4] = "9999";
    fields[17] = text;
    return AnswerRecord(fields).left(kFailureRecordSize);
}

QByteArray MaskedRequest(const QByteArray& reqData) {
    QByteArray masked = reqData;
    // The end is 55 or the record's end, whichever comes first; a record of 18 bytes or less has
    // no card data to mask.
    const qsizetype end = std::min<qsizetype>(masked.size(), kCardFrom + kCardWidth);
    if (end <= kCardFrom)
        return masked;
    // The card data is the card number, a separator, the expiry and then track data (service
    // code, verification values) that no log may keep; only the number's last digits and the
    // expiry stay readable, so a line can still be matched to a receipt.
    qsizetype numberEnd = kCardFrom;
    while (numberEnd < end && masked.at(numberEnd) >= '0' && masked.at(numberEnd) <= '9')
        ++numberEnd;
    // A number that runs into the end of a cut record may not be whole: none of it is shown.
    const bool whole = numberEnd < masked.size() || numberEnd == kCardFrom + kCardWidth;
    // A whole 16-digit number occupies 18 to 33: positions 18 to 29 become "x" and 30 to 33 stay.
    for (qsizetype i = kCardFrom; i < numberEnd - (whole ? kCardShownDigits : 0); ++i)
        masked[i] = 'x';
    qsizetype restFrom = numberEnd;
    // With the separator at 34, the expiry at 35 to 38 stays and masking resumes at 39. Without a
    // separator it resumes right after the digits.
    if (numberEnd < end && (masked.at(numberEnd) == '=' || masked.at(numberEnd) == 'D'))
        restFrom = std::min(end, numberEnd + 1 + kExpiryWidth);
    for (qsizetype i = restFrom; i < end; ++i)
        if (masked.at(i) != ' ')
            masked[i] = 'x';
    return masked;
}

} // namespace zorvpad
