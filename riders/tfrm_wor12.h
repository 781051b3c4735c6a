#pragma once
// The service-fee commission groups of a branch.
#include "core/ui/feature_window.h"
#include "ui_tfrm_wor12.h"
#include <QDialog>
#include <QPointer>

class Tfrm_WOR12 : public QDialog, public Ui::Tfrm_WOR12, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR12(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();
};

extern QPointer<Tfrm_WOR12> frm_WOR12;
