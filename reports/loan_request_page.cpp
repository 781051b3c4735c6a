/*
 * Lists the sales a store can borrow on and keeps the loanable total in step with the ticks. The
 * constructor fixes the period, adds the total's field to the criteria row and installs the query
 * that builds the request. A search checks the criteria, empties the grid and then runs that
 * query. The loan request itself is only signalled from here, through loanRequested.
 */
#include "reports/loan_request_page.h"

#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/text/text_routines.h"
#include "core/ui/list_grid.h"
#include "core/ui/busy_cursor.h"
#include "reports/loan_figures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const StoreDayNames kNames = {QStringLiteral("ComboHdNameLoanRequest"),  QStringLiteral("ComboHdCodeLoanRequest"),
                              QStringLiteral("ComboBrNameLoanRequest"),  QStringLiteral("ComboBrCodeLoanRequest"),
                              QStringLiteral("ButtonLoanRequestSearch"), QStringLiteral("ButtonLoanRequest"),
                              QStringLiteral("cxButtonLoanRequestPreset"), QStringLiteral("EditSearchLoanRequest"),
                              QStringLiteral("ButtonLoanRequestStoreSearch"), QStringLiteral("cxGridLoanRequestStoreList"),
                              QStringLiteral("EditLoanRequestStoreName"), QStringLiteral("EditLoanRequestStoreCode"),
                              QStringLiteral("cxGridLoanRequest")};

} // namespace

ListPaneSpec LoanRequestPage::paneSpec() {
    ListPaneSpec spec;
    spec.name = QStringLiteral("TabSheetLoanRequest");
    spec.caption = QStringLiteral("대출신청");
    // Only rows with more than one column are sales.
    spec.rowRule.skipBelow = 2;
    spec.readRow = [](const Row& row) { return loans::requestRow(WireRow(loans::lendableSaleSchema(), row)); };
    spec.grid = loans::requestGridSpec();
    return spec;
}

LoanRequestPage::LoanRequestPage(ListPane* pane) : StoreDayPanel(pane, kNames) {
    lblDay->setText(QStringLiteral("접수시간기준"));
    btnDetail->setText(QStringLiteral("대출신청"));
    btnPreset->hide();
    // The period is the service's loan window, not the user's choice.
    const QDateTime now = Clock::now();
    // The window's day turns at 09:00, matching the 090000 sent with both dates. At 08:30 on the
    // 10th, nine hours back is the 9th, so the period starts on the 7th; from 09:00 on it starts
    // on the 8th.
    dtpFrom->setDate(now.addSecs(-9 * 3600).date().addDays(-2));
    dtpTo->setDate(now.date());
    dtpFrom->setEnabled(false);
    dtpTo->setEnabled(false);

    lblLoanable = new QLabel(QStringLiteral("대출가능금액"), this);
    edtLoanable = new QLineEdit(this);
    edtLoanable->setObjectName(QStringLiteral("EditLoanableAmount"));
    edtLoanable->setReadOnly(true);
    edtLoanable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtLoanable->setMaximumWidth(140);
    layCriteria->insertWidget(layCriteria->indexOf(btnDetail) + 1, lblLoanable);
    layCriteria->insertWidget(layCriteria->indexOf(lblLoanable) + 1, edtLoanable);
    showLoanable();

    connect(pane->model(), &ListGridModel::checksChanged, this, &LoanRequestPage::showLoanable);
    // A model reset can take ticked rows away, so it refreshes the total just as a change of ticks
    // does.
    connect(pane->model(), &QAbstractItemModel::modelReset, this, &LoanRequestPage::showLoanable);
    connect(btnDetail, &QPushButton::clicked, this, &LoanRequestPage::loanRequested);

    ListQuery query = pane->search().query();
    // Runs when a request is built, so it reads the store chosen at that moment. A date shown as
    // 2024-05-07 is sent as 20240507090000. The rest of the pane's query is kept as it was.
    query.call = [this](const ListPage&) {
        ProcCall call(loans::lendableSaleSchema());
        call.set(u"stCode", chosenStoreCode())
            .set(u"startDate", RemoveChar("-", dtpFrom->text()) + QStringLiteral("090000"))
            .set(u"endDate", RemoveChar("-", dtpTo->text()) + QStringLiteral("090000"))
            .dump(QStringLiteral("store_loan_request_list"))
            .collectFailures(QStringLiteral("대출신청 가능 내역이 없거나 가져오는데 실패하였습니다."));
        return call;
    };
    pane->search().setQuery(std::move(query));
}

qint64 LoanRequestPage::loanableHundredths() const { return loans::loanableHundredths(*pane()->model()); }

void LoanRequestPage::showLoanable() { edtLoanable->setText(loans::hundredthsText(loanableHundredths(), true)); }

void LoanRequestPage::search() {
    const BusyCursor busy;
    // Checked before anything is cleared, so a refused search leaves the present rows and ticks
    // alone.
    if (!checkStoreAndDates())
        return;
    // The rows go, their ticks and the loanable amount with them.
    pane()->model()->clear();
    // The box may not exist; where it does, it is unticked so that it does not claim a selection
    // the emptied grid no longer has.
    if (QCheckBox* all = pane()->grid()->checkAllBox())
        all->setChecked(false);
    runSearch(true);
}
