#include "orders/reception/tfrm_jon019.h"

#include "core/grid/grid_model.h"
#include "core/session/hosts.h"
#include "core/session/message_box.h"
#include "core/ui/digit_keys.h"
#include "core/ui/grid_view.h"
#include "core/ui/order_tabs_host.h"
#include "orders/reception/order_record.h"
#include "orders/reception/store_lookup.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <exception>

QPointer<TfrmJON019> frmJON019;

namespace {

const QString kEveryBranch = QStringLiteral("전체");

QList<GridColumn> storeColumns() {
    const auto shown = [](const QString& caption, int width) { return GridColumn::text(caption, width); };
    GridColumn hours = shown(QStringLiteral("업무시간"), 78);
    hours.alignment = Qt::AlignCenter;
    QList<GridColumn> columns{shown(QStringLiteral("지사명"), 114), shown(QStringLiteral("가맹점명"), 126),
                              shown(QStringLiteral("대표번호"), 96), shown(QStringLiteral("연락처"), 94),
                              hours,                                 shown(QStringLiteral("출발지"), 234),
                              GridColumn::hidden(QStringLiteral("지사코드")),
                              shown(QStringLiteral("가맹점코드"), 80)};
    for (int n = 1; n <= 9; ++n)
        columns << GridColumn::hidden(QStringLiteral("주소%1").arg(n));
    columns << GridColumn::hidden(QStringLiteral("X좌표")) << GridColumn::hidden(QStringLiteral("Y좌표"));
    return columns;
}

// Only digits and the editing control characters reach the telephone edit; keys that type
// no printable character (Tab, Delete, Ctrl+A) are the edit's.
bool telephoneKeyKept(const QKeyEvent* key) {
    if (!typesCharacter(key))
        return true;
    const QChar c = key->text().at(0);
    const ushort code = c.unicode();
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || code == 3 || code == 8 || code == 10 || code == 13 ||
           code == 22;
}

} // namespace

TfrmJON019::TfrmJON019(QWidget* owner) : ToolWindow<QDialog>(owner), stores_(new GridModel(storeColumns(), this)) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(GradientLabelTitle);
    dragBy(GradientLabel2);
    setupGridView(cxGridStore, stores_);
    cxGridStore->setSortingEnabled(false);
    cxGridStore->horizontalHeader()->setSectionsMovable(false);
    cxGridStore->setShowGrid(true);
    cxGridStore->setStyleSheet(QStringLiteral("QTableView { gridline-color: silver; }"));
    connect(cxGridStore->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmJON019::cxGridStoreColumnHeaderClick);
    cxGridStore->viewport()->installEventFilter(this);
    cxGridStore->installEventFilter(this);
    for (QWidget* edit : std::initializer_list<QWidget*>{advEdtPart01, advEdtPart02})
        edit->installEventFilter(this);
    connect(cxStSearch, &QPushButton::clicked, this, &TfrmJON019::cxStSearchClick);
    connect(cxButton7, &QPushButton::clicked, this, &QWidget::hide);
    proc_BrCombosReload();
    frmJON019 = this;
}

void TfrmJON019::proc_BrCombosReload() {
    cboBrName->clear();
    cboBrName->addItem(kEveryBranch);
    for (int row = 0; row < g_BranchList.count(); ++row)
        cboBrName->addItem(g_BranchList.text(row, BranchSchema::BrName));
}

void TfrmJON019::reloadAfterResync() { proc_BrCombosReload(); }

void TfrmJON019::clearEdits() {
    advEdtPart01->clear();
    advEdtPart02->clear();
}

void TfrmJON019::openForKind(const QString& kind) {
    clearEdits();
    SearchKind = kind;
    cboBrName->setCurrentIndex(0);
    SearchMode = QStringLiteral("3");
    SearchText.clear();
    proc_StoreSearch(kind);
    ShowBeside(this);
}

void TfrmJON019::takeKeys() {
    if (!isVisible())
        return;
    activateWindow();
    cxGridStore->setFocus();
    if (!cxGridStore->currentIndex().isValid() && stores_->recordCount() > 0)
        cxGridStore->setCurrentIndex(stores_->index(stores_->rowOfRecord(0), 0));
}

void TfrmJON019::proc_StoreSearch(const QString& kind) {
    stores_->clear();
    const int number = kind.toInt();
    if (number != 1 && number != 2)
        return;
    SearchKind = kind;
    const StoreLookupTables kindTables = storeLookupTables(kind);
    StoreRows = kindTables.stores;
    // Nothing here is worth a message: an empty grid says it all.
    try {
        stores_->setRecords(searchStores({StoreRows, kindTables.storeCodes, kindTables.tels, kindTables.telCodes},
                                         {SearchMode, SearchText, cboBrName->currentText().trimmed()}));
    } catch (const std::exception&) {
    }
}

