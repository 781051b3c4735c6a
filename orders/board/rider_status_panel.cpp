/*
 * Shows the rider status board: a grid of riders with filter buttons, counters, search fields and
 * click-to-dispatch. proc_RiderBoardLoad is the main path: it empties g_RiderCache and the grid,
 * calls the board procedure with the search fields, and feeds each reply row to a RiderBoardLoad,
 * which fills the cache and says what to show. The filter state lives in the buttons themselves
 * and is read back from them for each click and load. Clicks on a row go to the board that hosts
 * the panel, with the rider code taken from the raw part of the record.
 */
#include "orders/board/rider_status_panel.h"

#include "orders/board/control_pages.h"

#include "core/link/request.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/ui/list_grid.h"
#include "core/ui/tfrm_flash.h"
#include "orders/board/order_info.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <exception>

namespace {

constexpr int kRiderBoardRight = 40301;
constexpr int kRowHeight = 22;

// Counter label colours, also the rows' (VCL colours, $00BBGGRR).
constexpr qint32 kWaitColour = 0x00B0FFB0;    // #B0FFB0
constexpr qint32 kDriveColour = 0x0060FBFF;   // #FFFB60
constexpr qint32 kOutColour = 0x00FFFFFF;

// The columns stand in the order in which riderBoardColumns gives its texts, so a column added or
// moved here has to change there too, and in the Col constants that read the records.
ListGridSpec riderBoardSpec() {
    using C = ListColumn;
    ListGridSpec spec;
    spec.columns = {C::text(QStringLiteral("소속지사"), 70).footerCaption(QStringLiteral("합계")),
                    C::text(QStringLiteral("기사명"), 60),
                    C::text(QStringLiteral("기사사번"), 50),
                    C::text(QStringLiteral("위치"), 90),
                    C::text(QStringLiteral("단말기"), 95),
                    C::text(QStringLiteral("연락처"), 95),
                    C::text(QStringLiteral("출퇴근"), 45),
                    C::text(QStringLiteral("운행"), 40),
                    C::integer(QStringLiteral("완료건수"), 55).sum(),
                    C::integer(QStringLiteral("배차건수"), 55).sum(),
                    C::integer(QStringLiteral("픽업건수"), 55).sum(),
                    C::money(QStringLiteral("기사캐쉬"), 70).sum()};
    // Each record carries the whole reply row after the shown columns. The rider code is not among
    // the shown ones and is read from there.
    spec.rawColumns = RiderCache::kLists;
    // The colour follows the text of the driving column, so riders off duty and those with no
    // known state both get the white of the off-duty counter.
    spec.rowColor = [](const QStringList& record) {
        const QString drive = record.value(RiderStatusPanel::ColDrive);
        return drive == QStringLiteral("운행") ? kDriveColour : drive == QStringLiteral("대기") ? kWaitColour : kOutColour;
    };
    return spec;
}

// Digits and the editing keys only; typing anything else does nothing.
void digitsOnly(QLineEdit* edit) {
    // The pattern also accepts an empty text, so the field can be cleared. The edit owns the
    // validator and deletes it with itself.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace

RiderStatusPanel::RiderStatusPanel(QWidget* page) : QWidget(page) {
    setupUi(this);
    riderGrid_ = new ListGrid(tvWkConnect, riderBoardSpec(), tvWkConnectFooter);
    riderModel = riderGrid_->model();
    tvWkConnect->verticalHeader()->setDefaultSectionSize(kRowHeight);
    tvWkConnect->setContextMenuPolicy(Qt::NoContextMenu);
    // The view's own sorting stays off because tvWkConnectColumnHeaderClick chooses column and
    // direction itself and keeps them for the next load.
    tvWkConnect->setSortingEnabled(false);
    digitsOnly(advEdtPart03);
    digitsOnly(advEdtPart04);

    const std::pair<QPushButton*, WorkButton> buttons[] = {{btnWorkTot, WorkButton::Tot},
                                                           {btnWorkAttend, WorkButton::Attend},
                                                           {btnWorkDrive, WorkButton::Drive},
                                                           {btnWorkWait, WorkButton::Wait},
                                                           {btnWorkOut, WorkButton::Out}};
    // Button and meaning are captured by value, since the array they come from is gone once the
    // constructor returns.
    for (const auto& [button, which] : buttons)
        connect(button, &QPushButton::clicked, this, [this, button, which] {
            // The click has toggled the button already; the rules start from before it.
            button->setChecked(!button->isChecked());
            workButtonClick(which);
        });
    connect(btnWorkStatusSearch, &QPushButton::clicked, this, &RiderStatusPanel::proc_RiderBoardLoad);
    connect(btnWorkWhere, &QPushButton::clicked, this, &RiderStatusPanel::btnWorkWhereClick);
    connect(tvWkConnect, &QTableView::clicked, this, [this](const QModelIndex& index) {
        tvWkConnectCellClick(index.row());
    });
    connect(tvWkConnect, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        tvWkConnectCellDblClick(index.row());
    });
    connect(tvWkConnect->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &RiderStatusPanel::tvWkConnectColumnHeaderClick);
    // All five down, so the first load filters out no working state.
    proc_WorkButtonsSet(true, true, true, true, true);
}

// setChecked does not emit clicked, so setting the buttons here does not run workButtonClick
// again.
void RiderStatusPanel::proc_WorkButtonsSet(bool tot, bool attend, bool drive, bool wait, bool out) {
    const std::pair<QPushButton*, bool> states[] = {
        {btnWorkTot, tot}, {btnWorkAttend, attend}, {btnWorkDrive, drive}, {btnWorkWait, wait}, {btnWorkOut, out}};
    for (const auto& [button, down] : states)
        button->setChecked(down);
}

WorkButtons RiderStatusPanel::workButtons() const {
    WorkButtons b;
    b.tot = btnWorkTot->isChecked();
    b.attend = btnWorkAttend->isChecked();
    b.drive = btnWorkDrive->isChecked();
    b.wait = btnWorkWait->isChecked();
    b.out = btnWorkOut->isChecked();
    return b;
}

// Brings the Tot and Attend buttons in line with the other three after those were set by some way
// other than a click.
void RiderStatusPanel::proc_WorkButtonsSync() {
    const WorkButtons b = syncWorkButtons(workButtons());
    proc_WorkButtonsSet(b.tot, b.attend, b.drive, b.wait, b.out);
}

// Reads the buttons, applies the click rules and writes all five back. No load is started, so the
// rows and counters on show stay as they are until the next search.
void RiderStatusPanel::workButtonClick(WorkButton clicked) {
    const WorkButtons b = clickWorkButton(workButtons(), clicked);
    proc_WorkButtonsSet(b.tot, b.attend, b.drive, b.wait, b.out);
}

void RiderStatusPanel::showCounts(const RiderCounts& counts) {
    lbWorkTot->setText(QString::number(counts.total()));
    lbWorkAttend->setText(QString::number(counts.attending()));
    lbWorkWait->setText(QString::number(counts.waiting));
    lbWorkDelive->setText(QString::number(counts.driving));
    lbWorkOut->setText(QString::number(counts.offDuty));
}

void RiderStatusPanel::proc_RiderBoardLoad() {
    // Emptied before the call, so that neither the grid nor lookups in the cache show riders of
    // the previous load if this one brings nothing.
    g_RiderCache.clear();
    riderModel->clear();
    RiderBoardFilter filter;
    filter.buttons = workButtons();
    filter.branch = g_SelBrNo.BrCode;
    // A menu position of 0 or below counts as having no right. take() then returns no row to show,
    // so the grid stays empty and the counters go to 0 while the cache is still filled.
    const int position = menuPositionOf(kRiderBoardRight);
    filter.boardRight = position > 0 && menuRight(position);
    RiderBoardLoad load(filter, g_RiderCache);
    QList<QStringList> records;
    bool pageFailed = false;
    const ProcCall call = ProcCall(QStringLiteral("SP_CSC_0106_V_20131205"))
                              .set(u"hdCode", g_UserInfo.HdCode)
                              .set(u"brCode", g_UserInfo.BrCode)
                              .set(u"stCode", g_UserInfo.StCode)
                              .set(u"callCenterCode", g_UserInfo.CallCenterCode)
                              .set(u"userLevel", g_UserInfo.UserType)
                              .set(u"staffNo", advEdtPart02->text().trimmed())
                              .set(u"riderName", advEdtPart01->text().trimmed())
                              .set(u"handset", advEdtPart03->text().trimmed())
                              .set(u"mobile", advEdtPart04->text().trimmed())
                              .pageSize(500)
                              .timeout(30000)
                              .dump(QStringLiteral("work_Attend_load"))
                              .stopAtBadPage();
    const ProcResult result = RunProc(call);
    // Only a call that was sent and then went wrong counts as a failed page; one never sent takes
    // the path below and sets the counters to 0.
    pageFailed = result.sent && !result.ok;
    for (const WireRow row : result.named()) {
        const QStringList shown = load.take(row);
        // An empty list means that the row was skipped, filtered out or only cached.
        if (!shown.isEmpty())
            records.append(riderModel->makeRecord(shown, row.fields()));
    }
    riderModel->setRecords(records);
    if (pageFailed) {
        // The rows read stay; the counters keep what the last whole load said.
        if (frmFlash3)
            frmFlash3->proc_OverlayShow(false, frmFlash3->lblRltCnt->text().toInt());
        // Leaving here also skips the sort, so the rows of a partial load stay in the order of the
        // reply.
        return;
    }
    showCounts(result.sent ? load.counts() : RiderCounts{});
    // The new records come in reply order, so the sort last chosen is applied again. A negative
    // column means that none is chosen.
    if (sortColumn_ >= 0)
        riderModel->sort(sortColumn_, sortOrder_);
}

bool RiderStatusPanel::clickDispatchOn() const { return chkDeliveryUse->isChecked(); }

// The grid row is first turned into the index of its record, and a row without a record gives an
// empty code. The column's place in the board reply is then mapped to its place behind the shown
// columns.
QString RiderStatusPanel::riderCodeOfRow(int row) const {
    const int record = riderModel->recordOfRow(row);
    return record < 0 ? QString() : riderModel->value(record, riderModel->rawColumn(riderBoardSchema().column(u"riderCode")));
}

// A single click hands the selected order to the rider, but only with the check box on and a host
// board present. Exceptions end in a message box here instead of passing into Qt's event handling,
// which does not support them.
void RiderStatusPanel::tvWkConnectCellClick(int row) {
    try {
        RiderPanelBoardHost* board = host<RiderPanelBoardHost>();
        if (!chkDeliveryUse->isChecked() || !board)
            return;
        const int record = riderModel->recordOfRow(row);
        if (record < 0)
            return;
        const QString attend = riderModel->value(record, ColAttend);
        // Riders off duty, and those whose state gave no attendance text, are not dispatched to.
        if (attend.isEmpty() || attend == QStringLiteral("퇴근"))
            return;
        board->dispatchSelectedOrderTo(riderCodeOfRow(row));
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[tvWkConnectCellClick]Error:") + QString::fromUtf8(e.what()), kBoxError);
    }
}

// Qt sends clicked ahead of doubleClicked, so with the check box on, a double click on an
// attending rider runs the dispatch of the single click first.
void RiderStatusPanel::tvWkConnectCellDblClick(int row) {
    const int record = riderModel->recordOfRow(row);
    if (record < 0)
        return;
    // The grid holds the handset as formatted for display, so its dashes are taken out before it
    // is handed on.
    if (RiderPanelBoardHost* board = host<RiderPanelBoardHost>())
        board->showRiderCard(riderCodeOfRow(row), riderModel->value(record, ColHandset).remove(QLatin1Char('-')));
}

void RiderStatusPanel::tvWkConnectColumnHeaderClick(int column) {
    try {
        // Has to come before sortColumn_ is overwritten, or each click would look like a repeat on
        // the same column. Clicks on columns 8, 8, 8 and 3 sort ascending, descending, ascending
        // and ascending.
        sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder;
        sortColumn_ = column;
        tvWkConnect->horizontalHeader()->setSortIndicatorShown(true);
        tvWkConnect->horizontalHeader()->setSortIndicator(column, sortOrder_);
        riderModel->sort(column, sortOrder_);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[tvWkConnectColumnHeaderClick]Error:") + QString::fromUtf8(e.what()),
                       kBoxError);
    }
}

// The leading :: picks the free function of the same name; without it the name would resolve to
// this method, which takes no argument.
void RiderStatusPanel::btnWorkWhereClick() { ::btnWorkWhereClick(window()); }
