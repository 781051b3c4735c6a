/*
 * Runs the goods window: three pages, each with its own store picker, and here in particular the
 * goods list with its search, editor and batch dialog. Choosing a store copies its name and code
 * into edit boxes, and searches read the store from there. A search counts first and then loads,
 * at once for a small count or as a named step under the busy dialog, and both ways end in
 * proc_GoodsListFill. The list keeps the whole reply row in hidden columns, from which the editor
 * and the batch dialog are fed.
 */
#include "goods/tfrm_gds.h"

#include "core/files/log.h"
#include "core/grid/grid_model.h"
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/list_grid.h"
#include "core/ui/owned_dialog.h"
#include "core/ui/window_registry.h"
#include "goods/goods_requests.h"
#include "goods/goods_store_picker.h"
#include "goods/tfrm_gds14.h"
#include "goods/tfrm_process_alarm.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTableView>

// A QPointer, so it turns null by itself when the window is deleted on closing.
QPointer<TfrmGDS> frmGDS;

namespace {

const QString kNoStoreChosen = QStringLiteral("선택된 가맹점이 없습니다.\r\n");
const QString kEditorWithoutStore = QStringLiteral("가맹점이 선택되지 않았습니다.");
const QString kNoGoodsChecked = QStringLiteral("가맹점을 선택하세요.");
constexpr int kExcelRight = 70104;
const QString kUnsavedChanges =
    QStringLiteral("저장되지 않은 정보가 있습니다.\r\n확인을 누르시면 데이터는 저장되지 않습니다.");
// The answer of the question box that makes unsavedChangesMayGo keep the user where they are.
constexpr int kBoxCancelled = 1;

// Grid columns of the two status texts that colour a row.
constexpr int kStoreStatusColumn = 7;
// Both positions count the check column as 0 and the row number as 1, which puts 매장상품상태 at 7 and
// 주문상품상태 at 9. Inserting or moving a column in goodsGridSpec means changing them too.
constexpr int kOrderStatusColumn = 9;

ListGridSpec goodsGridSpec() {
    ListGridSpec spec;
    spec.checkColumn = true;
    spec.columns = {ListColumn::integer(QStringLiteral("순번"), 40),
                    ListColumn::text(QStringLiteral("상품명"), 160),
                    ListColumn::text(QStringLiteral("상품종류"), 80),
                    ListColumn::text(QStringLiteral("세부구분"), 80),
                    ListColumn::text(QStringLiteral("바코드"), 110),
                    ListColumn::text(QStringLiteral("매장판매가"), 80),
                    ListColumn::text(QStringLiteral("매장상품상태"), 80),
                    ListColumn::text(QStringLiteral("주문상품판매가"), 90),
                    ListColumn::text(QStringLiteral("주문상품상태"), 80),
                    ListColumn::text(QStringLiteral("주문대행수수료"), 200),
                    ListColumn::text(QStringLiteral("필수상품"), 70),
                    ListColumn::text(QStringLiteral("주문상품재고"), 80),
                    ListColumn::text(QStringLiteral("과세구분"), 60),
                    ListColumn::text(QStringLiteral("이미지여부"), 70)};
    // One hidden column per schema column, matching what goodsRawColumns returns and what goodsRow
    // reads back.
    spec.rawColumns = int(goodsListSchema().columns.size());
    spec.rowColor = [](const QStringList& record) {
        return goodsRowColor(record.value(kStoreStatusColumn), record.value(kOrderStatusColumn));
    };
    return spec;
}

// Each value is followed by a separator, the last one included, so eight values split into nine
// pieces; proc_GoodsListFill drops the ninth.
QString valueTextOf(const QStringList& values) {
    QString text;
    for (const QString& v : values)
        text += cleanFieldText(v) + kFieldSep;
    return text;
}

} // namespace

