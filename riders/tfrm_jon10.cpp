/*
 * Offers a list of possible cash transfers for one order and sends the one the user picks with the
 * amount typed. The caller empties the dialog, adds the transfers, sets the order's data and then
 * shows it. The names are visible in the grid while the codes travel in hidden columns of the same
 * record, so the selected record is enough to build the request. The order's number, service kind
 * and status are held in members from setCashMoveOrder until a clear or a cancel.
 */
#include "riders/tfrm_jon10.h"

#include "core/files/log.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/list_grid.h"
#include "core/ui/window_place.h"

#include <QShowEvent>
#include <QTableView>

QPointer<Tfrm_JON10> frm_JON10;

namespace {

// Reply-side columns kept hidden behind the two names: TypeIndex, SenderCode, ReceiverCode and
// three that nothing fills.
enum MoveColumn { TypeIndex = 0, SenderCode = 1, ReceiverCode = 2, MoveHiddenColumns = 6 };

ListGridSpec moveSpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::text(QStringLiteral("출금캐쉬대상"), 180),
                    ListColumn::text(QStringLiteral("입금캐쉬대상"), 180)};
    // Reserves the hidden columns that rawColumn(TypeIndex) and its neighbours address; the count
    // must cover the highest of those positions.
    spec.rawColumns = MoveHiddenColumns;
    return spec;
}

} // namespace

Tfrm_JON10::Tfrm_JON10(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(LabelCancleTitle);
    moves_ = new ListGrid(cxGridCashMove, moveSpec());
    cxGridCashMove->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With one whole row selectable at a time, the current record stands for exactly one transfer
    // when the request is built.
    cxGridCashMove->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click reports a view row, while the model's values are read by record index; recordOfRow
    // converts between them.
    connect(cxGridCashMove, &QTableView::clicked, this,
            [this](const QModelIndex& index) { cxGridCashMoveCellClick(moves_->model()->recordOfRow(index.row())); });
    connect(RbButton2, &QPushButton::clicked, this, &Tfrm_JON10::RbButton2Click);
    connect(RbButton1, &QPushButton::clicked, this, &Tfrm_JON10::RbButton1Click);
    frm_JON10 = this;
}

void Tfrm_JON10::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnOwner(this);
}


// Must run before a new order's transfers are added, since addCashMove only appends and rows of
// the previous order would stay selectable.
void Tfrm_JON10::clearCashMoves() {
    OrderNo.clear();
    ServiceKind.clear();
    OrderStatus.clear();
    moves_->model()->clear();
}

void Tfrm_JON10::addCashMove(const QString& senderName, const QString& receiverName, const QString& typeIndex,
                             const QString& senderCode, const QString& receiverCode) {
    ListGridModel* model = moves_->model();
    // The hidden values follow the order of MoveColumn, type, sender, receiver, and three empty
    // texts fill them up to MoveHiddenColumns. A changed order here would send the wrong code.
    model->appendRecord(model->makeRecord({senderName, receiverName},
                                          {typeIndex, senderCode, receiverCode, QString(), QString(), QString()}));
}

int Tfrm_JON10::cashMoveCount() const { return moves_->model()->recordCount(); }

void Tfrm_JON10::setCashMoveOrder(const QString& orderNo, const QString& serviceKind, const QString& orderStatus) {
    OrderNo = orderNo;
    ServiceKind = serviceKind;
    OrderStatus = orderStatus;
}

void Tfrm_JON10::cxGridCashMoveCellClick(int recordIndex) {
    // A negative index means that the row stands for no record, so the sentence stays as it was.
    if (recordIndex < 0)
        return;
    const ListGridModel* model = moves_->model();
    lbMoveCash->setText(model->value(recordIndex, model->column(0)) + QStringLiteral(" 에서 ") +
                        model->value(recordIndex, model->column(1)) + QStringLiteral(" 으로 캐쉬 이동합니다."));
}

void Tfrm_JON10::RbButton2Click() {
    const int record = moves_->currentRecord();
    // Without a current record there are no codes to read, so nothing is sent.
    if (record < 0) {
        ShowMessageBox(QStringLiteral("캐쉬이동할 대상을 선택해야 합니다."), kBoxError);
        return;
    }
    // Group commas are removed so that the text parses and goes out as plain digits: "12,000"
    // becomes "12000".
    const QString amount = edtMoveCash->text().remove(QLatin1Char(',')).trimmed();
    bool number = false;
    // The conversion stands on the left because it sets the flag tested on the right. Empty or
    // non-numeric text converts to 0 and is refused together with zero and negative amounts.
    if (amount.toLongLong(&number) <= 0 || !number) {
        ShowMessageBox(QStringLiteral("이동캐쉬는 0원보다 커야합니다."), kBoxError);
        return;
    }
    const ListGridModel* model = moves_->model();
    // Only a receiver code beginning with W is sent as riderCode: "W100" goes out unchanged, while
    // "B100" leaves the parameter empty and transferKind still names the transfer.
    const QString receiver = model->value(record, model->rawColumn(ReceiverCode)).trimmed();
    const ProcCall call = ProcCall(QStringLiteral("SP_SYS_0302_SEND_CASH"))
                              .set(u"orderNo", OrderNo)
                              .set(u"riderCode", receiver.startsWith(QLatin1Char('W')) ? receiver : QString())
                              .set(u"serviceKind", ServiceKind)
                              .set(u"orderStatus", OrderStatus)
                              .set(u"transferKind", model->value(record, model->rawColumn(TypeIndex)).trimmed())
                              .set(u"amount", amount)
                              .set(u"userId", g_UserInfo.UserId)
                              .pageSize(500)
                              .timeout(20000)
                              .dump(QStringLiteral("cash_move"))
                              .refusalPrefix(QString())
                              .refusalCategory(kBoxInfo)
                              .stopAtBadPage();
    try {
        const ProcResult r = RunDeskProc(call);
        if (!r.sent)
            return;
        // A reply without pages that was not malformed carries no result to report, so the user is
        // told that the transfer failed.
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(QStringLiteral("캐쉬를 이동하는데 실패하였습니다.\r\n"), kBoxError);
            return;
        }
        if (r.ok)
            for (int page = 0; page < r.pages; ++page)
                ShowMessageBox(QStringLiteral("정상적으로 이동되었습니다."), kBoxError);
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

// Cancelling drops the order's data, the amount and the sentence so that they do not reappear at
// the next show. The listed transfers remain until clearCashMoves.
void Tfrm_JON10::RbButton1Click() {
    OrderNo.clear();
    OrderStatus.clear();
    ServiceKind.clear();
    edtMoveCash->setText(QStringLiteral("0"));
    lbMoveCash->clear();
    hide();
}
