#pragma once
// The rider window: rider list, cash ledger, profit and attendance of the branches' riders.
#include "core/ui/feature_window.h"
#include "ui_tfrm_wor.h"
#include <QPointer>
#include <QWidget>

class Tfrm_WOR : public QWidget, public Ui::Tfrm_WOR, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;

    // Follows the main window's branch selection; only the rider list page reacts.
    void proc_BranchRefresh();
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
};

extern QPointer<Tfrm_WOR> frm_WOR;
