// The rules the demo server keeps apart from the client's, so that a fault on either side
// shows as a disagreement: the board's status names the past orders carry, and the byte
// length of the 8-bit text that limits the SMS templates.
#include "core/text/codepage.h"
#include "core/text/order_status_names.h"
#include "demo/server/sms_bytes.h"
#include "demo/server/status_words.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerOwnRules, StatusWordsAreTheBoardsNamesAndAgreeWithTheClient) {
    const struct {
        int code;
        const char* word;
    } cases[] = {{0, ""},        {1, "접수"},  {2, "배차"},     {3, "완료"},  {4, "강제"},     {5, "문의"},
                 {6, "대기"},    {7, "대기해제"}, {8, "배차취소"}, {9, "취소"},  {10, "오더수정"}, {11, "재접수"},
                 {12, "LOCK"},   {13, "픽업"}, {14, "예약"},     {15, "UNLOCK"}, {16, "예약해제"}, {17, "강제배차"},
                 {18, "자체"},   {19, "주문거절"}, {20, ""},     {-1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(boardStatusWord(c.code), QString::fromUtf8(c.word)) << c.code;
        EXPECT_EQ(boardStatusWord(c.code), orderStatusName(c.code, StatusNames::Board)) << c.code;
    }
}

TEST(ServerOwnRules, SmsBytesCountTheEightBitTextAsTheClientDoes) {
    const struct {
        const char* text;
        int bytes;
    } cases[] = {
        {"", 0},
        {"abc 1%", 6},
        {"가나다", 6},                  // Hangul syllables, two bytes each
        {"똠a", 3},                     // a syllable outside the common set is still two
        {"㏆", 2},                      // the templates' line mark
        {"漢字", 4},                    // hanja the code page holds
        {"😀", 1},                      // none: it travels as "?"
        {"[강남] %고객명%님", 17},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(smsByteCount(text), c.bytes) << c.text;
        EXPECT_EQ(smsByteCount(text), cp949::byteCount(text)) << c.text;
    }
}

} // namespace
