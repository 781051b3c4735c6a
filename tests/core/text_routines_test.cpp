// Business dates, telephone and number formats, text helpers, distances and colours.
#include "core/session/clock.h"
#include "core/text/codepage.h"
#include "core/text/date_text.h"
#include "core/text/distance.h"
#include "core/text/phone_text.h"
#include "core/text/text_routines.h"
#include "core/text/vcl_color.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

struct TextCase {
    QString input;
    QString expected;
};

// Only tests that fix the clock need this fixture. A null time takes the fixed moment away again,
// so later tests in the same process do not inherit it.
class BusinessDateTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::setFixed(QDateTime()); }
};

TEST_F(BusinessDateTest, BeforeNineBelongsToThePreviousDay) {
    struct Case {
        QDate day;
        QTime time;
        QString format;
        QString expected;
    };
    // Only the date moves back; the time of day stays. 03:15:00 on the 15th therefore reads
    // 20240314 followed by 031500. The first of March falls back to the leap day, and New Year's
    // night to the old year. In the format, mm means the month, but minutes when it follows hh.
    const Case cases[] = {
        {{2024, 3, 15}, {8, 59, 59}, "yyyy-mm-dd", "2024-03-14"},
        {{2024, 3, 15}, {9, 0, 0}, "yyyy-mm-dd", "2024-03-15"},
        {{2024, 3, 15}, {3, 15, 0}, "yyyymmddhhmmss", "20240314031500"},
        {{2024, 3, 1}, {8, 0, 0}, "yyyymmdd", "20240229"},
        {{2024, 1, 1}, {0, 30, 0}, "yyyy-mm-dd hh:mm:ss", "2023-12-31 00:30:00"},
        {{2024, 12, 31}, {23, 59, 59}, "yyyy-mm-dd", "2024-12-31"},
    };
    for (const Case& c : cases) {
        Clock::setFixed(QDateTime(c.day, c.time));
        EXPECT_EQ(BusinessDate(c.format), c.expected) << c.time.toString().toStdString();
    }
}

