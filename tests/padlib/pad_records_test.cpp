/*
 * Builds records of two kinds byte by byte and checks what ParseEcRecord and ParseFdRecord read
 * from them. The builders write lengths that match the contents; the tables then cut records short
 * or give them false lengths, and look at which parts still come out. No link or pad takes part,
 * so a failure here points at the parsing alone.
 */
#include "padlib/pad_records.h"
#include "padlib/pad_text.h"

#include <gtest/gtest.h>

using namespace zorvpad;

namespace {

QByteArray bcd2(int n) {
    // Up to 9999 this fills exactly two bytes: 25 becomes "0025", then 00 25 in hex.
    return DigitsToBcd(QByteArray::number(n).rightJustified(4, '0'));
}

// Two length bytes count the chip data, one BCD byte counts groups of nine bytes, two more count
// the signature. With "CHIPDATA", 2 groups and 25 signature bytes the record has 47 + 2 + 8 + 1 +
// 18 + 2 + 25 = 103 bytes.
QByteArray ecRecord(const QByteArray& chip, int nineByteGroups, const QByteArray& sign) {
    return QByteArray(47, 'h') + bcd2(int(chip.size())) + chip +
           DigitsToBcd(QByteArray::number(nineByteGroups).rightJustified(2, '0')) +
           QByteArray(9 * nineByteGroups, 'k') + bcd2(int(sign.size())) + sign;
}

TEST(PadRecords, CombinedRecordWithChipAndSignature) {
    const EcRecord r = ParseEcRecord(ecRecord("CHIPDATA", 2, QByteArray(25, 's')));
    EXPECT_TRUE(r.hasChip);
    // The chip part keeps its two length bytes in front, ten bytes here.
    EXPECT_EQ(r.chipData, bcd2(8) + "CHIPDATA");
    EXPECT_TRUE(r.hasSign);
    EXPECT_EQ(r.sign, QByteArray(25, 's'));
}

TEST(PadRecords, CombinedRecordWithoutSignature) {
    const EcRecord r = ParseEcRecord(ecRecord("C", 0, {}));
    EXPECT_TRUE(r.hasChip);
    EXPECT_FALSE(r.hasSign);
}

// Lengths come from the pad: one that runs past the record stops the reading there.
TEST(PadRecords, CombinedRecordLengthsCheckedAgainstWhatRemains) {
    const QByteArray good = ecRecord("CHIP", 1, QByteArray(30, 's'));
    // 47 + 2 + 4 + 1 + 9 = 63 bytes end exactly where the signature length would start, so the
    // chip part still counts.
    const struct {
        const char* name;
        QByteArray record;
        bool chip;
    } cases[] = {
        {"head only", QByteArray(47, 'h'), false},
        {"one length byte", QByteArray(48, 'h'), false},
        {"chip longer than the record", QByteArray(47, 'h') + bcd2(99) + "CHIP", false},
        {"groups past the end", QByteArray(47, 'h') + bcd2(1) + "C" + DigitsToBcd("05") + "kk", true},
        {"no signature length", good.left(47 + 2 + 4 + 1 + 9), true},
        {"signature cut short", good.left(good.size() - 1), true},
    };
    for (const auto& c : cases) {
        const EcRecord r = ParseEcRecord(c.record);
        EXPECT_EQ(r.hasChip, c.chip) << c.name;
        EXPECT_FALSE(r.hasSign) << c.name;
    }
}

// The length counts the body only: 'C' with "card" gives "C0004card".
QByteArray fdItem(char letter, const QByteArray& body) {
    return letter + QByteArray::number(body.size()).rightJustified(4, '0') + body;
}

// The fixed part takes 2 + 32 + 20 + 2 = 56 bytes, so ten bytes cannot hold it.
QByteArray signBody(const QByteArray& seed, const QByteArray& cat, const QByteArray& sign) {
    // Characters 6-7 of the item are not read; the key starts at character 8.
    return "xx" + PadRight(seed, 32) + PadRight(cat, 20) + bcd2(int(sign.size())) + sign;
}

QByteArray fdRecord(const QByteArray& items) {
    return "IN0000"
           "ID123456" +
           items + QByteArray("\x03\xAB\xCD", 3);
}

TEST(PadRecords, SignatureRecordItems) {
    const QByteArray sign(23, 'z');
    // An empty item must move the reading on by its five-character head.
    const QByteArray items = fdItem('C', "card") + fdItem('M', "") +
                             fdItem('S', signBody("KEY-0001", "ZP2000SIM-0000000009", sign)) +
                             fdItem('M', "more");
    const FdRecord r = ParseFdRecord(fdRecord(items));
    ASSERT_TRUE(r.recognised);
    ASSERT_EQ(r.signs.size(), 1);
    EXPECT_EQ(r.signs[0].seed, PadRight("KEY-0001", 32));
    EXPECT_EQ(r.signs[0].catSeqNo, "ZP2000SIM-0000000009");
    EXPECT_EQ(r.signs[0].sign, sign);
}

TEST(PadRecords, SignatureRecordReadingEnds) {
    const QByteArray s = fdItem('S', signBody("K", "CAT", QByteArray(21, 'z')));
    // "Cabcd" counts as length 0, so the reading resumes at the S behind it.
    const struct {
        const char* name;
        QByteArray record;
        int signs;
    } cases[] = {
        {"not IN0000", "IN0001ID123456" + s, 0},
        {"unknown item stops the reading", fdRecord(fdItem('X', "abc") + s), 0},
        {"items after an unknown one are not read", fdRecord(s + fdItem('Q', "") + s), 1},
        {"negative length", fdRecord("C-005" + s), 0},
        {"length past the end", fdRecord("C9999" + s), 0},
        {"length that is not a number skips the head only", fdRecord("Cabcd" + s), 1},
        {"signature item too short for its fields", fdRecord("S0010" + QByteArray(10, 'x')), 0},
        {"signature longer than the record",
         fdRecord(fdItem('S', signBody("K", "C", "").chopped(2) + bcd2(99))), 0},
    };
    for (const auto& c : cases) {
        const FdRecord r = ParseFdRecord(c.record);
        EXPECT_EQ(r.signs.size(), c.signs) << c.name;
    }
}

} // namespace
