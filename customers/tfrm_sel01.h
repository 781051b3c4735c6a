#pragma once
// The store sale screen: a basket of goods, the amounts of a sale and its payment.
#include "core/ui/sale_screen.h"
#include "ui_tfrm_sel01.h"
#include <QDialog>
#include <QPointer>

class TfrmSel01 : public QDialog, public Ui::TfrmSel01, public SaleScreenPanels {
    Q_OBJECT
public:
    explicit TfrmSel01(QWidget* owner = nullptr);

    QWidget* codeSearchPanel() const override { return pnl_CodeSeqrch; }
};

extern QPointer<TfrmSel01> frmSel01;