TfrmGDS::TfrmGDS(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves, with the editor and dialogs they own; the next
    // opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frmGDS = this;

    goodsStores_ = new GoodsStorePicker({comboStoreGoodsHdCode, comboStoreGoodsHdName, comboStoreGoodsBrCode,
                                         comboStoreGoodsBrName, edtStoreGoodsSearch, btnStoreGoodsSearch,
                                         cxGridStoreGoodsList},
                                        this);
    menuStores_ = new GoodsStorePicker({ComboStoreArrayHdCode, ComboStoreArrayHdName, ComboStoreArrayBrCode,
                                        ComboStoreArrayBrName, edtStoreArraySearch, btnStoreArraySearch,
                                        cxGridStoreSeq},
                                       this);
    printStores_ = new GoodsStorePicker({comboStorePrintHdCode, comboStorePrintHdName, comboStorePrintBrCode,
                                         comboStorePrintBrName, edtStorePrintSearch, btnStorePrintSearch,
                                         cxGridStoreNoPrint},
                                        this);
    // These handlers are connected before the combos are filled, so they can already run during
    // the fill, when the pages are not built. They must therefore keep to the edit boxes and plain
    // members and not touch goodsPane_.
    connect(goodsStores_, &GoodsStorePicker::branchChosen, this, [this] {
        edtGoodsStoreName->clear();
        edtGoodsStoreCode->clear();
    });
    connect(menuStores_, &GoodsStorePicker::branchChosen, this, [this] {
        edtArrayStoreName->clear();
        edtArrayStoreCode->clear();
        menu_.storeRecord = -1;
    });
    connect(printStores_, &GoodsStorePicker::branchChosen, this, [this] {
        edtPrintStoreName->clear();
        edtPrintStoreCode->clear();
        print_.viewedStore.clear();
        print_.viewedUser.clear();
        print_.storeRecord = -1;
        print_.userRecord = -1;
    });
    for (GoodsStorePicker* picker : {goodsStores_, menuStores_, printStores_})
        picker->fillCombos();
    buildGoodsPage();
    buildMenuPage();
    buildPrintPage();
}

ListFormSpec TfrmGDS::goodsListSpec() {
    ListFormSpec spec;
    spec.grid = goodsGridSpec();
    spec.call.noDataText = kGoodsListNoData;
    spec.ready = [this] {
        if (!edtGoodsStoreCode->text().trimmed().isEmpty())
            return true;
        ShowMessageBox(kNoStoreChosen, kBoxError);
        return false;
    };
    // The failure text is not needed here, since func_GoodsCount has already handed the result to
    // tellGathered.
    spec.count = [this] {
        QString failure;
        return func_GoodsCount(goodsSearchValues(), failure);
    };
    // The list exchange goes with the filters as a value text, which the busy dialog's step
    // carries when the goods are many.
    spec.load = [this](int count) {
        // The text is captured by value, so the load uses the filters as they stood when it was
        // started, on either path.
        const QString request = valueTextOf(goodsSearchValues().list());
        runCountedLoad(count, kStepGoodsList, request, [this, request] { proc_GoodsListFill(request); });
    };
    spec.pageRead = advanceBusyGauge;
    // The same limit as isGoodsRow: a row counts as goods from two columns up.
    spec.rowRule.skipBelow = 2;
    // One reply row gives two sets of values: the visible texts with the running number, and the
    // untouched fields for the hidden columns.
    spec.readRow = [](const Row& fields, int number) {
        const WireRow row(goodsListSchema(), fields);
        return ListRecordValues{goodsListValues(row, number), goodsRawColumns(row)};
    };
    // Read at the time of the export, so the file name follows the store box and not the store at
    // start-up.
    spec.excelNameNow = [this] { return edtGoodsStoreName->text() + QStringLiteral(" 상품리스트.xls"); };
    spec.rights = {{kExcelRight, btnGoodsExcel}};
    return spec;
}

