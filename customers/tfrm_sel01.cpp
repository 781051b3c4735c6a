/*
 * Runs a store sale in which the basket grid and the six amount boxes are themselves the data:
 * basketLines and amounts read them when needed, and showAmounts or recomputeBasket write results
 * back. Enter in an amount box goes through eventFilter to amountEnter, which settles the figures
 * and moves focus to the cash button. Cash and card payment open a fresh modal dialog filled from
 * that same state, while the cash-count dialog is built once and reused. proc_SaleReset empties
 * basket and boxes together; baskets put on hold live on as text in holdList_.
 */
#include "customers/tfrm_sel01.h"

#include "core/files/daily_log.h"
#include "core/session/message_box.h"
#include "core/settings/startup_settings.h"
#include "core/text/number_text.h"
#include "core/text/phone_text.h"
#include "core/ui/cash_drawer_host.h"
#include "core/ui/window_place.h"
#include "customers/tfrm_sel07.h"
#include "customers/tfrm_sel08.h"
#include "customers/tfrm_sel09.h"
#include "customers/whole_won_box.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

QPointer<TfrmSel01> frmSel01;

namespace {

// Columns of a grid that nobody types into.
class NoEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return nullptr;
    }
};

// The favourites and the goods lookup show goods with the same columns.
const QStringList kGoodsColumns{QStringLiteral("No"),     QStringLiteral("상품명"),   QStringLiteral("단가"),
                                QStringLiteral("바코드"), QStringLiteral("과세구분"), QStringLiteral("구매가")};
// Columns 0 to 2 stay visible; barcode, tax kind and purchase price from column 3 on are hidden
// but still readable through cellText.
constexpr int kGoodsHiddenFrom = 3;

void setupGrid(QTableWidget* grid, const QStringList& captions, int hiddenFrom) {
    grid->setColumnCount(int(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = hiddenFrom; column < captions.size(); ++column)
        grid->setColumnHidden(column, true);
}

// A cell that was never filled has no item at all, so it reads as empty text.
QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

TfrmSel01::TfrmSel01(QWidget* owner) : QWidget(owner) {
    setupUi(this);
    frmSel01 = this;
    setupGrids();
    cboGoodsKey->setCurrentText(QStringLiteral("상품명"));
    cboCustKey->setCurrentText(QStringLiteral("연락처"));
    btnCustResetClick();
    pnl_CodeSeqrch->hide();
    // Subtracting the panel's own centre turns the screen's centre into a top-left corner: for a
    // 1000 by 600 screen and a 400 by 200 panel, (499, 299) less (199, 99) gives (300, 200).
    pnl_CodeSeqrch->move(rect().center() - pnl_CodeSeqrch->rect().center());
    installWindowDrag(lblCodeTitle, pnl_CodeSeqrch);
    frmSEL07_ = new TfrmSEL07(this);

    // Amounts are typed as whole won; a minus is refused.
    for (QLineEdit* box : {edtGoodsPrice, edtReceived, edtDiscount, edtChange, edtMileage, edtCard}) {
        takeWholeWon(box);
        box->installEventFilter(this);
    }

    connect(btnMinus, &QPushButton::clicked, this, &TfrmSel01::btnMinusClick);
    connect(cxSelGoods, &QTableWidget::cellDoubleClicked, this, &TfrmSel01::cxSelGoodsDblClick);
    connect(btnSelDelete, &QPushButton::clicked, this, &TfrmSel01::btnSelDeleteClick);
    connect(btnAllDelete, &QPushButton::clicked, this, &TfrmSel01::proc_SaleReset);
    connect(btnHold, &QPushButton::clicked, this, &TfrmSel01::btnHoldClick);
    connect(btnCash, &QPushButton::clicked, this, &TfrmSel01::btnCashClick);
    connect(btnCard, &QPushButton::clicked, this, &TfrmSel01::btnCardClick);
    connect(btnExchange, &QPushButton::clicked, this, &TfrmSel01::btnExchangeClick);
    connect(btnInOut, &QPushButton::clicked, this, &TfrmSel01::btnInOutClick);
    connect(btnSettle, &QPushButton::clicked, this, &TfrmSel01::btnSettleClick);
    connect(btnFavDelete, &QPushButton::clicked, this, &TfrmSel01::btnFavDeleteClick);
    connect(cxCustomer, &QTableWidget::cellClicked, this, &TfrmSel01::cxCustomerClick);
    connect(btnCustReset, &QPushButton::clicked, this, &TfrmSel01::btnCustResetClick);
    connect(btnSaleCancel, &QPushButton::clicked, this,
            [this] { showCodePanel(QStringLiteral("판매취소"), QStringLiteral("주문번호")); });
    connect(btnCustLookup, &QPushButton::clicked, this,
            [this] { showCodePanel(QStringLiteral("고객조회"), QStringLiteral("연락처")); });
    connect(btnBarcodeInput, &QPushButton::clicked, this,
            [this] { showCodePanel(QStringLiteral("직접바코드입력"), QStringLiteral("바코드")); });
    connect(btnCodeOK, &QPushButton::clicked, pnl_CodeSeqrch, &QWidget::hide);
    connect(btnCodeCancel, &QPushButton::clicked, pnl_CodeSeqrch, &QWidget::hide);
    connect(edtCode, &QLineEdit::returnPressed, pnl_CodeSeqrch, &QWidget::hide);
    // Compares page pointers, not index numbers, so reordering the tabs does not upset the focus
    // rule.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (cxPageControl1->widget(index) == tabGoods)
            edtGoodsKey->setFocus();
        else if (cxPageControl1->widget(index) == tabCustomer)
            edtCustKey->setFocus();
    });

    proc_SaleReset();
    cxPageControl1->setCurrentIndex(0);
}

