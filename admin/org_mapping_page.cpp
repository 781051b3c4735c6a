/*
 * Runs three linked grids: stores to choose from, the stores mapped to the chosen one, and the
 * candidates that can be added. The first grid is filled from the store list in memory, the other
 * two by server calls. Activating a store loads its mappings, and adding or deleting a mapping
 * goes through proc_MappingSave and sendMapping, which reloads both server lists on success. Each
 * grid record carries raw reply fields besides its visible cells, and the checks before a save
 * read those. A store must be current in the first grid before mappings can be loaded or saved.
 */
#include "admin/org_mapping_page.h"

#include "admin/org_requests.h"
#include "admin/org_widgets.h"
#include "ui_tfrm_cmp.h"
#include "core/master/master_data.h"
#include "core/text/vcl_color.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_grid.h"

namespace {

// Marks the candidates whose mappedYn is "N", the same ones proc_MappingSave agrees to add.
constexpr qint32 kFreeRowColor = 0xDDDDFF;
// Both mapping lists keep their reply rows raw; the candidates' reply has the in-use column too.
const ProcSchema& candidateWire() { return procSchema(u"SP_CSC_0344_GET_ST_MAPPING_T"); }
const ProcSchema& mappedWire() { return procSchema(u"SP_CSC_0343_GET_ST_MAPPING"); }

ListGridSpec selectedSpec() {
    ListGridSpec s;
    s.columns = {ListColumn::text(QStringLiteral("지사명"), 90), ListColumn::text(QStringLiteral("가맹점명"), 120)};
    // selectedStoreCode reads this raw column as number 0.
    s.rawColumns = 1;   // the store code
    return s;
}

ListGridSpec mappedSpec() {
    ListGridSpec s;
    s.columns = {ListColumn::text(QStringLiteral("총판명"), 90), ListColumn::text(QStringLiteral("지사명"), 90),
                 ListColumn::text(QStringLiteral("가맹점명"), 120)};
    // The whole reply row is kept, so a field can later be found by its schema name, such as
    // hdCode when a mapping is deleted.
    s.rawColumns = int(mappedWire().columns.size());
    return s;
}

ListGridSpec candidateSpec() {
    ListGridSpec s;
    s.columns = {ListColumn::text(QStringLiteral("지사명"), 90), ListColumn::text(QStringLiteral("가맹점명"), 120)};
    s.rawColumns = int(candidateWire().columns.size());
    // Raw fields follow the visible cells in a record: with two visible columns, schema column 5
    // is at index 7. The count is captured by value because s is gone by the time the rows are
    // painted.
    s.rowColor = [columns = int(s.columns.size())](const QStringList& record) {
        return record.value(columns + candidateWire().column(u"mappedYn")) == QLatin1String("N") ? kFreeRowColor
                                                                                                : kVclNone;
    };
    return s;
}

// The rows of a mapping reply that name a distributor.
Rows mappingRows(const Rows& rows) {
    Rows out;
    for (const Row& row : dataRows(rows))
        if (!WireRow(mappedWire(), row)[u"hdCode"].trimmed().isEmpty())
            out.append(row);
    return out;
}

QString codeOrAll(const QComboBox* codes) {
    // The "전체" entry becomes an empty code, which proc_MultiStoreListFill takes as no branch
    // filter.
    const QString code = codes->currentText().trimmed();
    return code == QStringLiteral("전체") ? QString() : code;
}

} // namespace