// Qt runs slots in the order they were connected, so the click handler that clears firstPaint_ has
// to be connected before the pane takes over the same button. The pane must in turn exist before
// goodsGrid() is used.
void TfrmGDS::buildGoodsPage() {
    // A click on 조회 ends the wait for the first paint before the search runs.
    connect(btnGoodsSearch, &QPushButton::clicked, this, [this] { firstPaint_ = false; });
    ListFormControls controls;
    controls.view = cxGridGoodsInfoView;
    controls.search = btnGoodsSearch;
    controls.excel = btnGoodsExcel;
    controls.searchBoxes = {edtGoodsName, edtGoodsBarcode, edtGoodsKind, edtGoodsDetail};
    controls.enterSearches = false; // Enter searches as it goes down (eventFilter)
    goodsPane_ = new ListFormPane(goodsListSpec(), controls, this);
    goodsPane_->applyRights();
    chkSelectGoods = goodsPane_->grid()->checkAllBox();
    chkSelectGoods->setObjectName(QStringLiteral("chkSelectGoods"));
    connect(goodsPane_->grid(), &ListGrid::activated, this, &TfrmGDS::proc_GoodsEditorOpen);
    connect(goodsStores_, &GoodsStorePicker::storeClicked, this, &TfrmGDS::goodsStoreChosen);
    // The store is set again before searching, because the search takes its store from the edit
    // box and not from the list's selection.
    connect(goodsStores_, &GoodsStorePicker::storeDoubleClicked, this, [this](int record) {
        goodsStoreChosen(record);
        firstPaint_ = false;
        proc_GoodsListSearch();
    });
    connect(btnGoodsEdit, &QPushButton::clicked, this, &TfrmGDS::btnGoodsEditClick);
    connect(btnGoodsBatch, &QPushButton::clicked, this, &TfrmGDS::btnGoodsBatchClick);
    for (QLineEdit* box : {edtGoodsName, edtGoodsBarcode, edtGoodsKind, edtGoodsDetail})
        box->installEventFilter(this);
}

ListGrid* TfrmGDS::goodsGrid() const { return goodsPane_->grid(); }

void TfrmGDS::proc_BranchRefresh() {}

void TfrmGDS::branchSelectionRefresh() { proc_BranchRefresh(); }

void TfrmGDS::reloadAfterResync() {
    menuStores_->fillCombos();
    goodsStores_->fillCombos();
}

void TfrmGDS::applyMenuRights() { firstVisiblePage(cxPageControl1); }

void TfrmGDS::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Queued, so the first search starts after showEvent has returned and does not hold up the
    // showing of the window.
    if (firstPaint_)
        QMetaObject::invokeMethod(this, &TfrmGDS::firstPaint, Qt::QueuedConnection);
}

// For a store user the first store is chosen and searched without a click. firstPaint_ is tested
// again because a search may have cleared it while the call was queued. With no stores yet the
// flag stays set, so the next showing tries again.
void TfrmGDS::firstPaint() {
    if (!firstPaint_ || !g_UserInfo.storeUser() || goodsStores_->storeCount() == 0)
        return;
    goodsStoreChosen(0);
    cxGridStoreGoodsList->selectRow(0);
    firstPaint_ = false;
    proc_GoodsListSearch();
}

void TfrmGDS::goodsStoreChosen(int record) {
    edtGoodsStoreName->setText(goodsStores_->storeName(record));
    edtGoodsStoreCode->setText(goodsStores_->storeCode(record));
}

// The status and picture choices go out as codes, while the other boxes go out as text. The store
// code is trimmed as in the check before the search, so blanks alone count as no store in both
// places.
GoodsSearchValues TfrmGDS::goodsSearchValues() const {
    GoodsSearchValues v;
    v.storeCode = edtGoodsStoreCode->text().trimmed();
    v.name = edtGoodsName->text().trimmed();
    v.barcode = edtGoodsBarcode->text().trimmed();
    v.storeStatus = goodsStatusCode(cboStoreStatus->currentText());
    v.orderStatus = goodsStatusCode(cboOrderStatus->currentText());
    v.kind = edtGoodsKind->text();
    v.detail = edtGoodsDetail->text();
    v.picture = goodsPictureCode(cboPicture->currentText());
    return v;
}

