#pragma once
// Copies parts of one store's setup to other stores.
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmpn18.h"
#include <QDialog>
#include <QPointer>

class Tfrm_CMPN18 : public QDialog, public Ui::Tfrm_CMPN18, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CMPN18(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
};

extern QPointer<Tfrm_CMPN18> frm_CMPN18;
