#include "goods/goods_store_picker.h"

#include "core/grid/grid_model.h"
#include "core/ui/combo_fillers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

RowClicks::RowClicks(QTableView* list, GridModel* model, QObject* parent)
    : QObject(parent), list_(list), model_(model) {
    list_->viewport()->installEventFilter(this);
}

bool RowClicks::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched == list_->viewport() && (press || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = list_->indexAt(mouse->position().toPoint());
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

GoodsStorePicker::GoodsStorePicker(const GoodsStorePickerControls& controls, QObject* parent)
    : QObject(parent), c_(controls) {
    stores_ = new GridModel({GridColumn::text(QStringLiteral("가맹점명"), 160),
                             GridColumn::hidden(QStringLiteral("가맹점코드"))},
                            this);
    c_.list->setModel(stores_);
    c_.list->setColumnHidden(1, true);
    c_.list->setSelectionBehavior(QAbstractItemView::SelectRows);
    c_.list->setSelectionMode(QAbstractItemView::SingleSelection);
    c_.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c_.hdCode->hide();
    c_.brCode->hide();
    PairComboLists(c_.hdName, c_.hdCode);
    PairComboLists(c_.brName, c_.brCode);
    connect(c_.brName, &QComboBox::currentIndexChanged, this, [this] {
        refillStores();
        emit branchChosen();
    });
    connect(c_.searchButton, &QPushButton::clicked, this, &GoodsStorePicker::refillStores);
    c_.search->installEventFilter(this);
    auto* clicks = new RowClicks(c_.list, stores_, this);
    connect(clicks, &RowClicks::clicked, this, &GoodsStorePicker::storeClicked);
    connect(clicks, &RowClicks::doubleClicked, this, &GoodsStorePicker::storeDoubleClicked);
}

void GoodsStorePicker::fillCombos() {
    const QString no = QStringLiteral("N");
    FillHdBrCombos(c_.hdCode, c_.hdName, c_.brCode, c_.brName, no, no);
}

void GoodsStorePicker::refillStores() {
    FillStoreGrid(stores_, c_.brCode->currentText(), c_.search->text().trimmed());
}

int GoodsStorePicker::storeCount() const { return stores_->recordCount(); }
QString GoodsStorePicker::storeName(int record) const { return stores_->value(record, 0); }
QString GoodsStorePicker::storeCode(int record) const { return stores_->value(record, 1); }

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
