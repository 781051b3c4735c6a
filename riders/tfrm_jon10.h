#pragma once
// Cash transfer between the parties of an order. A standing dialog: the order board fills
// it with the transfers it offers (CashMoveDialog) and shows it; it only sends the transfer.
#include "core/ui/cash_move_dialog.h"
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon10.h"

#include <QPointer>

class ListGrid;

class Tfrm_JON10 : public ToolWindow<QDialog>, public Ui::Tfrm_JON10, public CashMoveDialog {
    Q_OBJECT
public:
    explicit Tfrm_JON10(QWidget* owner = nullptr);

    void clearCashMoves() override;
    void addCashMove(const QString& senderName, const QString& receiverName, const QString& typeIndex,
                     const QString& senderCode, const QString& receiverCode) override;
    int cashMoveCount() const override;
    void setCashMoveOrder(const QString& orderNo, const QString& serviceKind, const QString& orderStatus) override;

    void cxGridCashMoveCellClick(int recordIndex);
    void RbButton2Click();
    void RbButton1Click();

    ListGrid* moveGrid() const { return moves_; }

    QString OrderNo;
    QString ServiceKind;
    QString OrderStatus;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ListGrid* moves_ = nullptr;
};

extern QPointer<Tfrm_JON10> frm_JON10;