// The basket and customer captions must follow the order of SelColumn and CustColumn, since cells
// are addressed by those numbers. The last argument of setupGrid is the first hidden column.
void TfrmSel01::setupGrids() {
    setupGrid(cxSelGoods,
              {QStringLiteral("No"), QStringLiteral("상품명"), QStringLiteral("단가"), QStringLiteral("갯수"),
               QStringLiteral("판매가"), QStringLiteral("바코드"), QStringLiteral("과세구분"),
               QStringLiteral("구매가")},
              kBarcode);
    cxSelGoods->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A view does not own its delegates, so the grid is made the parent. One instance serves the
    // seven columns other than quantity, which keeps the default editor.
    auto* noEdit = new NoEditDelegate(cxSelGoods);
    for (int column = 0; column < kSelColumns; ++column)
        if (column != kQuantity)
            cxSelGoods->setItemDelegateForColumn(column, noEdit);
    setupGrid(cxFavorite, kGoodsColumns, kGoodsHiddenFrom);
    setupGrid(cxGoods, kGoodsColumns, kGoodsHiddenFrom);
    setupGrid(cxCustomer,
              {QStringLiteral("No"), QStringLiteral("연락처"), QStringLiteral("고객명"), QStringLiteral("마일리지"),
               QStringLiteral("고객코드"), QStringLiteral("연락처2"), QStringLiteral("고객타입"),
               QStringLiteral("주소")},
              kCustCode);
    for (QTableWidget* list : {cxFavorite, cxGoods, cxCustomer})
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Starts a fresh sale; the delete-all button and resetWhenEmpty come here too. Held baskets and
// the customer panel are left as they are.
void TfrmSel01::proc_SaleReset() {
    for (QLineEdit* box : {edtGoodsPrice, edtReceived, edtDiscount, edtChange, edtMileage, edtCard})
        box->clear();
    cxSelGoods->setRowCount(0);
    for (QPushButton* button : {btnOK, btnCash, btnCard})
        button->setEnabled(true);
}

// List index equals grid row, which recomputeBasket relies on when writing back. Text that gives
// no number counts as 0, and the line amount is not read because it is derived.
QList<SaleLine> TfrmSel01::basketLines() const {
    QList<SaleLine> lines;
    for (int row = 0; row < cxSelGoods->rowCount(); ++row) {
        SaleLine line;
        line.name = cellText(cxSelGoods, row, kName);
        line.unitPrice = amountOfText(cellText(cxSelGoods, row, kUnitPrice)).value_or(0);
        line.quantity = amountOfText(cellText(cxSelGoods, row, kQuantity)).value_or(0);
        line.barcode = cellText(cxSelGoods, row, kBarcode);
        line.taxKind = int(amountOfText(cellText(cxSelGoods, row, kTaxKind)).value_or(0));
        lines.append(line);
    }
    return lines;
}

// The values are positional: goods price, received, discount, change, mileage, card. Nothing falls
// back to 0 here, so a box without an amount stays distinct from one holding 0.
SaleAmounts TfrmSel01::amounts() const {
    return {amountOfText(edtGoodsPrice->text()), amountOfText(edtReceived->text()),
            amountOfText(edtDiscount->text()),   amountOfText(edtChange->text()),
            amountOfText(edtMileage->text()),    amountOfText(edtCard->text())};
}

void TfrmSel01::showAmounts(const SaleAmounts& a) {
    edtGoodsPrice->setText(textOfAmount(a.goodsPrice));
    edtReceived->setText(textOfAmount(a.received));
    edtDiscount->setText(textOfAmount(a.discount));
    edtChange->setText(textOfAmount(a.change));
    edtMileage->setText(textOfAmount(a.mileage));
    edtCard->setText(textOfAmount(a.card));
}

// All six boxes are read, settled in one copy and written back. Focus moves last: leaving the
// mileage box fires FocusOut and so mileageExit, which then checks the settled figure.
void TfrmSel01::amountEnter(QLineEdit* box) {
    SaleAmounts a = amounts();
    if (box == edtGoodsPrice)
        settleOnGoodsPrice(a);
    else
        settleOnPayment(a);
    showAmounts(a);
    btnCash->setFocus();
}

void TfrmSel01::mileageExit() {
    SaleAmounts a = amounts();
    // Only the mileage box is rewritten, and only when applyMileageLimit returns true; the other
    // amounts are not settled again here.
    if (applyMileageLimit(a, mileageLimit(edtCustCode->text(), edtCustMileage->text())))
        edtMileage->setText(textOfAmount(a.mileage));
}

bool TfrmSel01::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main and the keypad Enter count. The change box is left out, so Enter there
        // passes on to the box itself. Returning true keeps a handled Enter from going further.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box != edtChange) {
            amountEnter(box);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (box == edtDiscount)
            edtChange->clear();
        break;
    case QEvent::FocusOut:
        if (box == edtMileage)
            mileageExit();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmSel01::recomputeBasket() {
    const QList<SaleLine> lines = basketLines();
    for (int row = 0; row < lines.size(); ++row)
        setCellText(cxSelGoods, row, kAmount, groupedNumber(lines.at(row).amount()));
    edtGoodsPrice->setText(groupedNumber(goodsPriceOf(lines)));
}

// A basket emptied line by line leaves no amounts behind.
void TfrmSel01::resetWhenEmpty() {
    if (cxSelGoods->rowCount() == 0)
        proc_SaleReset();
}

void TfrmSel01::btnMinusClick() {
    const int row = cxSelGoods->currentRow();
    if (row < 0)
        return;
    const qint64 quantity = amountOfText(cellText(cxSelGoods, row, kQuantity)).value_or(0);
    // Three becomes two, while one, zero or an unreadable quantity removes the whole row.
    if (quantity > 1) {
        setCellText(cxSelGoods, row, kQuantity, QString::number(quantity - 1));
    } else {
        const int column = cxSelGoods->currentColumn();
        cxSelGoods->removeRow(row);
        // The row above becomes current, so the next press continues there; removing row 0 gives
        // max(-1, 0) = 0, the new first row.
        if (cxSelGoods->rowCount() > 0)
            cxSelGoods->setCurrentCell(qMax(row - 1, 0), qMax(column, 0));
    }
    // Recompute before resetting: the other way round, an emptied basket would have its cleared
    // goods price written again.
    recomputeBasket();
    resetWhenEmpty();
}

void TfrmSel01::cxSelGoodsDblClick(int row, int column) {
    if (column != kNo && column != kName && column != kUnitPrice && column != kAmount)
        return;
    cxSelGoods->removeRow(row);
    // Closes the gap in the numbering: with 1, 2, 3 and the second removed, 1, 3 becomes 1, 2.
    for (int r = 0; r < cxSelGoods->rowCount(); ++r)
        setCellText(cxSelGoods, r, kNo, QString::number(r + 1));
    resetWhenEmpty();
}

void TfrmSel01::btnSelDeleteClick() {
    const int row = cxSelGoods->currentRow();
    if (row < 0)
        return;
    cxSelGoods->removeRow(row);
    resetWhenEmpty();
}

void TfrmSel01::btnHoldClick() {
    const QList<SaleLine> lines = basketLines();
    if (lines.isEmpty())
        return;
    // Refused before anything is touched, so a basket over the limit stays in the grid.
    if (holdList_.size() >= kHeldBasketLimit) {
        ShowMessageBox(QStringLiteral("보류할수 있는 갯수를 초과하였습니다."), QStringLiteral("I"));
        return;
    }
    holdList_.append(holdText(lines, amountOfText(edtGoodsPrice->text()).value_or(0)));
    cxSelGoods->setRowCount(0);
}

void TfrmSel01::btnCashClick() {
    const QList<SaleLine> lines = basketLines();
    if (lines.isEmpty())
        return;
    // exec runs a nested event loop in which the dialog may be destroyed, for instance on closing;
    // the QPointer is then null and deleting null does nothing, so it is not freed twice.
    QPointer<TfrmSEL08> keypad = new TfrmSEL08(this);
    keypad->proc_ReceiptReset();
    keypad->btnDeduction->setText(QStringLiteral("소득공제"));
    keypad->showAmounts(cashReceiptAmounts(lines, amounts()));
    keypad->exec();
    delete keypad.data();
}

void TfrmSel01::btnCardClick() {
    if (cxSelGoods->rowCount() == 0)
        return;
    QPointer<TfrmSEL09> card = new TfrmSEL09(this);
    card->proc_CardReset();
    card->btnCardPay->setText(QStringLiteral("카드결재"));
    SaleAmounts a = amounts();
    // The received and mileage boxes are written from a only after cardPayment has worked with it,
    // so adjustments made by the call reach the screen. The pay amount must follow proc_CardReset,
    // which clears that box.
    const qint64 payment = cardPayment(a);
    edtReceived->setText(textOfAmount(a.received));
    edtMileage->setText(textOfAmount(a.mileage));
    card->edtPayAmount->setText(groupedNumber(payment));
    card->exec();
    delete card.data();
}

void TfrmSel01::btnExchangeClick() { OpenCashDrawer(); }

// When the dialog is already open, show sends no show event and the coin count stays;
// proc_CashReset runs either way and renews the balance, memo and amount.
void TfrmSel01::btnInOutClick() {
    OpenCashDrawer();
    frmSEL07_->show();
    frmSEL07_->raise();
    frmSEL07_->proc_CashReset();
    frmSEL07_->edtAmount->setFocus();
}

void TfrmSel01::btnSettleClick() {
    OpenCashDrawer();
    frmSEL07_->show();
    frmSEL07_->raise();
    frmSEL07_->proc_CashReset();
    // Has to follow proc_CashReset, which has just chosen a deposit.
    frmSEL07_->rdoWithdraw->setChecked(true);
    frmSEL07_->edtAmount->setText(groupedNumber(settlementWithdrawal(frmSEL07_->lblSafeBalance->text())));
    frmSEL07_->edtMemo->setText(QStringLiteral("시제정리[이름]"));
    frmSEL07_->edtMemo->setFocus();
}

void TfrmSel01::btnFavDeleteClick() {
    const int row = cxFavorite->currentRow();
    if (row < 0)
        return;
    if (ShowMessageBox(cellText(cxFavorite, row, 1) + QStringLiteral(" 상품을 삭제하시겠습니까?"), QStringLiteral("Q")) !=
        0)
        return;
    cxFavorite->removeRow(row);
    // Grid rows and g_FavoriteList run in parallel by index, so both lose the same position; the
    // check covers a list shorter than the grid.
    if (row < g_FavoriteList.size())
        g_FavoriteList.removeAt(row);
    if (!saveFavorites())
        WriteDailyLog(QStringLiteral("Err[btnFavDeleteClick]: Favorit.dt"));
}

// Fills the panel from the row's cells, hidden ones included, then sets the buttons for an
// existing customer: modify caption, delete enabled. btnCustResetClick does the reverse.
void TfrmSel01::cxCustomerClick(int row) {
    if (row < 0 || row >= cxCustomer->rowCount())
        return;
    clearCustomerPanel();
    edtCustCode->setText(cellText(cxCustomer, row, kCustCode));
    QStringList phones;
    // The second phone cell holds numbers parted by commas; each is formatted and put on its own
    // line.
    for (const QString& part : cellText(cxCustomer, row, kCustTel2).split(QLatin1Char(',')))
        phones.append(FormatPhoneNumber(part));
    memCustTel->setPlainText(phones.join(QLatin1Char('\n')));
    edtCustName->setText(cellText(cxCustomer, row, kCustName));
    // The stored type serves directly as the list index of the grade; text that gives no number
    // picks the first entry.
    cboCustGrade->setCurrentIndex(int(amountOfText(cellText(cxCustomer, row, kCustType)).value_or(0)));
    edtCustMileage->setText(cellText(cxCustomer, row, kCustMileage));
    edtCustAddr->setText(cellText(cxCustomer, row, kCustAddr));
    btnCustModify->setText(QStringLiteral("수정"));
    btnCustDelete->setEnabled(true);
}

// Mileage goes back to 0, not to empty; mileageExit hands this box's text to mileageLimit. The
// search key and the buttons are left to the callers.
void TfrmSel01::clearCustomerPanel() {
    for (QLineEdit* box : {edtCustCode, edtCustName, edtCustAddr})
        box->clear();
    memCustTel->clear();
    cboCustGrade->setCurrentIndex(0);
    edtCustMileage->setText(QStringLiteral("0"));
}

void TfrmSel01::btnCustResetClick() {
    clearCustomerPanel();
    edtCustKey->clear();
    btnCustModify->setText(QStringLiteral("저장"));
    btnCustDelete->setEnabled(false);
}

// One panel serves sale cancel, customer lookup and barcode entry, told apart by these texts. It
// is shown before focus is set because a hidden box cannot take the focus.
void TfrmSel01::showCodePanel(const QString& title, const QString& caption) {
    lblCodeTitle->setText(title);
    lblCodeCaption->setText(caption);
    edtCode->clear();
    pnl_CodeSeqrch->show();
    pnl_CodeSeqrch->raise();
    edtCode->setFocus();
}

// The cash dialog is a window of its own and does not hold the screen, so it has to be closed
// along with it.
void TfrmSel01::closeEvent(QCloseEvent* event) {
    frmSEL07_->close();
    QWidget::closeEvent(event);
}