TEST(FormatDateTextTest, EightAndFourteenDigitsOtherLengthsUnchanged) {
    // Length alone decides: 8 digits form a date, 14 a date and time. The 7 and 12 digit texts
    // come back as they are.
    const TextCase cases[] = {
        {"20240315", "2024-03-15"}, {"20240315083005", "2024-03-15 08:30:05"}, {"", ""},
        {"2024031", "2024031"},     {"202403150830", "202403150830"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FormatDateText(c.input), c.expected) << c.input.toStdString();
}

TEST(PhoneTextTest, FormatPhoneNumberGroupsByLengthAndSeoulPrefix) {
    // Ten digits split 2-4-4 after the prefix 02 and 3-3-4 otherwise. Eleven split 3-4-4, and with
    // fifteen the last group takes the remaining eight. Sixteen are left alone. In the parenthesis
    // case "(0212345678" remains after the sifting, which is eleven characters, so the cut falls
    // after "(02".
    const TextCase cases[] = {
        {"1234", "1234"},
        {"12345", "1-2345"},
        {"1234567", "123-4567"},
        {"12345678", "1234-5678"},
        {"021234567", "02-123-4567"},
        {"0-21-2345-67", "02-123-4567"}, // dashes elsewhere are dropped first
        {"0212345678", "02-1234-5678"},
        {"0311234567", "031-123-4567"},
        {"01012345678", "010-1234-5678"},
        {"010 1234 5678", "010-1234-5678"},
        {"(02)1234-5678", "(02-1234-5678"}, // the opening parenthesis stays and counts
        {"123456789012345", "123-4567-89012345"},
        {"1234567890123456", "1234567890123456"},
        {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FormatPhoneNumber(c.input), c.expected) << c.input.toStdString();
}

TEST(PhoneTextTest, MaskPhoneNumberHidesAllButTheLastFour) {
    // The stars replace the digits before the grouping, so the groups follow the length of the
    // masked text. 0212345678 becomes six stars and 5678, ten characters without the Seoul prefix,
    // and is split 3-3-4.
    const TextCase cases[] = {
        {"01012345678", "***-****-5678"},
        {"010-1234-5678", "***-****-5678"},
        {"1234", "1234"},
        {"12345", "*-2345"},
        {"0212345678", "***-***-5678"}, // the stars no longer begin with "02"
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(MaskPhoneNumber(c.input), c.expected) << c.input.toStdString();
}

TEST(PhoneTextTest, NumberGroupsOfFour) {
    // Nine and fourteen digits make two groups of four and a rest, so fourteen end in a group of
    // six. From fifteen to eighteen there are three groups of four and a rest. Nineteen digits
    // stay ungrouped.
    const TextCase cases[] = {
        {"1234", "1234"},
        {"12345", "1234-5"},
        {"12345678", "1234-5678"},
        {"123456789", "1234-5678-9"},
        {"12345678901234", "1234-5678-901234"},
        {"123456789012345", "1234-5678-9012-345"},
        {"1234567890123456", "1234-5678-9012-3456"},
        {"123456789012345678", "1234-5678-9012-345678"},
        {"1234567890123456789", "1234567890123456789"},
        {"12-34 56)78", "1234-5678"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FormatNumberGroups(c.input), c.expected) << c.input.toStdString();
}

TEST(PhoneTextTest, DashesDigitsAndAccountNumbers) {
    EXPECT_EQ(RemoveDashes("010-12-34"), "0101234");
    EXPECT_EQ(DigitsOnly("(02)123-가4a"), "021234");
    EXPECT_EQ(FormatAccountNo("12345678901234"), "123-456789-01234");
    // Both dashes are set even when the digits run out: the cut is after three and after six more,
    // which leaves the last group empty here.
    EXPECT_EQ(FormatAccountNo("1234"), "123-4-");
}

TEST(TextRoutinesTest, RemoveCharWorksOnWholeCharacters) {
    // 갂 is 81 41 in CP949: its second byte is the letter A.
    ASSERT_EQ(cp949::encode("갂"), QByteArray("\x81\x41"));
    struct Case {
        QString ch;
        QString text;
        QString expected;
    };
    // The first argument has to be exactly one character. "ab" and the empty text remove nothing,
    // even though "ab" does occur in "abc".
    const Case cases[] = {
        {",", "1,234,567", "1234567"},
        {"-", "010-1234-5678", "01012345678"},
        {"A", "갂A갂", "갂갂"},
        {"ab", "abc", "abc"},
        {"", "abc", "abc"},
        {"가", "가나가", "나"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveChar(c.ch, c.text), c.expected) << c.text.toStdString();
    // A long text must come back whole, with only the comma at its very end removed.
    const QString longText(1000, QLatin1Char('x'));
    EXPECT_EQ(RemoveChar(",", longText + ","), longText);
}

TEST(TextRoutinesTest, ExtractBetweenMarks) {
    struct Case {
        QString text, start, end, expected;
    };
    // The result runs from the start mark through the first character of the end mark, which is
    // why "<a>one</a>" ends in a lone "<". The search for the end mark begins at the head of the
    // text, so an early one gives an empty result even if another follows later.
    const Case cases[] = {
        {"abc[def]ghi", "[", "]", "[def]"},
        {"  [ x ]  ", "[", "]", "[ x ]"},
        {"<a>one</a>", "<a>", "</a>", "<a>one<"},
        {"abc]x", "[", "]", "abc]"}, // no start mark: from the beginning
        {"abc[def", "[", "]", ""},   // no end mark
        {"]ab[cd]", "[", "]", ""},   // the first end mark stands before the start
        {"abc", "", "c", "abc"},
        {"abc", "a", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractBetween(c.text, c.start, c.end), c.expected) << c.text.toStdString();
}

TEST(TextRoutinesTest, PadAndCenterCountColumns) {
    // The text is trimmed before it is padded: " ab " counts two columns and gets three stars. A
    // text wider than the field is not cut, and a Korean syllable counts two columns.
    EXPECT_EQ(PadRightChar(" ab ", 5, QLatin1Char('*')), "ab***");
    EXPECT_EQ(PadRightChar("abcdef", 3, QLatin1Char('*')), "abcdef");
    EXPECT_EQ(PadRightChar("가", 4, QLatin1Char('-')), "가--");
    struct Case {
        QString text;
        int width;
        int blanks;
    };
    // The number of blanks is round(width / 2) minus round(columns / 2), each half rounded to the
    // even neighbour, and not below zero. For "abc" in 10 that is 5 - 2 = 3; for "ab" in 1 it is 0
    // - 1, so no blanks.
    const Case cases[] = {
        {"ab", 10, 4},     {"ab", 1, 0}, {"ab", 5, 1}, // round(2.5) = 2
        {"ab", 7, 3},                                  // round(3.5) = 4
        {"abc", 10, 3},                                // round(1.5) = 2
        {"a", 10, 5},                                  // round(0.5) = 0
        {"가나", 10, 3},                               // four columns
        {"  ab  ", 10, 4},
    };
    // Blanks go in front only; the right side is not filled up to the width.
    for (const Case& c : cases)
        EXPECT_EQ(CenterText(c.text, c.width), QString(c.blanks, QLatin1Char(' ')) + c.text.trimmed())
            << c.text.toStdString() << " " << c.width;
}

TEST(TextRoutinesTest, RoundUp) {
    // Rounding goes towards positive infinity, not away from zero: -1.5 gives -1, and -0.2 gives
    // 0.
    const std::pair<double, qint64> cases[] = {{2.1, 3},   {2.0, 2},  {3, 3},
                                               {-1.5, -1}, {-0.2, 0}, {0.0001, 1}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundUp(value), expected) << value;
}

TEST(TextRoutinesTest, InitialConsonantAtTheEdgesOfTheSyllables) {
    const char* const bytes[19] = {"\xA4\xA1", "\xA4\xA2", "\xA4\xA4", "\xA4\xA7", "\xA4\xA8",
                                   "\xA4\xA9", "\xA4\xB1", "\xA4\xB2", "\xA4\xB3", "\xA4\xB5",
                                   "\xA4\xB6", "\xA4\xB7", "\xA4\xB8", "\xA4\xB9", "\xA4\xBA",
                                   "\xA4\xBB", "\xA4\xBC", "\xA4\xBD", "\xA4\xBE"};
    // Unicode orders the syllables by initial, with 21 vowels times 28 endings = 588 for each. The
    // last one tried is 0xAC00 + 18 * 588 + 587 = 0xD7A3, the end of the syllable range.
    for (int i = 0; i < 19; ++i) {
        // The first and the last syllable of each initial's block.
        for (int offset : {0, 587}) {
            QChar out;
            ASSERT_TRUE(GetInitialConsonant(QString(QChar(0xAC00 + i * 588 + offset)), out));
            EXPECT_EQ(cp949::encode(QString(out)), QByteArray(bytes[i])) << i;
        }
    }
    QChar out(QLatin1Char('x'));
    EXPECT_TRUE(GetInitialConsonant("힣", out));
    EXPECT_EQ(out, QChar(u'ㅎ'));
    // 0xABFF and 0xD7A4 lie just outside the two ends of the syllable range, and 0x3131 is a
    // consonant standing alone. On failure the output must keep what the caller had in it.
    for (const QString& other :
         {QString("A"), QString(), QString(QChar(0x3131)), QString(QChar(0xD7A4)), QString(QChar(0xABFF))}) {
        QChar untouched(QLatin1Char('x'));
        EXPECT_FALSE(GetInitialConsonant(other, untouched));
        EXPECT_EQ(untouched, QLatin1Char('x'));
    }
}

// Latitude difference that makes the given distance along a meridian.
QString latitudeFor(double km) {
    // The arc divided by the Earth's radius of 6371 km is the angle in radians, then turned into
    // degrees: 10 km is about 0.0899. The starting latitude of 37.0 must match the one the tests
    // pass for the other point. Twelve decimals keep the rounding error far below their tolerance.
    return QString::number(37.0 + km / 6371.0 * 180.0 / std::numbers::pi, 'f', 12);
}

TEST(DistanceTest, EmptyAndNonNumericInputs) {
    const QString x = "127.0";
    const QString far = latitudeFor(10);
    EXPECT_NEAR(GetDistanceKm(x, "37.0", x, far), 10.0, 1e-6);
    // One empty coordinate is enough for a distance of 0; it is not taken as 0 degrees, which
    // would give thousands of kilometres here.
    EXPECT_EQ(GetDistanceKm(x, "37.0", "", far), 0.0);
    EXPECT_EQ(GetDistanceKm("", "", "", ""), 0.0);
    // A text that is no number counts as 0 degrees.
    EXPECT_NEAR(GetDistanceKm("abc", "0", "0", "0"), 0.0, 1e-9);
    // One degree along the equator is 6371 * pi / 180 = 111.19 km, which shows that "abc" was
    // taken as longitude 0.
    EXPECT_NEAR(GetDistanceKm("abc", "0", "1", "0"), 111.19, 0.01);
}

TEST(DistanceTest, RoadFactorAndOneDecimal) {
    const QString x = "127.0";
    struct Case {
        double km;
        QString factor;
        double expected;
    };
    // An empty or non-numeric factor falls back to 1.3, so 10 km become 13.0. The product is
    // rounded to one decimal: 12.34 gives 12.3 and 12.36 gives 12.4. Blanks around the factor do
    // no harm.
    const Case cases[] = {
        {10, "", 13.0},      {10, "abc", 13.0},     {10, "1.5", 15.0}, {10, "1.234", 12.3},
        {10, "1.236", 12.4}, {3.14159, " 2 ", 6.3}, {0, "2", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetRoadDistanceKm(x, "37.0", x, latitudeFor(c.km), c.factor), c.expected)
            << c.km << " " << c.factor.toStdString();
}

TEST(VclColorTest, NamesAndBgrNumbers) {
    // Red sits in the low byte and blue in the high one. System colours have the top bit set and
    // are negative as qint32, so $80000005 and -2147483643 are the same value.
    const std::pair<QString, qint32> known[] = {
        {"clRed", 0x0000FF},
        {"CLRED", 0x0000FF},
        {"clBlue", 0xFF0000},
        {"clWindow", kVclWindowColor},
        {"clBtnFace", qint32(0x8000000F)},
        {"clNone", kVclNone},
        {"$00FF8000", 0xFF8000},
        {"255", 255},
        {"-2147483643", kVclWindowColor},
        {"0x10", 16},
        {"$80000005", kVclWindowColor},
    };
    for (const auto& [text, value] : known)
        EXPECT_EQ(vclColorFromText(text), value) << text.toStdString();
    // A name needs its cl prefix, a trailing blank is not accepted, and the two large numbers need
    // more than 32 bits.
    for (const QString& bad :
         {QString("red"), QString(), QString("$1FFFFFFFF"), QString("12 "), QString("4294967296")})
        EXPECT_FALSE(vclColorFromText(bad).has_value()) << bad.toStdString();

    EXPECT_EQ(vclColorText(0x0000FF), "clRed");
    EXPECT_EQ(vclColorText(0xC0C0C0), "clSilver");
    EXPECT_EQ(vclColorText(kVclWindowColor), "clWindow");
    // A value with no name is written as a dollar sign and eight hex digits.
    EXPECT_EQ(vclColorText(0x123456), "$00123456");
    // Whatever form the text takes, name or number, reading it back has to give the same value.
    for (qint32 v : {0x000000, 0x123456, 0xABCDEF, qint32(0x80000012), kVclDefault})
        EXPECT_EQ(vclColorFromText(vclColorText(v)), v);
}

} // namespace
