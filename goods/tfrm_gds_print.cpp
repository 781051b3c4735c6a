// The goods window's page "상품출력관리": which goods of a store each of its users leaves off
// the order slips.
#include "goods/tfrm_gds.h"

#include "core/grid/grid_model.h"
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/list_grid.h"
#include "goods/goods_print.h"
#include "goods/goods_requests.h"
#include "goods/goods_store_picker.h"
#include "goods/tfrm_process_alarm.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>

namespace {

const QString kSaving = QStringLiteral("저장중...");
const QString kSaved = QStringLiteral("저장하였습니다.");
constexpr int kSerialRaw = 0;   // the goods serial number, hidden after the name

ListGridSpec printGoodsSpec() {
    ListGridSpec spec;
    spec.checkColumn = true;
    spec.columns = {ListColumn::text(QStringLiteral("상품명"), 200)};
    spec.rawColumns = 1;
    return spec;
}

// Goes through rawColumn, because the check column and the name come before the hidden serial
// number.
QString serialOf(const ListGridModel* model, int record) { return model->value(record, model->rawColumn(kSerialRaw)); }

// The store's users, each shown by its id, which the hidden "사용자ID" holds too.
ListFormSpec printUsersSpec(const QLineEdit* storeCode) {
    ListFormSpec spec;
    spec.grid.columns = {ListColumn::text(QStringLiteral("사용자명"), 140)};
    // There is no check column here, so the shown name is column 0 and the hidden id column 1, the
    // one that printUserChosen and proc_PrintUserSelect read.
    spec.grid.rawColumns = 1;
    // The store code is read when the call is made, not when the page is built, so each search
    // uses what the box holds at that moment. The box must therefore outlive the pane.
    spec.call = printUsersCall([storeCode] { return storeCode->text().trimmed(); });
    spec.collectFailures = true;
    spec.rowRule.skipBelow = 2;
    spec.readRow = [](const Row& fields, int) {
        const QString userId = WireRow(procSchema(u"SP_CSC_0507_GET_USR_ST_NOPRINT"), fields)[u"userId"];
        return ListRecordValues{{userId}, {userId}};
    };
    return spec;
}

} // namespace

void TfrmGDS::buildPrintPage() {
    printUsersPane_ = new ListFormPane(printUsersSpec(edtPrintStoreCode), {.view = cxGridStoreNoPrintUser}, this);
    cxGridStoreNoPrintUser->setSortingEnabled(false);
    noPrintGrid_ = new ListGrid(cxGridStoreNoPrintGoods, printGoodsSpec());
    printGrid_ = new ListGrid(cxGridStorePrintGoods, printGoodsSpec());
    noPrintGrid_->checkAllBox()->setObjectName(QStringLiteral("chkNoPrintGoodsAll"));
    printGrid_->checkAllBox()->setObjectName(QStringLiteral("chkPrintGoodsAll"));
    connect(printStores_, &GoodsStorePicker::storeClicked, this, &TfrmGDS::printStoreChosen);
    auto* users = new RowClicks(cxGridStoreNoPrintUser, printUsers(), this);
    connect(users, &RowClicks::clicked, this, &TfrmGDS::printUserChosen);
    connect(btnNoPrintAdd, &QPushButton::clicked, this, [this] { proc_PrintMove(true); });
    connect(btnNoPrintRemove, &QPushButton::clicked, this, [this] { proc_PrintMove(false); });
    connect(btnNoPrintApply, &QPushButton::clicked, this, &TfrmGDS::btnNoPrintApplyClick);
}

void TfrmGDS::printStoreChosen(int record) {
    const QString code = printStores_->storeCode(record).trimmed();
    // Asked before any field is touched, so a refusal leaves the shown store, its user and its
    // lists as they were.
    if (!unsavedChangesMayGo(print_.changed, code != print_.viewedStore, cxGridStoreNoPrint, printStores_->stores(),
                             print_.storeRecord))
        return;
    edtPrintStoreName->setText(printStores_->storeName(record));
    edtPrintStoreCode->setText(printStores_->storeCode(record));
    print_.viewedStore = code;
    // Cleared before the users are loaded. If the new store has none, the method returns below
    // with no user set, and moving or applying goods then does nothing.
    print_.viewedUser.clear();
    // Reads edtPrintStoreCode through the pane's call, so the box has to be filled by now.
    proc_PrintUsersLoad();
    print_.storeRecord = record;
    if (printUsers()->recordCount() == 0)
        return;
    // The first user is chosen at once; the question, if any, was asked for the store.
    cxGridStoreNoPrintUser->selectRow(0);
    // The grid's row is turned into the model's record number, which is what the rest of the page
    // works with.
    print_.userRecord = printUsers()->recordOfRow(0);
    proc_PrintUserSelect(print_.userRecord);
}

void TfrmGDS::printUserChosen(int record) {
    if (!unsavedChangesMayGo(print_.changed, printUsers()->value(record, 1).trimmed() != print_.viewedUser,
                             cxGridStoreNoPrintUser, printUsers(), print_.userRecord))
        return;
    print_.userRecord = record;
    proc_PrintUserSelect(record);
}

GridModel* TfrmGDS::printUsers() const { return printUsersPane_->model(); }

void TfrmGDS::proc_PrintUsersLoad() { printUsersPane_->runSearch(); }

void TfrmGDS::proc_PrintUserSelect(int userRecord) {
    if (print_.viewedStore.trimmed().isEmpty() || userRecord < 0)
        return;
    print_.viewedUser = printUsers()->value(userRecord, 1);
    if (print_.viewedUser.isEmpty())
        return;
    QString failure;
    const int count = func_GoodsCount(GoodsSearchValues::storeOnly(print_.viewedStore.trimmed()), failure);
    // The value ends in a comma too: store "S1" and user "u1" give "S1,u1,".
    const QString value = print_.viewedStore + QLatin1Char(',') + print_.viewedUser + QLatin1Char(',');
    runCountedLoad(count, kStepPrintList, value, [this, value] { proc_PrintListLoad(value); });
}

