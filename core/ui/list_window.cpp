/*
 * Builds whole list screens from a spec: ListPane makes the criteria strip, the grid and the
 * buttons, and ListWindow holds panes as tabs. A search reads the criteria from the controls,
 * passes through search_, and returns as a ListFetch that showFetch adds to the grid. Which
 * criteria a pane has is known by which controls buildCriteria made, so the other methods test the
 * pointers. The pickers depend on each other in order: distributor, branch, then store.
 */
#include "core/ui/list_window.h"

#include "core/grid/grid_model.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/widget_routines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The code list is hidden, not left out: criteria() reads the chosen code from it, while the user
// picks by name.
void pair(QComboBox* names, QComboBox* codes) {
    codes->hide();
    PairComboLists(names, codes);
}

QComboBox* combo(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

// The period presets of SetDateRange, as the lists offer them.
const struct {
    const char* caption;
    int preset;
} kPeriods[] = {{"오늘", 0}, {"어제", 1}, {"1주일", 7}, {"1개월", 31}, {"이번달", 35}};

} // namespace

// The search starts with an empty query because the real one needs the grid's model. The controls
// must exist before the grid is connected and the pickers are filled.
ListPane::ListPane(ListPaneSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)), search_({}) {
    setObjectName(spec_.name);
    auto* column = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    column->addLayout(strip);
    buildCriteria(strip);

    grdList = new QTableView(this);
    grdList->setObjectName(spec_.name + QStringLiteral("_grdList"));
    column->addWidget(grdList, 1);
    auto* footer = new QWidget(this);
    footer->setObjectName(spec_.name + QStringLiteral("_footer"));
    column->addWidget(footer);
    grid_ = new ListGrid(grdList, spec_.grid, footer);
    connect(grid_, &ListGrid::rowsChanged, this, &ListPane::updateCount);
    // The record sent with the signal is not used; editCurrent asks the grid for the current one.
    connect(grid_, &ListGrid::activated, this, [this](int) { editCurrent(); });

    ListQuery query;
    query.paging = spec_.paging;
    query.pageSize = spec_.pageSize;
    query.sequenceColumn = spec_.sequenceColumn;
    query.rowRule = spec_.rowRule;
    // The criteria are read each time the query builds a call, not once when the pane is made.
    query.call = [this](const ListPage& page) { return spec_.call.build(criteria(), page, spec_.paging); };
    const ListGridModel* model = grid_->model();
    query.readRow = [this, model](const Row& row) {
        // The whole reply row goes in as the raw columns, whatever readRow makes of the shown
        // ones, so openEditor can later hand the row back as it came.
        return model->makeRecord(spec_.readRow ? spec_.readRow(row) : row, row);
    };
    search_.setQuery(std::move(query));
    fillPickers();
    updateCount();
}

