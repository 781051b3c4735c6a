#pragma once
// The card payment dialog of the sale screen: the card, its instalments and the amount, and
// the wait for the signature's approval. The screen makes a new one for each payment;
// closing frees it.
#include "core/ui/tool_window.h"
#include "ui_tfrm_sel09.h"

#include <QTimer>

class TfrmSEL09 : public ToolWindow<QDialog>, public Ui::TfrmSEL09 {
    Q_OBJECT
public:
    explicit TfrmSEL09(QWidget* owner = nullptr);

    void proc_CardReset();
    // One look at the approval, 100 ms after the last.
    void tmrSignTimer();
    int signTicks() const { return signTicks_; }

    QTimer tmrSign;

private:
    void btnCancelClick();

    int signTicks_ = 0;
};
