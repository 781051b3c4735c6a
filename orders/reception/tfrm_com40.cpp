/*
 * Lists the mileage history of a customer in a grid. The search button takes the customer from the
 * active order window through takeCustomerOf, and proc_MileageSearch then asks the server with the
 * values kept in MileCustNo and MileUserKind. Those two members last until the window gets a close
 * event, so the search can also be run on its own once they are set.
 */
#include "orders/reception/tfrm_com40.h"

#include "core/grid/grid_model.h"
#include "core/session/user_info.h"
#include "core/text/phone_text.h"
#include "core/ui/grid_view.h"
#include "core/ui/order_tabs_host.h"
#include "orders/reception/customer_lookup.h"
#include "orders/reception/lookup_search.h"
#include "orders/reception/tfrm_jon01.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableView>

QPointer<TfrmCom40> frmCom40;

namespace {

QList<GridColumn> historyColumns() {
    const auto column = [](GridColumn c, int width, Qt::Alignment alignment) {
        c.width = width;
        c.alignment = alignment | Qt::AlignVCenter;
        // The caption serves as the column's name as well, so changing a caption changes the name
        // too.
        c.name = c.caption;
        return c;
    };
    GridColumn no = GridColumn::text(QStringLiteral("No"));
    no.format = GridColumn::Format::Integer;
    return {column(no, 35, Qt::AlignHCenter),
            column(GridColumn::text(QStringLiteral("구분")), 115, Qt::AlignLeft),
            column(GridColumn::text(QStringLiteral("일시")), 117, Qt::AlignHCenter),
            column(GridColumn::money(QStringLiteral("금액")), 53, Qt::AlignRight),
            column(GridColumn::money(QStringLiteral("잔액")), 53, Qt::AlignRight),
            column(GridColumn::text(QStringLiteral("비고")), 116, Qt::AlignLeft)};
}

} // namespace

TfrmCom40::TfrmCom40(QWidget* owner) : ToolWindow<QDialog>(owner), model_(new GridModel(historyColumns(), this)) {
    setupUi(this);
    frmCom40 = this;
    setupGridView(cxGridCustomMileageHistory, model_);
    cxGridCustomMileageHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridCustomMileageHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ButtonCustomMileageHistorySearch, &QPushButton::clicked, this,
            &TfrmCom40::ButtonCustomMileageHistorySearchClick);
    connect(cxBtnTelNEClose, &QPushButton::clicked, this, &TfrmCom40::cxBtnTelNECloseClick);
}

void TfrmCom40::takeCustomerOf(const TfrmJON01& window) {
    MileCustNo = window.record.CustNo;
    MileUserKind = g_UserInfo.storeUser() ? QStringLiteral("2") : QStringLiteral("1");
    EditCustTelNo->setText(FormatPhoneNumber(window.record.LastTelNo));
}

void TfrmCom40::proc_MileageSearch() {
    // "0" counts as no customer, like an empty number: no request goes out and the grid keeps its
    // rows.
    if (MileCustNo.isEmpty() || MileCustNo == QLatin1String("0"))
        return;
    // Sorting by a click while the rows come in would scatter the numbering.
    cxGridCustomMileageHistory->setSortingEnabled(false);
    // Counts the replies from 0 for the numbering. The record function holds it by reference, as
    // it does the schema, so it must not be called after this method has returned.
    int position = 0;
    LookupSearch search{mileageHistoryCall(MileCustNo, MileUserKind)};
    search.noPagesText = QStringLiteral("마일리지 정보를 조회하는데 실패하였습니다.");
    search.record = [&position, &schema = *search.call.schema()](const Row& reply) {
        return mileageHistoryRecord(WireRow(schema, reply), position++);
    };
    search.logTag = QStringLiteral("Com40[proc_MileageSearch]:");
    runLookupSearch(*model_, std::move(search));
    cxGridCustomMileageHistory->setSortingEnabled(true);
}

void TfrmCom40::ButtonCustomMileageHistorySearchClick() {
    const OrderLookupHost* board = host<OrderLookupHost>();
    // qobject_cast passes a null on, so a missing board, a missing window and a window of another
    // type all end in the return below.
    const auto* window = qobject_cast<const TfrmJON01*>(board ? board->activeOrderWindow() : nullptr);
    if (!window)
        return;
    takeCustomerOf(*window);
    proc_MileageSearch();
}

// hide() sends no close event, so the customer stays set here; closing the window goes through
// closeEvent, which forgets it.
void TfrmCom40::cxBtnTelNECloseClick() { hide(); }

void TfrmCom40::closeEvent(QCloseEvent* event) {
    MileCustNo.clear();
    MileUserKind.clear();
    ToolWindow<QDialog>::closeEvent(event);
}
