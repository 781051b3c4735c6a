#pragma once
// A branch's request to have part of its cash paid out to its registered bank account: the
// account and the amounts the server reports, the amount typed, the checks before sending.
#include "core/ui/feature_window.h"
#include "ui_tfrm_sel21.h"

#include <QDialog>
#include <QPointer>

class TfrmSEL21 : public QDialog, public Ui::TfrmSEL21, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmSEL21(QWidget* owner = nullptr);

    QString ReqKind;   // "1": a branch's withdrawal
    QString ReqCode;   // the branch asked about

    void proc_InputClear();
    // The account, the cash balance and the available amount; false when nothing was filled.
    bool proc_BankInfoLoad();
    void btnInsModClick();
    void btnCancelClick();

    qint64 availableAmount() const { return available_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edtReqBankOutMoneyPropertiesChange();
    static void showAmount(QLineEdit* edit, qint64 value);

    qint64 available_ = 0;
    bool formatting_ = false;
};

extern QPointer<TfrmSEL21> frmSEL21;
