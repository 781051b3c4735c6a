/*
 * Runs the store selector of one goods page and turns mouse presses on its list into store
 * records. A branch change or a search rereads the stores through the list pane, whose rows are
 * made locally from the hidden branch code and the search box. RowClicks watches the list for
 * clicks, and the picker passes them on as its own signals, so a page deals with record numbers
 * and asks storeName and storeCode for the texts.
 */
#include "goods/goods_store_picker.h"

#include "core/grid/grid_model.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_form_pane.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

// Mouse events of a table view arrive at its viewport, so the filter sits there and not on the
// view. The list and the model are borrowed and must outlive this object.
RowClicks::RowClicks(QTableView* list, GridModel* model, QObject* parent)
    : QObject(parent), list_(list), model_(model) {
    list_->viewport()->installEventFilter(this);
}

// The event is passed on after the signal, so the table still does its own selecting. Qt sends a
// press before the double click, so a double click emits clicked first and then doubleClicked for
// the same record.
bool RowClicks::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched == list_->viewport() && (press || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = list_->indexAt(mouse->position().toPoint());
        // A click below the last row has no valid index and becomes -1, which emits nothing.
        const int record = index.isValid() ? model_->recordOfRow(index.row()) : -1;
        if (mouse->button() != Qt::RightButton && record >= 0) {
            if (press)
                emit clicked(record);
            else
                emit doubleClicked(record);
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// The stores of the chosen branch whose name holds the trimmed search text.
ListFormSpec storeListSpec(const QComboBox* brCode, const QLineEdit* search) {
    ListFormSpec spec;
    spec.grid.columns = {ListColumn::text(QStringLiteral("가맹점명"), 160)};
    spec.grid.rawColumns = 1; // "가맹점코드"
    // Both widgets are read each time the rows are asked for, not when the spec is built, so they
    // must live as long as the list pane.
    spec.localRows = [brCode, search] {
        GridModel found({GridColumn::text(QStringLiteral("가맹점명")), GridColumn::text(QStringLiteral("가맹점코드"))});
        FillStoreGrid(&found, brCode->currentText(), search->text().trimmed());
        QList<ListRecordValues> rows;
        for (int r = 0; r < found.recordCount(); ++r)
            rows.append({{found.value(r, 0)}, {found.value(r, 1)}});
        return rows;
    };
    return spec;
}

} // namespace

GoodsStorePicker::GoodsStorePicker(const GoodsStorePickerControls& controls, QObject* parent)
    : QObject(parent), c_(controls) {
    list_ = new ListFormPane(storeListSpec(c_.brCode, c_.search), {.view = c_.list, .search = c_.searchButton}, this);
    // The stores stay in the master data's order.
    c_.list->setSortingEnabled(false);
    c_.hdCode->hide();
    c_.brCode->hide();
    PairComboLists(c_.hdName, c_.hdCode);
    PairComboLists(c_.brName, c_.brCode);
    // The refill reads the branch from the hidden brCode, so the pairing with brName has to be set
    // up before this connection. The signal comes after the refill, so a receiver already sees the
    // new branch's stores.
    connect(c_.brName, &QComboBox::currentIndexChanged, this, [this] {
        refillStores();
        emit branchChosen();
    });
    c_.search->installEventFilter(this);
    // stores() goes through list_, so the pane must exist by now.
    auto* clicks = new RowClicks(c_.list, stores(), this);
    connect(clicks, &RowClicks::clicked, this, &GoodsStorePicker::storeClicked);
    connect(clicks, &RowClicks::doubleClicked, this, &GoodsStorePicker::storeDoubleClicked);
}

void GoodsStorePicker::fillCombos() {
    const QString no = QStringLiteral("N");
    FillHdBrCombos(c_.hdCode, c_.hdName, c_.brCode, c_.brName, no, no);
}

void GoodsStorePicker::refillStores() { list_->runSearch(); }

GridModel* GoodsStorePicker::stores() const { return list_->model(); }
int GoodsStorePicker::storeCount() const { return list_->model()->recordCount(); }
QString GoodsStorePicker::storeName(int record) const { return list_->model()->value(record, list_->model()->column(0)); }
QString GoodsStorePicker::storeCode(int record) const { return list_->model()->value(record, list_->model()->rawColumn(0)); }

// Return and the keypad's Enter search and are consumed, so the key does not travel on to the
// window.
bool GoodsStorePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == c_.search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            refillStores();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
