#pragma once
// The sale screen's cash dialog: a deposit into or a withdrawal from the counter's safe, and
// the count of the notes and coins in the drawer. It lives as long as the screen, shows on
// top without holding the screen, and hides when closed.
#include "core/ui/tool_window.h"
#include "ui_tfrm_sel07.h"

class TfrmSEL07 : public ToolWindow<QDialog>, public Ui::TfrmSEL07 {
    Q_OBJECT
public:
    explicit TfrmSEL07(QWidget* owner = nullptr);

    // Balance and memo emptied, amount 0, a deposit chosen.
    void proc_CashReset();
    // Every row's total from its count.
    void proc_CountTotals();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void proc_KindChanged();
    void proc_CountReset();
    QString countText(int row) const;
};
