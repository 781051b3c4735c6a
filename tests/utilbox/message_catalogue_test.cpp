// The coded boxes' texts with a catalogue that holds entries (the library's own is empty).
#include "utilbox/message_catalogue.h"

#include <gtest/gtest.h>

namespace {

using utilbox::MessageCatalogue;

// The three lists run in parallel: position i holds the code, the kind and the text of one entry.
// CMMXE1001 has a double role, since its text is what the boxes append to a code they cannot find.
MessageCatalogue filled() {
    return MessageCatalogue(
        {"CMMXE1001", "CMMXE2001", "CMMXE2002", "CMMXQ3001"}, {"N", "Y", "N", "Y"},
        {" : 등록되지 않은 메세지", "을(를) 저장하지 못했습니다.", "조회 실패", "을(를) 삭제할까요?"});
}

// The constructor only hands the lists over; find() answers nothing until load() has succeeded,
// even for a code that is present.
TEST(MessageCatalogueTest, LookupsNeedLoadingAndIgnoreCase) {
    MessageCatalogue catalogue = filled();
    EXPECT_FALSE(catalogue.find("CMMXE2001"));
    ASSERT_TRUE(catalogue.load());
    ASSERT_TRUE(catalogue.find("cmmxe2001"));
    EXPECT_EQ(catalogue.find("cmmxe2001")->kind, "Y");
    EXPECT_FALSE(catalogue.find("CMMXE9999"));

    // With no entries load() itself returns false, and a lookup afterwards still finds nothing.
    MessageCatalogue empty({}, {}, {});
    EXPECT_FALSE(empty.load());
    EXPECT_FALSE(empty.find(""));
}

TEST(MessageCatalogueTest, ErrorAndQuestionTexts) {
    MessageCatalogue catalogue = filled();
    catalogue.load();
    struct Case {
        QString extra, code, caption, message;
    };
    const Case errors[] = {
        {"주문", "CMMXE2001", "오류[CMMXE2001]", "주문을(를) 저장하지 못했습니다."}, // kind "Y": extra first
        {"주문", "CMMXE2002", "오류[CMMXE2002]", "조회 실패"},
        {"주문", "CMMXE9999", "오류[CMMXE9999]", "CMMXE9999 : 등록되지 않은 메세지"},
        {"주문", "CMMXI2001", "오류[CMMXI2001]", "CMMXI2001의 메세지번호 오류입니다."},
    };
    for (const Case& c : errors) {
        const auto box = catalogue.errorBox(c.extra, c.code);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.message, c.message);
    }
    const auto known = catalogue.questionBox("고객", "CMMXQ3001");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->caption, "질문[CMMXQ3001]");
    EXPECT_EQ(known->message, "고객을(를) 삭제할까요?");
    // An unknown question code still yields a box, but with the error caption of CMMXE1001.
    const auto unknown = catalogue.questionBox("고객", "CMMXQ9999");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->caption, "오류[CMMXE1001]");
    EXPECT_EQ(unknown->message, "CMMXQ9999 : 등록되지 않은 메세지");
    // A code that is in the catalogue but is no question code gives no box at all.
    EXPECT_FALSE(catalogue.questionBox("고객", "CMMXE2001"));
}

} // namespace
