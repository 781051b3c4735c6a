/*
 * Shows one rider's record, photo and orders, and the change history of a chosen order. Each rider
 * load reads WorkerCode, so the code has to be set first. The info load also starts the photo
 * timer, whose tick fetches the picture once the texts are in place. Mouse events reach the order
 * grid through a filter on its viewport: a button release loads the history of that row, a double
 * click passes the order number to the host board. Loading the orders empties both grids.
 */
#include "riders/tfrm_wor17.h"

#include "core/link/desk_proc.h"
#include "core/ui/list_grid.h"
#include "core/ui/board_order_search_host.h"
#include "core/ui/status_images.h"
#include "core/ui/widget_routines.h"
#include "riders/rider_card_rows.h"
#include "riders/rider_info_view.h"
#include "riders/rider_photo_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>

QPointer<Tfrm_WOR17> frm_WOR17;

namespace {

constexpr int kRowHeight = 20;
constexpr int kStatusColumn = 1;
// Position of 접수번호 in orderColumns and also the first hidden column: 0 to 7 stay visible, 8 and up
// are hidden by the constructor. Moving a column there means changing this index too.
constexpr int kOrderNoColumn = 8;
constexpr int kHistoryStatusColumn = 2;

// The loop starts at 2 because 접수번호 and 연락처 already count towards kRiderOrderHiddenColumns, so the
// grid has eight visible columns plus that number.
ListGridSpec orderColumns() {
    const auto text = [](const char* caption, int width) { return ListColumn::text(QString::fromUtf8(caption), width); };
    ListGridSpec spec;
    spec.columns = {ListColumn::money(QStringLiteral("No"), 30),
                    ListColumn::integer(QStringLiteral("상태"), 70),
                    text("소속", 160),
                    text("출발지", 200),
                    text("도착지", 200),
                    text("시간", 90),
                    ListColumn::money(QStringLiteral("배달대행료"), 70),
                    ListColumn::money(QStringLiteral("봉사료"), 60),
                    text("접수번호", 90),
                    text("연락처", 90)};
    // Thirteen unnamed hidden columns after 접수번호 and 연락처.
    for (int i = 2; i < kRiderOrderHiddenColumns; ++i)
        spec.columns.append(ListColumn::text(QString(), 40));
    return spec;
}

ListGridSpec historyColumns() {
    ListGridSpec spec;
    for (const char* caption : {"접수일자", "순번", "상태", "처리자", "처리자소속", "처리자연락처", "수정내용", "기사명",
                                "기사사번", "단말기", "연락처"})
        spec.columns.append(ListColumn::text(QString::fromUtf8(caption), 90));
    // The loop made plain text columns; these two are replaced in place, so both indexes depend on
    // the caption order above.
    spec.columns[1] = ListColumn::money(QStringLiteral("순번"), 40);
    spec.columns[kHistoryStatusColumn] = ListColumn::integer(QStringLiteral("상태"), 70);
    return spec;
}

// The view does not take ownership of a column delegate, so the delegate gets the view as its
// parent and is deleted with it.
void prepareView(QTableView* view, int statusColumn) {
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view->verticalHeader()->hide();
    view->setItemDelegateForColumn(statusColumn, new StatusNameDelegate(StatusNames::History, view));
}

// Rows (bare or read by name) of at least minColumns fields, each read into its record.
template <typename RowList, typename Read>
void showRows(ListGrid* grid, const RowList& rows, Read values, int minColumns) {
    // Short rows are dropped before numbering: the number is the count of records kept so far plus
    // one. If the second of three rows is too short, the other two become 1 and 2. With no usable
    // row the grid is set to an empty list.
    ListGridModel* model = grid->model();
    QList<QStringList> records;
    for (const auto& row : rows)
        if (row.size() >= minColumns)
            records.append(model->makeRecord(values(row, int(records.size()) + 1)));
    model->setRecords(records);
}

bool rowButton(Qt::MouseButton button) { return button == Qt::LeftButton || button == Qt::MiddleButton; }

} // namespace

Tfrm_WOR17::Tfrm_WOR17(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frm_WOR17 = this;
    orderGrid_ = new ListGrid(cxGridWorkOrderToday, orderColumns());
    historyGrid_ = new ListGrid(cxGridWorkOrderTodayHistory, historyColumns());
    prepareView(cxGridWorkOrderToday, kStatusColumn);
    prepareView(cxGridWorkOrderTodayHistory, kHistoryStatusColumn);
    // Hiding affects only the view; the model keeps the values, which is how orderNoOf can still
    // read the order number.
    for (int c = kOrderNoColumn; c < orderGrid_->model()->columnCount(); ++c)
        cxGridWorkOrderToday->setColumnHidden(c, true);
    // An item view receives its mouse events on the viewport, so a filter on the view itself would
    // miss the clicks.
    cxGridWorkOrderToday->viewport()->installEventFilter(this);

    TimerWorkImage = newRiderPhotoTimer(this);
    connect(TimerWorkImage, &QTimer::timeout, this, &Tfrm_WOR17::TimerWorkImageTimer);
    connect(cxButton1, &QPushButton::clicked, this, &Tfrm_WOR17::cxButton1Click);
    FormCreate();
}

