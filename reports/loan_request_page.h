#pragma once
// The loan window's request page: the chosen store's card sales of the last days that the
// service has not paid out yet, ticked by the user, with the loanable amount of the ticked
// rows. The period is fixed when the window is created.
#include "reports/store_day_panel.h"

class QLabel;
class QLineEdit;

class LoanRequestPage : public StoreDayPanel {
    Q_OBJECT
public:
    static ListPaneSpec paneSpec();
    explicit LoanRequestPage(ListPane* pane);

    void search() override;
    // The sum of column 11 over the ticked rows, in whole hundredths, computed afresh.
    qint64 loanableHundredths() const;

    QLabel* lblLoanable = nullptr;
    QLineEdit* edtLoanable = nullptr;

signals:
    void loanRequested();

private:
    void showLoanable();
};
