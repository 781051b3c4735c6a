// A price typed into the goods grid's 단가 cell (or a quantity into 갯수), through the real
// program against the demo server: whichever way the digits come (keys, an input method's
// commit, a paste) and whichever way the desk leaves the cell (Enter, Tab, a click on another
// cell or into another field, or a save key or button pressed while the cell's editor is still
// open), the line, 상품가 and the stored order agree with what the form shows. Enter hands the
// cell's value to the grid only after the key (the editor's commit waits behind it), and the
// key's release may come before that commit, as the input method's round trip sometimes
// delivers them.
#include "tests/support/desk_demo_test.h"
#include "tests/support/hangul_input_method.h"
#include "tests/support/text_entry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {

const QString kCaller = QStringLiteral("01030100004");
const QString kStore = QStringLiteral("3000001"); // 강남 한식당

constexpr int kVkF10 = 121;

enum class Cell { UnitPrice, Quantity };
// The last three save the order with the cell's editor still open.
enum class Leaving {
    EnterReleasedFirst,
    EnterReleasedAfter,
    Tab,
    ClickOnAnotherCell,
    ClickIntoAnotherField,
    F9,
    F10,
    ClickOnAccept,
};

bool saves(Leaving leaving) {
    return leaving == Leaving::F9 || leaving == Leaving::F10 || leaving == Leaving::ClickOnAccept;
}
const char* nameOf(Cell cell) { return cell == Cell::UnitPrice ? "단가" : "갯수"; }

const char* nameOf(Leaving leaving) {
    switch (leaving) {
    case Leaving::EnterReleasedFirst:
        return "Enter released before the cell's commit";
    case Leaving::EnterReleasedAfter:
        return "Enter released after the cell's commit";
    case Leaving::Tab:
        return "Tab";
    case Leaving::ClickOnAnotherCell:
        return "a click on the 상품명 cell";
    case Leaving::ClickIntoAnotherField:
        return "a click into the request memo";
    case Leaving::F9:
        return "F9 with the editor open";
    case Leaving::F10:
        return "F10 with the editor open";
    case Leaving::ClickOnAccept:
        return "a click on 접수(F9) with the editor open";
    }
    return "";
}