void Tfrm_WOR17::FormCreate() { proc_WorkerInfoClear(); }

// Finds the line edits at any depth, so a new one in the form is cleared without a change here.
// With WorkerCode empty, both rider loads stop before sending a request. The grids and the photo
// are left alone.
void Tfrm_WOR17::proc_WorkerInfoClear() {
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clear();
    WorkerCode.clear();
    GradientLabel1->clear();
}

// A request that was not sent leaves the current texts standing. Rows that did arrive are shown
// even when the result is not ok, but the photo timer starts only on ok.
void Tfrm_WOR17::proc_WorkerInfoLoad() {
    if (WorkerCode.isEmpty())
        return;
    const ProcResult result = RunDeskProc(riderInfoCall(WorkerCode));
    if (!result.sent)
        return;
    // A later row overwrites an earlier one.
    for (const WireRow row : result.named()) {
        if (row.size() <= 1)
            continue;
        const RiderInfoTexts t = riderInfoTexts(row);
        showRiderHead({GradientLabel1, edtHDName, edtBrName, edtBrTel, edtWorkName, edtTel}, t);
        edtHP->setText(t.hp);
        edtInDate->setText(t.inDate);
        edtCash->setText(t.cash);
        edtAddCashToday->setText(t.addCashToday);
        edtWorkStatus->setText(t.workStatus);
        edtLockTime->setText(t.lockTime);
        edtMultiDeliveryCnt->setText(t.multiDeliveryCnt);
        edtTodayCompleteCnt->setText(t.todayCompleteCnt);
        edtOrderCanclePercent->setText(t.cancelPercent);
    }
    if (result.ok)
        TimerWorkImage->start();
}

// Both grids are emptied before the checks, so an empty rider code or an unsent request leaves
// them blank instead of showing another rider's orders.
void Tfrm_WOR17::proc_WorkerOrderLoad() {
    orderGrid_->model()->clear();
    historyGrid_->model()->clear();
    if (WorkerCode.isEmpty())
        return;
    const ProcResult result = RunDeskProc(riderOrdersCall(WorkerCode));
    if (!result.sent)
        return;
    showRows(orderGrid_, result.named(), riderOrderValues, 2);
}

void Tfrm_WOR17::proc_WorkerOrderHistLoad(const QString& orderNo) {
    if (orderNo.trimmed().isEmpty())
        return;
    const ProcResult result = RunDeskProc(riderOrderHistoryCall(orderNo));
    if (!result.sent)
        return;
    // A failed request leaves the previous history in place.
    if (!result.ok)
        return;
    showRows(historyGrid_, result.rows, riderOrderHistoryValues, 1);
}

// A negative record means no row and gives an empty number, on which both click handlers end
// without a request or a board search.
QString Tfrm_WOR17::orderNoOf(int record) const {
    return record < 0 ? QString() : orderGrid_->model()->value(record, kOrderNoColumn);
}

void Tfrm_WOR17::cxGridWorkOrderTodayCellClick(int record) {
    if (record >= 0)
        proc_WorkerOrderHistLoad(orderNoOf(record));
}

void Tfrm_WOR17::cxGridWorkOrderTodayCellDblClick(int record) {
    const QString orderNo = orderNoOf(record);
    if (orderNo.isEmpty())
        return;
    // Without a host that offers the order search, the double click does nothing.
    if (BoardOrderSearchHost* board = host<BoardOrderSearchHost>())
        board->searchTodayByOrderNo(orderNo);
}

// Qt delivers a double click as press, release, double click, release, so the history load runs on
// both releases, around the board search. Clicks outside a row or with another button go to the
// base class only.
bool Tfrm_WOR17::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != cxGridWorkOrderToday->viewport() ||
        (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = cxGridWorkOrderToday->indexAt(mouse->position().toPoint());
    if (!rowButton(mouse->button()) || !index.isValid())
        return QDialog::eventFilter(watched, event);
    // The clicked row is made current first because the record is then taken from the grid's
    // current row, not from the index.
    cxGridWorkOrderToday->setCurrentIndex(index);
    const int record = orderGrid_->currentRecord();
    if (type == QEvent::MouseButtonRelease)
        cxGridWorkOrderTodayCellClick(record);
    else
        cxGridWorkOrderTodayCellDblClick(record);
    return QDialog::eventFilter(watched, event);
}

// Stopping first makes this one tick per start. The code is read now, so the photo belongs to the
// rider set at this moment.
void Tfrm_WOR17::TimerWorkImageTimer() {
    TimerWorkImage->stop();
    ShowRiderPhoto(WorkerCode, imgWk);
}

// The window is reused, and a new photo arrives only after the timer, so the old picture is
// replaced before closing.
void Tfrm_WOR17::cxButton1Click() {
    LoadPictureOrDefault(QString(), imgWk);
    close();
}
