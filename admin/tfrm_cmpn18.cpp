/*
 * Copies selected setup items from one source store to the checked target stores and writes a
 * result into each target's row. The source is the store given to openFor or a store of the fixed
 * brand, as radSelect decides. The targets come from the store table in memory, filtered by branch
 * and part of the name, while the brand stores are requested from the server once in the
 * constructor. Closing resets and hides the window, so the same object can be opened again through
 * openFor.
 */
#include "admin/tfrm_cmpn18.h"

#include "core/files/log.h"
#include "core/grid/list_grid_model.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/list_grid.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

QPointer<Tfrm_CMPN18> frm_CMPN18;

namespace {

const QString kAll = QStringLiteral("전체");
const QString kSuccess = QStringLiteral("성공");
const QString kFailure = QStringLiteral("실패");
// Limits the table positions scanned, not the rows shown: indexes 0 to 1000 are looked at,
// whatever the filters let through.
constexpr int kMaxTargets = 1001;

// Ties an item to its result column. The number goes to the server as copyItem and, less one,
// picks the check box in btnStoreSetCopyClick.
struct CopyItem {
    int number;
    Tfrm_CMPN18::TargetColumn column;
};
// The items are sent in this order, which is not the column order: item 1 reports in column 3 and
// item 2 in column 2. Item 4 has to stay last, since the row's mark is settled by it.
constexpr CopyItem kItems[] = {{1, Tfrm_CMPN18::TcDelivery},
                               {2, Tfrm_CMPN18::TcDong},
                               {3, Tfrm_CMPN18::TcGoods},
                               {4, Tfrm_CMPN18::TcDvry}};

// Levels 10, 40 to 42, 70 and 71 get the "전체" entry in the target branch combo; other levels have
// to pick a single branch.
bool wideLevel() {
    const int level = UserLevel(g_UserInfo.UserType, 40);
    return level == 10 || (level >= 40 && level <= 42) || level == 70 || level == 71;
}

// Name and code go in together, so equal indexes in the two combos mean the same entry. Duplicates
// are judged by code, so two entries with the same name and different codes both stay.
void addOnce(QComboBox* names, QComboBox* codes, const QString& name, const QString& code) {
    if (codes->findText(code) >= 0)
        return;
    names->addItem(name);
    codes->addItem(code);
}

ListGridSpec targetSpec() {
    ListGridSpec s;
    s.checkColumn = true;
    // This order has to match TargetColumn and the values built in targetRows; otherwise results
    // land under the wrong heading.
    s.columns = {ListColumn::text(QStringLiteral("지사명"), 100), ListColumn::text(QStringLiteral("가맹점명"), 160),
                 ListColumn::text(QStringLiteral("동"), 50),      ListColumn::text(QStringLiteral("대행료"), 50),
                 ListColumn::text(QStringLiteral("상품"), 50),    ListColumn::text(QStringLiteral("관리비"), 50)};
    s.rawColumns = 1;   // the store code
    return s;
}

} // namespace

Tfrm_CMPN18::Tfrm_CMPN18(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN18 = this;
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ListFormSpec spec;
    spec.grid = targetSpec();
    // The rows come from memory through this callback, so a search in this pane reads the global
    // store table.
    spec.localRows = [this] { return targetRows(); };
    ListFormControls controls;
    controls.view = cxGridCopyStore;
    controls.search = btnCopySearch;
    targetPane_ = new ListFormPane(std::move(spec), controls, this);
    targetPane_->grid()->checkAllBox()->setObjectName(QStringLiteral("chkCopyStoreAll"));
    cxGridCopyStore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse presses on an item view arrive at its viewport, so the filter that toggles marks has
    // to sit there.
    cxGridCopyStore->viewport()->installEventFilter(this);
    PairComboLists(cboBrandBrName, cboBrandBrCode);
    PairComboLists(cboBrandStName, cboBrandStCode);
    PairComboLists(cboCopyHdName, cboCopyHdCode);
    PairComboLists(cboCopyBrName, cboCopyBrCode);
    for (QComboBox* c : {cboBrandBrName, cboBrandStName})
        c->installEventFilter(this);
    connect(radSelect, &QRadioButton::toggled, this, &Tfrm_CMPN18::colourSources);
    connect(btnStoreSetCopy, &QPushButton::clicked, this, &Tfrm_CMPN18::btnStoreSetCopyClick);
    connect(btnCopyClose, &QPushButton::clicked, this, &QDialog::close);
    edtCopyStoreNameSearch->installEventFilter(this);
    proc_HdBrCombosReload();
    proc_BrandListLoad();
    connect(cboCopyBrName, &QComboBox::currentIndexChanged, this, [this] {
        // While the window is hidden no refill is needed, because showEvent fills the list anyway.
        if (isVisible())
            proc_TargetListFill();
    });
}

