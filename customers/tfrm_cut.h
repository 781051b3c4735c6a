#pragma once
// The customer window: searches, lists and edits the customers of the user's organisation.
#include "core/ui/feature_window.h"
#include "ui_tfrm_cut.h"
#include <QPointer>
#include <QWidget>

class Tfrm_CUT : public QWidget, public Ui::Tfrm_CUT, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CUT(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // Puts the user's distributor into the hidden distributor edits.
    void proc_BranchRefresh();
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
    // Reloads the store combos; the re-sync calls it for store users.
    void proc_StCombosReload();
};

extern QPointer<Tfrm_CUT> frm_CUT;
