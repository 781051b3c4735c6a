/*
 * Pairs a deposit or withdrawal form with a count grid whose rows come from kCashCountValues. Keys
 * typed into a count reach eventFilter by way of the CountEditing delegate, and each release makes
 * proc_CountTotals refresh all totals; a committed cell does the same through itemChanged. The
 * methods that write cells block the grid's signals first, so they do not set off that handler.
 * Showing the dialog restarts the count, whereas the form half is renewed by proc_CashReset,
 * called from outside.
 */
#include "customers/tfrm_sel07.h"

#include "core/text/number_text.h"
#include "customers/sale_amounts.h"
#include "customers/whole_won_box.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QHeaderView>

namespace {
enum CountColumn { kNo, kValue, kCount, kTotal, kColumns };

// The count being typed lets its key releases reach the dialog, as the grid's own keys do.
class CountEditing : public QStyledItemDelegate {
public:
    CountEditing(QObject* keyWatcher, QObject* parent) : QStyledItemDelegate(parent), keyWatcher_(keyWatcher) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // An open editor gets the key events in place of the grid, so it needs the filter too;
        // without it the totals would wait until the cell is committed.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(keyWatcher_);
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            takeCount(box);
        return editor;
    }

private:
    QObject* keyWatcher_;
};

QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
} // namespace

TfrmSEL07::TfrmSEL07(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    dragBy(lblTitle);
    const int rows = int(std::size(kCashCountValues));
    cxCashCount->setColumnCount(kColumns);
    cxCashCount->setRowCount(rows);
    cxCashCount->setHorizontalHeaderLabels(
        {QStringLiteral("No"), QStringLiteral("금액"), QStringLiteral("갯수"), QStringLiteral("합계")});
    cxCashCount->verticalHeader()->hide();
    for (int row = 0; row < rows; ++row) {
        cxCashCount->setItem(row, kNo, fixedItem(QString::number(row + 1)));
        cxCashCount->setItem(row, kValue, fixedItem(groupedNumber(kCashCountValues[row])));
        auto* count = new QTableWidgetItem;
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cxCashCount->setItem(row, kCount, count);
        cxCashCount->setItem(row, kTotal, fixedItem(QString()));
    }
    // Needs the items set above, since proc_CountReset uses item without a null check.
    proc_CountReset();
    takeWholeWon(edtAmount);
    cxCashCount->installEventFilter(this);
    cxCashCount->setItemDelegateForColumn(kCount, new CountEditing(this, cxCashCount));
    connect(cxCashCount, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == kCount)
            proc_CountTotals();
    });
    connect(rdoDeposit, &QRadioButton::toggled, this, &TfrmSEL07::proc_KindChanged);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
}

void TfrmSEL07::proc_CashReset() {
    lblSafeBalance->clear();
    edtMemo->clear();
    edtAmount->setText(QStringLiteral("0"));
    rdoDeposit->setChecked(true);
    // setChecked emits toggled only on a change, so the caption is set here for the case that
    // deposit was already chosen.
    proc_KindChanged();
}

void TfrmSEL07::proc_KindChanged() {
    lblAmount->setText(rdoDeposit->isChecked() ? QStringLiteral("입금액") : QStringLiteral("출금액"));
}

void TfrmSEL07::proc_CountReset() {
    // Otherwise each zero written to a count would fire itemChanged and recompute every total.
    const QSignalBlocker quiet(cxCashCount);
    for (int row = 0; row < cxCashCount->rowCount(); ++row) {
        cxCashCount->item(row, kCount)->setText(QStringLiteral("0"));
        cxCashCount->item(row, kTotal)->setText(QStringLiteral("0"));
    }
}

// The count being typed counts before its cell takes it: the totals follow every key.
QString TfrmSEL07::countText(int row) const {
    // An editor is a child of the grid's viewport; a closed one may linger hidden until it is
    // deleted, hence the visibility test. Other rows, and this one when nothing is being typed,
    // use the stored text.
    if (row == cxCashCount->currentRow() && cxCashCount->currentColumn() == kCount)
        for (const QLineEdit* typing : cxCashCount->viewport()->findChildren<QLineEdit*>())
            if (typing->isVisible())
                return typing->text();
    return cxCashCount->item(row, kCount)->text();
}

void TfrmSEL07::proc_CountTotals() {
    const QSignalBlocker quiet(cxCashCount);
    for (int row = 0; row < cxCashCount->rowCount(); ++row)
        cxCashCount->item(row, kTotal)->setText(groupedNumber(cashCountTotal(kCashCountValues[row], countText(row))));
}

void TfrmSEL07::showEvent(QShowEvent* event) {
    proc_CountReset();
    ToolWindow<QDialog>::showEvent(event);
}

// A key released in the count grid or in the count being typed.
bool TfrmSEL07::eventFilter(QObject* watched, QEvent* event) {
    // Release, not press: by then the typed character is already in the editor. The event itself
    // is passed on.
    if (event->type() == QEvent::KeyRelease && watched != this)
        proc_CountTotals();
    return ToolWindow<QDialog>::eventFilter(watched, event);
}
