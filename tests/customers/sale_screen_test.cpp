// The store sale screen offscreen: its basket, held baskets, favourites, customer panel and
// code panel, the cash-receipt keypad and the card dialog, and the drawer buttons through a
// counting drawer and through the real drawer on the receipt printer's pseudo-terminal.
#include "core/session/hosts.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/text/codepage.h"
#include "core/ui/cash_drawer_host.h"
#include "customers/tfrm_sel01.h"
#include "customers/tfrm_sel07.h"
#include "customers/tfrm_sel08.h"
#include "customers/tfrm_sel09.h"
#include "demo/printer_sim/printer_simulator.h"
#include "devices/barcode_scanners.h"
#include "devices/receipt_printer.h"
#include "tests/support/box_responder.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A basket line as the texts of its cells, so a price may be written with or without a grouping
// comma and the screen has to read both.
struct Line {
    const char* name;
    const char* price;
    const char* quantity;
    const char* barcode;
    const char* taxKind;
};

// Lines enter the basket nowhere on the screen, so the tests put them into its grid.
void fillBasket(TfrmSel01& screen, const QList<Line>& lines) {
    QTableWidget* grid = screen.cxSelGoods;
    for (const Line& l : lines) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        // The cells follow the grid's own column order, not that of Line. The amount is left empty
        // on purpose: where a test finds amounts, the screen has computed them.
        const QStringList cells{QString::number(row + 1),       QString::fromUtf8(l.name),
                                QString::fromLatin1(l.price),   QString::fromLatin1(l.quantity),
                                QString(),                      QString::fromLatin1(l.barcode),
                                QString::fromLatin1(l.taxKind), QStringLiteral("0")};
        for (int column = 0; column < cells.size(); ++column)
            grid->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
}

// Reads a column from top to bottom. Each row must already have an item in that column, since
// item() returns null for a cell that was never set.
QStringList column(const QTableWidget* grid, int c) {
    QStringList values;
    for (int row = 0; row < grid->rowCount(); ++row)
        values.append(grid->item(row, c)->text());
    return values;
}

// Runs the check on the modal dialog the action opens, then closes the dialog.
template <class Dialog>
void onModal(const std::function<void()>& action, const std::function<void(Dialog*)>& check) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A fatal failure in a lambda leaves just the lambda. The flag then stays false, and the
        // expectation after the action fails as well.
        ASSERT_NE(dialog, nullptr);
        seen = true;
        check(dialog);
        dialog->close();
    });
    action();
    EXPECT_TRUE(seen);
}

// One line of each tax kind the tests use: 3 x 1,200 taxed, 1500 tax-free and 2 x 50 of kind 3,
// which enters neither sum. Together they come to 5,200, the goods price typed by hand in several
// tests.
const Line kRamen{"신라면", "1,200", "3", "8801043", "1"};
const Line kMilk{"우유", "1500", "1", "8801115", "2"};
const Line kBag{"봉투", "50", "2", "20", "3"};

// Takes the place of the real drawer. It counts the openings and notes whether the cash dialog was
// already visible at the moment of the call, which proves the order of the two steps.
class CountingDrawer : public CashDrawerHost {
public:
    void proc_SafeCash_Open() override {
        ++calls;
        // Overwritten on every call, so it speaks of the latest opening. Without a screen it is
        // false.
        cashDialogShownAtCall = screen && screen->cashDialog()->isVisible();
    }
    TfrmSel01* screen = nullptr;
    int calls = 0;
    bool cashDialogShownAtCall = false;
};

// The order of the members matters: the screen comes last, so it is built after the drawer is
// registered and destroyed before the registration and the drawer go.
class SaleScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.show();
        QApplication::setActiveWindow(&screen);
        // Keyboard focus needs an active window, and many tests check where the focus lands. A
        // failure here is fatal, so the test body is not run on an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        drawer.screen = &screen;
    }

    BoxResponder boxes;
    CountingDrawer drawer;
    HostRegistration<CashDrawerHost> registered{&drawer};
    TfrmSel01 screen;
};

// A new sale shows the goods list without its three internal columns, and the customer panel is
// set for a new customer: the button reads 저장 and there is nothing to delete.
TEST_F(SaleScreenTest, CreationLeavesAnEmptySaleOnTheFirstPage) {
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("상품판매"));
    EXPECT_EQ(screen.cxSelGoods->rowCount(), 0);
    for (int c : {TfrmSel01::kBarcode, TfrmSel01::kTaxKind, TfrmSel01::kPurchasePrice})
        EXPECT_TRUE(screen.cxSelGoods->isColumnHidden(c));
    EXPECT_EQ(screen.cboGoodsKey->currentText(), QStringLiteral("상품명"));
    EXPECT_EQ(screen.cboCustKey->currentText(), QStringLiteral("연락처"));
    EXPECT_EQ(screen.cxPageControl1->currentIndex(), 0);
    EXPECT_FALSE(screen.pnl_CodeSeqrch->isVisible());
    // Centred on the form as created; the layout may widen the window by a few pixels after.
    EXPECT_LE((screen.pnl_CodeSeqrch->geometry().center() - screen.rect().center()).manhattanLength(), 4);
    EXPECT_EQ(screen.btnCustModify->text(), QStringLiteral("저장"));
    EXPECT_FALSE(screen.btnCustDelete->isEnabled());
    ASSERT_NE(screen.cashDialog(), nullptr);
    // As a child of the screen the cash dialog is made once and freed with it; the drawer buttons
    // show and hide this same dialog.
    EXPECT_EQ(screen.cashDialog()->parent(), &screen);
    EXPECT_FALSE(screen.cashDialog()->isVisible());
}

