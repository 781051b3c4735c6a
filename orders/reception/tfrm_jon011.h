#pragma once
// The customer popup of an order window: a small stay-on-top window beside the order
// form, one per slot; its Tag is the slot and its caption that of its window while the
// slot is open. It shows the customer the lookup found, saves the customer, charges
// mileage, opens the mileage history and sends the recommendation SMS.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon011.h"

#include <QDialog>
#include <QPointer>

struct CustomerFound;
struct CustomerRecord;
class OrderDraft;
class TfrmCom40;
class TfrmJON01;

class TfrmJON011 : public ToolWindow<QDialog>, public Ui::TfrmJON011 {
    Q_OBJECT
public:
    explicit TfrmJON011(QWidget* owner = nullptr);

    void proc_CustomerInfoClear();
    // "닫기": hides the popup; while its slot's tab is open the popup keeps its caption so
    // the tab can bring it back.
    void btnCloseClick();
    // Escape, the title bar's close and Alt+F4 close the popup as "닫기" does.
    void reject() override;
    // Hidden without the reset that hiding otherwise brings: the slot can show it again.
    void hideAsWindow();
    // The colour of a grade index 0 to 5.
    void proc_GradeColor(int gradeIndex);
    void cboCuLevelClick();
    void cxButton1Click();
    void btnMileChargeClick();
    void cxBtnMileRefreshClick();
    void ButtonMilePopupCloseClick();
    void cxBtnMileListClick();
    void ButtonRecommandSMSSendClick();
    // The slot's window closes: the popup goes, in its plain colour, without its mileage buttons.
    void slotClosed();

    // What the lookup found, and whether the user may charge mileage.
    void showCustomer(const CustomerFound& found, bool mayCharge);
    void showUnregistered();
    // The customer as the popup holds it; the window adds its codes and numbers.
    CustomerRecord customerRecord() const;
    // The charge panel, centred, with the balance the popup shows.
    void showChargePanel();
    // The customer fields bound to the order draft of the window the popup serves; the
    // balance the popup shows goes to the draft when the popup hides, emptied or not.
    void bindDraft(OrderDraft& draft);
    // The balance the popup shows goes to the draft it is bound to.
    void passMileage();

    QPointer<TfrmCom40> mileageHistory;
    // The order window this popup belongs to; the board pairs them.
    QPointer<TfrmJON01> orderWindow;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmJON01* slotWindow() const;
    void closeChargePanel();

    bool hidingAsWindow_ = false;
    QPoint panelGrab_;
    QPointer<OrderDraft> draft_;
};
