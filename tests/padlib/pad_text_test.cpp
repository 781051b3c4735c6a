/*
 * Pins down the text and number conversions that the pad code builds on: hex, BCD, padding to a
 * width, cutting at a separator or ETX, and Korean text in code page 949. The functions are called
 * directly with literals, without a link. Many cases fix the results for odd input, such as odd
 * digit counts, characters that are no hex digits, and text longer than its field.
 */
#include "padlib/pad_text.h"

#include <gtest/gtest.h>

using namespace zorvpad;

namespace {

TEST(PadText, HexBothWays) {
    EXPECT_EQ(HexText(QByteArray::fromHex("00ff1a")), "00FF1A");
    EXPECT_EQ(HexText({}), "");
    EXPECT_EQ(HexToBytes("00FF1a"), QByteArray::fromHex("00ff1a"));
    EXPECT_EQ(HexToBytes("ABC"), QByteArray::fromHex("ab")); // odd last character dropped
    EXPECT_EQ(HexToBytes(""), "");
}

TEST(PadText, HexPairValueIsLax) {
    // For "/1" the sum is -1 x 16 + 1 = -15, which in eight bits is 241, or F1.
    const struct {
        QByteArray pair;
        quint8 value;
    } cases[] = {
        {"7F", 0x7F}, {"7f", 0x7F}, {"00", 0x00},
        {"a0", 0xA0}, {"G0", 0x00}, // 'G' reads 16: 16 x 16 wraps to 0
        {"0G", 0x10},               // 0 x 16 + 16
        {"/1", 0xF1},               // '/' reads -1
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexPairValue(c.pair), c.value) << c.pair.constData();
}

TEST(PadText, DollarData) {
    EXPECT_EQ(DollarData("$1B40"), QByteArray::fromHex("1b40"));
    EXPECT_EQ(DollarData("$1B4"), QByteArray::fromHex("1b"));
    EXPECT_EQ(DollarData("$"), "");
    EXPECT_EQ(DollarData("1B40"), "1B40");
    EXPECT_EQ(DollarData("a$1B"), "a$1B");
}

TEST(PadText, Padding) {
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    EXPECT_EQ(PadRight("abcdef", 4), "abcd");
    EXPECT_EQ(PadRight("", 2), "  ");
    EXPECT_EQ(PadLeft("ab", 4), "  ab");
    // Too long a text loses its front here, while PadRight drops the end.
    EXPECT_EQ(PadLeft("abcdef", 4), "cdef");
    EXPECT_EQ(PadRight("x", 0), "");
}

TEST(PadText, BcdBothWays) {
    EXPECT_EQ(DigitsToBcd("0123"), QByteArray::fromHex("0123"));
    EXPECT_EQ(DigitsToBcd("123"), QByteArray::fromHex("0123"));
    // A blank counts as the digit 0.
    EXPECT_EQ(DigitsToBcd("1 3 "), QByteArray::fromHex("1030"));
    EXPECT_EQ(DigitsToBcd(""), "");
    EXPECT_EQ(BcdToInt(QByteArray::fromHex("0123")), 123);
    EXPECT_EQ(BcdToInt(QByteArray::fromHex("99")), 99);
    EXPECT_EQ(BcdToInt(QByteArray::fromHex("0023")), 23);
    EXPECT_EQ(BcdToInt({}), 0);
    EXPECT_EQ(BcdToInt(DigitsToBcd("0512")), 512);
}

TEST(PadText, CutToken) {
    // Split after \x1c, as the escape would otherwise take the hex digits b, c and d with it.
    QByteArray source = "a\x1c"
                        "bc\x1c\x1c"
                        "d";
    EXPECT_EQ(CutToken(source, '\x1c'), "a");
    EXPECT_EQ(CutToken(source, '\x1c'), "bc");
    // Two separators in a row enclose an empty token, which looks the same as an exhausted source;
    // only the source itself tells them apart.
    EXPECT_EQ(CutToken(source, '\x1c'), "");
    EXPECT_EQ(source, "d");
    EXPECT_EQ(CutToken(source, '\x1c'), "d");
    EXPECT_EQ(source, "");
    EXPECT_EQ(CutToken(source, '\x1c'), "");
}

TEST(PadText, TrimAndEtx) {
    EXPECT_EQ(TrimText(" \t1234\r\n "), "1234");
    EXPECT_EQ(TrimText("\x01 a b \x02"), "a b");
    EXPECT_EQ(TrimText("   "), "");
    EXPECT_EQ(UpToEtx("12\x03"
                      "34"),
              "12");
    EXPECT_EQ(UpToEtx("1234"), "1234");
}

TEST(PadText, KoreanTextsInTheCodePage) {
    // 14 ASCII characters and 4 syllables of 2 bytes.
    EXPECT_EQ(Cp949(QStringLiteral("SignData[DJ] 수신 에러")).size(), 22);
    EXPECT_EQ(Cp949(QStringLiteral("수신")), QByteArray::fromHex("bcf6bdc5"));
}

} // namespace