// Minus works on the current line and then fills the amounts of all lines and the goods price.
// Taking one 신라면 off gives 2 x 1200 + 1500 + 100 = 4,000; removing 우유 instead gives 3600 + 100 =
// 3,700.
TEST_F(SaleScreenTest, MinusTakesOneOffOrRemovesTheLineAndRecomputes) {
    const Line ramenOne{"신라면", "1200", "1", "8801043", "1"};
    struct Case {
        const char* name;
        Line first;
        int row;
        QStringList quantities;
        QStringList amounts;
        const char* goodsPrice;
    };
    const Case cases[] = {
        {"quantity 3 leaves 2", kRamen, 0, {"2", "1", "2"}, {"2,400", "1,500", "100"}, "4,000"},
        {"quantity 1 removes the line", kRamen, 1, {"3", "2"}, {"3,600", "100"}, "3,700"},
        {"the first line removed", ramenOne, 0, {"1", "2"}, {"1,500", "100"}, "1,600"},
    };
    for (const Case& c : cases) {
        // fillBasket appends, so what the case before left must be emptied first.
        screen.proc_SaleReset();
        fillBasket(screen, {c.first, kMilk, kBag});
        screen.cxSelGoods->setCurrentCell(c.row, TfrmSel01::kName);
        QTest::mouseClick(screen.btnMinus, Qt::LeftButton);
        EXPECT_EQ(column(screen.cxSelGoods, TfrmSel01::kQuantity), c.quantities) << c.name;
        EXPECT_EQ(column(screen.cxSelGoods, TfrmSel01::kAmount), c.amounts) << c.name;
        EXPECT_EQ(screen.edtGoodsPrice->text(), QString::fromLatin1(c.goodsPrice)) << c.name;
        EXPECT_EQ(screen.cxSelGoods->currentRow(), 0) << c.name << ": the line before, or the first";
    }
    // Line 3 of quantity 1 removed: the focus goes to line 2.
    screen.proc_SaleReset();
    fillBasket(screen, {kRamen, kMilk, {"껌", "500", "1", "30", "1"}});
    screen.cxSelGoods->setCurrentCell(2, TfrmSel01::kName);
    screen.btnMinusClick();
    EXPECT_EQ(screen.cxSelGoods->rowCount(), 2);
    EXPECT_EQ(screen.cxSelGoods->currentRow(), 1);
}

// Removing the last line ends the sale, whether by minus or by 선택삭제: the amount boxes are emptied
// and the cash button works again.
TEST_F(SaleScreenTest, AnEmptiedBasketResetsTheSale) {
    fillBasket(screen, {{"껌", "500", "1", "30", "1"}});
    screen.edtReceived->setText(QStringLiteral("1,000"));
    // Disabled by hand, so that finding it enabled afterwards can come from nothing but the reset.
    screen.btnCash->setEnabled(false);
    screen.cxSelGoods->setCurrentCell(0, 0);
    screen.btnMinusClick();
    EXPECT_EQ(screen.cxSelGoods->rowCount(), 0);
    EXPECT_TRUE(screen.edtGoodsPrice->text().isEmpty());
    EXPECT_TRUE(screen.edtReceived->text().isEmpty());
    EXPECT_TRUE(screen.btnCash->isEnabled());

    fillBasket(screen, {kMilk});
    screen.edtReceived->setText(QStringLiteral("1,000"));
    screen.cxSelGoods->setCurrentCell(0, 0);
    QTest::mouseClick(screen.btnSelDelete, Qt::LeftButton);
    EXPECT_TRUE(screen.edtReceived->text().isEmpty());
}