OrgMappingPage::OrgMappingPage(Ui::TfrmCMP& ui, QObject* parent)
    : QObject(parent), ui_(ui), selected_(new ListGrid(ui.cxGridMultiStoreList, selectedSpec())),
      mapped_(new ListGrid(ui.cxGridShareStoreList, mappedSpec())),
      candidates_(new ListGrid(ui.cxGridSelectStoreList, candidateSpec())) {
    // The user picks in the name combos while the handlers read the code combos, so both lists of
    // a pair must keep the same order and selection.
    PairComboLists(ui_.cboMultiStoreHDName, ui_.cboMultiStoreHDCode);
    PairComboLists(ui_.cboMultiStoreBRName, ui_.cboMultiStoreBRCode);
    PairComboLists(ui_.cboSelectStoreHDName, ui_.cboSelectStoreHDCode);
    PairComboLists(ui_.cboSelectStoreBRName, ui_.cboSelectStoreBRCode);
    connect(ui_.btnMultiStoreSearch, &QPushButton::clicked, this, &OrgMappingPage::proc_MultiStoreListFill);
    connect(ui_.edtSearchMultiStore, &QLineEdit::returnPressed, this, &OrgMappingPage::proc_MultiStoreListFill);
    connect(ui_.cboMultiStoreBRName, &QComboBox::activated, this, &OrgMappingPage::proc_MultiStoreListFill);
    connect(ui_.btnSelectStoreSearch, &QPushButton::clicked, this, &OrgMappingPage::proc_MappingCandidateLoad);
    connect(ui_.edtSelectStoreName, &QLineEdit::returnPressed, this, &OrgMappingPage::proc_MappingCandidateLoad);
    connect(ui_.edtSelectStoreCode, &QLineEdit::returnPressed, this, &OrgMappingPage::proc_MappingCandidateLoad);
    connect(ui_.cboSelectStoreBRName, &QComboBox::activated, this, [this] {
        // Without this test, picking a branch while no distributors are listed would only bring up
        // the box that asks for a distributor.
        if (ui_.cboSelectStoreHDName->count() > 0)
            proc_MappingCandidateLoad();
    });
    connect(selected_, &ListGrid::activated, this, &OrgMappingPage::proc_MappedStoreLoad);
    // Activating a row in the candidate or mapped grid does the same as the add or delete button,
    // with the same checks.
    connect(candidates_, &ListGrid::activated, this, [this] { proc_MappingSave(1); });
    connect(mapped_, &ListGrid::activated, this, [this] { proc_MappingSave(3); });
    connect(ui_.btnMappingAdd, &QPushButton::clicked, this, [this] { proc_MappingSave(1); });
    connect(ui_.btnMappingDel, &QPushButton::clicked, this, [this] { proc_MappingSave(3); });
}

void OrgMappingPage::proc_MultiStoreListFill() {
    const QString branch = codeOrAll(ui_.cboMultiStoreBRCode);
    const QString name = ui_.edtSearchMultiStore->text().trimmed();
    QList<QStringList> rows;
    // Filters the stores already in memory, without a server call. The loop ends at kStoreRows, at
    // the list's count or at the first entry without a store code, so entries behind such a gap
    // are not shown.
    for (int i = 0; i < kStoreRows && i < g_StoreList.count(); ++i) {
        const TST_NO_LIST st = g_StoreList.at(i);
        if (st.StCode().isEmpty())
            break;
        // An empty filter lets all stores through. The name matches anywhere in the store name and
        // is case-sensitive; the branch code must match exactly.
        if ((!name.isEmpty() && !st.StName().contains(name)) || (!branch.isEmpty() && st.BrCode() != branch))
            continue;
        rows.append(selected_->model()->makeRecord({st.BrName(), st.StName()}, {st.StCode()}));
    }
    selected_->model()->setRecords(rows);
}

void OrgMappingPage::proc_MappingCandidateLoad() {
    // The code is read from the paired combo; an empty one ends the call before the grid is
    // cleared, so the old candidates stay.
    const QString hdCode = ui_.cboSelectStoreHDCode->currentText();
    if (hdCode.isEmpty()) {
        ShowMessageBox(QStringLiteral("총판은 반드시 선택해야 합니다."), kBoxInfo);
        return;
    }
    ListGridModel* m = candidates_->model();
    // Cleared before the request, so that a failed call leaves an empty list and not the
    // candidates of an earlier search.
    m->clear();
    const ProcResult r = runOrgProc(ProcCall(QStringLiteral("SP_CSC_0344_GET_ST_MAPPING_T"))
                                        .set(u"hdCode", hdCode)
                                        .set(u"brCode", codeOrAll(ui_.cboSelectStoreBRCode))
                                        .set(u"stCode", ui_.edtSelectStoreCode->text())
                                        .set(u"stName", ui_.edtSelectStoreName->text())
                                        .dump(QStringLiteral("getSelectStoreList")));
    QList<QStringList> rows;
    for (const Row& fields : mappingRows(r.rows)) {
        const WireRow row(candidateWire(), fields);
        // Two cells are shown, but all reply fields go along raw: the row colour and the add check
        // need mappedYn, stCode and stName.
        rows.append(m->makeRecord({row[u"brName"], row[u"stName"]}, fields));
    }
    m->setRecords(rows);
}

// Empty when no row is current; callers test for that before they send anything.
QString OrgMappingPage::selectedStoreCode() const {
    const int rec = selected_->currentRecord();
    return rec < 0 ? QString() : selected_->model()->value(rec, selected_->model()->rawColumn(0));
}

