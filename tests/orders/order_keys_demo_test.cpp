// The keys of the order form and the board against the demo server: the boxes that keep
// digits only, and the goods price the order agency sums, filter what is typed and leave
// moving on, deleting, selecting, copying and pasting to the box; the memos refuse input past
// their limit at the cursor and cut a paste visibly; a character the code page cannot carry
// is refused where it is typed, with one message naming it.
#include "core/ui/plain_text_limit.h"
#include "orders/board/board_filter_bar.h"
#include "orders/reception/tfrm_jon011.h"
#include "tests/support/order_edit_demo.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OrderKeysDemo : public OrderEditDemoTest {
protected:
    // A new order tab of the kind, shown and active as at the desk.
    TfrmJON01* newOrder(int kind) {
        board->show();
        board->orderTabs().Proc_JoinFromView(kind, QString(), QString());
        TfrmJON01* window = board->orderTabs().current();
        if (window) {
            window->show();
            window->activateWindow();
            QApplication::setActiveWindow(window);
        }
        return window;
    }
    static void focus(QWidget* box) {
        box->window()->show();
        QApplication::setActiveWindow(box->window());
        box->setFocus();
        QCoreApplication::processEvents();
    }
};

// Each key as in any box; only printable characters meet the filter.
void expectBoxKeys(QLineEdit* box, const QString& digits, bool takesTyping) {
    SCOPED_TRACE(box->objectName().toStdString());
    QApplication::clipboard()->clear();
    // Focused first: entering one of the board's search boxes empties them all.
    const auto reset = [&] {
        box->setFocus();
        QCoreApplication::processEvents();
        box->setText(digits);
        ASSERT_TRUE(box->hasFocus());
    };

    reset();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus()) << "Tab leaves the box";
    reset();
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(box->hasFocus()) << "Shift+Tab leaves the box";

    if (box->isReadOnly())
        return;
    reset();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), digits.mid(1)) << "Home, Delete";
    reset();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), digits.chopped(1)) << "End, Backspace";
    reset();
    box->deselect();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), digits) << "Ctrl+A";
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), digits) << "Ctrl+C";
    box->clear();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), digits) << "Ctrl+V";
    if (!takesTyping)
        return;
    reset();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("a-7"));
    EXPECT_EQ(box->text(), digits + QStringLiteral("7")) << "only the digit is typed";
}

TEST_F(OrderKeysDemo, TheDigitBoxesOfTheOrderFormAndTheBoardTakeEveryEditingKey) {
    open(QStringLiteral("branch30"));
    TfrmJON01* window = newOrder(2);
    ASSERT_NE(window, nullptr);
    expectBoxKeys(window->pnlCustomer->cxtCuTel, QStringLiteral("0212345678"), true);
    expectBoxKeys(window->pnlCustomer->cxtCuTel2, QStringLiteral("01098765432"), true);
    board->activateWindow();
    QApplication::setActiveWindow(board.get());
    expectBoxKeys(board->filterBar->advEdtPart04, QStringLiteral("0215550001"), true);
    expectBoxKeys(board->filterBar->advEdtPart06, QStringLiteral("01030100001"), true);
}

// In 주문대행 the goods price is the sum of the goods: typing does not change it, Tab leaves.
TEST_F(OrderKeysDemo, TheOrderAgencyGoodsPriceTakesNoTypingButLetsTabGo) {
    open(QStringLiteral("branch30"));
    TfrmJON01* window = newOrder(1);
    ASSERT_NE(window, nullptr);
    QDoubleSpinBox* price = window->Panel16->curRate;
    focus(price);
    ASSERT_TRUE(price->hasFocus());
    QTest::keyClicks(price, QStringLiteral("5"));
    EXPECT_EQ(price->value(), 0.0) << "the goods make the price";
    QTest::keyClick(price, Qt::Key_Tab);
    EXPECT_FALSE(price->hasFocus()) << "Tab leaves the box";
}