// There are three ways to take a line out, with different effects: minus recomputes the price, a
// double click renumbers the lines, and 선택삭제 does neither while lines remain.
TEST_F(SaleScreenTest, DoubleClickRemovesAndRenumbersWithoutRecomputing) {
    fillBasket(screen, {kRamen, kMilk, kBag});
    screen.edtGoodsPrice->setText(QStringLiteral("5,200"));
    QTableWidget* grid = screen.cxSelGoods;
    // visualRect gives viewport coordinates, so the events go to the viewport and not to the grid.
    // The single click comes first, as it does with a real mouse.
    const auto doubleClick = [grid](int row, int c) {
        const QRect cell = grid->visualRect(grid->model()->index(row, c));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // With 신라면 gone the two other lines are numbered 1 and 2, yet the price stays at 5,200: it
    // changes at the next recomputation, not here.
    doubleClick(0, TfrmSel01::kName);
    EXPECT_EQ(column(grid, TfrmSel01::kNo), (QStringList{"1", "2"}));
    EXPECT_EQ(column(grid, TfrmSel01::kName), (QStringList{"우유", "봉투"}));
    EXPECT_EQ(screen.edtGoodsPrice->text(), QStringLiteral("5,200"));
    // The quantity column is the exception, because a double click there is meant to open the cell
    // for typing.
    screen.cxSelGoodsDblClick(1, TfrmSel01::kQuantity);
    EXPECT_EQ(grid->rowCount(), 2) << "the count is typed, not removed";

    // 선택삭제 keeps the numbers as they were.
    grid->setCurrentCell(0, TfrmSel01::kName);
    // Removes 우유, number 1 since the renumbering. 봉투 keeps its number 2 although it is now the
    // first line.
    screen.btnSelDeleteClick();
    EXPECT_EQ(column(grid, TfrmSel01::kNo), (QStringList{"2"}));
    EXPECT_EQ(screen.edtGoodsPrice->text(), QStringLiteral("5,200"));
}

// Holding turns the basket into one text and empties the grid, but leaves the amount boxes as they
// are. The eleventh attempt must change nothing: one message, the line still in the basket, ten
// texts held.
TEST_F(SaleScreenTest, TenBasketsAreHeldAndTheEleventhIsRefused) {
    for (int n = 0; n < 10; ++n) {
        fillBasket(screen, {kRamen, kMilk});
        // Typed by hand, since filling the grid computes nothing. The held text takes its total
        // from here: 3600 + 1500.
        screen.edtGoodsPrice->setText(QStringLiteral("5,100"));
        QTest::mouseClick(screen.btnHold, Qt::LeftButton);
        ASSERT_EQ(screen.cxSelGoods->rowCount(), 0);
    }
    EXPECT_EQ(screen.heldBaskets().size(), 10);
    // The literal is split after each \x03 because a hex escape takes in all hex digits that
    // follow; unsplit, the barcode's digits would become part of the character.
    EXPECT_EQ(screen.heldBaskets().first(), QStringLiteral("신라면 외 1개;5100원\x03" "8801043;3\x03" "8801115;1"));
    EXPECT_EQ(screen.edtGoodsPrice->text(), QStringLiteral("5,100")) << "holding keeps the amounts";
    EXPECT_TRUE(boxes.shown().isEmpty());

    fillBasket(screen, {kBag});
    screen.btnHoldClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("보류할수 있는 갯수를 초과하였습니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_EQ(screen.cxSelGoods->rowCount(), 1);
    EXPECT_EQ(screen.heldBaskets().size(), 10);
}

// One sale goes through the boxes in turn, each step building on the amounts left by the one
// before. Enter settles the change, focus alone can empty or cut a box, and Enter in the goods
// price puts the rest into the discount.
TEST_F(SaleScreenTest, EnterInTheAmountBoxesAndTheMileageLimit) {
    fillBasket(screen, {kRamen, kMilk});
    screen.edtGoodsPrice->setText(QStringLiteral("5,100"));
    screen.edtReceived->setFocus();
    QTest::keyClicks(screen.edtReceived, QStringLiteral("10000"));
    QTest::keyClick(screen.edtReceived, Qt::Key_Return);
    // 10000 - 5100, with the empty boxes counted as 0; Enter also writes that 0 into mileage and
    // card and moves on to the cash button.
    EXPECT_EQ(screen.edtChange->text(), QStringLiteral("4,900"));
    EXPECT_EQ(screen.edtMileage->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.edtCard->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.focusWidget(), screen.btnCash);

    screen.edtDiscount->setFocus();
    EXPECT_TRUE(screen.edtChange->text().isEmpty()) << "entering the discount empties the change";

    // With no customer shown, mileage is cut to 0 when the box is left.
    screen.edtMileage->setFocus();
    screen.edtMileage->setText(QStringLiteral("5000"));
    // Moving the focus away is what applies the limit; setting the text above does not.
    screen.edtCard->setFocus();
    EXPECT_EQ(screen.edtMileage->text(), QStringLiteral("0"));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("고객마일리지보다 더 많은 마일리지는 사용할수 없습니다.")));

    screen.edtGoodsPrice->setFocus();
    QTest::keyClick(screen.edtGoodsPrice, Qt::Key_Return);
    // 5100 - 10000 received, with mileage and card at 0. The overpaid 4,900 becomes a negative
    // discount and the change goes to 0.
    EXPECT_EQ(screen.edtDiscount->text(), QStringLiteral("-4,900"));
    EXPECT_EQ(screen.edtChange->text(), QStringLiteral("0"));
}

// A click copies the row into the panel and turns it from entering a customer to changing one: the
// button reads 수정 and deleting is allowed. The reset undoes both.
TEST_F(SaleScreenTest, AClickedCustomerFillsThePanelAndResetEmptiesIt) {
    QTableWidget* list = screen.cxCustomer;
    list->setRowCount(1);
    // In column order: number, telephone as shown, name, mileage, customer code, telephones as
    // bare digits joined by a comma, grade, address.
    const QStringList row{"1", "010-1234-5678", "김하늘", "3000", "17", "01012345678,0212345678", "2", "서울 강남구"};
    for (int c = 0; c < row.size(); ++c)
        list->setItem(0, c, new QTableWidgetItem(row.at(c)));
    // Filled so that the reset has a search text to clear.
    screen.edtCustKey->setText(QStringLiteral("0101234"));
    screen.cxCustomerClick(0);
    EXPECT_EQ(screen.edtCustCode->text(), QStringLiteral("17"));
    // Comes from the column of bare digits, one number to a line with hyphens put in. The split
    // depends on the prefix: 3-4-4 digits after 010, but 2-4-4 for a number that begins with 02.
    EXPECT_EQ(screen.memCustTel->toPlainText(), QStringLiteral("010-1234-5678\n02-1234-5678"));
    EXPECT_EQ(screen.edtCustName->text(), QStringLiteral("김하늘"));
    EXPECT_EQ(screen.cboCustGrade->currentText(), QStringLiteral("최우수"));
    EXPECT_EQ(screen.edtCustMileage->text(), QStringLiteral("3000"));
    EXPECT_EQ(screen.edtCustAddr->text(), QStringLiteral("서울 강남구"));
    EXPECT_EQ(screen.btnCustModify->text(), QStringLiteral("수정"));
    EXPECT_TRUE(screen.btnCustDelete->isEnabled());

    QTest::mouseClick(screen.btnCustReset, Qt::LeftButton);
    for (QLineEdit* box : {screen.edtCustCode, screen.edtCustKey, screen.edtCustName, screen.edtCustAddr})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(screen.memCustTel->toPlainText().isEmpty());
    EXPECT_EQ(screen.cboCustGrade->currentText(), QStringLiteral("일반"));
    EXPECT_EQ(screen.edtCustMileage->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.btnCustModify->text(), QStringLiteral("저장"));
    EXPECT_FALSE(screen.btnCustDelete->isEnabled());
}

