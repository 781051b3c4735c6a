#pragma once
// The organisation window: branches, order sharing, stores and multi-store mapping.
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmp.h"
#include <QPointer>
#include <QWidget>

class TfrmCMP : public QWidget, public Ui::TfrmCMP, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmCMP(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;

    // Follows the main window's branch selection on the branch and store pages.
    void proc_OrgTabRefresh();
};

extern QPointer<TfrmCMP> frmCMP;