class GoodsPriceCellDemo : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (!HasFatalFailure())
            startDesk(QStringLiteral("counsel10"));
    }
    // A ring on the store's number, the caller looked up, the store's first goods in the grid.
    TfrmJON01* ringWithGoods() {
        TfrmJON01* window = ringOnStore(kStore, kCaller);
        return window && addStoreGoods(window, kStore, true) ? window : nullptr;
    }
    static QTableWidget* grid(TfrmJON01* window) { return window->pnlGoods->cxGrid2; }
    // The key whose save stores the order the case must store: 대기 for F10, 접수 otherwise.
    static int saveKeyOf(Leaving leaving) { return leaving == Leaving::F10 ? kVkF10 : kVkF9; }
    static int columnOf(Cell cell) { return cell == Cell::UnitPrice ? kGoodsUnitPrice : kGoodsQuantity; }
    // The cell of the first line current, the keys in the grid as after a click on it.
    static void toCell(TfrmJON01* window, Cell cell) {
        QTableWidget* goods = grid(window);
        QApplication::setActiveWindow(window->window());
        goods->setFocus();
        goods->setCurrentCell(0, columnOf(cell));
        QCoreApplication::processEvents();
    }
    // The widget that has the keys: the grid, or the editor it opened in the cell.
    static QWidget* keys() { return QApplication::focusWidget(); }

    static void enter(TextWay entry, const QString& digits) {
        switch (entry) {
        case TextWay::Typing:
            for (const QChar digit : digits)
                QTest::keyClick(keys(), digit.toLatin1());
            break;
        case TextWay::InputMethod:
            // Each digit committed to whatever has the keys: first the grid, which opens the
            // cell's editor with it, then that editor.
            for (const QChar digit : digits) {
                QInputMethodEvent commit;
                commit.setCommitString(QString(digit));
                QApplication::sendEvent(qApp->focusObject(), &commit);
            }
            break;
        case TextWay::CtrlV:
            QApplication::clipboard()->setText(digits);
            QTest::keyClick(keys(), Qt::Key_F2); // Ctrl+V is no key that opens a cell
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(keys()->parentWidget()))
                spin->selectAll();
            else if (auto* edit = qobject_cast<QLineEdit*>(keys()))
                edit->selectAll();
            QTest::keyClick(keys(), Qt::Key_V, Qt::ControlModifier);
            break;
        case TextWay::MenuPaste:
        case TextWay::Drop:
            ADD_FAILURE() << "no way into a closed cell: " << nameOf(entry);
            break;
        }
    }

    static void leave(TfrmJON01* window, Leaving leaving) {
        QTableWidget* goods = grid(window);
        QWidget* editor = keys();
        switch (leaving) {
        case Leaving::EnterReleasedFirst:
            // Press and release reach the program together: the release before anything the
            // press left waiting.
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case Leaving::EnterReleasedAfter:
            QTest::keyPress(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            QTest::keyRelease(keys(), Qt::Key_Return);
            break;
        case Leaving::Tab:
            QTest::keyClick(editor, Qt::Key_Tab);
            break;
        case Leaving::ClickOnAnotherCell:
            QTest::mouseClick(goods->viewport(), Qt::LeftButton, {},
                              goods->visualItemRect(goods->item(0, kGoodsName)).center());
            break;
        case Leaving::ClickIntoAnotherField: {
            QPlainTextEdit* memo = window->Panel12->meoBigo;
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
            break;
        }
        case Leaving::F9:
            QTest::keyClick(editor, Qt::Key_F9);
            break;
        case Leaving::F10:
            QTest::keyClick(editor, Qt::Key_F10);
            break;
        case Leaving::ClickOnAccept:
            QTest::mouseClick(window->pnlBtnBottom->btnCmdJoin, Qt::LeftButton);
            break;
        }
        QCoreApplication::processEvents();
    }

    // The one new order that what was done stored, without the columns left out; empty when it
    // stored none or more than one.
    StoredOrder storedBy(TfrmJON01* window, const std::function<void()>& done, const QStringList& leftOut) {
        const qint64 last = lastStoredRow(db);
        boxes.clear();
        done();
        closeAfterSave(window);
        const QStringList stored = ordersStoredAfter(db, last);
        return stored.size() == 1 ? storedOrder(db, stored.first(), leftOut) : StoredOrder();
    }
};