// Row and list entry belong together by position. The grid holds just numbers and names, so the
// prices in the written file must come from the list, whose second entry has to go along with the
// second row.
TEST_F(SaleScreenTest, DeletingAFavouriteRewritesItsFile) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The path must end in a slash, because the file name is appended to it directly.
    g_DatabasePath = home.path() + QLatin1Char('/');
    g_FavoriteList = QStringList{QStringLiteral("신라면;1200"), QStringLiteral("우유;1500"), QStringLiteral("봉투;50")};
    QTableWidget* favourites = screen.cxFavorite;
    favourites->setRowCount(3);
    const char* names[] = {"신라면", "우유", "봉투"};
    for (int r = 0; r < 3; ++r) {
        favourites->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        favourites->setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(names[r])));
    }
    favourites->setCurrentCell(1, 1);

    // The answer is given by position: 1 is Cancel here and 0, further down, agrees to the
    // deletion. It has to be set before the click, since the question is answered while the click
    // is handled.
    boxes.setNextAnswer(1);
    screen.btnFavDeleteClick();
    EXPECT_EQ(favourites->rowCount(), 3) << "Cancel keeps the favourite";
    EXPECT_FALSE(QFile::exists(g_DatabasePath + QStringLiteral("Favorit.dt")));

    boxes.setNextAnswer(0);
    QTest::mouseClick(screen.btnFavDelete, Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().last().message, QStringLiteral("우유 상품을 삭제하시겠습니까?"));
    EXPECT_EQ(boxes.shown().last().kind, QStringLiteral("Q"));
    EXPECT_EQ(column(favourites, 1), (QStringList{"신라면", "봉투"}));
    QFile file(g_DatabasePath + QStringLiteral("Favorit.dt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is in code page 949, with CR LF after each entry, the last included. Reading it as
    // UTF-8 would garble the names.
    EXPECT_EQ(file.readAll(), cp949::encode(QStringLiteral("신라면;1200\r\n봉투;50\r\n")));
}

// Three buttons share one panel, so opening it has to replace title, caption and the code left
// from the last use, and put the focus in the box. Enter in the box closes it again.
TEST_F(SaleScreenTest, TheCodePanelTitlesItselfShowsInFrontAndMovesByItsTitle) {
    struct Case {
        QPushButton* button;
        const char* title;
        const char* caption;
    };
    const Case cases[] = {{screen.btnSaleCancel, "판매취소", "주문번호"},
                          {screen.btnCustLookup, "고객조회", "연락처"},
                          {screen.btnBarcodeInput, "직접바코드입력", "바코드"}};
    for (const Case& c : cases) {
        screen.edtCode->setText(QStringLiteral("old"));
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_TRUE(screen.pnl_CodeSeqrch->isVisible());
        EXPECT_EQ(screen.lblCodeTitle->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(screen.lblCodeCaption->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(screen.edtCode->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), screen.edtCode);
        QTest::keyClick(screen.edtCode, Qt::Key_Return);
        EXPECT_FALSE(screen.pnl_CodeSeqrch->isVisible());
    }
    screen.showCodePanel(QStringLiteral("고객조회"), QStringLiteral("연락처"));
    const QPoint before = screen.pnl_CodeSeqrch->pos();
    QTest::mousePress(screen.lblCodeTitle, Qt::LeftButton, {}, QPoint(10, 10));
    // A move with the button held is described by two values: no button caused this event, but the
    // left one is among those down. Without the second it would look like plain hovering, not a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), screen.lblCodeTitle->mapToGlobal(QPointF(40, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen.lblCodeTitle, &move);
    QTest::mouseRelease(screen.lblCodeTitle, Qt::LeftButton, {}, QPoint(40, 30));
    // The panel moves by the distance between press and pointer inside the title: (40, 30) less
    // (10, 10) is (30, 20).
    EXPECT_EQ(screen.pnl_CodeSeqrch->pos(), before + QPoint(30, 20));
    QTest::mouseClick(screen.btnCodeCancel, Qt::LeftButton);
    EXPECT_FALSE(screen.pnl_CodeSeqrch->isVisible());
}

// The taxed 3 x 1,200 = 3,600 splits into 360 VAT and 3,240 goods, and 우유 is the tax-free 1,500.
// The total is 3600 + 1500 less the 1,000 received; 봉투 is in none of these.
TEST_F(SaleScreenTest, CashOpensANewKeypadWithTheReceiptAmounts) {
    screen.btnCashClick();   // an empty basket opens nothing
    fillBasket(screen, {kRamen, kMilk, kBag});
    screen.edtReceived->setText(QStringLiteral("1,000"));
    // Becomes null by itself when the dialog is destroyed, so it can be asked afterwards without
    // touching freed memory.
    QPointer<TfrmSEL08> opened;
    onModal<TfrmSEL08>([&] { QTest::mouseClick(screen.btnCash, Qt::LeftButton); },
                       [&](TfrmSEL08* keypad) {
                           opened = keypad;
                           EXPECT_EQ(keypad->parent(), &screen);
                           EXPECT_EQ(keypad->edtTaxedGoods->text(), QStringLiteral("3,240"));
                           EXPECT_EQ(keypad->edtVat->text(), QStringLiteral("360"));
                           EXPECT_EQ(keypad->edtTaxFree->text(), QStringLiteral("1,500"));
                           EXPECT_EQ(keypad->edtTotal->text(), QStringLiteral("4,100"));
                           EXPECT_TRUE(keypad->edtNumber->text().isEmpty());
                           EXPECT_EQ(keypad->btnDeduction->text(), QStringLiteral("소득공제"));
                           EXPECT_TRUE(keypad->rdoPerson->isChecked());
                       });
    // Deferred deletions wait for the event loop, which is not running between these lines, so
    // they are carried out here before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull()) << "a closed keypad is freed";
}

// The number box is fed by keys, by pasting and by typing, and the same rule holds for the last
// two: digits stay and the rest is dropped.
TEST(CashReceiptKeypad, KeysAppendClearEmptiesAndOnlyDigitsStay) {
    TfrmSEL08 keypad;
    keypad.show();
    // The 00 key adds two digits at once, so four clicks give the five digits 01009.
    for (QPushButton* key : {keypad.btnKey0, keypad.btnKey1, keypad.btnKey00, keypad.btnKey9})
        QTest::mouseClick(key, Qt::LeftButton);
    EXPECT_EQ(keypad.edtNumber->text(), QStringLiteral("01009"));
    QTest::mouseClick(keypad.btnClear, Qt::LeftButton);
    EXPECT_TRUE(keypad.edtNumber->text().isEmpty());

    QApplication::clipboard()->setText(QStringLiteral("010-12ab 34"));
    keypad.edtNumber->setFocus();
    keypad.edtNumber->paste();
    // The paste is filtered, not refused: 010-12ab 34 leaves 0101234, and typing then goes on
    // behind it.
    EXPECT_EQ(keypad.edtNumber->text(), QStringLiteral("0101234"));
    QTest::keyClicks(keypad.edtNumber, QStringLiteral("5-x6"));
    EXPECT_EQ(keypad.edtNumber->text(), QStringLiteral("010123456"));

    // Status, choice of person or business and number are all moved off their starting state, so
    // the reset has something to undo in each.
    keypad.lblStatus->setText(QStringLiteral("처리중"));
    keypad.lblStatus->show();
    keypad.rdoBusiness->setChecked(true);
    keypad.proc_ReceiptReset();
    EXPECT_TRUE(keypad.rdoPerson->isChecked());
    EXPECT_TRUE(keypad.edtNumber->text().isEmpty());
    EXPECT_TRUE(keypad.lblStatus->text().isEmpty());
    EXPECT_FALSE(keypad.lblStatus->isVisible());
}

// The same three rules as for the amounts alone, now through the boxes: a card amount first, then
// the change negated if a discount is set, else 5200 - 1000 = 4,200. The typed 30000 gets its
// comma in the dialog.
TEST_F(SaleScreenTest, CardShowsThePaymentAmount) {
    struct Case {
        const char* name;
        const char* received;
        const char* discount;
        const char* change;
        const char* card;
        const char* payment;
    };
    const Case cases[] = {
        {"a card amount of 30000", "1,000", "500", "-2,000", "30000", "30,000"},
        {"a discount: the change negated", "1,000", "500", "-2,000", "", "2,000"},
        {"neither: what is still open", "1,000", "", "", "", "4,200"},
    };
    fillBasket(screen, {kRamen, kMilk, kBag});
    for (const Case& c : cases) {
        screen.edtGoodsPrice->setText(QStringLiteral("5,200"));
        screen.edtReceived->setText(QString::fromLatin1(c.received));
        screen.edtDiscount->setText(QString::fromLatin1(c.discount));
        screen.edtChange->setText(QString::fromLatin1(c.change));
        screen.edtCard->setText(QString::fromLatin1(c.card));
        // Emptied for each case, because opening the dialog writes 0 into it, and that is checked
        // afterwards.
        screen.edtMileage->clear();
        onModal<TfrmSEL09>([&] { screen.btnCardClick(); },
                           [&](TfrmSEL09* card) {
                               EXPECT_EQ(card->edtPayAmount->text(), QString::fromLatin1(c.payment)) << c.name;
                               EXPECT_EQ(card->btnCardPay->text(), QStringLiteral("카드결재"));
                               EXPECT_EQ(card->cboInstall->currentText(), QStringLiteral("일시불"));
                           });
        EXPECT_EQ(screen.edtMileage->text(), QStringLiteral("0")) << c.name;
    }
}

// While no approval has come, a tick counts up and starts the single-shot timer again. The
// eleventh gives up instead: the timer stops, the count goes back to 0 for the next attempt and
// the status asks for a new signature.
TEST(CardDialog, ElevenTicksWithoutApprovalAskForTheSignatureAgain) {
    TfrmSEL09 card;
    for (int i = 0; i < card.cboInstall->count(); ++i)
        EXPECT_NE(card.cboInstall->itemText(i), QStringLiteral("9개월"));
    EXPECT_EQ(card.cboInstall->count(), 11);
    QTest::mouseClick(card.btnCardPay, Qt::LeftButton);
    EXPECT_TRUE(card.tmrSign.isActive());
    EXPECT_EQ(card.tmrSign.interval(), 100);
    EXPECT_TRUE(card.tmrSign.isSingleShot());
    card.edtApproval->setText(QString());
    for (int tick = 1; tick <= 10; ++tick) {
        // The handler is called directly, so the test counts ticks exactly and does not wait ten
        // times 100 ms.
        card.tmrSignTimer();
        EXPECT_TRUE(card.tmrSign.isActive()) << tick;
        EXPECT_EQ(card.signTicks(), tick);
    }
    EXPECT_TRUE(card.lblStatus->text().isEmpty());
    card.tmrSignTimer();
    EXPECT_FALSE(card.tmrSign.isActive());
    EXPECT_EQ(card.signTicks(), 0);
    EXPECT_EQ(card.lblStatus->text(), QStringLiteral("다시 서명해 주세요"));
    // The dialog itself is never shown, so isVisible() would be false in any case. isVisibleTo
    // asks whether the label would show along with the dialog, and it would not, though its text
    // is set.
    EXPECT_FALSE(card.lblStatus->isVisibleTo(&card));
    EXPECT_TRUE(card.edtApproval->text().isEmpty());
}

// The tick looks at the approval box first: after four empty ticks a filled box ends the waiting
// at the fifth, with no status text and with the number left as it came.
TEST(CardDialog, AnApprovalStopsTheTicksAndCountsBackToZero) {
    TfrmSEL09 card;
    card.tmrSign.start();
    for (int tick = 0; tick < 4; ++tick)
        card.tmrSignTimer();
    ASSERT_EQ(card.signTicks(), 4);
    card.edtApproval->setText(QStringLiteral("30012345"));
    card.tmrSignTimer();
    EXPECT_FALSE(card.tmrSign.isActive());
    EXPECT_EQ(card.signTicks(), 0);
    EXPECT_TRUE(card.lblStatus->text().isEmpty());
    EXPECT_EQ(card.edtApproval->text(), QStringLiteral("30012345"));
}

// 교환 has no dialog, so the first click just opens the drawer. The other two buttons open it and
// then show the one cash dialog, set for a deposit or for settling the till.
TEST_F(SaleScreenTest, EachDrawerButtonOpensTheDrawerOnceAndThenDoesItsWork) {
    TfrmSEL07* cash = screen.cashDialog();
    QTest::mouseClick(screen.btnExchange, Qt::LeftButton);
    EXPECT_EQ(drawer.calls, 1);
    EXPECT_FALSE(cash->isVisible());

    QTest::mouseClick(screen.btnInOut, Qt::LeftButton);
    EXPECT_EQ(drawer.calls, 2);
    EXPECT_FALSE(drawer.cashDialogShownAtCall) << "the drawer opens before the dialog shows";
    EXPECT_TRUE(cash->isVisible());
    EXPECT_TRUE(cash->rdoDeposit->isChecked());
    EXPECT_EQ(cash->lblAmount->text(), QStringLiteral("입금액"));
    EXPECT_EQ(cash->edtAmount->text(), QStringLiteral("0"));
    EXPECT_EQ(cash->focusWidget(), cash->edtAmount);

    // Hidden again so that the next check means something: were the dialog still open from the
    // click before, the drawer would see it at its call whatever the order of the steps.
    cash->hide();
    // An old memo must not survive into the settlement, which writes its own text.
    cash->edtMemo->setText(QStringLiteral("old"));
    QTest::mouseClick(screen.btnSettle, Qt::LeftButton);
    EXPECT_EQ(drawer.calls, 3);
    EXPECT_FALSE(drawer.cashDialogShownAtCall);
    EXPECT_TRUE(cash->isVisible());
    EXPECT_TRUE(cash->rdoWithdraw->isChecked());
    EXPECT_EQ(cash->lblAmount->text(), QStringLiteral("출금액"));
    EXPECT_EQ(cash->edtAmount->text(), QStringLiteral("-200,000")) << "an empty balance proposes -200000";
    EXPECT_EQ(cash->edtMemo->text(), QStringLiteral("시제정리[이름]"));
    EXPECT_EQ(cash->focusWidget(), cash->edtMemo);

    QTest::mouseClick(cash->btnClose, Qt::LeftButton);
    EXPECT_FALSE(cash->isVisible());
}

// A total is the row's denomination times its count and follows the text in the open editor. The
// counts belong to one showing of the dialog, so hiding and showing it starts again from 0.
TEST_F(SaleScreenTest, TheCashCountTotalsFollowEveryKeyAndStartAtZero) {
    TfrmSEL07* cash = screen.cashDialog();
    screen.btnInOutClick();
    QTableWidget* grid = cash->cxCashCount;
    ASSERT_EQ(grid->rowCount(), 9);
    EXPECT_EQ(column(grid, 1), (QStringList{"100,000", "50,000", "10,000", "5,000", "1,000", "500", "100", "50", "10"}));
    EXPECT_EQ(column(grid, 2), QStringList(9, QStringLiteral("0")));
    grid->setCurrentCell(1, 2);
    grid->editItem(grid->item(1, 2));
    // The open cell editor is a line edit inside the grid's viewport, not a child of the grid that
    // can be reached by name.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The cell already holds 0; with it selected the typed 3 replaces it, giving 3 x 50,000.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("3"));
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("150,000")) << "the total follows the key, not the commit";
    // A count set from code goes the same way as a typed one: 4 x 10,000.
    grid->item(2, 2)->setText(QStringLiteral("4"));
    EXPECT_EQ(grid->item(2, 3)->text(), QStringLiteral("40,000"));

    cash->hide();
    cash->show();
    EXPECT_EQ(column(grid, 2), QStringList(9, QStringLiteral("0")));
    EXPECT_EQ(column(grid, 3), QStringList(9, QStringLiteral("0")));
}

// The cash dialog's amount and counts take what the other amount boxes take: whole won and
// counts, typed as digits.
TEST_F(SaleScreenTest, TheCashDialogTakesWholeWonAndCountsOnly) {
    TfrmSEL07* cash = screen.cashDialog();
    screen.btnInOutClick();
    const struct {
        const char* typed;
        const char* kept;
    } amounts[] = {{"12abc", "12"}, {"-5000", "5000"}, {"12345678901234567890", "1234567890"}, {"1,500.5", "1,5005"}};
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.typed);
        // Just the typing is limited. The settle button still puts its -200,000 into this same
        // box.
        cash->edtAmount->clear();
        QTest::keyClicks(cash->edtAmount, QString::fromLatin1(a.typed));
        EXPECT_EQ(cash->edtAmount->text(), QString::fromLatin1(a.kept));
    }
    // The sale's own amount boxes stop at the same length.
    screen.edtReceived->clear();
    QTest::keyClicks(screen.edtReceived, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(screen.edtReceived->text(), QStringLiteral("1234567890"));

    QTableWidget* grid = cash->cxCashCount;
    grid->setCurrentCell(3, 2);
    grid->editItem(grid->item(3, 2));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // The minus and the x are dropped in the count as well, leaving 2 x 5,000.
    QTest::keyClicks(editor, QStringLiteral("-2x"));
    EXPECT_EQ(editor->text(), QStringLiteral("2"));
    EXPECT_EQ(grid->item(3, 3)->text(), QStringLiteral("10,000"));
}

