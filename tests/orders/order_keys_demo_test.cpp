// The keys of the order form and the board against the demo server: the boxes that keep
// digits only, and the goods price the order agency sums, filter what is typed and leave
// moving on, deleting, selecting, copying and pasting to the box. Every way text comes into a
// field (keys, the input method, Ctrl+V, the context menu's 붙여넣기, a drop, a grid cell's
// editor) meets one guard: the memos refuse input past their limit in CP949 bytes, a
// character the code page cannot carry is refused with a note beside the field that leaves
// the keyboard with the user, the telephone boxes keep digits and a money box that takes no
// negative amount takes no minus sign.
#include "core/session/hosts.h"
#include "core/text/codepage.h"
#include "core/ui/field_note.h"
#include "core/ui/plain_text_limit.h"
#include "orders/board/board_filter_bar.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon011.h"
#include "tests/support/order_edit_demo.h"
#include "tests/support/text_entry.h"
#include "tests/support/editing_keys.h"
#include "tests/support/hangul_input_method.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTableWidget>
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
        // Another top-level window of the desk (the popup) may still be giving up the activation.
        if (!box->hasFocus()) {
            QApplication::setActiveWindow(box->window());
            box->setFocus();
            QCoreApplication::processEvents();
        }
    }
};

void emptyField(QWidget* field) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->clear();
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->clear();
}

std::string noteBeside(const QWidget* field) {
    const QLabel* note = FieldNoteOf(field);
    return note ? note->text().toStdString() : std::string();
}

std::string str(const QString& text) { return text.toStdString(); }

// The controls of the window that the note beside the field lies over (the field itself
// included), by name; the next click goes to one of them.
std::string controlsUnderNote(const QWidget* field) {
    const QLabel* note = FieldNoteOf(field);
    if (!note)
        return "no note";
    const QWidget* window = field->window();
    const QRect noteThere(window->mapFromGlobal(note->mapToGlobal(QPoint(0, 0))), note->size());
    std::string covered;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                             qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
                             qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
        if (control && w->isVisibleTo(window) && !w->isWindow() &&
            QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(noteThere))
            covered += w->objectName().toStdString() + " ";
    }
    return covered;
}

TEST_F(OrderKeysDemo, TheDigitBoxesOfTheOrderFormAndTheBoardTakeEveryEditingKey) {
    open(QStringLiteral("branch30"));
    TfrmJON01* window = newOrder(2);
    ASSERT_NE(window, nullptr);
    expectEditingKeys(window->pnlCustomer->cxtCuTel, {QStringLiteral("0212345678"), QStringLiteral("a-")});
    expectEditingKeys(window->pnlCustomer->cxtCuTel2, {QStringLiteral("01098765432"), QStringLiteral("a-")});
    board->activateWindow();
    QApplication::setActiveWindow(board.get());
    expectEditingKeys(board->filterBar->advEdtPart04, {QStringLiteral("0215550001"), QStringLiteral("a-")});
    expectEditingKeys(board->filterBar->advEdtPart06, {QStringLiteral("01030100001"), QStringLiteral("a-")});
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

// 상담메모 takes 200 bytes: typing past them is refused where the cursor is, the text before
// it stays in its order, and a paste is cut at the limit with a note beside the memo.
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
    memo->setPlainText(QStringLiteral("앞") + QString(194, QLatin1Char('x')) + QStringLiteral("뒤"));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(1);
    memo->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(str(memo->toPlainText()), str(QStringLiteral("앞12") + QString(194, QLatin1Char('x')) + QStringLiteral("뒤")));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_NE(noteBeside(memo).find("200바이트"), std::string::npos) << noteBeside(memo);
}

// An emoji, "丂", "𠀀" or "é" typed into the order's memo, the customer's name or the address
// detail never reaches the box: one note beside it names it, and the save stores what the box
// shows.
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
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
            EXPECT_EQ(noteBeside(box), str(UncarriedCharactersMessage(c)));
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
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(noteBeside(memo), str(UncarriedCharactersMessage(QStringLiteral("😀丂"))));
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