TEST_F(GoodsPriceCellDemo, AValueTypedIntoThePriceOrQuantityCellIsTheOneTotalledShownAndStored) {
    TfrmJON01* window = ringWithGoods();
    ASSERT_TRUE(window) << boxes.shownText().toStdString();
    const double listed = grid(window)->item(0, kGoodsUnitPrice)->data(Qt::EditRole).toDouble();
    const double price = listed == 4500 ? 5500 : 4500;
    const double listedQuantity = grid(window)->item(0, kGoodsQuantity)->data(Qt::EditRole).toDouble();
    ASSERT_GT(listedQuantity, 0);
    const double quantity = listedQuantity + 2;
    const QStringList leftOut = kOwnColumns + QStringList{"cust_count"};
    // The line as the cell's value makes it.
    const auto lineOf = [&](Cell cell) {
        return cell == Cell::UnitPrice ? std::pair{price, listedQuantity} : std::pair{listed, quantity};
    };
    // The order the form must store: the same ring and goods with the value put into the line,
    // saved by the same key; one per cell and key, made when a case first needs it.
    std::map<std::pair<Cell, int>, StoredOrder> expectedOrders;
    TfrmJON01* firstRing = window; // the ring that read the listed line serves the first
    const auto expected = [&](Cell cell, int key) -> StoredOrder {
        StoredOrder& order = expectedOrders[{cell, key}];
        if (!order.isEmpty())
            return order;
        TfrmJON01* form = firstRing ? std::exchange(firstRing, nullptr) : ringWithGoods();
        if (!form)
            return {};
        const auto [unitPrice, count] = lineOf(cell);
        grid(form)->item(0, columnOf(cell))->setData(Qt::EditRole, cell == Cell::UnitPrice ? unitPrice : count);
        form->pnlGoods->proc_GoodsTotal();
        order = saveNew(form, key, leftOut);
        EXPECT_EQ(order.value("goods0.unit_price").toDouble(), unitPrice);
        EXPECT_EQ(order.value("order.goods_amt").toDouble(), unitPrice * count);
        return order;
    };
    ASSERT_FALSE(expected(Cell::UnitPrice, kVkF9).isEmpty()) << boxes.shownText().toStdString();

    const struct {
        Cell cell;
        TextWay entry;
        Leaving leaving;
    } cases[] = {
        {Cell::UnitPrice, TextWay::Typing, Leaving::EnterReleasedFirst},
        {Cell::UnitPrice, TextWay::Typing, Leaving::EnterReleasedAfter},
        {Cell::UnitPrice, TextWay::Typing, Leaving::Tab},
        {Cell::UnitPrice, TextWay::Typing, Leaving::ClickOnAnotherCell},
        {Cell::UnitPrice, TextWay::Typing, Leaving::ClickIntoAnotherField},
        {Cell::UnitPrice, TextWay::InputMethod, Leaving::EnterReleasedFirst},
        {Cell::UnitPrice, TextWay::InputMethod, Leaving::ClickIntoAnotherField},
        {Cell::UnitPrice, TextWay::CtrlV, Leaving::EnterReleasedFirst},
        {Cell::UnitPrice, TextWay::CtrlV, Leaving::Tab},
        {Cell::UnitPrice, TextWay::Typing, Leaving::F9},
        {Cell::UnitPrice, TextWay::InputMethod, Leaving::F9},
        {Cell::UnitPrice, TextWay::CtrlV, Leaving::F9},
        {Cell::UnitPrice, TextWay::Typing, Leaving::F10},
        {Cell::UnitPrice, TextWay::Typing, Leaving::ClickOnAccept},
        {Cell::Quantity, TextWay::Typing, Leaving::EnterReleasedFirst},
        {Cell::Quantity, TextWay::Typing, Leaving::F9},
        {Cell::Quantity, TextWay::InputMethod, Leaving::F10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.cell)) + ", " + nameOf(c.entry) + ", left by " + nameOf(c.leaving));
        const StoredOrder wanted = expected(c.cell, saveKeyOf(c.leaving));
        ASSERT_FALSE(wanted.isEmpty()) << boxes.shownText().toStdString();
        const auto [unitPrice, count] = lineOf(c.cell);
        window = ringWithGoods();
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        toCell(window, c.cell);
        enter(c.entry, QString::number(qint64(c.cell == Cell::UnitPrice ? unitPrice : count)));
        // The grid deletes a closed editor later, so it is watched rather than held.
        const QPointer<QWidget> editor = keys();
        ASSERT_TRUE(editor && grid(window)->viewport()->isAncestorOf(editor)) << "the cell's editor has the keys";
        if (saves(c.leaving)) {
            // The desk sees the typed value in the open editor and saves: that value is stored.
            const StoredOrder stored = storedBy(window, [&] { leave(window, c.leaving); }, leftOut);
            ASSERT_FALSE(stored.isEmpty()) << boxes.shownText().toStdString();
            EXPECT_EQ(storedDifferences(wanted, stored).toStdString(), "");
            continue;
        }
        leave(window, c.leaving);
        // Tab opens the next cell, 갯수; every other way closes the editor.
        const QWidget* now = keys();
        ASSERT_TRUE(now && (!editor || !editor->isVisible()) &&
                    (!grid(window)->viewport()->isAncestorOf(now) || c.leaving == Leaving::Tab))
            << "the cell's editor is still open";
        if (c.leaving == Leaving::Tab)
            EXPECT_EQ(grid(window)->currentColumn(), kGoodsQuantity) << "Tab goes on to 갯수";
        const QStringList lines = shownGoodsLines(window);
        EXPECT_EQ(lines.value(0).toStdString(), QStringLiteral("%1 %2x%3 @%4")
                                                    .arg(grid(window)->item(0, kGoodsName)->text())
                                                    .arg(unitPrice)
                                                    .arg(count)
                                                    .arg(kStore)
                                                    .toStdString());
        EXPECT_EQ(window->Panel16->curRate->value(), unitPrice * count) << "상품가 beside the line shown";
        const StoredOrder stored = saveNew(window, kVkF9, leftOut);
        ASSERT_FALSE(stored.isEmpty()) << boxes.shownText().toStdString();
        EXPECT_EQ(storedDifferences(wanted, stored).toStdString(), "");
    }
}

