#include "reports/tfrm_stt.h"

#include "core/session/branch_selection.h"
#include "core/session/user_info.h"
#include "ui_tfrm_stt.h"

#include <QLabel>

QPointer<TfrmSTT> frmSTT;

TfrmSTT::TfrmSTT(QWidget* owner) : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::TfrmSTT>()) {
    ui->setupUi(this);
    cxPageControl1 = ui->cxPageControl1;
    tabBrDayStatistics = ui->tabBrDayStatistics;
    tabBrMonthStatistics = ui->tabBrMonthStatistics;
    tabBrHourStatistics = ui->tabBrHourStatistics;
    tabBrDayOfWeekStatistics = ui->tabBrDayOfWeekStatistics;
    tabStDayStatistics = ui->tabStDayStatistics;
    tabStMonthStatistics = ui->tabStMonthStatistics;
    tabStHourStatistics = ui->tabStHourStatistics;
    tabStDayOfWeekStatistics = ui->tabStDayOfWeekStatistics;
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    lblBelong = {ui->lblBelong0, ui->lblBelong1, ui->lblBelong2, ui->lblBelong3,
                 ui->lblBelong4, ui->lblBelong5, ui->lblBelong6, ui->lblBelong7};
    frmSTT = this;
}

TfrmSTT::~TfrmSTT() = default;

void TfrmSTT::proc_BranchRefresh() {
    const QString text = BranchSelectionText(g_SelBrNo);
    for (QLabel* label : lblBelong)
        label->setText(text);
}

void TfrmSTT::branchSelectionRefresh() {
    proc_BranchRefresh();
}

void TfrmSTT::applyMenuRights() {
    firstVisiblePage(cxPageControl1);
}
