#pragma once
// The rider window: rider list, cash ledger, profit and attendance of the branches' riders.
#include "core/ui/feature_window.h"
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class Tfrm_WOR;
}
class QTabWidget;

class Tfrm_WOR : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR(QWidget* owner = nullptr);
    ~Tfrm_WOR() override;

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;

    // Follows the main window's branch selection; only the rider list page reacts.
    void proc_BranchRefresh();
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();

    QTabWidget* cxPageControl1;
    QWidget* tabWorkAdmin;
    QWidget* tabWorkCash;
    QWidget* tabWkProfit;
    QWidget* tabWorkAttend;

private:
    std::unique_ptr<Ui::Tfrm_WOR> ui;
};

extern QPointer<Tfrm_WOR> frm_WOR;
