#pragma once
// The board as the site of its order actions: its rows, countdown, refresh and order tabs.
#include "orders/board/board_actions.h"

class Tfrm_JON03;

class BoardActionLink : public BoardActionSite {
public:
    explicit BoardActionLink(Tfrm_JON03& board) : board_(board) {}

    bool hasRows() override;
    int focusedRow() const override;
    QString focusedValue(const QString& column) const override;
    void stopCountdown() override;
    void refresh() override;
    void closeActiveOrderTab() override;
    bool clickDispatchOn() const override;
    bool cancelDialogRefuses() override;
    QWidget* dialogOwner() override;
    int ratingTop() const override;
    void afterCancel(bool modelNewOrder) override;

private:
    Tfrm_JON03& board_;
};