void TfrmGDS::proc_PrintListLoad(const QString& valueText) {
    ListGridModel* noPrint = noPrintGrid_->model();
    ListGridModel* printed = printGrid_->model();
    noPrint->clear();
    printed->clear();
    ProcResult r;
    {
        BusyCursor busy;
        r = runPaged(printListCall(valueText));
    }
    QList<QStringList> noPrintRows;
    QList<QStringList> printedRows;
    for (const WireRow row : WireRows(procSchema(u"SP_CSC_0376_GET_ST_GOODS_PRINT"), r.rows)) {
        if (row.size() <= 1)
            continue;
        // Only an exact "Y" counts as printed; any other value, an empty one included, puts the
        // goods in the no-print list.
        QList<QStringList>& into = row[u"printYn"] == QLatin1String("Y") ? printedRows : noPrintRows;
        // One model builds the records for both lists, which works because both grids come from
        // printGoodsSpec and have the same columns.
        into.append(noPrint->makeRecord({row[u"goodsName"]}, {row[u"goodsCode"]}));
    }
    noPrint->setRecords(noPrintRows);
    printed->setRecords(printedRows);
    noPrintGrid_->checkAllBox()->setChecked(false);
    printGrid_->checkAllBox()->setChecked(false);
    ListFormPane::tellGathered(r, QString());
}

// Moves the ticked goods between the two lists on screen only; nothing is sent until the apply.
// The source is split into moved and staying rows, and a ticked row whose serial the target
// already holds is dropped rather than doubled. With 5, 7 and 7 ticked and 5 already in the
// target, a single 7 is appended and all three leave the source.
void TfrmGDS::proc_PrintMove(bool toNoPrint) {
    if (print_.viewedStore.isEmpty() || print_.viewedUser.isEmpty())
        return;
    ListGridModel* source = (toNoPrint ? printGrid_ : noPrintGrid_)->model();
    ListGridModel* target = (toNoPrint ? noPrintGrid_ : printGrid_)->model();
    QSet<QString> inTarget;
    for (int r = 0; r < target->recordCount(); ++r)
        inTarget.insert(serialOf(target, r));
    QList<QStringList> moved;
    QList<QStringList> staying;
    for (int r = 0; r < source->recordCount(); ++r) {
        const QString serial = serialOf(source, r);
        if (!source->isChecked(r)) {
            staying.append(source->record(r));
        } else if (!inTarget.contains(serial)) {
            // Recorded at once, so that a second ticked row with the same serial is caught in this
            // same pass.
            inTarget.insert(serial);
            moved.append(target->makeRecord({source->value(r, source->column(0))}, {serial}));
        }
    }
    // Both lists are changed only after the loop, as it still reads the source by record number.
    target->appendRecords(moved);
    source->setRecords(staying);
    print_.changed = true;
}

void TfrmGDS::btnNoPrintApplyClick() {
    if (print_.viewedStore.isEmpty() || print_.viewedUser.isEmpty() || !btnNoPrintApply->isEnabled())
        return;
    btnNoPrintApply->setEnabled(false);
    // The guard runs on every way out of the method, an exception included, so the button can't
    // stay disabled.
    const auto done = qScopeGuard([this] {
        btnNoPrintApply->setEnabled(true);
        noPrintGrid_->checkAllBox()->setChecked(false);
        printGrid_->checkAllBox()->setChecked(false);
        print_.changed = false;
    });
    // Reset before the run, because proc_NoPrintSave sets it at its very end; a run that doesn't
    // get that far shows no success message.
    print_.saved = false;
    runUnderBusyDialog(kStepNoPrintSave, kSaving, QString(), noPrintGrid_->model()->recordCount());
    // A refused batch has told its refusal; a whole save says so as the other saves do.
    if (print_.saved)
        ShowMessageBox(kSaved, kBoxInfo);
}

// Sends the whole no-print list of the user, not just the goods moved since the last save. The
// head of each batch says whether it is the first, so the order of the batches matters.
void TfrmGDS::proc_NoPrintSave() {
    const ListGridModel* noPrint = noPrintGrid_->model();
    QStringList serials;
    for (int r = 0; r < noPrint->recordCount(); ++r)
        serials.append(serialOf(noPrint, r));
    const QStringList batches = noPrintBatches(serials);
    // Null when the busy dialog isn't on screen; the save then runs without moving a gauge.
    TfrmProcessAlarm* busy = frmProcessAlarm && frmProcessAlarm->isVisible() ? frmProcessAlarm.data() : nullptr;
    QString failure;
    for (int i = 0; i < batches.size(); ++i) {
        const QString head = noPrintBatchHead(print_.viewedStore, print_.viewedUser, g_UserInfo.UserId, i == 0);
        const ProcResult r = RunProc(noPrintSaveCall(head, batches.at(i)));
        // A refusal doesn't stop the loop. The text of the latest one is kept and told once, after
        // the last batch.
        if (!r.collected.isEmpty())
            failure = r.collected;
        // The gauge shows the goods sent before this batch, and the full count at the last one.
        // Three batches give 0, kGoodsBatchSize and then serials.size(), so it ends full even when
        // the last batch is short.
        if (busy)
            busy->pgbGauge->setValue(i + 1 == batches.size() ? int(serials.size()) : kGoodsBatchSize * i);
    }
    if (!failure.isEmpty())
        ShowMessageBox(failure, kBoxError);
    print_.saved = failure.isEmpty();
}
