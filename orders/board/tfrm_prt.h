#pragma once
// The new-order notification window (알림): the orders other people created or changed, as a
// refresh of the board found them, each with its print, edit and acknowledge buttons.
#include "core/session/hosts.h"
#include "ui_tfrm_prt.h"

#include <QDialog>
#include <QPointer>

class Tfrm_PRT : public QDialog, public Ui::Tfrm_PRT, public OrderAlertHost {
    Q_OBJECT
public:
    explicit Tfrm_PRT(QWidget* owner = nullptr);

    // An event of the board's refresh: the order into the list, and the window shown when
    // it is not showing and lists an order.
    void addAlert(const QStringList& row, int event) override;

    // The order's row inserted at the top, or rewritten when its 수정횟수 changed; removed
    // again when the popup switch of its kind is off.
    void proc_AlertAdd(const QStringList& row, int event);
    // The three buttons into columns 0 to 2 of the row.
    void proc_AlertButtonsSet(int row, int event);
    // One of a row's buttons: "BTN1" 인쇄, "BTN2" 수정, "BTN3" 확인.
    void AdvStringGrid1ControlClick(int row, const QString& buttonId);
    // Tells the server the order was seen; false (after its message) when that failed.
    bool proc_MarkOrderViewed(const QString& orderNo);

    // The grid row of an order; -1 when it is not listed.
    int rowOfOrder(const QString& orderNo) const;
    // A text cell of the grid; "" where there is none.
    QString cellText(int row, int column) const;

private:
    void writeCells(int row, const QStringList& fields, int event);
    void buttonClicked();

    HostRegistration<OrderAlertHost> alertHost_{this};
};

extern QPointer<Tfrm_PRT> frm_PRT;
