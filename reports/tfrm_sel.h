#pragma once
// The sales and settlement window: store sales, branch and store cash, card sales.
#include "core/ui/feature_window.h"
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmSEL;
}
class QTabWidget;

class TfrmSEL : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmSEL(QWidget* owner = nullptr);
    ~TfrmSEL() override;

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // The settlement pages keep their own choices when the main window's branch changes.
    void proc_BranchRefresh();
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();

    QTabWidget* cxPageControl1;
    QWidget* cxTabStoreSell;
    QWidget* cxTabBranchCash;
    QWidget* tabStoreCash;
    QWidget* cxTabStoreCardOKSales;

private:
    std::unique_ptr<Ui::TfrmSEL> ui;
};

extern QPointer<TfrmSEL> frmSEL;
