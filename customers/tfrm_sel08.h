#pragma once
// The cash-receipt keypad of the sale screen: the basket's taxed and tax-free amounts and a
// number typed on its keys. The screen makes a new one for each receipt; closing frees it.
#include "core/ui/tool_window.h"
#include "ui_tfrm_sel08.h"

struct CashReceiptAmounts;

class TfrmSEL08 : public ToolWindow<QDialog>, public Ui::TfrmSEL08 {
    Q_OBJECT
public:
    explicit TfrmSEL08(QWidget* owner = nullptr);

    void proc_ReceiptReset();
    // The four amounts of the receipt; the number box emptied.
    void showAmounts(const CashReceiptAmounts& amounts);

private:
    void btnCancelClick();
};
