// The goods list of an order-agency tab against the demo server: closed with its X (or Esc), it
// opens again when the desk types the goods again, the same word included.
#include "tests/support/order_edit_demo.h"
#include "tests/support/order_typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens an order tab as counsel10, enters a customer's telephone number and types the start of a
// goods name, then closes the list and types the same word again. The two ways of closing share
// one loop, so both meet the same checks.
class GoodsListReopen : public OrderEditDemoTest {
protected:
    // isVisibleTo leaves out whether the tab itself is on screen and reports only the list's own
    // state within it.
    static bool listShown(TfrmJON01* window) { return window->pnlGoods->pnl_Goods->isVisibleTo(window); }
};

TEST_F(GoodsListReopen, TheSameWordTypedAgainOpensTheClosedList) {
    open(QStringLiteral("counsel10"));
    board->rb_AcceptClick();
    TfrmJON01* window = board->orderTabs().current();
    ASSERT_NE(window, nullptr);
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
    QLineEdit* tel = window->pnlCustomer->cxtCuTel;
    tel->setFocus();
    QTest::keyClicks(tel, demo_org::customerTel(demo_org::kBrGangnam, 1));
    QTest::keyClick(tel, Qt::Key_Return);
    QString word;
    // The word is the first two characters of a downloaded 강남 goods name, so the search has
    // something to find.
    for (int row = 0; row < g_GoodsListB().count() && word.isEmpty(); ++row)
        if (g_GoodsListB().at(row).BrCode() == demo_org::kBrGangnam)
            word = g_GoodsListB().at(row).GoodsName().left(2);
    ASSERT_FALSE(word.isEmpty());
    window->show();
    QLineEdit* goods = window->pnlGoods->cxedGoodsName;

    struct Close {
        const char* how;
        std::function<void()> close;
    };
    const Close closes[] = {
        {"its X", [&] { QTest::mouseClick(window->pnlGoods->cxImage1, Qt::LeftButton); }},
        {"Esc", [&] { QTest::keyClick(goods, Qt::Key_Escape); }},
    };
    for (const Close& c : closes) {
        goods->clear();
        typeInOrder(window, goods, word);
        ASSERT_TRUE(listShown(window)) << c.how;
        c.close();
        ASSERT_FALSE(listShown(window)) << c.how;
        // The selected word is replaced by the typing, so the edit ends with the very text it had
        // when the list closed.
        goods->selectAll();
        typeInOrder(window, goods, word);
        EXPECT_TRUE(listShown(window)) << "closed with " << c.how << ", the same word again";
        EXPECT_GT(window->pnlGoods->cxVelmorGoods->rowCount(), 0) << c.how;
    }
}

} // namespace