// 상담메모 takes 200 characters: typing past them is refused where the cursor is, the text
// before it stays in its order, and a paste is cut at the limit with a message.
TEST_F(OrderKeysDemo, TheCustomerMemoRefusesInputPastItsLimitAtTheCursor) {
    open(QStringLiteral("branch30"));
    TfrmJON01* window = newOrder(1);
    ASSERT_NE(window, nullptr);
    TfrmJON011* popup = window->customerPopup;
    ASSERT_NE(popup, nullptr);
    window->bindCustomerPopup();
    popup->show();
    QPlainTextEdit* memo = popup->meoCuCCMemo;
    focus(memo);
    boxes.clear();
    QString typed;
    for (int i = 0; i < 300; ++i)
        typed += QChar(u'a' + i % 26);
    QTest::keyClicks(memo, typed);
    EXPECT_EQ(memo->toPlainText(), typed.left(200));
    EXPECT_EQ(window->draft.customer().customerMemo, typed.left(200)) << "the draft holds what the memo shows";
    EXPECT_EQ(memo->textCursor().position(), 200);
    EXPECT_TRUE(boxes.shown().isEmpty()) << "a refused key says nothing: " << boxes.shownText().toStdString();
    boxes.clear();

    // A paste in the middle keeps the text around it and takes what fits.
    memo->setPlainText(QStringLiteral("앞") + QString(196, QLatin1Char('x')) + QStringLiteral("뒤"));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(1);
    memo->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("앞12") + QString(196, QLatin1Char('x')) + QStringLiteral("뒤"));
    EXPECT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shownText().contains(QStringLiteral("200자"))) << boxes.shownText().toStdString();
}

// An emoji, "丂", "𠀀" or "é" typed into the order's memo, the customer's name or the address
// detail never reaches the box: one message names it, and the save stores what the box shows.
TEST_F(OrderKeysDemo, CharactersTheCodePageCannotCarryAreRefusedWhereTheyAreTyped) {
    open(QStringLiteral("branch30"));
    TfrmJON01* window = newOrder(1);
    ASSERT_NE(window, nullptr);
    const QString uncarried[] = {QStringLiteral("😀"), QStringLiteral("丂"), QStringLiteral("𠀀"), QStringLiteral("é")};
    window->bindCustomerPopup();
    QPlainTextEdit* memo = window->Panel12->meoBigo;
    QLineEdit* name = window->customerPopup->edtCuName;
    QLineEdit* detail = window->pnlDelivery->cxedEtc;
    for (const QString& c : uncarried) {
        SCOPED_TRACE(c.toStdString());
        for (QWidget* box : std::initializer_list<QWidget*>{memo, name, detail}) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->window()->show();
            focus(box);
            if (auto* edit = qobject_cast<QLineEdit*>(box))
                edit->clear();
            else
                memo->clear();
            boxes.clear();
            QTest::keyClicks(box, QStringLiteral("ab"));
            QInputMethodEvent typed;
            typed.setCommitString(c);
            QApplication::sendEvent(box, &typed);
            QTest::keyClicks(box, QStringLiteral("c"));
            const auto* edit = qobject_cast<QLineEdit*>(box);
            EXPECT_EQ(edit ? edit->text() : memo->toPlainText(), QStringLiteral("abc"));
            EXPECT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
            EXPECT_TRUE(boxes.sawMessage(UncarriedCharactersMessage(c))) << boxes.shownText().toStdString();
        }
    }
    EXPECT_EQ(window->draft.kind().memo, QStringLiteral("abc")) << "the draft holds what the boxes show";
    EXPECT_EQ(window->draft.customer().name, QStringLiteral("abc"));

    // A paste brings several: they are named once, and the rest of the paste is taken.
    memo->clear();
    focus(memo);
    boxes.clear();
    QApplication::clipboard()->setText(QStringLiteral("a😀b丂c😀"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc"));
    EXPECT_TRUE(boxes.sawMessage(UncarriedCharactersMessage(QStringLiteral("😀丂")))) << boxes.shownText().toStdString();
    EXPECT_EQ(memo->textCursor().position(), 3);
}

} // namespace

namespace {

// The money fields the save refuses below 0 (봉사료, 합계, 현금, 카드, 상품가, 배달대행료)
// stop at 0 under the arrow keys.
TEST_F(OrderKeysDemo, ArrowKeysTakeNoMoneyFieldBelowZero) {
    open(QStringLiteral("branch30"));
    TfrmJON01* window = newOrder(2);
    ASSERT_NE(window, nullptr);
    for (QDoubleSpinBox* amount : {window->Panel16->cxService, window->Panel16->cxTotSum, window->Panel16->curRate,
                                   window->Panel16->cxDelivery, window->pnlPayment->cxCash,
                                   window->pnlPayment->cxCard}) {
        SCOPED_TRACE(amount->objectName().toStdString());
        amount->setValue(0);
        focus(amount);
        QTest::keyClick(amount, Qt::Key_Down);
        QTest::keyClick(amount, Qt::Key_PageDown);
        EXPECT_GE(amount->value(), 0.0);
    }
}

} // namespace