ListGridModel* Tfrm_CMPN18::targetModel() const { return targetPane_->model(); }

ListGrid* Tfrm_CMPN18::targetGrid() const { return targetPane_->grid(); }

void Tfrm_CMPN18::reloadAfterResync() { proc_HdBrCombosReload(); }

void Tfrm_CMPN18::proc_HdBrCombosReload() {
    // Without the block each clear and first insert would change the current branch and refill the
    // target list from half-built combos.
    const QSignalBlocker block(cboCopyBrName);
    for (QComboBox* c : {cboCopyHdName, cboCopyHdCode, cboCopyBrName, cboCopyBrCode})
        c->clear();
    if (wideLevel()) {
        cboCopyBrName->addItem(kAll);
        cboCopyBrCode->addItem(kAll);
    }
    QString previousHd;
    for (int i = 0; i < g_BranchCodes.size() && i < g_BranchList.count(); ++i) {
        const TBR_NO_LIST row = g_BranchList.at(i);
        // A head office is added when its code differs from the row before, which relies on the
        // table being grouped: H1, H1, H2 gives two entries, but H1, H2, H1 would give three.
        if (i == 0 || row.HdCode() != previousHd) {
            cboCopyHdName->addItem(row.HdName());
            cboCopyHdCode->addItem(row.HdCode());
        }
        previousHd = row.HdCode();
        cboCopyBrName->addItem(row.BrName());
        cboCopyBrCode->addItem(row.BrCode());
    }
    // Every combo is set on its own, so names and codes agree although the branch combo's signals
    // are blocked. Index 0 is "전체" for wide levels and the first branch for the others; an empty
    // combo gets -1.
    for (QComboBox* c : {cboCopyHdName, cboCopyHdCode, cboCopyBrName, cboCopyBrCode})
        c->setCurrentIndex(c->count() ? 0 : -1);
}

// Loaded once per dialog: the brand's template stores do not change while it is open.
void Tfrm_CMPN18::proc_BrandListLoad() {
    for (QComboBox* c : {cboBrandBrName, cboBrandBrCode, cboBrandStName, cboBrandStCode})
        c->clear();
    ProcCall call(QStringLiteral("SP_CSC_0328_V_20131001"));
    call.set(u"hdCode", kBrandHdCode).set(u"brCode", kBrandBrCode);
    for (const char16_t* unused : {u"stName", u"tel", u"orderStore", u"deliveryStore", u"status", u"bizNo", u"ceoName"})
        call.set(unused, QString());
    const ProcResult r = RunDeskProc(call.dump(QStringLiteral("store_admin_list")).refusalPrefix(QString()).refusalCategory(kBoxInfo));
    // When nothing was sent, the brand combos just stay empty.
    if (!r.sent)
        return;
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(QStringLiteral("가맹점 정보를 불러오는데 실패하였습니다.\r\n"), kBoxError);
        return;
    }
    {
        const QSignalBlocker b1(cboBrandBrName), b2(cboBrandStName);
        for (const WireRow row : r.named()) {
            // Records without a stName field are not store rows and are skipped.
            if (!row.has(u"stName"))
                continue;
            addOnce(cboBrandBrName, cboBrandBrCode, row[u"brName"], row[u"brCode"]);
            addOnce(cboBrandStName, cboBrandStCode, row[u"stName"], row[u"stCode"]);
        }
    }
    for (QComboBox* c : {cboBrandBrName, cboBrandBrCode, cboBrandStName, cboBrandStCode})
        c->setCurrentIndex(c->count() ? 0 : -1);
}

