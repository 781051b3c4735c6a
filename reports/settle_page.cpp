/*
 * Runs one settlement list tab by laying the tab's own criteria and buttons over a list pane and
 * turning the choices into a procedure call. A search checks the choices, keeps them in criteria_
 * and values_, resets the row counter and starts the pane. The pane's query then asks searchCall
 * for the call, and the reply rows come back through gridRow to settle::makeRow. The names, texts
 * and procedures in which the three tabs differ stand in one table, so a single class serves them
 * all.
 */
#include "reports/settle_page.h"

#include "core/grid/grid_export.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/text/date_text.h"
#include "core/text/text_routines.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_grid.h"
#include "reports/period_lists.h"
#include "reports/settlement_rules.h"
#include "reports/store_picker.h"

#include <QHeaderView>
#include <QTableView>

namespace {

struct TabDef {
    QString page;           // the tab page, also the pane's name
    QString caption;        // its tab text, by which the date presets find it
    QString suffix;         // of the controls' names ("StoreSell", "BranchCash", "StoreCash")
    QString dailyProc;
    QString monthlyProc;
    QString dumpName;
    QString noDataText;
    QString gridName;
    QString searchButton;
    QString excelButton;
    QString excelSuffix;    // the default file name after the store or branch name
};

// The enum value is the index into defs, so the entries must keep the order of settle::Grid:
// StoreSell 0, BranchCash 1, StoreCash 2. A new grid needs its entry at the matching place.
const TabDef& tabDef(settle::Grid grid) {
    static const TabDef defs[] = {
        {"cxTabStoreSell", "가맹점매출", "StoreSell", "SP_CSC_0707_GET_ST_SELL_DAILY",
         "SP_CSC_0708_GET_ST_SELL_MONTH", "store_sell_list", "가맹점 매출정보를 불러오는데 실패하였습니다.\r\n",
         "cxGridStoreSell", "btnStoreSell", "cxButton1", " 가맹점 매출.xls"},
        {"cxTabBranchCash", "지사캐쉬", "BranchCash", "SP_CSC_0701_GET_BR_CASH_DAILY",
         "SP_CSC_0702_GET_BR_CASH_MONTH", "branch_cash_list", "지사 캐쉬를 불러오는데 실패하였습니다.\r\n",
         "cxGridBranchCash", "btnBranchCash", "btnBRCashExcelSave", " 지사 캐쉬.xls"},
        {"tabStoreCash", "가맹점캐쉬", "StoreCash", "SP_CSC_0704_GET_ST_CASH_DAILY",
         "SP_CSC_0705_GET_ST_CASH_MONTH", "store_cash_list", "가맹점 캐쉬를 불러오는데 실패하였습니다.\r\n",
         "cxGridStoreCash", "btnStoreCash", "btnSTCashExcelSave", " 가맹점 캐쉬.xls"},
    };
    return defs[int(grid)];
}

bool rightOf(int code) { return menuRight(menuPositionOf(code)); }

// Menu codes for rightOf. Only the store sales tab asks for them, one for each kind of period.
constexpr int kDailySellRight = 80101;
constexpr int kMonthlySellRight = 80201;
constexpr int kRowHeight = 22;

} // namespace

