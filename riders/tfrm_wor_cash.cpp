// The rider window's cash: the ledger page (기사캐쉬내역) with its search and export, and the
// hand-over of the rider chosen in the list to the deposit dialog.
#include "core/files/log.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/text/phone_text.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/window_registry.h"
#include "riders/rider_cash.h"
#include "riders/rider_profit.h"
#include "riders/rider_record.h"
#include "riders/tfrm_com02.h"
#include "riders/tfrm_wor.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QTableView>

namespace {

constexpr int kRowHeight = 22;
const QString kNoBranchData = QStringLiteral("지사 정보를 불러오는데 실패하였습니다.\r\n");

// The eleven columns listed here are the shown part of a ledger record. Their order must be that
// of the first values from cashLedgerValues, and their count must agree with kCashLedgerShown,
// where readRow cuts the record.
ListGridSpec cashLedgerSpec() {
    const auto text = [](const char* caption, int width = 80) {
        return ListColumn::text(QString::fromUtf8(caption), width);
    };
    ListGridSpec spec;
    spec.columns = {ListColumn::integer(QStringLiteral("No"), 40),
                    text("일시", 130),
                    text("지사명"),
                    text("기사사번", 60),
                    text("기사코드", 60),
                    text("기사명", 70),
                    text("항목", 100),
                    ListColumn::grouped(QStringLiteral("금액")),
                    ListColumn::money(QStringLiteral("기사캐쉬잔액"), 90),
                    ListColumn::money(QStringLiteral("접수번호"), 90),
                    text("처리자", 70)};
    // 메모, 지사코드 and three columns nothing fills, hidden.
    spec.rawColumns = kCashLedgerColumns - kCashLedgerShown;
    return spec;
}

} // namespace

// Each reply row becomes one ledger line, so this page reads by row, unlike the attendance page,
// which merges rows.
ListFormSpec Tfrm_WOR::cashListPane() {
    ListFormSpec spec;
    spec.grid = cashLedgerSpec();
    // The dates are checked before the search and read again for its values.
    const auto day = [](QDateEdit* box) {
        // The empty string stands in only for a date that gives no bound, and the ready check
        // below turns such a date away first.
        return ListValue::computed([box] { return riderDayBound(box->text()).value_or(QString()); });
    };
    // The test stops at the first refused date, so two bad dates bring one message, for the start
    // date.
    spec.ready = [this] {
        return riderDayBoundOrTell(dtpWkCashFrom->text()) && riderDayBoundOrTell(dtpWkCashTo->text());
    };
    spec.call = listPageCall(QStringLiteral("SP_CSC_0430_GET_WK_CASH_LIST"), 12, QStringLiteral("worker_cash_list"),
                             kNoBranchData);
    // The kind is found from the combo's position, so cashLedgerKindItems and cashLedgerKind must
    // keep the same order. Both criterion values are worked out from the same pair of boxes, one
    // giving which criterion is used and the other its text.
    spec.call.values = {selectorValue(1, &RiderCodes::hdCode).input(u"hdCode"),
                        selectorValue(1, &RiderCodes::brCode).input(u"brCode"),
                        ListValue::computed([this] { return cashLedgerKind(cboWkCashType->currentIndex()); }).input(u"kind"),
                        day(dtpWkCashFrom).input(u"startDate"),
                        day(dtpWkCashTo).input(u"endDate"),
                        selectorValue(1, &RiderCodes::status).input(u"statusCode"),
                        criterionValue({AdvEdit1, AdvEdit2}, &RiderCriterion::kind).input(u"criterionKind"),
                        criterionValue({AdvEdit1, AdvEdit2}, &RiderCriterion::text).input(u"criterionText")};
    spec.rowRule.skipBelow = 2;
    // The values come as one list with the shown cells first. If kCashLedgerShown is 11, places 0
    // to 10 go to the visible columns and those from 11 on to the hidden ones.
    spec.readRow = [](const Row& row, int number) {
        const QStringList values = cashLedgerValues(WireRow(procSchema(u"SP_CSC_0430_GET_WK_CASH_LIST"), row), number);
        return ListRecordValues{values.mid(0, kCashLedgerShown), values.mid(kCashLedgerShown)};
    };
    spec.excelName = QStringLiteral("기사캐쉬.xls");
    return spec;
}