void Tfrm_CMPN18::openFor(const QString& branchName, const QString& storeName, const QString& storeCode) {
    edtSourceBrName->setText(branchName);
    edtSourceStName->setText(storeName);
    edtSourceStCode->setText(storeCode);
    radSelect->setChecked(true);
    // Called directly because setChecked emits no toggled signal when the button was already on.
    colourSources();
    show();
    raise();
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}

void Tfrm_CMPN18::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filled at each show, so a reopened window follows the branch chosen now and the current
    // store table.
    proc_TargetListFill();
}

void Tfrm_CMPN18::colourSources() {
    const QString yellow = QStringLiteral("background-color: yellow;");
    // Yellow marks the pair of fields the copy will read from, by the same test as in
    // sourceStoreCode.
    const bool same = radSelect->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edtSourceBrName, edtSourceStName})
        w->setStyleSheet(same ? yellow : QString());
    for (QWidget* w : std::initializer_list<QWidget*>{cboBrandBrName, cboBrandStName})
        w->setStyleSheet(same ? QString() : yellow);
}

void Tfrm_CMPN18::proc_TargetListFill() { targetPane_->runSearch(); }

// The stores downloaded at login, by the chosen branch ("전체" is every one) and the name's part.
QList<ListRecordValues> Tfrm_CMPN18::targetRows() const {
    const QString code = cboCopyBrCode->currentText().trimmed();
    // An empty code, as in an empty combo, counts as no filter, just like "전체".
    const bool filtered = !code.isEmpty() && cboCopyBrCode->currentText() != kAll;
    const QString search = edtCopyStoreNameSearch->text().trimmed();
    QList<ListRecordValues> rows;
    for (int i = 0; i < g_StoreList.count() && i < kMaxTargets; ++i) {
        const TST_NO_LIST st = g_StoreList.at(i);
        // The first entry without a store code ends the scan; later entries are not looked at.
        if (st.StCode().isEmpty())
            break;
        if (!search.isEmpty() && !st.StName().contains(search))
            continue;
        if (filtered && st.BrCode() != code)
            continue;
        // The four result columns start blank, and the store code goes into the raw column that
        // the copy reads as its target.
        rows.append({{st.BrName(), st.StName(), {}, {}, {}, {}}, {st.StCode()}});
    }
    return rows;
}

QString Tfrm_CMPN18::sourceStoreCode() const {
    return radSelect->isChecked() ? edtSourceStCode->text() : cboBrandStCode->currentText();
}

bool Tfrm_CMPN18::copyItem(const QString& source, const QString& target, int item) {
    ProcCall call(QStringLiteral("SP_CSC_0347_V_20140206"));
    call.set(u"fromStCode", source)
        .set(u"toStCode", target)
        .set(u"copyItem", QString::number(item))
        .set(u"userId", g_UserInfo.UserId);
    // Only the first page counts, and no failure is shown: the result column says it.
    const ProcResult r = RunProc(call.dump(QStringLiteral("st_set_copy")).rawPages().quiet());
    if (!r.sent || r.pageTexts.isEmpty())
        return false;
    // The first page is parsed again by itself, so later pages cannot change the outcome. Success
    // needs that page to be accepted and to count as exactly one page.
    const ProcResult page = ReadPages({r.pageTexts.first()}, ProcCall(call).quiet());
    return page.ok && page.pages == 1;
}

