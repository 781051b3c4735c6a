// The order window's header and memo built alone over a draft, without the window: the order
// number, the rider and the memo follow their draft fields both ways, the draft's marks and
// day mode show as the labels' hints and the number's Tag, and a request from the menu goes
// last in the draft's memo, once.
#include "orders/reception/order_header_region.h"
#include "orders/reception/order_memo_region.h"

#include "core/session/object_tag.h"
#include "orders/reception/order_draft.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// The draft is declared before the region bound to it, so it is destroyed after the region. Each
// test starts from a new draft and changes either side to see the other follow.
class HeaderAlone : public ::testing::Test {
protected:
    void SetUp() override { region.bindDraft(draft); }
    OrderDraft draft;
    OrderHeaderRegion region;
};

TEST_F(HeaderAlone, TheNumberAndTheRiderFollowTheDraftBothWays) {
    struct Case {
        const char* name;
        // Pointers to members let one loop run the same checks on both pairs of edit and draft
        // field. A further pair needs only a row in the table.
        QLineEdit* Ui::OrderHeaderRegion::*edit;
        QString DraftHeader::*field;
    };
    const Case cases[] = {
        {"cxtJoinNum", &Ui::OrderHeaderRegion::cxtJoinNum, &DraftHeader::orderNo},
        {"cxtWorkerNm", &Ui::OrderHeaderRegion::cxtWorkerNm, &DraftHeader::riderName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* edit = region.*c.edit;
        edit->setText(QStringLiteral("20261214001"));
        EXPECT_EQ(draft.header().*c.field, QStringLiteral("20261214001"));
        // The second value differs from the one typed, so the edit can show it only if the draft's
        // change reached it. The clearing below checks that an empty value travels too and is not
        // skipped.
        draft.editHeader([&c](DraftHeader& h) { h.*c.field = QStringLiteral("9004014"); });
        EXPECT_EQ(edit->text(), QStringLiteral("9004014"));
        draft.editHeader([&c](DraftHeader& h) { (h.*c.field).clear(); });
        EXPECT_TRUE(edit->text().isEmpty());
    }
}

TEST_F(HeaderAlone, TheMarksAndTheDayModeShowAsTheSystemKeepsThem) {
    draft.editHeader([](DraftHeader& h) {
        h.callerId = true;
        h.dayMode = 2;
    });
    EXPECT_EQ(region.cxLblCIDUseFlg->toolTip(), QStringLiteral("CID"));
    EXPECT_TRUE(region.cxLblConfSlipUseFlg->toolTip().isEmpty());
    EXPECT_EQ(tagOf(region.cxtJoinNum), 2);

    // Sets one mark while taking the other back, so the hints must follow each field separately
    // and a mark that is gone must empty its hint. The day mode returns to 0 in the Tag as well.
    draft.editHeader([](DraftHeader& h) {
        h.callerId = false;
        h.keepOrderNumber = true;
        h.dayMode = 0;
    });
    EXPECT_TRUE(region.cxLblCIDUseFlg->toolTip().isEmpty());
    EXPECT_EQ(region.cxLblConfSlipUseFlg->toolTip(), QStringLiteral("CONFSLIP"));
    EXPECT_EQ(tagOf(region.cxtJoinNum), 0);

    // The caption is handed to the region directly and does not pass through the draft.
    region.showCaption(QStringLiteral("신규-3"));
    EXPECT_EQ(region.lbSlotCaption->text(), QStringLiteral("신규-3"));
}

class MemoAlone : public ::testing::Test {
protected:
    void SetUp() override { region.bindDraft(draft); }
    OrderDraft draft;
    OrderMemoRegion region;
};

TEST_F(MemoAlone, TheMemoFollowsTheDraftBothWays) {
    region.meoBigo->setPlainText(QStringLiteral("문 앞에"));
    EXPECT_EQ(draft.kind().memo, QStringLiteral("문 앞에"));
    draft.editKind([](DraftKind& k) { k.memo = QStringLiteral("벨 누르지 마세요"); });
    EXPECT_EQ(region.meoBigo->toPlainText(), QStringLiteral("벨 누르지 마세요"));
}

TEST_F(MemoAlone, ARequestPickedGoesLastInTheDraftsMemoOnce) {
    draft.editKind([](DraftKind& k) { k.memo = QStringLiteral("벨 누르지 마세요"); });
    const QList<QAction*> items = region.PopupMenu1->actions();
    // The picks below go by position in the menu, so the size is asserted before the list is
    // indexed.
    ASSERT_EQ(items.size(), 15);
    items[1]->trigger();
    items[0]->trigger();
    // This repeats the first pick. Three picks of two items must leave two requests after the
    // user's own text, each once, with the memo box showing the same text as the draft.
    items[1]->trigger();
    EXPECT_EQ(draft.kind().memo, QStringLiteral("벨 누르지 마세요★빠른배송★데워주세요"));
    EXPECT_EQ(region.meoBigo->toPlainText(), draft.kind().memo);
    EXPECT_EQ(region.meoBigo->textCursor().position(), region.meoBigo->toPlainText().size())
        << "the cursor stands after the request";
}

} // namespace