// The pane must exist before a search or an export can run, since both button methods below go
// through cashList_.
void Tfrm_WOR::buildCashPage() {
    cashList_ = new ListFormPane(cashListPane(),
                                 {.view = cxGridWkCashInfo,
                                  .search = btnWkCashSearch,
                                  .excel = btnWorkCashExcelSave,
                                  .searchBoxes = {AdvEdit1, AdvEdit2}},
                                 this);
    cxGridWkCashInfo->horizontalHeader()->setFixedHeight(kRowHeight);
    cxGridWkCashInfo->verticalHeader()->setDefaultSectionSize(kRowHeight);
    cboWkCashType->addItems(cashLedgerKindItems());
    cboWkCashType->setCurrentIndex(0);
    // The pane is given the search and export buttons above; this one opens another dialog, so it
    // is connected here.
    connect(btnCashAdd, &QPushButton::clicked, this, &Tfrm_WOR::proc_WkCashCharge);
}

void Tfrm_WOR::btnWkCashSearchClick() { cashList_->runSearch(); }

void Tfrm_WOR::btnWorkCashExcelSaveClick() { cashList_->exportXls(); }

// Works from the selection in the rider list, not from the ledger page, and fills the deposit
// dialog before showing it.
void Tfrm_WOR::proc_WkCashCharge() {
    try {
        // The selection holds one index for each selected cell. A rider selected over five cells
        // gives five indexes but one row, so the set is what tells one rider from several.
        QSet<int> rows;
        for (const QModelIndex& index : cxGridWkInfoView->selectionModel()->selectedIndexes())
            rows.insert(index.row());
        // No selection, several riders and a row without a record all end as -1 and share one
        // message. The grid's row is turned into a record number first, as the two need not be
        // equal.
        const int record = rows.size() == 1 ? riderGrid()->model()->recordOfRow(*rows.begin()) : -1;
        if (record < 0) {
            ShowMessageBox(QStringLiteral("한명만 선택하셔야 합니다."), kBoxInfo);
            return;
        }
        // An open dialog is used again. The second test is needed because the creation may leave
        // the pointer null.
        if (!frm_COM02)
            createFeatureWindow(QStringLiteral("Tfrm_COM02"), window());
        if (!frm_COM02)
            return;
        // A reply column's name gives its place in the rider record, and kRiderRecordBase moves
        // that place past the grid's shown columns.
        const auto value = [&](QAnyStringView column) {
            return riderGrid()->model()->value(record, kRiderRecordBase + riderRecordColumn(column));
        };
        // Staff number 12 and handset 010-1234-5678 give "기사 : name(12) [01012345678]". The
        // handset label below keeps the number as it is stored.
        frm_COM02->GradientLabel1->setText(QStringLiteral("기사 : ") + value(u"riderName") + QLatin1Char('(') +
                                           value(u"staffNo") + QStringLiteral(") [") + RemoveDashes(value(u"handset")) +
                                           QLatin1Char(']'));
        // The labels carry the codes that tell the dialog which rider it is for, so all of them
        // must be set anew for each hand-over or a reused dialog would keep the previous rider's.
        frm_COM02->cxLabel11->setText(value(u"riderCode"));
        frm_COM02->cxLabel9->setText(value(u"hdCode"));
        frm_COM02->cxLabel12->setText(value(u"brCode"));
        frm_COM02->cxLabel13->setText(value(u"handset"));
        frm_COM02->ed_Cash->setValue(numberOrZero(value(u"cash")).toInt());
        frm_COM02->ed_memo->setText(QStringLiteral("현금"));
        // Names the window that opened the dialog, and is set before the dialog appears.
        frm_COM02->setProperty("Hint", QStringLiteral("Frm_WOR"));
        frm_COM02->show();
        // A dialog that was already open may lie behind another window, and show alone would not
        // bring it forward.
        frm_COM02->raise();
    } catch (const std::exception& e) {
        // Dropped, as the hand-over has nothing to tell the user.
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}