int TfrmGDS::func_GoodsCount(const GoodsSearchValues& values, QString& failure) {
    // If the request throws, the error is logged and r stays as constructed. The inner block ends
    // the busy cursor before tellGathered runs, so it does not cover a message shown there.
    ProcResult r;
    {
        BusyCursor busy;
        try {
            r = RunProc(goodsCountCall(values));
        } catch (const std::exception& e) {
            WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
        }
    }
    failure = r.collected;
    ListFormPane::tellGathered(r, QString());
    // Without a schema there are no named rows to read a count from, so the count is 0.
    return r.schema ? goodsCountOf(r.named()) : 0;
}

void TfrmGDS::proc_GoodsListSearch() { goodsPane_->runSearch(); }

// 1000 goods still load directly and 1001 go under the busy dialog. There atOnce is not called:
// the step name and the value have to lead runBusyStep to the same work.
void TfrmGDS::runCountedLoad(int count, const QString& step, const QString& value,
                             const std::function<void()>& atOnce) {
    if (count <= kGoodsLoadWithoutBusy)
        atOnce();
    else
        runUnderBusyDialog(step, kBusyGoodsSearching, value, count);
}

// Answers whether the page may move on to another record. The question appears just when something
// was changed and the target differs, because the conditions are tested in that order and stop
// early.
bool TfrmGDS::unsavedChangesMayGo(bool changed, bool differs, QTableView* list, const GridModel* rows,
                                  int lastRecord) {
    if (!changed || !differs || ShowMessageBox(kUnsavedChanges, kBoxQuestion) != kBoxCancelled)
        return true;
    // The user stays, so the selection goes back to the former record. The record is turned into
    // its present row, as the two can differ in a sorted list.
    if (lastRecord >= 0)
        list->selectRow(rows->rowOfRecord(lastRecord));
    return false;
}

void TfrmGDS::runUnderBusyDialog(const QString& step, const QString& message, const QString& value, int maximum) {
    // The new dialog is not kept from this expression but read back through frmProcessAlarm, so
    // its constructor has to set that pointer. An existing dialog is used again.
    if (!frmProcessAlarm)
        new TfrmProcessAlarm(this);
    TfrmProcessAlarm* busy = frmProcessAlarm.data();
    // The step, message, value and gauge are all set before exec(), which does not return until
    // the dialog is finished. They are replaced on each use, since the dialog may still hold those
    // of the run before.
    busy->runStep = [this](const QString& name, const QString& stepValue) { runBusyStep(name, stepValue); };
    busy->stepName = step;
    busy->proc_SetMessage(message);
    busy->stepValue = value;
    busy->proc_GaugeStart(maximum);
    busy->exec();
    busy->close();
}

// The other end of runUnderBusyDialog: the step's name picks the work and the value text carries
// its input. A name not listed does nothing, so a new step needs a branch here. The no-print save
// takes no value.
void TfrmGDS::runBusyStep(const QString& name, const QString& value) {
    if (name == kStepGoodsList)
        proc_GoodsListFill(value);
    else if (name == kStepStoreMenu)
        proc_StoreMenuFill(value);
    else if (name == kStepPrintList)
        proc_PrintListLoad(value);
    else if (name == kStepNoPrintSave)
        proc_NoPrintSave();
}

// Called as pages arrive, also in loads that run without the busy dialog; then there is no visible
// gauge and the call does nothing.
void TfrmGDS::advanceBusyGauge(int rows) {
    if (frmProcessAlarm && frmProcessAlarm->isVisible())
        frmProcessAlarm->proc_GaugeAdvance(rows);
}

ProcResult TfrmGDS::runPaged(ProcCall call) { return runProcCountingPages(std::move(call), advanceBusyGauge); }

void TfrmGDS::proc_GoodsListFill(const QString& valueText) {
    QStringList values = valueText.split(kFieldSep);
    // Removes just the one empty piece left by the closing separator. If the last filter is empty
    // too, nine pieces end in two empty ones and eight remain, so the values keep their places.
    if (values.size() > 1 && values.constLast().isEmpty())
        values.removeLast();
    goodsPane_->loadPages(goodsListCall(GoodsSearchValues::ofList(values)));
}