void TfrmJON019::cxStSearchClick() {
    const QString name = advEdtPart01->text().trimmed();
    const QString tel = advEdtPart02->text().trimmed();
    if (!name.isEmpty()) {
        SearchMode = QStringLiteral("1");
        SearchText = name;
    } else if (!tel.isEmpty()) {
        SearchMode = QStringLiteral("2");
        SearchText = tel;
    } else {
        SearchMode = QStringLiteral("3");
        SearchText.clear();
    }
    proc_StoreSearch(SearchKind);
}

void TfrmJON019::cxGridStoreColumnHeaderClick(int column) {
    try {
        sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder;
        sortColumn_ = column;
        stores_->sort(column, sortOrder_);
        cxGridStore->horizontalHeader()->setSortIndicator(column, sortOrder_);
        // The first record the search found stays the focused one, wherever it went.
        const int row = stores_->recordCount() > 0 ? stores_->rowOfRecord(0) : -1;
        if (row >= 0)
            cxGridStore->setCurrentIndex(stores_->index(row, 0));
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frm00002[cxgGrid1ColumnHeaderClick]Error:") + QString::fromUtf8(e.what()),
                       QStringLiteral("QMLXI"));
    }
}

void TfrmJON019::cxGridStoreCellDblClick(int recordIndex) {
    if (recordIndex < 0 || recordIndex >= stores_->recordCount())
        return;
    const OrderLookupHost* board = host<OrderLookupHost>();
    auto* window = qobject_cast<TfrmJON01*>(board ? board->activeOrderWindow() : nullptr);
    if (!window)
        return;
    const QString number = stores_->value(recordIndex, StoreLookupColumn::Tel).remove(QLatin1Char('-'));
    const QString storeCode = stores_->value(recordIndex, StoreLookupColumn::StoreCode);
    // A delivery goes out from its goods' store: the desk decides about goods of another store
    // before the pick changes anything; refused, the lookup stays as it is.
    if (!window->orderAgencyChosen() &&
        !window->storePickAgreed(storeCode, stores_->value(recordIndex, StoreLookupColumn::StoreName)))
        return;
    if (frm_JON30)
        frm_JON30->Edit5->setText(storeCode);
    if (window->orderAgencyChosen()) {
        // An order agency's caller is its customer: the store is where the goods are bought,
        // not who calls, so its number looks nobody up in the caller's place.
        window->pickOrderAgencyStore(storeCode);
    } else {
        // An opened delivery becomes the picked store's order: its number stands for the one
        // dialled, as it does when a new order's store is picked.
        if (window->openedForChange())
            window->record.DialledNo = number;
        window->draft.editCustomer([&](DraftCustomer& c) {
            c.tel = number;
            c.lookedUpTel = number;
        });
        window->pnlCustomer->setLookupStoreCode(storeCode);
        window->pnlCustomer->lookUpByTel();
    }
    // The goods menu stands beside the form, which has the keys in the customer's number.
    if (frm_JON30) {
        if (frm_JON30->isHidden())
            ShowBeside(frm_JON30);
        frm_JON30->cxButton10->click();
    }
    close();
    window->takeKeysAfterStorePick();
}

bool TfrmJON019::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGridStore->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) {
            const QModelIndex at = cxGridStore->indexAt(mouse->position().toPoint());
            const QModelIndex current = at.isValid() ? at : cxGridStore->currentIndex();
            if (current.isValid())
                cxGridStoreCellDblClick(stores_->recordOfRow(current.row()));
        }
        return true;
    }
    // Enter on a row picks it as the double click does: the desk that walked the list with
    // the arrows need not reach for the mouse.
    if (watched == cxGridStore && event->type() == QEvent::KeyPress &&
        virtualKeyOf(static_cast<QKeyEvent*>(event)->key()) == kVkReturn) {
        const QModelIndex current = cxGridStore->currentIndex();
        if (current.isValid())
            cxGridStoreCellDblClick(stores_->recordOfRow(current.row()));
        return true;
    }
    if (watched == advEdtPart01 || watched == advEdtPart02) {
        if (event->type() == QEvent::FocusIn)
            clearEdits();
        else if (event->type() == QEvent::KeyPress && watched == advEdtPart02 &&
                 !telephoneKeyKept(static_cast<QKeyEvent*>(event)))
            return true;
        else if (event->type() == QEvent::KeyRelease &&
                 virtualKeyOf(static_cast<QKeyEvent*>(event)->key()) == kVkReturn)
            cxStSearchClick();
    }
    return ToolWindow<QDialog>::eventFilter(watched, event);
}

void TfrmJON019::closeEvent(QCloseEvent* event) {
    clearEdits();
    ToolWindow<QDialog>::closeEvent(event);
}