// A goods name composed through the input method into the 상품명 cell of a free goods line
// (추가상품), and a save key pressed while the cell's editor is still open: the engine finishes
// the syllable before it passes the key on, and the order is stored with the name the desk sees.
TEST_F(GoodsPriceCellDemo, AGoodsNameComposingWhenASaveKeyComesIsTheOneStored) {
    const QString name = QStringLiteral("모둠초밥");
    const QStringList leftOut = kOwnColumns + QStringList{"cust_count"};
    // The store's goods and a free line after them, named as typed.
    const auto withFreeLine = [this]() -> TfrmJON01* {
        TfrmJON01* form = ringWithGoods();
        if (form)
            form->pnlGoods->cxButton5Click();
        return form && grid(form)->rowCount() == 2 ? form : nullptr;
    };
    const auto expected = [&](int key) {
        TfrmJON01* form = withFreeLine();
        if (!form)
            return StoredOrder();
        grid(form)->item(1, kGoodsName)->setData(Qt::EditRole, name);
        return saveNew(form, key, leftOut);
    };
    for (const auto& [key, vk] : {std::pair{Qt::Key_F9, kVkF9}, std::pair{Qt::Key_F10, kVkF10}}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        const StoredOrder wanted = expected(vk);
        ASSERT_FALSE(wanted.isEmpty()) << boxes.shownText().toStdString();
        ASSERT_EQ(wanted.value("goods1.goods_name"), name);
        TfrmJON01* window = withFreeLine();
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        QTableWidget* goods = grid(window);
        QApplication::setActiveWindow(window->window());
        goods->setFocus();
        goods->setCurrentCell(1, kGoodsName);
        QTest::keyClick(goods, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(keys());
        ASSERT_TRUE(editor && goods->viewport()->isAncestorOf(editor)) << "the cell's editor has the keys";
        editor->selectAll();
        hangul_ime::Engine ime;
        ime.type(name);
        ASSERT_FALSE(ime.composing().isEmpty()) << "the last syllable still composing";
        const StoredOrder stored = storedBy(window, [&] { ime.pressKey(key); }, leftOut);
        ASSERT_FALSE(stored.isEmpty()) << boxes.shownText().toStdString();
        EXPECT_EQ(storedDifferences(wanted, stored).toStdString(), "");
    }
}

// The digits typed into 단가 erased again, the editor left empty: a save key pressed with the
// editor still open stores what leaving the cell by a click and then saving stores.
TEST_F(GoodsPriceCellDemo, AnEmptiedPriceCellSavedWithItsEditorOpenIsStoredAsLeavingItStoresIt) {
    const QStringList leftOut = kOwnColumns + QStringList{"cust_count"};
    StoredOrder byLeaving;
    for (const Leaving leaving : {Leaving::ClickIntoAnotherField, Leaving::F9}) {
        SCOPED_TRACE(nameOf(leaving));
        TfrmJON01* window = ringWithGoods();
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        toCell(window, Cell::UnitPrice);
        enter(TextWay::Typing, QStringLiteral("4500"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(keys(), Qt::Key_Backspace);
        ASSERT_TRUE(keys() && grid(window)->viewport()->isAncestorOf(keys())) << "the cell's editor has the keys";
        if (leaving == Leaving::F9) {
            const StoredOrder stored = storedBy(window, [&] { leave(window, leaving); }, leftOut);
            ASSERT_FALSE(stored.isEmpty()) << boxes.shownText().toStdString();
            EXPECT_EQ(storedDifferences(byLeaving, stored).toStdString(), "");
        } else {
            leave(window, leaving);
            byLeaving = saveNew(window, kVkF9, leftOut);
            ASSERT_FALSE(byLeaving.isEmpty()) << boxes.shownText().toStdString();
        }
    }
}

} // namespace
