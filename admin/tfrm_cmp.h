#pragma once
// The organisation window: branches, order sharing, stores and multi-store mapping.
#include "core/ui/feature_window.h"
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmCMP;
}
class QTabWidget;

class TfrmCMP : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmCMP(QWidget* owner = nullptr);
    ~TfrmCMP() override;

    void branchSelectionRefresh() override;

    // Follows the main window's branch selection on the branch and store pages.
    void proc_OrgTabRefresh();

    QTabWidget* cxPageControl1;
    QWidget* tabBranch;
    QWidget* tabShare;
    QWidget* tabStore;
    QWidget* tabMultiStore;

private:
    std::unique_ptr<Ui::TfrmCMP> ui;
};

extern QPointer<TfrmCMP> frmCMP;
