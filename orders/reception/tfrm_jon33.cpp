/*
 * Shows the errands of one branch with their charges and adds the chosen one to the active order
 * window. The caller sets MenuBrCode before proc_BrServiceSearch, since the request takes its
 * branch from there. A double click is caught on the grid's viewport and passed to the hand-over,
 * which changes the memo first, then the service fee, and finally has the order window refresh its
 * totals.
 */
#include "orders/reception/tfrm_jon33.h"

#include "core/grid/grid_model.h"
#include "core/session/message_box.h"
#include "core/ui/grid_view.h"
#include "core/ui/order_tabs_host.h"
#include "orders/reception/errand_memo.h"
#include "orders/reception/lookup_search.h"
#include "orders/reception/tfrm_jon01.h"

#include <QHeaderView>
#include <QMouseEvent>

QPointer<TfrmJON33> frmJON33;

namespace {

// Must keep the order of errandColumns() and of the list the search's record function returns,
// since values are read by these numbers.
enum ErrandColumn { Name, Description, Charge, Code };

QList<GridColumn> errandColumns() {
    GridColumn charge = GridColumn::money(QStringLiteral("봉사료"), 76);
    GridColumn code = GridColumn::hidden(QStringLiteral("심부름코드"));
    code.caption = code.name;
    code.width = 120;
    return {GridColumn::text(QStringLiteral("심부름명"), 86), GridColumn::text(QStringLiteral("심부름내용"), 347),
            charge, code};
}

} // namespace

TfrmJON33::TfrmJON33(QWidget* owner)
    : ToolWindow<QDialog>(owner), model_(new GridModel(errandColumns(), this)) {
    setupUi(this);
    frmJON33 = this;
    dragBy(GradientLabelTitle);
    setupGridView(cxGridBrService, model_);
    cxGridBrService->setSortingEnabled(false);
    cxGridBrService->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridBrService->horizontalHeader()->setSectionsMovable(false);
    cxGridBrService->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    cxGridBrService->viewport()->installEventFilter(this);
    connect(cxButton1, &QPushButton::clicked, this, &TfrmJON33::cxButton1Click);
    model_->clear();
}

void TfrmJON33::proc_BrServiceSearch() {
    LookupSearch search{ProcCall(QStringLiteral("SP_CSC_0369_GET_BR_SRV_CHARGE"))
                            .set(u"brCode", MenuBrCode)
                            .dump(QStringLiteral("branch_service_list"))};
    search.noPagesText = QStringLiteral("지사 심부름봉사료 정보를 가져오는데 실패하였습니다.");
    search.record = [](const Row& fields) {
        const WireRow reply(procSchema(u"SP_CSC_0369_GET_BR_SRV_CHARGE"), fields);
        bool isNumber = false;
        // A blank or unreadable charge is stored as 0, so the errand is still listed and adds
        // nothing to the fee: " 3000 " gives 3000, an empty text gives 0.
        const double charge = reply[u"charge"].trimmed().toDouble(&isNumber);
        return QStringList{reply[u"errandName"], reply[u"description"],
                           QString::number(isNumber ? charge : 0), reply[u"errandCode"]};
    };
    search.logTag = QStringLiteral("JON33[proc_BrServiceSearch]:");
    runLookupSearch(*model_, std::move(search));
}

// Emptying the name and the rows together keeps the errands of this branch from appearing under
// the next one.
void TfrmJON33::cxButton1Click() {
    hide();
    LabelBrName->clear();
    model_->clear();
}

void TfrmJON33::cxGridBrServiceCellDblClick() {
    const QModelIndex current = cxGridBrService->currentIndex();
    const int record = current.isValid() ? model_->recordOfRow(current.row()) : -1;
    OrderLookupHost* board = host<OrderLookupHost>();
    auto* window = board ? qobject_cast<TfrmJON01*>(board->activeOrderWindow()) : nullptr;
    // Without a focused errand or an active order window the double click does nothing.
    if (record < 0 || !window)
        return;
    const std::optional<QString> memo =
        memoWithErrand(window->draft.kind().memo, model_->value(record, Name));
    // No value means the memo cannot take the errand. Leaving here, before any edit, keeps memo
    // and fee in step: the charge is not added for an errand the memo does not name.
    if (!memo) {
        ShowMessageBox(kErrandMemoFull, QStringLiteral("QMLXI"));
        return;
    }
    window->draft.editKind([&memo](DraftKind& k) { k.memo = *memo; });
    const double charge = model_->value(record, Charge).toDouble();
    // The charge is added to the fee already there, so errands accumulate: 3000 and then 2000 make
    // 5000.
    window->draft.editFees([charge](DraftFees& f) { f.serviceFee += charge; });
    window->proc_TotalsRefresh();
}

bool TfrmJON33::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGridBrService->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
        const QModelIndex at = cxGridBrService->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The hand-over works on the current row, so the clicked one is made current first.
        if (at.isValid())
            cxGridBrService->setCurrentIndex(at);
        cxGridBrServiceCellDblClick();
        return true;
    }
    return ToolWindow<QDialog>::eventFilter(watched, event);
}
