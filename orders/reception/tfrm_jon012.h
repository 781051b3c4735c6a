#pragma once
// The customer's past orders, beside the order window whose slot is its Tag and whose
// caption is its hint. A double click hands a past order's address back into the order
// window; the menu sends the customer an SMS or resets the board's column titles.
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon012.h"

#include <QDialog>
#include <QPointer>

class GridModel;
class QAction;
class QMenu;
class TfrmJON01;

class TfrmJON012 : public ToolWindow<QDialog>, public Ui::TfrmJON012 {
    Q_OBJECT
public:
    explicit TfrmJON012(QWidget* owner = nullptr);

    // The customer whose history is shown; the order window's customer selection sets it.
    QString HistCustNo;
    // The order window whose customer's history this is: the one that showed it last.
    void belongTo(TfrmJON01* window);

    void proc_HistorySearch(const QString& brCode, const QString& stCode);
    void btnCloseClick();
    void cxGVeOrderListCellDblClick(int recordIndex);
    void N4Click();   // 고객 문자
    void N2Click();   // 타이틀초기화

    GridModel* orderList() const { return model_; }
    QMenu* PopupMenu1 = nullptr;
    QAction* N4 = nullptr;
    QAction* N2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectOwnerTab();
    int focusedRecord() const;
    TfrmJON01* slotWindow() const;

    GridModel* model_ = nullptr;
    QPointer<TfrmJON01> orderWindow_;
};

extern QPointer<TfrmJON012> frmJON012;
