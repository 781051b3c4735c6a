#pragma once
// The store sale screen: a basket of goods, the amounts of a sale and its payment in cash or
// by card, baskets held for later, the cash drawer and its cash count, and side pages of
// favourite goods, a goods lookup and a customer lookup. Nothing here calls the server.
#include "core/ui/feature_window.h"
#include "core/ui/sale_screen.h"
#include "customers/sale_amounts.h"
#include "ui_tfrm_sel01.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class TfrmSEL07;

class TfrmSel01 : public QWidget, public Ui::TfrmSel01, public SaleScreenPanels, public FeatureWindow {
    Q_OBJECT
public:
    // Basket columns.
    enum SelColumn { kNo, kName, kUnitPrice, kQuantity, kAmount, kBarcode, kTaxKind, kPurchasePrice, kSelColumns };
    // Customer list columns.
    enum CustColumn { kCustNo, kCustTel, kCustName, kCustMileage, kCustCode, kCustTel2, kCustType, kCustAddr,
                      kCustColumns };

    explicit TfrmSel01(QWidget* owner = nullptr);

    QWidget* codeSearchPanel() const override { return pnl_CodeSeqrch; }

    void proc_SaleReset();
    const QStringList& heldBaskets() const { return holdList_; }
    TfrmSEL07* cashDialog() const { return frmSEL07_; }

    // The basket's lines as the sale counts them.
    QList<SaleLine> basketLines() const;

    // Handlers of the buttons and grids, public so that the scripted tests drive them as the
    // user does.
    void btnMinusClick();
    void cxSelGoodsDblClick(int row, int column);
    void btnSelDeleteClick();
    void btnHoldClick();
    void btnCashClick();
    void btnCardClick();
    void btnExchangeClick();
    void btnInOutClick();
    void btnSettleClick();
    void btnFavDeleteClick();
    void cxCustomerClick(int row);
    void btnCustResetClick();
    void showCodePanel(const QString& title, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupGrids();
    SaleAmounts amounts() const;
    void showAmounts(const SaleAmounts& amounts);
    void amountEnter(QLineEdit* box);
    void mileageExit();
    void recomputeBasket();
    void clearCustomerPanel();
    void resetWhenEmpty();

    QStringList holdList_;
    TfrmSEL07* frmSEL07_ = nullptr;
};

extern QPointer<TfrmSel01> frmSel01;
