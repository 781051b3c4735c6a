#pragma once
// The user list of the dispatch service and the door to the user editor.
#include "core/ui/feature_window.h"
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class Tfrm_USR;
}
class QLabel;
class QTabWidget;

class Tfrm_USR : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_USR(QWidget* owner = nullptr);
    ~Tfrm_USR() override;

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // Shows the main window's branch selection; the first page reloads its combos.
    void proc_BranchRefresh();
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();

    QTabWidget* cxPageControl1;
    QLabel* lblBelong;

private:
    std::unique_ptr<Ui::Tfrm_USR> ui;
};

extern QPointer<Tfrm_USR> frm_USR;
