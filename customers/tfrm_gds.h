#pragma once
// The goods window: goods list, store menu groups and print exclusions of one store.
#include "core/ui/feature_window.h"
#include "ui_tfrm_gds.h"
#include <QPointer>
#include <QWidget>

class TfrmGDS : public QWidget, public Ui::TfrmGDS, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmGDS(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // Follows the main window's branch selection.
    void proc_BranchRefresh();
};

extern QPointer<TfrmGDS> frmGDS;
