#pragma once
// The statistics window: branch and store figures by day, month, hour and weekday.
#include "core/ui/feature_window.h"
#include "ui_tfrm_stt.h"
#include <QPointer>
#include <QWidget>
#include <array>

class TfrmSTT : public QWidget, public Ui::TfrmSTT, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmSTT(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void applyMenuRights() override;

    // The branch hook of the main window; the pages keep their own scope.
    void proc_BranchRefresh();

    std::array<QLabel*, 8> lblBelong;
};

extern QPointer<TfrmSTT> frmSTT;