void PutPanelOnPane(QWidget* panel, ListPane* pane) {
    // The tab's own buttons stand in for the kit's search, export and count.
    pane->btnSearch->hide();
    pane->btnExcel->hide();
    pane->lblCount->hide();
    pane->extraCriteria()->addWidget(panel);
    QTableView* view = pane->grdList;
    view->horizontalHeader()->setSectionsMovable(false);
    view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Static, and given a function instead of a page, because the constructor needs a pane that
// already exists. The function is called only when a row is read, so the page has to exist by
// then.
ListPaneSpec SettlePage::paneSpec(settle::Grid grid, std::function<SettlePage*()> page) {
    const TabDef& def = tabDef(grid);
    ListPaneSpec spec;
    spec.name = def.page;
    spec.caption = def.caption;
    spec.call.dumpName = def.dumpName;
    spec.call.noDataText = def.noDataText;
    // The same limit as in settle::makeRow, which gives no values for a reply of fewer than two
    // columns.
    spec.rowRule.skipBelow = 2;
    spec.readRow = [page](const Row& row) { return page()->gridRow(row); };
    spec.grid = settle::gridSpec(grid);
    return spec;
}

SettlePage::SettlePage(settle::Grid grid, ListPane* pane) : QWidget(pane), grid_(grid), pane_(pane) {
    setupUi(this);
    const TabDef& def = tabDef(grid_);
    const QString& s = def.suffix;
    // The controls carry the names their handlers go by.
    cboHdName->setObjectName("cboHD_" + s);
    cboHdCode->setObjectName("cboHD2_" + s);
    cboBrName->setObjectName("cboHDBR_" + s);
    cboBrCode->setObjectName("cboHDBR2_" + s);
    radDay->setObjectName("rad" + s + "Day");
    radMonth->setObjectName("rad" + s + "Month");
    btnSearch->setObjectName(def.searchButton);
    btnExcel->setObjectName(def.excelButton);
    btnDetail->setObjectName("btn" + s + "Detail");
    btnReqMoney->setObjectName(QStringLiteral("btnBranchReqMoney"));
    edtStoreFilter->setObjectName("edtSearch" + s);
    btnStoreFilter->setObjectName(grid_ == settle::Grid::StoreSell ? QStringLiteral("btnStoreDaySellSearch")
                                                                   : QStringLiteral("btnStoreDayCashSearch"));
    grdStores->setObjectName("cxView" + s + "List");
    pane_->grdList->setObjectName(def.gridName);

    PutPanelOnPane(this, pane_);

    PairComboLists(cboHdName, cboHdCode);
    PairComboLists(cboBrName, cboBrCode);
    FillYearList(cboFromYear, false);
    FillYearList(cboToYear, grid_ == settle::Grid::StoreSell);
    FillMonthList(cboFromMonth);
    FillMonthList(cboToMonth);

    btnDetail->setVisible(grid_ != settle::Grid::StoreSell);
    btnReqMoney->setVisible(grid_ == settle::Grid::BranchCash);
    for (QPushButton* portal : {btnCardCertain, btnCardCertainKoces, ButtonCardCertainKsNet})
        portal->setVisible(grid_ == settle::Grid::StoreCash);
    // On branch cash the store panel stays hidden and stores_ stays null, so code that uses
    // stores_ has to test it first, as fillStoreList does.
    pnlStore->setVisible(storeTab());
    if (storeTab()) {
        stores_ = new StorePicker(grdStores, edtStoreName, edtStoreCode);
        connect(stores_, &StorePicker::searchAsked, this, &SettlePage::search);
        connect(btnStoreFilter, &QPushButton::clicked, this, &SettlePage::fillStoreList);
        connect(edtStoreFilter, &QLineEdit::returnPressed, this, &SettlePage::fillStoreList);
        // Store sales follow every change of the branch; store cash a branch clicked in its list.
        if (grid_ == settle::Grid::StoreSell)
            connect(cboBrName, &QComboBox::currentIndexChanged, this, &SettlePage::fillStoreList);
        else
            connect(cboBrName, &QComboBox::activated, this, &SettlePage::fillStoreList);
    }

    // The signal comes both when the day button is switched on and when it is switched off, so
    // this one connection covers both directions.
    connect(radDay, &QRadioButton::toggled, this, &SettlePage::showPeriodPanel);
    connect(btnSearch, &QPushButton::clicked, this, &SettlePage::search);
    connect(btnExcel, &QPushButton::clicked, this, &SettlePage::exportXls);
    connect(btnDetail, &QPushButton::clicked, this, [this] {
        const int record = pane_->grid()->currentRecord();
        emit detailRequested(record, false);
    });
    connect(pane_->grid(), &ListGrid::activated, this, [this](int record) { emit detailRequested(record, true); });
    connect(btnReqMoney, &QPushButton::clicked, this, &SettlePage::withdrawalRequested);

    // Only the call of the pane's query is replaced. The lambda runs when the pane asks for it,
    // not here, so criteria_ must be filled before runSearch.
    ListQuery query = pane_->search().query();
    query.call = [this](const ListPage&) { return searchCall(); };
    pane_->search().setQuery(std::move(query));
}

void SettlePage::showPeriodPanel() {
    pnlDay->setVisible(!monthly());
    pnlMonth->setVisible(monthly());
}

void SettlePage::setDefaultPeriod() {
    SetLastBusinessWeek(dtpFrom, dtpTo);
    // Both ends of the month range take the month of the last day: an end on 2024-03-05 gives year
    // "2024" and month "03" twice. The month is padded to two digits because checkMonthRange
    // expects year and month to make six characters.
    const QDate day = dtpTo->date();
    for (QComboBox* year : {cboFromYear, cboToYear})
        year->setCurrentText(QString::number(day.year()));
    for (QComboBox* month : {cboFromMonth, cboToMonth})
        month->setCurrentText(QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0')));
}

// A branch set by code does not emit activated, so on store cash the store list stays as it was
// until the user picks a branch or fillStoreList is called.
void SettlePage::reloadCombos() {
    FillHdBrCombos(cboHdCode, cboHdName, cboBrCode, cboBrName, QStringLiteral("N"), QStringLiteral("Y"));
}

void SettlePage::fillStoreList() {
    if (!stores_)
        return;
    // A name that is not in the branch table gives an empty code, and the list is then left as it
    // is.
    const QString branch = settle::branchCodeOfName(cboBrName->currentText());
    if (!branch.isEmpty())
        stores_->fill(branch, edtStoreFilter->text());
}

QString SettlePage::chosenStoreCode() const { return edtStoreCode->text().trimmed(); }

// The checks run in the order rights, distributor, branch, store, dates. A failed one shows its
// message and returns before criteria_, values_ or the grid is touched, so the previous result
// stays in place.
void SettlePage::search() {
    if (grid_ == settle::Grid::StoreSell) {
        if (!monthly() && !rightOf(kDailySellRight)) {
            ShowMessageBox(QStringLiteral("일별 매출 조회권한이 없습니다."), kBoxInfo);
            return;
        }
        if (monthly() && !rightOf(kMonthlySellRight)) {
            ShowMessageBox(QStringLiteral("월별 매출 조회권한이 없습니다."), kBoxInfo);
            return;
        }
    }
    // Names without a match fall back to the user's own codes, so the two messages below appear
    // only when the resulting code itself is empty.
    const settle::SelectionCodes codes = settle::selectionCodes(cboHdName->currentText(), cboBrName->currentText());
    if (codes.distributor.isEmpty()) {
        ShowMessageBox(QStringLiteral("총판은 반드시 선택해야 합니다."), kBoxError);
        return;
    }
    if (codes.branch.isEmpty()) {
        ShowMessageBox(QStringLiteral("지사는 반드시 선택해야 합니다."), kBoxError);
        return;
    }
    const QString store = chosenStoreCode();
    if (storeTab() && store.isEmpty()) {
        ShowMessageBox(QStringLiteral("가맹점은 반드시 선택해야 합니다."), kBoxError);
        return;
    }
    QString from, to;
    if (monthly()) {
        const settle::Refusal refused = settle::checkMonthRange(cboFromYear->currentText(), cboFromMonth->currentText(),
                                                                cboToYear->currentText(), cboToMonth->currentText());
        if (refused) {
            ShowMessageBox(refused.text, refused.category);
            return;
        }
        // The procedures get digits only: "2024" and "03" become "202403" here, and the daily
        // branch turns "2024-03-05" into "20240305".
        from = RemoveChar("-", cboFromYear->currentText()) + cboFromMonth->currentText();
        to = RemoveChar("-", cboToYear->currentText()) + cboToMonth->currentText();
    } else {
        const settle::Refusal refused = settle::checkDayRange(dtpFrom->text(), dtpTo->text());
        if (refused) {
            ShowMessageBox(refused.text, refused.category);
            return;
        }
        from = RemoveChar("-", dtpFrom->text());
        to = RemoveChar("-", dtpTo->text());
    }
    criteria_ = {codes.distributor, codes.branch, storeTab() ? store : QString(), from, to};
    // The length depends on the tab: five values with a store (distributor, branch, store, from,
    // to), four on branch cash. A reader by index must allow for that shift.
    values_ = {codes.distributor, codes.branch};
    if (storeTab())
        values_ << store;
    values_ << from << to;
    // Has to come before runSearch, since gridRow counts up from here and gives the first row
    // number 1.
    position_ = 0;
    pane_->runSearch();
    // The grid was emptied: a refused request says why it stays so.
    if (pane_->lastRequestRefused())
        ShowMessageBox(kReceiveError, kBoxError);
}

// Codes and dates come from criteria_ and not from the controls, so they are the ones search has
// checked. The store parameter is left out on branch cash.
ProcCall SettlePage::searchCall() const {
    const TabDef& def = tabDef(grid_);
    ProcCall call(monthly() ? def.monthlyProc : def.dailyProc);
    call.set(u"hdCode", criteria_.distributor).set(u"brCode", criteria_.branch);
    if (storeTab())
        call.set(u"stCode", criteria_.store);
    call.set(u"startDate", criteria_.from).set(u"endDate", criteria_.to);
    call.pageSize(500).timeout(20000).dump(def.dumpName);
    return call;
}

// Each call moves position_ on, so a reply row must be read once and in order; reading one twice
// would shift the numbers after it.
QStringList SettlePage::gridRow(const QStringList& reply) {
    return settle::makeRow(grid_, ++position_, WireRow(settle::replySchema(grid_), reply));
}

void SettlePage::exportXls() {
    // The suffix starts with a space and ends in the extension: on branch cash, a branch "A" gives
    // "A 지사 캐쉬.xls".
    const QString name = storeTab() ? edtStoreName->text().trimmed() : cboBrName->currentText().trimmed();
    pane_->grid()->exportXls(name + tabDef(grid_).excelSuffix, GridViewKind::Table);
}