void OrgMappingPage::proc_MappedStoreLoad() {
    if (selected_->currentRecord() < 0) {
        ShowMessageBox(QStringLiteral("선택된 가맹점 정보가 없습니다."), kBoxInfo);
        return;
    }
    const QString code = selectedStoreCode();
    // A current row without a code ends the call silently and leaves the mapped list as it was.
    if (code.isEmpty())
        return;
    ListGridModel* m = mapped_->model();
    m->clear();
    const ProcResult r = runOrgProc(ProcCall(QStringLiteral("SP_CSC_0343_GET_ST_MAPPING"))
                                        .set(u"stCode", code)
                                        .dump(QStringLiteral("getShareStoreList")));
    QList<QStringList> rows;
    for (const Row& fields : mappingRows(r.rows)) {
        const WireRow row(mappedWire(), fields);
        rows.append(m->makeRecord({row[u"hdName"], row[u"brName"], row[u"stName"]}, fields));
    }
    m->setRecords(rows);
}

void OrgMappingPage::proc_MappingSave(int mode) {
    // Comes before the mode is looked at, since adding and deleting both need the selected store.
    // A mode other than 1 or 3 then does nothing.
    if (selected_->currentRecord() < 0) {
        ShowMessageBox(QStringLiteral("선택된 선택가맹점 정보가 없습니다."), kBoxInfo);
        return;
    }
    const QString selected = selectedStoreCode();
    if (mode == 1) {
        const int rec = candidates_->currentRecord();
        if (rec < 0) {
            ShowMessageBox(QStringLiteral("선택된 공유가능가맹점 정보가 없습니다."), kBoxInfo);
            return;
        }
        const ListGridModel* m = candidates_->model();
        // Finds a field by name in two steps: the schema gives its place in the reply, rawColumn
        // its place in the record. Both need the candidates' schema here, and the mapped one in
        // the delete branch.
        const auto raw = [m, rec](QAnyStringView column) {
            return m->value(rec, m->rawColumn(candidateWire().column(column)));
        };
        const QString code = raw(u"stCode");
        // Only an exact "N" may be added; an empty value is refused like any other.
        if (raw(u"mappedYn") != QLatin1String("N")) {
            ShowMessageBox(raw(u"stName") + QStringLiteral(" 가맹점은 추가할 수 없습니다."),
                           kBoxInfo);
            return;
        }
        // A store can't be mapped to itself.
        if (code == selected) {
            ShowMessageBox(QStringLiteral("선택가맹점과 공유가맹점은 같을 수 없습니다."), kBoxInfo);
            return;
        }
        sendMapping(selected, code, QStringLiteral("1"));
    } else if (mode == 3) {
        const int rec = mapped_->currentRecord();
        if (rec < 0) {
            ShowMessageBox(QStringLiteral("선택된 멀티가맹점 정보가 없습니다."), kBoxInfo);
            return;
        }
        const ListGridModel* m = mapped_->model();
        const auto raw = [m, rec](QAnyStringView column) {
            return m->value(rec, m->rawColumn(mappedWire().column(column)));
        };
        // Only mappings of the distributor chosen above the store list can be deleted; for a store
        // of another distributor a box names it and nothing is sent.
        if (raw(u"hdCode") != ui_.cboMultiStoreHDCode->currentText()) {
            ShowMessageBox(QStringLiteral("타총판의 ") + raw(u"stName") + QStringLiteral(" 가맹점은 삭제할 수 없습니다."),
                           kBoxInfo);
            return;
        }
        sendMapping(selected, raw(u"stCode"), QStringLiteral("0"));
    }
}

// The flag is "1" to add and "0" to delete. False means that a code was empty, in which case
// nothing was sent and no box is shown here, or that the call failed.
bool OrgMappingPage::sendMapping(const QString& selected, const QString& mapped, const QString& flag) {
    if (selected.isEmpty() || mapped.isEmpty())
        return false;
    const ProcResult r = runOrgProc(ProcCall(QStringLiteral("SP_CSC_0345_PUT_ST_MAPPING"))
                                        .set(u"stCode", selected)
                                        .set(u"mappedStCode", mapped)
                                        .set(u"action", flag)
                                        .dump(QStringLiteral("getShareStoreList"))
                                        .stopAtBadPage());
    if (!r.ok)
        return false;
    // A mapping changes both lists: the mapped stores of the selected store and the mappedYn of
    // the candidates. Both are fetched again so that the next add is checked against the server's
    // state.
    proc_MappedStoreLoad();
    proc_MappingCandidateLoad();
    return true;
}