// Reads the hidden columns in schema order, so the result can be wrapped in a WireRow over
// goodsListSchema() and read by name.
QStringList TfrmGDS::goodsRow(int record) const {
    const ListGridModel* model = goodsGrid()->model();
    QStringList row;
    for (int c = 0; c < goodsListSchema().columns.size(); ++c)
        row.append(model->value(record, model->rawColumn(c)));
    return row;
}

void TfrmGDS::focusGoodsRow(const QString& goodsNo) {
    // The schema gives the field's position in the reply and rawColumn turns it into the position
    // in the grid, so the search works on the hidden goods number.
    goodsGrid()->selectRecord(goodsGrid()->findRecord(goodsGrid()->model()->rawColumn(goodsListSchema().column(u"goodsNo")), goodsNo));
}

// Created at the first need and then kept. It is made by class name, so callers reach it through
// the GoodsEditor interface and must allow for the cast giving null.
QWidget* TfrmGDS::goodsEditor() {
    if (!editor_)
        editor_ = createFeatureWindow(kGoodsEditorClass, this);
    return editor_;
}

void TfrmGDS::proc_GoodsEditorOpen(int record) {
    if (record < 0)
        return;
    if (auto* editor = dynamic_cast<GoodsEditor*>(goodsEditor()))
        editor->proc_GoodsEditorOpen(edtGoodsStoreName->text(), edtGoodsStoreCode->text(), goodsRow(record));
}

void TfrmGDS::btnGoodsEditClick() {
    if (edtGoodsStoreCode->text().trimmed().isEmpty()) {
        ShowMessageBox(kEditorWithoutStore, kBoxError);
        return;
    }
    auto* editor = dynamic_cast<GoodsEditor*>(goodsEditor());
    if (!editor)
        return;
    const int record = goodsGrid()->currentRecord();
    // A current row opens the editor on that goods; without one it opens with the store alone. The
    // current row counts here, not the checked ones.
    if (record >= 0)
        editor->proc_GoodsEditorOpen(edtGoodsStoreName->text(), edtGoodsStoreCode->text(), goodsRow(record));
    else
        editor->proc_GoodsEditorShow(edtGoodsStoreName->text(), edtGoodsStoreCode->text());
}

Tfrm_GDS14* TfrmGDS::batchDialog() const { return batch_.data(); }

void TfrmGDS::btnGoodsBatchClick() {
    const QList<int> checked = goodsGrid()->model()->checkedRecords();
    if (checked.isEmpty()) {
        ShowMessageBox(kNoGoodsChecked, kBoxInfo);
        return;
    }
    Tfrm_GDS14* dialog = OwnedDialog(batch_, this);
    // The dialog is kept between uses, so the goods of the last opening are cleared before the
    // checked ones are added.
    dialog->proc_Clear();
    for (int record : checked) {
        const QStringList fields = goodsRow(record);
        // row refers to the fields by the schema's names, so fields is held in a local of its own
        // for as long as row is read.
        const WireRow row(goodsListSchema(), fields);
        dialog->proc_AddGoods(row[u"goodsName"], row[u"goodsCode"], row[u"goodsNo"]);
    }
    dialog->edtStoreCode->setText(edtGoodsStoreCode->text());
    ShowOwnedDialog(dialog);
}

void TfrmGDS::btnGoodsExcelClick() { goodsPane_->exportXls(); }

// Return or Enter in one of the four filter boxes searches as the key goes down and is consumed.
// firstPaint_ is cleared first, so a first search still in the queue does not run on top of this
// one.
bool TfrmGDS::eventFilter(QObject* watched, QEvent* event) {
    const bool filterBox = watched == edtGoodsName || watched == edtGoodsBarcode || watched == edtGoodsKind ||
                           watched == edtGoodsDetail;
    if (!filterBox)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            firstPaint_ = false;
            proc_GoodsListSearch();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
