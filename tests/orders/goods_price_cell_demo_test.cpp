// A price typed into the goods grid's 단가 cell, through the real program against the demo
// server: whichever way the digits come (keys, an input method's commit, a paste) and whichever
// way the desk leaves the cell (Enter, Tab, a click on another cell or into another field), the
// line, 상품가 and the stored order agree with what the form shows. Enter hands the cell's value
// to the grid only after the key (the editor's commit waits behind it), and the key's release
// may come before that commit, as the input method's round trip sometimes delivers them.
#include "tests/support/desk_demo_test.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kCaller = QStringLiteral("01030100004");
const QString kStore = QStringLiteral("3000001"); // 강남 한식당

enum class Entry { Keys, InputMethod, Paste };
enum class Leaving { EnterReleasedFirst, EnterReleasedAfter, Tab, ClickOnAnotherCell, ClickIntoAnotherField };

const char* nameOf(Entry entry) {
    switch (entry) {
    case Entry::Keys:
        return "keys";
    case Entry::InputMethod:
        return "an input method's commit";
    case Entry::Paste:
        return "Ctrl+V";
    }
    return "";
}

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
    // The 단가 cell of the first line current, the keys in the grid as after a click on it.
    static void toPriceCell(TfrmJON01* window) {
        QTableWidget* goods = grid(window);
        QApplication::setActiveWindow(window->window());
        goods->setFocus();
        goods->setCurrentCell(0, kGoodsUnitPrice);
        QCoreApplication::processEvents();
    }
    // The widget that has the keys: the grid, or the editor it opened in the cell.
    static QWidget* keys() { return QApplication::focusWidget(); }

    static void enter(Entry entry, const QString& digits) {
        switch (entry) {
        case Entry::Keys:
            for (const QChar digit : digits)
                QTest::keyClick(keys(), digit.toLatin1());
            break;
        case Entry::InputMethod:
            // Each digit committed to whatever has the keys: first the grid, which opens the
            // cell's editor with it, then that editor.
            for (const QChar digit : digits) {
                QInputMethodEvent commit;
                commit.setCommitString(QString(digit));
                QApplication::sendEvent(qApp->focusObject(), &commit);
            }
            break;
        case Entry::Paste:
            QApplication::clipboard()->setText(digits);
            QTest::keyClick(keys(), Qt::Key_F2); // Ctrl+V is no key that opens a cell
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(keys()->parentWidget()))
                spin->selectAll();
            else if (auto* edit = qobject_cast<QLineEdit*>(keys()))
                edit->selectAll();
            QTest::keyClick(keys(), Qt::Key_V, Qt::ControlModifier);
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
        }
        QCoreApplication::processEvents();
    }
};

TEST_F(GoodsPriceCellDemo, APriceTypedIntoTheUnitPriceCellIsTheOneTotalledShownAndStored) {
    // The order the form must store: the same ring and goods with the price put into the line.
    TfrmJON01* window = ringWithGoods();
    ASSERT_TRUE(window) << boxes.shownText().toStdString();
    const double listed = grid(window)->item(0, kGoodsUnitPrice)->data(Qt::EditRole).toDouble();
    const double price = listed == 4500 ? 5500 : 4500;
    const double quantity = grid(window)->item(0, kGoodsQuantity)->data(Qt::EditRole).toDouble();
    ASSERT_GT(quantity, 0);
    grid(window)->item(0, kGoodsUnitPrice)->setData(Qt::EditRole, price);
    window->pnlGoods->proc_GoodsTotal();
    const QStringList leftOut = kOwnColumns + QStringList{"cust_count"};
    const StoredOrder expected = saveNew(window, kVkF9, leftOut);
    ASSERT_FALSE(expected.isEmpty()) << boxes.shownText().toStdString();
    ASSERT_EQ(expected.value("goods0.unit_price").toDouble(), price);
    ASSERT_EQ(expected.value("order.goods_amt").toDouble(), price * quantity);

    const struct {
        Entry entry;
        Leaving leaving;
    } cases[] = {
        {Entry::Keys, Leaving::EnterReleasedFirst},          {Entry::Keys, Leaving::EnterReleasedAfter},
        {Entry::Keys, Leaving::Tab},                         {Entry::Keys, Leaving::ClickOnAnotherCell},
        {Entry::Keys, Leaving::ClickIntoAnotherField},       {Entry::InputMethod, Leaving::EnterReleasedFirst},
        {Entry::InputMethod, Leaving::ClickIntoAnotherField}, {Entry::Paste, Leaving::EnterReleasedFirst},
        {Entry::Paste, Leaving::Tab},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.entry)) + ", left by " + nameOf(c.leaving));
        window = ringWithGoods();
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        toPriceCell(window);
        enter(c.entry, QString::number(qint64(price)));
        QWidget* editor = keys();
        ASSERT_TRUE(editor && grid(window)->viewport()->isAncestorOf(editor)) << "the cell's editor has the keys";
        leave(window, c.leaving);
        // Tab opens the next cell, 갯수; every other way closes the editor.
        const QWidget* now = keys();
        ASSERT_TRUE(now && !editor->isVisible() &&
                    (!grid(window)->viewport()->isAncestorOf(now) || c.leaving == Leaving::Tab))
            << "the 단가 cell's editor is still open";
        if (c.leaving == Leaving::Tab)
            EXPECT_EQ(grid(window)->currentColumn(), kGoodsQuantity) << "Tab goes on to 갯수";
        const QStringList lines = shownGoodsLines(window);
        EXPECT_EQ(lines.value(0).toStdString(), QStringLiteral("%1 %2x%3 @%4")
                                                    .arg(grid(window)->item(0, kGoodsName)->text())
                                                    .arg(price)
                                                    .arg(quantity)
                                                    .arg(kStore)
                                                    .toStdString());
        EXPECT_EQ(window->Panel16->curRate->value(), price * quantity) << "상품가 beside the line shown";
        const StoredOrder stored = saveNew(window, kVkF9, leftOut);
        ASSERT_FALSE(stored.isEmpty()) << boxes.shownText().toStdString();
        EXPECT_EQ(storedDifferences(expected, stored).toStdString(), "");
    }
}

} // namespace
