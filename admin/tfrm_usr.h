#pragma once
// The user list of the dispatch service and the door to the user editor.
#include "core/ui/feature_window.h"
#include "ui_tfrm_usr.h"
#include <QPointer>
#include <QWidget>

class Tfrm_USR : public QWidget, public Ui::Tfrm_USR, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_USR(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // Shows the main window's branch selection; the first page reloads its combos.
    void proc_BranchRefresh();
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
};

extern QPointer<Tfrm_USR> frm_USR;