namespace {

// The order window's memo and the popup's two memos, with the popup bound to the window.
class OrderFieldsDemo : public OrderKeysDemo {
protected:
    void SetUp() override {
        OrderKeysDemo::SetUp();
        open(QStringLiteral("branch30"));
        window = newOrder(2);
        ASSERT_NE(window, nullptr);
        window->bindCustomerPopup();
        popup = window->customerPopup;
        ASSERT_NE(popup, nullptr);
        popup->show();
    }
    void focusEmpty(QWidget* field) {
        emptyField(field);
        focus(field);
        boxes.clear();
        ASSERT_TRUE(field->hasFocus());
    }

    TfrmJON01* window = nullptr;
    TfrmJON011* popup = nullptr;
};

// Every way text enters a memo meets one guard: a character the code page lacks is refused
// with a note beside the memo, and a limited memo takes no more CP949 bytes than its limit
// (상담메모 200, 기사메모 100). No box is shown and the memo keeps the keyboard.
TEST_F(OrderFieldsDemo, EveryWayIntoAMemoMeetsTheSameGuard) {
    const struct {
        QPlainTextEdit* memo;
        int maxBytes; // 0: no limit
    } memos[] = {{popup->meoCuCCMemo, 200}, {popup->meoCuWorMemo, 100}, {window->Panel12->meoBigo, 0}};
    const QString hangul(150, QChar(u'가'));
    for (const auto& m : memos) {
        SCOPED_TRACE(m.memo->objectName().toStdString());
        for (TextWay way : kEveryTextWay) {
            SCOPED_TRACE(nameOf(way));
            focusEmpty(m.memo);
            enterText(m.memo, way, QStringLiteral("메모🙂丂é끝"));
            EXPECT_EQ(str(m.memo->toPlainText()), str(QStringLiteral("메모끝")));
            // Keys typed one by one are refused one by one into the one note, which names them all.
            EXPECT_EQ(noteBeside(m.memo), str(UncarriedCharactersMessage(QStringLiteral("🙂丂é"))));
            EXPECT_EQ(controlsUnderNote(m.memo), "");
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
            EXPECT_TRUE(m.memo->hasFocus());
            if (m.maxBytes == 0)
                continue;
            focusEmpty(m.memo);
            enterText(m.memo, way, hangul);
            EXPECT_EQ(str(m.memo->toPlainText()), str(hangul.left(m.maxBytes / 2)));
            EXPECT_EQ(cp949::byteCount(m.memo->toPlainText()), m.maxBytes);
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
        }
    }
    EXPECT_EQ(str(window->draft.customer().customerMemo), str(QString(100, QChar(u'가')))) << "the draft holds what the memo shows";
    EXPECT_EQ(str(window->draft.customer().riderMemo), str(QString(50, QChar(u'가'))));
    EXPECT_EQ(str(window->draft.kind().memo), str(QStringLiteral("메모끝")));
}

// Characters typed one after another into a line edit of the order form or the popup: the one
// note names each, and lies over none of the controls around (상품명, 가맹점명, 저장, 충전, 내역).
TEST_F(OrderFieldsDemo, ANoteNamesEveryCharacterTypedAndCoversNoControl) {
    for (QLineEdit* edit : {popup->edtCuName, window->pnlDelivery->cxedEtc}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        focusEmpty(edit);
        text_entry::typeKeys(edit, QStringLiteral("가🙂丂é나"));
        EXPECT_EQ(str(edit->text()), str(QStringLiteral("가나")));
        EXPECT_EQ(noteBeside(edit), str(UncarriedCharactersMessage(QStringLiteral("🙂丂é"))));
        EXPECT_EQ(controlsUnderNote(edit), "");
        EXPECT_TRUE(edit->hasFocus());
    }
}

// A refusal while typing leaves the keyboard with the user: the keys typed after it land in
// the memo.
TEST_F(OrderFieldsDemo, KeysTypedAfterARefusalLandInTheMemo) {
    QPlainTextEdit* memo = popup->meoCuWorMemo;
    focusEmpty(memo);
    text_entry::typeKeys(memo, QStringLiteral("김"));
    enterText(memo, TextWay::InputMethod, QStringLiteral("🙂"));
    text_entry::typeKeys(memo, QStringLiteral("ß中"));
    EXPECT_EQ(str(memo->toPlainText()), str(QStringLiteral("김ß中")));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(noteBeside(memo), str(UncarriedCharactersMessage(QStringLiteral("🙂"))));
    EXPECT_TRUE(memo->hasFocus());
}

// Tab in the order form's memos moves on, as in every other box of the form.
TEST_F(OrderFieldsDemo, TabLeavesTheMemos) {
    for (QPlainTextEdit* memo : {window->Panel12->meoBigo, popup->meoCuCCMemo, popup->meoCuWorMemo}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        focusEmpty(memo);
        text_entry::typeKeys(memo, QStringLiteral("ab"));
        QTest::keyClick(memo, Qt::Key_Tab);
        EXPECT_FALSE(memo->hasFocus());
        EXPECT_EQ(str(memo->toPlainText()), str(QStringLiteral("ab")));
    }
}

// The telephone boxes keep digits whatever the way in.
TEST_F(OrderFieldsDemo, TheTelephoneBoxesKeepDigitsWhateverTheWayIn) {
    for (QLineEdit* tel : {window->pnlCustomer->cxtCuTel, window->pnlCustomer->cxtCuTel2}) {
        SCOPED_TRACE(tel->objectName().toStdString());
        for (TextWay way : kEveryTextWay) {
            SCOPED_TRACE(nameOf(way));
            focusEmpty(tel);
            enterText(tel, way, QStringLiteral("010-12ab가 34"));
            EXPECT_EQ(str(tel->text()), str(QStringLiteral("0101234")));
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
            // What the program put in stays as it is; only what comes in is sifted.
            tel->setText(QStringLiteral("02-555-0101"));
            tel->setCursorPosition(2);
            enterText(tel, way, QStringLiteral("a9"));
            const bool dropped = way == TextWay::Drop; // a drop lands where it is let go: at the end
            EXPECT_EQ(str(tel->text()), dropped ? "02-555-01019" : "029-555-0101");
            EXPECT_EQ(tel->cursorPosition(), dropped ? 12 : 3);
        }
    }
}

// A money box that takes no amount below 0 takes no minus sign, so no lone "-" stands in it;
// one that takes negative amounts still takes them.
TEST_F(OrderFieldsDemo, NoLoneMinusStandsInAMoneyBox) {
    const TextWay ways[] = {TextWay::Typing, TextWay::InputMethod, TextWay::CtrlV, TextWay::MenuPaste};
    for (QDoubleSpinBox* amount : {window->Panel16->cxService, window->Panel16->cxDelivery, window->pnlPayment->cxCash,
                                   window->pnlPayment->cxCard}) {
        SCOPED_TRACE(amount->objectName().toStdString());
        for (TextWay way : ways) {
            SCOPED_TRACE(nameOf(way));
            amount->setValue(0);
            focus(amount);
            amount->selectAll();
            enterText(amount, way, QStringLiteral("-"));
            EXPECT_FALSE(amount->text().contains(QLatin1Char('-'))) << amount->text().toStdString();
            enterText(amount, way, QStringLiteral("-500"));
            EXPECT_FALSE(amount->text().contains(QLatin1Char('-'))) << amount->text().toStdString();
            QTest::keyClick(amount, Qt::Key_Tab);
            EXPECT_GE(amount->value(), 0.0);
        }
    }
    QDoubleSpinBox* surcharge = window->Panel16->edtDeliveryAddGoods;
    ASSERT_LT(surcharge->minimum(), 0.0);
    surcharge->setValue(0);
    focus(surcharge);
    surcharge->selectAll();
    text_entry::typeKeys(surcharge, QStringLiteral("-500"));
    EXPECT_EQ(str(surcharge->text()), "-500") << "a box that takes negative amounts takes the sign";
}

// The goods grid's 상품명 cell editor meets the same guard as the boxes of the form.
TEST_F(OrderFieldsDemo, TheGoodsNameCellRefusesWhatTheCodePageLacks) {
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
    QTableWidget* grid = window->pnlGoods->cxGrid2;
    const TextWay ways[] = {TextWay::Typing, TextWay::InputMethod, TextWay::CtrlV, TextWay::MenuPaste};
    for (TextWay way : ways) {
        SCOPED_TRACE(nameOf(way));
        grid->setRowCount(0);
        window->pnlGoods->cxButton5Click();
        ASSERT_EQ(grid->rowCount(), 1);
        focus(grid);
        grid->setCurrentCell(0, kGoodsName);
        grid->editItem(grid->item(0, kGoodsName));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->clear();
        boxes.clear();
        enterText(editor, way, QStringLiteral("떡é丂"));
        EXPECT_EQ(str(editor->text()), str(QStringLiteral("떡")));
        EXPECT_EQ(noteBeside(editor), str(UncarriedCharactersMessage(QStringLiteral("é丂"))));
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(str(grid->item(0, kGoodsName)->text()), str(QStringLiteral("떡")));
    }
}

} // namespace

