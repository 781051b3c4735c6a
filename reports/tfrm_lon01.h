#pragma once
// The loan request dialog: what a request will hold (store, its cash balance, the count and
// sum of the ticked sales) and the request itself, which sends the ticked sales' log numbers
// with the fees and loan amounts shown.
#include "core/ui/feature_window.h"
#include "ui_tfrm_lon01.h"

#include <QDialog>

class TfrmLON01 : public QDialog, public Ui::TfrmLON01, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmLON01(QWidget* owner = nullptr);

    // Filled by the loan window before it shows the dialog.
    void fill(const QString& storeName, int count, qint64 cashHundredths, qint64 loanHundredths,
              const QString& logNos, const QString& fees, const QString& amounts);
    // "대출신청"; true when the server granted the loan.
    bool requestLoan();

    QString LogNos;
    QString Fees;
    QString Amounts;

private:
    void clearFields();
};