// The scan routing keeps the screen among the main window's MDI children: made once, in
// front on a scan, and made anew after it was closed.
TEST(SaleScreenChild, AScanBringsTheScreenForwardAndAClosedOneIsMadeAgain) {
    QWidget main;
    auto* mdi = new QMdiArea(&main);
    main.resize(1200, 800);
    mdi->resize(1200, 800);
    main.show();
    BarcodeScanners scanners(mdi, &main);
    // A second child gives the screen something to be in front of.
    auto* other = new QWidget;
    mdi->setActiveSubWindow(mdi->addSubWindow(other));
    other->show();

    scanners.proc_BarcodeInput(QStringLiteral("8801043"));
    QPointer<TfrmSel01> first = frmSel01;
    ASSERT_FALSE(first.isNull());
    ASSERT_NE(mdi->activeSubWindow(), nullptr);
    EXPECT_EQ(mdi->activeSubWindow()->widget(), first.data());
    const int children = int(mdi->subWindowList().size());

    // Puts the other window in front, since the list is in order of creation. The second scan then
    // really has to bring the screen forward, and the count of children shows that none was added.
    mdi->setActiveSubWindow(mdi->subWindowList().first());
    scanners.proc_BarcodeInput(QStringLiteral("8801043"));
    EXPECT_EQ(frmSel01.data(), first.data()) << "one screen at a time";
    EXPECT_EQ(mdi->activeSubWindow()->widget(), first.data());
    EXPECT_EQ(mdi->subWindowList().size(), children);

    QPointer<TfrmSEL07> cash = first->cashDialog();
    cash->show();
    mdi->activeSubWindow()->close();
    // The pointer is tested first because the dialog may already be gone with the screen; either
    // outcome is right.
    EXPECT_FALSE(cash && cash->isVisible()) << "the cash dialog closes with the screen";
    // Runs the deferred deletion of the closed screen. The cash dialog is its child and is
    // destroyed with it, which is why both pointers are null below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "closing discards the screen";
    EXPECT_TRUE(cash.isNull());
    scanners.proc_BarcodeInput(QStringLiteral("8801043"));
    ASSERT_FALSE(frmSel01.isNull());
    EXPECT_EQ(mdi->activeSubWindow()->widget(), frmSel01.data());
}