namespace {
// A cell's editor as the keys reach it: the line edit inside the grid that has them.
QLineEdit* cellEditorWithKeys(const QTableWidget* grid) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && grid->viewport()->isAncestorOf(editor) ? editor : nullptr;
}

// Hangul typed through the input method into the goods grid's 상품명 cell stays whole, however the
// editor opens: a final consonant that moves on into the next syllable stays with it, the
// syllable composing shows in the editor, and the commit is the cell's.
TEST_F(OrderFieldsDemo, HangulFromTheInputMethodStaysWholeInTheGoodsNameCell) {
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
    QTableWidget* grid = window->pnlGoods->cxGrid2;
    enum class Opening { FirstKey, DoubleClick, F2 };
    const struct {
        Opening opening;
        const char* how;
        const char* name;
        bool combined; // the commit and the next syllable's preedit in one event
    } cases[] = {
        {Opening::FirstKey, "typed into the cell", "광어초밥 특대", false},
        {Opening::FirstKey, "typed into the cell", "모둠초밥", false},
        {Opening::FirstKey, "typed into the cell", "닭갈비 세트", true},
        {Opening::DoubleClick, "a double click", "광어초밥 특대", false},
        {Opening::DoubleClick, "a double click", "모둠초밥", true},
        {Opening::F2, "F2", "왕새우튀김", false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(std::string(c.how) + ": " + c.name + (c.combined ? " (combined events)" : ""));
        grid->setRowCount(0);
        window->pnlGoods->cxButton5Click();
        ASSERT_EQ(grid->rowCount(), 1);
        focus(grid);
        grid->setCurrentCell(0, kGoodsName);
        const QRect cell = grid->visualItemRect(grid->item(0, kGoodsName));
        if (c.opening == Opening::DoubleClick) {
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (c.opening == Opening::F2) {
            QTest::keyClick(grid, Qt::Key_F2);
        }
        if (QLineEdit* open = cellEditorWithKeys(grid))
            open->selectAll();
        else if (c.opening != Opening::FirstKey)
            focus(grid); // the cell shows its text again, and the first key opens it
        hangul_ime::Engine ime(c.combined);
        const qsizetype cut = name.indexOf(QLatin1Char(' ')) > 0 ? name.indexOf(QLatin1Char(' ')) : name.size() - 1;
        ime.type(name.left(cut));
        QLineEdit* editor = cellEditorWithKeys(grid);
        ASSERT_NE(editor, nullptr) << "the cell's editor has the keys while a syllable composes";
        EXPECT_EQ(str(editor->text() + ime.composing()), str(name.left(cut)));
        ime.type(name.mid(cut));
        ime.pressKey(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(ime.interruptions(), 0) << "the keys moved in the middle of a syllable";
        EXPECT_EQ(str(grid->item(0, kGoodsName)->text()), c.name);
    }
}

// A syllable still composing when a ring opens a second tab belongs to the field it was typed
// in: it ends there whole, and nothing of it reaches the new tab.
TEST_F(OrderKeysDemo, ASyllableComposingWhenARingOpensATabStaysInItsField) {
    open(QStringLiteral("counsel10"));
    CallerIdBoardHost* calls = host<CallerIdBoardHost>();
    ASSERT_NE(calls, nullptr);
    ASSERT_TRUE(calls->ringFromServer(QStringLiteral("02-502-0000"), QStringLiteral("01030100001")));
    TfrmJON01* first = board->orderTabs().current();
    ASSERT_NE(first, nullptr);
    const QString memoText = QStringLiteral("문 앞에 놓아 주세요");
    const QString detailText = QStringLiteral("삼층 왼쪽");
    const struct {
        QWidget* field;
        const QString& text;
    } fields[] = {{first->Panel12->meoBigo, memoText}, {first->pnlDelivery->cxedEtc, detailText}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field->objectName().toStdString());
        first->show();
        focus(f.field);
        emptyField(f.field);
        ASSERT_TRUE(f.field->hasFocus());
        hangul_ime::Engine ime;
        ime.type(f.text);
        ASSERT_FALSE(ime.composing().isEmpty()) << "the last syllable is still composing";
        ASSERT_TRUE(calls->ringFromServer(QStringLiteral("02-555-0101"), QStringLiteral("01030100002")));
        TfrmJON01* second = board->orderTabs().current();
        ASSERT_NE(second, first);
        QCoreApplication::processEvents();
        const auto* memo = qobject_cast<QPlainTextEdit*>(f.field);
        const QString kept = memo ? memo->toPlainText() : qobject_cast<QLineEdit*>(f.field)->text();
        EXPECT_EQ(str(kept), str(f.text));
        EXPECT_EQ(str(second->pnlOrderInfoView->cxtJoinNum->text()), "") << "오더번호 of the new tab";
        const QString last = f.text.right(1);
        for (const QLineEdit* edit : second->findChildren<QLineEdit*>())
            EXPECT_FALSE(edit->text().contains(last)) << edit->objectName().toStdString() << ": "
                                                      << str(edit->text());
        for (const QPlainTextEdit* box : second->findChildren<QPlainTextEdit*>())
            EXPECT_FALSE(box->toPlainText().contains(last)) << box->objectName().toStdString();
        second->proc_FunctionKey(119); // 종료(F8)
        QCoreApplication::processEvents();
        ASSERT_EQ(board->orderTabs().current(), first);
    }
}

// Enter at the end of the request memo takes the keys on to 상품명; the last syllable's commit
// may reach the program after that key. It belongs to the memo all the same.
TEST_F(OrderFieldsDemo, ASyllableCommittedAfterTheKeyThatMovedOnStaysInItsField) {
    QPlainTextEdit* memo = window->Panel12->meoBigo;
    QLineEdit* goodsName = window->pnlGoods->cxedGoodsName;
    for (const bool commitFirst : {true, false}) {
        SCOPED_TRACE(commitFirst ? "the commit before Enter" : "Enter before the commit");
        goodsName->clear();
        focusEmpty(memo);
        hangul_ime::Engine ime;
        ime.type(QStringLiteral("문 앞에 놓아 주세요"));
        if (commitFirst)
            ime.pressKey(Qt::Key_Return);
        else
            ime.pressKeyBeforeCommit(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(goodsName->hasFocus()) << "Enter goes on to 상품명";
        EXPECT_EQ(str(memo->toPlainText()), "문 앞에 놓아 주세요");
        EXPECT_EQ(str(goodsName->text()), "");
    }
}

} // namespace
