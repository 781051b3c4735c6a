// Which characters the Korean code page holds, and what becomes of the others.
#include "core/text/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr const char* kCodec = "windows-949";

TEST(CodePageTest, KnowsWhichCharactersHaveAForm) {
    struct Case {
        char16_t ch;
        bool hasForm;
        const char* what;
    };
    const Case cases[] = {
        {u'A', true, "ASCII"},
        {u'가', true, "first Hangul syllable"},
        {u'똠', true, "Hangul outside KS X 1001's 2,350"},
        {u'힣', true, "last Hangul syllable"},
        {u'漢', true, "Hanja"},
        {u'字', true, "Hanja"},
        {u'│', true, "the field separator"},
        {u'※', true, "reference mark"},
        {u'㈜', true, "parenthesised Hangul"},
        {u'é', false, "Latin letter the code page lacks"},
        {u'ก', false, "Thai"},
        {u'\u00A0', false, "no-break space"},
        {0xD83D, false, "a surrogate half"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp949::hasForm(QChar(c.ch)), c.hasForm) << c.what;
}

// Every character of the basic plane against the converter itself, a fresh one per character
// so that one refusal cannot colour the answers after it.
TEST(CodePageTest, AgreesWithTheConverterOverTheWholePlane) {
    QStringDecoder dec(kCodec, QStringConverter::Flag::Stateless);
    int held = 0;
    for (char32_t u = 0x80; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QChar c{char16_t(u)};
        QStringEncoder enc(kCodec, QStringConverter::Flag::Stateless);
        const QByteArray bytes = enc(QStringView(&c, qsizetype(1)));
        bool roundTrip = false;
        if (!enc.hasError() && !bytes.isEmpty()) {
            const QString back = dec(bytes);
            dec.resetState();
            roundTrip = back.size() == 1 && back.at(0) == c;
        }
        held += roundTrip;
        ASSERT_EQ(cp949::hasForm(c), roundTrip) << "U+" << std::hex << unsigned(u);
    }
    // Hangul syllables alone are 11,172 of them.
    EXPECT_GT(held, 11172);
}

TEST(CodePageTest, CharactersWithoutAFormBecomeQuestionMarks) {
    struct Case {
        QString text;
        QString representable;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("가A│"), QStringLiteral("가A│"), QByteArray("\xB0\xA1" "A" "\xA6\xA2")},
        {QStringLiteral("é가"), QStringLiteral("?가"), QByteArray("?\xB0\xA1")},
        // After a character the code page refuses, the next ones still keep their forms.
        {QStringLiteral("กé漢똠"), QStringLiteral("??漢똠"), QByteArray("??") + cp949::encode(QStringLiteral("漢똠"))},
        {QStringLiteral("😀x"), QStringLiteral("?x"), QByteArray("?x")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp949::representable(c.text), c.representable) << c.text.toStdString();
        EXPECT_EQ(cp949::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(cp949::byteCount(c.text), c.bytes.size()) << c.text.toStdString();
    }
}

// The check a reply page gets before it is parsed where it lies: it must say "as it is" exactly
// when the text route would leave the text unchanged, wherever in a run of ASCII the
// character falls (the check passes over ASCII eight and sixteen bytes at a time).
TEST(CodePageTest, TheUtf8CheckAgreesWithTheTextRouteAtEveryOffset) {
    struct Case {
        QByteArray utf8;
        bool representable;
        const char* what;
    };
    const Case cases[] = {
        {QByteArray("plain"), true, "ASCII"},
        {QStringLiteral("가").toUtf8(), true, "a Hangul syllable"},
        {QStringLiteral("│").toUtf8(), true, "the field separator"},
        {QStringLiteral("漢").toUtf8(), true, "Hanja"},
        {QStringLiteral("\u00A0").toUtf8(), false, "a two-byte character without a form (no-break space)"},
        {QStringLiteral("é").toUtf8(), false, "a Latin letter the code page lacks"},
        {QStringLiteral("ก").toUtf8(), false, "a three-byte character without a form"},
        {QStringLiteral("😀").toUtf8(), false, "outside the basic plane"},
        {QByteArray("\xEA\xB0"), false, "a syllable cut short"},
        {QByteArray("\xC3"), false, "a lead byte alone"},
        {QByteArray("\xB0\xA1"), false, "CP949 bytes, not UTF-8"},
        {QByteArray("\xC1\x81"), false, "an overlong ASCII letter"},
        {QByteArray("\xE0\x81\x81"), false, "an overlong three-byte form"},
        {QByteArray("\xED\xA0\x80"), false, "a surrogate half"},
        {QStringLiteral("\uAC00").toUtf8(), true, "the first Hangul syllable"},
        {QStringLiteral("\uD7A3").toUtf8(), true, "the last Hangul syllable"},
        {QStringLiteral("\uD77F").toUtf8(), true, "a syllable just before ED 9E"},
        {QStringLiteral("\uD7B0").toUtf8(), false, "a jamo just after the syllables, without a form"},
        {QStringLiteral("\uABF0").toUtf8(), false, "a letter just before the syllables, without a form"},
        {QByteArray("\xEB\x80\x41"), false, "a syllable's lead with one continuation byte"},
        {QByteArray("\xEC\x41\x80"), false, "a syllable's lead without its first continuation byte"},
        {QByteArray("\xE2\x94\x41"), false, "a separator cut short"},
        {QStringLiteral("한│é").toUtf8(), false, "a character without a form after a syllable and a separator"},
    };
    for (const Case& c : cases) {
        for (int before = 0; before <= 33; ++before) {
            for (const int after : {0, 1, 9, 20}) {
                const QByteArray page = QByteArray(before, 'a') + c.utf8 + QByteArray(after, 'b');
                SCOPED_TRACE(testing::Message() << c.what << ", " << before << " bytes before, " << after << " after");
                EXPECT_EQ(cp949::utf8Representable(page.constData(), page.size()), c.representable);
                // The text route on the well-formed ones.
                const QString text = QString::fromUtf8(page);
                if (text.toUtf8() == page)
                    EXPECT_EQ(cp949::representable(text) == text, c.representable);
            }
        }
    }
    // Many characters in a row, the kind a goods page holds.
    const QByteArray row = QStringLiteral("00001│S000001│G00000001│Y│떡볶이 세트│12000│").toUtf8().repeated(50);
    EXPECT_TRUE(cp949::utf8Representable(row.constData(), row.size()));
    const QByteArray spoiled = row + QStringLiteral("é").toUtf8() + row;
    EXPECT_FALSE(cp949::utf8Representable(spoiled.constData(), spoiled.size()));
}

// Every character of the basic plane, at every place of a block among separators, syllables
// and ASCII: the check says yes exactly for the characters with a form.
TEST(CodePageTest, TheUtf8CheckKnowsEveryCharacterAmongSeparatorsAndSyllables) {
    const QByteArray around = QStringLiteral("│가A한│").toUtf8();
    for (char32_t u = 0x80; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue;
        const QChar c{char16_t(u)};
        const QByteArray utf8 = QString(c).toUtf8();
        for (int before = 0; before <= 33; ++before) {
            const QByteArray page = around + QByteArray(before, 'a') + utf8 + around + around;
            ASSERT_EQ(cp949::utf8Representable(page.constData(), page.size()), cp949::hasForm(c))
                << "U+" << std::hex << unsigned(u) << std::dec << " after " << before << " bytes";
        }
    }
}

} // namespace