void Tfrm_CMPN18::btnStoreSetCopyClick() {
    // The order follows the item numbers: boxes.at(0) is item 1 and boxes.at(3) is item 4.
    const QList<QCheckBox*> boxes = {chkCopyDelivery, chkCopyDong, chkCopyGoods, CheckCopyDvry};
    if (std::none_of(boxes.begin(), boxes.end(), [](QCheckBox* b) { return b->isChecked(); })) {
        ShowMessageBox(QStringLiteral("배달가능동, 배달대행료, 상퓸메뉴, 배달가맹점관리비 중 하나는 선택해야 합니다.\r\n"),
                       kBoxError);
        return;
    }
    ListGridModel* model = targetModel();
    if (model->checkedRecords().isEmpty()) {
        ShowMessageBox(QStringLiteral("복사반영 가맹점이 없습니다.\r\n"), kBoxError);
        return;
    }
    // Read once before the loop, so all targets of one run get the same source.
    const QString source = sourceStoreCode();
    const int codeColumn = model->rawColumn(0);
    try {
        for (int record : model->checkedRecords()) {
            const QString target = model->value(record, codeColumn);
            // Stays false unless item 4 is chosen and succeeds. A row copied only for items 1 to 3
            // therefore keeps its mark and is included at the next press.
            bool feeCopied = false;
            for (const CopyItem& item : kItems) {
                if (!boxes.at(item.number - 1)->isChecked())
                    continue;
                // A target without a code is shown as failed and no request is sent for it. The
                // columns of items that were not chosen keep their earlier text.
                const bool ok = !target.isEmpty() && copyItem(source, target, item.number);
                model->setValue(record, model->column(item.column), ok ? kSuccess : kFailure);
                if (item.number == 4)
                    feeCopied = ok;
            }
            // Only the management fee, the last item, decides whether the row is done.
            if (feeCopied)
                model->setChecked(record, false);
        }
    } catch (const std::exception& e) {
        // An exception ends the whole run: results already written stay, and the remaining targets
        // are not tried.
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

void Tfrm_CMPN18::closeReset() {
    for (QLineEdit* e : {edtSourceBrName, edtSourceStName, edtSourceStCode})
        e->clear();
    // The window is still visible at this point, so without the block resetting the branch would
    // refill the target list.
    const QSignalBlocker block(cboCopyBrName);
    for (QComboBox* c : {cboCopyHdName, cboCopyHdCode, cboCopyBrName, cboCopyBrCode})
        c->setCurrentIndex(c->count() ? 0 : -1);
    for (QCheckBox* b : {chkCopyDelivery, chkCopyDong, chkCopyGoods})
        b->setChecked(false);
}

void Tfrm_CMPN18::closeEvent(QCloseEvent* event) {
    closeReset();
    // The close is refused and turned into a hide, which keeps the object and its loaded brand
    // list. Escape takes the same path, since reject calls close.
    event->ignore();
    hide();
}

// On the brand combos only keys that carry text are swallowed; arrow keys carry none and pass
// through.
bool Tfrm_CMPN18::eventFilter(QObject* watched, QEvent* event) {
    // The brand combos choose only through their drop-down.
    if ((watched == cboBrandBrName || watched == cboBrandStName) && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty())
        return true;
    if (watched == edtCopyStoreNameSearch && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            proc_TargetListFill();
    }
    // Any button but the right one toggles the clicked row's mark.
    if (watched == cxGridCopyStore->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex index = cxGridCopyStore->indexAt(press->position().toPoint());
        if (press->button() != Qt::RightButton && index.isValid()) {
            // The view's row is translated into a record number, because the marks belong to
            // records. A negative result means there is nothing to toggle.
            const int record = targetModel()->recordOfRow(index.row());
            cxGridCopyStore->setCurrentIndex(index);
            if (record >= 0)
                targetModel()->setChecked(record, !targetModel()->isChecked(record));
            // The press is consumed so the view does not handle it a second time, which is why the
            // current index is set by hand above.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
