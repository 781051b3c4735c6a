#pragma once
// The rider pick dialog: lists the riders who can take one order and dispatches it.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_COM01;
}
class QFrame;
class QTableView;

class Tfrm_COM01 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_COM01(QWidget* owner = nullptr);
    ~Tfrm_COM01() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();

    QFrame* cxGrid1;
    QTableView* stg_WkList_View;

private:
    std::unique_ptr<Ui::Tfrm_COM01> ui;
};

extern QPointer<Tfrm_COM01> frm_COM01;