void ListPane::buildCriteria(QHBoxLayout* strip) {
    const ListCriteriaSpec& c = spec_.criteria;
    if (c.distributor) {
        cboHdName = combo(this, QStringLiteral("cboHdName"));
        cboHdCode = combo(this, QStringLiteral("cboHdCode"));
        pair(cboHdName, cboHdCode);
        strip->addWidget(cboHdName);
    }
    // A store list needs a branch to be filled from, so the branch pair is made for it too. When
    // only the store is declared, the branch names stay hidden.
    if (c.branch || c.store || c.distributor) {
        cboBrName = combo(this, QStringLiteral("cboBrName"));
        cboBrCode = combo(this, QStringLiteral("cboBrCode"));
        pair(cboBrName, cboBrCode);
        cboBrName->setVisible(c.branch || c.distributor);
        strip->addWidget(cboBrName);
    }
    if (c.store) {
        cboStore = combo(this, QStringLiteral("cboStore"));
        strip->addWidget(cboStore);
        // Listens to the code list, since fillStores reads the branch from there.
        connect(cboBrCode, &QComboBox::currentIndexChanged, this, &ListPane::fillStores);
    }
    if (c.dates) {
        cboPeriod = combo(this, QStringLiteral("cboPeriod"));
        for (const auto& p : kPeriods)
            cboPeriod->addItem(QString::fromUtf8(p.caption), p.preset);
        dtpFrom = new QDateEdit(this);
        dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
        dtpTo = new QDateEdit(this);
        dtpTo->setObjectName(QStringLiteral("dtpTo"));
        for (QDateEdit* d : {dtpFrom, dtpTo}) {
            d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            d->setCalendarPopup(true);
        }
        strip->addWidget(dtpFrom);
        strip->addWidget(new QLabel(QStringLiteral("~"), this));
        strip->addWidget(dtpTo);
        strip->addWidget(cboPeriod);
        SetDateRange(dtpFrom, dtpTo, c.datePreset);
        // activated comes only from the user's choice, so filling the combo leaves the dates
        // alone. Each item carries its preset as data: picking 1주일 passes 7.
        connect(cboPeriod, &QComboBox::activated, this,
                [this](int i) { SetDateRange(dtpFrom, dtpTo, cboPeriod->itemData(i).toInt()); });
    }
    if (c.codes) {
        cboCodeName = combo(this, QStringLiteral("cboCodeName"));
        cboCodeCode = combo(this, QStringLiteral("cboCodeCode"));
        pair(cboCodeName, cboCodeCode);
        strip->addWidget(cboCodeName);
    }
    if (!c.searchKinds.isEmpty()) {
        cboSearchKind = combo(this, QStringLiteral("cboSearchKind"));
        cboSearchKind->addItems(c.searchKinds);
        edtSearch = new QLineEdit(this);
        edtSearch->setObjectName(QStringLiteral("edtSearch"));
        connect(edtSearch, &QLineEdit::returnPressed, this, &ListPane::runSearch);
        strip->addWidget(cboSearchKind);
        strip->addWidget(edtSearch);
    }
    // An empty layout that holds a place between the criteria and 조회 for further controls.
    extra_ = new QHBoxLayout;
    strip->addLayout(extra_);
    btnSearch = new QPushButton(QStringLiteral("조회"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    connect(btnSearch, &QPushButton::clicked, this, &ListPane::runSearch);
    strip->addWidget(btnSearch);
    // A list read without paging has no next portion, so it gets no 더보기.
    if (spec_.paging != ListPaging::None) {
        btnMore = new QPushButton(QStringLiteral("더보기"), this);
        btnMore->setObjectName(QStringLiteral("btnMore"));
        connect(btnMore, &QPushButton::clicked, this, &ListPane::runMore);
        strip->addWidget(btnMore);
    }
    btnExcel = new QPushButton(QStringLiteral("엑셀"), this);
    btnExcel->setObjectName(QStringLiteral("btnExcel"));
    connect(btnExcel, &QPushButton::clicked, this, &ListPane::exportXls);
    strip->addWidget(btnExcel);
    strip->addStretch(1);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    strip->addWidget(lblCount);
}

// Runs again whenever the codes may have changed, not just at the start. A distributor pick always
// has the branch pair beside it, so both can be filled in one call.
void ListPane::fillPickers() {
    const ListCriteriaSpec& c = spec_.criteria;
    if (cboHdName) {
        FillHdBrCombos(cboHdCode, cboHdName, cboBrCode, cboBrName, c.branchAll ? QStringLiteral("Y") : QStringLiteral("N"),
                       QStringLiteral("N"));
    } else if (cboBrCode) {
        FillBranchCombos(cboBrCode, cboBrName, c.branchAll ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    // The branch the main window's selector chose, where the list offers it.
    if (cboBrCode && !g_SelBrNo.BrCode.isEmpty()) {
        // When the list does not offer the selector's branch, the choice the filling left stays.
        const int own = cboBrCode->findText(g_SelBrNo.BrCode);
        if (own >= 0)
            cboBrCode->setCurrentIndex(own);
    }
    if (cboCodeName)
        FillCodeCombos(cboCodeName, cboCodeCode);
    // Called directly because the signal comes only when the index changes; a refill that ends on
    // the same index would leave the old stores.
    fillStores();
}

void ListPane::fillStores() {
    if (!cboStore)
        return;
    // A grid model that lives only for this call takes the names and codes, which then become the
    // combo's texts and data.
    GridModel stores({GridColumn::text(QStringLiteral("name")), GridColumn::text(QStringLiteral("code"))});
    FillStoreGrid(&stores, cboBrCode ? cboBrCode->currentText() : QString(), QString());
    cboStore->clear();
    // This entry carries an empty code, so criteria() needs no special case for it as it does for
    // the branch.
    if (spec_.criteria.storeAll)
        cboStore->addItem(QStringLiteral("전체"), QString());
    for (int r = 0; r < stores.recordCount(); ++r)
        cboStore->addItem(stores.value(r, 0), stores.value(r, 1));
    cboStore->setCurrentIndex(0);
}

// Only criteria the pane has get an entry. An empty entry means the control is there but limits
// nothing.
ListCriteria ListPane::criteria() const {
    ListCriteria c;
    const auto code = [](const QComboBox* box) {
        // "전체" stands for every code: the server takes an empty value for it.
        return box && box->currentText() != QStringLiteral("전체") ? box->currentText() : QString();
    };
    if (cboHdCode)
        c.values[ListCriterion::Distributor] = code(cboHdCode);
    if (cboBrCode)
        c.values[ListCriterion::Branch] = code(cboBrCode);
    if (cboStore)
        c.values[ListCriterion::Store] = cboStore->currentData().toString();
    if (dtpFrom) {
        // Sent as eight digits, though the boxes show dashes.
        c.values[ListCriterion::FromDate] = dtpFrom->date().toString(QStringLiteral("yyyyMMdd"));
        c.values[ListCriterion::ToDate] = dtpTo->date().toString(QStringLiteral("yyyyMMdd"));
    }
    if (cboCodeCode)
        c.values[ListCriterion::Code] = cboCodeCode->currentText() == QStringLiteral("선택없음")
                                            ? QString()
                                            : cboCodeCode->currentText();
    if (cboSearchKind) {
        // The kind is sent by its place in searchKinds, from 0, so the third one goes out as 2.
        // Changing the order of that list changes what the procedure is asked.
        c.values[ListCriterion::SearchKind] = QString::number(cboSearchKind->currentIndex());
        c.values[ListCriterion::SearchText] = edtSearch->text().trimmed();
    }
    return c;
}

void ListPane::runSearch() {
    // showFetch only adds records, so the old ones must go first. They are gone even when the
    // search then brings nothing.
    grid_->model()->clear();
    showFetch(search_.search());
}

void ListPane::runMore() { showFetch(search_.more()); }

void ListPane::showFetch(const ListFetch& fetch) {
    // Set before the early return, so a fetch that did not run also clears an earlier refusal.
    lastRefused_ = fetch.ran && !fetch.result.sent;
    if (!fetch.ran)
        return;
    grid_->model()->appendRecords(fetch.records);
    // Told only for a search that starts over and succeeds without records; 더보기 that brings
    // nothing stays silent.
    if (fetch.restarted && fetch.result.ok && fetch.records.isEmpty() && !spec_.call.noDataText.isEmpty())
        ShowMessageBox(spec_.call.noDataText, kBoxError);
    if (btnMore)
        btnMore->setEnabled(search_.canFetchMore());
    updateCount();
    // Sent last, when records, button and count are in place. It also follows a call that was
    // refused, so a listener must not take it for success.
    emit searched();
}

void ListPane::updateCount() {
    // Counts the rows shown, so a filter lowers the number.
    if (lblCount)
        lblCount->setText(spec_.countText.arg(grid_->model()->rowCount()));
}

void ListPane::exportXls() { grid_->exportXls(spec_.excelName); }

// A negative record opens the editor with an empty row. Otherwise editorRow makes the row if
// given; without it the raw columns go over in order, three values for rawColumns of 3.
void ListPane::openEditor(int record) {
    RowEditor* editor = spec_.editor ? spec_.editor() : nullptr;
    if (!editor)
        return;
    QStringList row;
    if (record >= 0 && spec_.editorRow) {
        row = spec_.editorRow(record);
    } else if (record >= 0) {
        for (int c = 0; c < spec_.grid.rawColumns; ++c)
            row.append(model()->value(record, model()->rawColumn(c)));
    }
    editor->editRow(row);
}

void ListPane::editCurrent() {
    const int rec = grid_->currentRecord();
    // An editor takes precedence over edit, and this path does not search again afterwards.
    if (rec >= 0 && spec_.editor) {
        openEditor(rec);
        return;
    }
    if (rec < 0 || !spec_.edit)
        return;
    // The key is read before the edit because the new search renumbers the records: the row at 5
    // may come back at 0, or not at all. Without a key column nothing is selected again.
    const QString key = spec_.keyColumn >= 0 ? model()->value(rec, spec_.keyColumn) : QString();
    if (!spec_.edit(rec))
        return;
    runSearch();
    const int again = spec_.keyColumn >= 0 ? grid_->findRecord(spec_.keyColumn, key) : -1;
    if (again >= 0)
        grid_->selectRecord(again);
}

bool ListPane::allowedFor(const QString& userType) const {
    if (spec_.menuCode != 0) {
        const int position = menuPositionOf(spec_.menuCode);
        // A code the menu does not know does not close the list, unlike ListFormPane::hasRight,
        // which says no. The level rule then decides.
        if (position > 0 && !menuRight(position))
            return false;
    }
    return !spec_.levelRule || spec_.levelRule(userType);
}

ListWindow::ListWindow(QString iniSection, QWidget* parent) : QWidget(parent), iniSection_(std::move(iniSection)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgcList"));
    column->addWidget(pages_);
}

ListWindow::~ListWindow() = default;

ListPane* ListWindow::addPane(ListPaneSpec spec) {
    // Copied out first, because the spec is moved into the pane on the next line.
    const QString caption = spec.caption;
    auto* pane = new ListPane(std::move(spec), pages_);
    pages_->addTab(pane, caption);
    // A window of one list shows no tab strip.
    pages_->tabBar()->setVisible(pages_->count() > 1);
    // Restores the columns now and has the grid save them when it hides, which also happens when
    // the user changes to another tab.
    pane->grid()->keepColumns(iniSection_);
    panes_.append(pane);
    return pane;
}

ListPane* ListWindow::currentPane() const { return qobject_cast<ListPane*>(pages_->currentWidget()); }

void ListWindow::branchSelectionRefresh() {
    ListPane* pane = currentPane();
    if (!pane)
        return;
    // Only the pane in front is refilled and searched; the others keep their pickers and rows.
    pane->fillPickers();
    pane->runSearch();
}

void ListWindow::reloadAfterResync() {
    // The pickers are refilled without a search, so the rows shown stay.
    for (ListPane* pane : panes_)
        pane->fillPickers();
}

void ListWindow::applyMenuRights() {
    for (ListPane* pane : panes_)
        setPageVisible(pages_, pane, pane->allowedFor(g_UserInfo.UserType));
    // Comes after the loop, when it is settled for each page whether it shows.
    firstVisiblePage(pages_);
}

void ListWindow::saveColumns() const {
    if (!g_IniFile)
        return;
    // All panes write to the window's one section.
    for (const ListPane* pane : panes_)
        pane->grid()->saveColumns(*g_IniFile, iniSection_);
}
