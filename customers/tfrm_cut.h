#pragma once
// The customer window: searches, lists and edits the customers of the user's organisation.
#include "core/ui/feature_window.h"
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class Tfrm_CUT;
}
class QLineEdit;
class QTabWidget;

class Tfrm_CUT : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CUT(QWidget* owner = nullptr);
    ~Tfrm_CUT() override;

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // Puts the user's distributor into the hidden distributor edits.
    void proc_BranchRefresh();
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
    // Reloads the store combos; the re-sync calls it for store users.
    void proc_StCombosReload();

    QTabWidget* cxPageControl1;
    QLineEdit* edtHdCode;
    QLineEdit* edtHdName;

private:
    std::unique_ptr<Ui::Tfrm_CUT> ui;
};

extern QPointer<Tfrm_CUT> frm_CUT;
