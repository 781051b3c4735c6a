#pragma once
// The rider pick dialog: lists the riders who can take one order and dispatches it.
#include "core/ui/feature_window.h"
#include "ui_tfrm_com01.h"
#include <QDialog>
#include <QPointer>

class Tfrm_COM01 : public QDialog, public Ui::Tfrm_COM01, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_COM01(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();
};

extern QPointer<Tfrm_COM01> frm_COM01;
