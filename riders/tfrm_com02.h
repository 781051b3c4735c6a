#pragma once
// Puts cash on a rider's account or takes it off, with the rider's cash movements. A standing
// dialog: the rider window fills it for one rider and shows it; closing only hides it.
#include "core/ui/tool_window.h"
#include "riders/rider_cash.h"
#include "ui_tfrm_com02.h"

#include <QPointer>

class ListGrid;
class RiderDateMenu;

class Tfrm_COM02 : public ToolWindow<QDialog>, public Ui::Tfrm_COM02 {
    Q_OBJECT
public:
    explicit Tfrm_COM02(QWidget* owner = nullptr);

    void FormShow();
    void cxButton2Click();
    void cxButton6Click();
    void ButtonCloseClick();
    void proc_WkCashHistLoad();
    void proc_WkCashPeriodInit();

    ListGrid* historyGrid() const { return history_; }

    RiderDateMenu* periodMenu = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPeriodMenu();
    void applyPeriod(CashPeriod preset);
    // The three codes the movement and the history send; false after telling which is missing.
    bool riderCodesPresent();
    bool ed_ChargeCashKeyDown(QEvent* event);

    ListGrid* history_ = nullptr;
};

extern QPointer<Tfrm_COM02> frm_COM02;