// A whole sale on the screen, with the real drawer pulsing on the receipt printer's line.
TEST(SaleWalk, ASaleFromBasketToCashCountWithTheRealDrawer) {
    escpos::PrinterSimulator printer;
    ASSERT_TRUE(printer.isReady());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Replaces the pause between writes with nothing, so the test does not wait. The setting is
    // shared by all printers, hence it is put back at the end.
    ReceiptPrinter::setWritePause([] {});
    IniFile ini(home.filePath(QStringLiteral("env.ini")));
    ini.WriteString(QStringLiteral("Print"), QStringLiteral("Use"), QStringLiteral("y"));
    ini.WriteString(QStringLiteral("Print"), QStringLiteral("Gubun"), QStringLiteral("0"));
    // The simulator's own device path goes in as the printer's name, so the drawer writes to the
    // line that is read back below.
    ini.WriteString(QStringLiteral("Print"), QStringLiteral("Name"), printer.devicePath());
    ini.WriteString(QStringLiteral("Print"), QStringLiteral("BaudRate"), QStringLiteral("1"));
    // Must come before the drawer is used: the printer settings reach it through the global
    // startup settings, not as arguments.
    readStartupSettings(ini, g_StartupSettings);
    ReceiptPrinter drawer;
    HostRegistration<CashDrawerHost> registered{&drawer};
    BoxResponder boxes;
    // The bytes expected from one opening of the drawer. The length is given, so the array does
    // not depend on a terminating zero.
    const QByteArray pulse("\x1b\x70\x30\x31\x31", 5);

    TfrmSel01 screen;
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    fillBasket(screen, {kRamen, {"생수", "1,005", "3", "8809", "1"}, kMilk});
    screen.cxSelGoods->setCurrentCell(0, TfrmSel01::kName);
    screen.btnMinusClick();   // 신라면 3 → 2: goods price 2400 + 3015 + 1500
    EXPECT_EQ(screen.edtGoodsPrice->text(), QStringLiteral("6,915"));

    QTableWidget* customers = screen.cxCustomer;
    customers->setRowCount(1);
    const QStringList row{"1", "010-1234-5678", "김하늘", "1,000", "17", "01012345678", "1", "서울"};
    for (int c = 0; c < row.size(); ++c)
        customers->setItem(0, c, new QTableWidgetItem(row.at(c)));
    screen.cxPageControl1->setCurrentWidget(screen.tabCustomer);
    screen.cxCustomerClick(0);

    screen.edtMileage->setFocus();
    QTest::keyClicks(screen.edtMileage, QStringLiteral("1500"));
    // Tab leaves the box, and leaving it applies the limit: 1500 is cut to the 1,000 in the
    // customer's row, with one message.
    QTest::keyClick(screen.edtMileage, Qt::Key_Tab);
    EXPECT_EQ(screen.edtMileage->text(), QStringLiteral("1,000")) << "cut to the customer's mileage";
    screen.edtReceived->setFocus();
    QTest::keyClicks(screen.edtReceived, QStringLiteral("5000"));
    QTest::keyClick(screen.edtReceived, Qt::Key_Return);
    // 5000 received + 1000 mileage - 6915. A negative change is what the customer still owes, and
    // the receipt total below is the same 915.
    EXPECT_EQ(screen.edtChange->text(), QStringLiteral("-915"));

    onModal<TfrmSEL08>([&] { screen.btnCashClick(); },
                       [&](TfrmSEL08* keypad) {
                           // taxed 5415: VAT 542; tax-free 1500; total 6915 - 5000 - 1000
                           EXPECT_EQ(keypad->edtTaxedGoods->text(), QStringLiteral("4,873"));
                           // A tenth of 5415 is 541.5, and the half won goes up. The goods are the
                           // remainder, 5415 - 542 = 4873, so the two always add up to the taxed
                           // sum.
                           EXPECT_EQ(keypad->edtVat->text(), QStringLiteral("542"));
                           EXPECT_EQ(keypad->edtTaxFree->text(), QStringLiteral("1,500"));
                           EXPECT_EQ(keypad->edtTotal->text(), QStringLiteral("915"));
                           QTest::mouseClick(keypad->btnKey0, Qt::LeftButton);
                           QTest::mouseClick(keypad->btnKey1, Qt::LeftButton);
                           EXPECT_EQ(keypad->edtNumber->text(), QStringLiteral("01"));
                       });

    screen.btnHoldClick();
    ASSERT_EQ(screen.heldBaskets().size(), 1);
    // The total comes from the goods price box without its comma; 외 2개 counts the lines after the
    // first.
    EXPECT_TRUE(screen.heldBaskets().first().startsWith(QStringLiteral("신라면 외 2개;6915원")));
    // Holding has emptied the grid but kept the amounts, so it takes 전체삭제 to clear the boxes for
    // the next sale.
    QTest::mouseClick(screen.btnAllDelete, Qt::LeftButton);
    EXPECT_TRUE(screen.edtGoodsPrice->text().isEmpty());
    EXPECT_TRUE(screen.edtReceived->text().isEmpty());

    QByteArray expected;
    for (QPushButton* button : {screen.btnExchange, screen.btnInOut, screen.btnSettle}) {
        QTest::mouseClick(button, Qt::LeftButton);
        printer.readAvailable();
        expected += pulse;
        // The received bytes are never cleared, so the expected text grows by one pulse per
        // button. A missing or a doubled pulse shows at the button that caused it.
        EXPECT_EQ(printer.received(), expected) << "one pulse for " << button->text().toStdString();
    }
    TfrmSEL07* cash = screen.cashDialog();
    // The settle button was the last one clicked, so its proposal for an empty balance stands in
    // the box.
    EXPECT_EQ(cash->edtAmount->text(), QStringLiteral("-200,000"));
    cash->cxCashCount->item(0, 2)->setText(QStringLiteral("2"));
    EXPECT_EQ(cash->cxCashCount->item(0, 3)->text(), QStringLiteral("200,000"));
    // The one message is that of the mileage limit; nothing else in the whole sale may have asked
    // or told anything.
    EXPECT_TRUE(boxes.shown().size() == 1) << boxes.shownText().toStdString();
    ReceiptPrinter::setWritePause({});
}

} // namespace
