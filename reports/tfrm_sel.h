#pragma once
// The sales and settlement window: store sales, branch and store cash, card sales.
#include "core/ui/feature_window.h"
#include "ui_tfrm_sel.h"
#include <QPointer>
#include <QWidget>

class TfrmSEL : public QWidget, public Ui::TfrmSEL, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmSEL(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // The settlement pages keep their own choices when the main window's branch changes.
    void proc_BranchRefresh();
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
};

extern QPointer<TfrmSEL> frmSEL;
