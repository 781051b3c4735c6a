#pragma once
// The mileage movements of the customer the order window found: what was earned or spent,
// when, the amount and the balance after it. The customer popup makes it on first use.
#include "core/ui/tool_window.h"
#include "ui_tfrm_com40.h"

#include <QDialog>
#include <QPointer>

class GridModel;
class TfrmJON01;

class TfrmCom40 : public ToolWindow<QDialog>, public Ui::TfrmCom40 {
    Q_OBJECT
public:
    explicit TfrmCom40(QWidget* owner = nullptr);

    QString MileCustNo;
    QString MileUserKind;   // "1" users who are not store-level, "2" store-level users

    // The customer, the user kind and the telephone of an order window's last lookup.
    void takeCustomerOf(const TfrmJON01& window);
    void proc_MileageSearch();
    void ButtonCustomMileageHistorySearchClick();
    void cxBtnTelNECloseClick();

    GridModel* historyModel() const { return model_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    GridModel* model_;
};

extern QPointer<TfrmCom40> frmCom40;
