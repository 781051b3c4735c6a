// The rider window's cash: the ledger page (기사캐쉬내역) with its search and export, and the
// hand-over of the rider chosen in the list to the deposit dialog.
#include "core/files/log.h"
#include "core/link/request.h"
#include "core/settings/paths.h"
#include "core/text/phone_text.h"
#include "core/ui/list_grid.h"
#include "core/ui/window_registry.h"
#include "riders/rider_cash.h"
#include "core/ui/list_page_search.h"
#include "riders/rider_profit.h"
#include "riders/rider_record.h"
#include "riders/tfrm_com02.h"
#include "riders/tfrm_wor.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSet>
#include <QTableView>

namespace {

constexpr int kRowHeight = 22;
const QString kNoBranchData = QStringLiteral("지사 정보를 불러오는데 실패하였습니다.\r\n");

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

void Tfrm_WOR::buildCashPage() {
    cashGrid_ = new ListGrid(cxGridWkCashInfo, cashLedgerSpec());
    cxGridWkCashInfo->horizontalHeader()->setFixedHeight(kRowHeight);
    cxGridWkCashInfo->verticalHeader()->setDefaultSectionSize(kRowHeight);
    cboWkCashType->addItems(cashLedgerKindItems());
    cboWkCashType->setCurrentIndex(0);
    AdvEdit1->installEventFilter(this);
    AdvEdit2->installEventFilter(this);
    connect(btnWkCashSearch, &QPushButton::clicked, this, &Tfrm_WOR::btnWkCashSearchClick);
    connect(btnWorkCashExcelSave, &QPushButton::clicked, this, &Tfrm_WOR::btnWorkCashExcelSaveClick);
    connect(btnCashAdd, &QPushButton::clicked, this, &Tfrm_WOR::proc_WkCashCharge);
}

bool Tfrm_WOR::cashSearchKey(QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // One criterion at a time: entering either box empties both.
        AdvEdit1->clear();
        AdvEdit2->clear();
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnWkCashSearchClick();
            return true;
        }
    }
    return false;
}

void Tfrm_WOR::btnWkCashSearchClick() {
    const RiderCodes codes = proc_CodesFromSelectors(1);
    const std::optional<QString> from = riderDayBoundOrTell(dtpWkCashFrom->text());
    if (!from)
        return;
    const std::optional<QString> to = riderDayBoundOrTell(dtpWkCashTo->text());
    if (!to)
        return;
    const RiderCriterion criterion = riderCriterion({AdvEdit1->text(), AdvEdit2->text()});
    const ProcCall call = ProcCall(QStringLiteral("SP_CSC_0430_GET_WK_CASH_LIST"), 12)
                              .add(codes.hdCode)
                              .add(codes.brCode)
                              .add(cashLedgerKind(cboWkCashType->currentIndex()))
                              .add(*from)
                              .add(*to)
                              .add(codes.status)
                              .add(criterion.kind)
                              .add(criterion.text)
                              .pageSize(500)
                              .timeout(20000)
                              .dump(QStringLiteral("worker_cash_list"))
                              .refusalPrefix(QString())
                              .refusalCategory(kBoxInfo)
                              .stopAtBadPage();
    ListGridModel* model = cashGrid_->model();
    runListPageSearch(call, model, cxGridWkCashInfo, kNoBranchData, [model](const ProcResult& r) {
        QList<QStringList> records;
        for (const QStringList& row : r.rows)
            if (row.size() > 1) {
                const QStringList values = cashLedgerValues(row, int(records.size()) + 1);
                records.append(model->makeRecord(values.mid(0, kCashLedgerShown), values.mid(kCashLedgerShown)));
            }
        model->setRecords(records);
    });
}

void Tfrm_WOR::btnWorkCashExcelSaveClick() { cashGrid_->exportXls(QStringLiteral("기사캐쉬.xls")); }

void Tfrm_WOR::proc_WkCashCharge() {
    try {
        QSet<int> rows;
        for (const QModelIndex& index : cxGridWkInfoView->selectionModel()->selectedIndexes())
            rows.insert(index.row());
        const int record = rows.size() == 1 ? riderGrid_->model()->recordOfRow(*rows.begin()) : -1;
        if (record < 0) {
            ShowMessageBox(QStringLiteral("한명만 선택하셔야 합니다."), kBoxInfo);
            return;
        }
        if (!frm_COM02)
            createFeatureWindow(QStringLiteral("Tfrm_COM02"), window());
        if (!frm_COM02)
            return;
        const auto value = [&](int column) { return riderGrid_->model()->value(record, kRiderRecordBase + column); };
        using namespace rider_col;
        frm_COM02->GradientLabel1->setText(QStringLiteral("기사 : ") + value(Name) + QLatin1Char('(') + value(StaffNo) +
                                           QStringLiteral(") [") + RemoveDashes(value(Handset)) + QLatin1Char(']'));
        frm_COM02->cxLabel11->setText(value(Code));
        frm_COM02->cxLabel9->setText(value(HdCode));
        frm_COM02->cxLabel12->setText(value(BrCode));
        frm_COM02->cxLabel13->setText(value(Handset));
        frm_COM02->ed_Cash->setValue(numberOrZero(value(Cash)).toInt());
        frm_COM02->ed_memo->setText(QStringLiteral("현금"));
        frm_COM02->setProperty("Hint", QStringLiteral("Frm_WOR"));
        frm_COM02->show();
        frm_COM02->raise();
    } catch (const std::exception& e) {
        // Dropped, as the hand-over has nothing to tell the user.
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}
